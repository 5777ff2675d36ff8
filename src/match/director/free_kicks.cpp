// The free-kick duel. Whichever side kicks attacks the goal at +x.

#include "actionstates/anim_param_key.h"
#include "actors/actor_controller_ex.h"
#include "actors/hud/hud_player_cursor.h"
#include "actors/player_behaviour_manager.h"
#include "ai/ai_player_base.h"
#include "ai/ai_team_base.h"
#include "ball/match_ball.h"
#include "engine/animation/animator.h"
#include "foundation/vorm_debug.h"
#include "gamedata/match_datas.h"
#include "gamedata/shop_datas.h"
#include "match/match_cues.h"
#include "match/match_manager.h"
#include "match/pitch/soccer_field.h"
#include "net/protobuf/wire_vector.h"
#include "proto/match_flow.pb.h"

namespace soccer {
namespace {

namespace Param = ZOR_AnimParamKey;

// Places in a free-kick line-up.
constexpr size_t kKeeper = 0;
constexpr size_t kKicker = 1;
// In the defending list, places 2, 3 and 4 take the three wall offsets below. Place 1 and those
// from 5 on are hidden for the kick.
constexpr size_t kFirstInWall = 2;

// Metres.
constexpr float kKeeperOffLine = 0.3f;
constexpr float kKeeperOffCentre = 0.5f;
constexpr float kWallDistance = 6;
// The negative value puts the third man across the middle, on the side away from the ball.
constexpr std::array kWallOffsets{1.5f, 2.1f, -1.5f};  // towards the ball's side

constexpr int kFreeKickShot = 6000;
constexpr float kRunUpBearing = -45;

void Stand(ZOR_ActorControllerEX& player, Vec3 position, Vec3 forward) {
  player.GetObject().SetForward(forward);
  player.GetObject().SetPosition(position);
}

// The two sides of the duel see different things. The kicking user has the stick hidden and is
// told to wait for the wall; the defending user keeps it, gets his buttons set and is told that he
// is placing the wall.
void AnnounceKick(bool isRedTeamKick, bool isUserKicking) {
  using enum WndMessaeID;
  TellMatchScreen(UIMatch_打开或关闭任意球射门精准度, {false});
  TellMatchScreen(isUserKicking ? UIMatch_等待对方设置人墙 : UIMatch_本方正在设置人墙);
  TellAllWindows(JoyStick是否隐藏摇杆, {isUserKicking});
  if (!isUserKicking) TellAllWindows(JoyStick根据ID设置显示按钮);
  TellMatchScreen(UIMatch_刷新任意球轮数, {isRedTeamKick});
}

void SpotBall(MatchBall& ball, Vec3 position) {
  ball.ballMoveLine->SetHitFreeKickInfo(nullptr);
  // Whatever still moves the ball from the last kick is stopped first and the position is set
  // last, or the old flight could carry the ball off its new spot.
  ball.StopSequences();
  ball.GetObject().SetParent(MatchManager::Instance().Root());
  ball.SetBallState(protobuf::idle);
  ball.ballMoveLine->SetHitPostInfo(nullptr);
  ball.UnableRigidBodyEffect();
  ball.SetSpeedZero();
  ball.GetObject().SetPosition(position);
}

// The keeper covers the far side of the goal and two of the wall the near side.
void LineUpDefence(const ActorList& side, Vec3 ball) {
  const Object& goal = *side.at(kKeeper)->ts_defenceGoal;
  // Height is dropped, so that players face the ball without leaning.
  const Vec3 toBall = Normalized(Flat(ball - goal.Position()));
  // A ball exactly in the middle counts as being on the +z side.
  const float ballSide = ball.z < 0 ? -1 : 1;

  for (size_t i = 0; i < side.size(); ++i) {
    ZOR_ActorControllerEX& player = *side.at(i);
    player.GetObject().SetActive(true);
    player.playerCursor->SetShowPlayerName(i == kKeeper);
    player.animator->SetBool(Param::Run, false);
    player.animator->SetBool(Param::Idle, true);
    if (i == kKeeper) {
      MatchManager::Instance().SwitchControl1PlayerByPlayer(player);
      player.SetMoveOrIdleActionType(kMoveTypeKeeper);
      // With the goal at x 50 facing towards -x, the keeper stands at 49.7. A ball at z 4 puts him
      // at z -0.5, away from the side the ball is on.
      const float x = goal.Position().x + goal.Forward().x * kKeeperOffLine;
      Stand(player, {x, 0, -ballSide * kKeeperOffCentre}, toBall);
    } else if (i >= kFirstInWall && i - kFirstInWall < kWallOffsets.size()) {
      // With that same goal the wall stands at x 44. For a ball at z -4 the side is -1, so the
      // three offsets become -1.5, -2.1 and 1.5.
      const Vec3 across = kForward * kWallOffsets.at(i - kFirstInWall) * ballSide;
      Stand(player, goal.Position() + goal.Forward() * kWallDistance + across, toBall);
      player.SetActionType(GameRandom().Range(0, 2));
      // A jump that a hidden wall never took must not carry over into this one.
      player.animator->ResetTrigger(Param::Jump);
      player.animator->SetTrigger(Param::FreeKickWallIdle);
    } else {
      player.GetObject().SetActive(false);
    }
    // The movement target is set to where he already stands, so that an old target does not pull
    // him out of the line-up.
    player.SetMoveTsTargetPos(player.Position(), player.Forward());
  }
}

void StepUp(ZOR_ActorControllerEX& kicker, Vec3 ball) {
  kicker.GetObject().SetActive(true);
  // Makes the kicker the player nearest the ball for his team's AI, without waiting for it to
  // measure.
  kicker.aiPlayer->ourTeam->SetClostBallPlayer(kicker.aiPlayer);
  VormDebug::LogError("str_FreeKickIdle");
  kicker.animator->SetTrigger(Param::FreeKickIdle);

  const ShootBallInfo& shot = ShopDatas::DicShootBall().at(kFreeKickShot);
  // Only the length comes from the shot's data; the direction is the fixed bearing. With shotx 3
  // and shotz 4 the kicker starts 5 from the ball, and the negated vector turns him to face it.
  const Vec3 runUp =
      AngleAxis(kRunUpBearing, kUp) * kForward * Length(Vec2(shot.shotx, shot.shotz));
  Stand(kicker, Flat(ball + runUp), Normalized(-runUp));
  kicker.SetMoveTsTargetPos(kicker.Position(), kicker.Forward());
}

}  // namespace

void MatchManager::GenerateFreeKickList() {
  for (const auto& [id, spot] : ShopDatas::DicFreeKickPosInfo())
    listInfoFreeKickParam.push_back(id);
}

const FreeKickPosInfo& MatchManager::GetNewFreeKickPos() {
  // Spots are drawn without repeats until the list is empty, then it is filled again. With three
  // spots, three calls use each of them once and the fourth starts a new round.
  if (listInfoFreeKickParam.empty()) GenerateFreeKickList();
  const int id = GameRandom().Pick(listInfoFreeKickParam);
  std::erase(listInfoFreeKickParam, id);
  return ShopDatas::DicFreeKickPosInfo().at(id);
}

void MatchManager::SetFreeKickPosition(float delayTime,
                                       const protobuf::FreeKickParam& freeKickDatas) {
  // The parameters are copied into the callback, which runs after the caller has returned, and
  // nextStep_ lets FinishMatch cancel it.
  nextStep_ = CallAfter(delayTime, [this, freeKickDatas] {
    PlaceForFreeKick(freeKickDatas.isredteamkick(),
                     CommonTool::ToVector3(freeKickDatas.vec3_posball()));
  });
}

void MatchManager::PlaceForFreeKick(bool isRedTeamKick, Vec3 ballPos) {
  const bool isUserKicking = isRedTeamKick == IsMeRedTeam;
  const Ref<AITeamBase> defenders = GetOpponentTeam(isRedTeamKick);
  SoccerField& field = SoccerField::Instance();
  currentRoundFreeKickPosInfo = ballPos;
  freeKickTaker_ = PlayersOf(isRedTeamKick).at(kKicker);
  // Opens the kick for judging. The handlers for goals and misses look at this phase, and a kick
  // left in an earlier round's phase would have its outcome ignored.
  freeKickPhase_ = FreeKickPhase::Open;

  field.SetEnableClothSolver(false);
  field.SetIsEnableNet(false);
  AnnounceKick(isRedTeamKick, isUserKicking);
  AddEventBallOutOrGoalForFreeKick();
  SetMatchState(ENUM_MATCH_STATE::matching);
  // The kicking side attacks towards +x, so whether red attacks to the right is the same as
  // whether red kicks.
  SetOffenceSide(isRedTeamKick);
  SpotBall(*ballBase, ballPos);
  field.ShowFreeKickCamera(isUserKicking, ballPos, defenders->playerGK);

  // Hiding a player resets his animator, so that nobody is still celebrating the last kick.
  for (const auto& [id, player] : dicPlayerAnimControl) {
    player->GetObject().SetActive(false);
    player->playerCursor->SetShowPlayerName(player == freeKickTaker_);
  }
  LineUpDefence(PlayersOf(!isRedTeamKick), ballPos);
  SwitchControl1PlayerByPlayer(freeKickTaker_);
  GetOurAIT_(isRedTeamKick)->TranslateState(AIStateKey::T_等待对方任意球人墙);
  defenders->TranslateState(AIStateKey::T_任意球排人墙);
  StepUp(*freeKickTaker_, ballPos);
}

void MatchManager::AddEventBallOutOrGoalForFreeKick() {
  isActiveEventBallOutOrGoal = true;
  ballBase->AddCheckGoalIn(Bound(this, &MatchManager::OnFreeKickInGoal));
  // As in open play, goals are watched on each device and balls out on the host only.
  if (!IsMasterClientMe()) return;
  ballBase->AddCheckCheckThrowIn(Bound(this, &MatchManager::OnFreeKickOverTouchLine));
  ballBase->AddCheckGoalKickOrCornerKick(Bound(this, &MatchManager::ReportFreeKickMiss));
}

void MatchManager::OnFreeKickInGoal() {
  // Between two people the goal is reported by the side that conceded it, so the kicking side's
  // device leaves without a word.
  if (IsOnlineGame() && MatchDatas::Instance().matchType == protobuf::FREE_KICKVsRealPeople &&
      HasRedScored() == IsMeRedTeam) {
    return;
  }
  RemoveEventBallOutOrGoalForMatch();
  // Lets the first outcome stand. A ball that has already crossed the touch line is in phase Out,
  // so it can no longer score.
  if (freeKickPhase_ != FreeKickPhase::Open) return;
  freeKickPhase_ = FreeKickPhase::Decided;
  PlayerBehaviourManager::SendToClientFreeKickGoal(freeKickTaker_, 0, 0);
}

// The ball flies on: it ends the kick where it strikes a board or comes to rest.
void MatchManager::OnFreeKickOverTouchLine() {
  RemoveEventBallOutOrGoalForMatch();
  // Nothing is sent yet. The phase only rules out a goal, and ReportFreeKickMiss sends the miss
  // later.
  if (freeKickPhase_ == FreeKickPhase::Open) freeKickPhase_ = FreeKickPhase::Out;
}

void MatchManager::ReportFreeKickMiss() {
  // Accepts a kick that is still open or has gone out over the touch line. After a goal the phase
  // is Decided, so the ball hitting something afterwards does not add a miss.
  if (freeKickPhase_ != FreeKickPhase::Open && freeKickPhase_ != FreeKickPhase::Out) return;
  freeKickPhase_ = FreeKickPhase::Decided;
  RemoveEventBallOutOrGoalForMatch();
  PlayerBehaviourManager::SendToClientFreeKickMiss(freeKickTaker_, 0, 0);
}

void MatchManager::AddFreeKickRound(bool isRed) {
  ++(isRed ? redTeamFreeKickRound : blueTeamFreeKickRound);
  // In this phase neither a goal nor a miss is accepted, until PlaceForFreeKick opens the next
  // kick.
  freeKickPhase_ = FreeKickPhase::Counted;
}

}  // namespace soccer
