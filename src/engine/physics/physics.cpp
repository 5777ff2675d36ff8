/*
 * Turns collider and body settings into sizes in world units and velocities, which the shared
 * PhysicsWorld reads at each fixed step. A collider joins that world when enabled and leaves it
 * when disabled; in between, the world calls Measure for its size. Forces and impulses only change
 * a body's velocity, so nothing moves until the next step.
 */
#include "engine/physics/physics.h"

#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/fields.h"

namespace engine {

ENGINE_COMPONENT(SphereCollider);
ENGINE_COMPONENT(CapsuleCollider);
ENGINE_COMPONENT(BoxCollider);
ENGINE_COMPONENT(RigidBody);

Collider::Collider() = default;
Collider::~Collider() = default;

Ref<RigidBody> Collider::Body() const { return GetObject().GetComponentInParent<RigidBody>(); }

void Collider::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, is_trigger, center, bounciness, friction);
}

void Collider::OnEnable() { Single<PhysicsWorld>().Add(*this); }
void Collider::OnDisable() { Single<PhysicsWorld>().Remove(*this); }

void SphereCollider::DescribeFields(FieldList& fields) {
  Collider::DescribeFields(fields);
  ENGINE_FIELDS(fields, radius);
}

Collider::Geometry SphereCollider::Measure(Vec3 scale) const {
  // A sphere cannot stretch, so the largest axis wins: radius 0.5 under scale (1, 3, 2) becomes
  // 1.5.
  return {.radius = radius * std::max({scale.x, scale.y, scale.z})};
}

void CapsuleCollider::DescribeFields(FieldList& fields) {
  Collider::DescribeFields(fields);
  ENGINE_FIELDS(fields, radius, height, direction);
}

Collider::Geometry CapsuleCollider::Measure(Vec3 scale) const {
  // These lay the y axis along x, y or z; a direction outside 0 to 2 throws.
  static const std::array kTurns = {AngleAxis(90, kForward), kNoRotation, AngleAxis(90, kRight)};
  const Quat turn = kTurns.at(direction);
  const float girth = radius * std::max(scale[(direction + 1) % 3], scale[(direction + 2) % 3]);
  // Height includes the caps, so they come off: height 2 and radius 0.5 at scale 1 leave 0.5. A
  // capsule no longer than it is wide gets 0, which makes it a sphere.
  return {.radius = girth,
          .half_length = std::max(0.f, height * scale[direction] / 2 - girth),
          .turn = turn};
}

void BoxCollider::DescribeFields(FieldList& fields) {
  Collider::DescribeFields(fields);
  ENGINE_FIELDS(fields, size);
}

Collider::Geometry BoxCollider::Measure(Vec3 scale) const {
  return {.is_box = true, .half_extents = size * scale / 2.f};
}

void RigidBody::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, is_kinematic, use_gravity, mass, drag, angular_drag, max_angular_speed);
}

void RigidBody::Sleep() {
  sleeping_ = true;
  velocity = angular_velocity = kZero;
}

void RigidBody::WakeUp() {
  // Only a body that was asleep restarts its count. The world calls this in every step for a
  // moving body, and an unconditional reset would keep a slow one from falling asleep.
  if (std::exchange(sleeping_, false)) still_steps_ = 0;
}

void RigidBody::AddForce(Vec3 force) { AddImpulse(force * Clock::kFixedDelta); }

void RigidBody::AddImpulse(Vec3 impulse) {
  if (!is_kinematic) velocity += impulse / mass;
}

void RigidBody::AddExplosionForce(float force, Vec3 centre, float radius, float lift) {
  const Vec3 position = GetObject().Position();
  // Measured from the true centre, so lift changes only the direction: distance 1 with radius 4
  // gives 0.75.
  const float share = radius > 0 ? Clamp01(1 - Distance(position, centre) / radius) : 1;
  AddForce(Normalized(position - centre + kUp * lift) * force * share);
}

std::optional<RayHit> Raycast(Ray ray, float max_distance, uint32_t layers) {
  const std::vector<RayHit> hits = RaycastAll(ray, max_distance, layers);
  return hits.empty() ? std::nullopt : std::optional(hits.front());
}

std::vector<RayHit> RaycastAll(Ray ray, float max_distance, uint32_t layers) {
  return Single<PhysicsWorld>().Raycast(ray, max_distance, layers);
}

std::vector<Ref<Collider>> OverlapSphere(Vec3 centre, float radius, uint32_t layers) {
  return Single<PhysicsWorld>().OverlapSphere(centre, radius, layers);
}

void IgnoreLayerCollision(int layer_a, int layer_b, bool ignore) {
  Single<PhysicsWorld>().IgnoreLayers(layer_a, layer_b, ignore);
}

}  // namespace engine
