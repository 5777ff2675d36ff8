// The referee: kick-offs, goals, the ball leaving the pitch, and the ends of the halves.

#include "actionstates/anim_param_key.h"
#include "actors/actor_ability.h"
#include "actors/actor_controller_ex.h"
#include "actors/characters_position.h"
#include "actors/hud/hud_player_cursor.h"
#include "actors/player_behaviour_manager.h"
#include "ai/ai_player_base.h"
#include "ai/ai_team_base.h"
#include "ball/match_ball.h"
#include "engine/animation/animator.h"
#include "foundation/game_preferences.h"
#include "foundation/layers.h"
#include "foundation/vorm_debug.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/match_datas.h"
#include "gamedata/seasons/main_view_champions_league_data.h"
#include "match/commentary_manager.h"
#include "match/match_cues.h"
#include "match/match_manager.h"
#include "match/pitch/soccer_field.h"
#include "net/protobuf/wire_vector.h"
#include "proto/match_flow.pb.h"
#include "proto/props.pb.h"

namespace soccer {
namespace {

using Bus = PlayerBehaviourManager;
using CommonTool::ToVector3EX;

// Seconds.
constexpr float kLineUpToWhistle = 2;
constexpr float kThrowInDelay = 0.1f;
constexpr float kGoalLineRestartDelay = 1;
// After a hit on an ice door is sent, OnBallInGoal ignores the ball for this long, so that one hit
// is not sent again on the following frames.
constexpr float kIceDoorReportLife = 0.25f;

constexpr int kIdleWithBall = 1;
// The two throws are told apart by which way the holder faces when the door pushes him outwards.
constexpr int kThrownBackwards = 101;
constexpr int kThrownForwards = 102;

// How the ball, and whoever carries it, bounces off an ice door.
protobuf::LANDMIN_HIT_PARAM IceDoorRebound(const MatchBall& ball, const GoalGate& goal, float now) {
  constexpr float kCarriedSpeed = 6;
  constexpr float kShotSpeed = 4;
  const Vec3 outwards = goal.GetObject().Forward();
  // The ball is put back a little inside the line, or the goal check would find it beyond the line
  // again. With f_outSideX at 50, a ball at x 51.2 is moved to 49.9.
  const float justInside = SoccerField::Instance().f_outSideX - 0.1f;
  const auto& holder = ball.playerActor;

  Vec3 position = ball.GetObject().Position();
  position.x = Clamp(position.x, -justInside, justInside);
  // A carried ball leaves straight out from the goal. A loose one has its x reversed and its speed
  // set: (8, 0, 6) becomes (-8, 0, 6), is normalised to (-0.8, 0, 0.6) and ends as (-3.2, 0, 2.4).
  // The height part is replaced below by a random 2 to 4.
  const Vec3 velocity =
      holder ? outwards * kCarriedSpeed
             : Normalized(ball.GetCurrentVelocity(false) * Vec3(-1, 1, 1)) * kShotSpeed;

  protobuf::LANDMIN_HIT_PARAM rebound;
  rebound.set_ishadball(true);
  // An id of 0 stands for nobody, when no player is on record as having sent the ball towards
  // goal.
  rebound.set_l_touchlandminplayer(ball.preGoalPlayer ? ball.preGoalPlayer->playerID : 0);
  *rebound.mutable_v3_ballpos() = ToVector3EX(position);
  *rebound.mutable_v3_velocity() = ToVector3EX(WithY(velocity, GameRandom().Range(2.f, 4.f)));
  // Only a player who carried the ball into the door is thrown; after a shot the list stays empty.
  if (holder) {
    protobuf::LANDMIN_HIT_PLAYER_INFO& thrown = *rebound.add_playerinfo();
    thrown.set_f_hittime(now);
    thrown.set_l_hitplayerid(holder->playerID);
    // A positive product means that he has his back to the goal, so the push along `outwards`
    // sends him the way he is looking.
    thrown.set_actionid(Dot(outwards, holder->Forward()) > 0 ? kThrownForwards : kThrownBackwards);
    *thrown.mutable_v3_forward() = ToVector3EX(holder->Forward());
    *thrown.mutable_v3_speedbyexplosion() = ToVector3EX(outwards * kCarriedSpeed);
    *thrown.mutable_v3_pos() = ToVector3EX(holder->Position());
  }
  return rebound;
}

}  // namespace

// Lines both sides up for a kick-off and leaves the match waiting in waitting_kickOff. The whistle
// comes separately, through StartKickOffCountDown and KickOffCountDown.
void MatchManager::SetCharacterStartMatchPosition(const protobuf::KICK_OFF_PARAM& kickoffData) {
  VormDebug::Log("设置球员开球位置");
  SoccerField::Instance().gameMainCamera->SetTarget(ballBase->GetObject());
  lineUp_ = MakeShared<protobuf::KICK_OFF_PARAM>(kickoffData);
  // One device alone announces the coming whistle, or it would be sent once per device. A replay
  // sends nothing, and the opening kick-off is not announced from here.
  if (kickoffData.kickofftype() != protobuf::MatchStart && !recordReplayManager.IsReplayGame &&
      IsMasterClientMe()) {
    Bus::SendToClientStartKickOff(kLineUpToWhistle, kickoffData);
  }

  isCurrentRedTeamServeBall = kickoffData.isredkickoff();
  const ActorList& kickers = PlayersOf(isCurrentRedTeamServeBall);
  const ActorList& waiters = PlayersOf(!isCurrentRedTeamServeBall);
  const auto layout = SpawnInMatch("NotToBundle/Prefabs/CharacterPosStartBall6_6")
                          ->GetComponent<CharactersPosition>();
  // The layout is drawn for a kicking side that attacks from left to right, so it is turned round
  // for the other direction.
  if (!kickoffData.islefttorightoffence()) layout->ChangeSide();
  layout->SetPlayersPosition(kickers, waiters, ballBase, true);
  VormDebug::Log("team1:{} team2:{}", kickers.size(), waiters.size());

  // List order carries meaning here: the last of the kicking side takes the kick and the first of
  // each side is treated as its keeper. Reordering the team lists would change both.
  const PlayerRef taker = kickers.at(kickers.size() - 1);
  for (const ActorList* side : {&kickers, &waiters}) {
    for (const PlayerRef& player : *side) {
      player->GetObject().SetLayerOfTree(LayerNumber(Layer::Player));
      // The taker is left out because he gets the idle pose with the ball just below.
      if (player == taker) continue;
      player->PlayAnim_ForceIdle(player == side->front() ? kMoveTypeKeeper : kMoveTypeNormal);
    }
  }
  taker->playerCursor->SetShowPlayerName(true);
  taker->PlayAnim_ForceIdle(kIdleWithBall);
  ballBase->SetBallState(protobuf::KeepByPlayer, taker);

  SetMatchState(ENUM_MATCH_STATE::waitting_kickOff);
  // A user whose side kicks off is given the taker himself; otherwise SwitchControl1Player makes
  // the choice.
  if (taker->isRedTeam == IsMeRedTeam) return SwitchControl1PlayerByPlayer(taker);
  SwitchControl1Player();
}

void MatchManager::StartKickOffCountDown(const protobuf::KICK_OFF_PARAM& kickOffParam) {
  scenePropItemManager.StopProp();
  // f_elapsetime is a moment on the match clock and not a duration. With 12.0 in the command and
  // the clock at 10.5 the wait is 1.5, so a device that hears of it later waits less and the
  // whistle still falls at the same moment.
  const float wait = kickOffParam.f_elapsetime() - Now();
  VormDebug::Log("StartKickOffCountDown {}", wait);
  // Kept in nextStep_ so that FinishMatch can cancel it. The command is captured by value because
  // the caller's object may be gone when the wait ends.
  nextStep_ = CallAfter(wait, [this, kickOffParam] {
    if (kickOffParam.kickofftype() == protobuf::MatchStart) {
      // Saved just before the whistle of the opening kick-off, while the players still stand in
      // their starting places.
      recordReplayManager.SaveStartRecordPlayerAndBallInfo();
    }
    KickOffCountDown(kickOffParam);
  });
}

void MatchManager::KickOffCountDown(const protobuf::KICK_OFF_PARAM& kickOffParam) {
  if (kickOffParam.kickofftype() == protobuf::MatchStart) {
    CheckRegistMatchTutorial();
    // Not before now: online, the match time has only just started again from zero.
    scenePropItemManager.GetNextPropTime();
    if (!GamePreferences::Instance().isReleaseVersion) {
      VormDebug::Log("帧率:{}", timeManager.i_averageFPS);
    }
  }
  SetMatchState(ENUM_MATCH_STATE::kickOff);
  PlaySound(ENUM_AUDIO_KEY::口哨1, Root());
  // A goal or a ball out takes the checks off, so each kick-off has to put them back.
  AddEventBallOutOrGoalForMatch();
}

// Does no more than set the match total, which for a replay comes from a different getter than for
// a match being played.
void MatchManager::CheckRegistMatchTutorial() {
  i_matchTotal = recordReplayManager.IsReplayGame ? GlobalGameSettings::GetMatchTotal()
                                                  : GlobalGameSettings::MatchTotal();
}

// Waits until the moment named in the command, then turns the sides, lines them up and does what
// the kind of kick-off asks for. The screen hears of the kind at once, before the wait.
void MatchManager::DelayKickOffBall(const protobuf::KICK_OFF_PARAM& kickoffData) {
  TellMatchScreen(WndMessaeID::UIMatch_刷新开球类型, {kickoffData.kickofftype()});
  nextStep_ = CallAfter(kickoffData.f_elapsetime() - Now(), [this, kickoffData] {
    // Works out whether red attacks from left to right. If blue kicks off towards the right, false
    // == true gives false, so red attacks to the left; if blue kicks off towards the left, false
    // == false gives true.
    SetOffenceSide(kickoffData.isredkickoff() == kickoffData.islefttorightoffence());
    SetCharacterStartMatchPosition(kickoffData);

    switch (kickoffData.kickofftype()) {
      case protobuf::MatchGoal:
        CommentaryManager::PlayScoreNumber(redTeamScore, blueTeamScore);
        break;
      case protobuf::MatchExtra:
        period_ = Period::ExtraTime;
        CommentaryManager::PlayOneShot(EnumCommentaryKey::加时赛开始, false);
        break;
      case protobuf::MatchSecond:
        period_ = Period::SecondHalf;
        CommentaryManager::PlayOneShot(EnumCommentaryKey::下半场开始, false);
        // The clock is set and not left to run on, so whatever the first half lasted beyond its
        // time does not shorten the second.
        timeManager.SetCurrentMatchTime(kHalfTime);
        // The formation points depend on the direction of attack, so they are set up again after
        // SetOffenceSide has turned the teams.
        for (const auto& team : {redAIT_, blueAIT_}) {
          team->teamFormationPos->InitTeamFormationPoint(team);
        }
        // A replay's clock drifts a little from the recorded one, and the record knows how it ends.
        if (!recordReplayManager.IsReplayGame) {
          timeManager.SetTheMatchTimeOut(kFullTime, [this] { OnFullTime(); });
        }
        break;
      default:
        break;
    }
  });
}

void MatchManager::AddEventBallOutOrGoalForMatch() {
  // With goal events closed by the preference, neither goals nor balls out are watched for.
  if (GamePreferences::Instance().isCloseGoalEvent) return;
  VormDebug::Log("AddEventBallOutOrGoalForMatch");
  SoccerField::Instance().SetEnableClothSolver(false);
  isActiveEventBallOutOrGoal = true;
  ballBase->AddCheckGoalIn(Bound(this, &MatchManager::OnBallInGoal));
  // Goals are watched on each device, because OnBallInGoal picks the one that reports. Throw-ins,
  // corners and goal kicks are decided by the host alone, so that each is sent once.
  if (!IsMasterClientMe()) return;
  ballBase->AddCheckCheckThrowIn(Bound(this, &MatchManager::OnBallOverTouchLine));
  ballBase->AddCheckGoalKickOrCornerKick(Bound(this, &MatchManager::OnBallOverGoalLine));
}

void MatchManager::RemoveEventBallOutOrGoalForMatch() {
  isActiveEventBallOutOrGoal = false;
  ballBase->RemoveCheckGoalIn();
  ballBase->RemoveCheckThrowIn();
  ballBase->RemoveCheckGoalKickOrCornerKick();
}

bool MatchManager::HasRedScored() const {
  // Compares the end where the ball is with red's direction. At x > 0 with red attacking to the
  // right, true == true is a goal for red; at x < 0 with red attacking to the left, false == false
  // is one too. The mixed cases are goals for blue.
  return (ballBase->GetObject().Position().x > 0) == redAIT_->isOffenceLeftToRight;
}

void MatchManager::OnBallInGoal() {
  const bool redScored = HasRedScored();
  // Between people, a goal is for the side that conceded it to own up to.
  if (IsOnlineGame() && MatchDatas::Instance().matchType != protobuf::ONLINEVsRobot &&
      redScored == IsMeRedTeam) {
    return;
  }

  // The ball asks every frame, and the bus may not run before the next.
  if (Time().Now() < iceDoorHitPendingUntil_) return;
  PlayerRef scorer = ballBase->preGoalPlayer;
  if (!scorer) VormDebug::LogError("错误:进球对象为空");
  const Ref<GoalGate> goal = SoccerField::Instance().GoalAt(ballBase->GetObject().Position().x);
  // An ice door turns the goal into a rebound. The method returns without taking the checks off,
  // so the ball stays in play and can still go in later. The command goes out through the keeper
  // of the side that would have conceded.
  if (goal->isIceProtect) {
    iceDoorHitPendingUntil_ = Time().Now() + kIceDoorReportLife;
    return Bus::SendCommondHitIceDoor(GetOpponentTeam(redScored)->playerGK->playerAnimBase,
                                      IceDoorRebound(*ballBase, *goal, Now()));
  }

  // With nobody recorded as the shooter, the goal goes to whoever last played the ball.
  if (!scorer) scorer = ballBase->lastPlayerActor;
  // Comes before the command is sent, so that the ball lying in the net is not reported again on
  // the next frame.
  RemoveEventBallOutOrGoalForMatch();
  // The second argument marks an own goal: a red scorer with redScored false gives true.
  Bus::SendToClientGoal(scorer, scorer->isRedTeam != redScored,
                        scorer->actorAbility->GetRandomCelebrateID(), 0);
}

void MatchManager::OnBallOverTouchLine() {
  RemoveEventBallOutOrGoalForMatch();
  // A period whose time is up ends at this stoppage, and no throw-in is sent.
  if (timeManager.FireTimeOutIfDue()) return;
  Bus::SendToClientThrowIn(kThrowInDelay, ballBase->GetObject().Position(),
                           !ballBase->lastPlayerActor->isRedTeam);
}

void MatchManager::OnBallOverGoalLine() {
  const Vec3 exit = ballBase->GetObject().Position();
  if (!GamePreferences::Instance().isReleaseVersion) {
    VormDebug::Log(" 球位置:({}, {}, {})", exit.x, exit.y, exit.z);
  }
  RemoveEventBallOutOrGoalForMatch();
  if (timeManager.FireTimeOutIfDue()) return;

  const PlayerRef last = ballBase->lastPlayerActor;
  // Leaving at the end that the last player defends gives a corner to his opponents; leaving at
  // the other end gives them a goal kick. If he defends x -50, a ball out at -51 is a corner and
  // one out at 51 is a goal kick.
  if (Sign(exit.x) == Sign(last->vec3_PosDefenseHoopWithoutY.x)) {
    Bus::SendToClientCornerKick(kGoalLineRestartDelay, exit, GetOpponentTeam(last->isRedTeam),
                                last);
  } else {
    Bus::SendToClientGoalKick(kGoalLineRestartDelay, exit, !last->isRedTeam, last);
  }
}

// Hands the ball to a new holder and tells both sides what to do. A null holder means that the
// ball is loose: everyone loses it and the situations stay as they were. During a goal celebration
// the call is ignored.
void MatchManager::OnPlayerGetBall(PlayerRef holder) {
  using enum ENUM_TEAM_STATE;
  if (matchState == ENUM_MATCH_STATE::celebrate_goal) return;
  if (holder) {
    SwitchControl1PlayerByPlayer(holder);
    // Being the keeper is not enough. With the ball at his feet he counts as any other attacker,
    // and only the keeper's pose brings on the throw from the hands.
    const bool isInKeepersHands =
        holder->aiPlayer->IsGoalKeeper() &&
        holder->animator->GetInteger(ZOR_AnimParamKey::MoveOrIdleActionType) == kMoveTypeKeeper;
    if (isInKeepersHands) {
      SetSituations(holder->isRedTeam, 本方守门员手抛球, 对方守门员手抛球);
    } else {
      SetSituations(holder->isRedTeam, OFFENCE, DEFENCE);
    }
  }
  // The previous holder is cleared before the new one is recorded, so that two players do not both
  // count as having the ball.
  for (const auto& [id, player] : dicPlayerAnimControl) {
    if (player != holder) player->SetHadBall(false);
  }
  SetKeepBallPlayer(holder);
}

void MatchManager::OnFullTime() {
  const protobuf::ENUM_MATCH_TYPE type = MatchDatas::Instance().matchType;
  // The Champions League decides by its own rule, given the user's goals first; elsewhere a level
  // score is undecided.
  const bool isUndecided = type == protobuf::ChampionsLEAGUE
                               ? MainViewChampionsLeagueData::Instance().NeedExtraMatch(
                                     ScoreOf(IsMeRedTeam), ScoreOf(!IsMeRedTeam))
                               : redTeamScore == blueTeamScore;
  // A level CHALLENGE match is the exception and ends as a draw.
  if (isUndecided && type != protobuf::CHALLENGE) return EnterExtraMatch();
  CheckSendMatchEnd();
}

protobuf::KICK_OFF_PARAM MatchManager::ExtraTimeKickOff() const {
  protobuf::KICK_OFF_PARAM kickOff;
  // The side that opened the match kicks off again, but attacks the other way.
  kickOff.set_isredkickoff(kickOffForMatchStart->isredkickoff());
  kickOff.set_islefttorightoffence(!kickOffForMatchStart->islefttorightoffence());
  kickOff.set_kickofftype(protobuf::MatchExtra);
  return kickOff;
}

void MatchManager::EnterExtraMatch() {
  Bus::SendToClientHalfTimeOrExtraTimeRest(ExtraTimeKickOff());
  // EnterMatchOver reads this to choose the golden-goal ending with its pause and commentary.
  isExtraMatchTime = true;
}

void MatchManager::CheckSendMatchEnd() {
  // The sides stop on whichever device gets here, while the message that ends the match is left to
  // the host.
  SetSituations(true, ENUM_TEAM_STATE::STOP_MATCH, ENUM_TEAM_STATE::STOP_MATCH);
  if (IsMasterClientMe()) Bus::SendToClientMatchEnd();
}

void MatchManager::DelaySendMatchEnd(float delayTime) {
  nextStep_ = CallAfter(delayTime, [this] { CheckSendMatchEnd(); });
}

void MatchManager::StopMatch() {
  // An online match goes on running on the other device, so time is frozen only in a local one.
  if (!IsOnlineGame()) Time().SetScale(0);
}

void MatchManager::ResumMatch() {
  if (IsOnlineGame()) return;
  Time().SetScale(1);
  // Both lottery displays are set again from the last stored values once time is running.
  UpdateShowLotteryLeftTimeRedTeam(f_lastLotteryLeftTimeRedTeam);
  UpdateShowLotteryLeftTimeBlueTeam(f_lastLotteryLeftTimeBlueTeam);
}

}  // namespace soccer
