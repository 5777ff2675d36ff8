#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/track.h"

namespace engine {

class Object;
class PoseSource;

// Something that happens when playback passes a moment of a clip.
struct ClipEvent {
  float time = 0;  // seconds
  std::string name;
  float argument = 0;
};

// The path of a point that the rules depend on, such as where a hand holds something.
struct SocketTrack {
  enum class Space {
    kBody,    // travels and turns with the root
    kGround,  // stays behind: measured from the place and facing at the clip's start
  };

  Track<Vec3> position;
  Space space = Space::kBody;
};

// Drives one property of an object below the animator: how a notice pops, how a camera shakes.
struct PropertyTrack {
  struct Property {
    void (*set)(Object& target, Vec3 value) = nullptr;
    // `set` gets the change since last time, and leaving the clip takes the sum back.
    bool additive = false;
  };

  std::string target;  // path from the animator's object; empty for that object itself
  Property property;
  Track<Vec3> value;  // a single number is repeated three times
};

// One piece of motion. Everything but the pose counts for the rules and plays without pictures.
// Distances are metres whatever the object's scale.
struct Clip {
  struct Contact {
    float time = 0;  // seconds
    Vec3 point;      // from the place and facing at the clip's start
  };

  // A point given from the clip's starting place and facing, as the body sees it at `time`.
  Vec3 ToBody(Vec3 point, float time) const;
  // Where the controller's socket of that index is at `time`, as the body sees it.
  Vec3 SocketAt(std::size_t socket, float time) const;

  float length = 1;  // seconds, above zero
  bool loops = false;

  // Root motion, from the place and facing at the clip's start.
  Track<Vec3> travel;
  Track<float> turn;  // degrees of yaw

  std::vector<SocketTrack> sockets;  // in the order of the controller's sockets
  std::vector<ClipEvent> events;     // in order of time
  std::vector<PropertyTrack> properties;

  std::optional<Contact> contact;          // where the pose should meet something, such as a ball
  std::shared_ptr<const PoseSource> pose;  // when empty, the controller's
  bool mirrored = false;                   // left and right change places in the pose
};

// Lets controller files animate one more property. Call it from a static initialiser.
bool RegisterAnimatedProperty(std::string_view name, PropertyTrack::Property property);

}  // namespace engine
