/*
 * Works out where a shot goes, how fast a pass leaves and which animation plays either. For a
 * shot, distance, ability and the chosen action make a score; the score sets how widely the aim
 * may scatter, and `GetShootTarget` draws the scatter and corrects the result. Passes get a launch
 * velocity from their type and timing. Animation numbers mostly combine the angle the player must
 * turn with whether he is running. The shot's animation must be known before its target, since its
 * difficulty counts in the score.
 */
#include "match/tools/kicks.h"

#include <cmath>

#include "actors/actor_ability.h"
#include "actors/actor_controller_ex.h"
#include "engine/animation/animator.h"
#include "engine/physics/physics.h"
#include "foundation/game_preferences.h"
#include "foundation/vorm_debug.h"
#include "gamedata/const_value.h"
#include "gamedata/shop_datas.h"
#include "match/match_manager.h"
#include "match/pitch/soccer_field.h"
#include "net/protobuf/wire_vector.h"
#include "proto/ball_play.pb.h"

namespace soccer::GameCommonTool {
namespace {

using Player = Ref<ZOR_ActorControllerEX>;

// Beyond the first, skill no longer counts; beyond the second, the shot drops short.
constexpr float kSkilledRange = 20;
constexpr float kHopefulRange = 25;
constexpr int kHeaderShotType = 1;

// A kick's number is this base plus 100 to 800 for the direction; a long pass adds its offset on
// top, so a running one lies between 4100 and 4800.
constexpr int kStandingKick = 1000;
constexpr int kRunningKick = 2000;
constexpr int kLongPassOffset = 2000;

// How well the shot comes off, nominally from 0 to 100.
float ShotScore(const Player& shooter, float distance, int actionID) {
  const ActorAbility& ability = *shooter->actorAbility;
  const ShootBallInfo& action = ShopDatas::DicShootBall().at(actionID);
  const float skill =
      action.shotType == kHeaderShotType ? ability.f_ability_jump : ability.f_ability_shootAcc;
  const float skillWeight = ability.GetShotAccWeight(distance);
  const float rangeWeight = ability.GetShotDistanceWeight(distance);
  const float technique = skill * skillWeight + (100 - action.shotDifficulty) * (1 - skillWeight);
  // Closeness falls from 100 at the goal to 0 at 20 metres. From 10 metres with a range weight of
  // 0.5 and a technique of 60, the score is 25 + 30 = 55.
  const float score = (kSkilledRange - distance) * 5 * rangeWeight + technique * (1 - rangeWeight);

  // The two extreme difficulties favour one side.
  const MatchManager& match = MatchManager::Instance();
  const bool isEasiest = match.currentDifficulty == Enum_GameDifficulty::超易;
  if (!isEasiest && match.currentDifficulty != Enum_GameDifficulty::超难) return score;
  // On the easiest level the local player's team is favoured, on the hardest the other one. A
  // score of 80 becomes 100, after clamping 120, or 40.
  const bool isFavoured = isEasiest == (shooter->isRedTeam == match.IsMeRedTeam);
  return Clamp(score * (isFavoured ? 1.5f : 0.5f), 0, 100);
}

bool IsRunning(const Player& player) { return player->animator->GetBool("Run"); }

int KickTowards(const Player& player, Vec3 direction) {
  const float turn = engine::DeltaAngle(player->m_transform->EulerAngles().y, YawOf(direction));
  return GetTurnSector(turn) + (IsRunning(player) ? kRunningKick : kStandingKick);
}

}  // namespace

Vec3 GetShootTargetEX(Player shootPlayer, Player /*opponentGK*/, float distanceToGoal,
                      Vec3 origTarget, int shootActionID) {
  if (distanceToGoal > kSkilledRange) {
    if (distanceToGoal > kHopefulRange)
      origTarget.x += 10 * shootPlayer->ts_offenseGoal->Forward().x;
    // From this far a fixed scatter of up to 5 metres replaces the score, so ability plays no
    // part.
    return GetShootTarget(shootPlayer, origTarget, 1, 5);
  }
  const ActorAbility& ability = *shootPlayer->actorAbility;
  const float score = ShotScore(shootPlayer, distanceToGoal, shootActionID);
  const float exponent = 10 * ability.GetShotExponent(score);
  const float distanceMax = 10 * ability.GetShotMaxDistance(score);
  VormDebug::Log("Shot aim: action {} from {:.2f} m, score {:.1f}, exponent {:.2f}, spread {:.2f}",
                 shootActionID, distanceToGoal, score, exponent, distanceMax);
  return GetShootTarget(shootPlayer, origTarget, exponent, distanceMax);
}

// Accepts an empty `shootPlayer`, which skips only the low drive at the end. The corrections build
// on one another, so their order matters.
Vec3 GetShootTarget(Player shootPlayer, Vec3 origTarget, float exponent, float distanceMax) {
  engine::Random& random = GameRandom();
  const SoccerField& field = SoccerField::Instance();
  const float power = exponent + 1;
  // The product is a uniform draw from 0 to 1, and a larger exponent pulls the miss towards zero.
  // With a spread of 5 and a draw of 0.25, exponent 1 misses by 2.5 and exponent 3 by about 1.46.
  const float miss = distanceMax * (1 - std::pow(power * random.Range(0.f, 1 / power), 1 / power));
  const float angle = random.Range(0.f, 360.f);
  // Turning about the x axis scatters the shot in height and across the goal, never in depth.
  const Vec3 offset = miss * (AngleAxis(angle, kRight) * kUp);

  // A bad miss never flatters the shooter by straying towards the middle of the goal.
  const Vec3 outwards = origTarget - Vec3(origTarget.x, field.f_goalHight / 2, 0);
  // Flipping the offset keeps the size of the miss. Misses of up to 1 metre keep whatever
  // direction was drawn.
  Vec3 target = miss > 1 && Dot(offset, outwards) < 0 ? origTarget - offset : origTarget + offset;

  // A high shot stays high, a low one low and a central one central.
  if (origTarget.y > 1 && target.y < 0.7f) {
    target.y = miss + 0.7f;
  } else if (origTarget.y <= 1 && target.y > 1) {
    // Can fall below the ground after a wide miss; the ball-radius check further down lifts it
    // again.
    target.y = 1 - miss;
  }
  if (std::abs(origTarget.z) < 0.2f && std::abs(target.z) > 1) target.z = random.Range(-1.f, 1.f);
  const float ground = ConstValue::Instance().f_radiusBall;
  if (target.y < ground) target.y = ground + random.Range(0.05f, 0.1f);

  // From straight in front, it is driven low through the line.
  if (shootPlayer && std::abs(shootPlayer->Position().z) < field.f_goalWidth) {
    const float goalX = shootPlayer->ts_offenseGoal->Position().x;
    // A shot made to drop short is more than a metre from the goal's plane, so it keeps its
    // target.
    if (std::abs(target.x - goalX) < 1) {
      target.x += 2 * Sign(goalX);
      target.y *= 0.3f;
    }
  }
  if (!GamePreferences::Instance().isReleaseVersion) {
    VormDebug::Log(
        "Shot scatter: angle {:.1f}, miss {:.2f}, aim ({:.2f}, {:.2f}, {:.2f}), lands "
        "({:.2f}, {:.2f}, {:.2f})",
        angle, miss, origTarget.x, origTarget.y, origTarget.z, target.x, target.y, target.z);
  }
  return target;
}

bool IsLoftedPass(protobuf::Enum_PassType passType) {
  return passType == protobuf::PASS_TYPE_LONG_PASS ||
         passType == protobuf::PASS_TYPE_CORNERKICK_LONG_PASS ||
         passType == protobuf::PASS_TYPE_THROUGH_LONG_PASS ||
         passType == protobuf::PASS_TYPE_GOALKEEPER_TROUGH_LONG_PASS ||
         passType == protobuf::PASS_TYPE_GOALKEEPER_GOALKICK_LONG_PASS;
}

Vec3 GetLaunchPassVelocity(Vec3 current, Vec3 target, float ballStopTime, float catchBallTime,
                           protobuf::Enum_PassType passType) {
  // The ground speed depends on the stopping time, not on the distance to the target, which gives
  // only the direction.
  const Vec3 along =
      Normalized(Flat(target - current)) * (ConstValue::Instance().f_passAssSpeed * ballStopTime);
  if (!IsLoftedPass(passType)) return WithY(along, 0.7f * ballStopTime);
  const float height = GameRandom().Range(0, 2) == 0 ? 1.3f : 0.65f;  // chest or thigh
  // Solves height = start + v·t + g·t²/2 for v. From 0.3 to 1.3 in one second under a gravity of
  // -10, v is 1 + 5 = 6. A lofted pass therefore needs a `catchBallTime` above zero.
  return WithY(along,
               (height - current.y) / catchBallTime - 0.5f * engine::kGravity.y * catchBallTime);
}

// Straight ahead is wider than the other sectors, 40 degrees to each side, and takes its surplus
// from sectors 2 and 8. A turn of 50 gives 200; -90 becomes 270 and gives 700.
int GetTurnSector(float turn) {
  if (std::abs(turn) <= 40) return 100;
  if (turn < 0) turn += 360;
  for (int sector = 2; sector <= 8; ++sector) {
    const float limit = 45.f * sector - 22.5f;
    if (turn == limit) break;
    if (turn < limit) return 100 * sector;
  }
  return 100;
}

int GetShootActionID(Player actorController) {
  return KickTowards(actorController,
                     actorController->vec3_PosOffenseHoopWithoutY - actorController->Position());
}

int GetPassActionID(Player passPlayer, Player catchPlayer, const protobuf::PrePassData& prePass) {
  // Without a receiver, the direction stored in the prepared pass is used.
  const Vec3 direction = catchPlayer ? catchPlayer->Position() - passPlayer->Position()
                                     : CommonTool::ToVector3(prePass.vec3passdirection());
  switch (prePass.passtype()) {
    case protobuf::PASS_TYPE_SHORT_PASS:
    case protobuf::PASS_TYPE_THROUGH_SHORT_PASS:
    // A long through ball flies lofted but shares the short pass's animations, without the long
    // offset.
    case protobuf::PASS_TYPE_THROUGH_LONG_PASS:
      return KickTowards(passPlayer, direction);
    case protobuf::PASS_TYPE_LONG_PASS:
      return KickTowards(passPlayer, direction) + kLongPassOffset;
    case protobuf::PASS_TYPE_CORNERKICK_SHORT_PASS:
      return 7001;
    case protobuf::PASS_TYPE_CORNERKICK_LONG_PASS:
      return 7002;
    case protobuf::PASS_TYPE_GOALKEEPER_TROUGH_SHORT_PASS:
      return 5000;
    case protobuf::PASS_TYPE_GOALKEEPER_TROUGH_LONG_PASS:
      // Of the fixed numbers, only this one depends on whether he is running; the direction plays
      // no part in them.
      return IsRunning(passPlayer) ? 6100 : 6000;
    case protobuf::PASS_TYPE_GOALKEEPER_GOALKICK_SHORT_PASS:
      return 6001;
    case protobuf::PASS_TYPE_GOALKEEPER_GOALKICK_LONG_PASS:
      return 6012;
    case protobuf::PASS_TYPE_THROW_SHORT_PASS:
    case protobuf::PASS_TYPE_THROW_LONG_PASS:
      return 5002;
    default:
      // Zero stands for a pass type that has no animation here.
      return 0;
  }
}

}  // namespace soccer::GameCommonTool
