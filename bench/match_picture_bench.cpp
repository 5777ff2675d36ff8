// The time that one picture of a match takes at 1280 by 720. Under Mesa's software renderer on
// eight cores the median must stay within 17 ms at the lowest quality and 35 ms at the highest.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "actors/avatar/avatar_factory.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "gamedata/shop_datas.h"
#include "support/test_runtime.h"

namespace soccer {
namespace {

// Twelve players dressed as in a match, all in the picture, as they are only at a kick-off.
void FieldTwoTeams(test::TestRuntime& runtime) {
  constexpr protobuf::Enum_SKINCOLOR kSkins[] = {protobuf::yellow, protobuf::black,
                                                 protobuf::white};
  int fielded = 0;
  for (int i = 0; i < 12; ++i) {
    const int kit = i < 6 ? 1100 : 1001;
    AvatarFactory::Items items = {ShopDatas::Item(kit), ShopDatas::Item(kit + 1000)};
    for (const int id : {0, 101 + i % 6, 5000 + i % 8, 3001}) items.push_back(ShopDatas::Item(id));
    if (i % 6 == 0) items.push_back(ShopDatas::Item(30001));  // the keeper's gloves
    const Vec3 spot{i % 4 * 5 - 7.5f, 0, i / 4 * 6 - 4.f};
    AvatarFactory::CreateCharacterAsyn(items, kSkins[i % 3], 1024, i % 6 + 1,
                                       [&fielded, spot](Ref<Object> player) {
                                         player->SetPosition(spot);
                                         ++fielded;
                                       });
  }
  while (fielded < 12) runtime.RunFrames(1);
}

double ProcessCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

void MatchPicture(benchmark::State& state) {
  test::TestRuntime runtime;
  engine::Screen& screen = engine::Screen::Instance();
  screen.Attach(engine::OpenOffscreen(1280, 720));
  screen.SetQualityLevel(static_cast<int>(state.range(1)));
  engine::Scene::Instance().LoadNow(fmt::format("pitch{}", state.range(0)));
  FieldTwoTeams(runtime);
  runtime.RunFrames(3);  // The first pictures compile the shaders.
  // In play no picture may take more than three times the median, so the slowest is shown too.
  double slowest = 0;
  const double cpu_start = ProcessCpuMs();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    runtime.RunFrames(1);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    slowest = std::max(slowest, took.count());
  }
  state.counters["slowest_ms"] = slowest;
  // Every thread's processor time, the driver's drawing threads included: on a busy machine this
  // says more about an idle one than the wall clock does.
  state.counters["all_cpu_ms"] =
      (ProcessCpuMs() - cpu_start) / static_cast<double>(state.iterations());
}
BENCHMARK(MatchPicture)
    ->ArgNames({"pitch", "quality"})
    ->ArgsProduct({{1, 2, 3}, {0, engine::Screen::kHighestQuality}})
    ->Iterations(20)
    ->Repetitions(5)
    ->ComputeStatistics("max",
                        [](const std::vector<double>& values) {
                          return *std::ranges::max_element(values);
                        })
    ->DisplayAggregatesOnly()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace soccer
