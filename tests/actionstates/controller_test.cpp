// The players' controller and the animation tables, on a skeleton with no player behind it.

#include <gmock/gmock.h>

#include <set>

#include "actionstates/actor_state_name.h"
#include "actionstates/player_controller.h"
#include "actionstates/touch_rules.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/scene/template.h"
#include "gamedata/shop_datas.h"
#include "match/tools/keeper_saves.h"
#include "support/test_runtime.h"

namespace soccer {
namespace {

using Ids = std::vector<int>;

// Every sum of one number from each list.
Ids Sums(std::initializer_list<Ids> lists) {
  // A lone 0 to start from lets the first list through unchanged: for {1000} and {0, 10} the sums
  // go from {0} to {1000} to {1000, 1010}. An empty list would leave no sums at all.
  Ids sums{0};
  for (const Ids& list : lists) {
    Ids longer;
    for (const int sum : sums) {
      for (const int term : list) longer.push_back(sum + term);
    }
    sums = longer;
  }
  return sums;
}

const Ids kTurns{100, 200, 300, 400, 500, 600, 700, 800};
const Ids kSevenHeights{0, 100, 200, 300, 400, 500, 600};

// Drives the match controller in steps of a sixtieth of a second. The tests set the parameters
// that the game's states would set, and read back the name of the state that results.
class PlayerController : public testing::Test {
 protected:
  PlayerController() {
    // The tables are loaded before the controller is fetched, as its clips depend on their rows.
    EasyDataManager::Instance().dataManager.Load();
    animator->SetController(MatchAnimatorController());
    Tick();
  }

  // Follows the root motion, as the states do.
  std::string_view Tick(int frames = 1) {
    // The root motion of each tick is applied before the next tick, so a clip's whole travel adds
    // up in the body's position, which later tests compare with the rows.
    for (int i = 0; i < frames; ++i) {
      animator->Tick(1.f / 60);
      body->SetPosition(body->Position() + animator->DeltaPosition());
      body->Rotate({0, animator->DeltaYaw(), 0});
    }
    return animator->CurrentState().name;
  }

  // Parameters are cleared before the tick, so no trigger from an earlier case can fire in it. The
  // body goes back to the origin after the tick, so that frame adds nothing to the travel that is
  // measured, and the tick in `Fire` counts as frame one.
  void Restart(std::string_view state = "Idle") {
    animator->ResetParameters();
    animator->Play(state);
    Tick();
    body->SetPosition(kZero);
    body->SetRotation(kNoRotation);
  }

  // Trigger and id are both set before the one tick, so the transition sees them together. The
  // result is the state after that tick.
  std::string_view Fire(const char* trigger, const char* parameter, int id) {
    animator->SetTrigger(trigger);
    animator->SetInteger(parameter, id);
    return Tick();
  }

  // Plays on, firing what the lying and flying states would, until he is on his feet.
  bool ComesHome() {
    // Five seconds at most; a state that has not led home by then counts as one that waits. The
    // triggers are set after the tick that showed the state, so they act in the next one.
    for (int frame = 0; frame < 300; ++frame) {
      const std::string_view state = Tick();
      if (state == "Idle" || state == "IdleDribble") return true;
      if (state == "HitByMagicBall" || state == "HitByBallLying") animator->SetTrigger("StandUp");
      if (state == "HitByBallUp") animator->SetTrigger("FallDownUnground");
    }
    return false;
  }

  Vec3 Socket(const char* name) const { return body->FindDeep(name)->Position(); }

  // Declared first, so that it exists before the skeleton is spawned and outlives the references
  // below.
  test::TestRuntime runtime;
  Ref<Object> body = engine::Spawn("NotToBundle/Prefabs/PlayerSkeleton");
  Ref<engine::Animator> animator = body->GetOrAddComponent<engine::Animator>();
};

MATCHER_P(IsNear, expected, "") {
  *result_listener << "at " << arg.x << " " << arg.y << " " << arg.z;
  return Distance(arg, expected) < 0.02f;
}

// The ids of traps, parries and blocks come from the game's own rules, swept over many positions
// of the ball, so a rule that yields an id without a clip fails here.
TEST_F(PlayerController, EveryIdFindsItsRowAndItsStateAndLeadsHome) {
  Ids traps;
  for (const bool running : {false, true}) {
    for (const float height : {0.f, 0.6f, 1.7f}) {
      traps.push_back(TrapId(running, 90, std::nullopt, height));
      for (float yaw = 0; yaw < 360; yaw += 45) traps.push_back(TrapId(running, 90, yaw, height));
    }
  }
  Ids parries, blocks;
  for (float y = -1; y < 4; y += 0.5f) {
    for (float x = -3; x <= 3; x += 0.5f) {
      // The height class gives the hundreds and the side class the tens; the cases below add 1000
      // for a parry and 2000 for a catch.
      parries.push_back(100 * GameCommonTool::GetSaveBallID_Y(y) +
                        10 * GameCommonTool::GetSaveBallID_X(x));
      // The same sweep serves blocks: x * 30 turns -3..3 into -90..90 in steps of 15.
      blocks.push_back(BlockId(y + 0.25f, x * 30));
    }
  }
  Ids celebrations{0, 300};
  for (const auto& [id, pack] : ShopDatas::DictCelebratePack()) celebrations.push_back(id);

  // A state has a clip for an id only when the table has its row.
  const struct {
    const char *trigger, *parameter, *state;
    Ids ids;
  } cases[] = {
      {"StopBall", "StopActionType", "StopBall", traps},
      {"StopBall", "StopActionType", "KeeperGather", Sums({{5000}, kSevenHeights})},
      {"PassBall", "SubActionType", "Pass", Sums({{1000, 2000, 3000, 4000}, kTurns})},
      {"PassBall", "SubActionType", "KeeperThrow", {5000}},
      {"PassBall", "SubActionType", "ThrowIn", {5002}},
      {"PassBall", "SubActionType", "Punt", {6000, 6100}},
      {"PassBall", "SubActionType", "GoalKick", {6001, 6012}},
      {"PassBall", "SubActionType", "CornerKick", {7001, 7002}},
      {"GetPassBall", "SubActionType", "GetPass",
       Sums({{1000}, kTurns, {0, 10, 20, 30, 40, 1000}})},
      {"ShootReady", "ShootType", "Shoot", Sums({{1000, 2000}, kTurns})},
      {"GetShootBall", "ShootType", "GetShoot", Sums({{2000}, kTurns, {0, 10, 20, 30, 40}})},
      {"GetShootBall", "ShootType", "FreeKickShoot", {6000}},
      {"GoalKeeperHitBall", "GoalKeeperSaveAction", "KeeperSave", Sums({{1000}, parries})},
      {"GoalKeeperCatchBall", "GoalKeeperSaveAction", "KeeperSave", Sums({{2000}, parries})},
      {"GoalKeeperCatchBall", "GoalKeeperSaveAction", "KeeperSave",
       Sums({{2050, 5050}, kSevenHeights})},
      {"JumpWithBall", "SubActionType", "JumpWithBall", {1}},
      {"Tackle", "SubActionType", "Tackle", {0}},
      {"Tackle", "SubActionType", "KeeperTackle", {5000}},
      {"Attack", "SubActionType", "Attack", {0}},
      {"HitByPlayer", "HitActionType", "BeHit", {1100, 2100}},
      {"HitByPlayer", "HitActionType", "LandMine", {101, 102}},
      {"FallDown", "HitActionType", "FallDown", Sums({{1000}, kTurns})},
      {"FallDown", "HitActionType", "Slip", {3000, 3100, 4000}},
      {"Block", "HitActionType", "Block", blocks},
      {"Celebrate", "ActionType", "Celebrate", celebrations},
      {"Dejection", "ActionType", "Dejection", {0, 1000, 1001, 1002, 1003, 1004}},
  };
  for (const auto& [trigger, parameter, state, ids] : cases) {
    // Many positions lead to the same id, and the set plays each id once.
    for (const int id : std::set(ids.begin(), ids.end())) {
      SCOPED_TRACE(fmt::format("{} {}", trigger, id));
      Restart();
      EXPECT_EQ(Fire(trigger, parameter, id), state);
      // Many ids share one state, so its name alone would not show that the clip for this id was
      // chosen.
      EXPECT_EQ(animator->CurrentState().variant, id);
      EXPECT_TRUE(ComesHome());
    }
  }
}

TEST_F(PlayerController, EveryStateLeadsHomeOrWaitsForARestart) {
  const std::set<std::string_view> waits = {
      "ThrowIn_Idle", "CornerKick_Idle", "GoalKick_Idle", "FreeKickIdle", "Wall",
      "WallJump",     "EndGameWin",      "EndGameLose",   "EndGameDraw",  "GetCup",
      "CupWinner",    "CupLoser",        "VSReady"};
  engine::AnimatorGraph graph = MatchAnimatorGraph();
  // Changed in the test's own graph, from which a controller of its own is then made.
  for (engine::AnimatorState& state : graph.states) state.variant = nullptr;
  animator->SetController(MakeShared<const engine::AnimatorController>(graph));

  for (const engine::AnimatorState& state : graph.states) {
    SCOPED_TRACE(state.name);
    Restart(state.name);
    // Two truth values that must differ: a state comes home or is listed in `waits`, never both
    // and never neither. A new state that waits for a restart has to be added to that list.
    EXPECT_NE(ComesHome(), waits.contains(state.name));

    Restart(state.name);
    // A pass is asked for together with the restart. `ForceIdle` has to win at once and take the
    // pass with it, or the second tick would leave Idle.
    animator->SetTrigger("PassBall");
    animator->SetTrigger("ForceIdle");
    EXPECT_EQ(Tick(), "Idle");
    EXPECT_EQ(Tick(), "Idle") << "nothing is left over after a restart";
  }
}

TEST_F(PlayerController, NoBlowGoesUnanswered) {
  EXPECT_EQ(Fire("HitByPlayer", "HitActionType", 100), "StormUp");
  EXPECT_EQ(Tick(120), "StormDown");
  EXPECT_EQ(Tick(30), "StormStandUp");
  EXPECT_EQ(Tick(45), "Idle");
  // The same id 100 that raised a storm under `HitByPlayer` leads elsewhere under `Block`: trigger
  // and id choose the state together.
  EXPECT_EQ(Fire("Block", "HitActionType", 100), "HitByMagicBall");
  EXPECT_TRUE(ComesHome());

  // A rebound whose type a tackle has replaced must not lie in wait for the next blow.
  Fire("FallDown", "HitActionType", 1300);
  // `HitActionType` still holds the 1300 of the fall, so this trigger finds no blow to start and
  // has to be used up without leaving the fall.
  animator->SetTrigger("HitByPlayer");
  EXPECT_EQ(Tick(), "FallDown");
  EXPECT_FALSE(animator->GetBool("HitByPlayer"));
}

TEST_F(PlayerController, HomeFollowsTheBallTheRunAndTheMoveType) {
  const struct {
    bool hadBall, run;
    int moveType;
    const char* state;
  } cases[] = {
      {false, false, 0, "Idle"},        {false, true, 0, "Run"},
      {false, true, 1, "StepByStep"},   {false, true, 31, "Run"},
      {false, true, 10, "KeeperRun"},   {false, false, 10, "KeeperIdle"},
      {true, false, 10, "HoldIdle"},    {true, true, 10, "HoldRun"},
      {false, false, 20, "Idle"},       {true, false, 0, "IdleDribble"},
      {true, false, 10, "IdleDribble"},  // he does not pick up a ball that is at his feet
      {true, true, 10, "DribbleRun"},   {false, true, 0, "Run"},
  };
  // There is no restart between rows, so each begins in the state that the row before it reached,
  // and their order matters. The same values {true, false, 10} give HoldIdle after KeeperIdle, but
  // IdleDribble after IdleDribble.
  for (const auto& [hadBall, run, moveType, state] : cases) {
    animator->SetBool("HadBall", hadBall);
    animator->SetBool("Run", run);
    animator->SetInteger("MoveOrIdleActionType", moveType);
    EXPECT_EQ(Tick(), state);
    // Forty more frames with unchanged parameters show that the state lasts and is not a stop on
    // the way to another.
    EXPECT_EQ(Tick(40), state);
  }
}

TEST_F(PlayerController, SetPieceTakersIgnoreRunningAndTheBall) {
  using namespace ActorStateName;
  for (const std::string_view state : {kThrowInIdle, kCornerKickIdle, kGoalKickIdle}) {
    Restart(state);
    animator->SetBool("Run", true);
    animator->SetBool("HadBall", true);
    // More than six seconds with both flags set, long enough to show that neither of them ever
    // moves the taker.
    EXPECT_EQ(Tick(400), state);
  }
  EXPECT_EQ(Fire("FreeKickWallIdle", "ActionType", 1), "Wall");
  EXPECT_EQ(Fire("Jump", "ActionType", 21), "WallJump");
  EXPECT_EQ(Tick(60), "Wall");
}

TEST_F(PlayerController, ActionsAreDroppedWhileDownButACelebrationWaits) {
  Fire("FallDown", "HitActionType", 1100);
  for (const char* action :
       {"StopBall", "PassBall", "GetShootBall", "Tackle", "GoalKeeperHitBall"}) {
    animator->SetTrigger(action);
  }
  // `Fire` played frame 1 of the fall, so he is still down at frame 100 and up by frame 102. A
  // trigger that had been kept would show there in place of Idle.
  EXPECT_EQ(Tick(99), "FallDown");
  EXPECT_EQ(Tick(2), "Idle");

  Fire("FallDown", "HitActionType", 1100);
  animator->SetBool("IsDelayCelebrate", true);
  EXPECT_EQ(Fire("Celebrate", "ActionType", 0), "FallDown");
  // The two calls to `Fire` took a frame each, so this is frame 102 again, where the first half of
  // the test found Idle.
  EXPECT_EQ(Tick(100), "Celebrate");
}

TEST_F(PlayerController, APassWaitsForATrapAndForNothingElse) {
  Fire("StopBall", "StopActionType", 1000);
  animator->SetBool("IsDelayForPass", true);
  EXPECT_EQ(Fire("PassBall", "SubActionType", 1100), "StopBall");
  // The trigger is not set again: the pass held back during the trap fires as soon as the flag is
  // cleared.
  animator->SetBool("IsDelayForPass", false);
  EXPECT_EQ(Tick(), "Pass");

  Restart();
  // Outside a trap the same flag holds nothing back.
  animator->SetBool("IsDelayForPass", true);
  EXPECT_EQ(Fire("PassBall", "SubActionType", 1100), "Pass");
}

TEST_F(PlayerController, ADribblerRunsAtHisSpeedAndEndsWithTheBallAtHisFeet) {
  Vec3 ball = kZero;
  // Each clip event overwrites the place, so after the run `ball` tells where the last touch left
  // it.
  animator->clip_event.Add(body, [&](const auto&) { ball = Socket("Bip001 Prop2"); });
  for (const auto& [isSprint, speed] : {std::pair{false, 3.4f}, {true, 5.f}}) {
    // Ids below 1000 turn a running dribbler by that many degrees, and those from 1000 on start
    // him in that direction. 0 asks for no change, so it is left out.
    for (const int id : Sums({{0, 1000}, {0, 45, 90, 135, 180, 225, 270, 315}})) {
      if (id == 0) continue;
      SCOPED_TRACE(id);
      Restart();
      animator->SetBool("HadBall", true);
      animator->SetBool("IsSprint", isSprint);
      animator->SetBool("Run", true);
      animator->SetInteger("ChangeDirectionID", id);
      EXPECT_EQ(Tick(), id < 1000 ? "DribbleTurn" : "DribbleStart");
      animator->SetInteger("ChangeDirectionID", 0);
      Tick(23);
      // The remainder gives both kinds one heading: 90 and 1090 both mean 90 degrees. After 1 + 23
      // = 24 frames he has to be one unit along it.
      const Vec3 heading = AngleAxis(id % 1000, kUp) * kForward;
      EXPECT_THAT(body->Position(), IsNear(heading));

      EXPECT_EQ(Tick(45), "DribbleRun");
      animator->SetBool("Run", false);
      EXPECT_EQ(Tick(16), "IdleDribble");
      // One unit from the turn or start, then about a second (45 + 16 frames) at full speed: 4.4
      // units at 3.4, and 6 in a sprint at 5.
      EXPECT_THAT(body->Position(), IsNear(heading * (1 + speed)));
      EXPECT_THAT(ball, IsNear(Socket("Bip001 Prop1")));
    }
  }
}

TEST_F(PlayerController, ClipsEndAndTouchTheBallWhereTheirRowsSay) {
  for (const auto& [id, row] : ShopDatas::DicPassBall()) {
    Restart();
    Fire("PassBall", "SubActionType", id);
    // `Fire` has already played one frame, so this reaches frame `allFrame`, where the travel has
    // to equal the row's.
    Tick(row.allFrame - 1);
    EXPECT_THAT(body->Position(), IsNear(Vec3(row.playerx, 0, row.playerz))) << id;
  }
  for (const auto& [id, row] : ShopDatas::DicSaveBall()) {
    Restart();
    Fire("GoalKeeperCatchBall", "GoalKeeperSaveAction", id);
    Tick(row.touchFrame - 1);
    EXPECT_THAT(Socket("Bip001 Prop1"), IsNear(Vec3(row.x, row.y, row.z))) << id;
  }

  std::vector<float> touches;
  Vec3 ball = kZero;
  animator->clip_event.Add(body, [&](const engine::ClipEvent& event) {
    touches.push_back(event.argument);
    ball = Socket("Bip001 Prop2");
  });
  for (const auto& [id, row] : ShopDatas::DicStopBall()) {
    // Ids from 5000 on are the keeper's gathers, which the checks on touches below leave out.
    if (id >= 5000) continue;
    Restart();
    touches.clear();
    Fire("StopBall", "StopActionType", id);
    // Stops one frame short of the contact, and the next call ends at `allFrame`. With a contact
    // at 10 of 40 frames: 1 + 8 = 9, then 9 + 31 = 40.
    Tick(row.passFrame - 2);
    EXPECT_THAT(touches, testing::IsEmpty()) << id;
    Tick(row.allFrame - row.passFrame + 1);
    // Exactly one event, whose argument is the number of frames left after the contact, 30 in that
    // example.
    EXPECT_THAT(touches, testing::ElementsAre(row.allFrame - row.passFrame)) << id;
    EXPECT_THAT(ball, IsNear(Socket("Bip001 Prop1"))) << id;
  }
}

// What the rest of the game takes for granted about the rows.
TEST_F(PlayerController, TheTablesKeepTheirTimingRules) {
  constexpr int kArmedFramesAhead = 24;
  for (const auto& [id, row] : ShopDatas::DicStopBall()) {
    // The contact of a stop also has to lie in the first half of its clip. The halving is in whole
    // numbers: 41 frames give 20, so frame 19 is the last allowed.
    EXPECT_TRUE(row.passFrame > 0 && row.passFrame < std::min(kArmedFramesAhead, row.allFrame / 2))
        << id;
  }
  for (const auto& [id, row] : ShopDatas::DicPassBall()) {
    // Restarts, from 5000 on, may take longer to reach the ball, as may the free kick, 6000, among
    // the shots below.
    EXPECT_TRUE(row.getFrame > 0 && (id >= 5000 || row.passFrame < kArmedFramesAhead)) << id;
  }
  for (const auto& [id, row] : ShopDatas::DicShootBall()) {
    EXPECT_TRUE(row.getFrame > 0 && (id == 6000 || row.shotFrame < kArmedFramesAhead)) << id;
  }
  for (const auto& [id, row] : ShopDatas::DicSaveBall()) {
    // A `standUpFrame` of 0 passes as it is; any other has to come after the touch.
    EXPECT_TRUE(row.standUpFrame == 0 || row.standUpFrame > row.touchFrame) << id;
  }
  for (const auto& [id, row] : ShopDatas::DicCelebrate()) EXPECT_LE(row.allFrame, 270) << id;
}

}  // namespace
}  // namespace soccer
