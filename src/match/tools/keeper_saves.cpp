/*
 * Turns a shot at goal into a complete save message: outcome, animation, take-off and the ball's
 * velocity afterwards. For a real attempt, a `Shot` gathers the facts, `Decide` picks an animation
 * family and an outcome, and `VelocityAfter` works out the rebound. The family plus a grid place
 * gives the animation's number, from which `TimeTheDive` derives when and where the keeper jumps.
 * A forced miss skips the decision and goes straight to the timing. Outcomes draw on the shared
 * random generator, so asking twice about one shot can give two answers.
 */
#include "match/tools/keeper_saves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "actors/actor_ability.h"
#include "actors/actor_controller_ex.h"
#include "ball/match_ball.h"
#include "foundation/game_preferences.h"
#include "foundation/vorm_debug.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "match/match_manager.h"
#include "match/tools/geometry.h"
#include "net/protobuf/wire_vector.h"

namespace soccer::GameCommonTool {
namespace {

using CommonTool::ToVector3EX;
using Player = Ref<ZOR_ActorControllerEX>;
using Save = protobuf::KEEPER_SAVE_BALL_PARAM;

// The families of save animation.
constexpr int kDive = 1000;
// An animation's number is its family plus 100 times the row plus 10 times the column: a catch in
// row 3, column 5 is 2350.
constexpr int kCatch = 2000;
constexpr int kMovingCatch = 5000;

// Both tables must run from high to low, because `Nearest` takes the last entry as its lower bound
// and the first as its upper one.
constexpr std::array kColumnOffsets{2.f, 1.5f, 1.f, 0.5f, 0.f, -0.5f, -1.f, -1.5f, -2.f};
constexpr std::array kRowHeights{3.2f, 2.7f, 2.2f, 1.7f, 1.2f, 0.7f, 0.2f};
// Dives and standing catches leave out the two highest rows, so their row 1 is 2.2 high.
constexpr int kRowsAboveADive = 2;

constexpr float kReach = 3;  // metres, upwards and sideways
constexpr float kReflexReach = 2.7f;
constexpr float kHurriedSave = 0.45f;  // seconds
constexpr float kClearOfLine = 1.3f;
// A gloved keeper off his line always holds a shot from beyond the first; any keeper may hold one
// from between the two.
constexpr float kEasyShot = 13;
// Both limits are lengths of the shot: 13 itself still counts as between the two, 7 does not.
constexpr float kHoldableShot = 7;
constexpr int kBeginnerMatches = 2;
constexpr int kBeginnerLead = 2;

// The first of equals.
int Nearest(std::span<const float> references, float value) {
  value = Clamp(value, references.back(), references.front());
  const auto nearest = std::ranges::min_element(
      references, {}, [value](float reference) { return std::abs(reference - value); });
  return static_cast<int>(nearest - references.begin());
}

Vec3 BallPosition(const Player& keeper) { return keeper->ballBase->m_transform->Position(); }
Vec3 Facing(const Player& keeper) {
  return Normalized(Flat(BallPosition(keeper) - keeper->Position()));
}

// The place of a point in the grid of animations, for a keeper who faces the ball.
int GridOffset(const Player& keeper, Vec3 hitPoint) {
  // Sideways is measured across the line from keeper to ball, not along the goal line. A point 1.3
  // high and 0.9 to his right falls in row 3, column 3, which gives 330.
  const Vec3 right = LookRotation(Facing(keeper)) * kRight;
  return 100 * GetSaveBallID_Y(hitPoint.y) +
         10 * GetSaveBallID_X(Dot(hitPoint - keeper->Position(), right));
}

// Counts back from the moment of contact, since the animation must start early enough for the
// hands to meet the ball on its touch frame.
void TimeTheDive(Save& save, const Player& keeper, int actionID, Vec3 hitPoint, float touchTime) {
  const Vec3 facing = Facing(keeper);
  save.set_i_actionsaveid(actionID);
  *save.mutable_v3_poshitball() = ToVector3EX(hitPoint);
  save.set_f_jumpdirectioneuler(YawOf(facing));
  save.set_f_touchballtime(touchTime);

  // For an unknown animation the message keeps its number, hit point, direction and touch time,
  // but gets no jump time or place.
  const SaveBallInfo* action = ShopDatas::DicSaveBall().Find(actionID);
  if (!action) {
    VormDebug::LogError("错误：不包含该扑球id:{}", actionID);
    return engine::ReportMissing("save animation", std::to_string(actionID));
  }
  // Touch frames count at 60 a second: frame 30 with contact at 12.0 means a jump at 11.5.
  save.set_f_prejumptime(touchTime - action->touchFrame / 60.f);
  *save.mutable_v3_posjump() = ToVector3EX(GetWoldPlayerPositionByLocalDeltaPosition(
      BallPosition(keeper), facing, {action->x, 0, action->z}));
}

// A beginner's shots go in until he is comfortably ahead.
bool IsLettingBeginnerScore(const Player& keeper) {
  const MatchManager& match = MatchManager::Instance();
  const int lead = match.ScoreOf(match.IsMeRedTeam) - match.ScoreOf(!match.IsMeRedTeam);
  // Applies only to the keeper facing the local player's team. At 1-0 up shots are still let in;
  // at 2-0 he plays normally.
  return UserGlobalInfo::Instance().totalCount <= kBeginnerMatches &&
         keeper->isRedTeam != match.IsMeRedTeam && lead < kBeginnerLead;
}

// Kept apart because one family serves several outcomes: a miss and a parry both play a dive.
struct Decision {
  int family;
  protobuf::Enum_SaveBallState outcome;
};

// A shot as the keeper sees it coming.
struct Shot {
  // Limits are inclusive, so exactly 3 is within reach. A hit point at the origin is taken as
  // unset, logged and refused.
  bool IsReachable() const {
    if (keeper->ballBase->isPreGetByPlayer || hitPoint.y > kReach || stretch > kReach ||
        IsLettingBeginnerScore(keeper)) {
      return false;
    }
    if (!Near(hitPoint, kZero)) return true;
    VormDebug::LogError("错误：预守门员扑球点为Zero");
    return false;
  }

  // A fumble needs a real stretch and little time left, and only then is the miss rate drawn.
  // `touchTime` must be on the same clock as `Now()`.
  bool IsFumbled() const {
    return stretch > 0.5f && touchTime - MatchManager::Instance().Now() < kHurriedSave &&
           GameRandom().Value() < keeper->actorAbility->GetGKMissRate();
  }

  // Without the glove, or close to his line, a shot from beyond 13 is never held here and goes on
  // to the parry.
  bool IsHeld() const {
    const float offLine = std::abs(keeper->Position().x - keeper->ts_defenceGoal->Position().x);
    if (keeper->actorAbility->is_haveBoostGlove && offLine > kClearOfLine && length > kEasyShot) {
      return true;
    }
    return length > kHoldableShot && length <= kEasyShot &&
           GameRandom().Value() < keeper->actorAbility->GetGKCatchRate();
  }

  // The order of the tests is the rule. The preference overrides everything, a magic shot is never
  // caught, and a catch on the move is granted before reach is considered.
  Decision Decide() const {
    if (GamePreferences::Instance().isGoalKeeperCatchAllBall) return {kCatch, protobuf::SaveBall};
    const bool isReachable = IsReachable();
    if (keeper->ballBase->BallState == protobuf::shootMagicAir) {
      return {kDive, isReachable ? protobuf::HitBallOutHitGK : protobuf::MissBall};
    }
    if (isMovingCatch) return {kMovingCatch, protobuf::SaveBall};
    if (!isReachable) return {kDive, protobuf::MissBall};

    // Close and late, he acts on instinct: with a stretch of 2 and too little time, neither the
    // fumble nor the catch is tried, leaving only the parry's draw.
    const bool isReflex = stretch < kReflexReach && isLate;
    if (!isReflex && IsFumbled()) return {kDive, protobuf::MissBall};
    if (!isReflex && IsHeld()) return {kCatch, protobuf::SaveBall};
    // Despite its name, the rate is the chance that a parried ball still goes in.
    const bool staysOut = keeper->actorAbility->GetGKHitOutRate() < GameRandom().Value();
    return {kDive, staysOut ? protobuf::HitBallOut : protobuf::HitBallIn};
  }

  Vec3 VelocityAfter(protobuf::Enum_SaveBallState outcome) const {
    engine::Random& random = GameRandom();
    // The rebound keeps between a fifth and three fifths of the ball's present speed.
    const float speed =
        Length(keeper->ballBase->GetCurrentVelocity(false)) * random.Range(0.2f, 0.6f);
    // This outcome ignores that speed: the ball leaves along the goal's own forward direction,
    // with a height set by the keeper's ability.
    if (outcome == protobuf::HitBallOutHitGK) {
      return WithY(keeper->ts_defenceGoal->Forward(),
                   keeper->actorAbility->GetBallHightHitMageBall());
    }

    Vec3 heading = kOne;
    if (outcome == protobuf::HitBallIn || outcome == protobuf::HitBallOut) {
      // A parry that stays out leaves ahead of the keeper, one that goes in leaves behind him,
      // each up to 60 degrees to either side.
      const Vec3 ahead = outcome == protobuf::HitBallOut ? keeper->Forward() : -keeper->Forward();
      heading = AngleAxis(random.Range(-60.f, 60.f), kUp) * ahead;
    }
    // At a stretch it goes on to the side he dived to.
    if (stretch > 0.3f) {
      heading.z = hitPoint.z > keeper->Position().z ? std::abs(heading.z) : -std::abs(heading.z);
    }
    const bool isRightGoal = keeper->ts_defenceGoal->Position().x > 0;
    // The tilt turns about the z axis, so its sign flips between the ends to make the rebounds
    // mirror images. The random ranges for middle heights are mirrored in the same way.
    float tilt = isRightGoal ? 70 : -70;
    if (hitPoint.y >= 0.7f && hitPoint.y <= 1.7f) {
      tilt = isRightGoal ? random.Range(-45.f, 70.f) : random.Range(-70.f, 45.f);
    }
    return AngleAxis(tilt, kForward) * heading * speed;
  }

  Player keeper;
  Vec3 hitPoint;
  float touchTime;
  float length;
  float stretch;  // from the keeper to the hit point
  bool isLate;    // there is less time than he needs to react
  bool isMovingCatch;
};

}  // namespace

// Recording the touch 0.1 to 0.2 seconds after the ball's arrival delays the jump by as much,
// which is what makes the dive late.
Shared<Save> GetGoalKeeperSaveMissInfo(Player goalKeeper, Vec3 hitPoint, float preTouchTime) {
  goalKeeper->SetMoveTsTargetPos(goalKeeper->Position(), Facing(goalKeeper));
  const auto save = MakeShared<Save>();
  save->set_saveballstate(protobuf::MissBall);
  TimeTheDive(*save, goalKeeper, kDive + GridOffset(goalKeeper, hitPoint), hitPoint,
              preTouchTime + GameRandom().Range(0.1f, 0.2f));
  return save;
}

Shared<Save> GetGoalKeeperSaveCatchInfo(float f_ditanceHitPointToShootPointWithoutBal,
                                        float reactiveSaveTime, bool isLessReactionTime,
                                        Player goalKeeper, Vec3 hitPoint, float preTouchTime,
                                        float distanceToHitPointWithoutY, bool isNeedMoveForCatch) {
  const Shot shot{.keeper = goalKeeper,
                  .hitPoint = hitPoint,
                  .touchTime = preTouchTime,
                  .length = f_ditanceHitPointToShootPointWithoutBal,
                  .stretch = distanceToHitPointWithoutY,
                  .isLate = isLessReactionTime,
                  .isMovingCatch = isNeedMoveForCatch};
  const auto [family, outcome] = shot.Decide();
  // Serves only the log, which skips saves settled by the preference or by a magic shot.
  const bool isDecidedOutright = GamePreferences::Instance().isGoalKeeperCatchAllBall ||
                                 goalKeeper->ballBase->BallState == protobuf::shootMagicAir;
  if (!isDecidedOutright) {
    VormDebug::Log("Save: {} from {} m, {} m away, reacting in {} s",
                   protobuf::Enum_SaveBallState_Name(outcome), shot.length, shot.stretch,
                   reactiveSaveTime);
  }

  const auto save = MakeShared<Save>();
  save->set_saveballstate(outcome);
  *save->mutable_v3_speedafterhitball() = ToVector3EX(shot.VelocityAfter(outcome));
  // A catch on the move has rows but no columns, so its tens are fixed at 50: a ball 1.2 high is
  // row 4, giving 5450. A dive uses the ordinary grid even when a move was asked for.
  const int offset = isNeedMoveForCatch && family != kDive
                         ? 100 * GetSaveBallID_YEX(hitPoint.y) + 50
                         : GridOffset(goalKeeper, hitPoint);
  TimeTheDive(*save, goalKeeper, family + offset, hitPoint, preTouchTime);
  return save;
}

int GetSaveBallID_X(float posX) { return 1 + Nearest(kColumnOffsets, posX); }

int GetSaveBallID_Y(float posY) {
  return 1 + Nearest(std::span(kRowHeights).subspan(kRowsAboveADive), posY);
}

// Counts from 0 over all seven heights: a ball 3.0 high is row 0 here but row 1 for a dive.
int GetSaveBallID_YEX(float posY) { return Nearest(kRowHeights, posY); }

}  // namespace soccer::GameCommonTool
