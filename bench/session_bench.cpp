// What a player waits for, and what the game holds on to. Run these alone for true memory figures:
// the process's memory includes what earlier benchmarks left to the allocator.

#include <unistd.h>

#include <fstream>

#include <benchmark/benchmark.h>

#include "engine/render/screen.h"

#include "support/match.h"

namespace soccer::test {
namespace {

double ResidentMegabytes() {
  double pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE) / 1e6;
}

double MillisecondsOf(const Action<>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Draws the screen and waits for the picture.
void Draw() { benchmark::DoNotOptimize(engine::Screen::Instance().Capture()); }

void StartToFirstPicture(benchmark::State& state) {
  for (auto _ : state) {
    std::optional<Game> game;
    state.SetIterationTime(
        MillisecondsOf([&] {
          game.emplace(GameOptions{.start = Start::kFirstScene, .server = true, .pictures = true});
          game->RunFrames(1);
          Draw();
        }) /
        1000);
  }
}
BENCHMARK(StartToFirstPicture)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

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
  Game game({.start = Start::kEmpty, .pictures = true});
  engine::Screen::Instance().SetQualityLevel(static_cast<int>(state.range(0)));
  KickOff(game, {.pitch = 3, .user_plays = false});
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
  state.counters["resident_MB"] = ResidentMegabytes();
}
BENCHMARK(FramesInPlay)
    ->ArgName("quality")
    ->Arg(0)
    ->Arg(engine::Screen::kHighestQuality)
    ->Iterations(600)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void TwentyMatches(benchmark::State& state) {
  Game game({.start = Start::kEmpty, .pictures = true});
  std::vector<double> megabytes;
  for (auto _ : state) {
    KickOff(game, {.user_plays = false}).Run(20s);
    Draw();
    megabytes.push_back(ResidentMegabytes());
    ZOR_UIManager::SendMessageToWindow("NotToBundle/UI/Common/UIMatch",
                                       WndMessaeID::UIMatch_比赛中途逃跑);
    game.Run(2s);
  }
  state.counters["third_MB"] = megabytes.at(2);
  state.counters["last_MB"] = megabytes.back();
}
BENCHMARK(TwentyMatches)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace soccer::test
