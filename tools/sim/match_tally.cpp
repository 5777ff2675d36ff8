/*
 * Counts what happens in one match from three sources: a hook that sees the commands, the match's
 * own events, and a look at the ball after each frame. Watch installs the callbacks, which hold a
 * pointer to the tally, Note takes the commands and Sample adds up possession. The digest chains
 * every command with the ball's place, so two runs that part ways almost surely end with different
 * digests.
 */
#include "sim/match_tally.h"

#include "actors/actor_controller_ex.h"
#include "ball/match_ball.h"
#include "match/match_hooks.h"
#include "match/match_manager.h"
#include "net/protobuf/command_id.h"
#include "proto/command.pb.h"

namespace soccer::sim {
namespace {

// FNV-1a.
void Mix(uint64_t& digest, std::string_view bytes) {
  for (const unsigned char byte : bytes) digest = (digest ^ byte) * 0x100000001b3;
}

}  // namespace

void MatchTally::Watch(MatchManager& match) {
  MatchHooks::Instance().observeCommand = [this](const auto& command) { Note(command); };
  MatchEventManager& events = match.matchEventManager;
  events.AddEventPass([this](auto) { ++passes; });
  events.AddEvenShootOut([this, &match](auto, bool is_on_target) {
    // The event comes again each time a shot is planned anew off the frame, in another state.
    const protobuf::Enum_BallState state = match.ballBase->BallState;
    if (state != protobuf::shootAir && state != protobuf::shootMagicAir) return;
    ++shots;
    shots_on_target += is_on_target;
  });
  events.AddEventGoal([this](auto scorer, uint64_t, bool) { scorers.push_back(scorer->playerID); });
  // This is a plain field, not a list of listeners, so the handler already there is kept in
  // `before` and called first; without that the game would lose it.
  events.onEventSuccessfulPass = [this, before = events.onEventSuccessfulPass](auto from, auto to) {
    Call(before, from, to);
    ++passes_completed;
  };
  events.onEventMagicShoot = [this, before = events.onEventMagicShoot](auto shooter) {
    Call(before, shooter);
    ++magic_shots;
  };
}

void MatchTally::Sample(const MatchManager& match) {
  if (match.matchState != ENUM_MATCH_STATE::matching || match.isStopPlayerLogic) return;
  if (const auto& last = match.ballBase->lastPlayerActor) {
    // An empty red_has_ball_ equals neither side, so the first touch is no change. After that it
    // matches only when the stored side is the opposite one: red stored, blue now, gives true ==
    // true.
    possession_changes += red_has_ball_ == !last->isRedTeam;
    red_has_ball_ = last->isRedTeam;
    possession_s.at(last->isRedTeam) += Time().Delta();
  }
}

void MatchTally::Note(const protobuf::ActorBehaviourCommond& command) {
  const Vec3 ball = MatchManager::Instance().ballBase->GetObject().Position();
  Mix(digest, command.SerializeAsString());
  // The raw bytes go in, so a difference in the last bit of a coordinate already changes the
  // digest.
  Mix(digest, {reinterpret_cast<const char*>(&ball), sizeof ball});

  using enum Enum_CommondID;
  const auto id = static_cast<Enum_CommondID>(command.commondid());
  throw_ins += id == ThrowIn;
  goal_kicks += id == GoalKick;
  corners += id == CornerKick;
  // The end comes from the ball and not from the scorer's side: a goal with the ball at x = -50
  // counts at index 0, an own goal included.
  if (id == MatchGoal || id == FreeKickGoal) ++goals_by_end.at(ball.x > 0);
}

}  // namespace soccer::sim
