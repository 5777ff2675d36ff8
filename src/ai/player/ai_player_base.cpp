/*
 * Ties a player's AI to his actor and his two teams, registers his states and lets them run while
 * the AI has control. The rest are judgements that those states draw on: how well a player is
 * placed, who marks him, and whether a lane is clear. GetPosScore joins these into one number, and
 * the first-touch checks use it to turn a planned stop into a pass or a shot. It also stores the
 * distance to goal that the shot check reads later, so scoring comes first.
 */
#include "ai/ai_player_base.h"

#include "actors/hud/hud_player_cursor.h"
#include "ai/player/player_state.h"
#include "engine/physics/physics.h"
#include "foundation/layers.h"
#include "gamedata/user_global_info.h"
#include "match/pitch/formation_point_pos.h"

namespace soccer {

using namespace ai;

namespace {

using enum EnumActionAfterStopBall;

// Distances are metres.
constexpr float kNoOpponent = 100;
constexpr float kLaneHalfAngle = 5;  // degrees
// Limits how much farther from the opponents' goal the receiver may be than the holder, not the
// length of the pass.
constexpr float kLongestBackPass = 15;
constexpr float kFirstTimePassGain = 30;  // points of position score
constexpr float kOpenGoalRange = 20;      // he shoots from here at a keeper who is down
constexpr float kMagicShotRange = 20;
constexpr float kFirstTimeShotRange = 10;
constexpr float kHeaderRange = 8, kHeaderHeight = 1.5f;
constexpr float kClearanceRange = 8;  // from his own goal

// Where to turn with the ball, most forward first.
using Directions = std::array<Vec3, 8>;
// Half the square root of 2, which gives the diagonals length 1 like the other directions.
constexpr float kD = 0.70710678f;
constexpr Directions kAttackingRight{Vec3{1, 0, 0}, {kD, 0, kD},   {kD, 0, -kD}, {0, 0, -1},
                                     {0, 0, 1},     {-kD, 0, -kD}, {-kD, 0, kD}, {-1, 0, 0}};
constexpr Directions kAttackingLeft{Vec3{-1, 0, 0}, {-kD, 0, kD}, {-kD, 0, -kD}, {0, 0, 1},
                                    {0, 0, -1},     {kD, 0, -kD}, {kD, 0, kD},   {1, 0, 0}};

// What a marker costs: up to 125, when he is in the way or breathing down the player's neck.
float Pressure(const Ref<AIPlayerBase>& player) {
  const auto nearest = player->GetClostOpponentDistance(kFresh);
  // With nobody within kNoOpponent metres the result has no player in it. An opposing keeper
  // doesn't count as a marker.
  if (!nearest || !nearest->playerBase || nearest->playerBase->IsGoalKeeper()) return 0;

  const float distance = nearest->distance;
  const float ahead = Dot(AttackDirection(*player->ourTeam),
                          Normalized(PositionOf(nearest->playerBase) - PositionOf(player)));
  // An opponent within about 45 degrees of the way forward counts up to 5 m, and one behind up to
  // 3 m. One who is level or only slightly ahead costs nothing.
  const bool counts = (ahead > 0.7f && distance <= 5) || (ahead < 0 && distance <= 3);
  // The cube makes the cost fall slowly at first and then fast: 117 at 2 m, 98 at 3 m, 61 at 4 m
  // and 0 at 5 m.
  return counts ? 125 - distance * distance * distance : 0;
}

// 50 for an open lane and -50 for a closed one, less the length of the pass.
float LaneScore(const Ref<AIPlayerBase>& holder, const Ref<AIPlayerBase>& player) {
  const float length = DistanceBetween(holder, player);
  const Vec3 lane = Normalized(PositionOf(player) - PositionOf(holder));
  // Two rays, 5 degrees to either side, give the lane some width. An open pass of 12 m scores 38
  // and a closed one -62.
  const bool isOpen =
      DistanceToTheirGoal(player) - DistanceToTheirGoal(holder) <= kLongestBackPass &&
      holder->CheckNoPlayerObstacle(Turned(lane, kLaneHalfAngle), length, true) &&
      holder->CheckNoPlayerObstacle(Turned(lane, -kLaneHalfAngle), length, true);
  return (isOpen ? 50 : -50) - length;
}

bool IsPassFrom(bool isRedTeam) {
  return Ball().launchState == protobuf::passAir && WasLastTouchedBy(isRedTeam);
}

// Only a plan that is still to stop the ball may be changed, so a choice already made isn't
// overruled. Players on a side that the user runs are left to him.
bool MayDecideFirstTouch(const AIPlayerBase& player) {
  return Match().currentDifficulty != Enum_GameDifficulty::超易 &&
         player.actionAfterStopBall.ActionAfterStopBall == StopBall && !player.CheckIsMainPlayer();
}

bool HasHeader(const AIPlayerBase& player, float toGoal) {
  return toGoal < kHeaderRange && player.playerAnimBase->vec3PreGetBallPoint.y > kHeaderHeight;
}

bool HasOpenGoal(const AIPlayerBase& player, float toGoal) {
  return toGoal < kOpenGoalRange && IsKeeperDown(*player.opponentTeam);
}

bool IsAngleTooTight(Vec3 position) {
  // Within 2 m of the goal line's x, or past it, and more than 7 m from the middle. With
  // f_outSideX at 50, (48.5, 8) is too tight and (48.5, 6) is not.
  return std::abs(position.x) > Field().f_outSideX - 2 && std::abs(position.z) > 7;
}

// The outfield team mate who is clearly better placed, if there is one.
Ref<AIPlayerBase> BetterPlacedMate(const Ref<AIPlayerBase>& player, float ownScore) {
  Ref<AIPlayerBase> best;
  // The gain has to be exceeded: from 60 of his own, a mate with 90 doesn't get the ball and one
  // with 91 does. The result is null when nobody passes the mark.
  float bestScore = ownScore + kFirstTimePassGain;
  for (const auto& mate : player->ourTeam->listMyTeamPlayer) {
    if (mate == player || mate->IsGoalKeeper()) continue;
    if (const float score = mate->GetPosScore(player).f_posScore; score > bestScore) {
      bestScore = score;
      best = mate;
    }
  }
  return best;
}

// Away from his own goal, towards somewhere on the halfway line.
void AimClearance(ZOR_ActorControllerEX& actor) {
  // The line is drawn from the goal, not from the player, so the ball goes up the pitch wherever
  // he stands. The random ends vary direction and power.
  const Vec3 target{0, 0, GameRandom().Range(-10.f, 10.f)};
  actor.passControlInfo.SetPassDirection(Normalized(target - actor.ts_defenceGoal->Position()));
  actor.playerCursor->SetShootPower(GameRandom().Range(20.f, 60.f));
}

EnumShootType FirstTimeShot(const Ref<AIPlayerBase>& player) {
  const float toGoal = DistanceToTheirGoal(player);
  // An open goal comes first and skips the tests of range and angle below.
  if (HasOpenGoal(*player, toGoal)) return EnumShootType::直接射门;
  if (player->ourTeam->is_canShootMagicBall &&
      DepthToTheirGoal(*player->playerAnimBase) < kMagicShotRange) {
    return EnumShootType::暴力射门;
  }
  // Reads the distance that GetPosScore last stored, not `toGoal`. A contact high enough for a
  // header is let through even if that stored distance is too great.
  if (!HasHeader(*player, toGoal) && player->playerPosScore.f_disToGoal >= kFirstTimeShotRange) {
    return EnumShootType::None;
  }
  if (IsAngleTooTight(PositionOf(player))) {
    VormDebug::Log("太靠底线和靠边，角度太小");
    return EnumShootType::None;
  }
  return EnumShootType::直接射门;
}

}  // namespace

void AIPlayerBase::OnCreate() {
  m_transform = GetObject();
  // The id and both teams are read through the actor, so it has to be found first. The states are
  // registered last, when the player they receive is filled in.
  playerAnimBase = GetObject().GetComponent<ZOR_ActorControllerEX>();
  playerID = static_cast<int>(playerAnimBase->playerID);
  ourTeam = Match().GetOurAIT_(playerAnimBase->isRedTeam);
  opponentTeam = Match().GetOpponentTeam(playerAnimBase->isRedTeam);
  RegistAIState();
}

void AIPlayerBase::RegistAIState() {
  AddBallHolderStates(*this);
  AddOffenceStates(*this);
  AddDefenceStates(*this);
  AddChaseStates(*this);
  AddReceivingStates(*this);
  AddSetPieceStates(*this);
  AddFreeKickStates(*this);
  AddCelebrationStates(*this);
  AddGoalkeepingStates(*this);
  AddDistributionStates(*this);
}

void AIPlayerBase::OnLateUpdate() {
  // The forced flag outweighs both a stopped AI and a user in control. The keeper's saves and
  // rushes set it to finish what they have begun.
  if (isForceControlByAI || (!isStopAILogic && playerAnimBase->controlState == Control::AI)) {
    AIEntity::OnLateUpdate();
  }
}

void AIPlayerBase::SetTeamFormationPoint(Ref<FormationPointPos> formation) {
  formationPoint = formation;
  formationPosInMatch = formation->formationPosition;
  formation->SetAIPlayer(this);
  // The team learns its keeper here, once the formation point has been stored.
  if (IsGoalKeeper()) ourTeam->playerGK = this;
}

void AIPlayerBase::SetMoveAIStart(Ref<ZOR_ActorControllerEX> player, bool isSprint, float speed) {
  // Needs vec3_moveTarget to be set beforehand, since he faces that way from the start.
  aiMoveInfo.vec3_faceForward = Normalized(aiMoveInfo.vec3_moveTarget - m_transform->Position());
  aiMoveInfo.iMoveType = kMoveTypeNormal;
  aiMoveInfo.isSprint = isSprint;
  // A speed of 0 means that none is given, and his ability supplies it.
  aiMoveInfo.fmoveSpeed =
      speed != 0 ? speed
                 : player->actorAbility->GetTargetSpeedForWithoutBall(isSprint, kMoveTypeNormal);
  aiMoveInfo.isRun = true;
}

Ref<PosPoint> AIPlayerBase::GetNowClostPosPoint() {
  return currentClostHotSpot = Field().GetClostPosPoint(m_transform->Position());
}

// Place on the pitch, less pressure, plus the lane from the holder if there is one. At 20 m from
// goal he gets 120, a marker 2 m ahead takes 117, and an open pass of 12 m adds 38, which makes
// 41. The reference is to his own record, and the next call overwrites it.
const PlayerPosScore& AIPlayerBase::GetPosScore(Ref<AIPlayerBase> keepBallPlayer) {
  // A player on the ground scores 0 and keeps his old distance to goal. Scores can be negative, so
  // 0 isn't always the lowest.
  if (IsKnockedDown(*playerAnimBase)) {
    playerPosScore.SetPosScore(0);
    return playerPosScore;
  }
  playerPosScore.SetDisToGoal(DistanceToTheirGoal(this));
  const float place = (100 - playerPosScore.f_disToGoal) * 1.5f - Pressure(this);
  playerPosScore.SetPosScore(place + (keepBallPlayer ? LaneScore(keepBallPlayer, this) : 0));
  if (GamePreferences::Instance().isShowPlayerPositionScore) {
    VormDebug::Log(DebugFilterType::AI, "{} position score {} distance to goal {}", playerID,
                   playerPosScore.f_posScore, playerPosScore.f_disToGoal);
  }
  return playerPosScore;
}

std::optional<DistanceClostOpponent> AIPlayerBase::GetClostOpponentDistance(float freshTime) {
  // Reused only if it names an opponent. When nobody was in range, the next call searches again.
  if (distanceClostOpponent.playerBase && Now() - distanceClostOpponent.timeToGet <= freshTime) {
    return distanceClostOpponent;
  }
  if (!opponentTeam) opponentTeam = Match().GetOpponentTeam(playerAnimBase->isRedTeam);
  if (!opponentTeam) return std::nullopt;

  // Starts at 100 m with no player, so anyone farther away isn't entered. Of two at the same
  // distance, the first in the list stays.
  distanceClostOpponent = {{}, kNoOpponent, Now()};
  for (const auto& opponent : opponentTeam->listMyTeamPlayer) {
    const float distance =
        GameCommonTool::GetDistanceWithoutY(playerAnimBase, opponent->playerAnimBase, freshTime);
    if (distance < distanceClostOpponent.distance) {
      distanceClostOpponent = {opponent, distance, Now()};
    }
  }
  return distanceClostOpponent;
}

Ref<AIPlayerBase> AIPlayerBase::GetClosetTeamMate(bool isIgnoreGK) {
  Ref<AIPlayerBase> nearest;
  // Squares are enough to compare. Without a mate to choose from, the result is null.
  float least = engine::kInfinity;
  for (const auto& mate : ourTeam->listMyTeamPlayer) {
    if (mate.Get() == this || (isIgnoreGK && mate->IsGoalKeeper())) continue;
    const float sqrDistance = SqrLength(Flat(PositionOf(mate) - m_transform->Position()));
    if (sqrDistance < least) {
      least = sqrDistance;
      nearest = mate;
    }
  }
  return nearest;
}

bool AIPlayerBase::CheckCanThroughPass(Ref<ZOR_ActorControllerEX> catchPlayer) {
  constexpr float kLeastDepth = 6, kGreatestDepth = 25, kRange = 10;
  constexpr float kSpaceAhead = 6, kSpaceAside = 3;
  if (!catchPlayer) return false;

  const float goalX = playerAnimBase->ts_offenseGoal->Position().x;
  const Vec3 runner = catchPlayer->Position();
  const float depth = std::abs(goalX - runner.x);
  // Nearer than 6 m there is too little room behind the defence, and beyond 25 m it isn't tried.
  if (depth < kLeastDepth || depth > kGreatestDepth) {
    VormDebug::Log("不能直塞：  距离球门太近或太远{}", depth);
    return false;
  }
  if (const Vec3 pass = runner - m_transform->Position(); SqrLength(pass) > Square(kRange)) {
    VormDebug::Log("不能直塞：  球员距离太远{}", std::abs(pass.x));
    return false;
  }
  const bool isOpen = std::ranges::none_of(opponentTeam->listMyTeamPlayer, [&](const auto& other) {
    const Vec3 defender = PositionOf(other);
    // Positive when the defender is nearer the goal line than the runner. With the runner 20 m out
    // and a defender 16 m out it is 4, which blocks the pass if he is less than 3 m to the side. A
    // defender 13 m out is 7 ahead and doesn't count.
    const float ahead = depth - std::abs(goalX - defender.x);
    return !other->IsGoalKeeper() && ahead > 0 && ahead < kSpaceAhead &&
           std::abs(runner.z - defender.z) < kSpaceAside;
  });
  VormDebug::Log(isOpen ? "可以直塞：  " : "不能直塞：  ");
  return isOpen;
}

bool AIPlayerBase::CheckNoPlayerObstacle(Vec3 direction, float distanceCheck,
                                         bool isEgnoreTeammat) {
  // Raised by kUp from his position, so that the ray doesn't run along the ground.
  const engine::Ray ray{m_transform->Position() + kUp, direction};
  for (const auto& hit : engine::RaycastAll(ray, distanceCheck, LayerMask(Layer::Player))) {
    const auto other = hit.collider->GetObject().GetComponentInParent<ZOR_ActorControllerEX>();
    // The ray starts at his own position and may strike his own collider.
    if (other == playerAnimBase) continue;
    return isEgnoreTeammat && other->isRedTeam == playerAnimBase->isRedTeam;
  }
  return true;
}

Vec3 AIPlayerBase::GetAImoveDirection(bool isOffenceLeftToRight) {
  constexpr float kRoom = 4;
  // The first free direction wins, so the order of the tables is the preference. Zero means that
  // he is shut in on all eight sides.
  for (const Vec3& direction : isOffenceLeftToRight ? kAttackingRight : kAttackingLeft) {
    if (CheckNoPlayerObstacle(direction, kRoom, true)) return direction;
  }
  return kZero;
}

void AIPlayerBase::CheckOneTouchPassBall() {
  if (!MayDecideFirstTouch(*this)) return;
  const float toGoal = DistanceToTheirGoal(this, 0);
  // A header or an open goal is better shot than passed, so the plan stays open for
  // CheckOneTouchShootBall.
  if (HasHeader(*this, toGoal) || HasOpenGoal(*this, toGoal)) return;

  ZOR_ActorControllerEX& actor = *playerAnimBase;
  Ref<AIPlayerBase> receiver;
  // The opponents are contesting a high ball, so there is no time to compare places: the keeper
  // holds it, a player near his own goal clears it, and anyone else gives it to the nearest
  // outfield mate.
  if (opponentTeam->currentStateKey == Key::T_争抢高空球) {
    if (IsGoalKeeper() && WasLastTouchedBy(!actor.isRedTeam) &&
        GameCommonTool::CheckInFobbidenArea(actor.ts_defenceGoal, actor.vec3PreGetBallPoint)) {
      // He takes it in his hands.
      return actionAfterStopBall.SetActionOneTouchBall(actor.playerID, StopBall);
    }
    if (DistanceToOwnGoal(this, 0) < kClearanceRange) {
      AimClearance(actor);
    } else {
      receiver = GetClosetTeamMate(true);
    }
  } else {
    // Scored before anything is ruled out: the shot check reads the distance that this stores.
    const float ownScore = GetPosScore(this).f_posScore;
    // An intercepted pass isn't played on at first touch. The score above has been stored by now
    // all the same.
    if (IsPassFrom(!actor.isRedTeam)) return;
    receiver = BetterPlacedMate(this, ownScore);
    if (!receiver) return;
  }
  // Null for a clearance, which then goes by the direction and power from AimClearance. The next
  // line reads this receiver back, so the order counts.
  actor.passControlInfo.SetPassToPlayer(receiver ? receiver->playerAnimBase : nullptr);
  actionAfterStopBall.SetPassToPlayer(actor.passControlInfo.passToCatchPlayer);
  actionAfterStopBall.SetActionOneTouchBall(actor.playerID, PassBall);
}

void AIPlayerBase::CheckOneTouchShootBall() {
  if (!MayDecideFirstTouch(*this) || IsPassFrom(!playerAnimBase->isRedTeam)) return;
  const EnumShootType type = FirstTimeShot(this);
  if (type == EnumShootType::None) return;
  playerAnimBase->shootControlInfo.SetShootData(type);
  actionAfterStopBall.SetActionOneTouchBall(playerAnimBase->playerID, ShootBall);
}

bool AIPlayerBase::CheckGoalKeeperCanGetBallWithHands(Vec3 point) {
  // A pass from his own side may not be handled, and outside his own area no ball may.
  return IsGoalKeeper() && !IsPassFrom(playerAnimBase->isRedTeam) &&
         GameCommonTool::CheckInFobbidenArea(playerAnimBase->ts_defenceGoal, point);
}

bool AIPlayerBase::CheckIsOneTouchBall() const {
  // The range follows the order in which the keys are declared, so a key added or moved between
  // these two changes the answer.
  return (currentStateKey >= Key::P_接球移动 && currentStateKey <= Key::P_一脚触球挡射门) ||
         currentStateKey == Key::P_守门员检测准备扑球;
}

bool AIPlayerBase::CheckIsMainPlayer() const {
  // True for everyone on the user's side, not just the player under his control.
  return !Match().isMyTeamControlByAI && IsUserSide(playerAnimBase->isRedTeam);
}

// A beginner's opponents try their luck from farther out.
void AIPlayerBase::UpdateAIShootMinDistance() {
  f_currentMinShootDistance = UserGlobalInfo::Instance().totalCount < 3 ? 13 : 10;
}

void AIPlayerBase::CleanAISend() {
  VormDebug::Log("{}CleanAISend{}", playerAnimBase->playerID, Time().Now());
  playerAnimBase->passControlInfo.SetIsAISendPass(false);
  playerAnimBase->shootControlInfo.SetIsAISendShoot(false);
}

void AIPlayerBase::SetVec3HightBallEarlyiestGetPosAndTime(Vec3 pos, Vec3 ballVelocity,
                                                          float playerRunTargetTime,
                                                          float touchTime) {
  VormDebug::LogError("{}最快的球点({}, {}, {}) 触球时间{}跑到点时间:{}", playerID, pos.x, pos.y,
                      pos.z, touchTime, playerRunTargetTime);
  // The record takes the touch time before the running time, the reverse of the parameters. Both
  // are floats, so a swap would compile without a word.
  samplePointInfoForEarlist = {pos, ballVelocity, touchTime, playerRunTargetTime};
}

void AIPlayerBase::SetVec3HightBallBestPosAndTime(Vec3 pos, Vec3 ballVelocity,
                                                  float playerRunTargetTime, float touchTime) {
  VormDebug::LogError("{}最舒服得球点({}, {}, {}) 触球时间{}跑到点时间:{}", playerID, pos.x, pos.y,
                      pos.z, touchTime, playerRunTargetTime);
  // The same reversed order of the two times as in the record above.
  samplePointInfoForBest = {pos, ballVelocity, touchTime, playerRunTargetTime};
}

}  // namespace soccer
