#pragma once

#include <cstdint>
#include <functional>

#include "match/match_types.h"

namespace soccer {

// What happens in a match, for whoever wants to count it. Raise an event by calling its field when
// it is set: free-kick duels set none.
class MatchEventManager {
 public:
  using Player = Ref<ZOR_ActorControllerEX>;
  using PlayerEvent = std::function<void(Player)>;
  using DuelEvent = std::function<void(Player, Player)>;
  using ShotEvent = std::function<void(Player shooter, bool isOnTarget)>;
  using GoalEvent = std::function<void(Player scorer, uint64_t assistID, bool isOwnGoal)>;
  using CornerEvent = std::function<void(uint64_t takerID, bool isRedTeam)>;

  // Installs the handlers that keep the statistics and start play at the first pass or shot.
  void RegistEvent();

  // Each adds a handler behind those the event already has.
  void AddEventBlock(DuelEvent handler);
  void AddEvenConerKick(CornerEvent handler);
  void AddEventPass(PlayerEvent handler);
  void AddEvenShootOut(ShotEvent handler);
  void AddEventGKSave(PlayerEvent handler);
  void AddEventGKSuccessSave(PlayerEvent handler);
  void AddEventGoal(GoalEvent handler);

  PlayerEvent onEventHitByStorm;
  DuelEvent onEventHitByPlayer;  // attacker, victim
  PlayerEvent onEventMagicShoot;
  DuelEvent onEventSuccessfulPass;  // passer, receiver
  ShotEvent onEventShootOut;
  PlayerEvent onEventPass;
  PlayerEvent onEventGKSave;  // an attempt
  PlayerEvent onEventGKSuccessSave;
  GoalEvent onEventGoal;  // the assist is 0 for nobody
  CornerEvent onEventConerKick;
  DuelEvent onEventBlock;  // who won the ball, who lost it
};

}  // namespace soccer
