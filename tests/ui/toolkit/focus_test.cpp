/*
 * Checks how a selected control shows itself, sounds and reacts, and where the focus goes when
 * lists step on or panels change. The platform is shared state in the game preferences, so each
 * test sets it before showing its markup. Tests then move the focus and run a few frames before
 * looking, because the results appear during updates and not at the call itself.
 */
#include "engine/audio/sound_sink.h"
#include "foundation/game_preferences.h"
#include "toolkit_fixture.h"
#include "ui/toolkit/controls/steam_controls.h"
#include "ui/toolkit/widgets/item_list.h"

namespace soccer::test {
namespace {

// Counts the messages with which a list tells every window that it has stepped on.
class PageTurns : public WndBase {
 public:
  WindowArg OnWindowMessage(WndMessaeID id, const WindowArgs&) override {
    if (id == WndMessaeID::WndMessage_向下翻页) ++downs;
    if (id == WndMessaeID::WndMessage_向上翻页) ++ups;
    return {};
  }
  int downs = 0, ups = 0;
};
// Registers the class by name, so that markup can ask for it with component="PageTurns".
ENGINE_COMPONENT(PageTurns);

class Highlights : public Toolkit {
 protected:
  static void Edition(ENUM_SDK_PLATFORM platform) {
    GamePreferences::Instance().enumPlatform = platform;
  }
};

TEST_F(Highlights, AFrameFadesInAndOutOnlyWhileItsButtonIsSelected) {
  Edition(ENUM_SDK_PLATFORM::_steam);
  Show(R"(<Button name="a"/><Button name="b"><Panel id="btnFrame" color="white"/></Button>)");
  const Ref<Image> frame = Find<ButtonForSteam>("b")->btnFrame;
  EXPECT_FALSE(frame->GetObject().Showing());
  Find<ButtonForSteam>("b")->Select();
  float faintest = 1, fullest = 0;
  // Forty frames must hold a full pulse, or the faintest and fullest values seen would miss its
  // ends at 0.1 and 1.
  for (int frame_number = 0; frame_number < 40; ++frame_number) {
    runtime.RunFrames(1);
    EXPECT_TRUE(frame->GetObject().Showing());
    faintest = std::min(faintest, frame->color.a);
    fullest = std::max(fullest, frame->color.a);
  }
  EXPECT_NEAR(faintest, 0.1f, 0.02f);
  EXPECT_NEAR(fullest, 1, 0.02f);

  // The extra time lets the selection leave at another point of the pulse. The alpha must still be
  // put back to 1, not stay at whatever the fade had reached.
  runtime.Run(0.15);
  Find<ButtonForSteam>("a")->Select();
  runtime.RunFrames(2);
  EXPECT_FALSE(frame->GetObject().Showing());
  EXPECT_EQ(frame->color.a, 1);
}

TEST_F(Highlights, APagedListStepsOnAndTellsEveryWindow) {
  Edition(ENUM_SDK_PLATFORM::_steam);
  Define("Turns", R"(<Window component="PageTurns"/>)");
  // This window is opened apart from the one with the list, so its counts show that the messages
  // reach windows other than the list's own.
  const auto turns = ZOR_UIManager::ShowWindow("Turns").As<PageTurns>();
  Show(
      R"(<Include src="Common/List" name="list" style="paged" anchor="left" size="400 200"><Include slot="item" src="Common/ListRow"/></Include>)");
  const Ref<ItemList> list = Find<ItemList>("list");
  for (int i = 0; i < 12; ++i) list->Add()->SetName(std::to_string(i));
  runtime.RunFrames(2);
  const Ref<Object> content = Find<ScrollView>("list")->content->GetObject();
  // Content moves up as the list scrolls down, so a larger y than this one means that it has
  // stepped on.
  const float top = content->LocalPosition().y;
  engine::FindControl("0")->Select();
  for (int i = 0; i < 8; ++i) Press(Key::DownArrow);
  runtime.Run(0.5);
  EXPECT_EQ(Focused(), "8");
  EXPECT_GT(turns->downs, 0);
  EXPECT_GT(content->LocalPosition().y, top);
  EXPECT_TRUE(RectOf(list)->ScreenRect().Contains(PlaceOf("8")));

  for (int i = 0; i < 8; ++i) Press(Key::UpArrow);
  runtime.Run(0.5);
  EXPECT_GT(turns->ups, 0);
  EXPECT_TRUE(RectOf(list)->ScreenRect().Contains(PlaceOf("0")));
}

TEST_F(Highlights, PhonesSoundOnlyTheButtonsThatAskForIt) {
  Edition(ENUM_SDK_PLATFORM::_google);
  Show(R"(<Button name="plain"/><Button name="asks" isCanActiveAnyPlatform="true"/>)");
  for (const auto& [name, sounds] : {std::pair("plain", 0u), {"asks", 1u}}) {
    // Clears what was heard before, so the count belongs to this one selection.
    engine::SoundOutput::Current().ClearHistory();
    Find<ButtonForSteam>(name)->Select();
    runtime.RunFrames(2);
    EXPECT_EQ(engine::SoundOutput::Current().History().size(), sounds) << name;
  }
}

// The pulses are the desktop's: on a phone a button that asks to highlight shows its frame while
// it is selected, still, and no ring.
TEST_F(Highlights, OnAPhoneAHighlightedFrameStandsStill) {
  Edition(ENUM_SDK_PLATFORM::_google);
  Show(
      R"(<Button name="a" isCanActiveAnyPlatform="true"/>)"
      R"(<Button name="b" isCanActiveAnyPlatform="true"><Panel id="btnFrame" color="white"/></Button>)");
  const Ref<Image> frame = Find<ButtonForSteam>("b")->btnFrame;
  EXPECT_FALSE(frame->GetObject().Showing());
  Find<ButtonForSteam>("b")->Select();
  for (int frame_number = 0; frame_number < 40; ++frame_number) {
    runtime.RunFrames(1);
    EXPECT_TRUE(frame->GetObject().Showing());
    // Compared exactly in every frame, since even a slight fade would mean that the pulse runs on
    // a phone.
    EXPECT_EQ(frame->color.a, 1);
  }
  Find<ButtonForSteam>("a")->Select();
  runtime.RunFrames(2);
  EXPECT_FALSE(frame->GetObject().Showing());
  // This button has no frame of its own, and still must not be given a ring.
  EXPECT_FALSE(Find<ButtonForSteam>("a")->focus_ring);
}

TEST_F(Highlights, ThePadsConfirmFlipsAToggleAndPressesAButton) {
  Edition(ENUM_SDK_PLATFORM::_steam);
  Show(R"(<Toggle name="t" text="ON"/><Button name="b"/>)");
  int clicks = 0;
  Find<ButtonForSteam>("b")->on_click.Add(Owner::Nobody(), [&] { ++clicks; });
  const auto toggle = Find<ToggleForSteam>("t");
  // The starting state is not assumed; the test asks only that one press changes it.
  const bool was = toggle->IsOn();
  toggle->Select();
  runtime.RunFrames(2);
  Press(PadButton::kSouth);
  EXPECT_NE(toggle->IsOn(), was);
  Find<ButtonForSteam>("b")->Select();
  runtime.RunFrames(2);
  Press(PadButton::kSouth);
  // One click in all also proves that the earlier press, meant for the toggle, did not reach the
  // button.
  EXPECT_EQ(clicks, 1);
}

// A window that turns from one panel to the other, as the end screen turns from the players to the
// result, starts a keys user at the main control of the panel it shows, not at whatever it happens
// to draw first; a control that had the focus and still shows keeps it.
TEST_F(Highlights, AWindowThatTurnsToAnotherPanelStartsAtThatPanelsOwnControl) {
  Edition(ENUM_SDK_PLATFORM::_google);
  // The focus list names a control for panels A and B but none for C, which tests the fallback.
  Define("Turning", R"(<Include src="Common/Page" component="PagePanelBase" focus="#mainA, #mainB">
      <Row name="panelA"><Button name="firstA"/><Button name="mainA"/></Row>
      <Row name="panelB" active="false"><Button name="firstB"/><Button name="mainB"/></Row>
      <Row name="panelC" active="false"><Button name="firstC"/><Button name="lastC"/></Row></Include>)");
  ZOR_UIManager::ShowWindow("Turning");
  runtime.Run(0.5);
  // Shows one panel and hides the other two, which also hides the control that had the focus. Two
  // frames let the window choose a new one.
  const auto turn_to = [&](const char* panel) {
    for (const std::string_view name : {"panelA", "panelB", "panelC"})
      Manager().GetObject().FindDeep(name)->SetActive(name == panel);
    runtime.RunFrames(2);
  };
  EXPECT_EQ(Focused(), "mainA");
  turn_to("panelB");
  EXPECT_EQ(Focused(), "mainB");
  Press(Key::LeftArrow);
  EXPECT_EQ(Focused(), "firstB");
  // The window goes back to firstB, which had the focus last and still shows, and not to mainB.
  engine::Focus::Instance().Select(nullptr);  // as a page change does
  runtime.RunFrames(2);
  EXPECT_EQ(Focused(), "firstB");
  // The control last used is hidden now, so panel A starts at its named one.
  turn_to("panelA");
  EXPECT_EQ(Focused(), "mainA");
  turn_to("panelC");
  EXPECT_EQ(Focused(), "firstC") << "names neither of its controls";
}

}  // namespace
}  // namespace soccer::test
