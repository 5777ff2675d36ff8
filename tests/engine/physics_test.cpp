#include "engine/physics/physics.h"

#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "support/test_runtime.h"

namespace engine {
namespace {

using soccer::test::TestRuntime;

// Writes E, S and X for a trigger's enter, stay and exit, and C for a collision.
class Sensor : public Component, public ContactListener {
 public:
  void OnTriggerEnter(Ref<Collider>) override {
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
  const Ref<Object> object = Object::Create("shape");
  object->SetPosition(position);
  return object->AddComponent<Shape>();
}

TEST(Math, AnglesAreLeftHandedAndReadBack) {
  EXPECT_LT(Distance(Euler(0, 90, 0) * kForward, kRight), 1e-6f);
  EXPECT_LT((Euler(30, 0, 0) * kForward).y, 0);
  EXPECT_NEAR(SignedAngle(kForward, kRight), 90, 1e-4f);
  EXPECT_NEAR(EulerAngles(LookRotation({1, 0, -1})).y, 135, 1e-3f);
  for (const Vec3& angles :
       {Vec3(0, 135, 0), Vec3(20, 300, 45), Vec3(350, 0, 180), Vec3(90, 40, 0)}) {
    EXPECT_LT(Distance(EulerAngles(Euler(angles)), angles), 0.01f) << angles.y;
  }
  EXPECT_EQ(Normalized(kZero), kZero);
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
  const Case kCases[] = {
      {"moved away by its transform",
       [](int step, Collider& trigger, Sensor&) {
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
    Place<BoxCollider>({0.9f, 0, 0});
    const Ref<CapsuleCollider> trigger = Place<CapsuleCollider>(kZero);
    trigger->is_trigger = true;
    trigger->GetObject().AddComponent<RigidBody>();
    const Ref<Sensor> sensor = trigger->GetObject().AddComponent<Sensor>();
    for (int step = 0; step < 4; ++step) {
      each.act(step, *trigger, *sensor);
      runtime.RunFrames(1);
    }
    EXPECT_EQ(sensor->heard, each.expected) << each.name;
  }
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
    uint32_t layers;
    std::optional<float> distance;
  };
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
    EXPECT_NEAR(hit ? hit->distance : -1, each.distance.value_or(-1), 0.01f) << each.name;
  }
}

TEST(Physics, AFreedBodyFallsOntoTheFloorAndSleeps) {
  TestRuntime runtime;
  Place<BoxCollider>({0, -0.5f, 0})->size = {20, 1, 20};
  Object& ball = Place<SphereCollider>({0, 3, 0})->GetObject();
  const Ref<RigidBody> body = ball.AddComponent<RigidBody>();
  const Ref<Sensor> sensor = ball.AddComponent<Sensor>();
  runtime.Run(1);
  EXPECT_EQ(ball.Position().y, 3);

  body->is_kinematic = false;
  runtime.Run(3);
  EXPECT_NEAR(ball.Position().y, 0.5f, 0.02f);
  EXPECT_TRUE(body->IsSleeping());
  EXPECT_EQ(body->velocity, kZero);
  EXPECT_EQ(sensor->heard, "C");
}

TEST(Input, APressAndReleaseInOneFrameIsSpreadOverTwo) {
  TestRuntime runtime;
  Input& input = Input::Instance();
  input.FeedKey(Key::J, true);
  input.FeedKey(Key::J, false);
  EXPECT_FALSE(input.Held(Key::J));
  runtime.RunFrames(1);
  EXPECT_TRUE(input.Pressed(Key::J) && input.Held(Key::J));
  runtime.RunFrames(1);
  EXPECT_TRUE(input.Released(Key::J) && !input.Held(Key::J));
  runtime.RunFrames(1);
  EXPECT_FALSE(input.Released(Key::J));
}

}  // namespace
}  // namespace engine
