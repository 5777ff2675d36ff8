/*
 * Walks through the shell's pages and takes a named picture at each stop, with the fixture's cases
 * run once per edition. Each case builds its own Game for the edition in GetParam(), brings it to
 * a page, lets time run and hands Named() to the picture call. The desktop controls page stands
 * apart as a plain test, because it is shown for one edition only.
 */
#include <gtest/gtest.h>

#include "support/account.h"
#include "support/menu.h"
#include "ui/lobby/account/account_dialogs.h"
#include "ui/shell/page_keys.h"

namespace soccer::test {
namespace {

class ShellGallery : public testing::TestWithParam<std::string> {
 protected:
  // Puts the edition in front, so "login" becomes "desktop-login" or "phone-login" and the two
  // editions' pictures stay apart.
  std::string Named(const std::string& picture) const { return GetParam() + "-" + picture; }
};

TEST_P(ShellGallery, Start) {
  Game game({.server = true, .edition = GetParam()});
  game.Run(1s).Picture(Named("loading"));
  game.RunUntil([&] { return game.IsOpen(kLoginWindow); }).Picture(Named("login"));
}

TEST_P(ShellGallery, TabsAndPages) {
  Game game({.start = Start::kEmpty, .server = true, .edition = GetParam()});
  LogInAsGuest(game);
  OpenMenu(game);
  game.Run(1s).Picture(Named("home"));
  game.Click("Tab1").Picture(Named("offline-tab"));
  ZOR_UIManager::SendMessageToWindow(kMainMenuWindow, WndMessaeID::WndMessage_主页匹配进入);
  game.Click("Tab3").Picture(Named("more-tab"));
  // Ends the search that the message above began, before the subpages are opened.
  game.Click("buttonCancelMatching");
  OpenPage(game, PageKeys::kSettings);
  game.Picture(Named("settings")).Click("button_subPageReturn").Settle();
  OpenPage(game, PageKeys::kFeedback);
  game.Picture(Named("feedback")).Click("button_subPageReturn").Settle();
  OpenPage(game, PageKeys::kCredits);
  game.Run(6s).Snapshot(Named("credits"));
}

TEST_P(ShellGallery, HomeWithoutAServer) {
  Game game({.start = Start::kEmpty, .edition = GetParam()});
  OpenMenu(game);
  game.Run(1s).Picture(Named("home-offline"));
  OpenPage(game, "NotToBundle/UI/MainMenu/Main_HomePageDemoForApple");
  game.Run(1s).Picture(Named("home-two-ways"));
}

TEST_P(ShellGallery, TheTutorialLeadsANewUserToTeamCreation) {
  Game game({.start = Start::kEmpty, .server = true, .edition = GetParam()});
  LogInAsGuest(game, false);
  game.Open(kMainMenuWindow);
  game.Run(1.5s).Picture(Named("home-tutorial"));
  // The tutorial is followed by Return on the desktop and by a click at a fixed point on the
  // phone; both have to open team creation within 2 s.
  GetParam() == "desktop" ? game.Press(Key::Return) : game.ClickAt(Vec2(86, 31));
  game.RunUntil([&] { return game.IsOpen(PageKeys::kCreateTeam); }, 2s);
}

TEST_P(ShellGallery, AccountDialogs) {
  Game game({.start = Start::kEmpty, .edition = GetParam()});
  OpenMenu(game);
  DialogPopGuestToAccountItem::Show();
  game.Picture(Named("make-account")).Click("Cancel").Settle();
  DialogPopModifyPasswordItem::Show();
  game.Picture(Named("change-password"));
}

// The edition itself becomes the end of the test's name, so a new value may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Editions, ShellGallery, testing::Values("desktop", "phone"),
                         [](const auto& test) { return test.param; });

TEST(DesktopGallery, Controls) {
  Game game({.start = Start::kEmpty});
  game.PlugPad();
  OpenPage(game, PageKeys::kControls);
  game.Picture("desktop-controls").Click("btnKeyboard").Picture("desktop-controls-keyboard");
  game.Press(Key::Escape).Click("btnJoystick").Picture("desktop-controls-pad");
}

}  // namespace
}  // namespace soccer::test
