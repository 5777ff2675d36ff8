// The name over the user's player keeps off the key hints and the mini-map in every shape of
// window, and off the buttons and the stick on a phone; the state banner keeps off the names.
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "actors/hud/hud_player_cursor.h"
#include "actors/input/input_joy_stick_base.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/inspection.h"
#include "engine/canvas/layout_rect.h"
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
#include "ui/match/controls/input_panels.h"
#include "ui/match/game_ui_match_game.h"
#include "ui/match/match_widgets.h"
#include "ui/toolkit/controls/button_ex.h"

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

// A panel of the marks over a player's head, in window pixels.
engine::Rect MarkOnScreen(const engine::LayoutRect& mark) {
  const auto camera = engine::Camera::Main();
  const engine::Rect local = mark.LocalRect();
  engine::Rect box{Vec2(engine::kInfinity), Vec2(-engine::kInfinity)};
  for (const float x : {local.min.x, local.max.x}) {
    for (const float y : {local.min.y, local.max.y}) {
      const Vec2 pixel(camera->WorldToScreen(mark.GetObject().TransformPoint(Vec3(x, y, 0))));
      box = {glm::min(box.min, pixel), glm::max(box.max, pixel)};
    }
  }
  return box;
}

// What a thumb reaches for on a phone: the action and prop buttons, the stick, and the pause,
// chat and camera buttons.
std::vector<engine::Rect> ThumbControls() {
  const auto thumbs = InputJoyStickBase::GetInputController(InputJoyStickBase::kUserController)
                          .As<InputVirtualJoyStick>();
  std::vector<engine::Rect> controls;
  const auto add = [&](Object& control) {
    if (control.Showing()) controls.push_back(engine::RectOf(Ref(&control))->ScreenRect());
  };
  for (const Ref<ButtonEX>& button : thumbs->buttonArray) add(button->GetObject());
  if (thumbs->goLeftStick->GetObject().Showing()) {
    controls.push_back(thumbs->goLeftStick->background->ScreenRect());
  }
  GameUIMatchGame& hud = *ZOR_UIManager::FindWindow(kMatchWindow).As<GameUIMatchGame>();
  for (const Ref<Button>& button : {hud.button_LeaveMatch, hud.buttonChat, hud.buttonCamera}) {
    add(button->GetObject());
  }
  return controls;
}

struct Window {
  glm::ivec2 size;
  bool pad;
  glm::ivec2 resized = {0, 0};  // the window is resized to this after kick-off
  bool phone = false;           // the phone edition, its prop buttons shown
};

std::string Named(const Window& window) {
  std::string name = std::to_string(window.size.x) + "x" + std::to_string(window.size.y) +
                     (window.phone ? "_phone"
                      : window.pad ? "_pad"
                                   : "_keys");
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
// On a phone he walks up the wings too, past the column of buttons on the right and the stick on
// the left, and his power and stamina bars must show as well as his name.
TEST_P(NamesOffHints, WhileTheUserDefendsNearTheCamera) {
  const Window& window = GetParam();
  Game game({.start = Start::kEmpty,
             .edition = window.phone ? "phone" : "desktop",
             .screen = window.size});
  if (window.pad) game.PlugPad().Press(PadButton::kEast);
  KickOff(game, {.props = window.phone});
  ClearThePitch();
  if (window.resized.x) {
    engine::Screen::Instance().SetMode(window.resized.x, window.resized.y, false);
    game.Run(0.2s);
  }
  const auto controls = InputJoyStickBase::GetInputController(InputJoyStickBase::kUserController);
  const engine::Object& views = SoccerField::Instance().gameMainCamera->GetObject();
  const std::vector<float> rows = window.phone ? std::vector<float>{-10, -7, -4, -1, 2, 5}
                                               : std::vector<float>{-10, -8, -6, -4};
  int moved = 0;
  for (int view = 0; view < views.ChildCount(); ++view) {
    for (int other = 0; other < views.ChildCount(); ++other) {
      views.Child(other)->SetActive(other == view);
    }
    for (float x = -20; x <= 20; x += 2.5f) {
      for (const float z : rows) {
        const Player user = Match().controlPlayerByUser;
        GiveBall(Red(2), {x / 2, 0, 11});
        Place(user, {x, 0, z});
        game.Run(0.5s);
        const HUDPlayerCursor& cursor = *Match().controlPlayerByUser->playerCursor;
        const engine::Text& name = *cursor.text_playerName;
        ASSERT_TRUE(name.GetObject().Showing());
        const Object& tag = *cursor.go_groupShootPower->Parent()->Parent();
        if (name.GetRect().AnchoredPosition().y > cursor.f_nameRestY ||
            tag.LocalPosition() != cursor.v3_tagRest) {
          ++moved;
        }
        const engine::Rect ink = InkOnScreen(name);
        const std::vector<engine::Rect> hints =
            window.phone ? ThumbControls() : controls->HintsOnScreen();
        ASSERT_FALSE(hints.empty());
        std::vector<engine::Rect> marks{ink};
        if (window.phone) {
          ASSERT_TRUE(cursor.go_groupShootPower->Showing());
          marks.push_back(MarkOnScreen(*engine::RectOf(cursor.go_groupShootPower)));
        }
        for (const engine::Rect& hint : hints) {
          for (const engine::Rect& mark : marks) {
            EXPECT_FALSE(hint.Overlaps(mark))
                << name.GetText() << (&mark == &marks[0] ? "" : "'s bars") << " on a control, view "
                << view << ", player at " << x << ", " << z;
          }
        }
        const engine::Rect map = RectOf(MatchScreen().miniMap)->ScreenRect();
        EXPECT_FALSE(map.Overlaps(ink)) << name.GetText() << " on the mini-map, view " << view
                                        << ", player at " << x << ", " << z;
      }
    }
  }
  // Else the walk never took the name down to the hints, and proves nothing.
  EXPECT_GT(moved, 0);
  for (int other = 0; other < views.ChildCount(); ++other)
    views.Child(other)->SetActive(other == 0);
  GiveBall(Red(2), {5, 0, 11});
  Place(Match().controlPlayerByUser, {5, 0, -8});
  game.Run(0.5s).Picture("names_off_hints_" + Named(window));
  if (window.phone) {
    // Under the column of buttons on the right.
    GiveBall(Red(2), {7, 0, 11});
    Place(Match().controlPlayerByUser, {15, 0, -7});
    game.Run(0.5s).Picture("names_off_hints_right_wing_" + Named(window));
  }
}

// On a phone the user's defender walks slowly in under the buttons on the right, a little each
// frame: his name and bars go aside as they must, and never hop back within a few frames to a
// place that they have just left, which would flicker.
TEST(NamesOffControls, TheTagHoldsItsPlaceBesideThePhonesButtons) {
  Game game({.start = Start::kEmpty, .edition = "phone", .screen = {1920, 1080}});
  KickOff(game, {.props = true});
  ClearThePitch();
  GiveBall(Red(2), {7, 0, 11});
  const Player user = Match().controlPlayerByUser;
  const HUDPlayerCursor& cursor = *user->playerCursor;
  const Object& tag = *cursor.go_groupShootPower->Parent()->Parent();
  struct Place {
    Vec3 at;
    int since;  // the frame it went there
  };
  std::vector<Place> places{{tag.LocalPosition(), 0}};
  std::optional<Vec3> aside;  // where the player first stood with his tag aside, on his last walk
  int frame = 0;
  for (const float z : {-7.f, -1.f}) {
    aside.reset();
    for (float x = 8; x <= 20; x += 0.02f, ++frame) {
      soccer::test::Place(user, {x, 0, z});
      game.RunFrames(1);
      if (!aside && tag.LocalPosition() != cursor.v3_tagRest) aside = Vec3(x, 0, z);
      if (tag.LocalPosition() == places.back().at) continue;
      places.push_back({tag.LocalPosition(), frame});
      if (places.size() < 3) continue;
      const Place& before = places[places.size() - 3];
      EXPECT_FALSE(before.at == places.back().at && frame - places[places.size() - 2].since < 5)
          << "the tag hopped back, player at " << x << ", " << z;
    }
  }
  // Else the walk never took the tag aside, and proves nothing.
  ASSERT_GT(places.size(), 2);
  soccer::test::Place(user, *aside);
  game.Run(0.5s).Picture("names_off_hints_steady_beside_buttons");
}

// A shown name, and the user's bars, keep this many window pixels off a control, so as not to
// touch it.
constexpr float kClearOfControls = 2;

struct PhoneScreen {
  glm::ivec2 size;
};

std::string NamedPhone(const testing::TestParamInfo<PhoneScreen>& info) {
  return std::to_string(info.param.size.x) + "x" + std::to_string(info.param.size.y);
}

class NamesOnAPhone : public testing::TestWithParam<PhoneScreen> {};

// On a phone in prop mode the user's player walks the whole pitch, far touch line, corners and
// ends, while the other side holds the ball here and there, in each view: every name shown, and
// his bars, stand whole on the screen and keep clear of the buttons, the props and the stick.
TEST_P(NamesOnAPhone, StayWholeOnTheScreenAndOffEveryButton) {
  Game game({.start = Start::kEmpty, .edition = "phone", .screen = GetParam().size});
  KickOff(game, {.props = true});
  ClearThePitch();
  const engine::Rect screen{
      {0, 0}, {engine::Screen::Instance().Width(), engine::Screen::Instance().Height()}};
  const engine::Object& views = SoccerField::Instance().gameMainCamera->GetObject();
  int looked = 0;
  std::set<std::string> pictured;
  for (int view = 0; view < views.ChildCount(); ++view) {
    for (int other = 0; other < views.ChildCount(); ++other) {
      views.Child(other)->SetActive(other == view);
    }
    for (const Vec3& ball : {Vec3(-12, 0, 9), Vec3(0, 0, 11), Vec3(14, 0, 6)}) {
      for (float x = -22; x <= 22; x += 4) {
        for (float z = -11; z <= 11; z += 2.75f) {
          GiveBall(Red(2), ball);
          const Player user = Match().controlPlayerByUser;
          Place(user, {x, 0, z});
          game.Run(0.5s);
          const std::vector<engine::Rect> controls = ThumbControls();
          std::vector<std::pair<std::string, engine::Rect>> marks;
          // Of a player on the screen, who stands there by his feet.
          const auto onScreen = [&](const Player& player) {
            return screen.Contains(Vec2(engine::Camera::Main()->WorldToScreen(player->Position())));
          };
          for (const auto& [id, player] : Match().dicPlayerAnimControl) {
            const engine::Text& name = *player->playerCursor->text_playerName;
            if (!name.GetObject().Showing() || name.GetText().empty() || !onScreen(player))
              continue;
            marks.emplace_back(name.GetText(), InkOnScreen(name));
          }
          const HUDPlayerCursor& cursor = *user->playerCursor;
          if (cursor.go_groupShootPower->Showing() && onScreen(user)) {
            marks.emplace_back("the user's bars",
                               MarkOnScreen(*engine::RectOf(cursor.go_groupShootPower)));
          }
          // The first time at each side that the user's tag had to move in from the edge.
          const float feet = engine::Camera::Main()->WorldToScreen(user->Position()).x;
          const char* side = feet < screen.max.x * 0.1f   ? "left"
                             : feet > screen.max.x * 0.9f ? "right"
                                                          : nullptr;
          const Object& tag = *cursor.go_groupShootPower->Parent()->Parent();
          if (side && onScreen(user) && tag.LocalPosition() != cursor.v3_tagRest &&
              pictured.insert(side).second) {
            game.Picture(std::string("names_whole_at_the_") + side + "_edge_" +
                         NamedPhone({GetParam(), 0}));
          }
          for (const auto& [what, box] : marks) {
            ++looked;
            const std::string where = " in view " + std::to_string(view) + ", player at " +
                                      std::to_string(x) + ", " + std::to_string(z);
            EXPECT_TRUE(box.min.x >= screen.min.x && box.min.y >= screen.min.y &&
                        box.max.x <= screen.max.x && box.max.y <= screen.max.y)
                << what << " cut at the screen's edge" << where;
            for (const engine::Rect& control : controls) {
              EXPECT_FALSE(engine::Grown(control, kClearOfControls).Overlaps(box))
                  << what << " on a control" << where;
            }
          }
        }
      }
    }
  }
  EXPECT_GT(looked, 500);
}

INSTANTIATE_TEST_SUITE_P(Phones, NamesOnAPhone,
                         testing::Values(PhoneScreen{{1920, 1080}}, PhoneScreen{{2400, 1080}},
                                         PhoneScreen{{854, 480}}),
                         NamedPhone);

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
                                         Window{{1280, 720}, false, {1024, 768}},
                                         Window{{1920, 1080}, false, {0, 0}, true},
                                         Window{{2400, 1080}, false, {0, 0}, true},
                                         Window{{854, 480}, false, {0, 0}, true}),
                         [](const auto& info) { return Named(info.param); });

}  // namespace
}  // namespace soccer::test
