/*
 * Queues match commands, exchanges them with the other devices and runs them when their fire time
 * comes. A local player's command enters through AddCommond and a received one through OnMessage,
 * which finds the sending user before CommandGate judges the record; both end in
 * EnqueueActorCommand, which also feeds the replay recorder. New records go in at the front of
 * list_behaviourCommonds and the pass made on each fixed step starts at the back, so the oldest
 * are looked at first. Execute hands a record either to a system handler or to the controller
 * registered for its player.
 */
#include "actors/player_behaviour_manager.h"

#include <algorithm>
#include <cmath>

#include "actors/actor_controller_ex.h"
#include "actors/actor_tools.h"
#include "actors/commands/payload_checks.h"
#include "actors/game_system_message.h"
#include "ball/match_ball.h"
#include "engine/scene/scene.h"
#include "gamedata/match_datas.h"
#include "gamedata/user_global_info.h"
#include "match/match_hooks.h"
#include "net/global_game_manager.h"

namespace soccer {
namespace {

using Origin = ActorBehaviourCommondEX::Origin;

constexpr char kGameArea[] = "game";
constexpr char kReliableCommand[] = "gc";
constexpr char kUnreliableCommand[] = "gcu";

void ReportDropped(const protobuf::ActorBehaviourCommond& record, std::string_view why) {
  engine::ReportFailure(fmt::format("Dropped command {} for player {}: {}",
                                    CommandName(static_cast<Enum_CommondID>(record.commondid())),
                                    record.playerid(), why));
}

// Offline nothing is sent. Online, system commands and records marked ismasterverify go out
// regardless of player, while any other goes only if its player is found here with
// isSendNetMessage set.
bool MustBeSent(const ActorBehaviourCommondEX& commond) {
  if (!MatchManager::IsOnlineGame()) return false;
  if (commond.IsSystemCommand() || commond.record.ismasterverify()) return true;
  const Ref<ZOR_ActorControllerEX> player = Match().FindPlayer(commond.record.playerid());
  return player && player->isSendNetMessage;
}

// The direct link is used only once its NAT punch has succeeded; until then, or when there is
// none, traffic goes over NetForGame.
Ref<NetWorkBase> BestLink() {
  const GlobalGameManager& links = GlobalGameManager::Instance();
  const bool isDirect = links.P2PNetForGame && links.P2PNetForGame->isNatPounchSuccess;
  return isDirect ? links.P2PNetForGame : links.NetForGame;
}

// The other participant whom the link vouches for.
std::optional<int> UserBehind(const NetSender& sender) {
  // Our own entry is passed over, so no message is attributed to this device's user. Without a
  // matching lineup entry the result is empty and OnMessage drops the message.
  const int me = UserGlobalInfo::Instance().myUserId;
  for (const Shared<UserTeamInfo>& team : MatchDatas::Instance().listUserPlayerInfo) {
    if (team->userId != me && sender.Is(team->userId, me)) return team->userId;
  }
  return std::nullopt;
}

// For the developers' log of what is sent.
std::string BallStateName() {
  const Ref<MatchManager> match = MatchManager::Existing();
  if (!match || !match->ballBase) return " NONE";
  return protobuf::Enum_BallState_Name(match->ballBase->BallState);
}

void LogSending(const protobuf::ActorBehaviourCommond& record) {
  // Tested first, so that the payload is not turned into hex for a log that is not shown.
  if (!VormDebug::IsShown(DebugFilterType::TCPSEND)) return;
  std::string payload;
  // Unsigned, so that bytes 10 and 255 give 0aff; a signed 255 would print as a negative number.
  for (const unsigned char byte : record.data()) payload += fmt::format("{:02x}", byte);
  VormDebug::Log(DebugFilterType::TCPSEND,
                 "[发送消息:{}]  [f_fireTime:{}]  [f_sendTime:{}]  [playerID:{}]  "
                 "[commond.isUdp{}{}] [BallState:{}]",
                 CommandName(static_cast<Enum_CommondID>(record.commondid())), record.f_firetime(),
                 record.f_sendtime(), record.playerid(), record.isudp(), payload, BallStateName());
}

void OnPlayerLost(const std::string&) {
  if (IsOneOf(MatchDatas::Instance().matchType, protobuf::ONLINEVsRobot, protobuf::FREE_KICK)) {
    return;
  }
  Match().SetOnlineGameControlByAI();
  // Said only while there is play left for the computer to take over.
  const ENUM_MATCH_STATE state = Match().matchState;
  if (state != ENUM_MATCH_STATE::finishMatch && state != ENUM_MATCH_STATE::getCup) {
    TellMatchScreen(WndMessaeID::UIMatch_显示通知提示, {std::string("MATCH_OPPONENT_LEFT"), 0.f});
  }
}

// Serves both handler tables: the payload is an object for one and serialized bytes for the other.
// A command id without a handler is passed over silently.
template <class Handlers, class Payload>
void RunSystemHandler(const Handlers& handlers, const ActorBehaviourCommondEX& commond,
                      const Payload& payload) {
  const auto found = handlers.find(commond.Id());
  if (found != handlers.end()) found->second(commond.record.actiontype(), payload);
}

}  // namespace

PlayerBehaviourManager& PlayerBehaviourManager::Instance() {
  return engine::SingleComponent<PlayerBehaviourManager>("PlayerBehaviourManager");
}

Ref<PlayerBehaviourManager> PlayerBehaviourManager::Existing() {
  return engine::InstanceSlot<PlayerBehaviourManager>();
}

void PlayerBehaviourManager::DestoryItself() {
  VormDebug::Log("DestoryItself+++++++++++++");
  // Goes through Existing, since Instance would make a bus merely to destroy it.
  if (const Ref<PlayerBehaviourManager> bus = Existing()) DestroyNow(bus->GetObject());
}

void PlayerBehaviourManager::AddActorController(uint64_t playerID,
                                                const Ref<ZOR_ActorControllerBase>& controller) {
  Instance().dicActorController.try_emplace(playerID, controller);
}

float PlayerBehaviourManager::GetCurrentTime() {
  // The || binds before the ?:, so either condition selects the match clock.
  return MatchManager::IsOnlineGame() || IsReplaying() ? Match().Now() : Time().Now();
}

float PlayerBehaviourManager::GetFireTime(float delayTime) { return Match().Now() + delayTime; }

void PlayerBehaviourManager::EnqueueActorCommand(ActorBehaviourCommondEX commond) {
  // The recorder must read the record before the next line moves it into the queue.
  Match().recordReplayManager.CheckAddRecordCommond(commond.record);
  Instance().list_behaviourCommonds.push_front(std::move(commond));
}

void PlayerBehaviourManager::AddCommond(const ActorBehaviourCommondEX& commond) {
  // Comes before the sending test, so a player's command runs here whether or not it is sent.
  if (!commond.IsSystemCommand()) EnqueueActorCommand(commond);
  if (!MustBeSent(commond)) return;

  const protobuf::ActorBehaviourCommond& record = commond.record;
  Instance().gate_.NoteIssued(commond);
  if (IsDeveloperBuild()) LogSending(record);
  BestLink()->SendNormalMessage(kGameArea, record.isudp() ? kUnreliableCommand : kReliableCommand,
                                CommonTool::GetNetObjectFromLocalObject(record), "",
                                record.isudp());
}

void PlayerBehaviourManager::AddCommondFromNetWork(protobuf::ActorBehaviourCommond commond,
                                                   int senderUserID) {
  PlayerBehaviourManager& bus = Instance();
  // Comes before the gate, so a record dropped for lack of room is never judged. With 4095 waiting
  // one more is taken, with 4096 none.
  if (bus.list_behaviourCommonds.size() >= kBacklogLimit) {
    return ReportDropped(commond, "too many are waiting");
  }
  const CommandGate::Verdict verdict = bus.gate_.Judge(commond, senderUserID);
  // Repeats are dropped without a report, unlike refusals.
  if (verdict.kind == CommandGate::Verdict::kRepeat) return;
  if (verdict.kind == CommandGate::Verdict::kRefuse) {
    return ReportDropped(commond, fmt::format("from user {}: {}", senderUserID, verdict.reason));
  }

  // Put right before it is recorded, or the replay would wait for it instead.
  const float fireTime = commond.f_firetime();
  // With the clock at 20, a fire time of 30 is kept and 31 becomes 0, which is due as soon as the
  // clock has reached zero. NaN needs the isfinite test, because it would pass the comparison
  // unnoticed.
  if (!std::isfinite(fireTime) || fireTime > GetCurrentTime() + kLongestDelay) {
    commond.set_f_firetime(0);
  }
  EnqueueActorCommand({.record = std::move(commond), .origin = Origin::Link});
}

void PlayerBehaviourManager::QueueRecording(
    const google::protobuf::RepeatedPtrField<protobuf::ActorBehaviourCommond>& commands) {
  auto& queue = Instance().list_behaviourCommonds;
  queue.clear();
  for (const protobuf::ActorBehaviourCommond& record : commands) {
    // Bypasses EnqueueActorCommand, so replayed commands are not handed to the recorder again.
    // Appending keeps the stored order, which puts the oldest at the back, where the pass begins.
    queue.push_back({.record = record, .origin = Origin::Recording});
  }
}

void PlayerBehaviourManager::StopListening() {
  // Only the flag changes: the subscriptions stay, and records already queued still run.
  if (const Ref<PlayerBehaviourManager> bus = Existing()) bus->listening_ = false;
}

// The direct link may come up at any time, and a peer uses it as soon as its own end stands. Both
// ends are taken from the lineup, so that what comes late for it (a chat line, the ready clock
// running out) cannot reach a page that is gone or turn a loading match back to the menu.
void PlayerBehaviourManager::Listen() {
  const GlobalGameManager& links = GlobalGameManager::Instance();
  const auto onMessage = [this](const NetMessage& message) { OnMessage(message); };
  // This runs on every fixed step, so the conditions keep a link from being subscribed again each
  // time. The server link is taken when server_ is empty, while peer_ is compared with the current
  // link, so a direct link that replaces another is subscribed too.
  if (links.NetForGame && !server_) {
    server_ = links.NetForGame;
    server_->SetOnEventReceiveDada(this, onMessage);
    server_->SetOnEventLostPlayer(this, [this](const std::string& name) {
      if (listening_) OnPlayerLost(name);
    });
    // Not tied to listening_, so the lag display can still be updated after StopListening.
    server_->SetOnPingPong(this, [](const std::string& lag) {
      TellMatchScreen(WndMessaeID::UIMatch_更新服务器延迟显示, {lag});
    });
  }
  if (links.P2PNetForGame && links.P2PNetForGame != peer_) {
    peer_ = links.P2PNetForGame;
    peer_->SetOnEventReceiveDada(this, onMessage);
  }
}

void PlayerBehaviourManager::OnMessage(const NetMessage& message) {
  if (!listening_ || message.command != kReliableCommand) return;
  // The user is taken from the link's sender and not from the record, whose contents the sending
  // device fills in.
  const std::optional<int> user = UserBehind(message.sender);
  if (!user) return engine::ReportFailure("Dropped a command from someone outside the match");
  // A payload that cannot be decoded is reported here instead of throwing into the link's
  // callback.
  try {
    AddCommondFromNetWork(
        CommonTool::GetLocalObjectFromNetObject<protobuf::ActorBehaviourCommond>(message.payload),
        *user);
  } catch (const DecodeError& error) {
    engine::ReportFailure(fmt::format("Dropped a command from user {}: {}", *user, error.what()));
  }
}

void PlayerBehaviourManager::OnFixedUpdate() {
  Listen();
  CheckExecuteQueueCommond();
}

bool PlayerBehaviourManager::IsDue(const ActorBehaviourCommondEX& commond) const {
  const float now = GetCurrentTime();
  const float fireTime = commond.record.f_firetime();
  // Written as a negation so that a NaN fire time, which a recording could hold, counts as due
  // instead of waiting for ever.
  if (!(fireTime > now)) return true;
  // The first kick-off winds the online clock back to zero, stranding whatever was dated before.
  return commond.origin != Origin::Recording && fireTime > now + kLongestDelay;
}

// The positions are fixed at the start of the pass. A handler that queues a record shifts the
// others back by one, so the record that was next is passed over until the following step.
void PlayerBehaviourManager::CheckExecuteQueueCommond() {
  const int count = static_cast<int>(list_behaviourCommonds.size());
  // With 10 waiting this visits positions 9, 8, 7 and 6; with 2 waiting, 1 and 0. Going downwards,
  // an erase shifts only entries that were already visited.
  for (int position = count - 1; position >= std::max(0, count - kRecordsPerPass); --position) {
    // A handler run earlier in this pass may have destroyed the bus or replaced the queue with a
    // shorter one.
    if (!Alive() || position >= std::ssize(list_behaviourCommonds)) return;
    const auto entry = list_behaviourCommonds.begin() + position;
    // A record that is not due stays in place and does not hold up the newer ones within reach of
    // this pass.
    if (!IsDue(*entry)) continue;

    // Taken out before it runs, because a handler that queues would invalidate the iterator, and a
    // record that throws must not be tried again on the next step.
    const ActorBehaviourCommondEX commond = std::move(*entry);
    list_behaviourCommonds.erase(entry);
    engine::Guarded("match command", [&] {
      // These two errors are reported with the command's name and player; any other exception
      // passes on to Guarded.
      try {
        Execute(commond);
      } catch (const BadCommand& error) {
        ReportDropped(commond.record, error.what());
      } catch (const DecodeError& error) {
        ReportDropped(commond.record, error.what());
      }
    });
  }
}

// A record runs in the form it was made in, even if the match has gone offline since.
void PlayerBehaviourManager::Execute(const ActorBehaviourCommondEX& commond) {
  const protobuf::ActorBehaviourCommond& record = commond.record;
  Call(MatchHooks::Instance().observeCommand, record);
  const bool isObjectForm = commond.objData.has_value();
  // Set before the dispatch so that handlers can read it; it keeps its value until the next record
  // runs.
  f_sendTimeOfRunningCommond = record.f_sendtime();
  if (commond.IsSystemCommand()) {
    gate_.NoteExecuted(commond);
    const GameSystemMessage& system = GameSystemMessage::Instance();
    return isObjectForm ? RunSystemHandler(system.dicCommondActionEX, commond, commond.objData)
                        : RunSystemHandler(system.dicCommondAction, commond, record.data());
  }

  const auto found = dicActorController.find(record.playerid());
  // A command for a player without a controller is dropped without a report.
  if (found == dicActorController.end() || !found->second) return;
  ZOR_ActorControllerBase& player = *found->second;
  if (isObjectForm) {
    player.ExecuteBehaviourCommondEX(commond.Id(), record.actiontype(), commond.objData);
  } else {
    player.ExecuteBehaviourCommond(commond.Id(), record.actiontype(), record.data());
  }
}

}  // namespace soccer
