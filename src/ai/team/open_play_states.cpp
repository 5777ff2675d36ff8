// What a side does while the ball is in play.

#include "ai/team/team_states.h"

namespace soccer::ai {
namespace {

// A side with a shape to keep, whose lines follow the ball once a second.
class ShapedState : public TeamState {
 protected:
  // Does nothing until more than a second has passed since its own last update. The FollowBall
  // calls made on entry don't touch lastUpdateTime, so the first LateUpdate may move the lines
  // again.
  void KeepShape(bool isOffence) {
    if (Time().Now() - lastUpdateTime <= 1) return;
    lastUpdateTime = Time().Now();
    FollowBall(isOffence);
  }
};

class AIT_Offence : public ShapedState {
  void OnEnter() override {
    FreezeProps(false);
    // Entry and re-entry share one body, so a re-entry deals out the keys again from whoever holds
    // the ball at that moment, without touching the props.
    ReEnter(AIT_, {});
  }

  void ReEnter(Ref<AIEntity>, const std::any&) override {
    FollowBall(true);
    for (const auto& player : Players()) {
      player->TranslateState(player->playerAnimBase == Ball().playerActor ? Key::P_持球进攻移动
                             : player->IsGoalKeeper() ? Key::P_守门员移动到有利位置
                                                      : Key::P_无球进攻移动);
    }
  }

  void LateUpdate() override { KeepShape(true); }
};

// One player chases the dribbler, one may block his way, and the rest mark.
class AIT_Defense : public ShapedState {
  static constexpr int kFramesBetweenPicks = 5;

  void OnEnter() override {
    FreezeProps(false);
    // Roles left from an earlier spell of defending must go first. With no pursuer, Cast makes the
    // first candidate the pursuer rather than a blocker.
    AIT_->playerPursuitGetBall = AIT_->playerBlockPushGetBall = nullptr;
    PickDefenders();
    FollowBall(false);
  }

  void LateUpdate() override {
    KeepShape(false);
    // Picks fall on frames whose number divides by 5, such as 100 and 105, whenever the state was
    // entered.
    if (Time().Frame() % kFramesBetweenPicks == 0) PickDefenders();
  }

  void PickDefenders() {
    // Roles are settled before the loop hands out keys, so a change takes effect in the same pick.
    // Without a candidate, both roles stay as they were.
    if (const auto newInterceptPlayer = AIT_->GetClostInterceptPlayer()) Cast(newInterceptPlayer);
    for (const auto& player : Players()) {
      if (player->CheckIsOneTouchBall() || !CanPlayBall(player)) continue;
      if (player->IsGoalKeeper()) {
        // A keeper who is already coming out or tackling is left to finish; a new key would break
        // off the move.
        if (!IsOneOf(player->currentStateKey, Key::P_守门员出击抢对方脚下球, Key::P_铲球)) {
          player->TranslateState(Key::P_守门员移动到有利位置);
        }
      } else if (player == AIT_->playerPursuitGetBall) {
        player->TranslateState(Key::P_防守追击对方拿球球员);
      } else if (player == AIT_->playerBlockPushGetBall) {
        player->TranslateState(Key::P_防守堵截对方拿球球员);
      } else {
        player->TranslateState(Key::P_防守移动);
      }
    }
  }

  // He blocks if the pursuer is at least as near to the ball and he himself is goal-side of it.
  void Cast(const Ref<AIPlayerBase>& player) {
    // Say the pursuer is 4 from the ball. A candidate 6 from it, and 20 from his goal while the
    // ball is 25 from that goal, becomes the blocker. One only 3 from the ball takes over the
    // pursuit instead, and the former pursuer goes back to marking unless he is also the blocker.
    const auto& pursuer = AIT_->playerPursuitGetBall;
    if (pursuer && DistanceToBall(pursuer) <= DistanceToBall(player) &&
        DistanceToOwnGoal(player) < BallDistanceTo(player->playerAnimBase->ts_defenceGoal)) {
      AIT_->playerBlockPushGetBall = player;
      CheckLaunchPropThunderOrPoison(player->playerAnimBase);
    } else {
      AIT_->playerPursuitGetBall = player;
    }
  }

  void CheckLaunchPropThunderOrPoison(const Ref<ZOR_ActorControllerEX>& blocker) {
    if (!HasProps(*AIT_) || blocker->controlState != Control::AI) return;
    if (IsUserSide(AIT_->isRedTeam)) return;
    // The coin comes first, so on tails no thunder launch is taken. Poison is tried on tails, and
    // also on heads when no thunder launch was to be had.
    if (CoinToss() && TakePlannedLaunch(*AIT_, protobuf::THUNDER)) {
      Bus::SendCommondLaunchPropBase(blocker, protobuf::THUNDER);
    } else if (TakePlannedLaunch(*AIT_, protobuf::POISON)) {
      Bus::SendCommondLaunchPropPoison(blocker);
    }
  }
};

// One player goes for the loose ball while the others fall back.
class AIT_ChaseBall : public TeamState {
  static constexpr float timeForUpdate = 0.12f;

  // The two free players nearest to the ball.
  struct Candidates {
    Ref<AIPlayerBase> first, second;

    const Ref<AIPlayerBase>& NearerTo(Vec3 point) const {
      // The comparison is strict, so a tie goes to the second. Both players must exist, which
      // PickChaser makes sure of before it calls this.
      const bool isFirst =
          SqrLength(PositionOf(first) - point) < SqrLength(PositionOf(second) - point);
      return isFirst ? first : second;
    }
  };

  void OnEnter() override { UpdateChaser(); }

  void LateUpdate() override {
    if (Match().recordReplayManager.IsReplayGame) return;
    // A chaser who is knocked down is replaced at once instead of after the usual 0.12 seconds.
    if (Now() - lastUpdateTime > timeForUpdate ||
        (chasePlayer && IsKnockedDown(*chasePlayer->playerAnimBase))) {
      UpdateChaser();
    }
  }

  void UpdateChaser() {
    // Stamped before the pick, so that a pick that finds nobody also waits out the interval before
    // the next try.
    lastUpdateTime = Now();
    chasePlayer = PickChaser();
    if (!chasePlayer) return;

    for (const auto& player : Players()) {
      if (player->CheckIsOneTouchBall()) continue;
      if (player == chasePlayer) {
        player->TranslateState(MustSave(*player) ? Key::P_守门员为扑球移动准备 : Key::P_追球移动);
      } else if (!player->IsGoalKeeper()) {
        player->TranslateState(Key::P_防守移动);
      } else if (player->playerAnimBase->currentActionName == ENUM_ANIM::GKsaveBall) {
        return;
      } else {
        player->TranslateState(Key::P_守门员移动到有利位置);
      }
    }
    CheckLaunchThunder();
  }

  // True for a keeper when the other side touched the ball last and its path crosses his goal line
  // inside the goal. He then prepares a save instead of running after the ball.
  bool MustSave(const AIPlayerBase& player) const {
    return player.IsGoalKeeper() && WasLastTouchedBy(!AIT_->isRedTeam) &&
           CrossingOfOwnGoalLine(*player.playerAnimBase) == EnumThroughLineInfo::Goal;
  }

  // Uses chasePlayer unchecked, so it must run after UpdateChaser has found one. It acts only
  // while an opponent holds the ball, and not for the user's side.
  void CheckLaunchThunder() const {
    const auto& holder = Ball().playerActor;
    if (holder && holder->isRedTeam != AIT_->isRedTeam && !IsUserSide(AIT_->isRedTeam) &&
        CanLaunch(*AIT_, protobuf::THUNDER)) {
      Bus::SendCommondLaunchPropBase(chasePlayer->playerAnimBase, protobuf::THUNDER);
    }
  }

  Ref<AIPlayerBase> PickChaser() const {
    Candidates two;
    two.first = AIT_->GetClosetToBallPlayer(false);
    // The first player is passed in to be left out of the second search. If there is no second,
    // the first is returned, which may be empty too; the comparisons below need both.
    two.second = AIT_->GetClosetToBallPlayer(false, two.first);
    if (!two.second) return two.first;

    switch (Ball().BallState) {
      case protobuf::idleEX:
        return PickForFlight(two, *Ball().ballMoveLine->ballJumpInfo);
      case protobuf::passAir:
        // One without its pass is a loose ball.
        if (!Ball().passData) return two.first;
        return two.NearerTo(ToVector3(Ball().passData->v3_balltargetpos()));
      default:
        return two.first;
    }
  }

  static Ref<AIPlayerBase> PickForFlight(const Candidates& two, const BallJumpInfo& flight) {
    // Once the ball has come to rest, its stopping point is all that matters. Before that, hops
    // and their points are searched in order, and the first point that a player can reach in time
    // decides. If there is none, the player nearest to the ball goes.
    if (Now() > flight.f_stopTime) return two.NearerTo(flight.vec3_stopPoint);
    for (const BallJumpElementInfo& hop : flight.listJumpElement) {
      for (const SamplePointInfo& point : hop.list_forGetBallPoint) {
        if (auto player = GetCloseFromSamplePoint(two, point)) return player;
      }
    }
    return two.first;
  }

  // The nearer of the two, if he can be there before the ball.
  static Ref<AIPlayerBase> GetCloseFromSamplePoint(const Candidates& two,
                                                   const SamplePointInfo& point) {
    const float speed = two.first->playerAnimBase->actorAbility->f_speed_runWithoutBallSpintMax;
    const auto& nearer = two.NearerTo(point.vec3BallPos);
    // At speed 8, a point 12 away takes 1.5 seconds. If the ball is due there at 21.0 and it is
    // now 19.2, 1.8 seconds are left and he makes it. A point that the ball has already passed
    // leaves a negative time, so it can't be chosen.
    const float runTime = Distance(PositionOf(nearer), point.vec3BallPos) / speed;
    return runTime < point.f_timeBallToPoint - Now() ? nearer : nullptr;
  }

  Ref<AIPlayerBase> chasePlayer;
};

// The player nearest to where the ball comes down goes up for it.
class AIT_ChaseHeadBall : public TeamState {
  void OnEnter() override {
    AIT_->SetClostBallPlayer({});
    lastUpdateTime = Now();
    // Needs a flight with at least one hop. The landing point of the first hop decides who jumps,
    // and the choice is made once, on entry.
    const BallJumpElementInfo& hop = Ball().ballMoveLine->ballJumpInfo->listJumpElement.at(0);
    const auto player = AIT_->GetClosetToPoint(hop.onGroundPointInfo.vec3BallPos, false);
    if (player && !player->CheckIsOneTouchBall()) player->TranslateState(Key::P_争抢高空球);
  }
};

class AIT_RunBack : public TeamState {
  void OnEnter() override { SendAll(Key::P_回防); }
};

// Sends the keeper across while the shot has yet to pass him.
class AIT_BlockingShoot : public TeamState {
  void LateUpdate() override {
    const auto& keeper = AIT_->playerGK;
    if (!keeper->playerAnimBase->IsDrivenHere() || Ball().isPreGetByPlayer) return;
    // The key sent below moves the keeper out of these two states, so later frames don't send it
    // again.
    if (!IsOneOf(keeper->currentStateKey, Key::P_守门员移动到有利位置, Key::P_等待开球)) return;

    const Vec3 goal = keeper->playerAnimBase->ts_defenceGoal->Position();
    // Squared distances give the same order without a root. A keeper 3 from the goal with the ball
    // 16 away compares 9 with 256 and goes; at 5 and 4 it is 25 against 16, and he stays. Flat
    // leaves the ball's height out, so a high ball doesn't seem farther off.
    if (SqrLength(PositionOf(keeper) - goal) < SqrLength(Flat(BallPosition() - goal))) {
      keeper->TranslateState(Key::P_守门员为扑球移动准备);
    }
  }
};

}  // namespace

void AddOpenPlayStates(AITeamBase& team) {
  Register<AIT_Defense>(team, Key::T_防守);
  Register<AIT_Offence>(team, Key::T_进攻);
  Register<AIT_ChaseBall>(team, Key::T_追球);
  Register<AIT_ChaseHeadBall>(team, Key::T_争抢高空球);
  Register<AIT_RunBack>(team, Key::T_回防);
  Register<AIT_BlockingShoot>(team, Key::T_挡射门);
}

}  // namespace soccer::ai
