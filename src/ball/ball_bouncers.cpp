// Scene parts that throw a free ball back. Only templates name them.

#include "engine/physics/physics.h"
#include "foundation/vocabulary.h"

namespace soccer {
namespace {

Ref<engine::RigidBody> BallBodyOf(const Ref<engine::Collider>& collider) {
  return collider->GetObject().Tag() == "Ball" ? collider->Body() : nullptr;
}

// A trigger that turns the ball's rise into a fall, and its fall into a rise.
class GetBallOut : public Component, public engine::ContactListener {
 public:
  void OnTriggerEnter(Ref<engine::Collider> other) override {
    if (const auto body = BallBodyOf(other)) body->velocity.y = -body->velocity.y;
  }
};

// A solid that the ball must not come to rest on.
class HoopGetBallOut : public Component, public engine::ContactListener {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override {
    if (const auto body = BallBodyOf(collision.other)) body->velocity = {2, 3, 2};
  }
};

ENGINE_COMPONENT(GetBallOut);
ENGINE_COMPONENT(HoopGetBallOut);

}  // namespace
}  // namespace soccer
