#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace engine {

class Collider;
class PhysicsWorld;
class RigidBody;

struct Collision {
  Ref<Collider> other;
  Vec3 point;
  // Points from the other collider towards this one.
  Vec3 normal;
  Vec3 relative_velocity;
};

// A component that also derives from this hears about the colliders on its object and, if the
// object has a `RigidBody`, about those below it. Callbacks come at the end of a fixed step.
class ContactListener {
 public:
  virtual ~ContactListener() = default;
  virtual void OnTriggerEnter(Ref<Collider> /*other*/) {}
  virtual void OnTriggerStay(Ref<Collider> /*other*/) {}
  // Not sent when either collider was switched off or destroyed.
  virtual void OnTriggerExit(Ref<Collider> /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

// A shape that follows its object, scale included. Two colliders report an overlap when at least
// one is a trigger and at least one has a `RigidBody` at or above it, other than the same one.
// Solid colliders stop free bodies. Size and centre may be changed at any time.
class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool is_trigger = false;
  Vec3 center;
  // Only a free body's own bounciness counts.
  float bounciness = 0;
  float friction = 0.6f;

  // The body at or above this object, if any.
  Ref<RigidBody> Body() const;

  void DescribeFields(FieldList& fields) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  friend class PhysicsWorld;
  // In world units: a box, or a segment along the local y axis swept by a sphere.
  struct Geometry {
    bool is_box = false;
    Vec3 half_extents;
    float radius = 0;
    float half_length = 0;
    Quat turn = kNoRotation;
    bool operator==(const Geometry&) const = default;
  };
  virtual Geometry Measure(Vec3 scale) const = 0;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  void DescribeFields(FieldList& fields) override;

 protected:
  Geometry Measure(Vec3 scale) const override;
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  // End to end.
  float height = 2;
  // The local axis it lies along: 0 for x, 1 for y, 2 for z.
  int direction = 1;
  void DescribeFields(FieldList& fields) override;

 protected:
  Geometry Measure(Vec3 scale) const override;
};

class BoxCollider : public Collider {
 public:
  Vec3 size = kOne;
  void DescribeFields(FieldList& fields) override;

 protected:
  Geometry Measure(Vec3 scale) const override;
};

// While kinematic it only follows its object. While free, the first solid collider on the object
// gives it shape and physics moves the object; setting the object's position teleports it.
class RigidBody : public Component {
 public:
  bool is_kinematic = true;
  bool use_gravity = true;
  float mass = 1;
  // Per-second rates.
  float drag = 0;
  float angular_drag = 0.05f;
  // Metres and radians a second. Both are zeroed when the body falls asleep.
  Vec3 velocity;
  Vec3 angular_velocity;
  float max_angular_speed = 7;

  void Sleep();
  void WakeUp();
  bool IsSleeping() const { return sleeping_; }
  // A force acts for one fixed step.
  void AddForce(Vec3 force);
  void AddImpulse(Vec3 impulse);
  // Fades to nothing at `radius`; `lift` lowers the centre, throwing things upwards.
  void AddExplosionForce(float force, Vec3 centre, float radius, float lift = 0);

  void DescribeFields(FieldList& fields) override;

 private:
  friend class PhysicsWorld;
  bool sleeping_ = false;
  int still_steps_ = 0;
  Vec3 rest_position_;
};

inline constexpr uint32_t kAllLayers = ~0u;

struct RayHit {
  Ref<Collider> collider;
  Vec3 point;
  Vec3 normal;
  float distance = 0;
};

// Queries see objects where they are now, triggers included. A ray skips shapes that contain its
// origin, and hits nothing when its direction is zero.
std::optional<RayHit> Raycast(Ray ray, float max_distance = kInfinity,
                              uint32_t layers = kAllLayers);
// Nearest first.
std::vector<RayHit> RaycastAll(Ray ray, float max_distance = kInfinity,
                               uint32_t layers = kAllLayers);
std::vector<Ref<Collider>> OverlapSphere(Vec3 centre, float radius, uint32_t layers = kAllLayers);

// Makes two layers pass through each other, without trigger callbacks either.
void IgnoreLayerCollision(int layer_a, int layer_b, bool ignore = true);

inline constexpr Vec3 kGravity{0, -9.81f, 0};

}  // namespace engine
