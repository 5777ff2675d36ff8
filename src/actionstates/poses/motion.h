#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actionstates/poses/controls.h"

namespace soccer::poses {

// What meets the ball. Of a pair it is the right one, but for the hands.
enum class Part { kFoot, kThigh, kChest, kHead, kHands };

// One control over time: a spline that never overshoots its keys.
struct Curve {
  struct Key {
    float frame = 0;
    engine::Vec4 value{};
    bool linear = false;  // the way to this key is straight
  };

  engine::Vec4 At(float frame) const;

  std::vector<Key> keys;  // in order; at least one
};

// A piece of hand-keyed movement. Times are frames, at 60 a second.
struct Motion {
  struct Span {
    float from = 0;
    float to = 0;
  };
  struct Contact {
    Part part = Part::kFoot;
    float frame = 0;
    Span reaching;  // while the pose is bent towards the real ball
  };

  Controls At(float frame) const;

  float frames = 1;
  bool loops = false;
  float stride = 0;  // metres that one cycle of a gait covers
  std::optional<Contact> contact;
  std::optional<Span> plant;  // while the left foot stays where it is at the contact
  std::array<Curve, kControlCount> curves;
};

// The motions of the files in assets/Poses, whose format is in docs/animation.md.
class MotionLibrary {
 public:
  static MotionLibrary Load();

  // Throws std::invalid_argument, naming the file and the line, for a fault in the text. It may
  // use the poses and motions of the files added before.
  void Add(std::string_view file, std::string_view text);

  // Throws std::invalid_argument when there is none.
  const Motion& Named(std::string_view name) const;
  // The one that says it plays this variant, or else the whole state. Null when none does.
  const Motion* Playing(std::string_view state, int variant) const;

 private:
  class Reader;
  template <class T>
  using ByName = std::map<std::string, T, std::less<>>;

  ByName<Controls> poses_;
  ByName<Motion> motions_;
  ByName<std::string> roles_;  // "State" or "State:variant" to a motion's name
};

}  // namespace soccer::poses
