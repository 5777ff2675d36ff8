// The tutorial's overlay, the rebinding rows and the line widgets, on a page of their own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/canvas/shown.h"
#include "engine/core/resources.h"
#include "engine/platform/preferences.h"
#include "gamedata/shop_datas.h"
#include "support/covering.h"
#include "support/game.h"
#include "ui/match/controls/rebinding.h"
#include "ui/match/poly_line.h"
#include "ui/match/tutorial/newbee_guide.h"
#include "ui/toolkit/ui.h"

namespace soccer::test {
namespace {

// The page sets up the cases the tests need. The tiles sit at the top left, and the key row and
// toggle group at the bottom right, so a tip has room on opposite sides. Toggle B is hidden and C
// starts on, which makes the group both wrap and skip.
constexpr char kPage[] = R"(
<Include src="Common/Page" component="PagePanelBase" backdrop="true">
  <Row name="Tiles" anchor="top-left" size="900 160" gap="20">
    <Button name="First" style="green" size="280 160" value="Career"/>
    <Button name="Second" style="blue" size="280 160" value="Cup"/>
  </Row>
  <Column anchor="bottom-right" width="500" fit="height" gap="10">
    <Include src="Match/KeyRow" text="传球"/>
    <Control name="Group" component="HightlightGroup" style="focus-row" layout="row" gap="8" padding="0 8">
      <Toggle id="toggleList[]" style="option" value="A" navigation="none"/>
      <Toggle id="toggleList[]" style="option" value="B" navigation="none" active="false"/>
      <Toggle id="toggleList[]" style="option" value="C" navigation="none" on="true"/>
    </Control>
  </Column>
  <Panel component="Polygon" total="4" thickness="4" anchor="bottom-left" at="150 100" size="10"/>
  <Button name="Low" style="blue" size="200 90" value="Training" anchor="bottom-left" at="400 90"/>
</Include>)";

// Opens the page above as a window of its own and counts in presses how often First's own handler
// runs, so a test can tell the control's press from the tutorial's action.
class PracticePage : public Game {
 public:
  // The window name and the file name must agree, since Part looks the window up as "Practice".
  // The frames run before the first lookup because Part dereferences what FindWindow returns.
  explicit PracticePage(std::string edition = "desktop")
      : Game({.window = "Practice", .edition = std::move(edition), .prepare = [] {
                engine::Resources::Instance().AddFile("Practice.xml", kPage);
              }}) {
    RunFrames(2);
    Part("First")->GetComponent<Button>()->on_click.Add(Part("First"), [this] { ++presses; });
  }

  static Ref<Object> Part(std::string_view name) {
    return ZOR_UIManager::FindWindow("Practice")->GetObject().FindDeep(name);
  }

  int presses = 0;
};

TEST(Guide, EveryDeviceTakesAStep) {
  const Action<Game&> ways[] = {[](Game& game) { game.Press(Key::Return); },
                                [](Game& game) { game.Press(PadButton::kSouth); },
                                [](Game& game) { game.ClickAt({180, 550}); }};
  PracticePage game;
  // All twelve passes share one game, so each has to leave the page as it found it for the next.
  for (const bool isCopy : {true, false}) {
    for (const bool hasAction : {true, false}) {
      for (const Action<Game&>& use : ways) {
        int actions = game.presses = 0;
        // An action stands in for the control's own press. With one, actions ends at 1 and presses
        // at 0; with null, actions stays 0 and presses becomes 1.
        NewbeeGuide::Show()->HightlightAreaAndDesc(
            game.Part("First"), "GUIDE_HOME_PAGE_进入生涯赛", Enum_TextPosType::DOWN, isCopy,
            hasAction ? Action<>([&] { ++actions; }) : nullptr);
        // As a page does that finishes opening under the overlay.
        game.Part("Second")->GetComponent<Button>()->Select();
        use(game.RunFrames(3));
        game.RunFrames(2);
        EXPECT_FALSE(NewbeeGuide::Existing());
        EXPECT_EQ(actions, hasAction);
        EXPECT_EQ(game.presses, !hasAction);
        // The highlight must give First back to its row in its old place, copied or not. An
        // ASSERT, because later passes would start from a disturbed page.
        ASSERT_EQ(game.Part("Tiles")->Child(0)->Name(), "First");
      }
    }
  }
}

// Closing the game in the middle of a step counts as skipping: the tutorial does not come back.
TEST(Guide, SkippingByKeyPadMouseOrQuittingEndsItForGood) {
  const Action<Game&> ways[] = {[](Game& game) { game.Press(Key::Q); },
                                [](Game& game) { game.Press(PadButton::kLeftShoulder); },
                                [](Game& game) { game.Click("Skip tutorial"); },
                                [](Game& game) { game.Restart(); }};
  for (const Action<Game&>& skip : ways) {
    // A fresh game for each way, because a skip is remembered; the check before the skip proves
    // that the tutorial starts out unfinished.
    PracticePage game;
    NewbeeGuide::Show()->HightlightAreaAndDesc(game.Part("First"), "GUIDE_HOME_PAGE_进入生涯赛",
                                               Enum_TextPosType::RIGHTDOWN, false, [] {});
    EXPECT_FALSE(NewbeeGuide::IsNewbeeGuidFinisForSteam());
    skip(game.Picture("guide_desktop"));
    game.RunFrames(3);
    EXPECT_FALSE(NewbeeGuide::Existing());
    EXPECT_TRUE(game.CanClick("First"));
    // Restarting once more shows that the skip was saved and not just held in memory.
    game.Restart();
    EXPECT_TRUE(NewbeeGuide::IsNewbeeGuidFinisForSteam());
    // The pages' tours, which come once the tutorial is over, are skipped with it.
    for (const auto& [window, bit] : ShopDatas::DictWndFlag())
      EXPECT_TRUE(ShopDatas::GetTextGuideShow(window)) << window;
  }
}

TEST(Guide, TheSkipHintKeepsClearOfTheTitleBar) {
  // Where the hint's box lies on the screen for a tip above or below the control.
  const auto hint = [](Enum_TextPosType place) {
    PracticePage game;
    const Ref<NewbeeGuide> guide = NewbeeGuide::Show();
    guide->HightlightAreaAndDesc(game.Part("Second"), "", place, false, [] {});
    game.RunFrames(2);
    if (place == Enum_TextPosType::UP) game.Picture("guide_skip_top");
    // The pair holds copies of both rectangles, which matters because the game they were measured
    // in ends with this call.
    return std::pair(guide->buttonSkipDesc->GetComponent<LayoutRect>()->WorldRect(),
                     guide->BG->GetRect().WorldRect());
  };
  const auto [up, screen] = hint(Enum_TextPosType::UP);
  const auto [down, same] = hint(Enum_TextPosType::DOWN);
  // A page's title bar takes the top 68 of 720 pixels.
  const float bar = (screen.max.y - screen.min.y) * 68 / 720;
  // World y grows upward, so max.y is the top edge. On a screen 720 high, the upper hint must stay
  // below 652 with its bottom above 516, and the lower hint's top must stay below 136.
  EXPECT_LT(up.max.y, screen.max.y - bar);
  EXPECT_GT(up.min.y, screen.max.y - 3 * bar) << "still at the top";
  EXPECT_LT(down.max.y, screen.min.y + 2 * bar) << "at the bottom, under a tip above the control";
}

// How much of the control itself is drawn and takes the pointer, whatever lies over it.
float OpacityOf(const Object& control) {
  for (const engine::Shown& item : engine::ShownOnScreen()) {
    // Matched by address, so a copy of the control does not count as the control. One that is not
    // drawn, or that ignores the pointer, gives 0.
    if (&item.GetObject() == &control) return item.takes_pointer ? item.alpha : 0;
  }
  return 0;
}

TEST(Guide, APhoneStepIsSavedAndLeavesTheOverlayOpen) {
  PracticePage game("phone");
  const Ref<NewbeeGuide> guide = NewbeeGuide::Show();
  guide->changeHightlightArea(game.Part("Second"), Enum_GuideProgress::GUIDE_MAIN_MENU_MY_ICON,
                              Enum_TextPosType::DOWN);
  // A second step straight after the first, with no frame between, takes over the highlight, and
  // its progress is the one expected to be saved.
  guide->changeHightlightArea(game.Part("First"), Enum_GuideProgress::GUIDE_GAME_PASS,
                              Enum_TextPosType::DOWN);
  game.RunFrames(1);
  EXPECT_EQ(OpacityOf(*game.Part("First")), 0) << "under its copy";
  // First itself is at opacity 0 here, so the tap lands on the copy, yet First's own handler must
  // run.
  game.Picture("guide_phone").Tap("Career");
  EXPECT_EQ(game.presses, 1);
  EXPECT_EQ(OpacityOf(*game.Part("First")), 1) << "shown again";
  EXPECT_TRUE(NewbeeGuide::Existing());
  EXPECT_EQ(NewbeeGuide::GetNewbeeGuideProgress(), Enum_GuideProgress::GUIDE_GAME_PASS);
  game.Tap("Skip tutorial");
  EXPECT_TRUE(NewbeeGuide::IsNewbeeGuidFinish());
}

// Above or below its control, a tip leans toward the middle of the screen, where it has room.
TEST(Guide, ATipAboveOrBelowLeansTowardTheMiddle) {
  struct Case {
    const char* control;
    Enum_TextPosType place;
    Ref<LayoutRect> NewbeeGuide::* frame;
  };
  // Second and Low lie toward the left, so their tips open to the right; the key row is at the
  // right edge, so its tip opens to the left.
  const Case cases[] = {{"Second", Enum_TextPosType::DOWN, &NewbeeGuide::rect_lowRight},
                        {"Low", Enum_TextPosType::UP, &NewbeeGuide::rect_topRight},
                        {"KeyRow", Enum_TextPosType::UP, &NewbeeGuide::rect_topLeft}};
  for (const auto& [control, place, frame] : cases) {
    PracticePage game("phone");
    // The key row comes from an include and has no name on this page, so it is found by its
    // component.
    const Ref<Object> shown =
        std::string_view(control) == "KeyRow"
            ? Ref<Object>(&game.Find<HightlightControllerButton>()->GetObject())
            : game.Part(control);
    const Ref<NewbeeGuide> guide = NewbeeGuide::Show();
    guide->changeHightlightArea(shown, Enum_GuideProgress::GUIDE_GAME_PASS, place);
    game.RunFrames(1);
    if (place == Enum_TextPosType::UP) game.Picture(fmt::format("guide_up_{}", control));
    for (const auto each : {&NewbeeGuide::rect_topRight, &NewbeeGuide::rect_topLeft,
                            &NewbeeGuide::rect_lowRight, &NewbeeGuide::rect_lowLeft}) {
      // Exactly one of the four frames may run; the other three must be off.
      EXPECT_EQ((guide.Get()->*each)->IsRunning(), each == frame) << control;
    }
  }
}

// The check that the road tests make at every step: it names what a piece of the tutorial lies
// over, and lets the highlight frame its own control.
TEST(Guide, TheCoveringCheckNamesWhatATipOrTheSkipButtonLiesOver) {
  PracticePage game("phone");
  const Ref<NewbeeGuide> guide = NewbeeGuide::Show();
  guide->HightlightAreaAndDesc(game.Part("First"), "GUIDE_HOME_PAGE_进入生涯赛",
                               Enum_TextPosType::DOWN, true, [] {});
  game.RunFrames(2);
  EXPECT_THAT(CoveredByGuide(game), testing::IsEmpty());

  // Over the next tile, and the skip button over the tip.
  const Ref<LayoutRect> tip = guide->goTextTip->GetObject().Parent()->GetComponent<LayoutRect>();
  const Vec3 second = RectOf(game.Part("Second"))->WorldCenter();
  // Both pieces are moved to the same point after layout has settled, so they cover the tile and
  // each other at once.
  tip->GetObject().SetPosition(second);
  guide->rt_Content->GetObject().SetPosition(second);
  game.RunFrames(1);
  // A superset, because other overlaps may be reported too, such as the skip button over the tile.
  EXPECT_THAT(CoveredByGuide(game),
              testing::IsSupersetOf(
                  {testing::StartsWith("tip \"Start your career.\" covers \"Cup\""),
                   testing::StartsWith("tip \"Start your career.\" and SKIP TUTORIAL overlap")}));
  // Naming the tile by label and by object name drops the reports about it, leaving just the
  // overlap between tip and skip button.
  EXPECT_THAT(CoveredByGuide(game, {"Cup", "Second"}),
              testing::ElementsAre(testing::HasSubstr("SKIP TUTORIAL overlap")));
}

TEST(Rebinding, ARowTakesAnyKeyButThoseThatCancel) {
  PracticePage game;
  const auto row = game.Find<HightlightControllerButton>();
  // The name and index together form the preference key read below, "keyboard5".
  row->SetIndexButton("keyboard", 5);
  row->SetCurrentKeyCode(Key::J);
  row->Select();
  // The binding carries over from pass to pass: Escape and Return leave J in place, then UpArrow
  // and L each replace it.
  for (const auto& [key, bound] : {std::pair{Key::Escape, Key::J},
                                   {Key::Return, Key::J},
                                   {Key::UpArrow, Key::UpArrow},
                                   {Key::L, Key::L}}) {
    // This Return opens the prompt. In the second pass another Return follows as the answer, and
    // that one cancels.
    game.RunFrames(2).Press(Key::Return);
    EXPECT_TRUE(game.Shows("Press a key"));
    game.Press(key).Run(0.5s);
    EXPECT_FALSE(row->isInChange);
    // The row must keep the selection even when UpArrow is the answer, so a key being bound does
    // not also navigate; the next pass needs it to open the prompt.
    EXPECT_TRUE(row->IsSelected());
    EXPECT_EQ(engine::Preferences::Current().GetInt("keyboard5"), static_cast<int>(bound));
  }
}

TEST(Rebinding, AGroupStepsThroughItsShownTogglesAndWraps) {
  PracticePage game;
  const auto group = game.Find<HightlightGroup>();
  group->Select();
  // C, at index 2, is on at first. One step right wraps to 0, and the next passes over the hidden
  // toggle at 1 and lands on 2.
  for (const size_t expected : {0, 2}) {
    game.RunFrames(2).Press(Key::RightArrow);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(group->toggleList[i]->IsOn(), i == expected);
  }
}

TEST(Lines, ASquareStandsOnItsCorner) {
  PracticePage game;
  const auto square = game.Find<NewPolyLine::Polygon>();
  // Clockwise from the top, as offsets from the polygon's centre.
  const Vec3 corners[] = {{0, 100, 0}, {100, 0, 0}, {0, -100, 0}, {-100, 0, 0}};
  ASSERT_EQ(square->sprites.size(), 4u);
  for (int side = 0; side < 4; ++side) {
    const Object& line = square->sprites[side]->GetObject();
    // A side is 100 times the square root of 2, about 141.42, and the line's height is the whole
    // number 141.
    EXPECT_EQ(square->sprites[side]->GetRect().Height(), 141);
    // A line runs from its position along its own y axis, so turning (0, 141, 0) gives its far
    // end. Side 0 should end near (100, 0, 0), and side 3 wraps round to corner 0. The tolerance
    // of 1 takes up the lost 0.42.
    const Vec3 end = line.LocalPosition() + line.LocalRotation() * Vec3(0, 141, 0);
    EXPECT_LT(Distance(end, corners[(side + 1) % 4]), 1);
  }
}

}  // namespace
}  // namespace soccer::test
