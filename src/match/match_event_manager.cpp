/*
 * Turns match events into statistics and lets the first pass or shot bring the match into play.
 * RegistEvent fills the event fields, and whoever raises an event calls the field, which runs its
 * handlers one after another before returning. Further listeners join through the Add methods,
 * which wrap the existing chain instead of replacing it.
 */
#include "match/match_event_manager.h"

#include "actors/actor_controller_ex.h"
#include "ai/ai_player_base.h"
#include "match/game_data_statistics.h"
#include "match/match_cues.h"
#include "match/match_manager.h"

namespace soccer {
namespace {

using Player = MatchEventManager::Player;

template <class... Args>
void Append(std::function<void(Args...)>& event, std::function<void(Args...)> handler) {
  // The old chain moves into the closure before the field is overwritten, so handlers run oldest
  // first. Both are tested because calling an empty std::function throws.
  event = [earlier = std::move(event), handler = std::move(handler)](Args... args) {
    if (earlier) earlier(args...);
    if (handler) handler(args...);
  };
}

void Count(uint64_t playerID, protobuf::Enum_MatchDataType type) {
  GameDataStatistics::Instance().addData(playerID, type);
}

// A handler that counts the event for the first player it names.
auto Counter(protobuf::Enum_MatchDataType type) {
  // The trailing pack lets one lambda fit events with one player or two: a successful pass counts
  // for the passer, a block for whoever won the ball.
  return [type](const Player& player, const auto&...) { Count(player->playerID, type); };
}

// The first pass or shot after a kick-off starts play; tells whether this was it.
bool StartPlay() {
  MatchManager& match = MatchManager::Instance();
  if (match.matchState == ENUM_MATCH_STATE::matching ||
      match.matchState == ENUM_MATCH_STATE::restAfterTimeOut) {
    return false;
  }
  match.SetMatchState(ENUM_MATCH_STATE::matching);
  return true;
}

}  // namespace

void MatchEventManager::RegistEvent() {
  // Plain assignment drops any handler the field had, while the Add calls below stack up, so a
  // second run would count each block, pass or shot twice.
  onEventHitByStorm = Counter(protobuf::Hit_by_Storm);
  onEventHitByPlayer = [](Player attacker, Player victim) {
    Count(attacker->playerID, protobuf::Attack);
    Count(victim->playerID, protobuf::Be_attack);
  };
  onEventMagicShoot = Counter(protobuf::Super_shoot);
  onEventSuccessfulPass = Counter(protobuf::Pass_success);

  AddEventBlock(Counter(protobuf::Steal));
  AddEvenConerKick([](uint64_t takerID, bool) {
    Count(takerID, protobuf::Corner_kick);
    ShowStateTip("角球");
  });
  AddEventPass([](Player passer) {
    Count(passer->playerID, protobuf::Pass);
    // A kick-off's first pass moves the state to matching and goes on to reposition the passer;
    // the next pass finds matching and stops here, already counted.
    if (!StartPlay()) return;
    passer->aiPlayer->TranslateState(passer->aiPlayer->IsGoalKeeper()
                                         ? AIStateKey::P_守门员移动到有利位置
                                         : AIStateKey::P_无球进攻移动);
  });
  AddEvenShootOut([](Player shooter, bool isOnTarget) {
    StartPlay();
    Count(shooter->playerID, protobuf::Shoot);
    // A shot on target adds to two counts, one off target to Shoot alone.
    if (isOnTarget) Count(shooter->playerID, protobuf::Shoot_Goal_range);
  });
  AddEventGKSave(Counter(protobuf::Pounce));
  AddEventGKSuccessSave(Counter(protobuf::Pounce_the_ball));
  AddEventGoal([](Player scorer, uint64_t assistID, bool) {
    Count(scorer->playerID, protobuf::Score);
    if (assistID != 0) Count(assistID, protobuf::Assist);
  });
}

void MatchEventManager::AddEventBlock(DuelEvent handler) {
  Append(onEventBlock, std::move(handler));
}
void MatchEventManager::AddEvenConerKick(CornerEvent handler) {
  Append(onEventConerKick, std::move(handler));
}
void MatchEventManager::AddEventPass(PlayerEvent handler) {
  Append(onEventPass, std::move(handler));
}
void MatchEventManager::AddEvenShootOut(ShotEvent handler) {
  Append(onEventShootOut, std::move(handler));
}
void MatchEventManager::AddEventGKSave(PlayerEvent handler) {
  Append(onEventGKSave, std::move(handler));
}
void MatchEventManager::AddEventGKSuccessSave(PlayerEvent handler) {
  Append(onEventGKSuccessSave, std::move(handler));
}
void MatchEventManager::AddEventGoal(GoalEvent handler) { Append(onEventGoal, std::move(handler)); }

}  // namespace soccer
