/*
 * Moves a weapon from free physics into a player's hand. GetByPlayer freezes it and starts a
 * glide, which OnUpdate advances frame by frame until the weapon becomes a child of the hand.
 * OnStart has to run first, because it fetches the collider and rigid body that the physics switch
 * uses.
 */
#include "ball/weapon_base.h"

#include "actors/actor_controller_ex.h"
#include "actors/actor_dummy_points.h"
#include "engine/scene/fields.h"
#include "match/match_manager.h"

namespace soccer {
namespace {

constexpr float kGlideRate = 10;  // whole glides a second

}  // namespace

ENGINE_COMPONENT(weaponBase);

void weaponBase::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, weaponType, weaponIndex);
}

void weaponBase::OnStart() {
  weaponState = Enum_WeaponState::idle;
  m_collider = GetObject().GetComponent<engine::Collider>();
  m_rigidBody = GetObject().GetComponent<engine::RigidBody>();
}

void weaponBase::OnUpdate() {
  // Once a falling weapon has come to rest, it is frozen where it lies.
  if (m_rigidBody->use_gravity && Near(m_rigidBody->velocity, kZero)) UseVormPhysic(false);
  if (isLerpToHand && ts_handTarget) GlideToHand();
}

void weaponBase::GlideToHand() {
  Object& weapon = GetObject();
  // The value falls by 10 a second, so the glide lasts about a tenth of a second.
  if (f_lerpToHandValue > 0) {
    weapon.SetPosition(Lerp(weapon.Position(), ts_handTarget->Position(), 1 - f_lerpToHandValue));
    f_lerpToHandValue -= kGlideRate * Time().Delta();
    return;
  }
  isLerpToHand = false;
  // The parent must be set first, as the local position and rotation are relative to it.
  weapon.SetParent(ts_handTarget);
  weapon.SetLocalPosition(kZero);
  weapon.SetLocalRotation(kNoRotation);
}

void weaponBase::UseVormPhysic(bool enable) {
  m_rigidBody->use_gravity = enable;
  m_rigidBody->is_kinematic = !enable;
  m_collider->is_trigger = !enable;
}

void weaponBase::GetByPlayer(Ref<ZOR_ActorControllerEX> player) {
  weaponState = Enum_WeaponState::Keep;
  playerActor = player;
  ts_handTarget = player->actorDummyPoints->ts_propPoint1;
  UseVormPhysic(false);
  isLerpToHand = true;
  f_lerpToHandValue = 1;
}

void weaponBase::CancelLerpToHand() {
  isLerpToHand = false;
  const Ref<MatchManager> match = MatchManager::Existing();
  GetObject().SetParent(match ? match->Root() : nullptr);
}

}  // namespace soccer
