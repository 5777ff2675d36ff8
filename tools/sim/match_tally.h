#pragma once

#include <array>
#include <optional>
#include <vector>

namespace protobuf {
class ActorBehaviourCommond;
}

namespace soccer {
class MatchManager;
}

namespace soccer::sim {

// What happened in one match. Pairs are blue, red.
struct MatchTally {
  // Starts counting in the current game. The tally must stay where it is until that game ends.
  void Watch(MatchManager& match);
  // Call it after every frame.
  void Sample(const MatchManager& match);

  int shots = 0;
  int shots_on_target = 0;
  int magic_shots = 0;
  int passes = 0;
  int passes_completed = 0;
  int possession_changes = 0;
  int throw_ins = 0;
  int goal_kicks = 0;
  int corners = 0;
  std::array<float, 2> possession_s = {};
  std::array<int, 2> goals_by_end = {};  // at -x, at +x
  std::vector<uint64_t> scorers;
  // Of every command, with the place of the ball as it ran.
  uint64_t digest = 0xcbf29ce484222325;

 private:
  void Note(const protobuf::ActorBehaviourCommond& command);

  std::optional<bool> red_has_ball_;
};

}  // namespace soccer::sim
