// What a player waits for, and what the game holds on to.

#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <numeric>
#include <span>

#include <fmt/format.h>

#include <benchmark/benchmark.h>

#include "engine/render/screen.h"

#include "support/match.h"
#include "support/monkey.h"

namespace soccer::test {
namespace {

double ResidentMegabytes() {
  double pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE) / 1e6;
}

// What the program has allocated and not freed.
double HeapMegabytes() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd) / 1e6;
}

// The least-squares line's rise from one value to the next.
double Slope(std::span<const double> values) {
  const double n = static_cast<double>(values.size()), mean_x = (n - 1) / 2;
  const double mean_y = std::accumulate(values.begin(), values.end(), 0.0) / n;
  double rise = 0, run = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    rise += (static_cast<double>(i) - mean_x) * (values[i] - mean_y);
    run += (static_cast<double>(i) - mean_x) * (static_cast<double>(i) - mean_x);
  }
  return rise / run;
}

// Hands back to the system what earlier benchmarks freed, so that it is not counted here.
void ForgetEarlierBenchmarks() { malloc_trim(0); }

double MillisecondsOf(const Action<>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Draws the screen and waits for the picture.
void Draw() { benchmark::DoNotOptimize(engine::Screen::Instance().Capture()); }

// Everything up to the first whistle but the pauses, which the virtual clock skips.
void MatchLoading(benchmark::State& state) {
  for (auto _ : state) {
    Game game({.start = Start::kEmpty, .pictures = true});
    state.SetIterationTime(MillisecondsOf([&] {
                             KickOff(game, {.pitch = 3});
                             Draw();
                           }) /
                           1000);
  }
}
BENCHMARK(MatchLoading)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// Ten seconds of a real match with its screens: each frame is simulated, drawn and read back.
void FramesInPlay(benchmark::State& state) {
  ForgetEarlierBenchmarks();
  Game game({.start = Start::kEmpty, .pictures = true});
  KickOff(game, {.pitch = 3, .user_plays = false});
  // Loading chooses a quality by the frame rate, so this one is set after it.
  engine::Screen::Instance().SetQualityLevel(static_cast<int>(state.range(0)));
  Draw();
  std::vector<double> frames;
  for (auto _ : state) {
    frames.push_back(MillisecondsOf([&] {
      game.RunFrames(1);
      Draw();
    }));
  }
  std::ranges::sort(frames);
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["worst_ms"] = frames.back();
  state.counters["worst_per_median"] = frames.back() / frames[frames.size() / 2];
  state.counters["resident_MB"] = ResidentMegabytes();
}
BENCHMARK(FramesInPlay)
    ->ArgName("quality")
    ->Arg(0)
    ->Arg(engine::Screen::kHighestQuality)
    ->Iterations(600)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Twenty short matches in one run, each left for the menus. From the third on, when the caches have
// filled, the heap must not grow from match to match.
void TwentyMatches(benchmark::State& state) {
  ForgetEarlierBenchmarks();
  Game game({.start = Start::kEmpty, .pictures = true});
  std::vector<double> megabytes, heap;
  for (auto _ : state) {
    KickOff(game, {.user_plays = false}).Run(20s);
    Draw();
    megabytes.push_back(ResidentMegabytes());
    heap.push_back(HeapMegabytes());
    ZOR_UIManager::SendMessageToWindow("NotToBundle/UI/Common/UIMatch",
                                       WndMessaeID::UIMatch_比赛中途逃跑);
    game.Run(2s);
  }
  state.counters["third_MB"] = megabytes.at(2);
  state.counters["last_MB"] = megabytes.back();
  state.counters["heap_third_MB"] = heap.at(2);
  state.counters["heap_MB_a_match"] = Slope(std::span(heap).subspan(2));
}
BENCHMARK(TwentyMatches)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

// A long evening: the monkey plays the game through its menus and matches, every frame drawn, for
// twenty minutes (SOCCER_SESSION_MINUTES for another length) without quitting it, and the resident
// memory is noted every ten seconds. It must level off: the slope of the last half is the figure.
void LongSession(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kSampleEvery = std::chrono::seconds(10);
  constexpr int kInputsAStep = 10;
  const char* minutes = std::getenv("SOCCER_SESSION_MINUTES");
  const auto length =
      std::chrono::duration<double, std::ratio<60>>(minutes ? std::stod(minutes) : 20);
  ForgetEarlierBenchmarks();
  for (auto _ : state) {
    std::set<std::string> windows_seen;
    Monkey monkey("desktop", 41, windows_seen, {.restarts = false, .pictures = true});
    std::vector<double> megabytes{ResidentMegabytes()};
    std::vector<double> minutes_at{0};
    int problems = 0;
    const Clock::time_point start = Clock::now();
    Clock::time_point next_sample = start + kSampleEvery;
    while (Clock::now() - start < length) {
      // The monkey goes on where a real player would have pressed another key.
      if (const std::optional<std::string> problem = monkey.Play(kInputsAStep)) {
        if (++problems <= 3) fmt::print(stderr, "the monkey: {}\n", *problem);
      }
      if (Clock::now() < next_sample) continue;
      next_sample += kSampleEvery;
      megabytes.push_back(ResidentMegabytes());
      minutes_at.push_back(
          std::chrono::duration<double, std::ratio<60>>(Clock::now() - start).count());
      fmt::print("{:6.2f} min  {:6.1f} MB  heap {:6.1f} MB  {}\n", minutes_at.back(),
                 megabytes.back(), HeapMegabytes(), monkey.TheGame().ActiveWindow());
      std::fflush(stdout);
    }
    const size_t half = megabytes.size() / 2;
    state.counters["start_MB"] = megabytes.front();
    state.counters["peak_MB"] = std::ranges::max(megabytes);
    state.counters["last_MB"] = megabytes.back();
    // Per minute, over the second half.
    state.counters["MB_a_minute"] =
        Slope(std::span(megabytes).subspan(half)) / (kSampleEvery.count() / 60.0);
    state.counters["game_minutes"] = Time().Now() / 60;
    state.counters["windows_seen"] = static_cast<double>(windows_seen.size());
    state.counters["restarts"] = monkey.Restarts();
    state.counters["stuck_steps"] = problems;
  }
}
BENCHMARK(LongSession)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace soccer::test
