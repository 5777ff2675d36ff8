// After a goal. No commands are sent: every device plays these out from the goal's record.

#include "actionstates/action_ids.h"
#include "ai/player/player_state.h"
#include "gamedata/shop_datas.h"
#include "proto/match_flow.pb.h"

namespace soccer::ai {
namespace {

// Move types of the animator.
constexpr int kStandAndCheer = 20;
// The jog is drawn by adding a random offset to the first number, so the variants must be numbered
// consecutively.
constexpr int kFirstHappyJog = 30, kHappyJogs = 3;

class GoalReaction : public AIP_OffenceBase {
 protected:
  void OnEnter() override {
    AIP_OffenceBase::OnEnter();
    playerBase->isForceControlByAI = true;
  }

  bool IsScorer() const { return Match().currentCelebrate->goalplayerid() == Actor()->playerID; }

  // A player who is on the ground gets up first.
  void Play(const engine::AnimatorKey& trigger, int actionID) const {
    // A keeper still in his save counts as being on the ground, so his reaction is delayed as
    // well.
    if (IsKnockedDown(*Actor()) || Actor()->currentActionName == ENUM_ANIM::GKsaveBall) {
      Animator().SetBool(Param::IsDelayCelebrate, true);
    }
    Animator().SetInteger(Param::ActionType, actionID);
    Animator().SetTrigger(trigger);
  }
};

// The scorer makes for the corner flag; each team mate follows him or turns to cheer.
class AIP_Celebrate : public GoalReaction {
  static constexpr int kFramesBetweenTurns = 5;

  void OnEnter() override {
    GoalReaction::OnEnter();
    // Looked up before anything else, because TowardsScorer and the followers' moves dereference
    // it.
    goalPlayer = Match().Player(Match().currentCelebrate->goalplayerid());
    if (IsScorer()) return RunToCorner();
    // Drawn once per entry, and before CheckCelebrateNoGoalPlayer, which reads it. LateUpdate then
    // keeps to the same choice.
    followsScorer_ = !CoinToss();
    CheckCelebrateNoGoalPlayer();
  }

  void LateUpdate() override {
    if (goalPlayer == Actor()) {
      if (Now() > f_timeEndCelebrate) Move(Position(), Actor()->Forward(), kStandAndCheer, 1);
    } else if (followsScorer_ && Time().Frame() % kFramesBetweenTurns == 0) {
      // TowardsScorer has length 1, so subtracting it stops him one metre short: from 10 m away he
      // aims for a spot 9 m ahead.
      Actor()->SetMoveTsTargetPos(goalPlayer->Position() - TowardsScorer(), TowardsScorer());
    }
  }

  Vec3 TowardsScorer() const { return Normalized(goalPlayer->Position() - Position()); }

  void RunToCorner() {
    Field().gameMainCamera->SetTarget(playerBase->m_transform);
    // Set before the early return below, so a scorer who makes no run starts to cheer as soon as
    // the clock moves on.
    f_timeEndCelebrate = Now();

    const int actionID = Match().currentCelebrate->actionid();
    const CelebrateInfo& row = ShopDatas::DicCelebrate().at(std::to_string(actionID));
    // The ball tells which end, and his own position which side. On a pitch of 100 by 60, a ball
    // at x = 51 and a scorer at z = -8 give the corner (50, 0, -30).
    const Vec3 corner{Sign(BallPosition().x) * Field().f_fieldLength / 2, 0,
                      Sign(Position().z) * Field().f_fieldWidth / 2};
    // The celebration covers a fixed length, playerz. If the corner is no farther than that, the
    // run would carry him over it, so he celebrates on the spot.
    if (Distance(Position(), corner) <= row.playerz) return;

    const Vec3 heading = Normalized(corner - Position());
    Actor()->SetMoveTsTargetPos(Position() + heading * row.playerz, heading);
    SetCelebrate(actionID);
    // The cheer takes over a tenth of a second before the animation ends: one of 3 seconds gives
    // 2.9.
    f_timeEndCelebrate += FramesToSeconds(row.allFrame) - 0.1f;
  }

  void SetCelebrate(int actionID) const {
    // A shot still being played out delays the celebration too. Play sets the same flag for a
    // player on the ground.
    if (Actor()->currentActionName == ENUM_ANIM::shooting) {
      Animator().SetBool(Param::IsDelayCelebrate, true);
    }
    Actor()->SetFoward(Actor()->ts_target->Forward());
    Play(Param::Celebrate, actionID);
  }

  void CheckCelebrateNoGoalPlayer() const {
    const Vec3 heading = TowardsScorer();
    if (!followsScorer_) return Move(Position(), heading, kStandAndCheer, 1);

    const float distance = Distance(Position(), goalPlayer->Position());
    // He jogs at 30% of his normal speed, and slower still within 5 m. At 4 m the factor is 0.8,
    // so a normal speed of 6 gives 1.44 and a move of about 2.8 seconds. The lower bound of 0.5
    // keeps the pace from sinking to nothing beside the scorer.
    const float speed = Ability().GetTargetSpeedForWithoutBall(false, kMoveTypeNormal) * 0.3f *
                        Clamp(0.2f * distance, 0.5f, 1);
    Move(goalPlayer->Position() - heading, heading,
         kFirstHappyJog + GameRandom().Range(0, kHappyJogs), distance / speed);
  }

  void Move(Vec3 target, Vec3 facing, int moveType, float seconds) const {
    // May be empty, in which case his present facing serves as the previous one.
    const auto& last = Actor()->currentMoveData;
    const auto move = MakeShared<protobuf::MoveTargetData>();
    *move->mutable_currentpos() = ToVector3EX(Position());
    *move->mutable_targetpos() = ToVector3EX(target);
    *move->mutable_forward() = ToVector3EX(facing);
    *move->mutable_lastforward() =
        ToVector3EXWithoutY(last ? ToVector3(last->forward()) : Actor()->Forward());
    move->set_movetypeid(moveType);
    move->set_movetime(seconds);
    move->set_moveactionid(kMoveActionStop);
    move->set_f_animrate(1);
    Actor()->ChangeMoveTargetEX(0, move, true);
  }

  Ref<ZOR_ActorControllerEX> goalPlayer;
  bool followsScorer_ = false;
  float f_timeEndCelebrate = 0;  // match time
};

class AIP_Dejection : public GoalReaction {
  static constexpr int kOwnGoal = 0, kFirstSulk = 1000, kSulks = 5;

  void OnEnter() override {
    GoalReaction::OnEnter();
    const bool isCulprit = Match().currentCelebrate->isowngoal() && IsScorer();
    // Only the man who scored the own goal gets its special reaction; his team mates draw one of
    // the ordinary ones.
    Play(Param::Dejection, isCulprit ? kOwnGoal : kFirstSulk + GameRandom().Range(0, kSulks));
  }
};

}  // namespace

void AddCelebrationStates(AIPlayerBase& player) {
  Register<AIP_Celebrate>(player, Key::P_进球庆祝);
  Register<AIP_Dejection>(player, Key::P_被进球沮丧);
}

}  // namespace soccer::ai
