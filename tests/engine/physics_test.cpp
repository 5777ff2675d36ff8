/*
 * Checks angle conventions, trigger and collision callbacks, ray casts, falling bodies, core
 * distances and key input. The scene tests place shapes, run the runtime frame by frame and
 * compare the letters that a sensor has gathered. The core distances are checked twice: against
 * values worked out by hand, then against Bullet's own contact test on random pairs.
 */
#include "engine/physics/physics.h"

#include <gmock/gmock.h>

#include <btBulletCollisionCommon.h>

#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/core_distance.h"
#include "engine/scene/object.h"
#include "support/test_runtime.h"

namespace engine {
namespace {

using soccer::test::TestRuntime;

// Writes E, S and X for a trigger's enter, stay and exit, and C for a collision.
class Sensor : public Component, public ContactListener {
 public:
  void OnTriggerEnter(Ref<Collider>) override {
    // Noted before the action runs, so an action that switches the object off still leaves its E.
    heard += 'E';
    Call(on_enter);
  }
  void OnTriggerStay(Ref<Collider>) override { heard += 'S'; }
  void OnTriggerExit(Ref<Collider>) override { heard += 'X'; }
  void OnCollisionEnter(const Collision&) override { heard += 'C'; }

  std::string heard;
  Action<> on_enter;
};

template <class Shape>
Ref<Shape> Place(Vec3 position) {
  // The position is set before the shape is added, so the collider starts out where the test wants
  // it.
  const Ref<Object> object = Object::Create("shape");
  object->SetPosition(position);
  return object->AddComponent<Shape>();
}

TEST(Math, AnglesAreLeftHandedAndReadBack) {
  // A quarter turn about y takes forward to right, and a positive turn about x tips forward
  // downwards.
  EXPECT_LT(Distance(Euler(0, 90, 0) * kForward, kRight), 1e-6f);
  EXPECT_LT((Euler(30, 0, 0) * kForward).y, 0);
  EXPECT_NEAR(SignedAngle(kForward, kRight), 90, 1e-4f);
  EXPECT_NEAR(EulerAngles(LookRotation({1, 0, -1})).y, 135, 1e-3f);
  // Angles read back within 0 to 360, so 300 and 350 must not return as negatives. At a pitch of
  // 90 yaw and roll turn about the same axis, and the whole turn must come back as yaw, 40 here.
  for (const Vec3& angles :
       {Vec3(0, 135, 0), Vec3(20, 300, 45), Vec3(350, 0, 180), Vec3(90, 40, 0)}) {
    EXPECT_LT(Distance(EulerAngles(Euler(angles)), angles), 0.01f) << angles.y;
  }
  EXPECT_EQ(Normalized(kZero), kZero);
  // A tie goes to the even neighbour, so 2.5 gives 2 and not 3.
  EXPECT_EQ(RoundToInt(2.5f), 2);
  EXPECT_EQ(ToInt(std::nan("")), 0);
}

TEST(Physics, TriggersReportEachStep) {
  struct Case {
    const char* name;
    // Runs before each of four steps; the trigger starts out overlapping a box.
    std::function<void(int step, Collider& trigger, Sensor& sensor)> act;
    const char* expected;
  };
  // Switching a trigger off sends no exit, and switching it on again counts as a new enter: in the
  // second case step 0 gives E, step 1 nothing, step 2 E and step 3 S.
  const Case kCases[] = {
      {"moved away by its transform",
       [](int step, Collider& trigger, Sensor&) {
         // Steps 0 and 1 give E and S, the move before step 2 gives X, and step 3 finds nothing to
         // report.
         if (step == 2) trigger.GetObject().SetPosition({5, 0, 0});
       },
       "ESX"},
      {"switched on while overlapping",
       [](int step, Collider& trigger, Sensor&) { trigger.SetEnabled(step != 1); }, "EES"},
      {"switched off in its own callback",
       [](int, Collider& trigger, Sensor& sensor) {
         sensor.on_enter = [&trigger] { trigger.GetObject().SetActive(false); };
       },
       "E"},
      {"on layers that ignore each other",
       [](int, Collider& trigger, Sensor&) {
         trigger.GetObject().SetLayer(3);
         IgnoreLayerCollision(0, 3);
       },
       ""},
  };
  for (const Case& each : kCases) {
    TestRuntime runtime;
    // Shapes reach half a metre from their centres by default, so the box begins at x = 0.4 and
    // overlaps the capsule, which ends at 0.5.
    Place<BoxCollider>({0.9f, 0, 0});
    const Ref<CapsuleCollider> trigger = Place<CapsuleCollider>(kZero);
    trigger->is_trigger = true;
    // A new body is kinematic until told otherwise, so the trigger does not fall away from the
    // box.
    trigger->GetObject().AddComponent<RigidBody>();
    const Ref<Sensor> sensor = trigger->GetObject().AddComponent<Sensor>();
    for (int step = 0; step < 4; ++step) {
      each.act(step, *trigger, *sensor);
      runtime.RunFrames(1);
    }
    EXPECT_EQ(sensor->heard, each.expected) << each.name;
  }
}

// Listeners are remembered from step to step; a component or a parent that comes or goes changes
// who hears the next step.
TEST(Physics, ListenersThatComeAndGoHearFromTheNextStep) {
  TestRuntime runtime;
  Place<BoxCollider>({0.9f, 0, 0});
  const Ref<SphereCollider> trigger = Place<SphereCollider>(kZero);
  trigger->is_trigger = true;
  Object& own = trigger->GetObject();
  own.AddComponent<RigidBody>();
  const Ref<Sensor> first = own.AddComponent<Sensor>();
  runtime.RunFrames(1);
  const Ref<Sensor> second = own.AddComponent<Sensor>();
  runtime.RunFrames(1);
  RemoveComponentNow(first);
  runtime.RunFrames(1);
  // The overlap began before this sensor was added, so it hears no E, only an S for each of its
  // two steps.
  EXPECT_EQ(second->heard, "SS");

  // Under a body of its own the trigger's object no longer has the body: the new one hears.
  const Ref<Object> carrier = Object::Create("carrier");
  const Ref<Sensor> above = carrier->AddComponent<Sensor>();
  carrier->AddComponent<RigidBody>();
  RemoveComponentNow(own.GetComponent<RigidBody>());
  own.SetParent(carrier);
  runtime.RunFrames(1);
  // The overlap carries over to the new body, so its listener hears a stay and not a second enter.
  EXPECT_EQ(above->heard, "S");
  EXPECT_EQ(second->heard, "SSS");
}

TEST(Physics, RaysFindTheNearestShapeThatTheyEnter) {
  TestRuntime runtime;
  Place<SphereCollider>(kZero);
  Place<CapsuleCollider>({0, 0, 5})->GetObject().SetLayer(8);
  Place<BoxCollider>({0, 0, 10});
  struct Case {
    const char* name;
    Ray ray;
    float length;
    // One bit for each layer: a mask of 1 takes layer 0 alone and so passes over the capsule on
    // layer 8.
    uint32_t layers;
    std::optional<float> distance;
  };
  // A shape that the ray starts inside is not hit: from the sphere's centre the first hit is the
  // capsule, at 5 - 0.5 = 4.5. Distances are in metres whatever the direction's length, so a
  // direction three times as long gives the same 4.5.
  const Case kCases[] = {
      {"from outside", {{0, 0, -2}, kForward}, kInfinity, kAllLayers, 1.5f},
      {"from inside the sphere", {kZero, kForward * 3.f}, kInfinity, kAllLayers, 4.5f},
      {"without the capsule's layer", {kZero, kForward}, kInfinity, 1, 9.5f},
      {"too short", {kZero, kForward}, 4, kAllLayers, std::nullopt},
      {"beside them", {{0.6f, 0, -2}, kForward}, kInfinity, kAllLayers, std::nullopt},
      {"without a direction", {{0, 0, -2}, kZero}, kInfinity, kAllLayers, std::nullopt},
  };
  for (const Case& each : kCases) {
    const std::optional<RayHit> hit = Raycast(each.ray, each.length, each.layers);
    // A miss becomes -1 on both sides, which no real distance can equal.
    EXPECT_NEAR(hit ? hit->distance : -1, each.distance.value_or(-1), 0.01f) << each.name;
  }
}

TEST(Physics, AFreedBodyFallsOntoTheFloorAndSleeps) {
  TestRuntime runtime;
  // One metre thick and centred at -0.5, the floor has its top at y = 0, so the ball comes to rest
  // with its centre at 0.5.
  Place<BoxCollider>({0, -0.5f, 0})->size = {20, 1, 20};
  Object& ball = Place<SphereCollider>({0, 3, 0})->GetObject();
  const Ref<RigidBody> body = ball.AddComponent<RigidBody>();
  const Ref<Sensor> sensor = ball.AddComponent<Sensor>();
  runtime.Run(1);
  // Still kinematic, the body has not moved in a second of simulation.
  EXPECT_EQ(ball.Position().y, 3);

  body->is_kinematic = false;
  runtime.Run(3);
  EXPECT_NEAR(ball.Position().y, 0.5f, 0.02f);
  EXPECT_TRUE(body->IsSleeping());
  EXPECT_EQ(body->velocity, kZero);
  // Landing is reported once; resting on the floor adds no further C.
  EXPECT_EQ(sensor->heard, "C");
}

// A core is the point, segment or box that is left when a shape's margin is taken away. Distances
// here are between cores, with no margin subtracted.
TEST(Physics, CoreDistancesAreExact) {
  using Kind = ShapeCore::Kind;
  const auto point = [](Vec3 at) { return ShapeCore{.kind = Kind::kPoint, .centre = at}; };
  // Upright unless turned; half a metre each way from its centre.
  const auto segment = [](Vec3 at, Quat turn = kNoRotation) {
    return ShapeCore{.kind = Kind::kSegment, .centre = at, .rotation = turn, .half_length = 0.5f};
  };
  const auto box = [](Vec3 at, Vec3 half, Quat turn = kNoRotation) {
    return ShapeCore{.kind = Kind::kBox, .centre = at, .rotation = turn, .half_extents = half};
  };
  const Quat lying = AngleAxis(90, kForward);  // along x
  const Quat across = AngleAxis(90, kRight);   // along z
  struct Case {
    const char* name;
    ShapeCore a, b;
    float distance;
  };
  // Some of the sums: a box turned by 45 degrees has a corner at √2 on the x axis, so a point at 2
  // is 2 - √2 away. The segment above the box's edge spans z from 1.5 to 2.5 at a height of 2, so
  // its near end is 1 above and 0.5 beyond the edge, √1.25 in all.
  const Case kCases[] = {
      {"two points", point(kZero), point({3, 4, 0}), 5},
      {"a point beside a segment's middle", point({2, 0.2f, 0}), segment(kZero), 2},
      {"a point beyond a segment's end", point({0, 3.5f, 0}), segment({0, 1, 0}), 2},
      {"crossing segments a metre apart", segment(kZero, lying), segment({0, 1, 0}, across), 1},
      {"segments that cross", segment(kZero, lying), segment(kZero, across), 0},
      {"parallel segments side by side", segment(kZero), segment({0.6f, 0.3f, 0}), 0.6f},
      {"parallel segments end to end", segment(kZero), segment({0, 4, 0}), 3},
      {"an end near another's middle", segment({0, 0.5f, 0}), segment({0.3f, 1.4f, 0}, across),
       0.5f},
      {"a point above a face", point({0.5f, 3, 0}), box(kZero, {1, 1, 1}), 2},
      {"a point off a corner", point({2, 2, 2}), box(kZero, {1, 1, 1}), std::sqrt(3.f)},
      {"a point inside a box", point({0.5f, 0.5f, 0}), box(kZero, {1, 1, 1}), 0},
      {"a point off a turned box's corner", point({2, 0, 0}),
       box(kZero, {1, 1, 1}, Euler(0, 45, 0)), 2 - std::sqrt(2.f)},
      {"a segment standing on a box", segment({0, 2, 0}), box(kZero, {1, 1, 1}), 0.5f},
      {"a segment lying above a box's edge", segment({0, 2, 2}, across), box(kZero, {1, 1, 1}),
       std::sqrt(1.25f)},
      {"a segment passing over a corner, nearest at its middle",
       segment({1.4f, 1.2f, 1.4f}, FromToRotation(kUp, Normalized({1, 0, -1}))),
       box(kZero, {1, 1, 1}), std::sqrt(0.04f + 2 * 0.16f)},
      {"a segment through a box", segment({0.2f, 0, 0}), box(kZero, {1, 0.2f, 1}), 0},
      {"a box and a segment, either way round", box(kZero, {1, 1, 1}), segment({0, 2, 0}), 0.5f},
  };
  for (const Case& each : kCases) {
    const std::optional<float> distance = CoreDistance(each.a, each.b);
    ASSERT_TRUE(distance) << each.name;
    EXPECT_NEAR(*distance, each.distance, 1e-5f) << each.name;
  }
  // Two boxes get no answer rather than an approximate one, and the caller has to handle that.
  EXPECT_EQ(CoreDistance(box(kZero, kOne), box({3, 0, 0}, kOne)), std::nullopt);
}

// The trigger tests take what is clear from the core distances and leave the rest to the narrow
// phase, so the two must agree wherever the margins are not within a millimetre of meeting.
TEST(Physics, CoreDistancesAgreeWithTheNarrowPhase) {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &configuration);
  struct Result : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
      // Bullet may also report points that are close but still apart, with a positive distance;
      // only zero or less counts as touching.
      touching |= point.getDistance() <= 0;
      return 0;
    }
    bool touching = false;
  };
  struct Shape {
    std::unique_ptr<btConvexShape> bullet;
    ShapeCore core;
  };
  // A fixed seed gives the same pairs on each run, so a disagreement can be repeated.
  Random random(7);
  const auto turn = [&] {
    return Euler(random.Range(0.f, 360.f), random.Range(0.f, 360.f), random.Range(0.f, 360.f));
  };
  const auto make = [&] {
    Shape shape;
    shape.core.centre = {random.Range(-1.f, 1.f), random.Range(-1.f, 1.f), random.Range(-1.f, 1.f)};
    shape.core.rotation = turn();
    const float radius = random.Range(0.1f, 0.6f);
    switch (random.Range(0, 3)) {
      case 0:
        shape.bullet = std::make_unique<btSphereShape>(radius);
        shape.core.kind = ShapeCore::Kind::kPoint;
        break;
      case 1:
        shape.core.half_length = random.Range(0.f, 0.8f);
        // Bullet takes the full distance between the centres of the two caps, hence twice the half
        // length.
        shape.bullet = std::make_unique<btCapsuleShape>(radius, 2 * shape.core.half_length);
        shape.core.kind = ShapeCore::Kind::kSegment;
        break;
      default: {
        const Vec3 half{random.Range(0.1f, 1.f), random.Range(0.1f, 1.f), random.Range(0.1f, 1.f)};
        // The plain pointer is kept because the extents without margin are asked of the box type,
        // not of its base; the shape owns the box from the next line on.
        auto* box = new btBoxShape({half.x, half.y, half.z});
        shape.bullet.reset(box);
        shape.core.kind = ShapeCore::Kind::kBox;
        const btVector3 core = box->getHalfExtentsWithoutMargin();
        shape.core.half_extents = {core.x(), core.y(), core.z()};
      }
    }
    // For a sphere or a capsule this is the radius. For a box it is the outer layer that was left
    // out of the core's extents above.
    shape.core.margin = shape.bullet->getMargin();
    return shape;
  };
  int compared = 0, disagreed = 0;
  for (int pair = 0; pair < 3000; ++pair) {
    Shape a = make(), b = make();
    const std::optional<float> apart = CoreDistance(a.core, b.core);
    if (!apart) continue;
    // Negative when the shapes overlap: spheres of radius 0.3 and 0.2 with centres 0.4 apart have
    // a gap of -0.1.
    const float gap = *apart - a.core.margin - b.core.margin;
    // Leaves out cores that meet or nearly meet, and shapes so close to touching that rounding
    // could decide the answer either way.
    if (*apart < 1e-3f || std::abs(gap) < 1e-3f) continue;
    btCollisionObject objects[2];
    // The pairs hold pointers, so the loop sets up the objects themselves and not copies. The
    // objects only borrow their shapes, which a and b keep alive until the end of the pass.
    for (auto [object, shape] : {std::pair(&objects[0], &a), std::pair(&objects[1], &b)}) {
      const Quat r = shape->core.rotation;
      const Vec3 c = shape->core.centre;
      object->setCollisionShape(shape->bullet.get());
      object->setWorldTransform(btTransform({r.x, r.y, r.z, r.w}, {c.x, c.y, c.z}));
    }
    Result result;
    world.contactPairTest(&objects[0], &objects[1], result);
    ++compared;
    if (result.touching != (gap < 0)) ++disagreed;
  }
  // Keeps the test from passing on nothing, should most pairs come to be skipped.
  EXPECT_GT(compared, 2000);
  EXPECT_EQ(disagreed, 0);
}

TEST(Input, APressAndReleaseInOneFrameIsSpreadOverTwo) {
  TestRuntime runtime;
  Input& input = Input::Instance();
  input.FeedKey(Key::J, true);
  input.FeedKey(Key::J, false);
  // Fed keys wait for the next frame, so nothing is held yet.
  EXPECT_FALSE(input.Held(Key::J));
  runtime.RunFrames(1);
  EXPECT_TRUE(input.Pressed(Key::J) && input.Held(Key::J));
  runtime.RunFrames(1);
  // The release was put off by a frame; taken in the same frame as the press, it would have hidden
  // the key from code that asks whether it is held.
  EXPECT_TRUE(input.Released(Key::J) && !input.Held(Key::J));
  runtime.RunFrames(1);
  EXPECT_FALSE(input.Released(Key::J));
}

}  // namespace
}  // namespace engine
