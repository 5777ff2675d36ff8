/*
 * Measures a goal's mouth from two corner markers and lets the walls of the net deaden the ball.
 * On contact a wall takes away the ball's motion along the normal and its spin, and as contact
 * ends it cuts the speed that is left.
 */
#include "match/pitch/goal_gate.h"

#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "match/pitch/goal_net.h"

namespace soccer {
namespace {

bool IsBall(const engine::Collision& collision) {
  return collision.other && collision.other->GetObject().Tag() == "Ball";
}

}  // namespace

ENGINE_COMPONENT(GoalGate);

void GoalGate::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, tsPoint1, tsPoint2, tsLeftUp, tsLeftDown, tsCenterUp, tsCenterDown,
                tsRightUp, tsRightDown, cloth_GoalNet);
}

void GoalGate::OnCreate() {
  // The markers are opposite corners: the first gives the -z post, the goal line and the bar, the
  // second only the +z post.
  f_minZ = tsPoint1->Position().z;
  f_maxZ = tsPoint2->Position().z;
  f_maxX = tsPoint1->Position().x;
  f_maxY = tsPoint1->Position().y;
}

void GoalGate::SetNetsMaterial(Shared<engine::Material> material) {
  cloth_GoalNet->netRender->SetMaterial(std::move(material));
}

ENGINE_COMPONENT(NetCollider);

void NetCollider::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, f_speedRate); }

// Netting gives: the ball drops down it instead of springing back onto the pitch.
void NetCollider::OnCollisionEnter(const engine::Collision& collision) {
  if (!IsBall(collision)) return;
  engine::RigidBody& ball = *collision.other->Body();
  ball.velocity -= engine::Project(ball.velocity, collision.normal);
  ball.angular_velocity = kZero;
}

void NetCollider::OnCollisionExit(const engine::Collision& collision) {
  if (!IsBall(collision)) return;
  Vec3& velocity = collision.other->Body()->velocity;
  // Below 1 m/s the power would speed the ball up.
  const float speed = Length(velocity);
  // At a power of 0.5 a ball at 9 m/s leaves at 3, while one at 0.25 keeps its speed instead of
  // rising to 0.5.
  velocity = Normalized(velocity) * std::min(speed, std::pow(speed, f_speedRate));
}

}  // namespace soccer
