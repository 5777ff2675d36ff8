/*
 * Drives the window manager through small probe windows and checks how pages, dialogs and messages
 * behave. AddWindows registers their templates before the game starts, and each test then opens
 * them by key through the Game harness. The probes record the arguments and messages they receive,
 * so a test can see what reached them. Two ways of closing matter throughout: DestroyWindow hides
 * a window that stays registered and can be shown again, while DestoryItSelfNow removes it for
 * good.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/canvas/button.h"
#include "engine/canvas/text_input.h"
#include "engine/core/resources.h"
#include "engine/scene/fields.h"
#include "support/game.h"

namespace soccer::test {
namespace {

using Type = Enum_WindowType;
using testing::ElementsAre;

constexpr char kHome[] = "Test/Home";
constexpr char kSquad[] = "Test/Squad";
constexpr char kDialog[] = "Test/Dialog";
constexpr char kBare[] = "Test/Bare";

// Remembers what it is told.
class ProbeWindow : public WndBase {
 public:
  // Runs each time the window is shown, also when an existing one is reused. A window opened
  // without an argument records 0.
  void InitWindow(const WindowArg& param) override { params.push_back(param.Or(0)); }
  // Runs the action that came as the first argument, which lets a test act in the middle of a
  // broadcast, and tolerates a message without one. The reply of 7 tells a delivered message from
  // the empty answer of an undelivered one.
  WindowArg OnWindowMessage(WndMessaeID id, const WindowArgs& message) override {
    messages.push_back(id);
    Call(message.Get<Action<>>(0));
    return 7;
  }

  std::vector<int> params;
  std::vector<WndMessaeID> messages;
};

class ProbeDialog : public ProbeWindow {
 public:
  void DescribeFields(FieldList& fields) override {
    // The base class describes its fields first. The name "Close" is what the click attribute of
    // the dialog's button refers to.
    ProbeWindow::DescribeFields(fields);
    fields.Method("Close", [this] { DestoryItSelfNow(); });
  }
  void OnEscape() override { DestoryItSelfNow(); }
};

// Goes back a page when asked to, as the real menu does.
class ProbeMenu : public WndBase {
 public:
  WindowArg OnWindowMessage(WndMessaeID id, const WindowArgs&) override {
    if (id != WndMessaeID::WndMessage_主页调用返回按钮事件) return {};
    ZOR_UIManager& manager = ZOR_UIManager::Instance();
    // The current page is hidden before the earlier one is shown. The stack must hold a page at
    // this point. Showing it by key and not by object lets the manager rebuild a page that was
    // destroyed in the meantime.
    manager.currentActiveWindow->DestroyWindow();
    ZOR_UIManager::ShowWindow(manager.WndPop()->GetWndKey());
    return {};
  }
};

ENGINE_COMPONENT(ProbeWindow);
ENGINE_COMPONENT(ProbeDialog);
ENGINE_COMPONENT(ProbeMenu);

void AddWindows() {
  // Wraps the content in a panel named AnimRoot, the part of a window that its animations move and
  // scale.
  const auto add = [](std::string key, std::string_view component, std::string_view content) {
    engine::Resources::Instance().AddFile(
        key + ".xml",
        fmt::format(R"(<Window component="{}"><Panel name="AnimRoot">{}</Panel></Window>)",
                    component, content));
  };
  add(kMainMenuWindow, "ProbeMenu", "");
  add(kNoticeWindow, "ProbeWindow", "");
  add(kHome, "ProbeWindow", R"(<Text value="Welcome home"/>)");
  add(kSquad, "ProbeWindow", R"(<Button class="Button" name="btnSign" value="Sign" size="200 60"/>
                                <TextInput class="TextInput" name="nickname" size="300 50" at="0 200"/>)");
  // Registered without the helper because this window must have no AnimRoot.
  engine::Resources::Instance().AddFile(
      std::string(kBare) + ".xml",
      R"(<Window component="ProbeWindow"><Panel name="Content"/></Window>)");
  add(kDialog, "ProbeDialog", R"(<Panel color="#000"/>
                                 <Button class="Button" value="Close" size="200 60" at="0 -200" click="Close"/>)");
}

GameOptions WithWindows(glm::ivec2 screen = {1280, 720}) {
  return {.start = Start::kEmpty, .screen = screen, .prepare = AddWindows};
}

class Windows : public testing::Test {
 protected:
  // The game has to come before the manager, since members are initialised in this order and the
  // manager belongs to the running game.
  Game game{WithWindows()};
  ZOR_UIManager& manager = ZOR_UIManager::Instance();
};

TEST_F(Windows, EscapeClosesTheTopDialogThenReturnsAPage) {
  game.Open(kMainMenuWindow);
  const Ref<WndBase> home = game.Open(kHome);
  // The page is pushed before it is hidden, so that the menu can find its way back to it. The
  // gamepad button later stands in for Escape and must bring back this same object.
  manager.WndPush(home);
  home->DestroyWindow();
  game.Open(kSquad);
  game.Open(kDialog, {}, Type::PopWindow);

  game.Press(Key::Escape);
  EXPECT_FALSE(game.IsOpen(kDialog));
  EXPECT_EQ(game.ActiveWindow(), kSquad);
  EXPECT_EQ(manager.CurrentWndKey, kSquad);
  game.Press(PadButton::kEast);
  EXPECT_FALSE(game.IsOpen(kSquad));
  EXPECT_EQ(manager.currentActiveWindow, home);
}

TEST_F(Windows, ReturningToADestroyedPageRebuildsIt) {
  game.Open(kMainMenuWindow);
  const Ref<WndBase> home = game.Open(kHome);
  manager.WndPush(home);
  game.Open(kSquad);
  // The stack still refers to the page when it is destroyed. Going back must therefore build a new
  // one from its key, and must also take the entry off the stack.
  home->DestoryItSelfNow();
  EXPECT_FALSE(game.Shows("Welcome home"));
  EXPECT_TRUE(game.Press(Key::Escape).Shows("Welcome home"));
  EXPECT_FALSE(manager.WndPop());
}

TEST_F(Windows, EscapeWhileBlockedOnlyLiftsTheBlockASecondLater) {
  game.Open(kSquad);
  // A block of 0.3 s leaves the button clickable at this moment, while a block of 0 holds for the
  // whole 3 s run. Escape then starts a delay: still blocked after 0.9 s, free after 1.1 s.
  manager.BlockAllButtons(0.3f);
  EXPECT_TRUE(game.CanClick("Sign"));
  manager.BlockAllButtons(0);
  EXPECT_FALSE(game.Run(3s).CanClick("Sign"));
  EXPECT_FALSE(game.Press(Key::Escape).Run(0.9s).CanClick("Sign"));
  EXPECT_TRUE(game.Run(0.2s).CanClick("Sign"));
}

TEST_F(Windows, SlidesFinishAtTimeScaleZero) {
  const Ref<WndBase> page = game.Open(kHome);
  // With the scale at 0, game time stands still, so the slides can finish only if they follow
  // unscaled time. A frozen one would never reach its end or call back.
  Time().SetScale(0);
  int done = 0;
  const auto count = [&] { ++done; };

  page->PlayAnimMoveHorizontal(MoveUIType::CENTER_TO_LEFT, 0.25f, count);
  game.Run(0.3s);
  EXPECT_EQ(page->go_AnimRoot->LocalPosition(), Vec3(-1920, 0, 0));
  // The starting position is set within the call, before a frame has run. The slide and the
  // pop-out then overlap without harm, as one changes the position and the other the scale.
  page->PlayAnimMoveVertical(MoveUIType::TOP_TO_CNETER, 0.25f, count);
  EXPECT_EQ(page->go_AnimRoot->LocalPosition().y, 720);
  page->PlayAnimPopOut(count);
  EXPECT_EQ(page->go_AnimRoot->LocalScale(), Vec3(0.8f));
  game.Run(0.3s);
  EXPECT_EQ(page->go_AnimRoot->LocalPosition().y, 0);
  EXPECT_EQ(page->go_AnimRoot->LocalScale(), kOne);
  EXPECT_EQ(done, 3);
}

TEST_F(Windows, AWindowWithoutAnAnimationRootTakesMessagesButNeverAnimates) {
  std::vector<std::string> errors;
  engine::Diagnostics& log = engine::Runtime::Current().Diagnosis();
  log.log_enabled = true;
  log.sink = [&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::kError) errors.emplace_back(line);
  };
  const auto bare = game.Open<ProbeWindow>(kBare);
  ASSERT_TRUE(bare);
  EXPECT_EQ(ZOR_UIManager::SendMessageToWindow(kBare, WndMessaeID::刷新能力).As<int>(), 7);

  int calls = 0;
  const auto count = [&] { ++calls; };
  bare->PlayAnimPopOut(count);
  bare->PlayAnimPopOutAndMoveToCenter(count, 0.2f);
  bare->PlayAnimMoveHorizontal(engine::RectOf(bare->GetObject()), MoveUIType::LEFT_TO_CNETER, 0.2f,
                               count);
  bare->PlayAnimMoveHorizontal(MoveUIType::CENTER_TO_BOTTOM, 0.2f, count);
  bare->PlayAnimMoveVertical(MoveUIType::TOP_TO_CNETER, 0.2f, count);
  game.Run(1s);
  // The sink refers to a local list, so it is removed before that list goes out of scope; the game
  // lives on until the fixture is destroyed.
  log.sink = nullptr;
  // Each of the five calls logs one error and drops its callback, and the window stays visible.
  // Code that waits for such a callback would wait forever.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(errors.size(), 5u);
  EXPECT_THAT(errors, testing::Each(testing::HasSubstr("的go_AnimRoot是空的")));
  EXPECT_TRUE(bare->GetObject().Showing());
}

TEST_F(Windows, BothSpellingsOfAKeyReuseOneWindowAndAnOldCopyCannotUnregisterTheNew) {
  const auto first = game.Open<ProbeWindow>(kHome, 1);
  first->DestroyWindow();
  EXPECT_EQ(game.Open<ProbeWindow>("Test/Home.prefab", 2), first);
  EXPECT_THAT(first->params, ElementsAre(1, 2));

  // Makes a second window under a key that is already taken. Destroying the older one afterwards
  // must not remove the entry, which now belongs to the newer.
  const Ref<WndBase> second = ZOR_UIManager::ShowWindow(kHome, {}, Type::NormalWindow, true, false);
  first->DestoryItSelfNow();
  EXPECT_EQ(ZOR_UIManager::FindWindow(kHome), second);
}

TEST_F(Windows, MessagesReachHiddenWindowsButNotUnregisteredOrDestroyedOnes) {
  constexpr auto kMessage = WndMessaeID::刷新能力;
  const auto hidden = game.Open<ProbeWindow>(kHome);
  hidden->DestroyWindow();
  const auto tip = game.Open<ProbeWindow>(kDialog, {}, Type::TipsWindow);
  const auto doomed = game.Open<ProbeWindow>(kSquad);
  EXPECT_EQ(ZOR_UIManager::SendMessageToWindow(kHome, kMessage).As<int>(), 7);
  EXPECT_TRUE(ZOR_UIManager::SendMessageToWindow(kDialog, kMessage).Empty());

  int receivers = 0;
  // The hidden page is told first, and its action destroys the other window before that one's
  // turn. One receiver is thus the right count, and the broadcast has to cope with windows
  // vanishing while it runs.
  ZOR_UIManager::SendMessageToAllWindow(kMessage, {[&] {
                                          ++receivers;
                                          doomed->DestoryItSelfNow();
                                        }});
  EXPECT_EQ(receivers, 1);
  EXPECT_TRUE(tip->messages.empty());
}

TEST_F(Windows, TheTopmostWindowGoesByLayerAndIgnoresTheNotice) {
  const Ref<WndBase> page = game.Open(kHome);
  game.Open(kMainMenuWindow);
  EXPECT_EQ(game.ActiveWindow(), kHome);
  game.Open(kNoticeWindow, {}, Type::PopWindow);
  EXPECT_EQ(manager.GetLastWnd(), page);
  const Ref<WndBase> guide = game.Open(kSquad, {}, Type::NewbeeGuide);
  // The message box opens last and still doesn't count as the topmost: the layer decides before
  // the order of opening.
  game.Open(kDialog, {}, Type::MessageBoxWindow);
  EXPECT_EQ(manager.GetLastWnd(), guide);
}

TEST_F(Windows, OnlyAShownPageOrDialogCountsAsHoldingATextField) {
  const struct {
    Type layer;
    bool closed;
    bool holds;
  } kCases[] = {{Type::NormalWindow, false, true}, {Type::PopWindow, false, true},
                {Type::NormalWindow, true, false}, {Type::MessageBoxWindow, false, false},
                {Type::TipsWindow, false, false},  {Type::LoadingWindow, false, false},
                {Type::NewbeeGuide, false, false}};
  for (const auto& row : kCases) {
    SCOPED_TRACE(fmt::format("{} closed {}", EnumName(row.layer), row.closed));
    const Ref<WndBase> window = game.Open(kSquad, {}, row.layer);
    if (row.closed) window->DestroyWindow();
    EXPECT_EQ(manager.IsHaveInputField(), row.holds);
    // Removes the window after each row, or its text field could still be found in the next one.
    window->DestoryItSelfNow();
  }
}

TEST_F(Windows, ClearingForAMatchLeavesNothingThatTouchesAFreedWindow) {
  game.Open(kMainMenuWindow);
  game.Open(kNoticeWindow, {}, Type::PopWindow);
  manager.WndPush(game.Open(kHome));
  // The dialog is destroyed in the middle of its animation. The callback fails the test if it is
  // ever called, and the later run of 1 s leaves it time to do so.
  game.Open(kDialog, {}, Type::PopWindow)->PlayAnimPopOut([] { FAIL() << "it was destroyed"; });
  ZOR_UIManager::DestroyAllNormalWindowsButMainPage();
  EXPECT_THAT(manager.dic_Windows.Keys(), ElementsAre(kMainMenuWindow, kNoticeWindow));

  game.Open(kSquad);
  ZOR_UIManager::DestroyAllNormalWindows();
  game.Press(Key::Escape).Run(1s);
  EXPECT_EQ(game.ActiveWindow(), "");
  EXPECT_TRUE(manager.wndStack.empty());
}

TEST_F(Windows, AMissingTemplateIsCountedAndOpensNothing) {
  EXPECT_FALSE(game.Open("Test/Nowhere"));
  EXPECT_THAT(game.TakeFaults(), ElementsAre(testing::HasSubstr("Test/Nowhere")));
}

TEST(WideScreen, InsetsThePages) {
  // A screen 2400 wide at this height gets 44 units on both sides; at 1920 there is no inset. The
  // right edge is negative because it is measured inwards from the parent's edge.
  for (const auto& [width, inset] : {std::pair(2400, 44.f), std::pair(1920, 0.f)}) {
    Game game(WithWindows({width, 1080}));
    const auto pages = ZOR_UIManager::Instance().GetNormalRootRectTransform();
    EXPECT_EQ(pages->OffsetMin(), Vec2(inset, 0));
    EXPECT_EQ(pages->OffsetMax(), Vec2(-inset, 0));
  }
}

TEST_F(Windows, TheHarnessReachesOnlyWhatAPersonCould) {
  game.Open(kSquad);
  int signed_on = 0;
  // The button is looked up before the dialog opens, since the dialog brings a button of its own.
  game.Find<engine::Button>()->on_click.Add(Owner::Nobody(), [&] { ++signed_on; });
  game.Open(kDialog, {}, Type::PopWindow);
  EXPECT_THROW(game.Click("Sign"), std::runtime_error);

  // Closing the dialog uncovers the page again. The button is then pressed by its name, by its
  // text and with the Return key, which makes three. Labels are matched without regard to case.
  game.Click("close").Click("btnSign").Tap("Sign").Press(Key::Return);
  EXPECT_EQ(signed_on, 3);
  game.Type("nickname", "Pelican").Type("nickname", "Puffin");
  EXPECT_EQ(game.Find<engine::TextInput>()->GetText(), "Puffin");
}

TEST_F(Windows, TwoGamesShareAClockAndNothingElse) {
  Game other(WithWindows());
  game.Open(kHome);
  const auto before = Time().Calendar();
  // Running the other game moves the shared clock on by 2 s, and a restart doesn't set it back.
  // Time() answers for the current game, hence the switch before the two readings are compared.
  EXPECT_FALSE(other.Run(2s).IsOpen(kHome));
  game.Restart();
  const auto now = Time().Calendar();
  other.MakeCurrent();
  EXPECT_LT(abs(Time().Calendar() - now), 1ms);
  EXPECT_GT(now - before, 2s);
}

}  // namespace
}  // namespace soccer::test
