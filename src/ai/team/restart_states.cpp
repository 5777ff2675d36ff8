// What a side does while play is stopped: kick-offs, restarts, goals and the final whistle.

#include "ai/team/team_states.h"
#include "match/pitch/goal_gate.h"

namespace soccer::ai {
namespace {

constexpr int kHighLine = 2;
constexpr int kEveryoneUp = 3;

// The taker is whoever holds the ball, so the ball must be given to him before this state is
// entered.
class AIT_ReadyForKickOff : public TeamState {
  void OnEnter() override {
    for (const auto& player : Players()) {
      const bool isTaker = player->playerAnimBase == Ball().playerActor;
      player->TranslateState(isTaker ? Key::P_本人准备开球 : Key::P_等待开球);
    }
  }
};

class AIT_KickOff : public TeamState {
  void OnEnter() override {
    for (const auto& player : Players()) {
      // The other players get no key and go on with what they were doing.
      if (player->playerAnimBase == Ball().playerActor) player->TranslateState(Key::P_本人开球);
    }
  }
};

// Common ground for restarts: a state shapes the formation, may pick a supporter, and then deals
// out keys through Assign.
class RestartState : public TeamState {
 protected:
  // One player's part in the restart. An empty player matches nobody.
  struct Role {
    Ref<AIPlayerBase> player;
    Key key;
  };

  // Sends each player to his first matching role's key, or else to that of his position.
  void Assign(std::initializer_list<Role> roles, Key outfield,
              Key keeper = Key::P_守门员移动到有利位置) const {
    for (const auto& player : Players()) {
      // The order of the roles is their precedence: a player named in two of them gets the key of
      // the first. An empty supporter needs no check by the caller.
      const auto role = std::ranges::find(roles, player, &Role::player);
      player->TranslateState(role != roles.end()      ? role->key
                             : player->IsGoalKeeper() ? keeper
                                                      : outfield);
    }
  }

  // The outfield player whose place is nearest; nobody when all are too far.
  Ref<AIPlayerBase> PickSupporter(Vec3 point, const Ref<AIPlayerBase>& taker = {}) const {
    const auto supporter = AIT_->GetClostPlayerByformationFromPosition(point, true, taker);
    // Stored as well as returned, since a state may need the supporter later, as
    // AIT_WaittingTeamMateGoalThrow does. An empty result is passed on too.
    AIT_->SetPlayerSupporting(supporter);
    return supporter;
  }

  // Sets the lines by a fixed level, whereas FollowBall derives them from the ball's position.
  void SetLevel(int level) const { AIT_->teamFormationPos->UpdateFormationPos(level); }
};

class AIT_OffenceForGoalKick : public RestartState {
  void OnEnter() override {
    // The search starts from the goal that the keeper defends, so the supporter is someone who can
    // take a short ball.
    const auto supporter = PickSupporter(AIT_->playerGK->playerAnimBase->defenceGoal->Position());
    SetLevel(kHighLine);
    Assign({{supporter, Key::P_接应守门员球门球}}, Key::P_无球进攻移动, Key::P_守门员准备发球门球);
  }
};

class AIT_DefenceForGoalKick : public RestartState {
  void OnEnter() override {
    SetLevel(kHighLine);
    Assign({}, Key::P_防守移动);
  }
};

class AIT_OffenceForThrowIn : public RestartState {
  void OnEnter() override {
    FollowBall(true);
    const auto thrower = Match().playerThrowIn->aiPlayer;
    // The thrower is passed along so that he isn't picked to support his own throw.
    const auto supporter = PickSupporter(BallPosition(), thrower);
    if (supporter) VormDebug::Log("{}", supporter->playerID);
    Assign({{thrower, Key::P_手抛界外球}, {supporter, Key::P_接应界外球}}, Key::P_无球进攻移动);
  }
};

class AIT_DefenceForThrowIn : public RestartState {
  void OnEnter() override {
    FollowBall(false);
    Assign({}, Key::P_防守移动);
  }
};

class AIT_OffenceForCornerKick : public RestartState {
  void OnEnter() override {
    SetLevel(kEveryoneUp);
    const auto& taker = Match().playerConnerKick;
    // Measured from the goal that the taker's side defends, at the far end from the corner. The
    // result gets no key here; the call is made for what it stores in AIT_.
    PickSupporter(taker->defenceGoal->Position());
    Assign({{taker->aiPlayer, Key::P_准备踢角球}}, Key::P_等待角球开出);
  }
};

class AIT_DefenceForCornerKick : public RestartState {
  void OnEnter() override {
    FollowBall(false);
    Assign({}, Key::P_等待角球开出);
  }
};

// The keeper gets the same key as the others here, since SendAll makes no exception for him.
class AIT_WaittingOpponetGoalThrow : public RestartState {
  void OnEnter() override {
    SetLevel(kHighLine);
    SendAll(Key::P_等待守门员手抛球);
  }
};

class AIT_WaittingTeamMateGoalThrow : public RestartState {
  void OnEnter() override {
    SetLevel(kHighLine);
    PickSupporter(BallPosition());
    // The supporter must be picked before this call, because ReEnter reads him from the stored
    // list. A re-entry therefore deals out the keys again but keeps the same supporter.
    ReEnter(AIT_, {});
  }

  void ReEnter(Ref<AIEntity>, const std::any&) override {
    Assign({{AIT_->list_playerSupporting.at(0), Key::P_无球接应守门员手抛球}},
           Key::P_等待守门员手抛球, Key::P_守门员准备手抛球发球);
  }
};

class AIT_DeadBall : public TeamState {
  void OnEnter() override {
    // AIT_Offence and AIT_Defense lift this freeze when they are entered.
    FreezeProps(true);
    if (HasProps(*AIT_)) AIT_->m_attackPropManager->DestroyPropByDeadTime();
    for (const auto& player : Players()) {
      player->TranslateState(Key::P_空闲等待);
      // Clears what the player was to do on getting the ball, so that it doesn't carry over into
      // the next phase of play.
      player->playerAnimBase->SetActionAfterGetBall(EENUM_AFTER_GET_BALL::None);
    }
  }
};

// Each player takes a moment of his own to react to a goal.
class AIT_Celebrate : public TeamState {
  void OnEnter() override {
    FreezeProps(true);
    for (const auto& player : Players()) {
      // Drawn separately for each player, between 0.2 and 0.5 seconds, so the side doesn't move in
      // step.
      player->TranslateStateDelay(Key::P_进球庆祝, GameRandom().Range(0.2f, 0.5f));
    }
  }
};

class AIT_Dejection : public TeamState {
  void OnEnter() override {
    FreezeProps(true);
    for (const auto& player : Players()) {
      // The ranges don't overlap: the keeper reacts after at least 0.7 seconds, when the outfield
      // players have already begun.
      const float delay =
          player->IsGoalKeeper() ? GameRandom().Range(0.7f, 1.f) : GameRandom().Range(0.2f, 0.5f);
      player->TranslateStateDelay(Key::P_被进球沮丧, delay);
    }
  }
};

// The trigger is a template argument taken by reference, so it must be an object with static
// storage. Each trigger thus gives a state type of its own, which Register can take by name.
template <const engine::AnimatorKey& kReaction>
class EndGameState : public TeamState {
  void OnEnter() override {
    for (const auto& player : Players()) {
      player->TranslateState(Key::P_空闲等待);
      player->playerAnimBase->animator->SetTrigger(kReaction);
    }
  }
};

using AIT_EndGameDraw = EndGameState<Param::EndGameDraw>;
using AIT_EndGameWin = EndGameState<Param::EndGameWin>;
using AIT_EndGameLose = EndGameState<Param::EndGameLose>;

}  // namespace

void AddRestartStates(AITeamBase& team) {
  Register<AIT_ReadyForKickOff>(team, Key::T_本方准备开球);
  // The same class serves both sides. On the side without the ball no player matches the holder,
  // so they all wait.
  Register<AIT_ReadyForKickOff>(team, Key::T_等待对方开球);
  Register<AIT_KickOff>(team, Key::T_本方开球);
  Register<AIT_OffenceForGoalKick>(team, Key::T_进攻球门球);
  Register<AIT_DefenceForGoalKick>(team, Key::T_防守球门球);
  Register<AIT_OffenceForThrowIn>(team, Key::T_进攻界外球);
  Register<AIT_DefenceForThrowIn>(team, Key::T_防守界外球);
  Register<AIT_OffenceForCornerKick>(team, Key::T_进攻角球);
  Register<AIT_DefenceForCornerKick>(team, Key::T_防守角球);
  Register<AIT_Celebrate>(team, Key::T_进球庆祝);
  Register<AIT_Dejection>(team, Key::T_被进球沮丧);
  Register<AIT_WaittingOpponetGoalThrow>(team, Key::T_对方守门员手抛球);
  Register<AIT_WaittingTeamMateGoalThrow>(team, Key::T_本方守门员手抛球);
  Register<AIT_DeadBall>(team, Key::T_死球状态);
  Register<AIT_EndGameDraw>(team, Key::T_时间结束_平手);
  Register<AIT_EndGameWin>(team, Key::T_时间结束_庆祝);
  Register<AIT_EndGameLose>(team, Key::T_时间结束_失望);
}

}  // namespace soccer::ai
