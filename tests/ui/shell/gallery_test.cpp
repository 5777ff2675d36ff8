#include <gtest/gtest.h>

#include "support/account.h"
#include "support/menu.h"

namespace soccer::test {
namespace {

class ShellGallery : public testing::TestWithParam<std::string> {};

TEST_P(ShellGallery, Tabs) {
  const std::string edition = GetParam();
  Game game({.start = Start::kEmpty, .server = true, .edition = edition});
  LogInAsGuest(game);
  OpenMenu(game);
  game.Run(1s).Picture(edition + "-home");
  game.Click("Tab1").Picture(edition + "-offline-tab");
  game.Click("Tab3").Picture(edition + "-more-tab");
}

TEST_P(ShellGallery, HomeWithoutAServer) {
  Game game({.start = Start::kEmpty, .edition = GetParam()});
  OpenMenu(game);
  game.Run(1s).Picture(GetParam() + "-home-offline");
}

INSTANTIATE_TEST_SUITE_P(Editions, ShellGallery, testing::Values("desktop", "phone"),
                         [](const auto& test) { return test.param; });

}  // namespace
}  // namespace soccer::test
