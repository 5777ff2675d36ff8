// The name over the user's player keeps off the key hints and the mini-map in every shape of
// window, and the state banner keeps off the names.
#include <string>

#include <gtest/gtest.h>

#include "actors/hud/hud_player_cursor.h"
#include "actors/input/input_joy_stick_base.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/inspection.h"
#include "engine/canvas/text.h"
#include "engine/canvas/text/text_layout.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "foundation/windows/ui_manager.h"
#include "foundation/windows/window_keys.h"
#include "game/staged_match.h"
#include "match/match_cues.h"
#include "match/pitch/cameras.h"
#include "match/pitch/soccer_field.h"
#include "ui/match/game_ui_match_game.h"
#include "ui/match/match_widgets.h"

namespace soccer::test {
namespace {

// Around the letters, in window pixels.
engine::Rect InkOnScreen(const engine::Text& name) {
  const auto camera = engine::Camera::Main();
  engine::Rect ink{Vec2(engine::kInfinity), Vec2(-engine::kInfinity)};
  for (const engine::PlacedGlyph& glyph : name.Layout().glyphs) {
    if (glyph.code <= ' ') continue;
    for (const Vec2& corner : {glyph.box.min, glyph.box.max}) {
      const Vec3 world = name.GetObject().TransformPoint(Vec3(name.Origin() + corner, 0));
      const Vec2 pixel(camera->WorldToScreen(world));
      ink = {glm::min(ink.min, pixel), glm::max(ink.max, pixel)};
    }
  }
  return ink;
}

struct Window {
  glm::ivec2 size;
  bool pad;
  glm::ivec2 resized = {0, 0};  // the window is resized to this after kick-off
};

std::string Named(const Window& window) {
  std::string name = std::to_string(window.size.x) + "x" + std::to_string(window.size.y) +
                     (window.pad ? "_pad" : "_keys");
  if (window.resized.x) {
    name += "_to_" + std::to_string(window.resized.x) + "x" + std::to_string(window.resized.y);
  }
  return name;
}

class NamesOffHints : public testing::TestWithParam<Window> {};

GameUIMatchGame& MatchScreen() {
  return *ZOR_UIManager::FindWindow(kMatchWindow).As<GameUIMatchGame>();
}

// While the other side has the ball up the far touchline, the user's defender walks along the
// near one, where the camera leaves him at the foot of the screen under the hints, in each view.
TEST_P(NamesOffHints, WhileTheUserDefendsNearTheCamera) {
  const Window& window = GetParam();
  Game game({.start = Start::kEmpty, .screen = window.size});
  if (window.pad) game.PlugPad().Press(PadButton::kEast);
  KickOff(game);
  ClearThePitch();
  if (window.resized.x) {
    engine::Screen::Instance().SetMode(window.resized.x, window.resized.y, false);
    game.Run(0.2s);
  }
  const auto controls = InputJoyStickBase::GetInputController(InputJoyStickBase::kUserController);
  const engine::Object& views = SoccerField::Instance().gameMainCamera->GetObject();
  int lifted = 0;
  for (int view = 0; view < views.ChildCount(); ++view) {
    for (int other = 0; other < views.ChildCount(); ++other) {
      views.Child(other)->SetActive(other == view);
    }
    for (float x = -20; x <= 20; x += 2.5f) {
      for (const float z : {-10.f, -8.f, -6.f, -4.f}) {
        const Player user = Match().controlPlayerByUser;
        GiveBall(Red(2), {x / 2, 0, 11});
        Place(user, {x, 0, z});
        game.Run(0.5s);
        const HUDPlayerCursor& cursor = *Match().controlPlayerByUser->playerCursor;
        const engine::Text& name = *cursor.text_playerName;
        ASSERT_TRUE(name.GetObject().Showing());
        if (name.GetRect().AnchoredPosition().y > cursor.f_nameRestY) ++lifted;
        const engine::Rect ink = InkOnScreen(name);
        const std::vector<engine::Rect> hints = controls->HintsOnScreen();
        ASSERT_FALSE(hints.empty());
        for (const engine::Rect& hint : hints) {
          EXPECT_FALSE(hint.Overlaps(ink))
              << name.GetText() << " on a hint, view " << view << ", player at " << x << ", " << z;
        }
        const engine::Rect map = RectOf(MatchScreen().miniMap)->ScreenRect();
        EXPECT_FALSE(map.Overlaps(ink)) << name.GetText() << " on the mini-map, view " << view
                                        << ", player at " << x << ", " << z;
      }
    }
  }
  // Else the walk never took the name down to the hints, and proves nothing.
  EXPECT_GT(lifted, 0);
  for (int other = 0; other < views.ChildCount(); ++other)
    views.Child(other)->SetActive(other == 0);
  GiveBall(Red(2), {5, 0, 11});
  Place(Match().controlPlayerByUser, {5, 0, -8});
  game.Run(0.5s).Picture("names_off_hints_" + Named(window));
}

// Runs the state banner's life through, and fails at each frame where it lies over a shown name.
// Returns the frames that it was seen.
int WatchTheBanner(Game& game, const std::string& picture) {
  const engine::Object& banner = *MatchScreen().go_rootMatchStateMessage;
  int shown = 0;
  for (int frame = 0; frame < 120; ++frame) {
    game.RunFrames(1);
    if (!banner.Showing() || banner.LocalScale().x < 0.05f) continue;
    ++shown;
    const engine::Rect area = RectOf(MatchScreen().go_rootMatchStateMessage)->ScreenRect();
    for (const auto& [id, player] : Match().dicPlayerAnimControl) {
      const engine::Text& name = *player->playerCursor->text_playerName;
      if (!name.GetObject().Showing()) continue;
      EXPECT_FALSE(area.Overlaps(InkOnScreen(name)))
          << name.GetText() << " under the banner at frame " << frame;
    }
    if (frame == 40) {
      EXPECT_TRUE(
          Match().controlPlayerByUser->playerCursor->text_playerName->GetObject().Showing());
      game.Picture(picture);
    }
  }
  return shown;
}

// At a kick-off the kicker's name shows at the centre spot, where the KICK-OFF banner used to be.
// No name may lie under the banner at any moment of its life, on the desktop and on the phone.
TEST_P(NamesOffHints, UnderTheKickOffBanner) {
  const Window& window = GetParam();
  for (const char* edition : {"desktop", "phone"}) {
    SCOPED_TRACE(edition);
    Game game({.start = Start::kEmpty, .edition = edition, .screen = window.size});
    if (window.pad) game.PlugPad().Press(PadButton::kEast);
    if (window.resized.x)
      engine::Screen::Instance().SetMode(window.resized.x, window.resized.y, false);
    KickOff(game);
    // The banner was seen, over the kicker's shown name.
    EXPECT_GT(WatchTheBanner(game, std::string("kick_off_banner_") + edition + "_" + Named(window)),
              60);
  }
}

// A throw-in on the far touch line: the names there stand under the scoreboard and where the
// banner used to be, and the banner goes below the middle of the screen.
TEST(NamesAndBanner, AThrowInOnTheFarTouchLine) {
  Game game({.start = Start::kEmpty});
  KickOff(game);
  ClearThePitch();
  GiveBall(Match().controlPlayerByUser, {0, 0, 11.5f});
  game.Run(1s);
  ShowStateTip("界外球");
  EXPECT_GT(WatchTheBanner(game, "throw_in_banner"), 60);
}

// The count-down of a free kick's wall stands where the banner opens, which goes lower meanwhile.
TEST(NamesAndBanner, TheWallsCountDown) {
  Game game({.start = Start::kEmpty});
  KickOff(game, {.type = protobuf::FREE_KICK}).Run(2s);
  TellMatchScreen(WndMessaeID::UIMatch_倒计时, {3, Action<>()});
  ShowStateTip("比赛结束");
  game.Run(0.6s);
  const engine::Rect area = RectOf(MatchScreen().go_rootMatchStateMessage)->ScreenRect();
  const engine::Rect ink = engine::InkOf(*MatchScreen().text_countDown);
  EXPECT_FALSE(area.Overlaps({engine::Canvas::WorldToScreen(Vec3(ink.min, 0)),
                              engine::Canvas::WorldToScreen(Vec3(ink.max, 0))}));
  game.Picture("wall_count_down_and_banner");
}

INSTANTIATE_TEST_SUITE_P(Windows, NamesOffHints,
                         testing::Values(Window{{1280, 720}, false}, Window{{1280, 720}, true},
                                         Window{{1920, 1080}, false}, Window{{1366, 768}, true},
                                         Window{{1280, 800}, false}, Window{{1024, 768}, false},
                                         Window{{1024, 768}, true}, Window{{2560, 1080}, true},
                                         Window{{1280, 720}, false, {1024, 768}}),
                         [](const auto& info) { return Named(info.param); });

}  // namespace
}  // namespace soccer::test
