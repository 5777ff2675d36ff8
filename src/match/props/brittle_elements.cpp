// The two props that end in shards: the shield and the ice door.

#include "actors/actor_controller_ex.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "foundation/layers.h"
#include "match/match_cues.h"
#include "match/match_manager.h"
#include "match/pitch/goal_gate.h"
#include "match/props/attack_prop_elements.h"

namespace soccer {
namespace {

// Gives whether it has got there.
bool Grow(Object& object, float scale, float perSecond) {
  // Both callers depend on MoveTowards stopping at the target: the exact comparison below would
  // never hold if the scale stepped past it.
  object.SetLocalScale(MoveTowards(object.LocalScale(), Vec3(scale), perSecond * Time().Delta()));
  return object.LocalScale().x == scale;
}

}  // namespace

ENGINE_COMPONENT(IceDoorIce);

// Remembers the pose the shard has inside the unbroken prop, before physics has ever moved it.
// Reset puts it back there, so one set of shards serves launch after launch.
void IceDoorIce::OnCreate() {
  vec3OrigPos = GetObject().LocalPosition();
  quaOirgRotation = GetObject().LocalRotation();
  GetObject().SetLayer(LayerNumber(Layer::Debris));
  m_rigidBody = GetObject().GetOrAddComponent<engine::RigidBody>();
  m_collider = GetObject().GetOrAddComponent<engine::BoxCollider>();
  SetLoose(false);
}

// A shard that is not loose is kinematic, weightless and without a collider. The speeds are
// cleared in both directions, so a shard used again does not start with the motion of its last
// burst.
void IceDoorIce::SetLoose(bool isLoose) {
  m_rigidBody->is_kinematic = !isLoose;
  m_rigidBody->use_gravity = isLoose;
  m_rigidBody->velocity = m_rigidBody->angular_velocity = kZero;
  m_collider->SetEnabled(isLoose);
}

void IceDoorIce::Reset() {
  // Physics lets go first, so that the body is no longer simulated when its pose is written back.
  SetLoose(false);
  GetObject().SetActive(false);
  GetObject().SetLocalPosition(vec3OrigPos);
  GetObject().SetLocalRotation(quaOirgRotation);
}

void IceDoorIce::PlayExplosion(Vec3 point, float forceRate, float radius) {
  GetObject().SetActive(true);
  SetLoose(true);
  m_rigidBody->WakeUp();
  // The force handed over grows with the shard's distance from the point: at rate 2, a shard 3 m
  // away gets 6 and one 1 m away gets 2.
  m_rigidBody->AddExplosionForce(Distance(GetObject().Position(), point) * forceRate, point,
                                 radius);
}

void AttackPropElement_Brittle::DescribeFields(FieldList& fields) {
  AttackPropElementBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, go_rootFracture, colorName);
}

void AttackPropElement_Brittle::OnCreate() {
  AttackPropElementBase::OnCreate();
  // The shards are given the body's own material below, so a single SetColor tints or fades the
  // body and its pieces together.
  mat_doorIce = go_mainBody->GetComponentInChildren<engine::Renderer>()->OwnMaterial();
  origColor = mat_doorIce->GetColor(colorName);
  // Hidden shards have to be found as well, because Reset leaves them inactive while the prop is
  // whole.
  listIce = go_rootFracture->GetComponentsInChildren<IceDoorIce>(Hidden::kInclude);
  for (const auto& shard : go_rootFracture->GetComponentsInChildren<engine::Renderer>()) {
    shard->SetMaterial(mat_doorIce);
  }
}

// The colour is put back for the shield too: its fade would otherwise carry over, and every shield
// would start fainter than the one before.
void AttackPropElement_Brittle::MakeWhole() {
  mat_doorIce->SetColor(colorName, origColor);
  for (const Ref<IceDoorIce>& shard : listIce) shard->Reset();
}

void AttackPropElement_Brittle::Shatter(Vec3 point, float forceRate, float radius) {
  attackPropState = protobuf::DESTROY;
  go_mainBody->SetActive(false);
  for (const Ref<IceDoorIce>& shard : listIce) shard->PlayExplosion(point, forceRate, radius);
}

// Lowers the shared alpha at a steady rate and returns what is left. At a rate of 1 an opaque prop
// is gone after one second.
float AttackPropElement_Brittle::Fade(float perSecond) {
  const Color color = mat_doorIce->GetColor(colorName);
  const float alpha = MoveTowards(color.a, 0, perSecond * Time().Delta());
  mat_doorIce->SetColor(colorName, color.WithAlpha(alpha));
  return alpha;
}

ENGINE_COMPONENT(AttackPropElement_Shield);

void AttackPropElement_Shield::LaunchElement(const protobuf::PropLaunchInfoBase& launch) {
  const auto bearer = MatchManager::Instance().Player(launch.l_launchplayerid());
  // The old bearer loses protection before the new one gains it. In the other order, a player who
  // launches again while still the bearer would end up unprotected.
  if (launchPlayer) launchPlayer->SetIsPropProtect(false);
  launchPlayer = bearer;
  launchPlayer->SetIsPropProtect(true);
  MakeWhole();
  GetObject().SetPosition(launchPlayer->Position());
  GetObject().SetLocalScale(kZero);
  Show(protobuf::LAUNCH, launch.f_destorytime());
  PlaySound(ENUM_AUDIO_KEY::道具盾牌发射, GetObject());
}

void AttackPropElement_Shield::UpdateForLaunch() {
  // The state is advanced before the waiting step runs, so a shield whose time is up in this same
  // frame can still move on to DESTROY. The waiting step also keeps a growing shield on its
  // bearer.
  if (Grow(GetObject(), 1, 5)) attackPropState = protobuf::WAITTING;
  UpdateForWaitting();
}

void AttackPropElement_Shield::UpdateForWaitting() {
  GetObject().SetPosition(launchPlayer->Position());
  if (go_EffectParent) go_EffectParent->Rotate(kUp * 360.f * Time().Delta());
  if (IsTimeUp()) PlayHitShiled();
}

// The burst still follows the bearer while it swells towards three times its size. At 0.1 a second
// the alpha falls by only about 0.06 in the 0.6 s this lasts, so it is the clock that ends it, not
// the fade.
void AttackPropElement_Shield::UpdateForDestory() {
  GetObject().SetPosition(launchPlayer->Position());
  Grow(GetObject(), 3, 5);
  Fade(0.1f);
  if (IsTimeUp()) SetHide();
}

void AttackPropElement_Shield::PlayHitShiled() {
  // Both the clock and a reported hit end up here, so the shield must be in play before protection
  // is taken away.
  if (!IsInPlay()) return;
  PlaySound(ENUM_AUDIO_KEY::道具盾牌销毁, GetObject());
  launchPlayer->SetIsPropProtect(false);
  Shatter(GetObject().Position(), 53, 7);
  // The deadline is reused for the burst: a shield popped at 40 s is hidden at about 40.6 s,
  // whatever end its launch had named.
  f_destoryTime = MatchManager::Instance().Now() + 0.6f;
}

ENGINE_COMPONENT(AttackPropElement_IceDoor);

void AttackPropElement_IceDoor::LaunchElement(const protobuf::PropLaunchInfoBase& launch) {
  launchPlayer = MatchManager::Instance().Player(launch.l_launchplayerid());
  // The goal is released only while the door is in play. Before the first launch there is no goal
  // to release, and PlayExplosionIce has already released that of a shattered door.
  if (IsInPlay()) guarded_->SetIsIceProtect(false);
  guarded_ = launchPlayer->defenceGoal;
  guarded_->SetIsIceProtect(true);
  MakeWhole();
  GetObject().SetPosition(guarded_->Position());
  go_mainBody->SetLocalScale(kZero);
  Show(protobuf::LAUNCH, launch.f_destorytime());
  PlaySound(ENUM_AUDIO_KEY::道具冰门发射, GetObject());
}

void AttackPropElement_IceDoor::UpdateForLaunch() {
  // Only the main body grows here, while the shield scales its whole object.
  if (Grow(*go_mainBody, 1, 10)) attackPropState = protobuf::WAITTING;
}

void AttackPropElement_IceDoor::UpdateForWaitting() {
  if (IsTimeUp()) PlayExplosionIce(Flat(GetObject().Position()));
}

void AttackPropElement_IceDoor::UpdateForDestory() {
  // No deadline is used here: the door is hidden once its alpha reaches exactly 0, which takes one
  // second from opaque.
  if (Fade(1) > 0) return;
  PlaySound(ENUM_AUDIO_KEY::道具冰门销毁, GetObject());
  SetHide();
}

void AttackPropElement_IceDoor::PlayExplosionIce(Vec3 point) {
  if (!IsInPlay()) return;
  guarded_->SetIsIceProtect(false);
  PlaySound(ENUM_AUDIO_KEY::道具冰门销毁, GetObject());
  Shatter(point, 2, 10);
}

}  // namespace soccer
