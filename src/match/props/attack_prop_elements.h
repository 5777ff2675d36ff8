#pragma once

#include <vector>

#include "foundation/vocabulary.h"
#include "proto/props.pb.h"

namespace engine {
class BoxCollider;
class Material;
class ParticleSystem;
class RigidBody;
}  // namespace engine

namespace soccer {

class GoalGate;
class LaunchPropManagerBase;
class ZOR_ActorControllerEX;

// What a peel or a bolt does to this player, were it to hit him now: whether his shield takes it,
// where he falls and where his ball rolls.
protobuf::BANANA_THUNDER_HIT_PLAYER DescribeFall(Ref<ZOR_ActorControllerEX> player);

// One pooled thing of an attack prop. It lives by the match time, from LAUNCH through WAITTING and
// DESTROY back to FREEZE, where it is hidden under its launcher. A launch starts it over.
class AttackPropElementBase : public Component {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnUpdate() override;

  void SetParentManger(Ref<LaunchPropManagerBase> launcher, bool isRed);
  void SetHide();
  void PlayPaticalEffect();
  bool IsInPlay() const {
    return attackPropState == protobuf::LAUNCH || attackPropState == protobuf::WAITTING;
  }

  protobuf::ENUM_ATTACK_PROP_TYPE attackPropType{};
  protobuf::ENUM_ATTACK_PROP_STATE attackPropState = protobuf::FREEZE;
  int i_propElementIndex = 0;
  bool isRedTeam = false;
  Ref<ZOR_ActorControllerEX> launchPlayer, hitPlayer;
  float f_destoryTime = 0;  // match time at which the present state ends
  Ref<Object> go_mainBody;
  Ref<Object> go_EffectParent;  // holds the particles; optional
  std::vector<Ref<engine::ParticleSystem>> particles;
  Ref<LaunchPropManagerBase> propManager;

 protected:
  virtual void UpdateForLaunch() {}
  virtual void UpdateForWaitting() = 0;
  virtual void UpdateForDestory() {}

  void Show(protobuf::ENUM_ATTACK_PROP_STATE state, float until);
  bool IsTimeUp() const;
};

class AttackPropElement_Banana : public AttackPropElementBase {
 public:
  void LaunchElement(const protobuf::PropLaunchInfoBanana& launch);
  // Reports the first player of this device to tread on it. In flight it spares its thrower.
  void CheckPlayerHitBanana(Ref<ZOR_ActorControllerEX> player);
  // It has felled somebody.
  void PlayHitPlayer();
  // It has gone unused.
  void DestroyByAnim();

  Vec3 vec3_target;
  bool isSendMessageExplosion = false;

 protected:
  void UpdateForLaunch() override;
  void UpdateForWaitting() override;
  void UpdateForDestory() override;

 private:
  void Vanish(float seconds);
};

class AttackPropElement_Thunder : public AttackPropElementBase {
 public:
  // Fells the player, or pops his shield. The bolt points at `hull`.
  void LaunchElement(const protobuf::BANANA_THUNDER_HIT_PLAYER& hit, Ref<Object> hull);

  float f_waittingTime = 0;  // when the flash ends
  Ref<Object> go_UFO;

 protected:
  void UpdateForLaunch() override;
  void UpdateForWaitting() override;
};

// Turns its victim's running round: a user's throughout, the AI's on and off.
class AttackPropElement_Poison : public AttackPropElementBase {
 public:
  void LaunchElement(Ref<ZOR_ActorControllerEX> victim, float destroyTime);
  void DestroyPoison();

  float f_lastChangeDirection = 0;  // when the effect is next decided

 protected:
  void UpdateForWaitting() override;
};

// A shard of a shield or an ice door.
class IceDoorIce : public Component {
 public:
  void OnCreate() override;

  // Hides it, back in its place.
  void Reset();
  void PlayExplosion(Vec3 point, float forceRate, float radius);

  Vec3 vec3OrigPos;
  Quat quaOirgRotation = kNoRotation;
  Ref<engine::RigidBody> m_rigidBody;
  Ref<engine::BoxCollider> m_collider;

 private:
  void SetLoose(bool isLoose);
};

// A prop that ends in shards, which fade away.
class AttackPropElement_Brittle : public AttackPropElementBase {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  Ref<Object> go_rootFracture;
  std::vector<Ref<IceDoorIce>> listIce;
  Shared<engine::Material> mat_doorIce;  // its own copy of the body's, shared with the shards
  Color origColor;
  std::string colorName = "_TintColor";

 protected:
  void MakeWhole();
  void Shatter(Vec3 point, float forceRate, float radius);
  // Gives the alpha that is left.
  float Fade(float perSecond);
};

// Takes one hit for the player who raised it.
class AttackPropElement_Shield : public AttackPropElement_Brittle {
 public:
  void LaunchElement(const protobuf::PropLaunchInfoBase& launch);
  void PlayHitShiled();

 protected:
  void UpdateForLaunch() override;
  void UpdateForWaitting() override;
  void UpdateForDestory() override;
};

// Closes its side's goal until something hits it.
class AttackPropElement_IceDoor : public AttackPropElement_Brittle {
 public:
  void LaunchElement(const protobuf::PropLaunchInfoBase& launch);
  void PlayExplosionIce(Vec3 point);

 protected:
  void UpdateForLaunch() override;
  void UpdateForWaitting() override;
  void UpdateForDestory() override;

 private:
  // Kept, because the sides may change ends while the door stands.
  Ref<GoalGate> guarded_;
};

}  // namespace soccer
