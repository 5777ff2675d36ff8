// Scenes with loose balls and other bodies.
#include <deque>

#include "actors/hud/hud_player_cursor.h"
#include "ball/ball_base.h"
#include "devscenes/dev_tools.h"
#include "engine/physics/physics.h"
#include "engine/scene/template.h"
#include "foundation/windows/ui_manager.h"

namespace soccer {
namespace {

using engine::Collider;
using engine::ContactListener;
using engine::kGravity;
using engine::RigidBody;

void Throw(Object& object, Vec3 velocity) {
  const Ref<RigidBody> body = object.GetComponent<RigidBody>();
  body->velocity = velocity;
  body->WakeUp();
}

// Lobs itself so as to reach the hoop after a set time.
class ballTest : public PanelComponent {
 public:
  void DescribeFields(FieldList& fields) override { ENGINE_FIELDS(fields, timeToTarget, hoop); }

  void OnPanel(Panel& panel) override {
    if (!panel.Button({0, 0, 100, 50}, "shoot")) return;
    const Vec3 way = hoop->Position() - GetObject().Position();
    Throw(GetObject(), way / timeToTarget - kGravity * 0.5f * timeToTarget);
  }

 private:
  float timeToTarget = 2;
  Ref<Object> hoop;
};
ENGINE_COMPONENT(ballTest);

// F shoots one of ten balls, the oldest first.
class ZTestShoot : public Component {
 public:
  void DescribeFields(FieldList& fields) override {
    ENGINE_FIELDS(fields, vec3ShootStartPos, ve3ShootVelocity, ballObj);
  }

  void OnUpdate() override {
    if (!Pressed(Key::F)) return;
    listBall.push_back(TakeBall());
    listBall.back()->SetPosition(vec3ShootStartPos);
    Throw(*listBall.back(), ve3ShootVelocity);
  }

 private:
  static constexpr size_t kMostBalls = 10;

  Ref<Object> TakeBall() {
    if (listBall.size() == kMostBalls) {
      const Ref<Object> oldest = listBall.front();
      listBall.pop_front();
      return oldest;
    }
    const Ref<Object> ball = Instantiate(ballObj);
    ball->SetLocalScale(ball->LocalScale() * 1.25f);
    const Ref<RigidBody> body = ball->GetOrAddComponent<RigidBody>();
    body->is_kinematic = false;
    body->mass = 2;
    body->drag = 0.05f;
    body->angular_drag = 3;
    return ball;
  }

  Vec3 vec3ShootStartPos = kUp, ve3ShootVelocity = kOne;
  Ref<Object> ballObj;
  std::deque<Ref<Object>> listBall;
};
ENGINE_COMPONENT(ZTestShoot);

// Space fires a ball at the left goal.
class ZTestLaunchBall : public Component {
 public:
  void DescribeFields(FieldList& fields) override { ENGINE_FIELDS(fields, go_ball); }

  void OnUpdate() override {
    if (!Pressed(Key::Space)) return;
    const Ref<Object> ball = Instantiate(go_ball, WithY(GetObject().Position(), 0.4f), kNoRotation);
    Throw(*ball, {-40, GameRandom().Range(2.f, 5.f), GameRandom().Range(-7.f, 7.f)});
  }

 private:
  Ref<Object> go_ball;
};
ENGINE_COMPONENT(ZTestLaunchBall);

// K puts the ball back and, a second later, kicks it.
class ShootBallTest : public Component {
 public:
  void DescribeFields(FieldList& fields) override { ENGINE_FIELDS(fields, vec3Pos, vec3Velocity); }

  void OnUpdate() override {
    if (!Pressed(Key::K)) return;
    Throw(GetObject(), kZero);
    GetObject().SetPosition(vec3Pos);
    CallAfter(1, [this] { Throw(GetObject(), vec3Velocity); });
  }

 private:
  Vec3 vec3Pos, vec3Velocity = kRight;
};
ENGINE_COMPONENT(ShootBallTest);

// Stops a match ball that enters it. Passing it on to a player is not written yet, so the button
// that would ask for the ball only stands in the corner.
class PassBallMachine : public PanelComponent, public ContactListener {
 public:
  void ActiveTrigger() { sc->is_trigger = true; }

  void OnPanel(Panel& panel) override { panel.Button({0, 50, 200, 80}, "passToMe"); }

  void OnCreate() override { sc = GetObject().GetComponent<engine::SphereCollider>(); }

  void OnTriggerEnter(Ref<Collider> other) override {
    if (other->GetObject().Tag() != "Ball") return;
    if (const auto ball = other->GetObject().GetComponentInParent<BallBase>()) {
      ball->EnableRigidBodyEffect(kZero);
    }
    sc->is_trigger = false;
  }

 private:
  Ref<engine::SphereCollider> sc;
};
ENGINE_COMPONENT(PassBallMachine);

class TriggerTest : public Component, public ContactListener {
 public:
  void OnTriggerStay(Ref<Collider> other) override {
    LogError("Inside the trigger: {}", other->GetObject().Name());
  }
};
ENGINE_COMPONENT(TriggerTest);

// A body that wanders about under a player's cursor.
class PlayerMoveTest : public Component {
 public:
  void OnStart() override {
    Start(Wander());
    const auto cursor = ZOR_UIManager::ShowWindow("NotToBundle/UI/Common/HUDPlayerCursorEX", {},
                                                  Enum_WindowType::HUDWindow)
                            .As<HUDPlayerCursor>();
    // This cursor stands in the scene, not on the canvas.
    cursor->GetObject().SetParent(nullptr, Keep::kLocal);
    cursor->GetObject().SetLayerOfTree(GetObject().Layer());
    cursor->SetColor(false)
        .SetActiveShootPower(false)
        .SetRootObject(&GetObject())
        .SetIsIgnoreY(true);
  }

  void OnUpdate() override { Throw(GetObject(), vec3Dicecter * speed); }

 private:
  Sequence Wander() {
    for (float delay = 2;; delay = GameRandom().Range(2.f, 4.f)) {
      co_await Seconds(delay);
      const Vec3 way{GameRandom().Range(0.f, 10.f), 0, GameRandom().Range(0.f, 10.f)};
      vec3Dicecter = Normalized(way) * 6.f + kGravity;
      speed = GameRandom().Range(1.f, 1.5f);
    }
  }

  float speed = 0;
  Vec3 vec3Dicecter;
};
ENGINE_COMPONENT(PlayerMoveTest);

}  // namespace
}  // namespace soccer
