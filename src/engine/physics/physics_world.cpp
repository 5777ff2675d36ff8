/*
 * Mirrors each enabled collider in a Proxy, moves free bodies with Bullet and tells listeners
 * which colliders met or parted. In a fixed step, Follow first brings the proxies to their
 * objects; then, if a free body is awake, Bullet runs once and the results are written back to the
 * objects. Contacts and trigger overlaps are then compared with the lists kept from before, and
 * the differences become callbacks. Callbacks may switch colliders on or off, so they run only
 * after the loops over the proxies they could disturb. Queries call Follow themselves and so need
 * no step beforehand.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <unordered_map>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/runtime.h"
#include "engine/physics/core_distance.h"
#include "engine/scene/object.h"

namespace engine {
namespace {

// Serves twice: as padding around bounds when a ray is clipped, and as the gap at which a contact
// point still counts as touching.
constexpr float kContactSlack = 0.01f;  // metres
constexpr float kRestingSpeed = 0.05f;  // metres a second
constexpr float kRestingSpin = 0.5f;    // radians a second
constexpr int kStepsBeforeSleep = 30;
// Bullet gives no bounce to approaches slower than this, which lets a bouncy body come to rest.
constexpr float kSlowestBounce = 1;  // metres a second
// Shapes that are clearly apart or clearly overlapping are told so by exact distances; nearer the
// boundary than this the narrow phase decides, as it always did, so that no overlap comes or goes
// a step earlier or later than before.
constexpr float kUndecided = 1e-3f;  // metres

// Bullet's default pools are megabytes; a match has a handful of contacts.
btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  // A starting size rather than a limit: under Bullet's default dispatcher flags a full pool falls
  // back to the heap.
  info.m_defaultMaxPersistentManifoldPoolSize = 64;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
  return info;
}

btTransform ToTransform(Vec3 position, Quat rotation) {
  // Bullet takes the quaternion's w last, while Quat's constructor takes it first, as ReadBack
  // shows.
  return btTransform({rotation.x, rotation.y, rotation.z, rotation.w}, ToBullet(position));
}

// The stretch of the ray that lies inside the bounds; empty when it misses them.
std::optional<std::pair<float, float>> Clip(Ray ray, float length, Vec3 min, Vec3 max) {
  // Each axis narrows the stretch to where the ray is between two planes. From the origin along x
  // with length 10, bounds from 2 to 3 leave 1.99 to 3.01. A zero component divides to infinities:
  // of opposite signs between the planes, which changes nothing, and of the same sign outside
  // them, which empties the stretch.
  float from = 0, to = length;
  for (int axis = 0; axis < 3; ++axis) {
    const float near = (min[axis] - kContactSlack - ray.origin[axis]) / ray.direction[axis];
    const float far = (max[axis] + kContactSlack - ray.origin[axis]) / ray.direction[axis];
    from = std::max(from, std::min(near, far));
    to = std::min(to, std::max(near, far));
  }
  return from < to ? std::optional(std::pair(from, to)) : std::nullopt;
}

// The shape's core and margin as the narrow phase sees them, or empty when it sees it otherwise.
std::optional<ShapeCore> CoreOf(const btConvexShape& shape, Vec3 centre, Quat rotation) {
  ShapeCore core{.centre = centre, .rotation = rotation, .margin = shape.getMargin()};
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      // A point grown by its margin is this sphere only if the margin equals the radius; otherwise
      // the narrow phase has to decide.
      if (static_cast<const btSphereShape&>(shape).getRadius() != core.margin) return std::nullopt;
      core.kind = ShapeCore::Kind::kPoint;
      return core;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      // ShapeCore's segment runs along y, so a capsule along another axis does not fit it.
      if (capsule.getUpAxis() != 1 || capsule.getRadius() != core.margin) return std::nullopt;
      core.kind = ShapeCore::Kind::kSegment;
      core.half_length = capsule.getHalfHeight();
      return core;
    }
    case BOX_SHAPE_PROXYTYPE:
      core.kind = ShapeCore::Kind::kBox;
      // Bullet carves the margin out of the box: a half size of 0.5 with margin 0.04 has a core of
      // 0.46, and growing it again brings the faces back to 0.5.
      core.half_extents =
          FromBullet(static_cast<const btBoxShape&>(shape).getHalfExtentsWithoutMargin());
      return core;
    default:
      return std::nullopt;
  }
}

// Whether the two grown cores overlap, when that is clear.
std::optional<bool> ClearlyTouch(const std::optional<ShapeCore>& a,
                                 const std::optional<ShapeCore>& b) {
  if (!a || !b) return std::nullopt;
  const std::optional<float> apart = CoreDistance(*a, *b);
  // Cores that meet or nearly do are the narrow phase's deepest case; it has the last word.
  if (!apart || *apart < kUndecided) return std::nullopt;
  // Two spheres of radius 0.5 with centres 1.2 apart have a gap of 0.2 and are clear of each
  // other; at 0.9 the gap is -0.1 and they overlap; at 1.0005 the answer is left open.
  const float gap = *apart - a->margin - b->margin;
  if (gap > kUndecided) return false;
  if (gap < -kUndecided) return true;
  return std::nullopt;
}

}  // namespace

// The listeners of a collider's object, and of its body's. Kept from step to step, since a match's
// colliders meet many times a step and rarely gain or lose a component or a parent.
class PhysicsWorld::ListenerCache {
 public:
  // The reference lasts until a call that finds a new structure version, which empties the whole
  // cache. A caller that runs callbacks while reading the list must copy it first.
  const std::vector<Ref<Component>>& Of(const Collider& collider) {
    if (const uint64_t now = Object::StructureVersion(); now != version_) {
      entries_.clear();
      version_ = now;
    }
    const auto [entry, is_new] = entries_.try_emplace(&collider);
    if (is_new) {
      const Object& own = collider.GetObject();
      Collect(own, entry->second);
      // Skipped when the body sits on the collider's own object, whose listeners would otherwise
      // be told twice.
      if (const Ref<RigidBody> body = collider.Body(); body && &body->GetObject() != &own) {
        Collect(body->GetObject(), entry->second);
      }
    }
    return entry->second;
  }

 private:
  static void Collect(const Object& object, std::vector<Ref<Component>>& into) {
    for (const auto& component : object.ComponentList()) {
      if (CachedCast<ContactListener>(component.get())) into.emplace_back(component.get());
    }
  }
  uint64_t version_ = 0;
  std::unordered_map<const Collider*, std::vector<Ref<Component>>> entries_;
};

namespace {

// Calls `tell` on the listeners of a collider's object, and of its body's.
template <class F>
void Notify(auto& cache, const Ref<Collider>& collider, const Ref<Collider>& other, F tell) {
  // An earlier callback in the same round may have destroyed the collider.
  if (!collider) return;
  // A copy, since a callback may add or remove components.
  const std::vector<Ref<Component>> listeners = cache.Of(*collider);
  for (const Ref<Component>& listener : listeners) {
    // An earlier callback may have switched either off.
    if (!collider || !other || !collider->IsRunning() || !other->IsRunning()) return;
    if (listener) Guarded("contact", [&] { tell(*CachedCast<ContactListener>(listener.Get())); });
  }
}

// Tells the same contact from b's side: a becomes the other collider, and both normal and velocity
// flip so that the normal still points towards the listener.
Collision Reversed(const Ref<Collider>& a, const Collision& seen_from_a) {
  return {a, seen_from_a.point, -seen_from_a.normal, -seen_from_a.relative_velocity};
}

// Matches a pair in either order, so a contact whose two sides swap between steps is not taken for
// a new one.
template <class List, class Contact>
bool Holds(const List& contacts, const Contact& pair) {
  return std::ranges::any_of(contacts, [&](const Contact& each) {
    return (each.a == pair.a && each.b == pair.b) || (each.a == pair.b && each.b == pair.a);
  });
}

}  // namespace

// Bullet asks this which pairs may collide in the simulation. A pair needs at least one free side,
// and two colliders of one body do not push each other. It reads the Proxy through the user
// pointer, which therefore has to be set before a body is added to the dynamics world. Overlap
// tests do not pass through here.
struct PhysicsWorld::LayerFilter : btOverlapFilterCallback {
  explicit LayerFilter(const PhysicsWorld& owner) : world(owner) {}

  static const Proxy& Of(const btBroadphaseProxy* handle) {
    const auto* object = static_cast<const btCollisionObject*>(handle->m_clientObject);
    return *static_cast<const Proxy*>(object->getUserPointer());
  }
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    return (Of(a).is_free || Of(b).is_free) && Of(a).body != Of(b).body &&
           world.LayersMeet(Of(a), Of(b));
  }

  const PhysicsWorld& world;
};

// Taking absolute values folds the shape onto its positive corner. For a capsule, y then loses the
// straight part: with radius 0.5 and half length 1, the local point (0.3, 1.3, 0) becomes (0.3,
// 0.3, 0), and 0.18 is within 0.25. A sphere has half length 0.
bool PhysicsWorld::Proxy::Contains(Vec3 point) const {
  Vec3 local = glm::abs(Inverse(rotation) * (point - centre));
  if (geometry.is_box) return glm::all(glm::lessThanEqual(local, geometry.half_extents));
  local.y = std::max(0.f, local.y - geometry.half_length);
  return SqrLength(local) <= Square(geometry.radius);
}

bool PhysicsWorld::Proxy::BoundsTouch(Vec3 other_min, Vec3 other_max) const {
  return min.x <= other_max.x && other_min.x <= max.x && min.z <= other_max.z &&
         other_min.z <= max.z && min.y <= other_max.y && other_min.y <= max.y;
}

PhysicsWorld::PhysicsWorld()
    : configuration_(SmallPools()),
      filter_(std::make_unique<LayerFilter>(*this)),
      listeners_(std::make_unique<ListenerCache>()) {
  // Bullet keeps a bare pointer and does not own the filter, hence the member that holds it.
  dynamics_.getPairCache()->setOverlapFilterCallback(filter_.get());
  dynamics_.getSolverInfo().m_restitutionVelocityThreshold = kSlowestBounce;
  Runtime::Current().AddStep(Phase::kFixedPhysics, [this] { Step(); });
}

PhysicsWorld::~PhysicsWorld() {
  // Bullet's world points at the bodies that the proxies own, so they have to leave it before the
  // proxies are destroyed.
  for (const auto& proxy : proxies_) LeaveDynamics(*proxy);
}

void PhysicsWorld::Add(Collider& collider) {
  // The new proxy has no shape or bounds until the first Follow, so code that can meet it earlier
  // has to check for a shape.
  proxies_.emplace_back(std::make_unique<Proxy>())->collider = collider;
}

void PhysicsWorld::Remove(Collider& collider) {
  const auto proxy =
      std::ranges::find_if(proxies_, [&](const auto& each) { return each->collider == &collider; });
  if (proxy == proxies_.end()) return;
  LeaveDynamics(**proxy);
  proxies_.erase(proxy);
  // Forgotten, so that it enters anew if it is switched on where it was.
  const auto involved = [&](const Contact& each) {
    return each.a == &collider || each.b == &collider;
  };
  // Step and FindOverlaps use the colliders in these lists and proxies without a null check, which
  // holds because a removed one is dropped here.
  std::erase_if(overlaps_, involved);
  std::erase_if(collisions_, involved);
}

void PhysicsWorld::IgnoreLayers(int a, int b, bool ignore) {
  // Stored both ways so that LayersMeet needs one lookup: ignoring 3 and 5 sets bit 5 in the mask
  // of layer 3 and bit 3 in the mask of layer 5.
  for (const auto& [layer, other] : {std::pair(a, b), std::pair(b, a)}) {
    uint32_t& mask = ignored_layers_.at(layer);
    mask = ignore ? mask | 1u << other : mask & ~(1u << other);
  }
}

bool PhysicsWorld::LayersMeet(const Proxy& a, const Proxy& b) const {
  return !(ignored_layers_.at(a.layer) >> b.layer & 1);
}

// Brings the proxy to where its object is now.
void PhysicsWorld::Follow(Proxy& proxy) {
  const Collider& collider = *proxy.collider;
  const Object& object = collider.GetObject();
  // A mirrored object has negative scale; sizes need the absolute value.
  const Collider::Geometry geometry = collider.Measure(glm::abs(object.WorldScale()));
  const bool reshaped = !proxy.shape || geometry != proxy.geometry;
  if (reshaped) {
    // The Bullet body points at the old shape and carries its inertia. It has to go before the
    // shape is replaced, and MoveFreeBodies builds another when it next runs.
    LeaveDynamics(proxy);
    proxy.geometry = geometry;
    if (geometry.is_box) {
      proxy.shape = std::make_unique<btBoxShape>(ToBullet(geometry.half_extents));
    } else if (geometry.half_length > 0) {
      // Bullet's capsule height is the straight part without the caps, hence twice the half
      // length.
      proxy.shape = std::make_unique<btCapsuleShape>(geometry.radius, 2 * geometry.half_length);
    } else {
      proxy.shape = std::make_unique<btSphereShape>(geometry.radius);
    }
    proxy.object.setCollisionShape(proxy.shape.get());
  }
  // Set before the early return, since a layer can change while the object stays where it is.
  proxy.layer = object.Layer();

  const Vec3 centre = object.TransformPoint(collider.center);
  const Quat rotation = object.Rotation() * geometry.turn;
  // Exact comparison on purpose: an object that has not moved at all keeps its transform and
  // bounds, and the slightest move refreshes them.
  if (!reshaped && centre == proxy.centre && rotation == proxy.rotation) return;
  proxy.centre = centre;
  proxy.rotation = rotation;
  proxy.object.setWorldTransform(ToTransform(centre, rotation));
  btVector3 min, max;
  proxy.shape->getAabb(proxy.object.getWorldTransform(), min, max);
  proxy.min = FromBullet(min);
  proxy.max = FromBullet(max);
}

void PhysicsWorld::Step() {
  bool any_awake = false;
  for (const auto& proxy : proxies_) {
    Follow(*proxy);
    const Collider& collider = *proxy->collider;
    // Cheap while the body is on the collider's own object, which it nearly always is.
    if (!proxy->body || !collider.GetObject().IsUnder(proxy->body->GetObject())) {
      proxy->body = collider.Body();
    }
    RigidBody* body = proxy->body.Get();
    // Only a solid collider on the body's own object can be free. One on a child object still
    // knows its body but is simulated as immovable.
    const bool is_free = body && !body->is_kinematic && !collider.is_trigger &&
                         &body->GetObject() == &collider.GetObject();
    if (std::exchange(proxy->is_free, is_free) != is_free) {
      // Mass and the filter's answer are settled when a body is added, so a change between free
      // and fixed needs a fresh entry.
      LeaveDynamics(*proxy);
      if (is_free) body->WakeUp();
    }
    if (!is_free) continue;
    // ReadBack leaves the position it wrote in rest_position_, so a difference here means
    // something else moved the object or its collider. A velocity set from outside also ends
    // sleep.
    if (body->velocity != kZero || proxy->centre != body->rest_position_) body->WakeUp();
    any_awake |= !body->sleeping_;
  }

  if (any_awake) {
    MoveFreeBodies();
    ReportCollisions(FindCollisions());
  } else {
    // With no free body awake, the known contacts stand without a new search. Those with no free
    // body left on either side are dropped, and no exit is reported for them.
    std::erase_if(collisions_, [](const Contact& contact) {
      const Ref<RigidBody> a = contact.a->Body(), b = contact.b->Body();
      return (!a || a->is_kinematic) && (!b || b->is_kinematic);
    });
  }
  ReportOverlaps(FindOverlaps());
}

void PhysicsWorld::EnterDynamics(Proxy& proxy) {
  // A mass of 0 makes a body immovable in Bullet, so walls and kinematic colliders push free
  // bodies without being pushed.
  const float mass = proxy.is_free ? proxy.body->mass : 0;
  btVector3 inertia(0, 0, 0);
  if (proxy.is_free) proxy.shape->calculateLocalInertia(mass, inertia);
  proxy.dynamics = std::make_unique<btRigidBody>(mass, nullptr, proxy.shape.get(), inertia);
  proxy.dynamics->setUserPointer(&proxy);
  proxy.dynamics->setWorldTransform(proxy.object.getWorldTransform());
  dynamics_.addRigidBody(proxy.dynamics.get());
  if (!proxy.is_free) return;
  // Bullet's own sleeping is turned off because ReadBack decides when a body sleeps.
  proxy.dynamics->setActivationState(DISABLE_DEACTIVATION);
  // Guards against tunnelling: a body that moves farther in one step than half its thinnest half
  // extent is swept as a sphere. With a thinnest half extent of 0.5, sweeping starts above 0.25
  // with a sphere of radius 0.4, which stays within that extent.
  const Vec3 half = (proxy.max - proxy.min) / 2.f;
  const float thinnest = std::min({half.x, half.y, half.z});
  proxy.dynamics->setCcdMotionThreshold(thinnest / 2);
  proxy.dynamics->setCcdSweptSphereRadius(thinnest * 0.8f);
}

// Does nothing for a proxy that is not in the dynamics world, so callers need not check.
void PhysicsWorld::LeaveDynamics(Proxy& proxy) {
  if (proxy.dynamics) dynamics_.removeRigidBody(proxy.dynamics.get());
  proxy.dynamics.reset();
}

void PhysicsWorld::MoveFreeBodies() {
  for (const auto& proxy : proxies_) {
    // Triggers push nothing, and a position that is not finite is kept out of the solver, where it
    // could spread to other bodies through contacts.
    if (proxy->collider->is_trigger || !IsFinite(proxy->centre)) {
      LeaveDynamics(*proxy);
      continue;
    }
    if (!proxy->dynamics) EnterDynamics(*proxy);
    btRigidBody& dynamics = *proxy->dynamics;
    dynamics.setCenterOfMassTransform(proxy->object.getWorldTransform());
    // Bullet multiplies the two surfaces' values: roots make that their geometric mean.
    dynamics.setFriction(std::sqrt(proxy->collider->friction));
    // The product with a fixed surface's 1 is the free body's own value: 0.5 stays 0.5.
    dynamics.setRestitution(proxy->is_free ? proxy->collider->bounciness : 1);
    if (!proxy->is_free) continue;
    const RigidBody& body = *proxy->body;
    // Set after entry, because adding a body to Bullet's world gives it that world's gravity.
    dynamics.setGravity(ToBullet(body.use_gravity ? kGravity : kZero));
    // Bullet scales velocity by (1 - damping) to the power of the step's seconds, so this gives
    // exp(-drag * seconds). A drag of 1 becomes a damping of about 0.63 and leaves 37% of the
    // speed after one second, whatever the step length.
    dynamics.setDamping(1 - std::exp(-body.drag), 1 - std::exp(-body.angular_drag));
    dynamics.setLinearVelocity(ToBullet(body.velocity));
    dynamics.setAngularVelocity(
        ToBullet(ClampLength(body.angular_velocity, body.max_angular_speed)));
  }
  // With 0 substeps Bullet takes one step of exactly this length and does not interpolate.
  dynamics_.stepSimulation(Clock::kFixedDelta, 0);
  for (const auto& proxy : proxies_) {
    // Sleeping bodies take part in the step too, but their result is dropped and the next run
    // starts them again from their objects.
    if (proxy->is_free && proxy->dynamics && !proxy->body->sleeping_) ReadBack(*proxy);
  }
}

void PhysicsWorld::ReadBack(Proxy& proxy) {
  RigidBody& body = *proxy.body;
  Object& object = body.GetObject();
  const btTransform& moved = proxy.dynamics->getWorldTransform();
  const btQuaternion turn = moved.getRotation();
  // Follow appended the capsule's turn to the object's rotation; its inverse takes it off again.
  object.SetRotation(Quat(turn.w(), turn.x(), turn.y(), turn.z()) * Inverse(proxy.geometry.turn));
  // The rotation has to be set first, because the offset from object to shape turns with it. With
  // center (0, 1, 0), no rotation and scale 1, a shape at height 3 puts the object at height 2.
  const Vec3 offset = object.TransformPoint(proxy.collider->center) - object.Position();
  object.SetPosition(FromBullet(moved.getOrigin()) - offset);
  // Recomputes the centre from the object just written. Saving this value below, rather than
  // Bullet's, keeps rounding from looking like a move in the next step.
  Follow(proxy);

  body.velocity = FromBullet(proxy.dynamics->getLinearVelocity());
  body.angular_velocity =
      ClampLength(FromBullet(proxy.dynamics->getAngularVelocity()), body.max_angular_speed);
  body.rest_position_ = proxy.centre;
  const bool still =
      Length(body.velocity) < kRestingSpeed && Length(body.angular_velocity) < kRestingSpin;
  // Still steps must come in a row; one faster step starts the count over.
  body.still_steps_ = still ? body.still_steps_ + 1 : 0;
  if (body.still_steps_ >= kStepsBeforeSleep) body.Sleep();
}

// Gives one Contact per pair, however many points touch, described by the first point that
// qualifies. Velocities are those after the solver has run.
std::vector<PhysicsWorld::Contact> PhysicsWorld::FindCollisions() {
  std::vector<Contact> found;
  for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *dispatcher_.getManifoldByIndexInternal(i);
    const auto& a = *static_cast<const Proxy*>(manifold.getBody0()->getUserPointer());
    const auto& b = *static_cast<const Proxy*>(manifold.getBody1()->getUserPointer());
    for (int j = 0; j < manifold.getNumContacts(); ++j) {
      const btManifoldPoint& point = manifold.getContactPoint(j);
      // A point beyond the slack counts only if the solver pushed on it.
      if (point.getDistance() > kContactSlack && point.getAppliedImpulse() == 0) continue;
      const Vec3 closing =
          FromBullet(b.dynamics->getLinearVelocity() - a.dynamics->getLinearVelocity());
      // Bullet's normal on B points towards A, which is the direction Collision promises to a's
      // listeners.
      const Contact contact{a.collider,
                            b.collider,
                            {b.collider, FromBullet(point.getPositionWorldOnB()),
                             FromBullet(point.m_normalWorldOnB), closing}};
      if (!Holds(found, contact)) found.push_back(contact);
    }
  }
  return found;
}

// Runs the narrow phase on two objects directly. Neither has to belong to the dynamics world,
// which is why each proxy has a collision object apart from its simulated body and why
// OverlapSphere can pass a temporary one.
bool PhysicsWorld::Overlap(btCollisionObject& a, btCollisionObject& b) {
  struct Result : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
      // Bullet also reports points with a small gap between the shapes; those are not overlaps.
      touching |= point.getDistance() <= 0;
      return 0;
    }
    bool touching = false;
  } result;
  dynamics_.contactPairTest(&a, &b, result);
  return result.touching;
}

bool PhysicsWorld::Touch(Proxy& a, Proxy& b) {
  const std::optional<bool> clear =
      ClearlyTouch(CoreOf(*a.shape, a.centre, a.rotation), CoreOf(*b.shape, b.centre, b.rotation));
  return clear ? *clear : Overlap(a.object, b.object);
}

std::vector<PhysicsWorld::Contact> PhysicsWorld::FindOverlaps() {
  // The bounds side by side, so that the test of every pair runs through memory in order.
  bounds_.clear();
  // Filled here and not in Step, because collision callbacks may have added or removed proxies;
  // index i has to mean the same proxy in both lists.
  for (const auto& proxy : proxies_) bounds_.push_back({proxy->min, proxy->max});
  std::vector<Contact> found;
  found.reserve(overlaps_.size() + 4);
  for (size_t i = 0; i < proxies_.size(); ++i) {
    Proxy& a = *proxies_[i];
    // A collision callback may just have switched it on.
    if (!a.shape) continue;
    const Bounds own = bounds_[i];
    for (size_t j = i + 1; j < bounds_.size(); ++j) {
      const Bounds& other = bounds_[j];
      // Written as the test that passes, so that bounds that are not finite never touch.
      const bool touch = own.min.x <= other.max.x && other.min.x <= own.max.x &&
                         own.min.z <= other.max.z && other.min.z <= own.max.z &&
                         own.min.y <= other.max.y && other.min.y <= own.max.y;
      if (!touch) continue;
      Proxy& b = *proxies_[j];
      if (!b.shape) continue;
      // Two colliders without a body both hold an empty reference, so they compare equal and are
      // skipped, as are two of the same body.
      const bool reports = (a.collider->is_trigger || b.collider->is_trigger) && a.body != b.body;
      if (reports && LayersMeet(a, b) && Touch(a, b)) {
        found.push_back({a.collider, b.collider});
      }
    }
  }
  return found;
}

void PhysicsWorld::ReportCollisions(std::vector<Contact> now) {
  using Hook = void (ContactListener::*)(const Collision&);
  ListenerCache& cache = *listeners_;
  const auto report = [&](const Contact& contact, Hook hook) {
    Notify(cache, contact.a, contact.b,
           [&](ContactListener& to) { (to.*hook)(contact.seen_from_a); });
    Notify(cache, contact.b, contact.a,
           [&](ContactListener& to) { (to.*hook)(Reversed(contact.a, contact.seen_from_a)); });
  };
  // The new list is stored before the first callback, so a Remove made inside one edits the list
  // for the next step, while the loops below run over copies.
  const std::vector<Contact> before = std::exchange(collisions_, now);
  for (const Contact& contact : now) {
    if (!Holds(before, contact)) report(contact, &ContactListener::OnCollisionEnter);
  }
  // An exit carries the point, normal and velocity from when the pair was last found touching.
  for (const Contact& contact : before) {
    if (!Holds(now, contact)) report(contact, &ContactListener::OnCollisionExit);
  }
}

void PhysicsWorld::ReportOverlaps(std::vector<Contact> now) {
  using Hook = void (ContactListener::*)(Ref<Collider>);
  ListenerCache& cache = *listeners_;
  const auto report = [&](const Contact& contact, Hook hook) {
    Notify(cache, contact.a, contact.b, [&](ContactListener& to) { (to.*hook)(contact.b); });
    Notify(cache, contact.b, contact.a, [&](ContactListener& to) { (to.*hook)(contact.a); });
  };
  const std::vector<Contact> before = std::exchange(overlaps_, now);
  for (const Contact& contact : now) {
    // A lasting overlap is reported again in every step, unlike a lasting collision.
    report(contact, Holds(before, contact) ? &ContactListener::OnTriggerStay
                                           : &ContactListener::OnTriggerEnter);
  }
  for (const Contact& contact : before) {
    if (!Holds(now, contact)) report(contact, &ContactListener::OnTriggerExit);
  }
}

std::vector<RayHit> PhysicsWorld::Raycast(Ray ray, float max_distance, uint32_t layers) {
  std::vector<RayHit> hits;
  // Unit length makes positions along the ray metres, which Clip and max_distance rely on.
  ray.direction = Normalized(ray.direction);
  if (ray.direction == kZero) return hits;
  for (const auto& proxy : proxies_) {
    // Bit n of the mask admits layer n: a mask of 4 admits only layer 2.
    if (!(layers >> proxy->collider->GetObject().Layer() & 1)) continue;
    Follow(*proxy);
    // Only the stretch near the shape is cast, which keeps a long ray precise.
    const auto stretch = Clip(ray, max_distance, proxy->min, proxy->max);
    if (!stretch || proxy->Contains(ray.origin)) continue;
    const Vec3 from = ray.PointAt(stretch->first), to = ray.PointAt(stretch->second);
    btCollisionWorld::ClosestRayResultCallback result(ToBullet(from), ToBullet(to));
    // Selects Bullet's GJK cast for convex shapes in place of its default one.
    result.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    btCollisionWorld::rayTestSingle(ToTransform(from, kNoRotation), ToTransform(to, kNoRotation),
                                    &proxy->object, proxy->shape.get(),
                                    proxy->object.getWorldTransform(), result);
    if (!result.hasHit()) continue;
    const Vec3 point = FromBullet(result.m_hitPointWorld);
    // Distance is taken from the real origin, since Bullet's hit fraction covers only the clipped
    // stretch.
    hits.push_back(
        {proxy->collider, point, FromBullet(result.m_hitNormalWorld), Distance(ray.origin, point)});
  }
  // Raycast in physics.cpp takes the first entry as the nearest. Hits at equal distance keep the
  // order in which their colliders were added.
  std::ranges::stable_sort(hits, {}, &RayHit::distance);
  return hits;
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapSphere(Vec3 centre, float radius, uint32_t layers) {
  btSphereShape shape(radius);
  btCollisionObject sphere;
  sphere.setCollisionShape(&shape);
  sphere.setWorldTransform(ToTransform(centre, kNoRotation));
  std::vector<Ref<Collider>> found;
  for (const auto& proxy : proxies_) {
    if (!(layers >> proxy->collider->GetObject().Layer() & 1)) continue;
    Follow(*proxy);
    if (!proxy->BoundsTouch(centre - radius, centre + radius)) continue;
    // The same two stages as Touch, exact distance first and the narrow phase for unclear cases,
    // written out because the query sphere has no Proxy.
    const std::optional<bool> clear = ClearlyTouch(
        CoreOf(shape, centre, kNoRotation), CoreOf(*proxy->shape, proxy->centre, proxy->rotation));
    if (clear ? *clear : Overlap(sphere, proxy->object)) {
      found.push_back(proxy->collider);
    }
  }
  return found;
}

}  // namespace engine
