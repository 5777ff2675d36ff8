// A match played by thumbs on a phone, at the phone's sizes: the floating stick, the buttons and
// what the screen shows around them, from the kick-off through a pause to the end screen.
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "actors/actor_controller_ex.h"
#include "actors/input/input_joy_stick_base.h"
#include "ai/ai_team_base.h"
#include "engine/canvas/layout_rect.h"
#include "engine/canvas/text.h"
#include "foundation/windows/ui_manager.h"
#include "foundation/windows/window_keys.h"
#include "gamedata/global_game_settings.h"
#include "match/match_cues.h"
#include "match/match_manager.h"
#include "support/game.h"
#include "support/match.h"
#include "ui/match/controls/input_panels.h"
#include "ui/match/game_ui_match_game.h"
#include "ui/match/match_widgets.h"
#include "ui/match/match_windows.h"
#include "ui/toolkit/controls/button_ex.h"

namespace soccer::test {
namespace {

using enum WndMessaeID;

MatchManager& Match() { return MatchManager::Instance(); }
bool IsInPlay() { return Match().matchState == ENUM_MATCH_STATE::matching; }

Ref<InputVirtualJoyStick> Thumbs() {
  return InputJoyStickBase::GetInputController(InputJoyStickBase::kUserController)
      .As<InputVirtualJoyStick>();
}

GameUIMatchGame& MatchScreen() {
  return *ZOR_UIManager::FindWindow(kMatchWindow).As<GameUIMatchGame>();
}

engine::Rect OnScreen(Object& object) { return engine::RectOf(Ref(&object))->ScreenRect(); }
Vec2 CentreOf(int buttonId) {
  return OnScreen(Thumbs()->buttonArray.at(buttonId)->GetObject()).Center();
}
Vec2 StickCentre() { return Thumbs()->goLeftStick->background->ScreenRect().Center(); }

// Where the left thumb rests: low on the left, inside the stick's area but off its home.
Vec2 LeftThumb(glm::ivec2 screen) { return {screen.x * 0.22f, screen.y * 0.35f}; }

// Takes the kick-off by thumbs, pushing back with the stick as the pass goes, and waits until a
// team mate has the ball.
void TakeTheKickOff(Game& game, glm::ivec2 screen) {
  const auto taker = Match().controlPlayerByUser;
  const Vec2 thumb = LeftThumb(screen);
  game.Touch(thumb, 0).Touch(thumb - Vec2(screen.y * 0.1f, 0), 0);
  game.Touch(CentreOf(kButtonPass), 1).Lift(1).Run(0.3s).Lift(0);
  game.RunUntil(
      [&] {
        const auto player = Match().controlPlayerByUser;
        return IsInPlay() && player != taker && player->HadBall();
      },
      5s);
}

// Every control that a thumb may reach for, with its name: none may lie on another, or past the
// screen's edge. The action buttons are round, and are measured as circles among themselves.
std::vector<std::string> ControlsInEachOthersWay(glm::ivec2 screen) {
  struct Control {
    std::string name;
    engine::Rect box;
    bool isRound;
  };
  std::vector<Control> controls;
  const InputVirtualJoyStick& thumbs = *Thumbs();
  for (size_t id = 0; id < thumbs.buttonArray.size(); ++id) {
    Object& button = thumbs.buttonArray[id]->GetObject();
    if (button.Showing()) controls.push_back({button.Name(), OnScreen(button), id < 5});
  }
  controls.push_back({"stick", thumbs.goLeftStick->background->ScreenRect(), true});
  GameUIMatchGame& hud = MatchScreen();
  for (const Ref<Button>& button : {hud.button_LeaveMatch, hud.buttonChat, hud.buttonCamera}) {
    if (button->GetObject().Showing()) {
      controls.push_back({button->GetObject().Name(), OnScreen(button->GetObject()), false});
    }
  }
  controls.push_back({"scoreboard", hud.rect_TopLeft->ScreenRect(), false});
  controls.push_back({"mini-map", engine::RectOf(hud.miniMap)->ScreenRect(), false});

  const engine::Rect window{Vec2(0), Vec2(screen)};
  const auto inside = [&](const engine::Rect& box) {
    return box.min.x >= window.min.x && box.min.y >= window.min.y && box.max.x <= window.max.x &&
           box.max.y <= window.max.y;
  };
  std::vector<std::string> faults;
  for (size_t i = 0; i < controls.size(); ++i) {
    const Control& one = controls[i];
    if (!inside(one.box)) faults.push_back(one.name + " is cut by the screen's edge");
    for (size_t j = i + 1; j < controls.size(); ++j) {
      const Control& other = controls[j];
      const bool meet = one.isRound && other.isRound
                            ? Distance(one.box.Center(), other.box.Center()) <
                                  (one.box.Width() + other.box.Width()) / 2
                            : one.box.Overlaps(other.box);
      if (meet) faults.push_back(one.name + " lies on " + other.name);
    }
  }
  return faults;
}

struct Phone {
  const char* name;
  glm::ivec2 screen;
};

class ThumbsOnAPhone : public testing::TestWithParam<Phone> {};

// A newcomer's quick match on each shape of phone: the controls keep out of each other's way in
// attack, with the power shot on offer, and in defence; the stick comes to the thumb and the
// player runs where it is pushed; a thumb that slides far off the stick still steers, and lets go
// when it lifts there; the pause and the end screen are worked by taps.
TEST_P(ThumbsOnAPhone, PlayAQuickMatchToItsEndScreen) {
  const Phone& phone = GetParam();
  const std::string name = std::string("thumbs_") + phone.name;
  Game game({.start = Start::kEmpty, .edition = "phone", .screen = phone.screen, .prepare = [] {
               GlobalGameSettings::SetIsOpenAutoSprint(false);
             }});
  KickOff(game, {.props = true});
  game.Run(1s).Picture(name + "_kick_off");
  EXPECT_THAT(ControlsInEachOthersWay(phone.screen), testing::IsEmpty()) << "kick-off";

  // The stick comes to where the thumb lands.
  const Vec2 thumb = LeftThumb(phone.screen);
  game.Touch(thumb, 0).RunFrames(1);
  EXPECT_LT(Distance(StickCentre(), thumb), 1.5f);
  game.Lift(0).RunFrames(2);
  TakeTheKickOff(game, phone.screen);

  Match().GetOurAIT_(true)->SetAllAILogicStop(true);
  const auto runner = Match().controlPlayerByUser;
  const float reach = phone.screen.y * 0.08f;  // well past the dead zone, short of the rim
  const Vec3 from = runner->Position();
  game.Touch(thumb, 0).Touch(thumb + Vec2(0, reach), 0).Run(1s);
  const Vec3 run = runner->Position() - from;
  EXPECT_GT(run.z, 1) << "pushed up the screen";
  EXPECT_LT(std::abs(run.x), run.z / 2) << "pushed up the screen";

  Match().GetOurAIT_(Match().IsMeRedTeam)->is_canShootMagicBall = true;
  TellAllWindows(Joystick设置摇杆按钮文字, {ENUM_TEAM_STATE::OFFENCE});
  game.Run(0.2s).Picture(name + "_attack");
  EXPECT_TRUE(game.Shows("Power shot"));
  EXPECT_THAT(ControlsInEachOthersWay(phone.screen), testing::IsEmpty()) << "attack";

  // Far off the stick's rim, over the middle of the pitch, the thumb still steers; lifted there,
  // it lets go. Sprint, held by the other thumb as it slides off the button, holds until it lifts.
  game.Touch(CentreOf(kButtonSprint), 1).Touch(Vec2(phone.screen.x * 0.6f, thumb.y), 1);
  game.Touch(Vec2(phone.screen.x * 0.7f, thumb.y), 0).RunFrames(3);
  EXPECT_GT(Thumbs()->GetLeftStickValue().x, 0.9f);
  EXPECT_EQ(Thumbs()->GetButtonState(kButtonSprint), InputButtonState::Stay);
  game.Lift(0).Lift(1).Run(0.3s);
  EXPECT_EQ(Thumbs()->GetLeftStickValue(), Vec2(0));
  EXPECT_EQ(Thumbs()->GetButtonState(kButtonSprint), InputButtonState::Empty);

  TellAllWindows(Joystick设置摇杆按钮文字, {ENUM_TEAM_STATE::DEFENCE});
  game.Run(0.2s).Picture(name + "_defence");
  EXPECT_EQ(game.TextOf("Shoot"), "Tackle");
  EXPECT_THAT(ControlsInEachOthersWay(phone.screen), testing::IsEmpty()) << "defence";

  game.Tap("button_LeaveMatch").WaitFor("Resume").Settle().Picture(name + "_paused");
  game.Tap("Resume").Run(1s);
  EXPECT_FALSE(game.IsOpen(kPauseWindow));

  Match().SetScore(1, false);
  Match().EnterMatchOver();
  game.WaitFor("Continue", 30s).Settle().Picture(name + "_end_screen").Tap("Continue");
  game.RunUntil([&] { return !game.IsOpen(kMatchWindow); }, 10s);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ThumbsOnAPhone,
                         testing::Values(Phone{"16x9", {1920, 1080}}, Phone{"20x9", {2400, 1080}},
                                         Phone{"small", {854, 480}}),
                         [](const auto& info) { return std::string(info.param.name); });

// At the final whistle the result stands: the pause button goes with the controls, and a tap
// where it was opens no pause screen, from which a quit would throw the result away. The end
// screen follows as usual.
TEST(ThumbsOnAPhone, TheFinalWhistleTakesThePauseButtonAway) {
  Game game({.start = Start::kEmpty, .edition = "phone"});
  KickOff(game);
  TakeTheKickOff(game, {1280, 720});
  const Vec2 pause = OnScreen(MatchScreen().button_LeaveMatch->GetObject()).Center();
  Match().SetScore(1, false);
  Match().EnterMatchOver();
  game.Run(0.5s);
  EXPECT_FALSE(game.Shows("button_LeaveMatch"));
  game.Touch(pause).Lift().Run(1s);
  EXPECT_FALSE(game.IsOpen(kPauseWindow));
  EXPECT_EQ(Time().Scale(), 1);
  game.WaitFor("Continue", 30s);
}

// The controls go while a pause screen or a goal's banner is up. A thumb that stays on the stick
// meanwhile steers again when they are back, as soon as it moves over the stick's area, without
// first being lifted.
TEST(ThumbsOnAPhone, AThumbKeptOnTheStickSteersAgainWhenTheControlsComeBack) {
  struct Case {
    const char* what;
    std::function<void(Game&)> goAndComeBack;
  };
  const Case cases[] = {
      {"pause",
       [](Game& game) {
         game.Touch("button_LeaveMatch", 1).Lift(1).WaitFor("Resume").Settle();
         game.Touch("Resume", 1).Lift(1).Run(1s);
       }},
      {"goal banner",
       [](Game& game) {
         TellAllWindows(UIMatch_动画显示隐藏数据和按键, {false});
         game.Run(1s);
         TellAllWindows(UIMatch_动画显示隐藏数据和按键, {true});
         game.Run(0.5s);
       }},
  };
  for (const Case& c : cases) {
    Game game({.start = Start::kEmpty, .edition = "phone"});
    KickOff(game);
    TakeTheKickOff(game, {1280, 720});
    const Vec2 thumb = LeftThumb({1280, 720});
    game.Touch(thumb, 0).Touch(thumb + Vec2(60, 0), 0).Run(0.3s);
    ASSERT_GT(Thumbs()->GetLeftStickValue().x, 0.5f) << c.what;
    c.goAndComeBack(game);
    // Over the buttons' side it is no longer the stick's; back over the stick's area it takes the
    // stick where it is, and pushes on from there.
    const Vec2 home = StickCentre();
    game.Touch(Vec2(1000, thumb.y), 0).Run(0.3s);
    EXPECT_EQ(Thumbs()->GetLeftStickValue(), Vec2(0)) << c.what;
    EXPECT_EQ(StickCentre(), home) << c.what;
    game.Touch(thumb + Vec2(60, 10), 0).Touch(thumb + Vec2(60, 70), 0).Run(0.3s);
    EXPECT_GT(Thumbs()->GetLeftStickValue().y, 0.5f) << c.what;
    game.Lift(0).Run(0.3s);
    EXPECT_EQ(Thumbs()->GetLeftStickValue(), Vec2(0)) << c.what;
  }
}

}  // namespace
}  // namespace soccer::test
