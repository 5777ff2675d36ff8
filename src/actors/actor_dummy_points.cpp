/*
 * Looks up the bones and sockets of a player's model once, on creation, and hangs a body trigger
 * and two attack colliders on them. The remaining methods switch, resize or replay what OnCreate
 * stored, so it has to run before them. SetMyPlayer passes the player on to both attack colliders.
 */
#include "actors/actor_dummy_points.h"

#include "engine/physics/physics.h"
#include "engine/render/particles.h"
#include "engine/scene/template.h"
#include "foundation/game_preferences.h"
#include "match/props/trigger_delegate.h"

namespace soccer {
namespace {

Ref<ActorHitCollider> HangAttackCollider(const Ref<Object>& socket) {
  return engine::Spawn("NotToBundle/Prefabs/BeatPoint", socket)->GetComponent<ActorHitCollider>();
}

}  // namespace

ENGINE_COMPONENT(ActorHitCollider);

void ActorHitCollider::OnCreate() { triggerDelegate = GetObject().AddComponent<TriggerDelegate>(); }

// Handlers added before a hide are gone afterwards, so whoever shows the collider has to add them
// again.
void ActorHitCollider::OnDisable() {
  if (triggerDelegate) triggerDelegate->RemoveAllDelegate();
}

void ActorDummyPoints::OnCreate() {
  namespace Path = CharacterDummyPoints;
  const Object& model = GetObject();
  ts_BodyPoint = model.Find(Path::SkeletonRoot);
  ts_headPoint = model.Find(Path::HeadPoint);
  ts_propPoint1 = model.Find(Path::HeldBallSocket);
  ts_propPoint2 = model.Find(Path::TouchSocket);
  ts_rightFootPoint = model.Find(Path::RightToe);
  ts_leftFootPoint = model.Find(Path::LeftToe);

  // PointFor in the avatar factory looks for a chest child of this name and otherwise makes one
  // with the same turn, so name and angles must agree in both places.
  ts_BodyPoint2 = Object::Create("BodyPoint", model.Find(Path::bodyPoint));
  ts_BodyPoint2->SetLocalEulerAngles({270, 90, 0});

  if (GamePreferences::Instance().isShowTestPoint) {
    engine::Spawn("NotToBundle/Prefabs/moveTarget", ts_propPoint2)->SetLocalScale(kOne * 0.2f);
    psTouchBall = engine::Spawn("NotToBundle/Prefabs/ToucbBallPoint", ts_propPoint1)
                      ->GetComponent<engine::ParticleSystem>();
  }

  if (ts_BodyPoint) {
    m_collider = ts_BodyPoint->AddComponent<engine::CapsuleCollider>();
    m_collider->is_trigger = true;
    m_collider->height = 3.32f;
    m_collider->direction = 2;
    // Writes through m_collider, so it has to follow the AddComponent above.
    SetNormalCollider();
    trigger_Body = ts_BodyPoint->AddComponent<TriggerDelegate>();
  }

  propCollider1 = HangAttackCollider(ts_propPoint1);
  propCollider2 = HangAttackCollider(ts_propPoint2);
  SetUnActiveAttackCollider(0, false);
}

void ActorDummyPoints::SetMyPlayer(const Ref<ZOR_ActorControllerEX>& player) {
  m_player = player;
  propCollider1->SetMyPlayer(player);
  propCollider2->SetMyPlayer(player);
}

// The scale is set on hiding too, so the radius passed then stays until the next call.
void ActorDummyPoints::SetActiveAttackCollider(bool isActive, float radius) {
  propCollider2->GetObject().SetActive(isActive);
  propCollider2->GetObject().SetLocalScale(kOne * radius);
}

void ActorDummyPoints::SetUnActiveAttackCollider(int state, bool isActive) {
  if (state == 0 || state == 1) propCollider1->GetObject().SetActive(isActive);
  if (state == 0 || state == 2) propCollider2->GetObject().SetActive(isActive);
}

// The skeleton's root has +z up and -x forward, so both sizes reach out ahead of the player.
void ActorDummyPoints::SetNormalCollider() {
  m_collider->center = {-0.4f, 0, 0.38f};
  m_collider->radius = 0.7f;
}

// Along -x the reach grows from 0.4 + 0.7 = 1.1 to 0.75 + 1 = 1.75.
void ActorDummyPoints::SetBigCollider() {
  m_collider->center = {-0.75f, 0, 0.38f};
  m_collider->radius = 1;
}

void ActorDummyPoints::PlayTouchBallEffect() {
  if (!psTouchBall) return;
  // Stopped first, so that a touch during a running effect starts it again.
  psTouchBall->Stop();
  psTouchBall->Play();
}

}  // namespace soccer
