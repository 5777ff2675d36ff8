#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ball/ball_move_line.h"
#include "engine/physics/physics.h"
#include "foundation/vocabulary.h"
#include "proto/ball_play.pb.h"

namespace soccer {

class AIPlayerBase;
class AITeamBase;
class BallEffect;
class BallShadow;
class BallSign;
class ZOR_ActorControllerEX;
enum class ENUM_AUDIO_KEY : int;

// The ball is a scripted body: each frame it moves in closed form along what the last kick or touch
// planned. Physics has it only past a goal line, off the boards, or when a player drops it.
class BallBase : public Component, public engine::ContactListener {
 public:
  using Player = Ref<ZOR_ActorControllerEX>;

  virtual void Init() = 0;

  // State and velocity.

  // Every change of state goes through here, and restarts the hop count. `player` is for the log.
  void SetBallState(protobuf::Enum_BallState state, Player player = {});
  // Plans a flight from here and now with the ball's curve, and reports a shot to the statistics.
  // Set the state and the velocity first.
  void GenerateBallJumpInfo(Vec3 velocity, Vec3 launchPoint, protobuf::Enum_BallState bState);
  void SetVelocity(Vec3 velocity);
  void SetSpeedZero();
  // Hands the ball to physics, and takes it back.
  void EnableRigidBodyEffect(Vec3 velocity);
  void UnableRigidBodyEffect();

  // A record marked `isMiss` is ignored.
  void SetPassData(Shared<protobuf::TransferDataPass> data);
  void SetShootData(Shared<protobuf::ShootLineData> data);
  void SetPrePassData(Shared<protobuf::PrePassData> data) { prePassData = std::move(data); }
  void SetPreShootData(Shared<protobuf::PreShootData> data) { preShootData = std::move(data); }
  void SetStopPoint(Vec3 point) { vec3_stopPoint = point; }
  void SetCatchBallBallPoint(Vec3 point) { vec3_catchBallPoint = point; }
  void AddHitShootPlayer(Player player) { listShootHitPlayer.push_back(player); }
  // Nothing in the match calls these: a tool or a test may. The gravity is the ball's own, for its
  // glides and planned flights; a pass and a flicked touch keep the physics engine's.
  void SetGravityY(float gravity);
  void SetLaunchState(protobuf::Enum_BallState state) { launchState = state; }
  void SetBallMesh(Ref<Object> mesh) { go_ballMesh = std::move(mesh); }
  void SetPreGoalPlayer(Player player) { preGoalPlayer = std::move(player); }
  void SetPreCatchPassBallPlayer(Player player) { preCatchPassBallPlayer = std::move(player); }

  // Touches. Each gets the ball to `target` in `moveTime` seconds.

  // The holder knocks it on, and it stops there.
  void Dribble(Player player, Vec3 target, float moveTime);
  // The holder flicks it through the target, height included.
  void DribbleEX(Vec3 target, float moveTime, Player player);
  // A scoop that comes down there and bounces on.
  void DribbleWithHeight(Vec3 target, float moveTime, Player player);
  // It runs loose and stops there.
  void MoveToTargetIdle(Vec3 target, float moveTime, Player player);

  // Possession.

  // Promises the ball to a player who is on his way to it; id 0 withdraws the promise.
  void SetPreGetByPlayer(std::uint64_t playerID, bool isPreGet);
  // Sets the holder, or nobody.
  void SetPlayer(Player player);
  // He wins the ball, and the possession event is raised. The caller sets the state.
  void GetByPlayer(Player player, bool isAttachToHand);
  // He holds the ball at once, without the event.
  void ForceGetByPlayer(Player player);
  // He wins it now and holds it after the delay, if it is still his. Start it on the ball.
  Sequence GetByPlayerDelay(Player player, float delayTime, bool addToPropPoint);
  // He loses it, and both sides chase it.
  void MissBall(Player player, Vec3 target, float moveTime);
  // The handler stays for as long as the ball.
  void AddEventBallGetByPlayer(Action<Player> handler);

  // Out of play.

  void AddCheckGoalIn(Action<> handler) { OnEventCheckGoalIn = std::move(handler); }
  void AddCheckCheckThrowIn(Action<> handler) { OnEventCheckThrowIn = std::move(handler); }
  void AddCheckGoalKickOrCornerKick(Action<> handler) {
    OnEventCheckGoalKickOrCornerKick = std::move(handler);
  }
  void RemoveCheckGoalIn() { OnEventCheckGoalIn = nullptr; }
  void RemoveCheckThrowIn() { OnEventCheckThrowIn = nullptr; }
  void RemoveCheckGoalKickOrCornerKick() { OnEventCheckGoalKickOrCornerKick = nullptr; }

  // Prediction.

  // Where the ball will be `elapseTime` seconds from now. With `isGetTmpValue`, answers are kept by
  // the hundredth of a second until the next touch.
  Vec3 GetPostionByElapseTime(float elapseTime, bool isGetTmpValue = true);
  // Seconds until it has come as far as the target; 0 when that cannot be told.
  float GetElapTimeByTargetPosition(Vec3 targetPosition) const;
  Vec3 GetCurrentVelocity(bool isIgnoreY) const;
  // Height of a ball bouncing on the spot, `elapseTime` seconds on.
  float GetPosYByElapsTime(float currentPosY, float elapseTime, float speedY) const;

  // Planning. These make a record for a command and change neither the ball nor the players.

  // The stick picks the side of the goal and the power (0 to 100) the height.
  Shared<protobuf::ShootLineData> GetShootDataByPlayer(Player shooter, int actionID,
                                                       float shootPower, Vec3 launchPos,
                                                       Vec3 JoydirectionInWorld,
                                                       bool isMagicShoot) const;
  Shared<protobuf::ShootLineData> GetAIShootData(Player shooter, int actionID,
                                                 Vec3 launchPos) const;
  // A `radium` too small to reach the target is widened to a half circle.
  Shared<protobuf::ShootLineData> GetFreeKickShootData(Player shooter, int actionID, Vec3 launchPos,
                                                       Vec3 targetPos, float radium,
                                                       protobuf::Enum_CurveBallType curveBallType,
                                                       float speed) const;
  Vec3 GetShootVelocity(Vec3 vecTarget, Vec3 launchPos, Player shooter) const;
  // Without a `catchPlayer` the ball is played into space along `passDirec`. An unknown `actionID`
  // is replaced. `target` is the aim mark of a corner.
  Shared<protobuf::TransferDataPass> GetPassTransferData(
      Player passPlayer, Player catchPlayer, int& actionID, protobuf::Enum_PassType passType,
      Vec3 launchPoint, Vec3 passDirec, float passPower,
      std::optional<Vec3> target = std::nullopt) const;
  // Moves the point where a through ball is met away from those who could cut it out.
  static Vec3 GetNewCatchPointForThroughPass(Player passPlayer, Player catchPlayer,
                                             Vec3 launchPoint, Vec3 preCatchPoint, Vec3 passDirec,
                                             float runDistance);
  // An opponent is nearer to `ballPos` than the receiver.
  static bool IsCanStealByOpponent(Vec3 ballPos, Ref<AIPlayerBase> catchPlayer);

  // Looks and sounds.

  void SetEnableShadow(bool enable);
  // The magic shot's ball in place of the ordinary one.
  void ShowEffectBall(bool show);
  void PlayAudioGoal();
  void PlayAudioStopBall();
  void PlayAudioSteal();

  Ref<Object> m_transform;
  Ref<engine::RigidBody> rig_ball;  // kinematic while script moves the ball
  Ref<engine::SphereCollider> sphereCollider_ball;
  Shared<BallMoveLine> ballMoveLine;
  Ref<Object> go_ballMesh;
  Ref<Object> go_effectBall;
  Ref<BallEffect> ballEffect;
  Ref<BallShadow> ballShadow;
  Ref<BallSign> ballSign;

  protobuf::Enum_BallState BallState{};
  protobuf::Enum_BallState launchState{};  // shootAir, passAir or dribbling: what set it going
  int currentBallJumpCount = 0;            // landings since the last change of state

  Player playerActor;                      // the holder; empty while the ball is free
  Player lastPlayerActor;                  // the last touch, which decides a restart
  Player preGoalPlayer;                    // credited if it goes in
  Player preCatchPassBallPlayer;           // the current pass is meant for him
  std::vector<Player> listShootHitPlayer;  // the current shot has struck them

  bool isPreGetByPlayer = false;  // reserved; never with id 0
  std::uint64_t uPreGetBallPlayerID = 0;
  float f_lastPreGetTime = 0;
  float f_lastReleaseTime = 0;  // when a reservation last ended, or passed to another player

  // Shared with the players who made them, and changed in place.
  Shared<protobuf::PrePassData> prePassData;
  Shared<protobuf::TransferDataPass> passData;
  Shared<protobuf::PreShootData> preShootData;
  Shared<protobuf::ShootLineData> shootData;

  // The scripted motion. Flights work on the three components, the glide on the two after them.
  float f_grativyY = engine::kGravity.y;
  float f_currentSpeedX = 0;
  float f_currentSpeedY = 0;
  float f_currentSpeedZ = 0;
  float f_velocityStartDribble = 0;
  float f_accSpeedForDribble = 0;  // negative brakes
  float f_currentSpeed = 0;        // as of the launch, then of the roll; 0 once it has run out
  Vec3 vec3_currentSpeed;          // likewise
  Vec3 vec3_directionMove;         // along the ground

  // The bend of the current kick, which ends at the first landing.
  protobuf::Enum_CurveBallType curveType{};
  Vec3 vec3_curveRadium;  // the circle's centre
  float f_curveRadium = 0;
  float f_speedLineCurveBall = 0;
  float f_speedAngleCurveBall = 0;  // degrees a second

  Vec3 vec3_preLaunchPoint;        // of the last shot or pass
  Vec3 vec3_stopPoint;             // of the current ground pass
  Vec3 vec3_catchBallPoint;        // where its receiver takes it
  float f_passMoveTimeToFoot = 0;  // seconds until then
  float f_timeToStop = 0;          // seconds until the pass has run out

  // Set while the match watches the lines. Each is called every frame until it is removed.
  Action<> OnEventCheckGoalIn;
  Action<> OnEventCheckThrowIn;
  Action<> OnEventCheckGoalKickOrCornerKick;

 protected:
  virtual void InitCollider();
  void InitBallMoveLine();
  void InitBallShadow();
  void InitBallSign();
  void InitEffectBall();

  // One frame of each kind of motion.
  void UpdateDribbling();
  void UpdateIdleEX();
  virtual void UpdateStatePassAir();
  virtual void UpdateStateShootMagicAir();

  void CheckPassBallInGoal();
  void CheckOutSideEvent();
  void CheckUnableRigidBodyEffect();

  const FlightRules& Rules() const { return ballMoveLine->rules; }
  bool IsScripted() const { return rig_ball->is_kinematic; }
  Vec3 ScriptedVelocity() const { return {f_currentSpeedX, f_currentSpeedY, f_currentSpeedZ}; }
  // How the ball is moving right now. The three components follow neither a glide nor a curve.
  Vec3 ActualVelocity() const;
  void SetScriptedVelocity(Vec3 velocity);
  void StopScriptedMotion();
  void Detach();
  // Starts a straight flight from a point where the ball struck something.
  void Rebound(Vec3 from, Vec3 velocity);
  // Ends a free kick whose plan neither hits the frame nor crosses the goal line, or that went out
  // over a touch line.
  void ReportHarmlessFreeKick();
  // A free kick that went out over a touch line, and is still to be ended.
  static bool IsFreeKickOverTouchLine();
  // A side that was attacking, defending or waiting for a restart goes after the loose ball.
  static void SendBothTeamsChasing();
  void PlayAudio(ENUM_AUDIO_KEY key, float volume);

 private:
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

  void BeginTouch(protobuf::Enum_BallState state, const Player& player, Vec3 target);
  void BeginGlide(protobuf::Enum_BallState state, const Player& player, Vec3 target,
                  float moveTime);
  void RaiseShotEvents();
  // The shot that the match has counted, and the one whose save it has counted.
  Shared<protobuf::ShootLineData> reportedShot_, reportedSave_;

  void BounceInGlide(float dt);
  void Roll(float dt);
  void RunOut();
  void Fly(float dt);
  void Land();
  void CheckHitChangeDirection();
  void HitFrame(const BallHitPostInfo& hit);
  void CrossGoalLine(const BallHitPostInfo& crossing);
  void DropBusyReceiver();
  void EndPass();
  // For looks: turns the ball forwards for the `way` it has gone.
  void Spin(float way, float degreesPerLap);
  void Turn(Vec3 axis, float degrees);
  Vec3 FlightVelocity() const;
  Vec3 PredictPosition(float elapseTime) const;

  bool IsHeldBy(const Player& player) const;
  void AttachToPlayer(Player player);
  static void SendChasing(const Ref<AITeamBase>& team);
  EnumThroughLineInfo JudgeGoalLine(Vec3 position);
  void CheckPlayerOffenceAudio(Player player);
  void PlayAudioBounce(float verticalSpeed);

  Event<Player> onEventBallGetByPlayer;
  // A flight took the ball wholly over the goal line in the goal mouth, and the physics has it now.
  bool isOverGoalLine_ = false;
  // Predicted positions by hundredths of a second of match time.
  std::unordered_map<int, Vec3> dicForPrePosition;
};

}  // namespace soccer
