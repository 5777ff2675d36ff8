#pragma once

#include <array>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/physics.h"

namespace engine {

inline btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// A runtime's colliders. Private to engine/physics.
//
// Overlaps are found afresh in every step from where the objects are, so scripted motion never
// passes through Bullet's dynamics; those run only while some free body is awake.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void IgnoreLayers(int a, int b, bool ignore);
  std::vector<RayHit> Raycast(Ray ray, float max_distance, uint32_t layers);
  std::vector<Ref<Collider>> OverlapSphere(Vec3 centre, float radius, uint32_t layers);

 private:
  struct Proxy {
    bool Contains(Vec3 point) const;
    bool BoundsTouch(Vec3 other_min, Vec3 other_max) const;

    Ref<Collider> collider;
    Ref<RigidBody> body;
    Collider::Geometry geometry;
    std::unique_ptr<btConvexShape> shape;
    btCollisionObject object;
    // Only while it takes part in the dynamics.
    std::unique_ptr<btRigidBody> dynamics;
    bool is_free = false;
    int layer = 0;
    Vec3 centre;
    Quat rotation;
    Vec3 min, max;
  };
  struct Contact {
    Ref<Collider> a, b;
    Collision seen_from_a;
  };
  struct Bounds {
    Vec3 min, max;
  };
  struct LayerFilter;
  class ListenerCache;

  void Step();
  void Follow(Proxy& proxy);
  bool LayersMeet(const Proxy& a, const Proxy& b) const;
  bool Overlap(btCollisionObject& a, btCollisionObject& b);
  bool Touch(Proxy& a, Proxy& b);
  void MoveFreeBodies();
  void EnterDynamics(Proxy& proxy);
  void LeaveDynamics(Proxy& proxy);
  void ReadBack(Proxy& proxy);
  std::vector<Contact> FindCollisions();
  std::vector<Contact> FindOverlaps();
  void ReportCollisions(std::vector<Contact> now);
  void ReportOverlaps(std::vector<Contact> now);

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld dynamics_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  std::unique_ptr<LayerFilter> filter_;
  std::unique_ptr<ListenerCache> listeners_;
  std::vector<std::unique_ptr<Proxy>> proxies_;
  std::vector<Bounds> bounds_;  // the proxies', for a step's overlap tests
  std::array<uint32_t, 32> ignored_layers_{};
  std::vector<Contact> overlaps_;
  std::vector<Contact> collisions_;
};

}  // namespace engine
