// soccer-sim: plays matches between two AI sides and prints one line of JSON for each.

#include <atomic>
#include <mutex>
#include <thread>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "sim/simulation.h"

namespace soccer::sim {
namespace {

using Json = nlohmann::ordered_json;

// The options fill in the first match; the others are copies of it with later seeds. The number of
// jobs includes the calling thread.
struct Batch {
  Simulation first;
  int matches = 1;
  int jobs = 1;
};

double Rounded(double seconds) { return std::round(seconds * 1000) / 1000; }

// Keys keep the order written here, since the JSON type is the ordered one. A match without a
// stall still has the key, as null, whereas the two scores at the end appear only when set. The
// digest is text because many JSON readers cannot hold 64 bits in a number.
Json ToJson(uint64_t seed, const MatchReport& report) {
  const MatchTally& tally = report.tally;
  Json line{{"seed", seed},
            {"finished", report.finished},
            {"stall", report.stall ? Json(*report.stall) : Json()},
            {"faults", report.faults.size()},
            {"score", report.score},
            {"shots", tally.shots},
            {"shots_on_target", tally.shots_on_target},
            {"magic_shots", tally.magic_shots},
            {"passes", tally.passes},
            {"passes_completed", tally.passes_completed},
            {"possession_changes", tally.possession_changes},
            {"possession_s", {Rounded(tally.possession_s[0]), Rounded(tally.possession_s[1])}},
            {"goals_by_end", tally.goals_by_end},
            {"throw_ins", tally.throw_ins},
            {"goal_kicks", tally.goal_kicks},
            {"corners", tally.corners},
            {"simulated_s", Rounded(report.simulated_s)},
            {"cpu_s", Rounded(report.cpu_s)},
            {"digest", fmt::format("{:016x}", tally.digest)}};
  if (report.replay_score) line["replay_score"] = *report.replay_score;
  if (report.other_score) line["other_score"] = *report.other_score;
  return line;
}

void Print(uint64_t seed, const MatchReport& report) {
  fmt::print("{}\n", ToJson(seed, report).dump());
  // Lets a reader on a pipe see each match as soon as it ends.
  std::fflush(stdout);
  if (report.stall) {
    fmt::print(stderr, "seed {} stalled: {}\n{}", seed, *report.stall, report.play_at_stall);
  }
  // The set sorts the faults and drops repeats, so a fault met in many frames prints once; the
  // count in the JSON still includes each of them.
  for (const std::string& fault : std::set(report.faults.begin(), report.faults.end())) {
    fmt::print(stderr, "seed {}: {}\n", seed, fault);
  }
}

// Workers draw match numbers from one counter until it runs out. With 3 matches and 2 jobs, 0, 1
// and 2 are played, and 3 and 4 send the workers home. Lines come out in the order matches end, so
// the seed tells which is which.
bool Run(const Batch& batch) {
  std::atomic<int> next = 0;
  std::atomic<bool> all_sound = true;
  std::mutex printing;
  const auto work = [&] {
    for (int number = next++; number < batch.matches; number = next++) {
      Simulation simulation = batch.first;
      simulation.seed += number;
      MatchReport report;
      // An exception that left a thread's function would end the whole process. Here it becomes a
      // fault of its own match, and the batch goes on.
      try {
        report = Simulate(simulation);
      } catch (const std::exception& error) {
        report.faults.emplace_back(error.what());
      }
      if (!report.IsSound()) all_sound = false;
      // Held over both streams, so that the lines of two matches do not mix.
      const std::scoped_lock lock(printing);
      Print(simulation.seed, report);
    }
  };
  std::vector<std::jthread> others;
  // Starts at 1 because this thread works too.
  for (int job = 1; job < batch.jobs; ++job) others.emplace_back(work);
  work();
  // Destroying a jthread joins it, so the result is read only after the last match is done.
  others.clear();
  return all_sound;
}

int Main(int argc, char** argv) {
  Batch batch;
  Simulation& simulation = batch.first;
  int difficulty = 2;
  bool free_kick = false;

  CLI::App options("Plays matches between two AI sides and prints one line of JSON for each.");
  options.add_option("--seed", simulation.seed, "The first match's seed");
  options.add_option("--matches", batch.matches)->check(CLI::PositiveNumber);
  // Kept because --film excludes it further down; the pointers to --props and --replay serve
  // --free-kick in the same way.
  auto* jobs = options.add_option("--jobs", batch.jobs, "Matches at a time");
  jobs->check(CLI::PositiveNumber);
  options.add_option("--fps", simulation.fps, "Frames a second")->check(CLI::Range(10, 1000));
  options.add_flag("--jitter", simulation.jitter, "Uneven frames");
  options.add_option("--difficulty", difficulty)->check(CLI::Range(0, 4));
  options.add_option("--blue", simulation.plan.blue_rating, "Rating")->check(CLI::Range(1, 100));
  options.add_option("--red", simulation.plan.red_rating, "Rating")->check(CLI::Range(1, 100));
  options.add_option("--formation", simulation.plan.formation)->check(CLI::Range(0, 3));
  auto* props = options.add_flag("--props", simulation.plan.props, "Props and hazards");
  auto* replay = options.add_flag("--replay", simulation.replay, "Play each record back");
  options.add_flag("--free-kick", free_kick, "A free-kick duel")->excludes(props, replay);
  options.add_option("--delay-ms", simulation.delay_ms, "Play between two devices")
      ->check(CLI::Range(0, 1000));
  options.add_option("--film", simulation.film, "A folder for pictures")->excludes(jobs);
  options.add_flag("--trace", simulation.trace, "Print the log and the state of play");
  // Returns from Main with CLI11's own exit code on a bad option or --help.
  CLI11_PARSE(options, argc, argv);

  // The option is parsed as a plain number, so the plan gets its difficulty only here, and gets
  // one even when the option is not given.
  simulation.plan.difficulty = static_cast<Enum_GameDifficulty>(difficulty);
  if (free_kick) simulation.plan.type = protobuf::FREE_KICK;
  // A script can rely on the exit code: 0 means that every match was sound.
  return Run(batch) ? 0 : 1;
}

}  // namespace
}  // namespace soccer::sim

int main(int argc, char** argv) { return soccer::sim::Main(argc, argv); }
