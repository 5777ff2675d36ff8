/*
 * Plays a whole match and, when asked, plays its record back in a fresh game, gathering the
 * outcome in a MatchReport. Play sets up a Session of one or two Devices, starts the match and
 * runs frames until it ends or stalls; the replay file it returns, if not empty, goes on to
 * PlayBack. The devices of a session take turns on the calling thread with equal frame times. Game
 * code finds its managers through Instance(), so it has to be called inside Device::With, which
 * makes that device's game the current one.
 */
#include "sim/simulation.h"

#include <cstdlib>
#include <ctime>

#include "app/application.h"
#include "engine/platform/files.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "gamedata/profile_cache.h"
#include "gamedata/user_global_info.h"
#include "match/match_manager.h"
#include "match/replay/replay_files.h"
#include "sim/memory_link.h"
#include "sim/stall_watch.h"

namespace soccer::sim {
namespace {

using namespace std::chrono_literals;
using Scope = engine::Runtime::Scope;

// Seconds.
constexpr double kLongestLoading = 60;
constexpr double kLongestMatch = 1200;
constexpr double kGuestHeadStart = 500;  // two devices have never been up equally long
constexpr double kFilmInterval = 0.5;

// CPU time of this thread alone, so simulations on other threads do not add to it.
double ThreadCpuSeconds() {
  timespec time{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

// One game with an offline profile, in a data folder that goes with it.
class Device {
 public:
  Device(const Simulation& simulation, uint64_t seed, double head_start = 0) {
    // mkdtemp writes the final name over the X's, hence the mutable string. Each device gets a
    // folder of its own, so two devices never share a profile.
    std::string folder = std::filesystem::temp_directory_path() / "soccer-sim-XXXXXX";
    if (!mkdtemp(folder.data())) throw std::runtime_error("cannot create " + folder);
    folder_ = folder;
    // It refers to the constructor's arguments, so it must run before the constructor returns.
    const auto prepare = [&] {
      engine::Diagnostics& diagnostics = engine::Runtime::Current().Diagnosis();
      diagnostics.log_enabled = simulation.trace;
      if (!simulation.trace) diagnostics.sink = [](engine::LogLevel, std::string_view) {};
      Time().StartAt(Time().SinceStartup() + head_start);
    };
    const auto load_profile = [] {
      Application::CreateCommonManagers();
      UserGlobalInfo::Instance().addUserData(ProfileCache::Load());
      UserGlobalInfo::Instance().SetOnlineMode(0);
    };
    game_.emplace(Application::Options{.data_folder = folder_,
                                       .seed = seed,
                                       .virtual_calendar = std::chrono::sys_days(2026y / 3 / 14),
                                       .prepare = prepare,
                                       .on_started = load_profile});
    game_->FinishStartUp();
  }

  ~Device() {
    // The game goes first, while its folder still exists. The removal takes an error code because
    // a destructor must not throw.
    game_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  void RunFrame(double seconds) { game_->RunFrame(seconds); }
  // Calls `work` with this game as the current one.
  auto With(auto work) {
    // The scope lasts until the result has been made. The result is returned by value, so nothing
    // handed out this way refers into the game unless `work` returns a pointer.
    const Scope scope(game_->Runtime());
    return work();
  }
  Score CurrentScore() {
    return With([] {
      return Score{MatchManager::Instance().blueTeamScore, MatchManager::Instance().redTeamScore};
    });
  }
  const std::vector<std::string>& Faults() { return game_->Runtime().Diagnosis().faults; }

  StallWatch watch;

 private:
  std::filesystem::path folder_;
  std::optional<Application> game_;
};

// The devices of one match, which share their frames.
class Session {
 public:
  Session(const Simulation& simulation, MatchReport& report)
      : simulation_(simulation), report_(report), frame_times_(simulation.seed) {}

  // Faults reach the report only here, while the devices are still alive, so the report is
  // complete once the session is gone.
  ~Session() {
    for (Device& device : devices_) {
      report_.faults.insert(report_.faults.end(), device.Faults().begin(), device.Faults().end());
    }
  }

  // The deque keeps references to earlier devices valid as more are added; Play holds on to `host`
  // while it adds the guest.
  Device& AddDevice(uint64_t seed, double head_start = 0) {
    return devices_.emplace_back(simulation_, seed, head_start);
  }

  // Runs until `done` holds on every device, and tells whether it came to that. `after_frame` ends
  // the run by noting a stall.
  bool RunUntil(bool (*done)(), double limit, const char* otherwise, Action<> after_frame = {}) {
    // A stall noted earlier stops the loop before its first frame, and `done` is tested before any
    // frame runs. In a match of two devices both must be done, so the quicker one keeps running
    // until the other catches up.
    for (const double deadline = elapsed + limit; !report_.stall;) {
      if (std::ranges::all_of(devices_, [&](Device& device) { return device.With(done); })) {
        return true;
      }
      // The frame below still runs after the time is up. This gives `after_frame` one more call,
      // in which CheckForStalls finds the stall set and describes the play.
      if (elapsed > deadline) report_.stall = otherwise;
      // One draw serves all devices. At 60 fps with jitter a frame lasts from about 8.3 to 33.3
      // ms.
      const double seconds =
          (simulation_.jitter ? frame_times_.Range(0.5f, 2.f) : 1.0) / simulation_.fps;
      for (Device& device : devices_) device.RunFrame(seconds);
      elapsed += seconds;
      Call(after_frame);
    }
    return false;
  }

  void CheckForStalls() {
    for (Device& device : devices_) {
      device.With([&] {
        // This leaves only the lambda: the first stall found is kept, and a device whose match is
        // over is not watched while the other finishes.
        if (report_.stall || IsMatchOver()) return;
        report_.stall = device.watch.Check(MatchManager::Instance());
      });
    }
    if (!report_.stall) return;
    for (Device& device : devices_) {
      report_.play_at_stall += device.With([] { return DescribePlay(MatchManager::Instance()); });
    }
  }

  double elapsed = 0;

 private:
  const Simulation& simulation_;
  MatchReport& report_;
  engine::Random frame_times_;
  std::deque<Device> devices_;
};

MatchPlan PlanOf(const Simulation& simulation) {
  MatchPlan plan = simulation.plan;
  const bool is_duel = plan.type == protobuf::FREE_KICK;
  plan.user_plays = false;
  // The score board counts a duel's wall down.
  plan.screens = is_duel || !simulation.film.empty();
  // Presence counts, not the value: a delay of 0 still means two devices and an online match type.
  if (simulation.delay_ms) {
    plan.type = is_duel ? protobuf::FREE_KICKVsRealPeople : protobuf::ONLINE;
  }
  return plan;
}

void AttachCamera() {
  engine::Screen::Instance().Attach(engine::OpenOffscreen(960, 540));
  engine::Screen::Instance().draw_every_frame = false;
}

void TakePicture(const Simulation& simulation, int number) {
  // Seed 7 and picture 12 give "7-0012.png"; the padding keeps the names in order of time.
  engine::WriteFileAtomically(
      simulation.film / fmt::format("{}-{:04}.png", simulation.seed, number),
      engine::Screen::Instance().Capture()->EncodePng());
}

// Returns the match's replay file, when one is wanted.
std::string Play(const Simulation& simulation, MatchReport& report) {
  const MatchPlan plan = PlanOf(simulation);
  Session session(simulation, report);
  Device& host = session.AddDevice(simulation.seed);
  if (!simulation.film.empty()) host.With(AttachCamera);
  Device* guest = nullptr;
  if (simulation.delay_ms) {
    // The complement differs from the host's seed whatever that is, so the two games do not draw
    // the same random numbers.
    guest = &session.AddDevice(~simulation.seed, kGuestHeadStart);
    const auto wire = std::make_shared<Wire>(*simulation.delay_ms / 1000.0);
    host.With([&] { StartOnlineMatch(plan, wire, true); });
    guest->With([&] { StartOnlineMatch(plan, wire, false); });
  } else {
    host.With([&] { StartOfflineMatch(plan); });
  }
  if (!session.RunUntil(HasKickedOff, kLongestLoading, "the match does not start")) return "";

  host.With([&] { report.tally.Watch(MatchManager::Instance()); });
  // Loading is left out: the time limit, the pictures and simulated_s all count from the kick-off.
  session.elapsed = 0;
  const double cpu_at_start = ThreadCpuSeconds();
  int pictures = 0, traces = 0;
  report.finished = session.RunUntil(IsMatchOver, kLongestMatch, "the match does not end", [&] {
    session.CheckForStalls();
    host.With([&] {
      report.tally.Sample(MatchManager::Instance());
      // Picture 0 comes after the first frame and picture 3 at 1.5 s. At most one is taken per
      // frame.
      if (!simulation.film.empty() && session.elapsed >= pictures * kFilmInterval) {
        TakePicture(simulation, pictures++);
      }
      if (simulation.trace && session.elapsed >= traces) {
        ++traces;
        fmt::print(stderr, "{}", DescribePlay(MatchManager::Instance()));
      }
    });
  });
  report.cpu_s = ThreadCpuSeconds() - cpu_at_start;
  report.simulated_s = session.elapsed;
  report.score = host.CurrentScore();
  if (guest) report.other_score = guest->CurrentScore();
  // An empty string tells Simulate to skip the playback. A finished match has no stall noted,
  // which PlayBack relies on, as its own session would otherwise not run a frame.
  if (!simulation.replay || !report.finished) return "";
  return host.With(
      [] { return EncodeReplay(MatchManager::Instance().recordReplayManager.Snapshot()); });
}

void PlayBack(Simulation simulation, const std::string& file, MatchReport& report) {
  const auto record = DecodeReplay(file);
  if (!record) return report.faults.push_back("the match's own record cannot be played");

  // The playback never runs at the recording's rate: 60 becomes 45, and any other rate becomes 60.
  // The changes stay in this function's own copy of the simulation.
  simulation.fps = simulation.fps == 60 ? 45 : 60;
  simulation.film.clear();
  Session session(simulation, report);
  Device& viewer = session.AddDevice(simulation.seed + 1);
  viewer.With([&] {
    PrepareGame(PlanOf(simulation));
    MatchManager::Instance().recordReplayManager.ReplayGameLoadScene(*record);
  });
  if (!session.RunUntil(HasKickedOff, kLongestLoading, "the replay does not start")) return;

  MatchTally seen;
  viewer.With([&] { seen.Watch(MatchManager::Instance()); });
  // A match of 400 s gets 460 s to play back. If that runs out, the stall is noted and the scores
  // are still compared below.
  session.RunUntil(IsMatchOver, report.simulated_s + kLongestLoading, "the replay does not end");
  report.replay_score = viewer.CurrentScore();
  // The order counts too, so the same scorers in another sequence are a fault.
  if (seen.scorers != report.tally.scorers) report.faults.push_back("the replay has other scorers");
}

}  // namespace

// A score that was never taken is replaced by the match's own and so agrees with it. A replay that
// stalls leaves `finished` true, but its stall makes the report unsound.
bool MatchReport::IsSound() const {
  return finished && !stall && faults.empty() && replay_score.value_or(score) == score &&
         other_score.value_or(score) == score;
}

MatchReport Simulate(const Simulation& simulation) {
  MatchReport report;
  const std::string file = Play(simulation, report);
  if (!file.empty()) PlayBack(simulation, file, report);
  return report;
}

}  // namespace soccer::sim
