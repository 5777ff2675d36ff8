// The players' animator as one table: what interrupts anything, what chooses between states, and
// the states themselves. A trigger with no route leaves its player frozen in a "ready" action, so
// every trigger that a command fires is answered under FromAnyState.

#include "actionstates/player_controller.h"

#include <utility>

#include "actionstates/action_ids.h"
#include "actionstates/actor_state_name.h"
#include "actionstates/anim_param_key.h"
#include "actionstates/ceremony_states.h"
#include "actionstates/controller/player_clips.h"
#include "actionstates/controller/player_parameters.h"
#include "actionstates/free_kick_states.h"
#include "actionstates/poses/player_poses.h"
#include "actionstates/reaction_states.h"
#include "actionstates/utility_behaviours.h"
#include "actionstates/with_ball/dribble_states.h"
#include "actionstates/with_ball/keeper_states.h"
#include "actionstates/with_ball/trap_states.h"
#include "actionstates/without_ball/challenge_states.h"
#include "actionstates/without_ball/fall_states.h"
#include "actionstates/without_ball/kick_states.h"
#include "actionstates/without_ball/restart_states.h"
#include "actionstates/without_ball/running_states.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"

namespace soccer {
namespace {

namespace Key = ZOR_AnimParamKey;
using namespace player_clips;
using engine::AnimatorKey;
using engine::AnimatorMachine;
using engine::AnimatorState;
using engine::BehaviourFactory;
using engine::Route;
using enum ENUM_ANIM;

// One row of the table of states.
class State {
 public:
  // Makes a row from a behaviour that serves as a prototype. The action is stamped on it before
  // the factory captures its copy, as a later change would be missed. The factory copies it again
  // each time it is called, so what one copy remembers, such as the points of a free kick's
  // stroke, is not shared with another. The methods below fill in the rest of the row.
  template <class Behaviour>
  static State Of(std::string_view name, ENUM_ANIM action, Clips clips, Behaviour behaviour) {
    behaviour.currentActionName = action;
    State row;
    row.state_.name = name;
    row.state_.clips = std::move(clips);
    row.state_.behaviours = {[behaviour] { return std::make_unique<Behaviour>(behaviour); }};
    // Any state with one of these two actions counts as down, whatever its name. The tag is what
    // conditions such as "Tackle and not @down" test, and the extra behaviour goes with it, so a
    // new state with either action gets both without asking.
    if (action == beHitByTackle || action == BeHiting) {
      row.state_.tags = {"down"};
      row.state_.behaviours.push_back([] { return std::make_unique<DropActionsWhileDown>(); });
    }
    return row;
  }

  // The integer that picks the clip.
  State&& By(AnimatorKey key, AnimatorState::Latch latch = AnimatorState::Latch::kAtTransition) && {
    // Read from the animator when the clip is chosen, not while the table is built. The number has
    // to be a key of the row's clips: with SubActionType at 5002, ThrowIn plays the clip made from
    // row 5002.
    state_.variant = [key](const engine::Animator& animator) { return animator.GetInteger(key); };
    state_.latch = latch;
    // This refers to the same temporary, so a chain has to become an AnimatorState within the
    // expression that began it; a State&& kept for later would dangle.
    return std::move(*this);
  }
  State&& ByGait() && {
    state_.variant = [](const engine::Animator& animator) {
      return animator.GetBool(Key::IsSprint) ? kDribbleSprintId : kDribbleJogId;
    };
    // DribbleRun has no route that tests IsSprint, so the gait is looked up again with every
    // cycle. Read once on entry, it would leave him jogging through a sprint.
    state_.latch = AnimatorState::Latch::kEveryCycle;
    return std::move(*this);
  }
  State&& Speed(AnimatorKey key) && {
    state_.speed = key.name;
    return std::move(*this);
  }
  State&& Rated() && { return std::move(*this).Speed(Key::AnimRate); }
  State&& In(const char* machine) && {
    state_.machine = machine;
    return std::move(*this);
  }
  State&& Tag(const char* tag) && {
    state_.tags.emplace_back(tag);
    return std::move(*this);
  }
  State&& When(const char* condition, const char* to) && {
    // Routes are kept in the order of the calls, so Idle has "HadBall or Run" ahead of its switch
    // to KeeperIdle.
    state_.routes.push_back({condition, to});
    return std::move(*this);
  }
  // Leads by default to a machine and not to a state, so what follows depends on the parameters as
  // they are when the clip ends: a tackler who now has the ball goes on to dribble, and one
  // without it runs or stands.
  State&& Then(const char* to = "Home") && { return std::move(*this).When("end", to); }
  // Standing or running, with or without the ball, until the condition holds.
  State&& HomeUntil(const char* condition, const char* to = "Home") && {
    // The tag lets a goal be celebrated from here even while IsDelayCelebrate is set, through
    // "Celebrate and @home". The dribbles give "OnFoot" as their way out, which skips the choice
    // of a held ball.
    return std::move(*this).Tag("home").When(condition, to);
  }

  // Moves the contents out, so a row can be converted once. Being limited to rvalues, it refuses a
  // named State without std::move.
  operator AnimatorState() && { return std::move(state_); }

 private:
  AnimatorState state_;
};

// Takes just the behaviour's type, made with its defaults, or one already set up, as for
// KeeperTackle, where the type is deduced.
template <class Behaviour>
State Row(std::string_view name, ENUM_ANIM action, Clips clips, Behaviour behaviour = {}) {
  return State::Of(name, action, std::move(clips), std::move(behaviour));
}

template <class Behaviour>
std::vector<BehaviourFactory> With() {
  return {[] { return std::make_unique<Behaviour>(); }};
}

Clips Both(Clips some, Clips others) {
  // An id that `some` already has stays behind in `others`, so the first list wins. Punt needs two
  // lists because a single range from 6000 to 6100 would also take in 6001 to 6012, which belong
  // to GoalKick.
  some.merge(others);
  return some;
}

Anim_Tackle KeepersDive() {
  Anim_Tackle dive;
  dive.isGKPounce = true;
  return dive;
}

// clang-format off
std::vector<Route> FromAnyState() {
  // Narrow conditions stand above the broad ones that would also match. GetShootBall with
  // ShootType 6000 has to reach FreeKickShoot before the plain row sends it to GetShoot, whose
  // clips run from 1000 to 2999. A number depends on its trigger: 100 means StormUp with
  // HitByPlayer but HitByMagicBall with Block. A blow whose type fits no row, say FallDown with
  // 2000, leads to "Home" if he is not down already. During a trap, a pass also needs
  // IsDelayForPass to be false.
  return {
    {"ForceIdle",                                                   "Standing"},
    {"ForceGetBall",                                                "IdleDribble"},

    {"FreeKickIdle",                                                "FreeKickIdle"},
    {"FreeKickWallIdle",                                            "Wall"},
    {"GetCupHold",                                                  "GetCup"},
    {"GetCupCaculate",                                              "CupWinner"},
    {"GetCupCongratulation",                                        "CupLoser"},
    {"EndGameWin",                                                  "EndGameWin"},
    {"EndGameLose",                                                 "EndGameLose"},
    {"EndGameDraw",                                                 "EndGameDraw"},

    {"FallDown and HitActionType >= 3000",                          "Slip"},
    {"FallDown and HitActionType >= 1100 and HitActionType <= 1800", "FallDown"},
    {"HitByPlayer and HitActionType == 100",                        "StormUp"},
    {"HitByPlayer and HitActionType == 101",                        "LandMine"},
    {"HitByPlayer and HitActionType == 102",                        "LandMine"},
    {"HitByPlayer and HitActionType == 1100",                       "BeHit"},
    {"HitByPlayer and HitActionType == 2100",                       "BeHit"},
    {"Block and HitActionType == 100",                              "HitByMagicBall"},
    {"Block and HitActionType >= 10 and HitActionType <= 32",       "Block"},
    // A second blow has replaced the type of the first before it could play.
    {"FallDown and @down or HitByPlayer and @down or Block and @down", ""},
    {"FallDown or HitByPlayer or Block",                            "Home"},

    // Not every action clears the delay, so being home again ends it too.
    {"Celebrate and not IsDelayCelebrate or Celebrate and @home",   "Celebrate"},
    {"Dejection and not IsDelayCelebrate or Dejection and @home",   "Dejection"},

    {"GoalKeeperCatchBall and not @down",                           "KeeperSave"},
    {"GoalKeeperHitBall and not @down",                             "KeeperSave"},
    {"GetShootBall and not @down and ShootType == 6000",            "FreeKickShoot"},
    {"GetShootBall and not @down",                                  "GetShoot"},
    {"GetPassBall and not @down",                                   "GetPass"},
    {"StopBall and not @down and StopActionType >= 5000",           "KeeperGather"},
    {"StopBall and not @down",                                      "StopBall"},
    {"ShootReady and not @down",                                    "Shooting"},
    {"PassBall and not @down and not @trapping",                    "Passing"},
    {"PassBall and @trapping and not IsDelayForPass",               "Passing"},
    {"JumpWithBall and not @down",                                  "JumpWithBall"},
    {"Tackle and not @down and SubActionType == 5000",              "KeeperTackle"},
    {"Tackle and not @down",                                        "Tackle"},
    {"Attack and not @down",                                        "Attack"},
    {"DropBall and not @down",                                      "IdleDribble"},
  };
}

// A machine plays no clip itself: it is a named choice that leads to a state or to another
// machine. Where he enters matters. A keeper with the ball and MoveOrIdleActionType at 10 gets
// HoldRun or HoldIdle from Home, but the same values met at OnFoot give DribbleRun or IdleDribble.
std::vector<AnimatorMachine> Machines() {
  // Order matters within each list. A ChangeDirectionID of 1000 passes both "> 0" and ">= 1000",
  // so the higher test comes first and gives DribbleStart, whose clips run from 1000 to 1315; 45
  // falls through to DribbleTurn, with 45 to 315. Rows with HadBall precede those with Run alone,
  // or a dribbler would run as if he had no ball. In "Passing", a new SubActionType outside 1000
  // to 4999, the range of Pass, needs a row here as well as a clip in its state.
  return {
    {"Home", {}, {
      {"HadBall and MoveOrIdleActionType == 10 and Run",   "HoldRun"},
      {"HadBall and MoveOrIdleActionType == 10",           "HoldIdle"},
      {"",                                                 "OnFoot"}}},
    // Never picks the ball up: a keeper's last move order may arrive after he has dropped it.
    {"OnFoot", {}, {
      {"HadBall and ChangeDirectionID >= 1000",            "DribbleStart"},
      {"HadBall and ChangeDirectionID > 0",                "DribbleTurn"},
      {"HadBall and Run",                                  "DribbleRun"},
      {"HadBall",                                          "IdleDribble"},
      {"Run and MoveOrIdleActionType == 10",               "KeeperRun"},
      {"Run and MoveOrIdleActionType == 1",                "StepByStep"},
      {"Run",                                              "Run"},
      {"",                                                 "Standing"}}},
    {"Standing", With<Anim_IdleWithoutBallMachine>(), {
      {"MoveOrIdleActionType == 10",                       "KeeperIdle"},
      {"",                                                 "Idle"}}},
    // These two choose the variant on entry, so first-time kicks and free kicks stay outside.
    {"Passing", With<Anim_PassMachine>(), {
      {"SubActionType == 5000",                            "KeeperThrow"},
      {"SubActionType == 5002",                            "ThrowIn"},
      {"SubActionType == 6000 or SubActionType == 6100",   "Punt"},
      {"SubActionType == 6001 or SubActionType == 6012",   "GoalKick"},
      {"SubActionType == 7001 or SubActionType == 7002",   "CornerKick"},
      {"",                                                 "Pass"}}},
    {"Shooting", With<Anim_ShootMachine>(), {
      {"",                                                 "Shoot"}}},
  };
}

// Routes name states by text, so renaming one means changing its row and each route that leads to
// it. To follow one through: Tackle with SubActionType 5000 goes to KeeperTackle, and with another
// number to the state Tackle; the number then picks the clip, and its end leads to Home. Longer
// reactions are chains: StormUp, StormDown and StormStandUp take 120, 30 and 45 frames, 195 in
// all, and he counts as down throughout.
std::vector<AnimatorState> States() {
  using namespace ActorStateName;
  // For rows whose number is looked up once the state has been entered, not at the transition. The
  // endings of a match use it for ActionType.
  constexpr auto kAfterEntry = AnimatorState::Latch::kAfterEntry;
  // Steering is read in the middle half of a cycle, standing too: a longer one would feel like lag.
  constexpr int kDribbleIdleFrames = 18;

  // A way out that holds as soon as a state is chosen would send him straight back to the choice.
  // Run is therefore chosen when MoveOrIdleActionType is neither 1 nor 10, and left when it
  // becomes either. Turns differ: a ChangeDirectionID above 0 both starts one and ends it, so a
  // new turn can cut in on the one being played. States with no route of their own, such as GetCup
  // and the endings, last until a trigger of FromAnyState takes over.
  return {
    // Without the ball. The run cycles are made for 4 m/s.
    Row<Anim_IdleWithoutBall>("Idle", withoutBall_idle, Looping(150)).In("Standing")
        .HomeUntil("HadBall or Run").When("MoveOrIdleActionType == 10", "KeeperIdle"),
    Row<Anim_IdleWithoutBallGoalKeeper>("KeeperIdle", withoutBall_idle, Looping(90)).In("Standing")
        .HomeUntil("HadBall or Run").When("MoveOrIdleActionType != 10", "Idle"),
    Row<Anim_RunWithoutBall>("Run", withoutBall_run, Looping(36)).Speed(Key::RunSpeed)
        .HomeUntil("HadBall or not Run or MoveOrIdleActionType == 1 or MoveOrIdleActionType == 10"),
    Row<Anim_RunWithoutStepByStep>("StepByStep", withoutBall_run, Looping(30)).Speed(Key::RunSpeed)
        .HomeUntil("HadBall or not Run or MoveOrIdleActionType != 1"),
    Row<Anim_RunWithoutBallGoalKeeeper>("KeeperRun", withoutBall_run, Looping(30))
        .Speed(Key::RunSpeed).HomeUntil("HadBall or not Run or MoveOrIdleActionType != 10"),

    // With the ball.
    Row<Anim_IdleDribble>("IdleDribble", drible_idle, Looping(kDribbleIdleFrames))
        .HomeUntil("not HadBall or ChangeDirectionID > 0 or Run", "OnFoot"),
    Row<Anim_CrossSide>("DribbleStart", drible_startRun, DribbleTurns(1000, 1315))
        .By(Key::ChangeDirectionID).Speed(Key::RunSpeed)
        .HomeUntil("not HadBall or ChangeDirectionID > 0 or end", "OnFoot"),
    Row<Anim_CrossSide>("DribbleTurn", drible_changeSide, DribbleTurns(45, 315))
        .By(Key::ChangeDirectionID).Speed(Key::RunSpeed)
        .HomeUntil("not HadBall or ChangeDirectionID > 0 or end", "OnFoot"),
    Row<Anim_DribbleRun>("DribbleRun", drible_run, DribbleCycles()).ByGait().Speed(Key::RunSpeed)
        .HomeUntil("not HadBall or ChangeDirectionID > 0 or not Run and end", "OnFoot"),
    Row<Anim_JumpWithBall>("JumpWithBall", jumpWithBall, Jumps()).By(Key::SubActionType)
        .Then("OnFoot"),
    Row<Anim_StopBall>("StopBall", stopBall, Traps()).By(Key::StopActionType).Rated()
        .Tag("trapping").Then(),

    // The keeper's hands.
    Row<Anim_KeeperPounceCatch>("KeeperGather", GKsaveBall, Gathers()).By(Key::StopActionType)
        .Rated().Then(),
    Row<Anim_KeeperCatchBall>("KeeperSave", GKsaveBall, Saves()).By(Key::GoalKeeperSaveAction)
        .Rated().Then(),
    Row<Anim_IdleHoldBallGoalKeeper>("HoldIdle", keeperHoldBallIdle, Holding(90, kInArms))
        .HomeUntil("not HadBall").When("Run", "HoldRun"),
    Row<Anim_MoveHoldBallGoalKeeper>("HoldRun", keeperHoldBallRun, Holding(36, kInArms))
        .Speed(Key::RunSpeed).HomeUntil("not HadBall").When("not Run", "HoldIdle"),

    // Passes and shots.
    Row<Anim_Pass>("Pass", pass, Passes(1000, 4999))
        .In("Passing").By(Key::SubActionType).Then(),
    Row<Anim_TrowPass>("KeeperThrow", pass, PassesFromHands(5000, 5000, kInArms))
        .In("Passing").By(Key::SubActionType).Then(),
    Row<Anim_ThrowInPass>("ThrowIn", pass, PassesFromHands(5002, 5002, kOverhead))
        .In("Passing").By(Key::SubActionType).Then(),
    Row<Anim_KickLong_FromHand>("Punt", pass, Both(PassesFromHands(6000, 6000, kInArms),
                                                   PassesFromHands(6100, 6100, kInArms)))
        .In("Passing").By(Key::SubActionType).Then(),
    Row<Anim_GoalKickPass>("GoalKick", pass, Passes(6001, 6012))
        .In("Passing").By(Key::SubActionType).Then(),
    Row<Anim_CornerKickPass>("CornerKick", pass, Passes(7001, 7002))
        .In("Passing").By(Key::SubActionType).Then(),
    Row<Anim_GetPass>("GetPass", pass, Passes(1000, 4999)).By(Key::SubActionType).Rated().Then(),
    Row<Anim_ShootNormall>("Shoot", shooting, Shots(1000, 2999))
        .In("Shooting").By(Key::ShootType).Then(),
    Row<Anim_GetShoot>("GetShoot", shooting, Shots(1000, 2999)).By(Key::ShootType).Rated().Then(),
    Row<Anim_FreeKickShoot>("FreeKickShoot", shooting, Shots(6000, 6000)).By(Key::ShootType).Then(),

    // Challenges.
    Row<Anim_Tackle>("Tackle", Tackle, Tackles(0, 4999)).By(Key::SubActionType).Rated().Then(),
    Row("KeeperTackle", Tackle, Tackles(5000, 5000), KeepersDive()).By(Key::SubActionType).Then(),
    Row<Anim_AttackBump>("Attack", attacking, Charges()).By(Key::SubActionType).Then(),

    // Down: whatever he is told to do meanwhile is dropped.
    Row<Anim_BeHit>("BeHit", BeHiting, Staggers()).By(Key::HitActionType).Rated().Then(),
    Row<Anim_FallDown>("FallDown", beHitByTackle, Falls(1100, 1800)).By(Key::HitActionType)
        .Rated().Then(),
    Row<Anim_FallDownBannanaThunder>("Slip", beHitByTackle, Falls(3000, 4000))
        .By(Key::HitActionType).Rated().Then(),
    Row<Anim_MoveByLandMine>("LandMine", BeHiting, Once(72, {101, 102})).By(Key::HitActionType)
        .Then("GetUp"),
    Row<Anim_MoveByStormUp>("StormUp", BeHiting, Once(120)).Then("StormDown"),
    Row<Anim_MoveByStormDown>("StormDown", BeHiting, Once(30)).Then("StormStandUp"),
    Row<Anim_MoveByStormStandUp>("StormStandUp", BeHiting, Once(45)).Then(),
    Row<Anim_MoveByAnim>("Block", BeHiting, Once(30, {10, 11, 12, 20, 21, 22, 30, 31, 32}))
        .By(Key::HitActionType).Then(),
    Row<Anim_HitByMagicBallUp>("HitByMagicBall", BeHiting, Once(60)).When("StandUp", "GetUp"),
    // The storm's behaviour, because it brings his marker to where he has been thrown.
    Row<Anim_MoveByStormStandUp>("GetUp", BeHiting, Once(45)).Then(),

    // Set pieces. Only triggers end these: the AI and the thrower's ball set "Run" and "HadBall".
    Row<Anim_ThrowInIdle>(kThrowInIdle, readyThrowIn, Holding(90, kOverhead)),
    Row<Anim_CornerKickIdle>(kCornerKickIdle, withoutBall_idle, Looping(150)),
    Row<Anim_Keeper_GoalKickIdle>(kGoalKickIdle, withoutBall_idle, Looping(150)),
    Row<Anim_FreeKickIdle>("FreeKickIdle", withoutBall_idle, Looping(150)),
    // After a jump the action type is still that of the jump.
    Row<Anim_MoveFreeKickWall>("Wall", withoutBall_idle, Looping(120, {0, 1, 10, 11, 20, 21}))
        .By(Key::ActionType).When("Jump", "WallJump"),
    Row<Anim_MoveByAnim>("WallJump", None, Once(54, {10, 11, 20, 21})).By(Key::ActionType)
        .Then("Wall"),

    // Goals and the end of the match.
    Row<Anim_Celebrate>("Celebrate", None, Celebrations()).By(Key::ActionType).Then(),
    Row<Anim_Dejection>("Dejection", None, Celebrations()).By(Key::ActionType).Then(),
    Row<Anim_EndMatch>("EndGameWin", None, Looping(90, {0, 1}))
        .By(Key::ActionType, kAfterEntry).Rated(),
    Row<Anim_EndMatch>("EndGameLose", None, Looping(180, {0, 1}))
        .By(Key::ActionType, kAfterEntry).Rated(),
    Row<Anim_EndMatch>("EndGameDraw", None, Looping(150, {0, 1}))
        .By(Key::ActionType, kAfterEntry).Rated(),
    Row<Anim_GetCup>("GetCup", None, CupLift()),
    Row<Anim_GetCupCaculate>("CupWinner", None, Looping(90, {0, 1, 2})).By(Key::ActionType),
    Row<Anim_GetCupCaculate>("CupLoser", None, Looping(120, {0, 1, 2})).By(Key::ActionType),

    // No match leads to these; they can be played by name.
    Row<ZOR_ActionBase>(kVersusPose, None, Looping(150)),
    Row<Anim_ReadyForDribbleRun>("ReadyForDribbleRun", drible_startRun, Once(12)).Then(),
    Row<Anim_DefendHitByPlayer>("DefendHitByPlayer", drible_idle, Once(30)).Then(),
    Row<Anim_CatchBallReady>("CatchBallReady", None, Once(120))
        .When("CatchBallWaitting", "WaitingForBall").Then(),
    Row<Anim_WaittingForGetBallBase>("WaitingForBall", None, Once(18)).Then(),
    Row<Anim_Keeper_Idle>("KeeperAtEase", withoutBall_idle, Once(150)).Then(),
    Row<Anim_ShootNormall2>("DummyShot", shooting, Shots(1000, 2999)).By(Key::ShootType).Then(),
    Row<Anim_BeatKick>("BeatKick", attacking, Once(30)).Then(),
    Row<Anim_HitByBallUp>("HitByBallUp", BeHiting, Looping(40))
        .When("FallDownUnground", "HitByBallDown"),
    Row<Anim_HitByBallDown>("HitByBallDown", BeHiting, Once(24)).Then("HitByBallLying"),
    Row<Anim_HitByBallLying>("HitByBallLying", BeHiting, Looping(90)).When("StandUp", "GetUp"),
    Row<Anim_MoveByMagicBallUp>("MoveByMagicBallUp", BeHiting, Once(60)).Then("GetUp"),
    Row<Anim_AddVelocityY>("AddVelocityY", None, Once(30)).Then(),
    Row<Anim_EnterClose>("EnterClose", None, Once(1)).Then(),
  };
}
// clang-format on

[[maybe_unused]] const bool kRegistered =
    engine::RegisterAnimatorGraph(kMatchAnimatorControllerPath, MatchAnimatorGraph);

}  // namespace

// The registration above runs as a static initialiser and ties this function to
// kMatchAnimatorControllerPath. Each call builds the tables anew and keeps nothing.
engine::AnimatorGraph MatchAnimatorGraph() {
  // The order of the sockets has to match kHeldSocket and kTouchSocket, the indexes 0 and 1 into a
  // clip's sockets; exchanged, the held ball and the touch would trade places. A name used in a
  // condition must be among the parameters, and the destination of a route among the states or
  // machines.
  return {.name = "of the players",
          .parameters = PlayerParameters(),
          .states = States(),
          .machines = Machines(),
          .from_any_state = FromAnyState(),
          .sockets = {"Bip001 Prop1", "Bip001 Prop2"},
          .bone_prefix = "Bip001",
          .chest_bone = "Bip001 Spine2",
          .head_bone = "Bip001 Head",
          .pose = PlayerPoses()};
}

// Goes by the path instead of calling MatchAnimatorGraph, so it depends on the registration. The
// result is const, so one player cannot change the graph for another through it.
Shared<const engine::AnimatorController> MatchAnimatorController() {
  return engine::LoadAnimatorController(kMatchAnimatorControllerPath);
}

}  // namespace soccer
