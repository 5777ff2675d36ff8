#pragma once

#include <optional>
#include <vector>

#include "engine/animation/pose.h"
#include "engine/core/ref.h"

namespace engine {

class Object;
class Playback;
struct AnimatorGraph;

// The drawn side of an animator: its bones, posed for a picture and then put back.
class Figure {
 public:
  // The bones' present placement is taken as their rest.
  Figure(Object& root, const AnimatorGraph& graph);
  Figure(const Figure&) = delete;

  // False once a bone has been destroyed.
  bool Intact() const;
  bool Posed() const { return !displaced_.empty(); }

  void SetLook(Vec3 world_point, LookWeights weights) { look_ = Look{world_point, weights}; }
  void Strike(const Animator& animator, Playback& playback);
  void Rest();

 private:
  struct Look {
    Vec3 point;
    LookWeights weights;
  };
  struct Displaced {
    Ref<Object> object;
    Joint placement;
  };

  void AddBones(const Object& object, int parent);
  Pose Sample(const Animator& animator, const Playback& playback) const;
  void CrossFade(const Playback& playback, Pose& pose);
  void Displace(const Ref<Object>& object);

  Object& root_;
  const AnimatorGraph& graph_;
  Skeleton skeleton_;
  std::vector<Ref<Object>> bones_;

  std::optional<Look> look_;
  std::optional<Pose> last_drawn_;
  std::optional<Pose> fading_from_;
  int last_drawn_entry_ = 0;
  int last_drawn_frame_ = 0;
  std::vector<Displaced> displaced_;
};

}  // namespace engine
