#pragma once

#include "engine/physics/physics.h"
#include "foundation/vocabulary.h"

namespace soccer {

class ZOR_ActorControllerEX;

ENGINE_ENUM(Enum_WeaponType, Weapon_木棍 = 0);  // a wooden stick
// Lying about, promised to a player, in his hand.
ENGINE_ENUM(Enum_WeaponState, idle = 0, ReadyKeep = 1, Keep = 2);

// Something a player can pick up. Its object needs a collider and a rigid body.
class weaponBase : public Component {
 public:
  // It glides into the player's hand.
  void GetByPlayer(Ref<ZOR_ActorControllerEX> player);
  void CancelLerpToHand();
  void SetWeaponState(Enum_WeaponState state) { weaponState = state; }
  // Lets it fall and collide, or freezes it.
  void UseVormPhysic(bool enable);

  void DescribeFields(FieldList& fields) override;
  void OnStart() override;
  void OnUpdate() override;

  Enum_WeaponType weaponType = Enum_WeaponType::Weapon_木棍;
  Enum_WeaponState weaponState = Enum_WeaponState::idle;
  int weaponIndex = 0;
  Ref<engine::Collider> m_collider;
  Ref<engine::RigidBody> m_rigidBody;
  Ref<ZOR_ActorControllerEX> playerActor;

 private:
  void GlideToHand();

  Ref<Object> ts_handTarget;
  float f_lerpToHandValue = 0;  // runs from 1 down to 0
  bool isLerpToHand = false;
};

}  // namespace soccer
