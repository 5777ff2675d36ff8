/*
 * Logs a guest in to a server-backed game with 1000 gold and 10000 silver, then lets squad tests
 * add a reserve, open the team page and click its cards. The constructor stores the account that
 * AddReserve logs in with again. OpenTeam has to run before Starter, which reads the page it
 * stores.
 */
#pragma once

#include <gtest/gtest.h>

#include "net/servercalls/shop_calls.h"
#include "net/servercalls/team_calls.h"
#include "support/account.h"
#include "support/menu.h"
#include "ui/team/cards/player_card.h"
#include "ui/team/my_team_page.h"
#include "ui/toolkit/ui.h"

namespace soccer::test {

inline UserGlobalInfo& Profile() { return UserGlobalInfo::Instance(); }

inline Vec2 PixelOf(Ref<Component> part) { return RectOf(part)->ScreenRect().Center(); }

inline void WaitForCards(Game& game) {
  // The three frames give the page time to raise its messages; the check could otherwise pass at
  // once, before there is one to wait for.
  game.RunFrames(3).RunUntil([] { return ZOR_UIManager::Instance().CheckDepthMessageEmpty(); });
  game.Settle();
}

// A logged-in user with a team, on the team page.
class SquadTest : public testing::Test {
 protected:
  using Card = MainViewUIShowPlayerInfo::Card;

  explicit SquadTest(std::string edition = "desktop")
      : game({.start = Start::kEmpty, .server = true, .edition = std::move(edition)}) {
    account = LogInAsGuest(game);
    SetPurse(1000, 10000);
  }

  void SetPurse(int gold, int silver) {
    EditUser(game, [=](protobuf::StoredUser& user) {
      user.mutable_profile()->set_goldcoins(gold);
      user.mutable_profile()->set_silvercoins(silver);
    });
  }

  // Returns his id.
  uint64_t AddReserve() {
    // The new player's id comes from the server's reply, which is kept across the second login.
    const auto reply =
        Ask<protobuf::AddSoccerPlayerResult>(game, RequestCreatePlayer(*DrawFounders().back()));
    LogIn(game, account);
    return reply.player().playerid();
  }

  void OpenTeam() {
    page = OpenPage<MainViewMyTeam>(game, kMyTeamWindow);
    WaitForCards(game);
  }

  Card Starter(int slot) { return page->CardIn(page->GetCurrFormationTransform().at(slot)); }
  void Choose(Card card) { game.Settle().ClickAt(PixelOf(card)); }
  void OpenMenuOf(Card card) {
    game.Settle()
        .ClickAt(PixelOf(RectOf(card->GetObject().FindDeep("PlayerMenu(Clone)"))))
        .Settle();
  }

  Game game;
  std::string account;
  Ref<MainViewMyTeam> page;
};

class PhoneSquadTest : public SquadTest {
 protected:
  PhoneSquadTest() : SquadTest("phone") {}
};

}  // namespace soccer::test
