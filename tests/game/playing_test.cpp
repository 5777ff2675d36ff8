// A match under the user's fingers, on the default keys. Blue attacks to the right.

#include "actors/actor_ability.h"
#include "actors/player_behaviour_manager.h"
#include "foundation/tools/vectors.h"
#include "game/staged_match.h"
#include "gamedata/global_game_settings.h"
#include "match/match_cues.h"
#include "match/props/attack_prop_team_manager.h"
#include "proto/ball_play.pb.h"
#include "proto/contact.pb.h"
#include "proto/props.pb.h"
#include "sim/stall_watch.h"

namespace soccer::test {
namespace {

constexpr Key kSprint = Key::Space;
constexpr Key kPass = Key::J;   // defending: charge
constexpr Key kShoot = Key::K;  // defending: slide
constexpr Key kJump = Key::O;   // defending: switch

// Members are built before the constructor body runs, so `game` is there when KickOff is called. A
// test then begins in open play with the AIs switched off, and one that needs a thinking player
// enables him itself.
class Playing : public StagedMatch {
 protected:
  Playing() {
    // The speeds expected below depend on the sprint key alone, so the setting is turned off
    // before the match starts.
    GlobalGameSettings::SetIsOpenAutoSprint(false);
    KickOff(game);
    ClearThePitch();
  }

  static Player Steered() { return Match().controlPlayerByUser; }
  static bool Is(const Player& player, ENUM_ANIM action) {
    return player->currentActionName == action;
  }
  // Holds the keys for that direction, and no others.
  void Steer(Vec3 direction) {
    // A diagonal holds two keys: 45 degrees from kRight gives 0.71 on both axes. The 0.1 margin
    // ignores the tiny remainder that a rotation leaves on an axis that should be zero, and kZero
    // lifts the four keys.
    engine::Input& keys = engine::Input::Instance();
    keys.FeedKey(Key::D, direction.x > 0.1f);
    keys.FeedKey(Key::A, direction.x < -0.1f);
    keys.FeedKey(Key::W, direction.z > 0.1f);
    keys.FeedKey(Key::S, direction.z < -0.1f);
  }
  void Tap(Key key) { game.Hold(key, 50ms); }
  float SpeedOver(Game::Duration time) {
    // Measures the straight line between start and end, not the path, so a turn on the way lowers
    // the result. The steered player is looked up again afterwards, so the cursor must stay with
    // one player meanwhile.
    const Vec3 from = Steered()->Position();
    game.Run(time);
    return Distance(from, Steered()->Position()) / static_cast<float>(time.count());
  }
  void WaitForKickBy(const Player& player, Game::Duration limit = 2s) {
    // A loose ball is not enough. The pass data must also name this player, so that data left from
    // another player's pass does not end the wait.
    game.RunUntil(
        [&] {
          return !Ball().playerActor && Ball().passData && Ball().lastPlayerActor == player &&
                 Ball().passData->l_passplayerid() == player->playerID;
        },
        limit);
  }
  // The user has the red striker in front of him, on the ball.
  void Defend(Vec3 striker_facing) {
    // The blue defender stands 1.6 to the goal side, facing the striker. A facing of -kRight
    // therefore has the two face to face, and kRight turns the striker's back to him. The cursor
    // is moved by hand because giving red the ball does not say which blue player has it.
    GiveBall(Red(5), kZero, striker_facing);
    Place(Blue(2), {-1.6f, 0, 0});
    Match().SwitchControl1PlayerByPlayer(Blue(2));
    game.Run(0.2s);
  }

  Game game{{.start = Start::kEmpty}};
};

TEST_F(Playing, ADribblerStartsTurnsSprintsAndStopsWithTheBallAtHisFeet) {
  const Player striker = Blue(5);
  GiveBall(striker, {-20, 0, -2});
  game.Run(0.5s);
  Steer(kRight);
  EXPECT_LE(TimeUntil(game, [&] { return Is(striker, ENUM_ANIM::drible_startRun); }), 0.3f);
  game.Run(1s);
  // The second before this keeps the start-up out of the average. The bands do not overlap: 3.1 to
  // 3.7 for a dribble, 4.4 to 5.6 for a sprint.
  EXPECT_NEAR(SpeedOver(2s), 3.4, 0.3);
  game.Hold(kSprint).Run(1s);
  EXPECT_NEAR(SpeedOver(1.5s), 5, 0.6);
  game.Release(kSprint);

  // Eight turns of 45 degrees make a full circle, so the last direction is kRight again.
  for (int turn = 1; turn <= 8; ++turn) {
    SCOPED_TRACE(turn);
    const Vec3 direction = AngleAxis(45.f * turn, kUp) * kRight;
    Steer(direction);
    EXPECT_LE(TimeUntil(game, [&] { return Is(striker, ENUM_ANIM::drible_changeSide); }), 0.31f);
    // The run grows from 0.65 s to 1 s, so no two turns follow the same stretch of running. A dot
    // product above 0.99 means he faces within about 8 degrees of the keys.
    game.Run(0.6s + turn * 50ms);
    EXPECT_GT(Dot(striker->Forward(), direction), 0.99f);
  }
  Steer(kZero);
  game.Run(1.5s);
  // Less than 0.05 over half a second allows a drift of under 0.025 once he has had 1.5 s to stop.
  EXPECT_LT(SpeedOver(0.5s), 0.05f);
  EXPECT_EQ(Ball().playerActor, striker);
  EXPECT_LT(ToBall(striker), 0.7f);
}

TEST_F(Playing, ATapPassesAlongTheGroundAndControlGoesWithTheBall) {
  GiveBall(Blue(5), {-10, 0, 0});
  Place(Blue(3), {0, 0, 0}, -kRight);
  // ClearThePitch switched his AI off, and he has to receive the pass himself.
  Blue(3)->aiPlayer->SetEnabled(true);
  game.Run(0.5s);
  Tap(kPass);
  WaitForKickBy(Blue(5));
  EXPECT_EQ(Ball().BallState, protobuf::passAir);

  // The largest moves of the ball and the receiver between two checks. A ball that jumped to his
  // feet, or a receiver who jumped to the ball, would show as one long step even if the pass ended
  // well.
  float longest_step = 0, longest_stride = 0;
  Vec3 ball = BallPosition(), receiver = Blue(3)->Position();
  game.RunUntil(
      [&] {
        // The exchange stores the new position and returns the old one, so Distance gets before
        // and after. The other argument does not read `ball`, so the order in which the two are
        // evaluated makes no difference.
        longest_step =
            std::max(longest_step, Distance(std::exchange(ball, BallPosition()), BallPosition()));
        longest_stride =
            std::max(longest_stride,
                     Distance(std::exchange(receiver, Blue(3)->Position()), Blue(3)->Position()));
        return Ball().playerActor == Blue(3) && Ball().BallState == protobuf::dribbling;
      },
      4s);
  EXPECT_LT(ToBall(Blue(3)), 0.8f);
  EXPECT_LT(longest_step, 0.35f);
  EXPECT_LT(longest_stride, 0.2f);
  EXPECT_EQ(Steered(), Blue(3));
}

TEST_F(Playing, ADoubleTapLoftsThePass) {
  GiveBall(Blue(5), {-10, 0, 0});
  Place(Blue(3), {6, 0, 0}, -kRight);
  game.Run(0.5s);
  Tap(kPass);
  // The presses last from 0 to 50 ms and from 100 to 150 ms, so the second comes while the first
  // pass is still being prepared.
  game.Run(50ms);
  Tap(kPass);
  WaitForKickBy(Blue(5));
  // Height is what tells this pass from a single tap's, which stays along the ground.
  game.RunUntil([] { return BallPosition().y > 1.5f; }, 1s);
}

TEST_F(Playing, ShootDuringAPassGivesAFirstTimeShot) {
  GiveBall(Blue(5), {6, 0, 0});
  Place(Blue(3), {17, 0, 0}, -kRight);
  Blue(3)->aiPlayer->SetEnabled(true);
  game.Run(0.5s);
  Tap(kPass);
  WaitForKickBy(Blue(5));
  // The ball has 11 to travel, so 0.2 s after the kick it is still on its way and the key counts
  // for the receiver, not the passer.
  game.Run(0.2s);
  Tap(kShoot);
  game.RunUntil(
      [] {
        // Tested at each check on the way, since a stop followed by a shot would also end in
        // shootAir.
        EXPECT_FALSE(Is(Blue(3), ENUM_ANIM::stopBall));
        return Ball().BallState == protobuf::shootAir;
      },
      3s);
  EXPECT_EQ(Ball().lastPlayerActor, Blue(3));
}

// Only an opponent whom the shot would pass within a metre of goes for a block, and then the ball
// comes off him.
TEST_F(Playing, AShotIsBlockedOnlyByAnOpponentInItsPath) {
  const auto shoot_past = [&](const Player& bystander, float aside) {
    // Clearing first sends the previous case's bystander back to the touch line; otherwise he
    // would still stand in the way of the next shot.
    ClearThePitch();
    GiveBall(Blue(5), {8, 0, 0});
    Place(bystander, {17, 0, aside}, -kRight);
    game.Run(0.5s);
    Tap(kShoot);
    game.RunUntil([] { return Ball().BallState == protobuf::shootAir; }, 3s);
  };
  const struct {
    const char* name;
    bool is_opponent;
    float aside;
    bool blocks;
  } cases[] = {
      {"an opponent in its path", true, 0, true},
      {"an opponent beside its path", true, 1.5f, false},
      {"a team-mate in its path", false, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Player bystander = c.is_opponent ? Red(3) : Blue(3);
    shoot_past(bystander, c.aside);
    bool goes_for_it = false;
    game.RunUntil(
        [&] {
          // Collected over the whole flight, because the action may be gone again by the time the
          // ball is past. The wait ends at x = 19, two beyond the bystander.
          goes_for_it |= IsOneOf(bystander->actionAfterGetBall, EENUM_AFTER_GET_BALL::canSendBlock,
                                 EENUM_AFTER_GET_BALL::block);
          return BallPosition().x > 19;
        },
        1s);
    EXPECT_EQ(goes_for_it, c.blocks);
  }

  shoot_past(Red(3), 0);
  // The cases above only look at what he chooses, with his AI off. Here it is switched on, and he
  // must really touch the ball.
  Red(3)->aiPlayer->SetEnabled(true);
  game.RunUntil([] { return Ball().lastPlayerActor == Red(3); }, 1s);
  // The shot travels towards +x, so a negative x means that the ball came back off him.
  EXPECT_LT(Ball().GetCurrentVelocity(false).x, 0);
}

TEST_F(Playing, InDefenceTheLabelsChangeAndSwitchMovesTheCursor) {
  GiveBall(Blue(5), kZero);
  // The label must be seen first, or its absence later would not prove that it changed.
  game.WaitFor("Shoot");
  Defend(-kRight);
  Place(Blue(1), {-6, 0, 0});
  game.WaitUntilGone("Shoot").WaitFor("Switch");
  Tap(kJump);
  EXPECT_EQ(Steered(), Blue(1));
}

// Against the red striker on the ball at the centre spot, blue's players between him and blue's
// goal (at -x) are goal-side. Another gets the cursor only when 1.8 m nearer to the ball.
TEST_F(Playing, TheSwitchPrefersAGoalSideDefenderUnlessAnotherIsClearlyNearer) {
  // Distances from the centre spot: in the first row the beaten player is 2.7 away against 4, a
  // lead of 1.3, which is too little. In the second he is 1.8 away, a lead of 2.2, and gets the
  // cursor. In the third he leads the expected player by 4.2 but the steered one by only 0.2, and
  // the cursor must still go to the goal-side player.
  const struct {
    const char* name;
    Vec3 steered, goal_side, beaten;
    int expected;
  } cases[] = {
      {"the goal-side player", {-12, 0, 6}, {-4, 0, 0}, {2.5f, 0, 1}, 2},
      {"a player beaten but far nearer", {-12, 0, 6}, {-4, 0, 0}, {1, 0, 1.5f}, 3},
      {"the next goal-side player, as the nearest is steered",
       {-2, 0, 0},
       {-6, 0, 0},
       {1, 0, 1.5f},
       1},
  };
  GiveBall(Red(5), kZero, -kRight);
  // These two are goal-side as well, but over 22 from the spot, too far to compete.
  Place(Blue(4), {-20, 0, 10});
  Place(Blue(5), {-20, 0, -10});
  for (const auto& row : cases) {
    // The cursor has to leave the steered player, so the row that expects Blue(1) steers Blue(2)
    // and swaps their parts.
    const Player steered = row.expected == 1 ? Blue(2) : Blue(1);
    const Player goal_side = row.expected == 1 ? Blue(1) : Blue(2);
    Place(steered, row.steered);
    Place(goal_side, row.goal_side);
    Place(Blue(3), row.beaten);
    Match().SwitchControl1PlayerByPlayer(steered);
    game.Run(0.2s);  // past the last switch, and past the distances kept from before
    Match().SwitchControl1Player();
    EXPECT_EQ(Steered(), Blue(row.expected)) << row.name;
  }
}

TEST_F(Playing, ASlideFellsTheDribblerAndWinsTheBall) {
  Defend(-kRight);
  Tap(kShoot);
  // The further 2 s let the slide finish and the ball come under the winner's control.
  game.RunUntil([] { return Is(Red(5), ENUM_ANIM::beHitByTackle); }, 1s).Run(2s);
  EXPECT_EQ(Ball().playerActor, Blue(2));
  EXPECT_LT(ToBall(Blue(2)), 1);
}

TEST_F(Playing, ADribblerWhoJumpsTheSlideStaysUp) {
  GiveBall(Blue(5), kZero);
  Place(Red(2), {3, 0, 0}, -kRight);
  game.Run(0.5s);
  protobuf::AttackParam slide;
  slide.set_attackindex(1);
  // The slider stands at x = 3 and the dribbler at 0, so the slide goes towards -x. The command is
  // sent directly because no key steers a red player.
  slide.mutable_moveinfo()->mutable_turnangle()->set_x(-1);
  PlayerBehaviourManager::SendCommondTackle(Red(2), 0, slide, 0);
  Tap(kJump);
  game.RunUntil([] {
    EXPECT_FALSE(Is(Blue(5), ENUM_ANIM::beHitByTackle));
    // This would hold at once if neither clip had begun; the tap before it gives both time to
    // start. Waiting for both to end means the positions are compared after the two have passed
    // each other.
    return !Is(Blue(5), ENUM_ANIM::jumpWithBall) && !Is(Red(2), ENUM_ANIM::Tackle);
  });
  EXPECT_GT(Blue(5)->Position().x, Red(2)->Position().x);
  EXPECT_EQ(Ball().playerActor, Blue(5));
}

TEST_F(Playing, AChargeIntoTheBackOfAShellRebounds) {
  Red(5)->actorAbility->is_haveShell = true;
  // The striker faces away, so the charge meets his back.
  Defend(kRight);
  Tap(kPass);
  // It is the charging player who must be knocked, not the one he ran into.
  game.RunUntil([] { return Is(Blue(2), ENUM_ANIM::BeHiting); }, 1.5s);
}

TEST_F(Playing, AHeldSprintDrainsStaminaAndSlowsThePlayer) {
  // Red has the ball, so the steered defender runs without it and only sprinting affects his pace.
  Defend(kRight);
  Place(Blue(2), {-20, 0, -6});
  game.Hold(kSprint);
  // One second to reach full pace, three to measure, then four back the other way, which keeps him
  // on the pitch however many laps he runs.
  const auto run_a_lap = [&] {
    Steer(kRight);
    game.Run(1s);
    const float speed = SpeedOver(3s);
    Steer(-kRight);
    game.Run(4s);
    return speed;
  };
  const float fresh = run_a_lap();
  // At most five more laps, 40 s of sprinting, ending early once his stamina is used up. The final
  // lap is then run tired and compared with the first.
  for (int lap = 0; lap < 5 && Blue(2)->actorAbility->f_currentStamina > 0; ++lap) run_a_lap();
  EXPECT_LT(Blue(2)->actorAbility->f_currentStamina, 30);
  EXPECT_LT(run_a_lap(), fresh - 0.2f);
}

TEST_F(Playing, TheThrowerCannotBeTackled) {
  // Blue touches the ball last before it crosses the touch line, so red gets the throw and the
  // user's side defends it.
  Kick(Blue(1), {0, 1, -12}, {0, 1, -10});
  // The flag is still false while the ball rolls out, so its rise must be seen before its fall;
  // waiting only for the fall would end at once.
  game.RunUntil([] { return Match().isStopPlayerLogic; }, 2s);
  game.RunUntil([] { return !Match().isStopPlayerLogic; }, 4s).Run(0.2s);
  // One and a half in from the thrower on the pitch side, facing him, so the slide goes straight
  // at him.
  Place(Steered(), Match().playerThrowIn->Position() + kForward * 1.5f, -kForward);
  Tap(kShoot);
  game.Run(1s);
  EXPECT_TRUE(Is(Match().playerThrowIn, ENUM_ANIM::readyThrowIn));
}

TEST_F(Playing, AKeeperCarriesTheBallInHisAreaAndPutsItDownToLeaveIt) {
  Place(Blue(0), {-24, 0, 0});
  Kick(Red(1), {-20, 0.3f, 0}, {-7, 0, 0});
  LetEveryoneThink();
  Match().blueAIT_->SetTeamState(ENUM_TEAM_STATE::CHASE);
  game.RunUntil([] { return Is(Blue(0), ENUM_ANIM::keeperHoldBallIdle); }, 5s).Run(0.3s);
  ASSERT_EQ(Steered(), Blue(0));

  // Along the goal line first, which keeps him inside his area with the ball in his hands. Turning
  // right then takes him out of it.
  Steer(kForward);
  game.RunUntil([] { return Is(Blue(0), ENUM_ANIM::keeperHoldBallRun); }, 1s).Run(0.5s);
  Steer(kRight);
  EXPECT_TRUE(Is(Blue(0), ENUM_ANIM::keeperHoldBallRun));
  game.RunUntil(
      [] {
        // Idle is ruled out too, so that merely standing still with the ball does not count as
        // putting it down.
        return !Is(Blue(0), ENUM_ANIM::keeperHoldBallRun) &&
               !Is(Blue(0), ENUM_ANIM::keeperHoldBallIdle);
      },
      3s);
  Steer(kZero);
  game.Run(1s);
  EXPECT_EQ(Ball().playerActor, Blue(0));
  EXPECT_LT(ToBall(Blue(0)), 1);
  EXPECT_GT(Blue(0)->Position().x, -19.5f);
}

enum class Restart { kThrowIn, kCorner, kGoalKick, kKeepersThrow };

// Which restart, and whether the user takes it by hand.
class Restarting : public Playing, public ::testing::WithParamInterface<std::tuple<Restart, bool>> {
 protected:
  // Brings the restart about and returns the player expected to take it. Red touches the ball last
  // in each case, so the restart is blue's: over the end at +x it is a corner, over the end at -x
  // a goal kick.
  Player Award(Restart restart) {
    // The keeper gathers the ball in open play, so there is no stoppage to wait for.
    if (restart == Restart::kKeepersThrow) {
      Place(Blue(0), {-24, 0, 0});
      Kick(Red(1), {-20, 0.3f, 0}, {-7, 0, 0});
      LetEveryoneThink();
      Match().blueAIT_->SetTeamState(ENUM_TEAM_STATE::CHASE);
      game.RunUntil([] { return Is(Blue(0), ENUM_ANIM::keeperHoldBallIdle); }, 5s);
      return Blue(0);
    }
    const float end = restart == Restart::kCorner ? 1 : -1;
    restart == Restart::kThrowIn ? Kick(Red(1), {0, 1, -12}, {0, 1, -10})
                                 : Kick(Red(1), {end * 24, 1, -8}, {end * 10, 1, 0});
    game.RunUntil([] { return Match().isStopPlayerLogic; }, 2s);
    // The AIs stay off until play has stopped, so that nobody reaches the ball before it is out.
    LetEveryoneThink();
    game.RunUntil([] { return !Match().isStopPlayerLogic; }, 4s);
    return restart == Restart::kThrowIn  ? Match().playerThrowIn
           : restart == Restart::kCorner ? Blue(5)
                                         : Blue(0);
  }
};

TEST_P(Restarting, WorksByHandOrByTheClockAndLeavesNoActionOver) {
  const auto [restart, by_hand] = GetParam();
  const Player taker = Award(restart);
  game.Run(1s);
  EXPECT_EQ(Steered(), taker);
  if (by_hand) Tap(kPass);
  // The second already run is added, so the figure counts from the restart. By hand the pass must
  // start within a second of the tap; by the clock, between 4 and 7 s after the restart.
  const float wait = 1 + TimeUntil(game, [&] { return Is(taker, ENUM_ANIM::pass); });
  EXPECT_TRUE(by_hand ? wait < 2 : wait > 4 && wait < 7) << wait;
  WaitForKickBy(taker);

  game.RunUntil([&] { return !Is(taker, ENUM_ANIM::pass); }, 2s);
  ClearThePitch();
  GiveBall(taker, kZero);
  // Seven seconds is as long as the clock may take above, so an order left over from the restart
  // would have time to send the ball away from him.
  game.Run(7s);
  EXPECT_EQ(Ball().playerActor, taker);
}

INSTANTIATE_TEST_SUITE_P(EachKind, Restarting,
                         ::testing::Combine(::testing::Values(Restart::kThrowIn, Restart::kCorner,
                                                              Restart::kGoalKick,
                                                              Restart::kKeepersThrow),
                                            ::testing::Bool()));

// The prop keys follow the order of the stock: 1 for the first, 2 for the second.
class PropKeys : public StagedMatch {
 protected:
  PropKeys() {
    KickOff(game, {.props = true});
    ClearThePitch();
    GiveBall(Blue(5), kZero);
    Match().SwitchControl1PlayerByPlayer(Blue(5));
    for (const protobuf::ENUM_ATTACK_PROP_TYPE type : {protobuf::BANANA, protobuf::POISON}) {
      const auto& prop = stock.emplace_back(MakeShared<protobuf::PropAttackAbility>());
      prop->set_proptype(type);
      // With two in stock, one launch leaves 1 and a second, unwanted one would show as 0.
      prop->set_propammount(2);
      prop->set_f_freeztime(5);  // so that a held key launches once
      prop->set_f_destroytime(8);
    }
    // The team and the buttons are given the same stock that Left reads, so a launch shows in the
    // count there.
    Match().blueAIT_->InitTeamAttackProp(stock);
    TellAllWindows(WndMessaeID::Joystick初始化道具使用按钮, {stock});
    game.Run(0.5s);
  }
  int Left(int slot) const { return stock.at(slot)->propammount(); }

  PropStock stock;
  Game game{{.start = Start::kEmpty}};
};

TEST_F(PropKeys, APeelGoesAtATapButPoisonWantsTheKeyHeld) {
  engine::Input& keys = engine::Input::Instance();
  keys.FeedKey(Key::Alpha1, true);
  keys.FeedKey(Key::Alpha2, true);
  // Both keys are down for a single frame, which is the shortest tap possible.
  game.RunFrames(1);
  keys.FeedKey(Key::Alpha1, false);
  keys.FeedKey(Key::Alpha2, false);
  game.Run(0.5s);
  EXPECT_EQ(Left(0), 1);
  EXPECT_EQ(Left(1), 2);

  game.Hold(Key::Alpha2, 0.5s).Run(0.5s);
  EXPECT_EQ(Left(1), 1);
  EXPECT_EQ(Left(0), 1);
}

// The parameter is the seed; odd ones play with props, and every fourth a duel.
class ButtonMasher : public StagedMatch, public ::testing::WithParamInterface<int> {
 protected:
  Game game{{.start = Start::kEmpty, .seed = static_cast<uint64_t>(GetParam())}};
};

TEST_P(ButtonMasher, CannotHangAMatch) {
  constexpr std::array kKeys{Key::W,      Key::A,      Key::S,     Key::D, kSprint,
                             kPass,       kShoot,      kJump,      Key::H, Key::Alpha1,
                             Key::Alpha2, Key::Alpha3, Key::Alpha4};
  // Seeds 1 and 3 play with props, 2 without, and 4 is a duel without props.
  KickOff(game, {.type = GetParam() % 4 == 0 ? protobuf::FREE_KICK : protobuf::CHALLENGE,
                 .props = GetParam() % 2 == 1});
  engine::Random fingers(GetParam());
  engine::Input& keys = engine::Input::Instance();
  sim::StallWatch watch;
  std::optional<std::string> stall;
  game.RunUntil(
      [&] {
        for (const Key key : kKeys) {
          const bool is_tapped = key == kPass || key == kShoot || key == kJump;
          // The average number of checks before a key changes. Sprint is up for about 60 and down
          // for 40, so held some 40% of the time; pass is down for 6 in 66, about 9%.
          const float frames = !keys.Held(key) ? 60 : is_tapped ? 6 : 40;
          if (fingers.Value() < 1 / frames) keys.FeedKey(key, !keys.Held(key));
        }
        // The stall is stored as well as tested, so its text appears if the expectation below
        // fails. The watch is not asked once the match is over.
        return sim::IsMatchOver() || (stall = watch.Check(Match()));
      },
      900s);
  EXPECT_EQ(stall, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ButtonMasher, ::testing::Range(1, 5));

}  // namespace
}  // namespace soccer::test
