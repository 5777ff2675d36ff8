/*
 * Carries out the commands that concern the whole match: agreeing on a clock, loading, kick-offs
 * and halves, restarts, goals and free-kick duels. The constructor files each handler by command
 * id behind a payload check, in a table for bytes, a table for objects or both. Handlers change
 * the shared state behind Match() and the screens on the device that receives the command, and
 * where one decision must hold for all, the master client alone sends the next command. The two
 * commands that start a match claim it first, so that neither can start the same match again.
 */
#include "actors/game_system_message.h"

#include "actors/actor_controller_ex.h"
#include "actors/actor_tools.h"
#include "actors/commands/payload_checks.h"
#include "actors/free_kick_rules.h"
#include "actors/player_behaviour_manager.h"
#include "ai/ai_player_base.h"
#include "ai/ai_team_base.h"
#include "ball/match_ball.h"
#include "engine/core/text.h"
#include "foundation/record_json.h"
#include "foundation/sounds_manager.h"
#include "foundation/windows/wnd_base.h"
#include "gamedata/const_value.h"
#include "gamedata/match_datas.h"
#include "gamedata/table_rows.h"
#include "gamedata/user_global_info.h"
#include "match/commentary_manager.h"
#include "match/main_view_choice_player_datas.h"
#include "match/pitch/ground.h"
#include "match/pitch/soccer_field.h"
#include "net/servercalls/match_calls.h"
#include "proto/match_flow.pb.h"
#include "proto/props.pb.h"
#include "proto/service.pb.h"

namespace soccer {
namespace {

using Bus = PlayerBehaviourManager;
using protobuf::CelebrateParam;
using protobuf::CLIENT_LOCAL_TIME;
using protobuf::KICK_OFF_PARAM;

// Seconds.
constexpr float kRestLength = 4;
// How long the master waits after a goal before the kick-off it orders.
constexpr float kCelebrationLength = 5;
// Used both before the next kick and before the end of a decided duel.
constexpr float kPauseBetweenFreeKicks = 2;

bool IsTraining() { return MatchDatas::Instance().matchType == protobuf::TRANNING; }
bool IsNotStarted() { return Match().matchState == ENUM_MATCH_STATE::match_not_start; }

void ShowBanner(const std::string& text) {
  TellMatchScreen(WndMessaeID::UIMatch_显示比赛状态提示, {text});
}

// The start of an online match.

void OnResponseGetOtherClientLocalTime(const CLIENT_LOCAL_TIME& report) {
  MainViewChoicePlayerDatas& lineUp = MainViewChoicePlayerDatas::Instance();
  VormDebug::LogError("主机得到其它客户端对时消息开始主机开始初始化资源{}  {}",
                      Match().dicUsersTime.size(), lineUp.nameList.size() - 1);
  // The first report of a player stands. A repeated one changes neither his time nor the count
  // used below.
  Match().dicUsersTime.try_emplace(report.str_mynick(), report.f_realtimesincestart());
  if (!MatchManager::IsMasterClientMe()) return VormDebug::Log("我不是主机");

  VormDebug::Log("我是主机{}  dicUsersTime{}  nameList{}", EnumName(Match().matchState),
                 Match().dicUsersTime.size(), lineUp.nameList.size());
  Bus::SendMasterTime(report.str_mynick());
  // The master is in the name list but sends itself no report, hence the one added: with four
  // names, three reports are enough.
  const bool allHaveReported = lineUp.nameList.size() == Match().dicUsersTime.size() + 1;
  if (IsNotStarted() && allHaveReported) lineUp.InitGameResource();
}

// The clock and the random seed come in the same answer and are taken before loading starts, so
// loading can already rely on both.
void TakeMasterTime(const CLIENT_LOCAL_TIME& answer) {
  Match().randSeed = answer.randseed();
  Match().timeManager.UpdateMasterTime(answer.f_realtimesincestart());
}

void LoadMatchOnce() {
  // Answers keep coming during a match, since turns ask for the time too. This test lets them
  // adjust the clock without loading again.
  if (!IsNotStarted() || Match().isInitMatchResource) return;
  VormDebug::LogError("比赛没开始时收到主机时间开始初始化资源");
  MainViewChoicePlayerDatas::Instance().InitGameResource();
}

void OnResponsGetMasterLocalTime(const CLIENT_LOCAL_TIME& answer) {
  TakeMasterTime(answer);
  // The lowest bit of the seed decides who is at home: 7 gives true and 6 gives false. It is set
  // before loading begins.
  MainViewChoicePlayerDatas::Instance().SetIsMeHome(answer.randseed() & 1);
  LoadMatchOnce();
  VormDebug::LogError(DebugFilterType::LEVEL5,
                      "获得主机时间:  realtimeSinceStartup:{}  大概延迟：{}", Time().SinceStartup(),
                      Match().timeManager.f_delayTimeMasterToLocal);
}

// The form for object payloads. It does not choose the home side, but shows the measured delay on
// the match screen.
void OnResponsGetMasterLocalTimeEX(const CLIENT_LOCAL_TIME& answer) {
  TakeMasterTime(answer);
  LoadMatchOnce();
  const float delay = Match().timeManager.f_delayTimeMasterToLocal;
  TellMatchScreen(WndMessaeID::UIMatch_更新延迟显示, {delay});
  VormDebug::Log("OnResponsGetMasterLocalTime:  realtimeSinceStartup:{}  delayLocalFromMaster{}",
                 Time().SinceStartup(), delay);
}

void OnResponsGetClientFinishedInitScene(const std::string& nickName) {
  // Cancelled on each device that hears of a finished player, while only the master goes on to
  // count them.
  Match().CancelStartWatchdog();
  const WallClockStamp clock = WallClockNow();
  VormDebug::Log(
      DebugFilterType::LEVEL5,
      "得到玩家初始化场景结束： {}{}  MasterTimeFromlocal:  realtimeSinceStartup:{}  秒：{}  "
      "毫秒{}",
      nickName, Bus::GetCurrentTime(), Time().SinceStartup(), clock.second, clock.millisecond);
  if (!MatchManager::IsMasterClientMe()) return;
  VormDebug::Log("OnResponsGetClientFinishedInitScene {}", nickName);
  Match().AddAndCheckAllUserInitScene(nickName);
}

// Kick-offs and halves.

// The reply names the match and, for a duel, tells the silver left after the entry fee.
void ReportStartToServer(bool isDuel) {
  const protobuf::ENUM_MATCH_TYPE type = MatchDatas::Instance().matchType;
  // Extra time continues a match already reported, and offline play, training and replays are not
  // reported at all.
  if (Match().isExtraMatchTime || !UserGlobalInfo::Instance().IsOnlineMode() ||
      IsOneOf(type, protobuf::TRANNING, protobuf::GameReplay)) {
    return;
  }
  // The reply may arrive long after this function has returned, so the callback holds a copy of
  // isDuel and nothing else.
  RequestMatchStart(type).doRequest([isDuel](const protobuf::VexaStatusCode& reply) {
    MatchDatas::Instance().matchId = reply.statuscode();
    if (!isDuel) return;
    const auto silver = engine::ParseNumber<uint64_t>(reply.statusmessage());
    // Throwing keeps an unreadable total from overwriting the user's silver.
    if (!silver) throw DecodeError("The match-start reply names no silver total");
    UserGlobalInfo::Instance().SetSilverCoin(*silver, Enum_CoinsOp::EVALUATE);
  });
}

// Runs when the first half's time is up and announces the second half, which the other team kicks
// off. It reads kickOffForMatchStart, so that must be set by then.
void CallHalfTime() {
  const KICK_OFF_PARAM& first = *Match().kickOffForMatchStart;
  KICK_OFF_PARAM second;
  second.set_isredkickoff(!first.isredkickoff());
  second.set_islefttorightoffence(first.islefttorightoffence());
  second.set_kickofftype(protobuf::MatchSecond);
  Bus::SendToClientHalfTimeOrExtraTimeRest(second);
}

// The part of a match start that happens once: the clock, the opening sounds, the half-time timer
// and the report to the server.
void OpenMatch(const KICK_OFF_PARAM& kickOff) {
  TimeManager& clock = Match().timeManager;
  clock.SetMatsterRealTimeFistKickOffForElapse(kickOff.f_elapsetime());
  VormDebug::Log("半场时间:{}s", clock.GetMatchHalfTimeSeconds());
  CommentaryManager::PlayOneShot(EnumCommentaryKey::比赛开场白, false);
  Ground::Instance().PlayKickOffSound();
  // From here on the end of the first half needs no command from outside, because the timer calls
  // CallHalfTime.
  clock.SetTheMatchTimeOut(kHalfTime, CallHalfTime);
  ReportStartToServer(false);
  UserGlobalInfo& user = UserGlobalInfo::Instance();
  user.lastMatchStartTime = user.serverTimeNow();
}

void OnHalfTimeOrExtraTimeRest(const KICK_OFF_PARAM& next) {
  // Set before anything else, because in this state ChangeMoveTargetEX turns arriving move orders
  // into stops.
  Match().SetMatchState(ENUM_MATCH_STATE::restAfterTimeOut);
  SoundsManager::Instance().PlayOneShot(ENUM_AUDIO_KEY::口哨2,
                                        ZOR_UIManager::Instance().GetObject());
  Match().RemoveEventBallOutOrGoalForMatch();

  // Anything other than the second half's kick-off type is treated as the break before extra time,
  // so the banner then says that the second half is over.
  const bool isHalfTime = next.kickofftype() == protobuf::MatchSecond;
  CommentaryManager::PlayOneShot(
      isHalfTime ? EnumCommentaryKey::中场时间到 : EnumCommentaryKey::全场时间到进加时, true);
  ShowBanner(isHalfTime ? "上半场结束" : "下半场结束");
  for (const auto& player : Match().dicPlayerAnimControl.Values()) {
    player->aiPlayer->TranslateState(AIStateKey::P_空闲等待);
  }
  // Each device shows the rest, but one alone orders the kick-off that ends it, 4 s later, with
  // the values received here.
  if (MatchManager::IsMasterClientMe()) {
    Bus::SendCommondStartKickOff(kRestLength, next.isredkickoff(), next.islefttorightoffence(),
                                 next.kickofftype());
  }
}

void OnResponsKickOffAfterGoal(const KICK_OFF_PARAM& kickOff) {
  Match().timeManager.isRateTime = false;
  Match().DelayKickOffBall(kickOff);
}

void OnResponsMatchEnd(NoPayload) { Match().EnterMatchOver(); }

// Restarts.

void OnResponsThrowIn(const protobuf::ThrowInParam& throwIn) {
  // The match may have something more important going on, in which case the throw-in is dropped.
  // The goal kick and the corner ask the same question.
  if (Match().RestartGivesWay("throw-in")) return;
  Match().SetCharacterThrowInPostion(Match().Player(throwIn.throwplayer()),
                                     ToVector3(throwIn.ballpos()));
}

void OnResponsGoalKick(const protobuf::ConnerKickOrGoalKickParam& kick) {
  if (Match().RestartGivesWay("goal kick")) return;
  // The commentary about a shot gone wide fits only if the ball left the pitch from a shot, not
  // from a pass or a deflected dribble.
  if (Match().ballBase->launchState == protobuf::shootAir) {
    CommentaryManager::PlayOneShot(EnumCommentaryKey::球被射出底线, true);
    Ground::Instance().PlaySurpriseNoGoal();
  }
  Match().SetCharacterGoalKickPosition(kick.isballleftsideindefencegoal(), kick.isredteamkick());
}

void OnResponsCornerKick(const protobuf::ConnerKickOrGoalKickParam& kick) {
  if (Match().RestartGivesWay("corner")) return;
  Match().SetCharacterCornerKickPosition(kick.isballleftsideindefencegoal(), kick.isredteamkick(),
                                         kick.kickplayer());
}

void OnResponsMatchServeBallInfo(const protobuf::MatchServeBallDatas& serve) {
  Match().InitServeBallInfo(serve);
}

void OnResponsRequestReserverBall(const std::string& nickName) {
  VormDebug::Log("OnResponsRequestReserverBall {}", nickName);
  // The request reaches others as well, but only the master holds the say over the serve and sends
  // it again.
  if (MatchManager::IsMasterClientMe()) Match().ResendServerBallInfo();
}

void OnResponsRequestOpponentReserverBall(NoPayload) {
  VormDebug::Log("OnResponsRequestOpponentReserverBall ");
  TellMatchScreen(WndMessaeID::UIMatch_对方请求本方重新发球);
}

void OnResponsConfirmOpponentReserverBall(const protobuf::MatchServeBallDatas& serve) {
  VormDebug::Log("OnResponsConfirmOpponentReserverBall ");
  Match().ResendServerBallInfo(serve);
}

void OnResponsSceneProp(const protobuf::START_SCENE_PROP_PARAM& hazard) {
  Match().scenePropItemManager.launchProp(hazard);
}

// Goals.

void SetScores(const CelebrateParam& goal) {
  Match().SetScore(goal.redteamscoreaftergoal(), true);
  Match().SetScore(goal.blueteamscoreaftergoal(), false);
}

void ShowGoal() {
  ShowBanner("GOAL!!!");
  for (const bool isRed : {true, false}) {
    // Reads the scores from the match, so SetScores has to run first.
    TellMatchScreen(WndMessaeID::UIMatch_进球刷新比分, {Match().ScoreOf(isRed), isRed});
  }
}

// The last pass counts only if the scorer was the one who caught it. After a pass from 7 to 9 a
// goal by 9 gives 7, and a goal by 4 gives 0, which means no assist.
uint64_t AssistFor(uint64_t scorerID) {
  const Shared<protobuf::TransferDataPass>& pass = Match().ballBase->passData;
  return pass && pass->l_catchplayerid() == scorerID ? pass->l_passplayerid() : 0;
}

// Shows a goal and moves the match into the celebration. The old scores are still needed halfway
// through, so the new totals are stored late.
void OnResponsGoal(const CelebrateParam& goal) {
  MatchManager& match = Match();
  // The scorers' device has not reported it, and would count it again if it took over now.
  match.RemoveEventBallOutOrGoalForMatch();
  match.scenePropItemManager.StopProp();
  if (!goal.isowngoal()) CommentaryManager::PlayOneShot(EnumCommentaryKey::进球, true);

  const Ref<ZOR_ActorControllerEX> scorer = match.Player(goal.goalplayerid());
  // In extra time no kick-off is ordered from here after a goal.
  if (MatchManager::IsMasterClientMe() && !match.isExtraMatchTime) {
    // A red scorer concedes for red only with an own goal, and a blue scorer only without one. The
    // side that conceded kicks off.
    const bool redConceded = scorer->isRedTeam == goal.isowngoal();
    Bus::SendCommondStartKickOff(kCelebrationLength, redConceded,
                                 match.GetOurAIT_(redConceded)->isOffenceLeftToRight,
                                 protobuf::MatchGoal);
  }
  Call(match.matchEventManager.onEventGoal, scorer, AssistFor(scorer->playerID), goal.isowngoal());
  match.ballBase->PlayAudioGoal();
  match.SetCelebrate(goal);
  if (!IsTraining()) {
    // Works only before SetScores: going from 1-0 to 2-0, red's stored score still differs from
    // the new total. Afterwards they would be equal and every goal would look like blue's.
    const bool redScored = match.redTeamScore != goal.redteamscoreaftergoal();
    TellMatchScreen(WndMessaeID::UIMatch_进球界面动画,
                    {match.redTeamScore, match.blueTeamScore, redScored});
  }
  SetScores(goal);
  match.SetMatchState(ENUM_MATCH_STATE::celebrate_goal);
  ShowGoal();
}

// Free-kick duels.

FreeKickTally TallyOf(bool isRed) {
  // Pairs the kicks taken so far with the goals, in the order of the fields of FreeKickTally.
  return {isRed ? Match().redTeamFreeKickRound : Match().blueTeamFreeKickRound,
          Match().ScoreOf(isRed)};
}

void StopBothTeams() {
  for (const bool isRed : {true, false}) {
    Match().GetOurAIT_(isRed)->TranslateState(AIStateKey::T_死球状态);
  }
}

// Adds the kick to the duel and either passes the turn to the other side or ends the match.
void CountFreeKick(bool isRed, bool scored) {
  // The round is counted before the tallies are read, because the rules expect the kick just taken
  // to be included.
  Match().AddFreeKickRound(isRed);
  const FreeKickTally kicker = TallyOf(isRed);
  const FreeKickTally other = TallyOf(!isRed);
  TellMatchScreen(WndMessaeID::UIMatch_进球或失球任意球刷新轮数, {kicker.kicks, isRed, scored});
  const FreeKickTally& red = isRed ? kicker : other;
  const FreeKickTally& blue = isRed ? other : kicker;
  if (scored) {
    VormDebug::Log("{} redTeamFreeKickRound {}", blue.kicks, red.kicks);
  } else {
    VormDebug::Log("{} {} myRound{}  oppRound:{} myScore: {}  oppScore:{}",
                   Match().isFirstRoundFreeKickRedTeam, isRed, kicker.kicks, other.kicks,
                   kicker.goals, other.goals);
  }

  // Three goals against none after three kicks each settle it: two kicks remain, and 0 + 2 is less
  // than 3. After a miss it also matters who goes first, since in sudden death the first side's
  // opponent still has a kick to come.
  const bool isDecided =
      scored ? GoalWinsDuel(kicker, other)
             : MissLosesDuel(kicker, other, isRed == Match().isFirstRoundFreeKickRedTeam);
  if (!isDecided) return GameSystemMessage::SendMessageNextTurn(!isRed);
  // Red has won if red scored or if blue missed.
  VormDebug::Log("{}队赢了", isRed == scored ? "红" : "蓝");
  Match().DelaySendMatchEnd(kPauseBetweenFreeKicks);
}

void OnResponsFreeKickGoal(const CelebrateParam& goal) {
  StopBothTeams();
  // The goal must be in the score before CountFreeKick compares the two sides.
  SetScores(goal);
  ShowGoal();
  CountFreeKick(Match().Player(goal.goalplayerid())->isRedTeam, true);
}

void OnResponsFreeKickMiss(uint64_t kickerID) {
  StopBothTeams();
  CountFreeKick(Match().Player(kickerID)->isRedTeam, false);
}

void OnResponsNextTurnFreeKick(const protobuf::FreeKickParam& kick) {
  // The payload gives the moment of the kick in match time. If it was set for 102.0 and arrives at
  // 100.3, the wait is 1.7 s, so slow and fast devices begin together.
  Match().SetFreeKickPosition(kick.f_elapsetime() - Match().Now(), kick);
}

// A system handler as the tables take it: checked first, and without the action type.
template <class Payload, class Handler>
auto Checked(Command<Payload> command, Handler handler) {
  return [command, handler](int action, const Carried<Payload>& payload) {
    // System commands belong to no player, so 0 stands in the place of the player id.
    CheckPayload({command.id, 0, action}, Contents(payload));
    handler(Contents(payload));
  };
}

}  // namespace

// Fills both tables once for the life of the object. emplace keeps the first handler of an id, so
// registering the same command twice in one table has no effect the second time.
GameSystemMessage::GameSystemMessage() {
  const auto onBytes = [this](auto command, auto handler) {
    dicCommondAction.emplace(command.id, BytesForm(command, Checked(command, handler)));
  };
  const auto onObject = [this](auto command, auto handler) {
    dicCommondActionEX.emplace(command.id, ObjectForm(command, Checked(command, handler)));
  };
  const auto on = [&](auto command, auto handler) {
    onBytes(command, handler);
    onObject(command, handler);
  };

  on(command::LocalTime, OnResponseGetOtherClientLocalTime);
  // The two forms differ on purpose: bytes choose the home side, and objects update the delay on
  // screen.
  onBytes(command::MasterLocalTime, OnResponsGetMasterLocalTime);
  onObject(command::MasterLocalTime, OnResponsGetMasterLocalTimeEX);
  on(command::ToMasterFinishedInitScene, OnResponsGetClientFinishedInitScene);

  // The handler is bound to this object, so the object has to stay where it is as long as the
  // tables are used.
  on(command::MatchStart, std::bind_front(&GameSystemMessage::OnResponsMatchStart, this));
  on(command::MatchTimeRest, OnHalfTimeOrExtraTimeRest);
  on(command::KickOffAfterGoal, OnResponsKickOffAfterGoal);
  on(command::MatchEnd, OnResponsMatchEnd);
  on(command::MatchGoal, OnResponsGoal);
  on(command::ThrowIn, OnResponsThrowIn);
  on(command::GoalKick, OnResponsGoalKick);
  on(command::CornerKick, OnResponsCornerKick);
  on(command::SceneProp, OnResponsSceneProp);

  on(command::ServeBallInfo, OnResponsMatchServeBallInfo);
  // This and the next two are filed for bytes only and have no entry in the object table.
  onBytes(command::SendRequestReserveBallInfo, OnResponsRequestReserverBall);
  onBytes(command::SendRequestOpponentReserveBall, OnResponsRequestOpponentReserverBall);
  onBytes(command::SendConfirmOpponentReserveBall, OnResponsConfirmOpponentReserverBall);

  on(command::FreeKickStart, std::bind_front(&GameSystemMessage::OnResponsFreeKickStart, this));
  on(command::NextTurnFreeKick, OnResponsNextTurnFreeKick);
  on(command::FreeKickGoal, OnResponsFreeKickGoal);
  on(command::FreeKickMiss, OnResponsFreeKickMiss);
}

// Remembers the match by its address. A second start within the same match throws, and a start for
// another match object is accepted.
void GameSystemMessage::ClaimMatchStart() {
  if (startedMatch_ == &Match()) throw BadCommand("the match has started already");
  startedMatch_ = &Match();
}

void GameSystemMessage::OnResponsMatchStart(const KICK_OFF_PARAM& kickOff) {
  // The second half and the kick-offs of other types come through the same handler, but they skip
  // the claim and OpenMatch.
  const bool isFirst = kickOff.kickofftype() == protobuf::MatchStart;
  // Writing the record out as JSON costs time, so it is done only when the log would show it.
  if (VormDebug::IsShown(DebugFilterType::TEST)) {
    VormDebug::Log("OnResponsMatchStar{}", VormDebug::RecordJson(kickOff));
  }
  VormDebug::Log(DebugFilterType::LEVEL5, "响应比赛开始:{}  realtimeSinceStartup:{}  type:{}",
                 Bus::GetCurrentTime(), Time().SinceStartup(),
                 protobuf::ENUM_KICK_OFF_TYPE_Name(kickOff.kickofftype()));
  // Claimed before the clock, the timer or the server report is touched, so a repeated start
  // throws without having changed them.
  if (isFirst) ClaimMatchStart();
  Match().CancelStartWatchdog();
  if (!IsTraining()) TellMatchScreen(WndMessaeID::UIMatch_刷新开球类型, {kickOff.kickofftype()});
  if (isFirst) OpenMatch(kickOff);
  Match().StartKickOffCountDown(kickOff);
}

void GameSystemMessage::OnResponsFreeKickStart(const protobuf::FreeKickParam& kick) {
  // A duel makes the same claim as an ordinary match, so one match cannot be started in both ways.
  ClaimMatchStart();
  Match().CancelStartWatchdog();
  ZOR_UIManager::SendMessageToAllWindow(WndMessaeID::UIMatch_显示);
  // CountFreeKick and SendMessageNextTurn use this later to tell who goes first in a round.
  Match().SetIsFirstRoundFreeKickRedTeam(kick.isredteamkick());
  // The first kick is set up without delay, while later ones wait for the time in their payload.
  Match().SetFreeKickPosition(0, kick);
  // The line-up pop-up may be gone already, so it is closed only if it is still there.
  if (const Ref<WndBase> versus = MainViewChoicePlayerDatas::Instance().popTeamVS) {
    versus->DestoryItSelfNow();
  }
  SoccerField::Instance().SetEnableBallCamera(false, true);
  Ground::Instance().SetIsShowGroundCamera(false);
  // As a duel this costs an entry fee, so the reply is also read for the silver that is left.
  ReportStartToServer(true);
}

void GameSystemMessage::SendMessageNextTurn(bool isRedTeamKick) {
  // CountFreeKick calls this on each device that handles the kick. Only the master sends, so one
  // order goes out and one spot is drawn.
  if (!MatchManager::IsMasterClientMe()) return;

  Vec3 spot = Match().currentRoundFreeKickPosInfo;
  // A new spot is drawn only when the side that kicks first is up. If red began, red's kick draws
  // the spot and blue's uses it again, so both have the same task in a round.
  if (isRedTeamKick == Match().isFirstRoundFreeKickRedTeam) {
    const FreeKickPosInfo& drawn = Match().GetNewFreeKickPos();
    // The height is the ball's radius, which rests it on the ground.
    spot = {drawn.posX, ConstValue::Instance().f_radiusBall, drawn.posZ};
  }
  protobuf::FreeKickParam kick;
  kick.set_islefttorightoffence(true);
  // Sent as a moment and not as a duration, so OnResponsNextTurnFreeKick can take the time spent
  // on the way off the wait.
  kick.set_f_elapsetime(Match().Now() + kPauseBetweenFreeKicks);
  kick.set_isredteamkick(isRedTeamKick);
  *kick.mutable_vec3_posball() = ToVector3EX(spot);
  Bus::SendToClientFreeKick(kick);
}

}  // namespace soccer
