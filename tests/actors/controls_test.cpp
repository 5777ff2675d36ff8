/*
 * Feeds button and stick states frame by frame into the player cursor and the joystick panel and
 * checks what they make of them: shot power, single and double clicks, clocks, control hand-over
 * and stick states. The cursor tests use a real player's cursor from the actors fixture; the panel
 * tests need just a runtime and a panel whose stick the test sets. The timing rests on about sixty
 * frames a second, so the frame counts sit just before and just after each limit.
 */
#include "actors/fixture.h"
#include "actors/hud/hud_player_cursor.h"
#include "actors/input/input_joy_stick_base.h"
#include "support/pictures.h"

namespace soccer::test {
namespace {

using enum InputButtonState;
using Click = InputButtonMultiClickState;
using Button = HUDPlayerCursor::ButtonType;

class Cursor : public Actors {
 protected:
  // The state is passed in again for each frame, as a held button would be, and a frame follows it
  // so that time moves on.
  void Feed(InputButtonState state, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      cursor.CheckMultiButton(state, Button::pass, 2.5f);
      runtime.RunFrames(1);
    }
  }
  // Six frames from press to release, about a tenth of a second.
  void Tap() {
    Feed(Down);
    Feed(Stay, 4);
    Feed(Up);
  }

  // A plain reference to the player's own cursor, valid only while that cursor lives.
  HUDPlayerCursor& cursor = Player(2).playerCursor->SetActiveShootPower(true);
};

TEST_F(Cursor, ATapIsReadyAFifthOfASecondAfterItsReleaseAndThenFades) {
  Tap();
  // A fifth of a second is 12 frames: 11 are too few and 13 are enough. The wait leaves room for a
  // second tap.
  Feed(Empty, 11);
  EXPECT_FALSE(cursor.isCanSendMessage);
  Feed(Empty, 2);
  EXPECT_TRUE(cursor.isCanSendMessage);
  EXPECT_EQ(cursor.multiClickState, Click::singleClick);
  // A tenth of a second at a rate of 2.5 fills a quarter of the power.
  EXPECT_NEAR(cursor.GetShootPower(), 25, 0.01);
  runtime.Run(1);
  EXPECT_EQ(cursor.GetShootPower(), 0);
}

TEST_F(Cursor, OnlyAQuickSecondTapMakesADoubleClick) {
  for (const auto& [gap, click] : {std::pair(6, Click::doubleClick), {10, Click::singleClick}}) {
    // Switching the power bar off and on clears the clicks of the case before.
    cursor.SetActiveShootPower(false).SetActiveShootPower(true);
    Tap();
    Feed(Empty, gap);
    Tap();
    EXPECT_EQ(cursor.multiClickState, click);
  }
}

TEST_F(Cursor, AHeldButtonFiresByItselfAtFullPower) {
  Feed(Down);
  // At 2.5 the bar is full after 0.4 s, or 24 frames. The press and 22 more make 23, and the next
  // three go past it.
  Feed(Stay, 22);
  EXPECT_FALSE(cursor.isCanSendMessage);
  Feed(Stay, 3);
  EXPECT_TRUE(cursor.isCanSendMessage);

  cursor.SetActiveShootPower(false);
  EXPECT_FALSE(cursor.isCanSendMessage);
  EXPECT_EQ(cursor.GetShootPower(), 0);
}

TEST_F(Cursor, TheSetPieceClockFiresOnceUnlessTheUserPresses) {
  int fired = 0;
  cursor.SetClockTimeOutEvent([&] { ++fired; }, 1);
  runtime.Run(0.9);
  EXPECT_EQ(fired, 0);
  // 1.4 seconds in all, so a clock that repeated would still need more time; the count below shows
  // that it fired.
  runtime.Run(0.5);
  EXPECT_EQ(fired, 1);

  cursor.SetClockTimeOutEvent([&] { ++fired; }, 1);
  // Pressing the button cancels the new clock, so the count stays where the first one left it.
  Feed(Down);
  runtime.Run(1.5);
  EXPECT_EQ(fired, 1);
}

TEST_F(Cursor, FollowsItsPlayerAndGoesWithHim) {
  // Unlike the plain reference, this handle can still be tested after the cursor has been
  // destroyed.
  const Ref<HUDPlayerCursor> watched = cursor;
  Player(2).SetPosition({3, 0, 4});
  runtime.RunFrames(1);
  EXPECT_EQ(cursor.GetObject().Position(), Vec3(3, 0, 4));
  DestroyNow(Player(2).GetObject());
  // The cursor outlives its player by about a quarter of a second and goes with the fifteenth
  // frame.
  runtime.RunFrames(14);
  EXPECT_TRUE(watched);
  runtime.RunFrames(1);
  EXPECT_FALSE(watched);
}

TEST_F(Cursor, TakingAPlayerInAReplayHandsNothingToTheUser) {
  using enum ENUM_PLAYER_CONTROL_STATE;
  for (const bool isReplay : {false, true}) {
    SCOPED_TRACE(isReplay ? "replay" : "match");
    Match().recordReplayManager.IsReplayGame = isReplay;
    // Cleared so that a player left over from the first round cannot pass for one set in this
    // round.
    Match().controlPlayerByUser = {};
    Player(2).ActiveCursorForControl();
    EXPECT_EQ(Player(2).controlState, isReplay ? Replay : Local);
    EXPECT_EQ(Match().controlPlayerByUser.Get(), isReplay ? nullptr : &Player(2));
    EXPECT_EQ(cursor.go_groupShootPower->Active(), !isReplay);

    Player(2).UnActiveCursorForControl();
    // Giving up control in a replay does not hand the player to the AI, which would act on its own
    // against the recording.
    EXPECT_EQ(Player(2).controlState, isReplay ? Replay : AI);
    EXPECT_FALSE(cursor.go_groupShootPower->Active());
  }
}

TEST_F(Cursor, Picture) {
  if (!GalleryWanted()) GTEST_SKIP() << "only drawn for the gallery";
  AttachPictures();
  Player(2).ActiveCursorForControl();
  cursor.SetPlayerName("Moreno");
  cursor.UpdateCurrentStamina(90, 60);
  cursor.SetMoveArrow(Normalized(Vec3(1, 0, -1)));
  cursor.SetClockTimeOutEvent([] {}, 0.5f);
  Player(12).playerChat->UpdateNewMessage("Nice goal!");
  cursor.StartAddPower(2.5f, Button::pass);
  // A quarter of a second brings the half-second clock to the middle, so the picture shows it
  // running.
  runtime.RunFrames(15);
  TakePicture("player_cursor");
}

// A panel without real input: the test writes the stick value, and the buttons stay untouched.
class TestPanel : public InputJoyStickBase {
 public:
  InputButtonState GetButtonState(int) override { return Empty; }

  Vec2 stick;

 protected:
  InputLeftStickState UpdateLeftStickState() override { return InputLeftStickState::NONE; }
  Vec2 UpdateLeftStickValue() override { return stick; }
  void InitPropButtonEvent() override {}
};

class InputPanel : public testing::Test {
 protected:
  static Ref<TestPanel> NewPanel() { return Object::Create("Panel")->AddComponent<TestPanel>(); }

  // Declared before the panel, because members are built in this order and the panel is created
  // inside the running engine. It is also destroyed last.
  TestRuntime runtime;
  Ref<TestPanel> panel = NewPanel();
};

TEST_F(InputPanel, AReleasedStickLingersForATenthOfASecond) {
  panel->stick = {1, 0};
  runtime.Run(0.5);
  panel->stick = {};
  // Five frames are less than a tenth of a second, so the old value still holds; with the ten
  // below the limit is well past.
  runtime.RunFrames(5);
  EXPECT_EQ(panel->GetLeftStickValue(), Vec2(1, 0));
  EXPECT_TRUE(panel->CheckIsMultiClickLeftStick());
  runtime.RunFrames(10);
  EXPECT_EQ(panel->GetLeftStickValue(), Vec2());
  EXPECT_FALSE(panel->CheckIsMultiClickLeftStick());
}

TEST_F(InputPanel, TheStickIsQuantised) {
  for (const auto& [x, y, state] : std::vector<std::array<float, 3>>{{0.6f, 0.3f, 24},
                                                                     {0.3f, 0.3f, 384},
                                                                     {0.6f, 0.2f, 264},
                                                                     {0.1f, 0.15f, 3},
                                                                     {-0.3f, -0.9f, 36},
                                                                     {-0.5f, 0, 66}}) {
    // The expected state sits in an array of floats, which holds these small whole numbers
    // exactly. Comparing the rows shows where a step lies: at x 0.6 the state changes between y
    // 0.2 and 0.3.
    EXPECT_EQ(static_cast<int>(panel->CaculateLeftStickState(x, y)), state) << x << " " << y;
  }
}

TEST_F(InputPanel, TheRegistryHoldsTheLatestLivePanel) {
  InputJoyStickBase::AddControllers(1, NewPanel());
  // The second panel takes the place of the first under the same number.
  InputJoyStickBase::AddControllers(1, panel);
  EXPECT_EQ(InputJoyStickBase::GetInputController(1), panel);
  EXPECT_FALSE(InputJoyStickBase::GetInputController(2));
  // This window message takes the panel out of the registry, and looking it up then gives an empty
  // reference.
  panel->OnWindowMessage(WndMessaeID::删除比赛摇杆, {});
  EXPECT_FALSE(InputJoyStickBase::GetInputController(1));
}

}  // namespace
}  // namespace soccer::test
