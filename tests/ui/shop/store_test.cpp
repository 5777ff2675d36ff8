/*
 * Drives the shop, my-items and jersey pages with clicks, taps, keys and pad buttons, and checks
 * both the texts on screen and the user's purse, ball, kit and worn gear. Each test builds its own
 * Shopper, so prices are subtracted from a known purse, 500 gold and 5000 silver unless the test
 * asks for another. The pages and the checks share the one object behind User(). Where a test logs
 * in again before checking, the values come from that login and not from what the page left in
 * memory. Steps are ordered by waiting for a text or for the screen to settle, since a later click
 * needs the window that an earlier one opened.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "foundation/windows/window_keys.h"
#include "gamedata/match_datas.h"
#include "gamedata/shop_datas.h"
#include "net/servercalls/shop_calls.h"
#include "support/match.h"
#include "ui/shell/main_menu/main_view_ui.h"
#include "ui/shell/page_keys.h"
#include "ui/shop/goods.h"
#include "ui/shop/shop_keys.h"
#include "ui/shop/shopper.h"
#include "ui/shop/store/item_preview.h"
#include "ui/shop/store/shop_row.h"
#include "ui/team/cards/player_card.h"
#include "ui/toolkit/ui.h"

namespace soccer::test {
namespace {

constexpr int kVelvetBoots = 3003;  // 1,200 silver
constexpr int kGripGloves = 30002;  // 1,000 silver
constexpr char kPreview[] = "NotToBundle/UI/Pop/PopItemPreview";

// Copies the ids out, so the result does not depend on the player object that a later login may
// replace. An unknown player id throws from at().
std::vector<std::string> Worn(uint64_t playerId) {
  const auto& ids = User().myPlayerDict.at(playerId)->list_boostequipment();
  return {ids.begin(), ids.end()};
}

// True for exactly one match: an item listed twice fails just as a missing one does.
bool Wears(const protobuf::SOCCER_PLAERR_INFO& player, const std::string& itemId) {
  return std::ranges::count(ShopDatas::GetEquipments(player, true), itemId,
                            &protobuf::Equipment::propid) == 1;
}

// Buys one of each item by direct request, without the shop page, so the purse has to cover the
// sum. The login at the end comes after the last purchase, so that User() reflects them all.
void Give(Shopper& game, std::initializer_list<int> itemIds) {
  for (const int id : itemIds) Ask<protobuf::MyItemList>(game, RequestBuyItem(id, 1));
  game.LogInAgain();
}

// The boots cost 1200 silver and the purse holds none, so the whole 120 gold has to be exchanged
// at 10 silver apiece to pay for them.
TEST(Shop, APurchaseShortOfSilverLeadsToTheExchange) {
  Shopper game(120, 0);
  OpenPage(game, kShopListWindow);
  game.Picture("shop-cloaks").Click("Boots").Picture("shop-boots");
  game.Click("Item3003/Foot/buy")
      .WaitFor("You need 1200 silver")
      .Click("button1")
      .WaitFor("buttonBuy");
  EXPECT_EQ(game.TextOf("text_coin"), "10");
  // Reducing at the lowest amount changes nothing, so the one step up gives 20; had it gone below
  // 10, the step up would end lower.
  game.Click("button_reduce").Click("button_add");
  EXPECT_EQ(game.TextOf("text_coin"), "20");
  // Holding the key runs the count up until it stops at 120, the gold in the purse.
  game.Picture("silver-exchange").Hold(Key::RightArrow, 3s);
  EXPECT_EQ(game.TextOf("text_count"), "120");
  game.Click("buttonBuy").WaitFor("Purchase complete").WaitUntilGone("Purchase complete");
  EXPECT_EQ(User().SilverCoins, 1200u);
  // With no gold left there is nothing more to exchange, so the button is off.
  EXPECT_FALSE(game.CanClick("buttonBuy"));

  game.Press(Key::Escape).Click("Item3003/Foot/buy");
  game.SeeNotice("Purchase complete");
  EXPECT_EQ(game.TextOf("text_itemCount"), "Owned: 1");
  EXPECT_TRUE(game.Shows("go_alreadyBugShow"));

  // This item is priced in gold, and the exchange spent it all. The refused purchase must leave
  // both coins at 0 after the login.
  game.Click("Item3005/Foot/buy").WaitFor("Not enough gold");
  game.LogInAgain();
  EXPECT_EQ(User().GoldCoins, 0u);
  EXPECT_EQ(User().SilverCoins, 0u);
}

TEST(Shop, KeysAloneBuyPreviewAndWear) {
  Shopper game;
  OpenPage(game, kShopListWindow);
  game.Settle()
      .Press(Key::E)
      .Settle()
      .Press(Key::Return)
      .WaitFor("copyGo")
      .Run(1s)
      .Picture("item-preview");
  const auto preview = game.Find<DialogPopItemPreviewItem>();
  // The list has six entries and wraps both ways: Q from index 0 lands on 5, and E from 5 returns
  // to 0.
  game.Press(Key::Q).Run(1s);
  EXPECT_EQ(preview->currentPlayListIndex, 5);
  game.Press(Key::E).Run(1s);
  EXPECT_EQ(preview->currentPlayListIndex, 0);
  game.Press(Key::Return);
  game.SeeNotice("Purchase complete");
  // A completed purchase closes the preview too. The gloves cost 1000, which leaves 4000 of 5000
  // silver.
  EXPECT_FALSE(game.IsOpen(kPreview));
  EXPECT_EQ(User().SilverCoins, 4000u);

  game.Press(Key::Q).Settle().Press(Key::Q).WaitFor("Owned30002").Settle();
  game.Press(Key::DownArrow)
      .Press(Key::Return)
      .Settle()
      .Press(Key::Return)
      .WaitFor("Take off")
      .Settle();
  game.Press(Key::Escape).WaitFor("itemList").Settle();
  game.LogInAgain();
  // No player was picked, so the gloves go to the first in the lineup.
  EXPECT_EQ(Worn(User().myLineupOrder().at(0)->playerid()), std::vector<std::string>{"30002"});
}

// Gloves being shown replace the keeper's own pair; anything else leaves that pair on. He must
// never end up with two pairs or none.
TEST(ItemPreview, AKeeperInBoughtGlovesWearsOnePairWhateverIsShown) {
  Shopper game;
  const auto& lineup = User().myLineupOrder();
  const auto keeper = std::ranges::find(lineup, protobuf::GK,
                                        [](const auto& player) { return player->position(); });
  ASSERT_NE(keeper, lineup.end());
  const int index = static_cast<int>(keeper - lineup.begin());
  (*keeper)->add_list_boostequipment(std::to_string(kGripGloves));

  // The keeper owns 30002. Showing boots keeps 30002, showing gloves 30003 puts those on instead,
  // and showing nothing keeps 30002.
  for (const auto& [shown, gloves] :
       {std::pair{std::vector<std::string>{std::to_string(kVelvetBoots)}, "30002"},
        {std::vector<std::string>{"30003"}, "30003"},
        {std::vector<std::string>{}, "30002"}}) {
    const auto preview = DialogPopItemPreviewItem::Show({}, shown, index);
    std::vector<std::string> worn;
    for (const protobuf::Equipment& item : preview->ShownEquipment(index)) {
      if (item.proptype() == protobuf::Equipment::Gloves) worn.push_back(item.propid());
    }
    EXPECT_EQ(worn, std::vector<std::string>{gloves}) << testing::PrintToString(shown);
    game.Run(1s).Picture("preview-keeper-" + (shown.empty() ? "own" : shown.front()));

    // While a model is being dressed, E still turns the one on the stand.
    preview->ButtonSwitch(false);
    const Ref<Object> stand = preview->uiShowPlayerInfo->GetPlayerPosTS();
    const float yaw = stand->LocalEulerAngles().y;
    game.Press(Key::E);
    // One press turns the stand by -3 degrees. Adding 357 keeps the sum positive for fmod: a yaw
    // of 180 gives 537 and so 177, and a yaw of 1 gives 358.
    EXPECT_NEAR(stand->LocalEulerAngles().y, std::fmod(yaw + 357, 360.f), 0.01f);
    // The next round opens its own preview, so this one has to be gone first.
    preview->DestoryItSelfNow();
    game.Settle();
  }
}

TEST(Shop, ThePadBuysABallWhereAStrayClickDoesNot) {
  Shopper game;
  OpenPage(game, kShopListWindow, 4);
  // A click on the row itself only selects the ball: the panel names it, but the silver stays at
  // 5000.
  game.Click("Item20003").Run(1s);
  EXPECT_EQ(game.TextOf("text_itemName"), "Retro Ball");
  EXPECT_EQ(User().SilverCoins, 5000u);
  // Right and then left shoulder goes one tab on and back again, so the pad buys from the tab the
  // test began on.
  game.Press(PadButton::kRightShoulder).Settle().Press(PadButton::kLeftShoulder).Settle();
  // The price spent sinks from the silver counter, where nothing of the page lies under it.
  game.Press(PadButton::kSouth).WaitFor("Purchase complete").Run(0.8s).Snapshot("shop-spent");
  game.WaitUntilGone("Purchase complete").Settle();
  EXPECT_EQ(User().SilverCoins, 5000u - 800);
}

TEST(Shop, OnPhonesAVipPaysTheFlooredPriceAndABallIsSoldOnce) {
  Shopper game(500, 5000, "phone");
  User().isVip = true;
  // A VIP pays nine tenths, rounded down: 99 gives 89.1 and so 89, 15 gives 13.5 and so 13, and 1
  // gives 0.
  for (const auto& [list, vip] : {std::pair{99, 89}, {15, 13}, {1, 0}, {10, 9}})
    EXPECT_EQ(VipPrice(list), vip);
  OpenPage(game, kShopListWindow, 6);
  game.Picture("shop-props-phone");
  EXPECT_EQ(game.Find<ElementShopItemInfoItem>()->priceFinal, 18);

  // The page stays open here, so the row has to follow the change by itself, from 18 back to the
  // list price of 20.
  User().SetVip(0);
  game.Settle();
  EXPECT_EQ(game.Find<ElementShopItemInfoItem>()->priceFinal, 20);
  // Bought from its own button, the ball fills the panel; the highlight stays on the first row.
  game.Tap("Balls").Tap("Item20003/Foot/buy");
  game.SeeNotice("Purchase complete");
  EXPECT_EQ(game.TextOf("text_itemName"), "Retro Ball");
  EXPECT_TRUE(game.Shows("Item20002/go_bgHighlight"));
  EXPECT_FALSE(game.Shows("Item20003/go_bgHighlight"));
  EXPECT_EQ(game.TextOf("button_buy"), "Owned");
  EXPECT_FALSE(game.CanClick("button_buy"));

  game.Tap("My items").Tap("Owned20003/goButtons/use").WaitFor("In use").Picture("my-items-phone");
  EXPECT_EQ(User().myBallId, 20003);
  // Tapping the button of the ball in use puts it away, and 0 stands for no chosen ball.
  game.Tap("Owned20003/goButtons/used").WaitUntilGone("In use");
  EXPECT_EQ(User().myBallId, 0);
}

// The Gloves tab hides the boots, yet taking the gloves off there must not drop the boots from
// what the player wears.
TEST(MyItems, TakingGlovesOffOnAFilteredTabLeavesTheBootsOn) {
  Shopper game;
  OpenPage(game, PageKeys::kMyItems);
  game.Run(1s).Click("Cloaks").Picture("my-items-empty").Press(Key::Escape).Run(1s);
  Give(game, {kVelvetBoots, kGripGloves, 5001, 6002});
  const uint64_t wearer = User().myLineupOrder().at(1)->playerid();
  const auto stepToWearer = [&] {
    // The label counts from 1, so lineup index 1 reads "2/6". Six steps go once round the team,
    // which ends the loop even if the label never matches.
    for (int steps = 0; steps < 6 && game.TextOf("textPlayerPos") != "2/6"; ++steps)
      game.Click("buttonRight").Settle();
  };

  OpenPage(game, PageKeys::kMyItems);
  stepToWearer();
  game.Click("Owned3003/goButtons/getOn")
      .Click("Owned30002/goButtons/getOn")
      .Run(1s)
      .Picture("my-items");
  game.Press(Key::Escape).Run(1s);
  game.LogInAgain();
  ASSERT_EQ(Worn(wearer).size(), 2u);

  OpenPage(game, PageKeys::kMyItems);
  // The page opens on another player, for whom the gloves show as a team-mate's; only after
  // stepping to the wearer can they be taken off.
  game.Click("Gloves").WaitFor("Worn by a team-mate");
  stepToWearer();
  game.Click("Take off").Press(Key::Escape).Run(1s);
  game.LogInAgain();
  EXPECT_EQ(Worn(wearer), std::vector<std::string>{"3003"});

  ZOR_UIManager::DestroyAllNormalWindows();
  User().SetOnlineMode(0);
  KickOff(game, {.user_plays = false, .screens = false}).Run(1s).Snapshot("boots-in-a-match");
  // The boots must also reach the match's own player data, at the same index 1 as in the lineup.
  EXPECT_TRUE(Wears(*MatchDatas::Instance().listUserPlayerInfo.at(0)->players.at(1), "3003"));
}

TEST(MyItems, OpensOnTheAskedPlayerWhoTakesADroppedDrink) {
  Shopper game;
  Give(game, {10001});
  const int drinks = User().GetAttackPropNumFromPropId(10001);
  OpenPage(game, PageKeys::kMyItems);
  ZOR_UIManager::SendMessageToWindow(PageKeys::kMyItems,
                                     WndMessaeID::WndMessage_我的信息弹出框进入装备界面,
                                     {nullptr, User().myLineupOrder().at(3)->playerid()});
  // Lineup index 3 reads as "4/6", since the label counts from 1.
  EXPECT_EQ(game.Run(1s).TextOf("textPlayerPos"), "4/6");
  game.Drag("buttonDrink", "equipPlayerLarge").Run(1s);
  EXPECT_EQ(User().GetAttackPropNumFromPropId(10001), drinks - 1);
}

TEST(Jerseys, EachTabChangesItsOwnKit) {
  Shopper game;
  OpenPage(game, PageKeys::kClothShop);
  game.Picture("jerseys");
  // The jersey already worn at home cannot be bought again.
  EXPECT_FALSE(game.CanClick("Item1100/Foot/buy"));
  // button2 declines the purchase, so the home kit stays 1100; button1 accepts it further down.
  game.Click("Item1102/Foot/buy").Click("button2").Settle();
  EXPECT_EQ(User().homeGameClothId, 1100);

  game.Click("Item1102/Foot/button_Preview")
      .Run(1s)
      .Picture("jersey-preview")
      .Click("copyGo/buy(Clone)")
      .Click("button1");
  game.WaitFor("new jersey").Click("button1").Settle();
  // The two jerseys have changed places: the old one is on offer again and the new one is not.
  EXPECT_TRUE(game.CanClick("Item1100/Foot/buy"));
  EXPECT_EQ(game.TextOf("Item1100/Foot/priceInfo/originalPrice"), "Free") << "not a price of 0";
  EXPECT_FALSE(game.CanClick("Item1102/Foot/buy"));
  game.Picture("jerseys-changed");
  EXPECT_TRUE(Wears(*User().myLineupOrder().at(2), "1102"));

  game.Press(Key::Q).Settle();
  // Only gold prices show the gold coin; the free jersey shows none.
  for (const auto& [jersey, coin] :
       {std::pair{"1001", ""}, {"1002", "silverCoinIcon"}, {"1005", "goldCoinIcon"}}) {
    const auto rows =
        ZOR_UIManager::Instance().GetObject().GetComponentsInChildren<ElementShopItemInfoItem>();
    const auto row =
        std::ranges::find(rows, jersey, [](const auto& r) { return r->m_equip.propid(); });
    ASSERT_NE(row, rows.end()) << jersey;
    const Ref<Image> shown = (*row)->imagePrice;
    // A hidden icon counts as no coin, whatever sprite it still carries.
    EXPECT_EQ(shown->GetObject().Active() ? std::string(shown->sprite.Name()) : "", coin) << jersey;
  }
  game.Click("Item1005/Foot/buy").Click("button1").WaitFor("new jersey");
  game.LogInAgain();
  // The away purchase must leave the home kit alone. Jersey 1102 took 900 silver and 1005 took 40
  // gold.
  EXPECT_EQ(User().homeGameClothId, 1102);
  EXPECT_EQ(User().awayGameClothId, 1005);
  EXPECT_EQ(User().SilverCoins, 5000u - 900);
  EXPECT_EQ(User().GoldCoins, 500u - 40);
}

// A prop is used up in matches, so its row, which tells how long a bought item lasts, does not
// promise that it is kept for good.
TEST(Shop, OnPhonesAPropDoesNotClaimToBePermanent) {
  Shopper game(500, 5000, "phone");
  const int owned = User().GetAttackPropNumFromPropId(10006);
  ASSERT_GT(owned, 0);
  OpenPage(game, kShopListWindow);
  game.Tap("Props").Settle().Tap("Item10006").Settle().Picture("shop-props-phone");
  EXPECT_EQ(game.TextOf("text_itemCount"), fmt::format("Owned: {}", owned));
  EXPECT_THAT(game.Texts(), testing::Contains(Localization::GetText("无期限")));
  EXPECT_FALSE(game.Shows("Permanent"));
}

// A 20-silver Banana Peel bought where the bar writes "2.667" costs 20 on the bar, not a rise.
TEST(Shop, APurchaseIsCountedOnTheBarInTheLanguagesOwnNumbers) {
  Shopper game(500, 2667, "phone");
  *Localization::currentLocalizationType = LocalizationType::GER;
  CommonTool::UpdateAllTextToCurrentLanguage();
  OpenPage(game, kShopListWindow, 6);
  const Ref<Text> silver = game.Find<MainViewUI>()->textSilver;
  EXPECT_EQ(silver->GetText(), "2.667");
  game.Tap("Item10006/Foot/buy").WaitFor("-20");
  EXPECT_EQ(silver->GetText(), "2.647");
  EXPECT_EQ(User().SilverCoins, 2647u);
  // A drop from 2.667 to 2.647 must not be announced as a gain, so no text may start with a plus.
  for (const std::string& text : game.Texts()) EXPECT_FALSE(text.starts_with('+')) << text;
}

TEST(Shop, ThePagesFitInEveryLanguage) {
  Shopper game;
  Give(game, {kGripGloves, 20003});
  using enum LocalizationType;
  for (const auto& [language, name] :
       {std::pair{GER, "de"}, {ES, "es"}, {JP, "jp"}, {KR, "kr"}, {ZHS, "zh"}}) {
    *Localization::currentLocalizationType = language;
    CommonTool::UpdateAllTextToCurrentLanguage();
    for (const std::string_view key :
         {kShopListWindow, PageKeys::kMyItems, PageKeys::kClothShop, PageKeys::kClubList,
          PageKeys::kRankings, PageKeys::kStatistics}) {
      OpenPage(game, key, 6);
      // The picture takes the part of the key after its first underscore. Without one, find gives
      // npos, adding 1 wraps to 0, and the whole key is used.
      game.Run(0.5s).Picture(fmt::format("shop-{}-{}", name, key.substr(key.find('_') + 1)));
      game.Press(Key::Escape).Run(0.5s);
    }
  }
}

}  // namespace
}  // namespace soccer::test
