#include "engine/animation/animator.h"

namespace soccer {
namespace {

// On a pose of the shop's avatar: clears the request, so that the pose plays only once.
class ShopPos : public engine::StateBehaviour {
  void OnEnter(engine::Animator& animator, const engine::StateInfo&) override {
    animator.SetInteger("PoseType", 0);
  }
};

ENGINE_STATE_BEHAVIOUR(ShopPos);

}  // namespace
}  // namespace soccer
