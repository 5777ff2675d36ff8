// The user's keeper in a free-kick duel. The dive is judged when the button goes down.

#include <cmath>

#include "actionstates/state_support.h"
#include "actionstates/touch_rules.h"
#include "actionstates/without_ball/without_ball_base.h"
#include "foundation/record_json.h"
#include "foundation/windows/ui_manager.h"
#include "foundation/windows/window_keys.h"
#include "match/tools/keeper_saves.h"

namespace soccer {

using namespace actionstates;

namespace {

constexpr float kTakeOffTime = 0.2f;    // seconds that a dive needs to be of any use
constexpr float kVainDiveDelay = 0.1f;  // seconds
constexpr float kNoticeTime = 1.5f;

// Null means that there is nothing to tell the user, as when the dive was not needed.
const char* NoticeFor(DiveVerdict verdict) {
  switch (verdict) {
    case DiveVerdict::kSaved:
      return "扑救成功";
    case DiveVerdict::kTooLate:
      return "扑球太晚了";
    case DiveVerdict::kWrongSide:
      return "扑球判断方向错误";
    case DiveVerdict::kWrongHeight:
      return "扑球判断高度错误";
    case DiveVerdict::kTooFar:
      return "扑球距离太远";
    case DiveVerdict::kNotNeeded:
      break;
  }
  return nullptr;
}

// The id is built from two bands: height in the hundreds, sideways distance in the tens. Bands 2
// and 1 give kFirstParryId + 210.
int ParryId(float height, float aside) {
  return kFirstParryId + 100 * GameCommonTool::GetSaveBallID_Y(height) +
         10 * GameCommonTool::GetSaveBallID_X(aside);
}

// He goes the way the user chose.
void PlanVainDive(const Dive& dive, Vec3 keeper, protobuf::KEEPER_SAVE_BALL_PARAM& save) {
  save.set_saveballstate(protobuf::MissBall);
  // The distance is the ball's, the side is the stick's. A ball 1.5 m to one side with stick.z at
  // -0.4 gives -1.5; a stick.z of 0 counts as the negative side.
  const float aside = std::abs(dive.aside) * (dive.stick.z > 0 ? 1.f : -1.f);
  // The height comes from the stick as well: x at 1 asks for height 0, x at 0 for 1, and x at -1
  // for 2.
  save.set_i_actionsaveid(ParryId(1 - dive.stick.x, aside));
  save.set_f_prejumptime(Now() + kVainDiveDelay);
  *save.mutable_v3_posjump() = ToVector3EX(keeper);
}

// Works backwards from the point where the ball crosses the keeper's line: the clip that reaches
// it, then when and where he must take off for it.
void PlanParry(const Dive& dive, const SamplePointInfo& crossing, Vec3 toBall, Vec3 upThePitch,
               protobuf::KEEPER_SAVE_BALL_PARAM& save) {
  save.set_saveballstate(protobuf::HitBallOut);
  save.set_i_actionsaveid(ParryId(dive.height, dive.aside));
  // at() throws for a missing row, so the table needs an entry for each id that ParryId can build
  // from a ball he may reach.
  const SaveBallInfo& row = ShopDatas::DicSaveBall().at(save.i_actionsaveid());
  // If the ball crosses at 12.0 and the clip touches it after 0.4 s, he jumps at 11.6.
  save.set_f_prejumptime(crossing.f_timeBallToPoint - FramesToSeconds(row.touchFrame));
  *save.mutable_v3_posjump() =
      ToVector3EX(GameCommonTool::GetWoldPlayerPositionByLocalDeltaPosition(
          crossing.vec3BallPos, toBall, {row.x, 0, row.z}));

  const Vec3 away = Turned(upThePitch, GameRandom().Range(-60.f, 60.f));
  // A 25 m/s ball leaves at 15 to 20. The ball's vertical speed goes in before normalizing, so it
  // tilts the new direction without adding to that speed.
  const float speed = Length(crossing.vec3BallVelocity) * GameRandom().Range(0.6f, 0.8f);
  *save.mutable_v3_speedafterhitball() =
      ToVector3EX(Normalized(WithY(away, crossing.vec3BallVelocity.y)) * speed);
}

// Why the dive was judged as it was, for developers.
void LogVerdict(const Dive& dive, DiveVerdict verdict, const BallBase& ball,
                const BallHitPostInfo* ending) {
  switch (verdict) {
    case DiveVerdict::kNotNeeded:
      if (dive.goesWide) return VormDebug::Log("对方直接踢出去");
      return VormDebug::Log("被人墙挡了{} hitPostType: {}", ball.isPreGetByPlayer,
                            static_cast<int>(ending ? ending->hitPostType : EnumHitPostType::None));
    case DiveVerdict::kTooLate:
      return VormDebug::Log("太晚了  posDelta2:  {}", dive.ballXSoon - dive.keeperX);
    case DiveVerdict::kWrongSide:
      return VormDebug::Log("isWrongDirection 扑反了 {}", dive.stick.z * dive.aside);
    case DiveVerdict::kWrongHeight:
      return VormDebug::Log("高度不对 球高度{}", dive.height);
    case DiveVerdict::kTooFar:
      return VormDebug::Log("太远了{}", dive.aside);
    case DiveVerdict::kSaved:
      return VormDebug::Log("扑到球了");
  }
}

}  // namespace

// Judges one dive, tells the user how it went, and sends the save. The verdict also picks the
// plan: a parry that meets the ball, or a dive the way the stick points.
void Anim_WithoutBallBase::OnJoyGoalKeeperSaveFreeKick(InputJoyStickBase& joystick) {
  const ZOR_ActorControllerEX& keeper = Player();
  // A held button counts like a fresh press. The two animation tests keep a second dive from being
  // sent while he is getting ready or already saving.
  if (!actorAI || AI().currentStateKey != AIStateKey::P_守门员扑任意球 ||
      keeper.preActionName == ENUM_ANIM::GKReadyForSave ||
      keeper.currentActionName == ENUM_ANIM::GKsaveBall ||
      !IsDownOrHeld(joystick.GetButtonState(kButtonShoot))) {
    return;
  }
  const bool isLogged = IsDeveloperLine();
  if (isLogged) {
    VormDebug::Log("OnJoyGoalKeeperSaveFreeKick{}",
                   static_cast<int>(joystick.GetButtonState(kButtonShoot)));
    VormDebug::Log("操作守门员扑球{}  {}", static_cast<int>(keeper.preActionName),
                   static_cast<int>(keeper.currentActionName));
  }
  MatchBall& ball = Ball();
  const Vec3 position = keeper.Position();
  const Object& goal = *keeper.ts_defenceGoal;
  const Shared<BallHitPostInfo> ending = ball.ballMoveLine->hitPostInfo;
  const std::optional<SamplePointInfo> passing = ball.ballMoveLine->GetPointInfoByX(position.x);
  // If the line does not reach his x there is no crossing to judge. A motionless ball at his own
  // position, 0.2 s from now, then fills the numbers, and isStoppedEarlier records the reason.
  const SamplePointInfo crossing =
      passing.value_or(SamplePointInfo{position, kZero, Now() + kTakeOffTime});

  // aside is measured along z with its sign, so its sign can be set against that of stick.z to
  // tell a dive to the wrong side.
  const Dive dive{.stick = StickDirection(joystick),
                  .keeperX = position.x,
                  .goalX = goal.Position().x,
                  .ballXSoon = ball.GetPostionByElapseTime(kTakeOffTime).x,
                  .aside = crossing.vec3BallPos.z - position.z,
                  .height = crossing.vec3BallPos.y,
                  .goesWide = ending && ending->enumThroughLine == EnumThroughLineInfo::GoalKick,
                  .isStoppedEarlier = !passing || IsReservedForAnother(ball, keeper) ||
                                      (ending && ending->HitsFrame())};
  const DiveVerdict verdict = JudgeDive(dive);
  if (isLogged) {
    VormDebug::Log("f_touchBallTime:{}", crossing.f_timeBallToPoint);
    LogVerdict(dive, verdict, ball, ending.Get());
  }
  const char* notice = NoticeFor(verdict);
  if (notice) {
    ZOR_UIManager::SendMessageToWindow(kMatchWindow, WndMessaeID::UIMatch_显示通知提示,
                                       {notice, kNoticeTime});
  }

  protobuf::KEEPER_SAVE_BALL_PARAM save;
  // These three hold for both plans. The planners add the outcome, the clip, and the time and
  // place of the jump.
  save.set_f_touchballtime(crossing.f_timeBallToPoint);
  save.set_f_jumpdirectioneuler(YawOf(goal.Forward()));
  *save.mutable_v3_poshitball() = ToVector3EX(crossing.vec3BallPos);
  // The preference turns even a misjudged dive into a parry, but the notice already sent still
  // gives the real verdict.
  if (verdict == DiveVerdict::kSaved || GamePreferences::Instance().isGoalKeeperHitAllBall) {
    PlanParry(dive, crossing, FlatDirection(position, ball.GetObject().Position()), goal.Forward(),
              save);
  } else {
    PlanVainDive(dive, position, save);
  }
  if (isLogged) {
    VormDebug::Log("{}  keyNotice{}directInWorld{}", VormDebug::RecordJson(save),
                   notice ? notice : "", VectorText(dive.stick));
  }
  GameCommonTool::ShowTestPoint(ToVector3(save.v3_posjump()), Color{0, 0, 1, 1}, 2, "Dive", 0.3f);
  Bus::SendCommondSaveBallFreeKick(actorController, save, 0);
}

}  // namespace soccer
