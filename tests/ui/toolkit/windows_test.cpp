#include "engine/audio/sound_sink.h"
#include "engine/canvas/sprite.h"
#include "engine/render/screen.h"
#include "toolkit_fixture.h"
#include "ui/toolkit/cross_platform_joy_stick.h"
#include "ui/toolkit/drag_page_panel_base.h"
#include "ui/toolkit/notices.h"
#include "ui/toolkit/tips.h"

namespace soccer::test {
namespace {

// Keeps the return button and the title, as the real main menu does.
class StandInMenu : public WndBase {
 public:
  // Stores what a page registers, the return action as argument 0 and the title as argument 1. A
  // later registration overwrites the earlier one, so title names the page that registered last.
  WindowArg OnWindowMessage(WndMessaeID id, const WindowArgs& args) override {
    if (id == WndMessaeID::WndMessage_主页注册返回按钮和标题)
      std::tie(back, title) = std::pair(args.Get<Action<>>(0), args.Get<std::string>(1));
    if (id == WndMessaeID::WndMessage_主页调用返回按钮事件) Call(back);
    if (id == WndMessaeID::WndMessage_主页退出登陆) ++log_outs;
    return {};
  }

  Action<> back;
  std::string title;
  int log_outs = 0;
};
// The menu's XML in the fixture below names this class as its component, so the two names have to
// change together.
ENGINE_COMPONENT(StandInMenu);

class Windows : public Toolkit {
 protected:
  // The base constructor has already set up the manager. The menu is shown before page A, because
  // it has to be there to receive A's registration.
  Windows() {
    Define(kMainMenuWindow, R"(<Window component="StandInMenu"/>)");
    for (const std::string name : {"A", "B", "C"}) {
      // One argument fills the three {0} marks: page A gets the title A and a button onA with the
      // value A. The tests find pages by these names.
      Define(
          name,
          fmt::format(
              R"(<Include src="Common/Page" component="DragPagePanelBase" isCanDrag="true" titleLangeuageKey="{0}">
        <Panel color="clear"/><Button name="on{0}" value="{0}"/></Include>)",
              name));
    }
    Define(
        "Ask",
        R"(<Include src="Common/Dialog" component="PopPanelBase" title="OK"><Button slot="buttons" name="yes" text="CONFIRM"/></Include>)");
    menu = ZOR_UIManager::ShowWindow(kMainMenuWindow).As<StandInMenu>();
    first = ZOR_UIManager::ShowWindow("A").As<DragPagePanelBase>();
    first->RegistReturnButtonAndTitle();
    runtime.RunFrames(2);
  }

  static Ref<PagePanelBase> Page() {
    return Manager().GetNormalRootCurrentWnd().As<PagePanelBase>();
  }
  static int Boxes() { return Manager().go_depthRootMessageBox->ChildCount(); }

  Ref<StandInMenu> menu;
  Ref<DragPagePanelBase> first;
};

TEST_F(Windows, ADialogGrowsFromItsPointAndShrinksBackWhilePaused) {
  // At scale 0 game time stands still, so the dialog must animate by a clock that does not depend
  // on it.
  Time().SetScale(0);
  const Vec3 from(4, -3, 0);
  const Ref<PopPanelBase> dialog = PopPanelBase::Open("Ask", from);
  // No frame has run since Open, so the dialog must stand at its point from the start and not jump
  // there a frame later.
  EXPECT_LT(Distance(dialog->go_AnimRoot->Position(), from), 0.001f);
  runtime.Run(0.25);
  EXPECT_EQ(dialog->go_AnimRoot->LocalPosition(), kZero);
  EXPECT_EQ(Focused(), "yes");

  Press(Key::Escape);
  // This wait ends inside the shrinking: the dialog is nearly back at its point but still exists.
  runtime.Run(0.14);
  EXPECT_LT(Distance(dialog->go_AnimRoot->Position(), from), 0.5f);
  // Opening the same key now returns the closing dialog and not a second one. That it is still
  // alive 0.5 seconds later shows that the closing was called off.
  EXPECT_EQ(PopPanelBase::Open("Ask", from), dialog);
  runtime.Run(0.5);
  ASSERT_TRUE(dialog);

  // A click near the corner lands on the backdrop beside the dialog, which closes it just as
  // Escape does.
  ClickAt({20, 20});
  runtime.Run(0.3);
  Press(Key::UpArrow);
  EXPECT_FALSE(dialog);
  EXPECT_EQ(Focused(), "onA");
}

TEST_F(Windows, PagesStackReturnAndReplaceWhilePaused) {
  Time().SetScale(0);
  // Gives the slide 0.5 seconds and then asks that nothing of it is left. A single visible text
  // means that the other page is out of sight.
  const auto expect_page = [&](const std::string& name) {
    runtime.Run(0.5);
    EXPECT_EQ(menu->title, name);
    EXPECT_EQ(Focused(), "on" + name);
    EXPECT_EQ(engine::VisibleTexts().size(), 1u);
    EXPECT_EQ(Page()->go_AnimRoot->LocalPosition(), kZero);
    EXPECT_FALSE(Manager().GetIsBlockAllButton());
  };
  first->ShowSubPageWithAnim("B");
  EXPECT_TRUE(Manager().GetIsBlockAllButton());
  expect_page("B");
  // The last argument makes C replace B instead of lying on top of it, so B no longer exists and
  // Escape leads from C straight to A.
  Page()->ShowSubPageWithAnim("C", {}, {}, true);
  expect_page("C");
  EXPECT_FALSE(ZOR_UIManager::IsHaveWnd("B"));
  Press(Key::Escape);
  expect_page("A");
  // A page without a definition raises a fault, but A must stay usable, with its title, its focus
  // and no block.
  first->ShowSubPageWithAnim("Nowhere");
  expect_page("A");
  EXPECT_FALSE(runtime.TakeFaults().empty());
  // A is the bottom page, so returning from it logs out, which the menu counts.
  Press(Key::Escape);
  EXPECT_EQ(menu->log_outs, 1);
}

TEST_F(Windows, APageDestroyedInMidSlideLiftsTheBlock) {
  first->ShowSubPageWithAnim("B");
  // Three frames are still inside the slide, so the page goes before the end of the slide could
  // lift the block.
  runtime.RunFrames(3);
  ZOR_UIManager::DestroyAllNormalWindows();
  runtime.RunFrames(2);
  EXPECT_FALSE(Manager().GetIsBlockAllButton());
}

TEST_F(Windows, AnEarlierTimerCannotLiftTheBlockInMidSlide) {
  // The two blocks overlap: the timer's runs out after 0.1 seconds, while the slide is still going
  // at 0.15. The one that ends first must not free the buttons for both.
  Manager().BlockAllButtons(0.1f);
  first->ShowSubPageWithAnim("B");
  runtime.Run(0.15);
  EXPECT_TRUE(Manager().GetIsBlockAllButton());
  runtime.Run(0.5);
  EXPECT_FALSE(Manager().GetIsBlockAllButton());
  EXPECT_EQ(Page()->GetWndKey(), "B");
}

TEST_F(Windows, AMessageBoxAnswersOnce) {
  std::string answers;
  const auto ask = [&] {
    MessageBox::ShowMessageBox("OK", 2)
        ->SetButtonEvent(1, [&] { answers += "y"; })
        ->SetButtonEvent(2, [&] { answers += "n"; });
  };
  Find<Button>("onA")->on_click.Add(first, ask);
  // The press that opens the box must not answer it as well.
  Press(PadButton::kSouth);
  EXPECT_EQ(answers, "");
  // Three quick presses count as one answer, and none may reach onA behind the closing box, where
  // it would open another.
  for (int i = 0; i < 3; ++i) Press(PadButton::kSouth);
  runtime.Run(0.4);
  // Opened directly this time. Escape chooses button 2, again just once for three presses.
  ask();
  runtime.RunFrames(1);
  for (int i = 0; i < 3; ++i) Press(Key::Escape);
  runtime.Run(0.4);
  EXPECT_EQ(answers, "yn");
  EXPECT_EQ(Boxes(), 0);
  EXPECT_EQ(Focused(), "onA");

  // Here the answer itself destroys the pages under the box. The box must still close and leave no
  // block behind.
  MessageBox::ShowMessageBox("OK")->SetButtonEvent(1, ZOR_UIManager::DestroyAllNormalWindows);
  runtime.RunFrames(1);
  Press(Key::Return);
  EXPECT_EQ(Boxes(), 0);
  EXPECT_FALSE(Manager().GetIsBlockAllButton());
}

TEST_F(Windows, AMessageBoxFillsThePlaceholdersThatItsTextHas) {
  // The first string is a text key, and the others fill {0} and {1} in order with their markup
  // kept. A filler too many is ignored, as with CANCEL; with one too few nothing is filled, not
  // even {0}.
  for (const auto& [content, shown] : {std::pair<MessageBox::Content, std::string>(
                                           {"几胜几负", "3", "<b>4</b>"}, "3 W  <b>4</b> L"),
                                       {{"CANCEL", "3"}, "Cancel"},
                                       {{"几胜几负", "3"}, "{0} W  {1} L"}}) {
    EXPECT_EQ(MessageBox::ShowMessageBox(content)->label_Content->GetText(), shown);
  }
}

TEST_F(Windows, TheIndicatorOffersARetryOnlyWithATimeOutAction) {
  // Without an action for the time-out the indicator simply vanishes after its 2 seconds.
  MessageBox::ShowIndicate(2);
  runtime.Run(2.5);
  EXPECT_EQ(Boxes(), 0);

  int retries = 0;
  Ref<MessageBox> indicator;
  // The time-out action needs the very box that this call returns. It therefore captures the
  // variable by reference and reads it when the time is up, after the assignment.
  indicator =
      MessageBox::ShowIndicate(2, true, [&] { ++retries; }, [&] { indicator->DestroyWindow(); });
  runtime.Run(2.5);
  EXPECT_FALSE(indicator);
  Click("Retry");
  runtime.Run(0.4);
  EXPECT_EQ(retries, 1);
  EXPECT_EQ(Boxes(), 0);
}

TEST_F(Windows, HammeringNeverLeavesTheButtonsBlockedOrTheFocusLost) {
  // The fixed seed gives the same choices on each run, so a failing round can be repeated.
  engine::Random random(7);
  const auto act = [&] {
    const int choice = random.Range(0, 3);
    // B is opened from page A alone. A 0 drawn while another page is up falls through to the
    // dialog.
    if (choice == 0 && Page() == first) return first->ShowSubPageWithAnim("B");
    // The cast gives this return the type void like the one above, as a lambda without a declared
    // return type needs them to agree.
    if (choice == 1) return void(MessageBox::ShowMessageBox("OK", 2));
    Ref<PopPanelBase> dialog = PopPanelBase::Open("Ask", kZero);
    // Set and not Add, because Open may return a dialog that is already up, and its button would
    // gather one more handler at each opening.
    Find<Button>("yes")->on_click.Set(dialog, [dialog] { dialog->ShowDestroyAnim(); });
  };
  Find<Button>("onA")->on_click.Add(first, act);
  for (int round = 0; round < 30; ++round) {
    // A press takes just two frames, so many of the 20 fall into the middle of an opening or
    // closing. The state is judged after a further 0.6 seconds, when things must have settled.
    for (int i = 0; i < 20; ++i) Press(random.Range(0, 2) == 0 ? Key::Escape : Key::Return);
    runtime.Run(0.6);
    ASSERT_FALSE(Manager().GetIsBlockAllButton()) << round;
    ASSERT_TRUE(engine::Focus::Instance().TakesConfirm(*engine::Focus::Instance().Selected()))
        << round;
    ASSERT_LE(Manager().wndStack.size(), 1u);
  }
}

TEST_F(Windows, SwipesChangePageOrSpringBack) {
  // An item names its page third, then the neighbour to the left and the one to the right. C has
  // none to its right.
  const std::vector<DragPanelItem> ring = {
      {"0", "", "A", "C", "B"}, {"1", "", "B", "A", "C"}, {"2", "", "C", "B", ""}};
  first->InitWindow(ring);
  // The swipes build on each other, each starting on the page where the last one ended. A slow 300
  // springs back and 700 turns from A to B; a flick needs just 100 to reach C. There even 800
  // finds no neighbour, and 100 the other way returns to B.
  const struct {
    float pixels;
    bool flick;
    const char* page;
  } swipes[] = {{-300, false, "A"},
                {-700, false, "B"},
                {-100, true, "C"},
                {-800, true, "C"},
                {100, true, "B"}};
  for (const auto& swipe : swipes) {
    // Starts near the edge that the swipe moves away from, so that the longest one still ends on
    // the screen: 1100 - 800 = 300.
    const Vec2 start(swipe.pixels < 0 ? 1100 : 100, 150);
    Drag(start, start + Vec2(swipe.pixels, 0), swipe.flick);
    runtime.Run(0.4);
    EXPECT_EQ(Manager().currentActiveWindow->wndKey, swipe.page) << swipe.pixels;
    EXPECT_NEAR(PlaceOf(std::string("on") + swipe.page).x, 640, 0.1f);
    EXPECT_EQ(engine::VisibleTexts().size(), 1u);
  }
}

// The neighbour may close while the swipe settles, as a tab that was leaving does.
TEST_F(Windows, ASwipeWhoseNeighbourClosedMeanwhileSpringsBack) {
  first->InitWindow(std::vector<DragPanelItem>{{"0", "", "A", "", "B"}, {"1", "", "B", "A", ""}});
  // A slow swipe of 700 pixels is enough to turn the page, so without the next line B would slide
  // in.
  Drag({1100, 150}, {400, 150});
  ZOR_UIManager::FindWindow("B")->DestoryItSelfNow();
  runtime.Run(0.6);
  EXPECT_THAT(runtime.TakeFaults(), testing::IsEmpty());
  EXPECT_EQ(Manager().currentActiveWindow, first);
  EXPECT_NEAR(PlaceOf("onA").x, 640, 0.1f);
  EXPECT_FALSE(Manager().GetIsBlockAllButton());
}

TEST_F(Windows, NoticesQueueAndTipsLeaveTheKeysAlone) {
  for (const char* text : {"one", "two", "three"})
    DialogPopRightTopNoticeItem::ShowPopNoticeWithContent(text, 3.5f);
  const Ref<Tips> tip = Tips::ShowTips("+5", kZero);
  EXPECT_EQ(Manager().currentActiveWindow, first);
  // The checks fall inside the 3.5 seconds of each notice: at 1.1, 4.6 and 8.1 seconds for one,
  // two and three. The last run ends at 11.6, after the 10.5 seconds that the queue takes.
  runtime.Run(1.1);
  EXPECT_FALSE(tip);
  for (const char* text : {"one", "two", "three"}) {
    EXPECT_TRUE(Shows(text)) << text;
    runtime.Run(3.5);
  }
  EXPECT_FALSE(*DialogPopRightTopNoticeItem::popRightTopNotice);

  // A duration of 0 sets no time limit: after 5 seconds the notice is still there and has to be
  // closed by its button.
  const auto notice = DialogPopRightTopNoticeItem::ShowPopNoticeWithContent("stays", 0);
  runtime.Run(5);
  Click("buttonCloseWindow");
  runtime.Run(0.5);
  EXPECT_FALSE(notice);

  // It sounds as it comes and as it goes, but not as it comes back for a text sent while it went.
  engine::SoundOutput::Current().ClearHistory();
  DialogPopRightTopNoticeItem::ShowPopNoticeWithContent("four", 1);
  // The first text is due to leave after 1 second, so at 1.1 the notice is on its way out when the
  // next text arrives.
  runtime.Run(1.1);
  DialogPopRightTopNoticeItem::ShowPopNoticeWithContent("five", 1);
  runtime.Run(0.5);
  EXPECT_TRUE(Shows("five"));
  runtime.Run(1.5);
  EXPECT_FALSE(*DialogPopRightTopNoticeItem::popRightTopNotice);
  // The three sounds are the first arrival, the departure that was broken off and the final
  // departure.
  EXPECT_EQ(engine::SoundOutput::Current().History().size(), 3u);
}

TEST_F(Windows, TheNoticeBoardFallsBackOnEnglishOrThePlainText) {
  // The Korean entry of the first announcement is just x, and the English one is shown instead.
  // The second announcement is not JSON and appears word for word.
  GlobalGameSettings::SetLanguageType(LocalizationType::KR);
  for (const auto& [announcement, shown] :
       {std::pair(R"({"EN": "Hello", "KR": "x"})", "Hello"), {"Just words", "Just words"}}) {
    *DialogPopNoticeBoardItem::NoticeBoardContent = announcement;
    EXPECT_EQ(DialogPopNoticeBoardItem::Show()->content->GetText(), shown);
  }
}

TEST_F(Windows, LosingThePadPausesUntilItsBoxClosesByAnyMeans) {
  // Created before the pad goes, so that it is there to notice the loss.
  CrossPlatformJoyStick::Instance();
  // A running game and one already paused are both tried. The scale from before the loss has to
  // come back, so the paused game must not start to run.
  for (const float scale : {1.f, 0.f}) {
    Time().SetScale(scale);
    // Press connects a pad if there is none, which is so at the start of both rounds.
    Press(PadButton::kNorth);
    Devices().FeedPadConnection("Xbox pad", false);
    runtime.RunFrames(3);
    EXPECT_EQ(Time().Scale(), 0);
    EXPECT_EQ(Boxes(), 1);
    Press(Key::Escape);
    runtime.Run(0.4);
    EXPECT_EQ(Time().Scale(), scale);
  }
}

// A window that is destroyed lets go, at the end of its frame, of the pictures that only it used;
// one that is only hidden keeps them for its next opening. Opened again it looks just as it did.
TEST_F(Windows, ADestroyedWindowLetsGoOfThePicturesThatOnlyItUsed) {
  AttachPictures(320, 180);
  // As in a real window: the last picture holds what it drew until the next one.
  engine::Screen::Instance().draw_every_frame = true;
  Define("Pictured", R"(<Include src="Common/Page" component="PagePanelBase">
      <Image name="card" sprite="card_hexagon" size="120"/></Include>)");
  const auto open = [&] {
    const Ref<WndBase> window = ZOR_UIManager::ShowWindow("Pictured");
    runtime.Run(1);
    return std::pair(window, engine::Screen::Instance().Capture());
  };
  const auto [window, first_look] = open();
  // A weak pointer watches the picture without keeping it alive. An owning one would itself
  // prevent the release that is checked below.
  const std::weak_ptr<engine::Texture> picture =
      engine::Sprite::Named("card_hexagon").Picture().Pointer();

  // DestroyWindow leaves this window hidden, and CleanMemory must then spare the picture that it
  // still holds.
  window->DestroyWindow();
  ZOR_UIManager::CleanMemory();
  runtime.RunFrames(2);
  EXPECT_FALSE(picture.expired()) << "a hidden window keeps what it shows";

  // This call really ends the window. The picture goes at the end of the frame, hence the frames
  // before the check.
  window->DestoryItSelfNow();
  runtime.RunFrames(2);
  EXPECT_TRUE(picture.expired()) << picture.use_count();
  // The card is drawn again from its file. Only the smoothing of its edges may differ, as the
  // reduced copies for the sizes that the opening passed through are made again.
  const Shared<engine::Texture> again = open().second;
  // Ends as the largest difference in a colour channel over the whole picture, so a single wrong
  // pixel is enough to fail where an average would hide it. Alpha is not compared.
  float most = 0;
  for (int y = 0; y < again->Height(); ++y) {
    for (int x = 0; x < again->Width(); ++x) {
      const Color now = again->Pixel(x, y), before = first_look->Pixel(x, y);
      most = std::max({most, std::abs(now.r - before.r), std::abs(now.g - before.g),
                       std::abs(now.b - before.b)});
    }
  }
  EXPECT_LT(most, 0.2f);
}

// A picture shown smaller than its file is drawn from a reduced copy, so memory need not hold the
// whole decoded picture besides. Asked for again, for a copy of another size, it is read again.
TEST_F(Windows, APictureShownSmallHoldsOnlyItsReducedCopy) {
  AttachPictures(320, 180);
  engine::Screen::Instance().draw_every_frame = true;
  // Owning the texture here keeps the same object alive, so it can be questioned before and after
  // windows draw from it.
  const Shared<engine::Texture> picture = engine::Sprite::Named("card_hexagon").Picture();
  const auto middle = [&] { return picture->Pixel(picture->Width() / 2, picture->Height() / 2); };
  const auto edge = [&] { return picture->Pixel(picture->Width() / 2, 2); };
  // Taken before a window shows the card, as the values that the later readings must match
  // exactly.
  const Color middle_before = middle(), edge_before = edge();
  const auto show = [&](const char* key, int size) {
    Define(key, fmt::format(R"(<Include src="Common/Page" component="PagePanelBase">
        <Image name="card" sprite="card_hexagon" size="{}"/></Include>)",
                            size));
    ZOR_UIManager::ShowWindow(key);
    runtime.Run(1);
  };

  show("Small", 40);
  // Checked before the readings below, since those need the full picture and so call for it again.
  EXPECT_FALSE(picture->HoldsPixels()) << "only the reduced copy is drawn";
  EXPECT_EQ(middle(), middle_before);
  EXPECT_EQ(edge(), edge_before);
  // Size 80 needs a reduced copy of its own. Once that is made, the full picture must have been
  // let go a second time.
  show("Larger", 80);
  EXPECT_FALSE(picture->HoldsPixels());
}

}  // namespace
}  // namespace soccer::test
