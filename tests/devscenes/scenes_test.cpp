/*
 * Opens each developer scene in a game of its own, does one thing in it and waits for a visible
 * effect or a line in the log. The small factories above the table build those steps and checks as
 * functions that run later, once the game exists. Further tests compare the table with the scene
 * files, let two games connect to each other, and check that the match's debugging tools work in
 * the developer edition and not in the ordinary one.
 */
#include <thread>

#include <gtest/gtest.h>

#include "actors/actor_controller_ex.h"
#include "devscenes/match_tools.h"
#include "engine/core/resources.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "match/match_manager.h"
#include "support/match.h"
#include "ui/toolkit/effects/camera_effects.h"

namespace soccer::test {
namespace {

using Step = std::function<void(Game&)>;
using Check = std::function<bool(Game&)>;

// The game is made current first because the scene is loaded through a global instance, and a test
// may hold two games at once. Ten frames let the scene start up before anything is clicked.
Game& Enter(Game& game, const std::string& scene) {
  game.MakeCurrent();
  engine::Scene::Instance().Load("Developer/" + scene);
  return game.RunFrames(10);
}

// A panel's control, by a pixel from the top left.
Step At(float x, float y) {
  // ClickAt counts from the bottom of a screen 720 high, so At(150, 120) clicks at (150, 600).
  return [=](Game& game) { game.ClickAt({x, 720 - y}); };
}
Step Pressing(Key key) {
  return [=](Game& game) { game.Press(key); };
}
Step Clicking(const char* target) {
  return [=](Game& game) { game.Click(target); };
}
Check Logs(const char* text) {
  return [=](Game& game) { return game.CountInLog(text) > 0; };
}
Check Has(const char* name) {
  // Looks the object up afresh at each poll, so it may appear long after the scene has opened.
  return [=](Game&) { return bool(Object::FindInScene(name)); };
}
Check Reaches(const char* name, Vec3 place, float within) {
  return [=](Game&) { return Distance(Object::FindInScene(name)->Position(), place) < within; };
}
Check Children(const char* name, int count) {
  return [=](Game&) { return Object::FindInScene(name)->ChildCount() == count; };
}
template <class T>
Ref<T> Part(const char* name) {
  return Object::FindInScene(name)->GetComponent<T>();
}

struct Case {
  std::string scene;
  // May be empty for scenes that run by themselves. The test checks for that before calling, since
  // calling an empty std::function throws.
  Step work;
  // Polled until true, so it must only look and not change the game.
  Check effect;
};

// One row for each scene. Log texts must match what the scene writes, letter for letter and in its
// own language. Wanderer turns its check round: it passes once the object is 5 m or more from the
// given place.
const std::vector<Case> kCases = {
    {"CoinPool", At(150, 120), Logs("正常比赛玩家赢了:当前池币数39980 ")},
    {"Rating", {}, Logs("总评:50")},
    {"Experience", At(150, 150), Logs("等级:100    所需经验:1998 ")},
    {"Interception", At(100, 100), Logs("预测碰撞点1")},
    {"SlowingInterception", At(100, 100), Reaches("Ball", {4.1f, 0.3f, 2}, 0.3f)},
    {"CurveCircle", At(150, 150), Logs("角度:61.35")},
    {"CurveFlight", {}, Has("stop")},
    {"ThreePointCircle", {}, [](Game&) { return engine::Scene::Instance().Roots().size() > 361; }},
    {"CurvingMover", {}, Reaches("Mover", {5, 0.3f, 0}, 0.5f)},
    {"ShotSpread", Pressing(Key::A), Children("Shots", 1000)},
    {"Hoop", At(50, 25), Reaches("LooseBall", {8, 3, 0}, 0.4f)},
    {"LooseBalls", Pressing(Key::K), Reaches("Kicked", {0, 0.3f, -4}, 1)},
    {"PitchGrid", Pressing(Key::T), Logs("   (")},
    {"Trigger", {}, Logs("Inside the trigger: LooseBall")},
    {"Wanderer", {}, std::not_fn(Reaches("Wanderer", {-10, 0.3f, -8}, 5))},
    {"Input", Pressing(Key::K), Logs("GetKeyDown:K")},
    {"RootMotion", {}, Reaches("Runner", {-5, 0.3f, 0}, 0.2f)},
    {"ScrollingTexture",
     {},
     [](Game&) { return Part<engine::Renderer>("Belt")->OwnMaterial()->TextureOffset().x > 1; }},
    {"GridEffect", [](Game& game) { game.Hold(Key::RightArrow, 0.5s); },
     [](Game&) { return engine::Scene::Instance().Find<GridEffect>()->xstep == 7; }},
    {"Diamond", {}, [](Game&) { return bool(Part<engine::MeshRenderer>("Diamond")); }},
    {"FrameRate", At(700, 75),
     [](Game&) { return engine::Screen::Instance().target_frame_rate == 30; }},
    {"Archives", At(160, 75), Has("Tutorial5")},
    {"Downloads", At(100, 25), Logs("Cache cleared: true")},
    {"SceneLoading", At(50, 250), Has("ground2")},
    {"Table", At(700, 200), Logs("退出遊戲？")},
    {"MessageBoxes", At(300, 25), Logs("OnLoadSceneComplete")},
    {"MatchScreen", At(75, 25),
     [](Game& game) { return game.IsOpen("NotToBundle/UI/Common/UIMatch"); }},
    {"Controls",
     {},
     [](Game& game) { return game.IsOpen("NotToBundle/UI/Common/UIVirtualController"); }},
    {"Avatar", At(375, 40), Logs("Finished:")},
    {"DownloadWindow", Clicking("buttonDownloadTest"),
     [](Game& game) { return game.Shows("audio 1/2"); }},
    {"Widgets", Clicking("Log a line"), Logs("OnCallBackButton")},
    {"Polygons", {}, Has("polygon")},
    {"Punch",
     [](Game& game) { game.Click("TCP or UDP").Type("inputFieldCmd", "spm hi").Click("Send"); },
     Logs("Nat穿透还没有成功,请重试")},
    {"PunchMainOnly", Clicking("loginA"), Logs("Connect first")},
};

class DeveloperScene : public testing::TestWithParam<Case> {};

TEST_P(DeveloperScene, OpensAndWorks) {
  const auto& [scene, work, effect] = GetParam();
  Game game({.start = Start::kEmpty, .edition = "developer"});
  Enter(game, scene);
  if (work) work(game);
  // An effect has ten seconds to appear, and the picture is taken only after it has.
  game.RunUntil([&] { return effect(game); }, 10s).Snapshot("developer-" + scene);
}

// The scene's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Every, DeveloperScene, testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.scene; });

// GoogleTest finds this through the argument's namespace. Without it, a failing case would be
// printed as raw bytes.
void PrintTo(const Case& which, std::ostream* out) { *out << which.scene; }

TEST(DeveloperScenes, NoneIsMissingFromTheTable) {
  Game game({.start = Start::kEmpty});
  for (const std::filesystem::path file : engine::Resources::Instance().List("Scenes/Developer")) {
    // The listing also reaches into subfolders, whose files are no scenes of the table.
    if (file.parent_path().filename() != "Developer") continue;
    // Exactly one, so a row entered twice fails as well as a missing one.
    EXPECT_EQ(std::ranges::count(kCases, file.stem().string(), &Case::scene), 1) << file;
  }
}

TEST(DeveloperScenes, TwoPanelsPunchThroughToEachOther) {
  for (const std::string scene : {"Punch", "PunchMainOnly"}) {
    SCOPED_TRACE(scene);
    Game a({.start = Start::kEmpty, .server = true, .edition = "developer"});
    // Uses the server that a started. Being declared later, b is destroyed first, while that
    // server still exists.
    Game b({.start = Start::kEmpty, .server_of = &a, .edition = "developer"});
    // Sockets keep wall-clock time.
    const auto await = [&](const std::function<bool()>& condition) {
      // The comma sleeps before each look at the condition, so that real time passes for the
      // sockets however fast the frames run.
      a.RunUntil([&] { return std::this_thread::sleep_for(2ms), condition(); });
    };
    Enter(a, scene).Click("connect").Click("loginA");
    Enter(b, scene).Click("connect").Click("loginB");
    // Both panels must have logged in before one calls the other.
    await([&] { return a.CountInLog("myname") && b.CountInLog("myname"); });
    a.Click("callB");
    // The text is matched as the panel writes it, and the success of either side is enough.
    await([&] { return a.CountInLog("nice pounch") || b.CountInLog("nice pounch"); });
  }
}

// Shared by both editions, so that the same click at (50, 695) meets the same pause menu.
Game& Pause(Game& game) { return game.Run(1s).Press(Key::J).Run(1s).Press(Key::Escape).Settle(); }

TEST(MatchTools, WorkInTheDeveloperEdition) {
  Game game({.start = Start::kEmpty, .edition = "developer"});
  // Everything is switched on and then dragging alone off again, which gives the checks after the
  // restart one setting of each kind.
  KickOff(game).Click("buttonDebug").Click("isOpenAll").Click("isShowDrag").Click("Close");
  game.WaitUntilGone("isOpenAll").Click("buttonSetColor");
  EXPECT_FALSE(MatchManager::Instance().listBlueTeamPlayers.front()->GetObject().Showing());

  // A new start shows that the switches are kept beyond one run of the game.
  KickOff(game.Restart());
  EXPECT_TRUE(TestplayerSettings::Switch("isShowPos"));
  EXPECT_FALSE(TestplayerSettings::Switch("isShowDrag"));
  Pause(game).ClickAt({50, 695});
  game.RunUntil([&] { return game.IsOpen("NotToBundle/UI/Common/UIMatchEnd"); });
}

TEST(MatchTools, AreOutOfReachForPlayers) {
  Game game({.start = Start::kEmpty});
  KickOff(game);
  EXPECT_FALSE(game.Shows("buttonDebug"));
  // The click that ends the match in the developer edition must leave the pause menu open here.
  Pause(game).ClickAt({50, 695}).Run(2s);
  EXPECT_TRUE(game.IsOpen("NotToBundle/UI/Common/UIMatchPause"));
}

}  // namespace
}  // namespace soccer::test
