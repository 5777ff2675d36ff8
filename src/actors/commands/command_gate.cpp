/*
 * Rules on each command that arrives from another user: accepted, already known, or refused with a
 * reason. Judge first makes sure that the sender is in the match, then splits on the player id: 0
 * goes to the system rules, anything else to the rules of ownership and mastership. Goals and
 * serves are also held against remembered state, which Judge, NoteIssued and NoteExecuted all
 * update. If the notes were left out, a goal would block the next one and our own serve requests
 * would go unrecognised.
 */
#include "actors/commands/command_gate.h"

#include "actors/actor_controller_ex.h"
#include "actors/actor_tools.h"
#include "actors/commands/payload.h"
#include "gamedata/match_datas.h"
#include "proto/match_flow.pb.h"

namespace soccer {
namespace {

using Id = Enum_CommondID;
using Verdict = CommandGate::Verdict;

constexpr Verdict kAccept{};
constexpr Verdict kRepeat{Verdict::kRepeat};

constexpr Verdict Refuse(const char* reason) { return {Verdict::kRefuse, reason}; }

Shared<UserTeamInfo> TeamOf(int userID) {
  for (const Shared<UserTeamInfo>& team : MatchDatas::Instance().listUserPlayerInfo) {
    if (team->userId == userID) return team;
  }
  return nullptr;
}

// The sender must already be known to have a team, which Judge checks first; TeamOf gives null for
// a stranger.
bool Owns(int userID, uint64_t playerID) {
  return std::ranges::any_of(TeamOf(userID)->players, [&](const SharedPlayer& player) {
    return player->playerid() == playerID;
  });
}

Verdict OnlyFromMaster(int sender) {
  return sender == MatchManager::MasterClientUserID() ? kAccept : Refuse("he is not the master");
}

Verdict OnlyFromOwner(int sender, uint64_t playerID) {
  return Owns(sender, playerID) ? kAccept : Refuse("the player is not his");
}

Verdict JudgePlayerCommand(const protobuf::ActorBehaviourCommond& record, int sender) {
  switch (static_cast<Id>(record.commondid())) {
    // Every device that sees a mine set off reports it, whoever stepped on it.
    case Id::HitByLandMine:
      return kAccept;
    case Id::GetBallFailed:
    case Id::GetSaveBall:
    case Id::SendPickUpWeapon:
      return OnlyFromMaster(sender);
    // The master's answers to claims, which an owner also sends for a ball that nobody contests.
    case Id::StopBall:
    case Id::GetPassBall:
    case Id::GetShootBall:
    case Id::GetBlockShoot:
      // The flag claims the master's authority, so the sender must be the master, who may then
      // speak for a player he does not own. Without the flag the owner rule below applies.
      if (record.ismasterverify()) return OnlyFromMaster(sender);
      [[fallthrough]];
    default:
      return OnlyFromOwner(sender, record.playerid());
  }
}

bool KeepsTheScore(const protobuf::MatchServeBallDatas& serve) {
  return serve.redteamscore() == Match().redTeamScore &&
         serve.blueteamscore() == Match().blueTeamScore;
}

}  // namespace

Verdict CommandGate::Judge(const protobuf::ActorBehaviourCommond& record, int senderUserID) {
  if (!TeamOf(senderUserID)) return Refuse("he is not in this match");
  return record.playerid() == 0 ? JudgeSystemCommand(record, senderUserID)
                                : JudgePlayerCommand(record, senderUserID);
}

Verdict CommandGate::JudgeSystemCommand(const protobuf::ActorBehaviourCommond& record, int sender) {
  switch (static_cast<Id>(record.commondid())) {
    case Id::ToMasterFinishedInitScene:
    case Id::LocalTime:
    case Id::SendRequestReserveBallInfo:
      return kAccept;
    case Id::SendRequestOpponentReserveBall:
      // A later request replaces an earlier one.
      serveRequester_ = sender;
      return kAccept;
    case Id::SendConfirmOpponentReserveBall:
      return JudgeServeConfirmation(record.data(), sender);
    case Id::ServeBallInfo:
      return JudgeServe(record.data(), sender);
    case Id::MatchGoal:
    case Id::FreeKickGoal:
      return JudgeGoal(record.data(), sender);
    default:
      return OnlyFromMaster(sender);
  }
}

Verdict CommandGate::JudgeGoal(const std::string& data, int sender) {
  const auto goal = CommonTool::GetLocalObjFromBytes<protobuf::CelebrateParam>(data);
  const Score after{goal.redteamscoreaftergoal(), goal.blueteamscoreaftergoal()};
  // Until the next restart one goal is all there can be. After a 2:1, another report of 2:1 is a
  // repeat and a 3:1 is refused.
  if (goalSinceKickOff_) {
    return after == *goalSinceKickOff_ ? kRepeat
                                       : Refuse("there has been no kick-off since the last");
  }

  // The reporter conceded, so the goal counts for the other side. At 1:1 a blue sender must report
  // 2:1 and a red one 1:2.
  const bool redScored = !TeamOf(sender)->isRedTeam;
  if (after != Score{Match().redTeamScore + redScored, Match().blueTeamScore + !redScored}) {
    return Refuse("it is not one goal against his own side");
  }
  const Ref<ZOR_ActorControllerEX> scorer = Match().FindPlayer(goal.goalplayerid());
  if (!scorer) return Refuse("no such scorer");
  // Stored after all the checks, so a refused report does not block a correct one.
  goalSinceKickOff_ = after;
  return kAccept;
}

Verdict CommandGate::JudgeServeConfirmation(const std::string& data, int sender) {
  if (!KeepsTheScore(*DecodePayload<protobuf::MatchServeBallDatas>(data))) {
    return Refuse("it changes the score");
  }
  // The first answer to our own request is accepted and closes it; later ones count as repeats.
  if (serveRequest_ == Request::kOpen) {
    serveRequest_ = Request::kAnswered;
    return kAccept;
  }
  // With four users everyone hears every answer, and several may agree.
  if (serveRequester_ && *serveRequester_ != sender) {
    // An answer to somebody else's request gives this device nothing to run, yet it records who
    // may now send the serve.
    serveAgreedFor_ = serveRequester_;
    return kRepeat;
  }
  return serveRequest_ == Request::kAnswered ? kRepeat : Refuse("nobody asked for a serve");
}

Verdict CommandGate::JudgeServe(const std::string& data, int sender) {
  if (!KeepsTheScore(*DecodePayload<protobuf::MatchServeBallDatas>(data))) {
    return Refuse("it changes the score");
  }
  // An empty agreement equals no sender, so the master rule then applies. An agreement is good for
  // one serve and is used up below.
  if (serveAgreedFor_ != sender) return OnlyFromMaster(sender);
  serveAgreedFor_.reset();
  return kAccept;
}

// Records made here skip Judge, so their effect on its state is entered here. Noting our own goal
// turns a team mate's report of it into a repeat.
void CommandGate::NoteIssued(const ActorBehaviourCommondEX& commond) {
  switch (commond.Id()) {
    case Id::SendRequestOpponentReserveBall:
      serveRequest_ = Request::kOpen;
      break;
    case Id::SendConfirmOpponentReserveBall:
      serveAgreedFor_ = serveRequester_;
      break;
    case Id::MatchGoal:
    case Id::FreeKickGoal: {
      const auto goal = DecodePayload<protobuf::CelebrateParam>(commond.record.data());
      goalSinceKickOff_ = Score{goal->redteamscoreaftergoal(), goal->blueteamscoreaftergoal()};
      break;
    }
    default:
      break;
  }
}

void CommandGate::NoteExecuted(const ActorBehaviourCommondEX& commond) {
  // Each of these restarts play, so the next goal is judged afresh.
  if (IsOneOf(commond.Id(), Id::MatchStart, Id::KickOffAfterGoal, Id::ServeBallInfo,
              Id::NextTurnFreeKick)) {
    goalSinceKickOff_.reset();
  }
}

}  // namespace soccer
