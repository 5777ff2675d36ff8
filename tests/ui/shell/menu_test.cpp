/*
 * Drives the main menu and its pages with simulated keys, clicks, swipes and window messages, then
 * checks the active window, the texts, the open dialogs and the saved settings. A test builds a
 * Game first, logs in if it needs an account, and opens the menu or a page after that. Account
 * data, constants and settings are reached through global objects, so tests change them directly
 * once the Game exists. Time passes through the Game's calls, and the waits are chosen to fall
 * before, during or after an animation or a countdown.
 */
#include <gtest/gtest.h>

#include "engine/audio/sound_sink.h"
#include "engine/canvas/button.h"
#include "engine/canvas/inspection.h"
#include "engine/canvas/text.h"
#include "engine/platform/services.h"
#include "engine/render/screen.h"
#include "foundation/localization.h"
#include "foundation/sounds_manager.h"
#include "gamedata/const_value.h"
#include "gamedata/user_global_info.h"
#include "net/global_game_manager.h"
#include "proto/profile.pb.h"
#include "support/account.h"
#include "support/menu.h"
#include "ui/shell/main_menu/free_coins.h"
#include "ui/shell/main_menu/main_view_ui.h"
#include "ui/shell/page_keys.h"
#include "ui/shell/pages/main_view_others.h"
#include "ui/shell/pages/main_view_settings.h"
#include "ui/shell/pages/small_pages.h"
#include "ui/shell/services/display_modes.h"
#include "ui/shop/mail/daily_reward.h"
#include "ui/toolkit/message_box.h"

namespace soccer::test {
namespace {

// The order is the ring that page keys and swipes follow, and index i belongs to the button "Tab"
// plus i. The tests step through it with a remainder, so a tab put elsewhere in the list breaks
// them.
const std::array<std::string, 4> kTabs = {PageKeys::kHomeTab, PageKeys::kOfflineTab,
                                          PageKeys::kOnlineTab,
                                          "NotToBundle/UI/MainMenu/Main_OthersUS"};

// Counts the message boxes below the UI manager's object, which tells a dialog asked once from one
// asked twice or left behind.
size_t OpenBoxes() {
  return ZOR_UIManager::Instance().GetObject().GetComponentsInChildren<MessageBox>().size();
}

// Each key slot is saved under its own name, so index 5 reads "keyboard5". The number is the key's
// enum value.
int SavedKey(int index) {
  return engine::Preferences::Current().GetInt("keyboard" + std::to_string(index));
}

// Adverts that are always there, and never end.
struct AvailableAdverts : engine::AdvertService {
  bool IsAvailable() const override { return true; }
  bool IsReady(const std::string&) const override { return true; }
  // Drops the callback, so no result is ever reported. Tests that need an advert to end override
  // this and keep the callback.
  void Show(const std::string&, const engine::ServiceCallback&) override {}
};

void Tell(WndMessaeID id, const WindowArgs& args = {}) {
  ZOR_UIManager::SendMessageToWindow(kMainMenuWindow, id, args);
}

TEST(Navigation, ThePageKeysGoRoundTheTabsAndKeepTheFocus) {
  Game game({.start = Start::kEmpty, .server = true});
  LogInAsGuest(game);
  OpenMenu(game);
  // Eight steps go twice round the four tabs. E is pressed twice in each step but the tab may move
  // on by one only: at step 5 tab 5 % 4 = 1 has to be active and tab 0 closed.
  for (size_t step = 1; step <= 2 * kTabs.size(); ++step) {
    // The second press comes during the slide.
    game.Press(Key::E).Press(Key::E).Run(0.5s);
    EXPECT_EQ(game.ActiveWindow(), kTabs[step % kTabs.size()]);
    EXPECT_FALSE(game.IsOpen(kTabs[(step - 1) % kTabs.size()]));
    EXPECT_NE(game.Focused(), "");
  }
  // Eight steps end on the home tab, so one step back has to wrap round to the last.
  game.Press(PadButton::kLeftShoulder).Run(0.5s);
  EXPECT_EQ(game.ActiveWindow(), kTabs.back());
}

TEST(Navigation, ClickingBackToATabThatIsStillLeavingShowsIt) {
  Game game({.start = Start::kEmpty});
  OpenMenu(game);
  const Vec2 home = game.PlaceOf("Tab0"), offline = game.PlaceOf("Tab1");
  // Nothing waits between the two clicks, so the second comes before the change to the offline tab
  // has been given time to finish.
  game.ClickAt(offline).ClickAt(home).Run(1s);
  EXPECT_TRUE(game.CanClick("buttonQuickMatch"));
  EXPECT_FALSE(game.IsOpen(PageKeys::kOfflineTab));
}

TEST(Navigation, HammeringEscapeBacksOutPageByPageAndThenAsksOnce) {
  Game game({.start = Start::kEmpty, .server = true});
  LogInAsGuest(game);
  OpenMenu(game);
  game.Click("buttonOperation").Settle();
  EXPECT_EQ(game.TextOf("text_subPageTitle"), "Controls");
  // The tab bar is gone on a subpage, which lets the loop below take its return as the sign of
  // being back.
  EXPECT_FALSE(game.Shows("Tab0"));
  game.Press(Key::Return).Settle();
  EXPECT_EQ(game.TextOf("text_subPageTitle"), "Keyboard");
  // Opens the settings from two levels down, so the way back leads through Keyboard and Controls.
  Tell(WndMessaeID::WndMessage_次页进入下一级页面, {PageKeys::kSettings});
  game.Settle();
  EXPECT_EQ(game.TextOf("text_subPageTitle"), "Settings");

  // Escape is pressed without waiting for a page to close, so it may take more presses than there
  // are pages. The limit turns a menu that never comes back into a failure instead of an endless
  // loop.
  for (int presses = 0; !game.Shows("Tab0"); ++presses) {
    ASSERT_LT(presses, 100);
    game.Press(Key::Escape);
  }
  // Gives a surplus press time to show its effect, such as a leave dialog or buttons that stay
  // blocked.
  game.Run(2s);
  EXPECT_EQ(OpenBoxes(), 0u);
  EXPECT_FALSE(ZOR_UIManager::Instance().GetIsBlockAllButton());
  EXPECT_EQ(game.ActiveWindow(), PageKeys::kHomeTab);
  EXPECT_NE(game.Focused(), "");

  game.Press(Key::Escape).WaitFor("Leave the game?");
  EXPECT_EQ(OpenBoxes(), 1u);
  // A second Escape answers the question with no: the box closes and nothing quits. Only button1,
  // after asking again, requests the quit.
  game.Press(Key::Escape).Run(1s);
  EXPECT_EQ(OpenBoxes(), 0u);
  EXPECT_FALSE(engine::Runtime::Current().QuitRequested());
  game.Press(Key::Escape).Click("button1");
  EXPECT_TRUE(engine::Runtime::Current().QuitRequested());
}

// The footer offers Escape as the way back on every tab and page, and Escape takes it: from a page
// to where it was opened from, and from any tab to the first, whose own way out is asked above.
TEST(Navigation, EscapeGoesBackAsTheFooterSays) {
  Game game({.start = Start::kEmpty, .server = true});
  LogInAsGuest(game);
  OpenMenu(game);
  // Each row starts on the home tab, and back_to is the window expected after a single Escape.
  // After "Tab1" and "League" that is kTabs[1], not home.
  const struct {
    std::vector<std::string> clicks;
    std::string back_to;
  } ways[] = {
      {{"Tab1"}, kTabs[0]},
      {{"Tab2"}, kTabs[0]},
      {{"Tab3"}, kTabs[0]},
      {{"Tab1", "League"}, kTabs[1]},
      {{"Tab1", "Career"}, kTabs[1]},
      {{"Tab1", "Challenge"}, kTabs[1]},
      {{"Tab2", "Clubs"}, kTabs[2]},
      {{"Tab3", "Settings"}, kTabs[3]},
      {{"buttonMatchModeSelect"}, kTabs[0]},
      {{"buttonMatchModeSelect", "buttonLeague"}, PageKeys::kModeSelect},
  };
  for (const auto& way : ways) {
    const std::string path = fmt::format("{}", fmt::join(way.clicks, " > "));
    for (const std::string& click : way.clicks) {
      game.Click(click).Settle();
      // A season that has not begun asks first.
      if (game.Shows("buttonConfirm")) game.Click("buttonConfirm").Settle();
    }
    EXPECT_TRUE(game.Shows("Back")) << path;
    // Only the ways of one click are pictured, under names such as "back-from-Tab1".
    if (way.clicks.size() == 1) game.Picture("back-from-" + way.clicks.front());
    game.Press(Key::Escape).Run(0.5s).Settle();
    EXPECT_EQ(game.ActiveWindow(), way.back_to) << path;
    // The next row starts from home, so the rest of the way is backed out here. From "Tab1" and
    // "League" the first Escape led to kTabs[1], and one more leads to kTabs[0].
    for (int presses = 0; game.ActiveWindow() != kTabs[0]; ++presses) {
      ASSERT_LT(presses, 5) << path;
      game.Press(Key::Escape).Run(0.5s).Settle();
    }
  }
  EXPECT_EQ(OpenBoxes(), 0u);
}

// A phone's back key closes the dialog or the page that is up, and only where there is nothing
// left to go back to, on the home tab and at the login, asks whether to leave the game.
TEST(Navigation, OnAPhoneTheBackKeyGoesBackAndAsksToLeaveOnlyFromHome) {
  Game game({.start = Start::kEmpty, .server = true, .edition = "phone"});
  LogInAsGuest(game);
  OpenMenu(game);
  // As above, each row starts on the home tab and names the window that one press of the back key
  // leads to. The phone's bar opens some pages straight from home, so those return there.
  const struct {
    std::vector<std::string> taps;
    std::string back_to;
  } ways[] = {
      {{"BarTeam"}, kTabs[0]},    {{"Settings"}, kTabs[0]}, {{"Shop"}, kTabs[0]},
      {{"buttonMail"}, kTabs[0]}, {{"Tab1"}, kTabs[0]},     {{"Tab1", "Career"}, kTabs[1]},
      {{"Tab3"}, kTabs[0]},
  };
  for (const auto& way : ways) {
    const std::string path = fmt::format("{}", fmt::join(way.taps, " > "));
    for (const std::string& tap : way.taps) game.Tap(tap).Settle();
    game.Press(Key::Escape).Run(1s).Settle();
    // Going back must not raise the question about leaving, even from a tab whose next stop is
    // home.
    EXPECT_EQ(OpenBoxes(), 0u) << path;
    EXPECT_EQ(game.ActiveWindow(), way.back_to) << path;
    while (OpenBoxes() > 0) game.Tap("Cancel").Run(1s);
    // Returns to the home tab for the next row, with a limit so that a stuck page fails the test.
    for (int presses = 0; game.ActiveWindow() != kTabs[0]; ++presses) {
      ASSERT_LT(presses, 3) << path;
      game.Press(Key::Escape).Run(1s).Settle();
    }
  }
  // An empty mailbox, too, only closes.
  UserGlobalInfo::Instance().myMailDict.clear();
  game.Tap("buttonMail").WaitFor("mailbox is empty").Settle().Press(Key::Escape).Run(1s).Settle();
  EXPECT_EQ(OpenBoxes(), 0u);
  EXPECT_FALSE(game.Shows("mailbox is empty"));
  EXPECT_EQ(game.ActiveWindow(), kTabs[0]);
  // The day's reward, as it greets the first start of a day.
  DialogPopDailyRewardItem::Show();
  game.WaitFor("Daily reward").Settle().Press(Key::Escape).Run(1s);
  EXPECT_EQ(OpenBoxes(), 0u);
  EXPECT_FALSE(game.Shows("Daily reward"));

  // With nothing left to close on the home tab, the same key now asks. Pressing it again only
  // takes the question away, so the menu stays open and no quit is requested.
  game.Press(Key::Escape).WaitFor("Leave the game?");
  game.Press(Key::Escape).Run(1s);
  EXPECT_EQ(OpenBoxes(), 0u);
  EXPECT_TRUE(game.IsOpen(kMainMenuWindow));
  EXPECT_FALSE(engine::Runtime::Current().QuitRequested());
}

TEST(Navigation, SwipesGoRoundTheTabRingAndThePhoneLogsOut) {
  Game game({.start = Start::kEmpty, .edition = "phone"});
  OpenMenu(game);
  // A drag to the left leads to the next tab. The fourth one wraps round, as 4 % 4 = 0, and the
  // menu's own index has to agree with the active window each time.
  for (size_t step = 1; step <= kTabs.size(); ++step) {
    game.Drag(Vec2(1100, 640), Vec2(200, 640)).Run(0.6s);
    EXPECT_EQ(*MainViewUI::currentMenuItemID, static_cast<int>(step % kTabs.size()));
    EXPECT_EQ(game.ActiveWindow(), kTabs[step % kTabs.size()]);
  }
  // From home, a drag to the right wraps to the last tab, where the return button logs out and
  // leads to the login.
  game.Drag(Vec2(200, 640), Vec2(1100, 640)).Run(0.6s);
  EXPECT_EQ(game.ActiveWindow(), kTabs.back());
  game.Tap("button_subPageReturn").WaitFor("button_guestLogin");
  EXPECT_FALSE(game.IsOpen(kMainMenuWindow));
}

// The pad's warning stops the game's clock, which a swipe counts its settling in.
TEST(Navigation, APadUnpluggedWhileASwipeSettlesLeavesTheWarningToBeClosed) {
  Game game({.start = Start::kEmpty, .edition = "phone"});
  OpenMenu(game);
  // The pad is unplugged straight after the drag, with no run between, so that the warning catches
  // the swipe before it has settled.
  game.PlugPad().Drag(Vec2(1100, 640), Vec2(200, 640)).UnplugPad().Run(1s);
  // Makes sure that the warning really stopped the clock; otherwise the checks below would say
  // nothing about this case.
  ASSERT_EQ(Time().Scale(), 0);
  // Closing the warning has to set the clock going again and let the swipe finish: the buttons are
  // released and the next tab is the active one.
  game.Click("Confirm").Run(1s);
  EXPECT_EQ(OpenBoxes(), 0u);
  EXPECT_EQ(Time().Scale(), 1);
  EXPECT_FALSE(ZOR_UIManager::Instance().GetIsBlockAllButton());
  EXPECT_EQ(game.ActiveWindow(), kTabs[1]);
}

TEST(MainMenu, RefusesWhatNeedsALoginOrASquad) {
  Game game({.start = Start::kEmpty, .server = true});
  // With false the account is left without the squad that a quick match asks for, which brings up
  // the first refusal.
  LogInAsGuest(game, false);
  OpenMenu(game);
  game.Click("buttonQuickMatch").WaitFor("6 players").Click("button2");
  // Takes the account offline directly, without going through a logout, so the menu stays open for
  // the second refusal.
  UserGlobalInfo::Instance().SetOnlineMode(0);
  game.Click("Tab1").Click("Career").WaitFor("Please log in");
}

TEST(MainMenu, ShowsCoinChangesAndTheSearchTime) {
  Game game({.start = Start::kEmpty, .server = true});
  LogInAsGuest(game);
  // Written straight to the field before the menu opens, so it is the starting amount and not a
  // change. The 850 added later make 12,850.
  UserGlobalInfo::Instance().SilverCoins = 12'000;
  OpenMenu(game);
  UserGlobalInfo::Instance().SetSilverCoin(850, Enum_CoinsOp::INCREASE);
  game.WaitFor("+850");
  EXPECT_EQ(game.TextOf("textSilver"), "12,850");

  // The search is announced twice, yet its clock may run only once: 65.5 s read as 1:05, with the
  // half second dropped, and not as twice that.
  Tell(WndMessaeID::WndMessage_主页匹配进入);
  Tell(WndMessaeID::WndMessage_主页匹配进入);
  game.Run(65.5s);
  EXPECT_EQ(game.TextOf("waitTime"), "1:05");
  EXPECT_TRUE(GlobalGameManager::Instance().isMatching);
  game.Click("buttonCancelMatching");
  EXPECT_FALSE(GlobalGameManager::Instance().isMatching);
}

// The bar counts each change from what it showed, however the language groups the thousands, and
// a change of language in the settings rewrites it at once.
TEST(MainMenu, CountsCoinsAndDrinksInEveryLanguage) {
  using enum LocalizationType;
  // French groups thousands with a no-break space. It is spelled out because it looks just like an
  // ordinary space.
  constexpr std::string_view kGap = "\u00a0";
  // Both sets of texts are in the language switched to, since the counters are first read after
  // the switch. Spanish leaves four digits ungrouped, so 1200 has no point while 12.345 has one.
  const struct {
    LocalizationType from, to;
    // 12,345 gold, 10,667 silver and 1,200 drinks; then 12,495, 10,647 and 1,199.
    std::array<std::string, 3> before, after;
  } cases[] = {
      {GER, EN, {"12,345", "10,667", "1,200"}, {"12,495", "10,647", "1,199"}},
      {EN, GER, {"12.345", "10.667", "1.200"}, {"12.495", "10.647", "1.199"}},
      {EN, ES, {"12.345", "10.667", "1200"}, {"12.495", "10.647", "1199"}},
      {EN,
       FR,
       {fmt::format("12{}345", kGap), fmt::format("10{}667", kGap), fmt::format("1{}200", kGap)},
       {fmt::format("12{}495", kGap), fmt::format("10{}647", kGap), fmt::format("1{}199", kGap)}},
      {EN, IT, {"12.345", "10.667", "1.200"}, {"12.495", "10.647", "1.199"}},
  };

  for (const auto& [from, to, before, after] : cases) {
    SCOPED_TRACE(EnumName(to));
    Game game({.start = Start::kEmpty, .server = true, .edition = "phone"});
    LogInAsGuest(game);
    // The starting language is in place before the menu opens, so the counters are first written
    // in it and the later switch has something to rewrite.
    GlobalGameSettings::SetLanguageType(from);
    *Localization::currentLocalizationType = from;
    UserGlobalInfo& user = UserGlobalInfo::Instance();
    user.GoldCoins = 12'345;
    user.SilverCoins = 10'667;
    protobuf::MyItem drinks;
    drinks.set_id(900'001);
    drinks.set_itemid(ConstValue::Instance().itemEngryDrinkID);
    drinks.set_quantity(1'200);
    // The user gets a copy, so changing drinks further down does not touch the stock until addItem
    // passes it on.
    user.myItemDict.Set(drinks.id(), MakeShared<protobuf::MyItem>(drinks));
    user.UpdatePrimaryId();
    OpenMenu(game);
    const Ref<MainViewUI> menu = game.Find<MainViewUI>();
    // The same order as in before and after: gold, silver, drinks.
    const std::array counters = {menu->textGold, menu->textSilver, menu->textEnergyNum};

    OpenPage<MainViewSettings>(game, PageKeys::kSettings)->SetLanguage(to);
    // A single frame has to be enough, which rules out counters that wait for the next coin change
    // before they take on the new language.
    game.RunFrames(1);
    for (size_t i = 0; i < counters.size(); ++i) EXPECT_EQ(counters[i]->GetText(), before[i]);
    EXPECT_EQ(GlobalGameSettings::LanguageType(), to);
    game.Press(Key::Escape).Settle();

    // What each change is heard and shown as; nothing for no change at all.
    const auto change = [&](const std::string& tip, std::string_view sound, const auto& make) {
      // Forgets earlier sounds, so that Played answers for this change alone.
      engine::SoundOutput::Current().ClearHistory();
      make();
      if (tip.empty()) {
        game.Run(0.5s);
        EXPECT_FALSE(game.Played(sound));
      } else {
        game.WaitFor(tip);
        EXPECT_TRUE(game.Played(sound)) << tip;
      }
      // No other signed number may be on the screen. This catches a difference worked out from a
      // misread text, such as 12.345 taken for twelve, and with an empty tip it forbids them all.
      for (const std::string& text : game.Texts()) {
        if (text.starts_with('+') || text.starts_with('-')) EXPECT_EQ(text, tip);
      }
      // A tip still fading would be found by the next change's search for signed texts.
      if (!tip.empty()) game.WaitUntilGone(tip);
    };
    // INCREASE adds to the total and EVALUATE replaces it. Gold goes from 12,345 to 12,495, silver
    // is set from 10,667 to 10,647 and shows -20, and setting gold to the 12,495 it already has
    // must stay silent.
    change("+150", "coin", [&] { user.SetGoldCoin(150, Enum_CoinsOp::INCREASE); });
    change("-20", "coin", [&] { user.SetSilverCoin(10'647, Enum_CoinsOp::EVALUATE); });
    change("", "coin", [&] { user.SetGoldCoin(12'495, Enum_CoinsOp::EVALUATE); });
    // addItem is given the new quantity, not the difference: 1,200 to 1,199 shows -1, then 1,201
    // shows +2, and 1,199 again shows -2, which leaves the amount that after expects.
    drinks.set_quantity(1'199);
    change("-1", "drink", [&] { user.addItem(drinks); });
    drinks.set_quantity(1'201);
    change("+2", "drink", [&] { user.addItem(drinks); });
    drinks.set_quantity(1'199);
    change("-2", "drink", [&] { user.addItem(drinks); });
    for (size_t i = 0; i < counters.size(); ++i) EXPECT_EQ(counters[i]->GetText(), after[i]);
  }
}

// The tutorial's hand waits 2 s, then takes 1 s to reach what it points at, and goes home.
TEST(MainMenu, TheTutorialHandMovesToTheEnergyDrinkButton) {
  Game game({.start = Start::kEmpty, .server = true, .edition = "phone"});
  LogInAsGuest(game);
  OpenMenu(game);
  game.Settle();
  const Ref<MainViewUI> menu = game.Find<MainViewUI>();
  Object& hand = *menu->go_tutorialAddEnegy;
  // Both places are read before the hand sets off, as its own position changes on the way.
  const Vec3 home = hand.Position(), target = menu->buttonAddDrink->GetObject().Position();
  const float way = Distance(home, target);
  // The distances below are judged as parts of this way, so it must not be zero.
  ASSERT_GT(way, 0);
  Tell(WndMessaeID::WndMessage_主页显示加能量引导,
       {Ref<Object>(&menu->buttonAddDrink->GetObject())});
  // The checks fall at 1.9 s, when the hand is still hidden, at 2.5 s, about halfway through the
  // move and clear of both ends, and at 3.1 s, when it is hidden again and back home.
  game.Run(1.9s);
  EXPECT_FALSE(hand.Active());
  game.Run(0.6s);
  EXPECT_TRUE(hand.Active());
  EXPECT_GT(Distance(hand.Position(), home), way / 4);
  EXPECT_GT(Distance(hand.Position(), target), way / 10);
  game.Run(0.6s);
  EXPECT_FALSE(hand.Active());
  EXPECT_LT(Distance(hand.Position(), home), way / 1000);
}

TEST(MainMenu, AnAdvertPaysOutEvenAfterItsTabHasGone) {
  struct Adverts : AvailableAdverts {
    // Keeps the callback instead of calling it, so the test decides when the advert ends.
    void Show(const std::string&, const engine::ServiceCallback& done) override { finish = done; }
    engine::ServiceCallback finish;
  };
  Game game({.start = Start::kEmpty, .server = true, .edition = "phone"});
  // The services take ownership in the next line. The plain pointer is kept only to reach finish,
  // and holds as long as that service is not replaced.
  auto* adverts = new Adverts;
  engine::Services::Current().adverts.reset(adverts);
  LogInAsGuest(game);
  const UserGlobalInfo& user = UserGlobalInfo::Instance();
  // Worked out before the payout, because collecting a reward can change adCoins as well as the
  // gold.
  const uint64_t expected = user.GoldCoins + user.adCoins;
  ASSERT_GT(user.adCoins, 0);
  OpenMenu(game);
  // The advert is started on the last tab and left running while the menu goes home, so its result
  // arrives when that page is no longer the active one.
  game.Click("Tab3").Click("Advert").Click("Tab0").Run(1s);
  adverts->finish(engine::ServiceResult::kSucceeded);
  game.Run(2s);
  EXPECT_EQ(user.GoldCoins, expected);
  // The last digit is left open, so any reading from 01:59:50 to 01:59:59 of the two-hour wait
  // fits.
  game.Click("Tab3").WaitFor("01:59:5");
}

// The next reward pays as much as the last, so the bar button shows the amount again once the wait
// that the server gave is over.
TEST(MainMenu, ARewardButtonShowsItsCoinsAgainOnceItsWaitIsOver) {
  Game game({.start = Start::kEmpty, .server = true, .edition = "phone"});
  engine::Services::Current().adverts.reset(new AvailableAdverts);
  LogInAsGuest(game);
  const UserGlobalInfo& user = UserGlobalInfo::Instance();
  // The text is built now because the payout sets adCoins to 0, and the button has to show this
  // same amount again later.
  const std::string coins = fmt::format("x{}", user.adCoins);
  ASSERT_GT(user.adCoins, 0);
  OpenMenu(game);
  game.Settle();
  const auto button = ZOR_UIManager::FindWindow(kMainMenuWindow)
                          ->GetObject()
                          .FindDeep("BarAdvert")
                          ->GetComponent<ElementMenuItemSampleItem>();
  // Checks the screen as well as the button's own parts: the coin goes with an amount, the clock
  // with a wait.
  const auto shows = [&](const std::string& text, bool coin, bool clock) {
    EXPECT_TRUE(game.Shows(text)) << text;
    EXPECT_EQ(button->textInfo->GetText(), text);
    EXPECT_EQ(button->goGold->Active(), coin) << text;
    EXPECT_EQ(button->goClock->Active(), clock) << text;
  };
  shows(coins, true, false);

  // As the server answers a collected reward: the new total, and the wait until the next.
  protobuf::PlayerInfoProtoc reply;
  // Here this field carries the wait in seconds. After 1.5 s of the 3 the button reads 00:00:01,
  // and after 3.5 s it is back to the coins.
  reply.set_diamonds(3);
  // The new total, not an amount to add, so the gold has to be exactly 1234 whatever it was
  // before.
  reply.set_goldcoins(1234);
  button->ProcessReward(reply.SerializeAsString(), Enum_FREECOINTYPE::AD);
  game.Run(1.5s);
  EXPECT_EQ(user.GoldCoins, 1234u);
  EXPECT_EQ(user.adCoins, 0);
  shows("00:00:01", false, true);
  game.Run(2s);
  shows(coins, true, false);
}

// The same on the others page, whose clock counts the wait of the game's own settings.
TEST(MainMenu, TheOthersPageShowsTheAdvertsCoinsAgainOnceItsWaitIsOver) {
  struct Adverts : AvailableAdverts {
    void Show(const std::string&, const engine::ServiceCallback& done) override { finish = done; }
    engine::ServiceCallback finish;
  };
  Game game({.start = Start::kEmpty, .server = true, .edition = "phone"});
  auto* adverts = new Adverts;
  engine::Services::Current().adverts.reset(adverts);
  LogInAsGuest(game);
  // The constants are handed out as const, so the cast is needed to shorten the wait to 3 s. It is
  // done before the advert pays out, when the wait begins.
  const_cast<ConstValue&>(ConstValue::Instance()).adRewardInterval = 3;
  const int coins = UserGlobalInfo::Instance().adCoins;
  ASSERT_GT(coins, 0);
  OpenMenu(game);
  game.Click("Tab3").WaitFor("adCoins");
  const Ref<MainViewOthers> page = game.Find<MainViewOthers>();
  EXPECT_EQ(page->textAdCoins->GetText(), fmt::format("X{}", coins));

  game.Click("Advert").Run(0.5s);
  adverts->finish(engine::ServiceResult::kSucceeded);
  // Halfway through the 3 s the amount is hidden and the clock reads 00:00:01. Two seconds later
  // the wait is over and the amount from before the payout is back.
  game.Run(1.5s);
  EXPECT_FALSE(game.Shows("adCoins"));
  EXPECT_EQ(game.TextOf("textAdRewardTimeLeft"), "00:00:01");
  game.Run(2s);
  EXPECT_TRUE(game.Shows("adCoins"));
  EXPECT_EQ(page->textAdCoins->GetText(), fmt::format("X{}", coins));
}

TEST(Settings, ApplyAtOnceAndSurviveARestart) {
  Game game;
  game.Click("buttonSetting").Settle().Click("toggleMusicClose").Click("Resolution2").Settle();
  EXPECT_FALSE(*SoundsManager::isMusicOn);
  EXPECT_EQ(engine::Screen::Instance().Width(), 1600);
  // The page itself has to change to German at once, without a restart.
  game.Click("languageChoice/buttonRight").WaitFor("Sprache");

  // The menu's German text shows that the language was saved, and the width below that the
  // resolution was too.
  game.Restart().WaitFor("Schnelles Spiel");
  EXPECT_EQ(engine::Screen::Instance().Width(), 1600);
  // Gives the music time to begin, so that its absence means it is still switched off.
  game.Run(1s);
  EXPECT_FALSE(game.Played("Audio/BG"));
  // The reset works at once as well: music plays again without a restart, and the frame rate
  // display and full screen are on.
  game.Click("buttonSetting").Settle().Click("buttonResetSettings").Run(0.5s);
  EXPECT_TRUE(game.Played("Audio/BG"));
  EXPECT_TRUE(GlobalGameSettings::IsShowFPS());
  EXPECT_TRUE(engine::Screen::Instance().FullScreen());
}

TEST(Settings, WorkByKeyboardAlone) {
  Game game({.start = Start::kEmpty});
  OpenPage(game, PageKeys::kDesktopSettings);
  // One step down leads to the music row, where Right switches it off.
  game.Press(Key::DownArrow).Press(Key::RightArrow);
  EXPECT_FALSE(GlobalGameSettings::IsMusicOn());
  // Left and right are the rows' own, so down has to lead through both columns.
  for (int row = 0; row < 5; ++row) game.Press(Key::DownArrow);
  // The five steps end on the style switch, which Return turns off.
  game.Press(Key::Return);
  EXPECT_FALSE(GlobalGameSettings::IsStyleCatoon());
}

TEST(Controls, ATakenKeySwapsAndSurvivesARestart) {
  Game game;
  // With no pad plugged in, the joystick button brings up a message instead of a page, and it has
  // to be closed before going on.
  game.Click("buttonOperation").Click("btnJoystick").WaitFor("No controller").Click("button1");
  // Return makes the focused slot 0 wait for a key. J already belongs to slot 5, so that slot
  // takes over W in exchange and no key serves two slots.
  game.Click("btnKeyboard").Settle().Press(Key::Return).Press(Key::J).Run(0.5s);
  // While a slot waits for a key, Escape only calls that off. The page stays open and Escape is
  // not taken as the new key.
  game.Press(Key::Return).Press(Key::Escape).Run(0.5s);
  EXPECT_EQ(game.ActiveWindow(), PageKeys::kKeyboardControls);

  game.Restart();
  EXPECT_EQ(SavedKey(0), static_cast<int>(Key::J));
  EXPECT_EQ(SavedKey(5), static_cast<int>(Key::W));
  // The reset swaps the two keys back and saves that without another restart.
  game.Click("buttonOperation").Click("btnKeyboard").Click("buttonRest");
  EXPECT_EQ(SavedKey(0), static_cast<int>(Key::W));
  EXPECT_EQ(SavedKey(5), static_cast<int>(Key::J));
}

TEST(Resolutions, OneForEachWidthOfTheDisplaysShape) {
  // The widest comes first and each width once, so 1920 at 60 and at 144 is a single entry, and
  // 1024 by 768 is left out beside a 1920 by 1080 display. In the last two rows the offer is made
  // of widths that the display does not list itself: 1680 by 1050 gets 1600, 1280 and 960, and 640
  // by 480 gets 960.
  const struct {
    std::vector<engine::DisplayMode> display;
    std::vector<int> widths;
  } cases[] = {
      {{{640, 360}, {1024, 768}, {1280, 720}, {1920, 1080, 60}, {1920, 1080, 144}}, {1920, 1280}},
      {{{800, 600}, {1024, 768}, {2560, 1080}}, {2560}},
      {{{1680, 1050}}, {1600, 1280, 960}},
      {{{640, 480}}, {960}},
  };
  for (const auto& [display, expected] : cases) {
    std::vector<int> widths;
    for (const engine::DisplayMode& mode : OfferedResolutions(display))
      widths.push_back(mode.width);
    EXPECT_EQ(widths, expected);
  }
}

// The credits start with the whole logo in sight, and end with the last line in sight.
TEST(Credits, StartWithTheWholeLogoAndEndWithTheLastLine) {
  Game game({.start = Start::kEmpty});
  OpenPage(game, PageKeys::kCredits);
  const auto credits = game.Find<MainViewDevelopmentTeam>();
  Object& block = credits->rectContent->GetObject();
  // The text block scrolls inside its parent, so the parent's area is what can be seen. It is read
  // once, while lies_within reads a part's area anew on each call because the parts move.
  const engine::Rect view = RectOf(block.Parent())->WorldRect();
  const auto lies_within = [&](const Ref<Object>& part) {
    const engine::Rect area = RectOf(part)->WorldRect();
    return area.min.y >= view.min.y && area.max.y <= view.max.y;
  };
  // The last child of the block is taken as the last line, so the order of the children matters
  // here.
  const Ref<Object> logo = block.FindDeep("Logo"), last = block.Child(block.ChildCount() - 1);
  game.Run(0.5s);
  EXPECT_TRUE(lies_within(logo));
  game.Picture("credits-start");
  // Stops 2 units short of the end position, so that the scroll need not reach it exactly, and
  // gives up after 60 s.
  game.RunUntil([&] { return credits->rectContent->AnchoredPosition().y >= credits->endY - 2; },
                60s);
  EXPECT_TRUE(lies_within(last)) << last->GetComponent<Text>()->GetText();
}

}  // namespace
}  // namespace soccer::test
