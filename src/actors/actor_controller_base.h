#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "actors/actor_types.h"
#include "actors/commands/handler_table.h"
#include "actors/records_fwd.h"
#include "engine/physics/physics.h"
#include "foundation/vocabulary.h"

namespace engine {
class Animator;
class Renderer;
class SkinnedMeshRenderer;
}  // namespace engine

namespace soccer {

enum class ENUM_AUDIO_KEY : int;
class AIPlayerBase;
class ActorAbility;
class ActorDummyPoints;
class MatchBall;
class PlayerMoveTarget;

// What every player on the pitch has: an identity, a body, an animator, a marker to run to, and the
// handlers through which the command bus moves him.
class ZOR_ActorControllerBase : public Component, public engine::ContactListener {
 public:
  // Gives the model its colliders and sockets and fills the handler tables. Runs at creation.
  virtual void Init();
  virtual void InitRigidbody();
  void InitBigCollider();
  void InitSmallCollider();

  // The first handler added for an id stays.
  virtual void AddBehaviourAction(Enum_CommondID id, BytesHandler handler);
  virtual void AddBehaviourActionEX(Enum_CommondID id, ObjectHandler handler);
  virtual void RegistActorBehaviours() = 0;
  virtual void ExecuteBehaviourCommond(Enum_CommondID id, int actionType, const std::string& data);
  virtual void ExecuteBehaviourCommondEX(Enum_CommondID id, int actionType,
                                         const std::any& objData);

  // An animator state's name, for logs.
  static std::string GetAnimStateHashName(int hash);

  void SetBall(const Ref<MatchBall>& ball) { ballBase = ball; }
  void SetAI(const Ref<AIPlayerBase>& ai) { aiPlayer = ai; }
  void SetTouchBallTime(float matchTime) { f_realTouchBallTime = matchTime; }
  void SetPreActionName(ENUM_ANIM action);

  // True when this device decides what the player does, through its user or its AI.
  bool IsDrivenHere() const {
    return controlState == ENUM_PLAYER_CONTROL_STATE::Local ||
           controlState == ENUM_PLAYER_CONTROL_STATE::AI;
  }

  Vec3 Position() const { return GetObject().Position(); }
  Vec3 Forward() const { return GetObject().Forward(); }
  void SetPosition(Vec3 position);
  void AddPosition(Vec3 offset);

  void CreateTsTarget(const std::string& name);
  // Puts the marker on the ground at a point, optionally with the facing to end in.
  void SetMoveTsTargetPos(Vec3 position);
  void SetMoveTsTargetPos(Vec3 position, Vec3 forward);
  void SetMoveTsTargetPos(const protobuf::VECTOR3EX& position, const protobuf::VECTOR3EX* forward);

  // Floats, integers and bools go back to their defaults; triggers stay as they are.
  void ResetAnimatorParaments();
  void SetHadBall(bool hadBall);
  bool HadBall() const;

  void SetLockControlWithoutMove(float delay);
  bool CheckLockControlWithoutMove() const;

  void GetRenderer();
  void SetColorGray(bool isGray);

  // The handler ends with its owner.
  void AddCollisionEnterEvent(Owner owner, Action<const engine::Collision&> handler) {
    onEventCollisionEnter.Add(std::move(owner), std::move(handler));
  }
  void RemoveCollisionEnterEvent(const Owner& owner) { onEventCollisionEnter.RemoveAllOf(owner); }
  void OnCollisionEnter(const engine::Collision& collision) override {
    onEventCollisionEnter(collision);
  }

  void PlaySound(ENUM_AUDIO_KEY key, float volume = 1);
  void PlayMagicShoot(float volume);
  void PlayAudioPassOrShootBall(float volume);
  void PlayAudioGKCatchBall(float volume);
  void PlayAudioGKHitBall(float volume);
  void PlayAudioHitByBall(float volume);
  void PlayAudioJumpUnground();
  void PlayAudioHitDown(int id, float volume = 1);
  void PlayAudioOuch();
  void PlayAudioJump(int id);
  void PlayAudioShootOut();

  uint64_t playerID = 0;
  std::string playerName;
  bool isRedTeam = false;
  ENUM_PLAYER_CONTROL_STATE controlState = ENUM_PLAYER_CONTROL_STATE::Local;
  bool isSendNetMessage = false;  // his commands go to the other devices
  Shared<protobuf::SOCCER_PLAERR_INFO> playerInfo;
  Shared<ActorAbility> actorAbility;
  Ref<AIPlayerBase> aiPlayer;
  Ref<MatchBall> ballBase;

  // Entering an action state sets both; a sender sets the second ahead of its command.
  ENUM_ANIM currentActionName = ENUM_ANIM::None;
  ENUM_ANIM preActionName = ENUM_ANIM::None;

  // A command of that kind is on its way.
  bool isSendShootReadyCommond = false;
  bool isSendShootJumpCommond = false;
  bool isSendShootGiveUpCommond = false;
  bool isSendPassCommond = false;
  bool isSendBlockShootCommond = false;
  bool isSendStealBall = false;
  bool isSendShootToPass = false;
  bool isSendBreakActionCommond = false;
  bool isSendEnableOrUnablePostDefend = false;
  bool isSendDelayShootToPass = false;
  bool isSendDelayNormalReadyShoot = false;
  bool isSendDefendHitByPlayer = false;

  bool isButtonDownForShoot = false;
  bool isButtonDownForDoubleShoot = false;
  bool isWaittingForCatchBall = false;  // turn orders are ignored meanwhile
  bool isJump = false;
  bool isPassing = false;
  bool isDefendWaveHand = false;
  bool isCanBeStolen = false;
  bool isHadDribble = false;
  bool isCanDribble = false;
  bool isPickingUpBall = false;

  float f_realTouchBallTime = 0;           // match time
  float f_lockControlTimeWithoutMove = 0;  // game time

  Ref<Object> ts_target;  // the marker he runs to; its facing is the one he ends in
  Ref<PlayerMoveTarget> moveTarget;
  Vec3 vec3_lastFrameTargetPos{};
  Vec3 vec3_deltaPosFromNetWork{};  // his position here minus the sender's, at the last move order

  Ref<Object> m_transform;
  Ref<engine::Animator> animator;
  Ref<ActorDummyPoints> actorDummyPoints;
  Ref<engine::RigidBody> m_rigidBody;
  Ref<engine::CapsuleCollider> m_capsuleCollider;
  std::vector<Ref<engine::Renderer>> render_bodys;
  Ref<engine::SkinnedMeshRenderer> skinMeshRenderer;

  Event<const engine::Collision&> onEventCollisionEnter;
  BytesHandlers dicBehaviourAction;
  ObjectHandlers dicBehaviourActionEX;
};

}  // namespace soccer
