/*
 * Takes the transfer market from both sides: listing, withdrawing, browsing and signing, partly
 * through the pages and partly through direct server calls. Profile() takes no game as an argument
 * and speaks for the user who logged in last, so ids and squads of an earlier user are saved
 * before the next login. A second login with the same account serves to check what the server
 * kept, apart from what the page shows.
 */
#include <set>

#include "engine/render/texture.h"
#include "gamedata/shop_datas.h"
#include "net/servercalls/player_calls.h"
#include "ui/team/cards/upgrade_card.h"
#include "ui/team/market/other_user_dialogs.h"
#include "ui/team/market/transfer_market_page.h"
#include "ui/team/squad_fixture.h"

namespace soccer::test {
namespace {

// The list is still empty when the page opens, so this waits first for entries and then for their
// cards. Callers can count the entries straight away.
Ref<MainViewTransferMarket> OpenMarket(Game& game) {
  const auto market = OpenPage<MainViewTransferMarket>(game, kTransferMarketWindow);
  game.RunUntil([&] { return !market->listShowPlayerItems.empty(); });
  WaitForCards(game);
  return market;
}

TEST_F(SquadTest, OneUserListsAReserveAndAnotherSignsHim) {
  const uint64_t reserve = AddReserve();
  OpenTeam();
  OpenMenuOf(page->CardOf(reserve));
  // One press on button_add leads to a price of 61, which the tag shows afterwards and the buyer
  // pays in the end.
  game.Click("Sell").Click("button_add").Picture("asking-price").Click("buttonOk").Run(2.5s);
  OpenMenuOf(page->CardOf(reserve));
  EXPECT_EQ(game.TextOf("goListed/PriceTag"), "61");
  game.Picture("player-menu-listed");

  // The second game uses the first one's server, so the listing made above is on offer to the
  // guest who logs in here. From that login on, Profile() means the buyer.
  Game buyer({.start = Start::kEmpty, .server_of = &game, .pictures = true, .seed = 2});
  LogInAsGuest(buyer);
  // The server belongs to the first game, which is why it is passed along with the buyer. The
  // other home jersey lets the signed player's picture differ from the one in the market.
  EditUser(
      buyer, [](protobuf::StoredUser& user) { user.mutable_profile()->set_homegameclothid(1003); },
      &game);
  const uint64_t gold = Profile().GoldCoins;
  const auto team = OpenPage<MainViewMyTeam>(buyer, kMyTeamWindow);
  WaitForCards(buyer);
  buyer.Click("btnTransferMarket").WaitFor("goDetail").Run(3s).Picture("market");
  // This refers to the page's live list and the iterator found next points into it, so both are
  // used before the signing can change the list.
  const auto& listed = buyer.Find<MainViewTransferMarket>()->listShowPlayerItems;
  const auto his = std::ranges::find_if(
      listed, [&](const auto& card) { return card->PlayerInfo->playerid() == reserve; });
  ASSERT_NE(his, listed.end());
  buyer.Click(fmt::format("UpdateInfo: {}  {}", reserve, (*his)->PlayerInfo->nickname()));
  buyer.Run(1s).Picture("sign-player");
  // The texture is kept now because the market page is left before the comparison.
  const auto in_market_kit = buyer.Find<MainViewTransferMarket>()->imageHead->texture;
  buyer.Click("sign").WaitFor("Signed").Run(1s).Click("button1").Run(1s).Press(Key::Escape).Run(1s);
  EXPECT_EQ(Profile().GoldCoins, gold - 61);
  ASSERT_TRUE(team->CardOf(reserve));
  // The encoded pictures are compared, since two texture objects could differ and still look
  // alike. EXPECT_FALSE around the comparison keeps a failure from printing both files byte by
  // byte.
  EXPECT_FALSE(team->CardOf(reserve)->image_Player->texture->EncodePng() ==
               in_market_kit->EncodePng());
  buyer.Picture("my-team-signing");

  // This login makes Profile() the seller's again, and the sold reserve must be gone from his
  // squad.
  LogIn(game, account);
  EXPECT_FALSE(Profile().myPlayerDict.contains(reserve));
}

TEST_F(SquadTest, AListedPlayerCanBeWithdrawn) {
  const uint64_t reserve = AddReserve();
  OpenTeam();
  // The same card is used throughout, so its listing mark must follow the sale and the withdrawal
  // in place.
  const Card card = page->CardOf(reserve);
  OpenMenuOf(card);
  game.Click("Sell").Click("buttonOk").Run(2.5s);
  EXPECT_TRUE(card->isTransfer->GetObject().Active());
  OpenMenuOf(card);
  game.Click("Withdraw").Run(2.5s);
  EXPECT_FALSE(card->isTransfer->GetObject().Active());
  OpenMenuOf(card);
  EXPECT_TRUE(game.CanClick("Sell"));
}

TEST_F(SquadTest, TheKeysPageThroughTheMarketAndFilterIt) {
  const auto market = OpenMarket(game);
  EXPECT_EQ(market->listShowPlayerItems.size(), 12);
  // Three rows down is far enough for the page to fetch a second dozen, which takes the list from
  // 12 to 24.
  for (int row = 0; row < 3; ++row) game.Press(Key::DownArrow).Run(1s);
  WaitForCards(game);
  EXPECT_EQ(market->listShowPlayerItems.size(), 24);

  game.Press(Key::Q).Run(1s);
  WaitForCards(game);
  // An empty list would let the loop below pass without checking a single card.
  ASSERT_FALSE(market->listShowPlayerItems.empty());
  for (const auto& card : market->listShowPlayerItems)
    EXPECT_EQ(card->PlayerInfo->position(), protobuf::SS);
  market->RequestMore();
  game.WaitFor("That is all");
}

// The market's own players have names that no squad drawn from the names table has, and no two of
// them share one, also after signings bring new ones; the user's own listing is not offered to him.
TEST_F(SquadTest, TheMarketOffersEachNameOnceAndNoneOfTheUsersOwn) {
  const uint64_t reserve = AddReserve();
  Ask<protobuf::AddSoccerPlayerResult>(game, RequestAddPlayerToTransferMarket(reserve, 80));
  // Gold and places are raised so that no signing is refused: six starters, the reserve and five
  // signings make 12, below the limit of 20.
  EditUser(game, [](protobuf::StoredUser& user) {
    user.mutable_profile()->set_goldcoins(1'000'000);
    user.mutable_profile()->mutable_dailygameinfo()->set_maxplayernum(20);
  });
  // Asked again after the signings because they change the offer. That one answer holds the whole
  // market is checked below by comparing amount() with the number of players received.
  const auto browse = [&] {
    return Ask<protobuf::TransferMarketPlayers>(game, RequestTransferMarket(0, 100, -1));
  };
  for (int signing = 0; signing < 5; ++signing) {
    // This must be a copy: browse() returns a temporary, and a reference to its players would
    // dangle after this statement.
    const auto players = browse().players();
    const auto house = std::ranges::find_if(
        players, [&](const auto& player) { return player.playerid() != reserve; });
    Ask<protobuf::AddSoccerPlayerResult>(game, RequestSignMarketPlayer(house->playerid()));
  }

  // The squad is read after the signings, so the five new names are among those the market may no
  // longer offer.
  std::set<std::string> squad, table;
  for (const auto& [id, player] : Profile().myPlayerDict) squad.insert(player->nickname());
  for (const PlayerName& row : ShopDatas::ListPlayerName()) table.insert(row.name);
  const protobuf::TransferMarketPlayers market = browse();
  EXPECT_EQ(market.amount(), market.players_size());
  std::set<std::string> seen;
  for (const auto& player : market.players()) {
    SCOPED_TRACE(player.nickname());
    EXPECT_NE(player.playerid(), reserve);
    // insert reports false in second when the name is already in the set, which exposes a
    // duplicate.
    EXPECT_TRUE(seen.insert(player.nickname()).second) << "twice";
    EXPECT_FALSE(squad.contains(player.nickname()));
    EXPECT_FALSE(table.contains(player.nickname()));
  }
  EXPECT_EQ(seen.size(), 60u);
}

TEST_F(PhoneSquadTest, ASigningIsRefusedWithoutTheGoldOrAPlace) {
  SetPurse(10, 0);
  const auto market = OpenMarket(game);
  game.Run(3s).Picture("market-phone").Tap("button_buy").WaitFor(Localization::GetText("10017"));
  game.Tap("button1").Run(1s);

  // Gold is now plentiful, but a limit of six equals the size of the squad, so the refusal must
  // come from the missing place.
  EditUser(game, [](protobuf::StoredUser& user) {
    user.mutable_profile()->set_goldcoins(9000);
    user.mutable_profile()->mutable_dailygameinfo()->set_maxplayernum(6);
  });
  game.Tap("button_buy").WaitFor("Your squad is full");
  EXPECT_EQ(market->listShowPlayerItems.size(), 12);
  // Logging in again shows that the refused signings took neither gold nor a place on the server.
  LogIn(game, account);
  EXPECT_EQ(Profile().GoldCoins, 9000);
  EXPECT_EQ(Profile().myPlayerDict.size(), 6);
}

TEST_F(SquadTest, AnotherUsersTeamIsShownAndHeCanBeWrittenTo) {
  // The id and the line-up are copied before the guest logs in, because Profile() then describes
  // the guest.
  const int other = Profile().myUserId;
  const PlayerList squad = Profile().myLineupOrder();
  LogInAsGuest(game);
  OpenMenu(game);
  const auto dialog = DialogPopOtherPlayerInfoItem::Show();
  dialog->setPlayersInfo(squad, "Quay Rovers", true, 42, 1250, 65, other);
  game.Run(1s);
  WaitForCards(game);
  ASSERT_EQ(dialog->goList->ChildCount(), 6);
  game.Type("inputContent", "Good game").Picture("other-user").Click("btnMail");
  game.RunUntil([&] { return dialog->inputContent->GetText().empty(); }, 2s).Run(1.5s);

  game.ClickAt(PixelOf(RectOf(dialog->goList->Child(2)))).Run(2s).Picture("other-player");
  EXPECT_FALSE(game.CanClick("sign"));
  game.Press(Key::Escape).Run(1s);
  // Putting the reader's own id into the open dialog makes the same mail button address himself,
  // which has to be refused.
  dialog->userId = Profile().myUserId;
  game.Click("btnMail").WaitFor("write to yourself").Run(1.5s);

  DialogPopOtherPlayerSkillItem::ShowOtherPlayerSkill(kZero, squad[0]);
  game.WaitFor(std::to_string(squad[0]->playerid())).Picture("other-player-skills");
}

}  // namespace
}  // namespace soccer::test
