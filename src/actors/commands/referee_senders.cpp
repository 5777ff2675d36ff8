// The senders of system commands: the online handshake and the referee's decisions.

#include "actors/actor_controller_ex.h"
#include "actors/actor_tools.h"
#include "actors/commands/issue.h"
#include "actors/player_behaviour_manager.h"
#include "ai/ai_player_base.h"
#include "ai/ai_team_base.h"
#include "foundation/record_json.h"
#include "gamedata/user_global_info.h"
#include "match/main_view_choice_player_datas.h"
#include "match/pitch/soccer_field.h"
#include "proto/match_flow.pb.h"
#include "proto/props.pb.h"
#include "proto/team.pb.h"

namespace soccer {
namespace {

using Bus = PlayerBehaviourManager;

constexpr float kClockReportDelay = 2;  // seconds
constexpr int kSeedCount = 10;
constexpr float kThrowInStandOff = 0.5f;  // metres behind the touch line

constexpr IssueOptions kToOthers{.isForOthersOnly = true};
// Both halves of the clock exchange go out with these options: the report of a device's own time
// and the master's answer to it.
constexpr IssueOptions kClockExchange{.isForOthersOnly = true, .isUndated = true};

// Builds the payload for a goal in open play or from a free kick. The score is Match's current one
// plus this goal, and Match itself is only read, so this must run before the goal is added there,
// or it would be counted twice.
protobuf::CelebrateParam GoalBy(Bus::Player scorer, bool isOwnGoal, int actionID) {
  // An own goal flips the side. When a red player scores an own goal at 1:1, true != true gives
  // false, so red stays at 1 and blue goes to 2.
  const bool redScored = scorer->isRedTeam != isOwnGoal;
  protobuf::CelebrateParam goal;
  goal.set_actionid(actionID);
  goal.set_goalplayerid(scorer->playerID);
  goal.set_isowngoal(isOwnGoal);
  goal.set_redteamscoreaftergoal(Match().redTeamScore + redScored);
  goal.set_blueteamscoreaftergoal(Match().blueTeamScore + !redScored);
  return goal;
}

// Fills in what goal kicks and corners have in common. The corner sender adds the kicker
// afterwards.
protobuf::ConnerKickOrGoalKickParam KickAfterBallOut(float delay, Vec3 posOut, bool isRedTeamKick,
                                                     Bus::Player lastTouchPlayer) {
  // One comparison serves both teams, because they attack opposite ways. If red attacks left to
  // right and blue kicks, true == false gives false: the kicker attacks to the left.
  const bool kickerAttacksRight = Match().redAIT_->isOffenceLeftToRight == isRedTeamKick;
  protobuf::ConnerKickOrGoalKickParam kick;
  // The last touch may be unknown. The field then stays unset.
  if (lastTouchPlayer) kick.set_l_lasttouchballplayer(lastTouchPlayer->playerID);
  kick.set_f_elapsetime(Bus::GetFireTime(delay));
  kick.set_isredteamkick(isRedTeamKick);
  // Left and right swap with the kicker's direction. A ball out at z = 3 sets the flag for a side
  // attacking right and clears it for one attacking left; z = 0 clears it for both.
  kick.set_isballleftsideindefencegoal(kickerAttacksRight ? posOut.z > 0 : posOut.z < 0);
  return kick;
}

// Scans the side for the outfield player closest to the spot, comparing squared distances to avoid
// square roots. The side must have at least one player.
Ref<ZOR_ActorControllerEX> NearestThrower(bool isRed, Vec3 posOut) {
  const auto& side = Match().PlayersOf(isRed);
  // The last player in the list throws if nobody qualifies, that is, if no outfield player stands
  // within 100 metres.
  Ref<ZOR_ActorControllerEX> thrower = side.at(side.size() - 1);
  float best = Square(100);
  for (const Ref<ZOR_ActorControllerEX>& player : side) {
    const float distance = SqrLength(player->Position() - posOut);
    // With >= the earlier of two equally near players keeps the throw.
    if (player->playerInfo->position() == protobuf::GK || distance >= best) continue;
    best = distance;
    thrower = player;
  }
  return thrower;
}

}  // namespace

// Notes the moment of sending in the time manager and then reads the clock for the message, so the
// two lie close together. An empty str_toNick names no addressee.
protobuf::CLIENT_LOCAL_TIME Bus::GetClientLocalTime(const std::string& str_toNick) {
  Match().timeManager.SetLocalClientSendRealTime();
  protobuf::CLIENT_LOCAL_TIME time;
  time.set_str_mynick(UserGlobalInfo::Instance().str_myNick);
  time.set_f_realtimesincestart(Time().SinceStartup());
  time.set_str_tonick(str_toNick);
  return time;
}

void Bus::SendLocalClientTime() {
  VormDebug::Log("发送客户端本地时间用来对时");
  Bus& bus = Instance();
  // The wait runs as a sequence on the bus, so the caller gets control back at once.
  bus.Start(bus.ReportLocalTimeSoon());
}

Sequence Bus::ReportLocalTimeSoon() {
  co_await Seconds(kClockReportDelay);
  // The clock is read after the wait. Read before it, the report would already be
  // kClockReportDelay seconds old when it is issued.
  const protobuf::CLIENT_LOCAL_TIME report = GetClientLocalTime("");
  if (VormDebug::IsShown(DebugFilterType::TEST)) {
    VormDebug::Log("SendLocalClientTime{}", VormDebug::RecordJson(report));
  }
  IssueSystem(command::LocalTime, report, kClockExchange);
}

// Answers a clock report and settles the random seed in the same message. The seed is also stored
// in the local Match, so that both ends work from one value.
void Bus::SendMasterTime(const std::string& str_toNick) {
  if (IsDeveloperBuild()) VormDebug::Log("SendMasterTime{}  {}", str_toNick, Time().SinceStartup());
  const int seed = GameRandom().Range(0, kSeedCount);
  protobuf::CLIENT_LOCAL_TIME answer = GetClientLocalTime(str_toNick);
  answer.set_randseed(seed);
  Match().randSeed = seed;
  // The seed's parity decides who is at home: with 4 this device is, with 7 it is not.
  MainViewChoicePlayerDatas::Instance().SetIsMeHome(seed % 2 == 0);
  IssueSystem(command::MasterLocalTime, answer, kClockExchange);
}

void Bus::SendNoticeToMasterFinishedInitScene(const std::string& nickName) {
  VormDebug::Log("发送给主机消息初始化场景完成{}", nickName);
  IssueSystem(command::ToMasterFinishedInitScene, nickName, kToOthers);
}

void Bus::SendToClientStartKickOff(float delayTime, protobuf::KICK_OFF_PARAM kickOffParam) {
  // The parameter is a copy, so stamping it leaves the caller's object alone. Whatever time the
  // caller had put there is replaced.
  kickOffParam.set_f_elapsetime(GetFireTime(delayTime));
  if (IsDeveloperBuild()) {
    const WallClockStamp clock = WallClockNow();
    VormDebug::Log(
        "发送给其它客户端比赛开始：  GetCurrentTime{}  GetFireTime{}  delayTime{}  sencond{}  "
        "Millisecond{}",
        GetCurrentTime(), GetFireTime(delayTime), delayTime, clock.second, clock.millisecond);
  }
  // The delay counts twice: as the fire time inside the payload and as the delay of the command.
  // Both must come from the same delayTime, here and in the other delayed senders.
  IssueSystem(command::MatchStart, kickOffParam, {.delay = delayTime});
}

void Bus::SendCommondStartKickOff(float delayTime, bool isRedKickOff, bool isOffenceLeftToRight,
                                  protobuf::ENUM_KICK_OFF_TYPE kickOffType) {
  protobuf::KICK_OFF_PARAM kickOff;
  kickOff.set_kickofftype(kickOffType);
  kickOff.set_isredkickoff(isRedKickOff);
  kickOff.set_islefttorightoffence(isOffenceLeftToRight);
  kickOff.set_f_elapsetime(GetFireTime(delayTime));
  IssueSystem(command::KickOffAfterGoal, kickOff, {.delay = delayTime});
}

// Goes out without a delay and without a new fire time, so the caller's kickOff is sent with the
// time it already carries.
void Bus::SendToClientHalfTimeOrExtraTimeRest(const protobuf::KICK_OFF_PARAM& kickOff) {
  IssueSystem(command::MatchTimeRest, kickOff);
}

void Bus::SendToClientMatchEnd() { IssueSystem(command::MatchEnd); }

void Bus::SendToClientGoal(Player goalplayer, bool isOwnGoal, int actionID, float delayTime) {
  IssueSystem(command::MatchGoal, GoalBy(goalplayer, isOwnGoal, actionID),
              {.action = actionID, .delay = delayTime});
}

// Moves the ball to a spot just behind the touch line where it went out: x is kept, height becomes
// 0 and only the sign of z matters. On a field 60 wide, z = -29.8 becomes -30.5.
void Bus::SendToClientThrowIn(float delayTime, Vec3 throwInPos, bool isRedTeamThrowIn) {
  const float line = SoccerField::Instance().f_fieldWidth * 0.5f + kThrowInStandOff;
  protobuf::ThrowInParam throwIn;
  throwIn.set_f_elapsetime(GetFireTime(delayTime));
  *throwIn.mutable_ballpos() = ToVector3EX({throwInPos.x, 0, throwInPos.z > 0 ? line : -line});
  // Nearness is measured from the position passed in, not from the spot moved behind the line.
  throwIn.set_throwplayer(NearestThrower(isRedTeamThrowIn, throwInPos)->playerID);
  IssueSystem(command::ThrowIn, throwIn, {.delay = delayTime});
}

void Bus::SendToClientGoalKick(float delayTime, Vec3 posOut, bool isRedTeamGoalKick,
                               Player lastTouchPlayer) {
  IssueSystem(command::GoalKick,
              KickAfterBallOut(delayTime, posOut, isRedTeamGoalKick, lastTouchPlayer),
              {.delay = delayTime});
}

void Bus::SendToClientCornerKick(float delayTime, Vec3 posOut,
                                 const Ref<AITeamBase>& cornerKickTeam, Player lastTouchPlayer) {
  auto corner = KickAfterBallOut(delayTime, posOut, cornerKickTeam->isRedTeam, lastTouchPlayer);
  const auto& side = cornerKickTeam->listMyTeamPlayer;
  // The last player in the team's list takes the corner, wherever he stands.
  corner.set_kickplayer(side.at(side.size() - 1)->playerAnimBase->playerID);
  IssueSystem(command::CornerKick, corner, {.delay = delayTime});
}

void Bus::SendToClientServeBallInfo(const protobuf::MatchServeBallDatas& datas) {
  IssueSystem(command::ServeBallInfo, datas);
}

void Bus::SendToClientGenerateSceneProp(const protobuf::START_SCENE_PROP_PARAM& propParam) {
  IssueSystem(command::SceneProp, propParam);
}

void Bus::SendToClientStartFreeKick(float delayTime, protobuf::FreeKickParam freeKickParam) {
  freeKickParam.set_f_elapsetime(GetFireTime(delayTime));
  IssueSystem(command::FreeKickStart, freeKickParam, {.delay = delayTime});
}

void Bus::SendToClientFreeKick(const protobuf::FreeKickParam& freeKickParam) {
  IssueSystem(command::NextTurnFreeKick, freeKickParam);
}

// Own goal is fixed to false, so the goal counts for the kicker's side.
void Bus::SendToClientFreeKickGoal(Player kickplayer, int actionID, float delayTime) {
  IssueSystem(command::FreeKickGoal, GoalBy(kickplayer, false, actionID),
              {.action = actionID, .delay = delayTime});
}

void Bus::SendToClientFreeKickMiss(Player kickplayer, int actionID, float delayTime) {
  // A miss is announced by the master alone. On the other devices the call ends here without a log
  // line.
  if (!MatchManager::IsMasterClientMe()) return;
  VormDebug::Log("发送任意球丢失{}", kickplayer->playerID);
  IssueSystem(command::FreeKickMiss, kickplayer->playerID,
              {.action = actionID, .delay = delayTime});
}

void Bus::SendCommondRequestRescerveBallInfo(const std::string& nickName) {
  VormDebug::Log("非主机黑屏请求主机重新开球{}", nickName);
  IssueSystem(command::SendRequestReserveBallInfo, nickName, kToOthers);
}

void Bus::SendCommondRequestOpponentReserveBall() {
  VormDebug::Log("请求重新开球");
  // The request has no payload; the command itself is the whole message.
  IssueSystem(command::SendRequestOpponentReserveBall, {}, kToOthers);
}

void Bus::SendCommondConfirmOpponentReserveBall(const protobuf::MatchServeBallDatas& datas) {
  VormDebug::Log("答应重新开球");
  IssueSystem(command::SendConfirmOpponentReserveBall, datas, kToOthers);
}

void Bus::SendUpdateScore(const protobuf::MatchScore& score) {
  IssueSystem(command::UpdateScore, score, {.isMasterVerify = true});
}

}  // namespace soccer
