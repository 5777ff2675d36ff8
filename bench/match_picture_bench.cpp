// The time that one picture of a match takes at 1280 by 720. Under Mesa's software renderer on
// eight cores the median must stay within 17 ms at the lowest quality and 35 ms at the highest.

#include <benchmark/benchmark.h>

#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "support/test_runtime.h"

namespace soccer {
namespace {

// Twelve skinned figures, all in the picture, as they are only at a kick-off.
void FieldTwoTeams() {
  for (int i = 0; i < 12; ++i) {
    const auto figure = engine::Spawn("Meshes/Mascot");
    figure->SetPosition({i % 4 * 5 - 7.5f, 0, i / 4 * 6 - 4.f});
    figure->GetComponentInChildren<engine::Renderer>()->cast_shadows = true;
  }
}

void MatchPicture(benchmark::State& state) {
  test::TestRuntime runtime;
  engine::Screen& screen = engine::Screen::Instance();
  screen.Attach(engine::OpenOffscreen(1280, 720));
  screen.SetQualityLevel(static_cast<int>(state.range(1)));
  engine::Scene::Instance().LoadNow(fmt::format("pitch{}", state.range(0)));
  FieldTwoTeams();
  runtime.RunFrames(3);  // The first pictures compile the shaders.
  for (auto _ : state) runtime.RunFrames(1);
}
BENCHMARK(MatchPicture)
    ->ArgNames({"pitch", "quality"})
    ->ArgsProduct({{1, 2, 3}, {0, engine::Screen::kHighestQuality}})
    ->Iterations(20)
    ->Repetitions(5)
    ->DisplayAggregatesOnly()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace soccer
