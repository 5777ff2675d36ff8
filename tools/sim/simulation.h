#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sim/match_plan.h"
#include "sim/match_tally.h"

// Whole matches of the real game between two AI sides, on the virtual clock.
namespace soccer::sim {

using Score = std::array<int, 2>;  // blue, red

struct Simulation {
  uint64_t seed = 1;
  // The user never plays, and the screens open only where they are needed.
  MatchPlan plan = {};
  int fps = 60;
  // Each frame lasts from half to twice its time.
  bool jitter = false;
  // Plays the record back afterwards, with another seed and frame rate.
  bool replay = false;
  // Plays between two devices, with this delay each way.
  std::optional<int> delay_ms = {};
  // Takes two pictures a second into this folder.
  std::filesystem::path film = {};
  // Prints the game's log, and the state of play once a second.
  bool trace = false;
};

struct MatchReport {
  // It finished without a stall or fault, and all who saw it agree on the score.
  bool IsSound() const;

  bool finished = false;
  std::optional<std::string> stall;
  std::string play_at_stall;
  std::vector<std::string> faults;
  Score score = {};
  std::optional<Score> replay_score;
  std::optional<Score> other_score;
  MatchTally tally;
  // From the first whistle to the last.
  double simulated_s = 0;
  double cpu_s = 0;
};

// Uses no state outside the call, so each thread can run one.
MatchReport Simulate(const Simulation& simulation);

}  // namespace soccer::sim
