#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "actors/commands/command_gate.h"
#include "actors/commands/command_record.h"
#include "actors/records_fwd.h"
#include "foundation/vocabulary.h"
#include "proto/enums.pb.h"

namespace soccer {

class AITeamBase;
class NetWorkBase;
class ZOR_ActorControllerBase;
class ZOR_ActorControllerEX;
struct NetMessage;

// The command bus of a match. Everything a player or the referee does is a command: a sender below
// builds it, the bus queues it here and on the other devices, and every device runs it at its fire
// time. The bus makes itself on first use and outlives scene loads.
class PlayerBehaviourManager : public Component {
 public:
  using Player = const Ref<ZOR_ActorControllerEX>&;

  // How many of the oldest records one fixed step looks at.
  static constexpr int kRecordsPerPass = 4;
  // No honest command is scheduled further ahead; one that is runs at once. Seconds.
  static constexpr float kLongestDelay = 10;
  // Received records beyond this many waiting are dropped.
  static constexpr size_t kBacklogLimit = 4096;

  // Makes the bus when there is none.
  static PlayerBehaviourManager& Instance();
  static void CheckHaveInstance() { Instance(); }
  // The bus if there is one.
  static Ref<PlayerBehaviourManager> Existing();
  // Destroys the bus, if any, with its queue, and stops listening to the links.
  static void DestoryItself();

  // The first controller registered under an id stays.
  static void AddActorController(uint64_t playerID, const Ref<ZOR_ActorControllerBase>& controller);

  // Queues a record on this device and hands it to the recorder.
  static void EnqueueActorCommand(ActorBehaviourCommondEX commond);
  // Queues a player's command, and sends any command that the other devices must see. A system
  // command is not queued here: its sender does that when it is to run on this device too.
  static void AddCommond(const ActorBehaviourCommondEX& commond);
  // Queues a record from another device, if that user may issue it.
  static void AddCommondFromNetWork(protobuf::ActorBehaviourCommond commond, int senderUserID);
  // Replaces the queue with a recording's commands, which are stored newest first.
  static void QueueRecording(
      const google::protobuf::RepeatedPtrField<protobuf::ActorBehaviourCommond>& commands);
  // For a match that goes on offline: nothing that still arrives is queued.
  static void StopListening();

  // Runs those of the oldest records that are due. Called every fixed step.
  void CheckExecuteQueueCommond();

  // The clock that fire times are compared with: match time online and in replays, else game time.
  static float GetCurrentTime();
  // Match time plus a delay.
  static float GetFireTime(float delayTime);

  // The clock exchange. A client reports its time two seconds after SendLocalClientTime; the master
  // answers with its own and a fresh seed, whose parity decides who plays at home.
  static protobuf::CLIENT_LOCAL_TIME GetClientLocalTime(const std::string& str_toNick);
  static void SendLocalClientTime();
  static void SendMasterTime(const std::string& str_toNick);
  static void SendNoticeToMasterFinishedInitScene(const std::string& nickName);

  // The referee. These run on every device, this one included.
  static void SendToClientStartKickOff(float delayTime, protobuf::KICK_OFF_PARAM kickOffParam);
  static void SendCommondStartKickOff(float delayTime, bool isRedKickOff, bool isOffenceLeftToRight,
                                      protobuf::ENUM_KICK_OFF_TYPE kickOffType);
  static void SendToClientHalfTimeOrExtraTimeRest(const protobuf::KICK_OFF_PARAM& kickOff);
  static void SendToClientMatchEnd();
  static void SendToClientGoal(Player goalplayer, bool isOwnGoal, int actionID, float delayTime);
  static void SendToClientThrowIn(float delayTime, Vec3 throwInPos, bool isRedTeamThrowIn);
  static void SendToClientGoalKick(float delayTime, Vec3 posOut, bool isRedTeamGoalKick,
                                   Player lastTouchPlayer);
  static void SendToClientCornerKick(float delayTime, Vec3 posOut,
                                     const Ref<AITeamBase>& cornerKickTeam, Player lastTouchPlayer);
  static void SendToClientServeBallInfo(const protobuf::MatchServeBallDatas& datas);
  static void SendToClientGenerateSceneProp(const protobuf::START_SCENE_PROP_PARAM& propParam);
  static void SendToClientStartFreeKick(float delayTime, protobuf::FreeKickParam freeKickParam);
  static void SendToClientFreeKick(const protobuf::FreeKickParam& freeKickParam);
  static void SendToClientFreeKickGoal(Player kickplayer, int actionID, float delayTime);
  // Does nothing except on the master.
  static void SendToClientFreeKickMiss(Player kickplayer, int actionID, float delayTime);

  // Asking the other devices for a fresh serve. These never run on the sender.
  static void SendCommondRequestRescerveBallInfo(const std::string& nickName);
  static void SendCommondRequestOpponentReserveBall();
  static void SendCommondConfirmOpponentReserveBall(const protobuf::MatchServeBallDatas& datas);

  // Moving. The order becomes the player's lastMoveDada; offline the handler gets that very record.
  static void SendCommondMove(Player player, int actionID, int eulerAngle, int moveType,
                              bool isDribble, bool isSprint, Vec3 current, Vec3 target,
                              Vec3 forward, float moveTime, float animSpeedRate);
  // turnEngle holds the Euler angles of the new facing.
  static void SendCommondTurn(Player player, float delayTime, Vec3 pos, Vec3 turnEngle,
                              int moveType);
  static void SendCommondRoateForThrowIn(Player player, float direction);
  static void SendCommondStartPost(uint64_t playerID, float delayTime);
  static void SendCommondStopPost(uint64_t playerID, float delayTime);

  // Kicks. The receiver and the corner-kick aim mark may be empty.
  static void SendPassCommond(Player passer, Player catchBallPlayer,
                              protobuf::Enum_PassType passtype, Vec3 passDirectionJoystick,
                              const Ref<Object>& goTarget = {});
  // Plans the flight, on the device that drives the passer only.
  static void SendPassLineData(Player passer, Player catchBallPlayer, int actionID,
                               const protobuf::PrePassData& prePassData, Vec3 launchPoint);
  static void SendCommondShoot(Player player, const protobuf::PreShootData& shootParame);
  static void SendCommondMagicShootStart(Player player);
  static void SendShootLineData(Player shooter, int actionID,
                                const protobuf::ShootLineData& shootData);
  static void SendCommondGKDropBall(Player player);

  // First touches. With isNeedCheck they go to the master as claims, else they are played at once.
  static void SendCommondCheckStopBall(Player player, const protobuf::StopOrStealBallInfo& ssbi,
                                       int actionID, bool isNeedCheck);
  static void SendCommondCheckPassBall(Player player, Player catchBallPlayer, Vec3 preGetBallPoint,
                                       Vec3 passDire, protobuf::Enum_PassType passType,
                                       bool isNeedCheck);
  static void SendCommondCheckShootBall(Player player, Vec3 forwardBeforeShoot, bool isNeedCheck);
  static void SendCommondCheckBlockShoot(Player player, bool isNeedCheck);
  static void SendCommondCheckStopBallForHightBall(Player player,
                                                   const protobuf::StopOrStealBallInfo& ssbi,
                                                   int actionID);
  static void SendCommondCheckPassBallForHightBall(Player player, Player catchBallPlayer,
                                                   Vec3 preGetBallPoint, Vec3 passDire,
                                                   protobuf::Enum_PassType passType);
  static void SendCommondCheckShootBallForHightBall(Player player, Vec3 forwardBeforeShoot);
  static void SendCommondCheckSaveBall(Player goalKeeper,
                                       const protobuf::KEEPER_SAVE_BALL_PARAM& datas,
                                       float delayTime);
  static void SendCommondSaveBallMiss(Player goalKeeper,
                                      const protobuf::KEEPER_SAVE_BALL_PARAM& datas,
                                      float delayTime);

  // The master's answers to claims.
  static void SendCommondStopBall(uint64_t playerID, const protobuf::StopOrStealBallInfo& data,
                                  bool isMasterVerify = true, int actionID = 0);
  static void SendCommondGetPassBall(Player player, const protobuf::TransferDataPass& data,
                                     bool isMasterVerify = true, int actionID = 0);
  static void SendCommondGetShootBall(Player player, const protobuf::ShootLineData& data,
                                      bool isMasterVerify = true, int actionID = 0);
  static void SendCommondGetSaveBall(Player player, const protobuf::KEEPER_SAVE_BALL_PARAM& data,
                                     bool isMasterVerify = true, int actionID = 0);
  static void SendCommondGetBlockShoot(Player player, const protobuf::BLOCK_SHOOT_BALL_PARAM& data,
                                       bool isMasterVerify = true, int actionID = 0);
  static void SendCommomdGetBallFailed(uint64_t playerID, uint64_t getBallPlayerID,
                                       int actionID = 0);

  // Free kicks.
  static void SendCommondMoveFreeKick(Player player, float delayTime, float slideValue);
  static void SendCommondFinishedSettingFreeKickWall(uint64_t gkPlayerID, float f_wallPos,
                                                     bool isWallJump, Vec3 gkPos);
  static void SendCommondShootFreeKick(Player player, const protobuf::ShootLineData& data,
                                       int actionID);
  static void SendCommondSaveBallFreeKick(Player player,
                                          const protobuf::KEEPER_SAVE_BALL_PARAM& info,
                                          int actionID);
  static void SendCommondBALL_HIT_FREE_KICK_WALLInfo(Player gk,
                                                     const protobuf::BALL_HIT_FREE_KICK_WALL& info,
                                                     float delayTime);

  // Contact.
  static void SendCommondAttack(Player player, float delayTime,
                                const protobuf::AttackParam& attackParam);
  static void SendCommondTackle(Player player, float delayTime, const protobuf::AttackParam& ap,
                                int actionType);
  static void SendCommondJumpWithBall(Player player, const protobuf::MoveTargetData& mtd,
                                      int actionID);
  static void SendCommondTackleFallDown(Player player, float delayTime,
                                        const protobuf::TackleFallDownInfo& info);
  static void SendCommondBeHit(Player player, float delayTime, const protobuf::BeHitParam& info);

  // Props and hazards. A launch starts the prop's cool-down.
  static void SendCommondLaunchPropBase(Player launchPlayer,
                                        protobuf::ENUM_ATTACK_PROP_TYPE propType);
  static void SendCommondLaunchPropBanana(Player launchPlayer);
  static void SendCommondLaunchPropPoison(Player launchPlayer);
  static void SendCommondHitIceDoor(Player launchDoorGK, const protobuf::LANDMIN_HIT_PARAM& info,
                                    int actionID = 0, float delayTime = 0);
  static void SendCommondHitByStorm(Player player, const protobuf::STORM_HIT_PLAYER& info);
  static void SendCommondHitByLandMine(const protobuf::LANDMIN_HIT_PARAM& info);
  static void SendCommondHitByBanana(const protobuf::BANANA_THUNDER_HIT_PLAYER& info);
  static void SendCommondHitByThunder(const protobuf::THUNDER_HIT_PLAYERS& info);

  // Moves that no match makes at present.
  static void SendUpdateScore(const protobuf::MatchScore& score);
  static void SendCheckReadyPickUpWeapon(uint64_t playerID, const std::string& weaponNameInScene);
  static void SendCommondPickUpWeapon(uint64_t playerID, float delayTime, int actionID,
                                      const std::string& weaponNameInScene);
  static void SendHitPlayerDown(Player player, const protobuf::HIT_PLAYER_DOWN_PARAM& info,
                                int actionID);
  static void SendBeStolenBall(Player player, const protobuf::STEAL_BALL_BY_PLAYER_PARAM& info);
  static void SendCommondDefendHitByPlayer(Player player,
                                           const protobuf::STEAL_BALL_BY_PLAYER_PARAM& info);
  static void SendCommondGetShootBallFaild(Player player, const protobuf::ShootLineData& data,
                                           bool isMasterVerify, int actionID);
  static void SendCommondDefencePress(Player player, const protobuf::DefendWaveHands& info);
  static void SendCommondJumpDownPosition(Player player, const protobuf::TurnAngleData& landing);
  static void SendCommondStartPickUpControl(Player player, const protobuf::TurnAngleData& stance);
  static void SendCommondStopPickUpControl(Player player);
  static void SendCommondHitPickControl(Player player, int actionID);
  static void SendCommondPumpFake(Player player, int actionID);
  static void SendCommondJump(Player player, int actionID);
  static void SendCommondDefendEnableOrUnable(Player player, bool isEnable);
  static void SendCommondBlock(Player player, int actionID);
  static void SendCommondReboundDontCatch(Player player, int actionID);
  static void SendCommondReboundMiss(Player player, int actionID);
  static void SendCommondShootGiveUp(Player player);
  // Local only: no command is made.
  static void SendCommondRunDodge(Player player, bool isLeft);

  void OnCreate() override { Listen(); }
  void OnFixedUpdate() override;

  std::deque<ActorBehaviourCommondEX> list_behaviourCommonds;  // newest first
  uint64_t lmessageID = 0;                                     // of the last record built here
  // When the record being run was sent, on its sender's match clock.
  float f_sendTimeOfRunningCommond = 0;
  std::map<uint64_t, Ref<ZOR_ActorControllerBase>> dicActorController;

 private:
  void Listen();
  void OnMessage(const NetMessage& message);
  bool IsDue(const ActorBehaviourCommondEX& commond) const;
  void Execute(const ActorBehaviourCommondEX& commond);
  Sequence ReportLocalTimeSoon();

  CommandGate gate_;
  bool listening_ = true;
  Ref<NetWorkBase> server_, peer_;  // the links being listened to
};

}  // namespace soccer
