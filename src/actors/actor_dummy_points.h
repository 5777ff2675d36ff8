#pragma once

#include <string_view>

#include "foundation/vocabulary.h"

namespace engine {
class CapsuleCollider;
class ParticleSystem;
}  // namespace engine

namespace soccer {

class TriggerDelegate;
class ZOR_ActorControllerEX;

// Paths under a model's root, for hanging things on it.
namespace CharacterDummyPoints {
#define SOCCER_SPINE "Bip001/Bip001 Pelvis/Bip001 Spine"
#define SOCCER_CHEST SOCCER_SPINE "/Bip001 Spine1/Bip001 Spine2"
#define SOCCER_HAND(side)                                                                    \
  SOCCER_CHEST "/Bip001 Neck/Bip001 " side " Clavicle/Bip001 " side " UpperArm/Bip001 " side \
               " Forearm/Bip001 " side " Hand"
#define SOCCER_TOE(side)                                                                       \
  SOCCER_SPINE "/Bip001 " side " Thigh/Bip001 " side " Calf/Bip001 " side " Foot/Bip001 " side \
               " Toe0"

inline constexpr std::string_view SkeletonRoot = "Bip001";
inline constexpr std::string_view HeadPoint = SOCCER_CHEST "/Bip001 Neck/Bip001 Head/CapDummy";
inline constexpr std::string_view LeftWristPoint = "";
inline constexpr std::string_view RightWristPoint = "";
inline constexpr std::string_view bodyPoint = SOCCER_CHEST;
inline constexpr std::string_view body2Point = SOCCER_CHEST "/BodyPoint";
inline constexpr std::string_view LeftHandBallPoint = SOCCER_HAND("L") "/leftBallPoint";
inline constexpr std::string_view RighHandBallPoint = SOCCER_HAND("R") "/rightBallPoint";
inline constexpr std::string_view HeldBallSocket = SOCCER_HAND("R") "/Bip001 Prop1";
inline constexpr std::string_view TouchSocket = SOCCER_HAND("L") "/Bip001 Prop2";
inline constexpr std::string_view LeftToe = SOCCER_TOE("L");
inline constexpr std::string_view RightToe = SOCCER_TOE("R");

#undef SOCCER_TOE
#undef SOCCER_HAND
#undef SOCCER_CHEST
#undef SOCCER_SPINE
}  // namespace CharacterDummyPoints

// On an attack collider. Hiding it drops its handlers, so each tackle or charge starts afresh.
class ActorHitCollider : public Component {
 public:
  void OnCreate() override;
  void OnDisable() override;

  void SetMyPlayer(const Ref<ZOR_ActorControllerEX>& player) { m_player = player; }

  Ref<ZOR_ActorControllerEX> m_player;
  Ref<TriggerDelegate> triggerDelegate;
};

// Finds the sockets of a player's skeleton and hangs his body trigger and attack colliders on it.
class ActorDummyPoints : public Component {
 public:
  void OnCreate() override;

  void SetMyPlayer(const Ref<ZOR_ActorControllerEX>& player);

  // Shows or hides the collider of tackles and charges, scaled by radius.
  void SetActiveAttackCollider(bool isActive, float radius);
  // State 0 is both colliders, 1 the first, 2 the second.
  void SetUnActiveAttackCollider(int state, bool isActive);
  void SetNormalCollider();
  void SetBigCollider();
  // Only when the build shows test points.
  void PlayTouchBallEffect();

  Ref<Object> ts_BodyPoint;   // the skeleton's root
  Ref<Object> ts_BodyPoint2;  // the chest
  Ref<Object> ts_headPoint;
  Ref<Object> ts_propPoint1;  // where a held ball is
  Ref<Object> ts_propPoint2;  // where a touch sends the ball
  Ref<Object> ts_rightFootPoint;
  Ref<Object> ts_leftFootPoint;
  Ref<TriggerDelegate> trigger_Body;
  Ref<engine::CapsuleCollider> m_collider;
  Ref<ActorHitCollider> propCollider1;
  Ref<ActorHitCollider> propCollider2;
  Ref<ZOR_ActorControllerEX> m_player;
  Ref<engine::ParticleSystem> psTouchBall;
};

}  // namespace soccer
