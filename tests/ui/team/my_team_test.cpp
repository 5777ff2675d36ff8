/*
 * Plays through the team page with mouse, keys, touch and pad: arranging the line-up,
 * substitutions, shirt numbers, the tour, hiring and releasing, and the dialogs for the team's
 * name and ground. A gesture is made on a card, and the result is read from the line-up in
 * Profile() as well as from the cards. Starters are looked up by slot and reserves by player id,
 * since a swap moves players between cards. Where a change has to last, the test logs in again
 * with the same account and reads the profile afresh.
 */
#include "gamedata/create_player_ui_data.h"
#include "gamedata/shop_datas.h"
#include "support/hands.h"
#include "ui/shell/page_keys.h"
#include "ui/shell/services/base_sdk_platform.h"
#include "ui/team/dialogs/reserves_dialog.h"
#include "ui/team/dialogs/team_name_dialog.h"
#include "ui/team/formation/formation_drag.h"
#include "ui/team/shirt_numbers_page.h"
#include "ui/team/squad_fixture.h"

namespace soccer::test {
namespace {

// Ids can be compared after a swap, a login or a restart, when pointers to the players may have
// changed. The starters come first, at 0 to 5, and the bench follows.
std::vector<uint64_t> LineupIds() {
  std::vector<uint64_t> ids;
  for (const SharedPlayer& player : Profile().myLineupOrder()) ids.push_back(player->playerid());
  return ids;
}

// This test builds its own empty game instead of using the squad fixture, because the squad has to
// be created on the page itself.
TEST(FirstSquad, IsCreatedRearrangedAndStillThereAfterARestart) {
  Game game({.start = Start::kEmpty, .server = true, .pictures = true});
  const std::string account = LogInAsGuest(game, false);
  const auto page = OpenPage<MainViewMyTeam>(game, kMyTeamWindow);
  WaitForCards(game);
  game.Picture("my-team-empty").Click("buttonCreatePlayer").WaitFor("btnCreate").Run(1s);
  WaitForCards(game);
  game.Click("btnCreate").Run(2s);
  WaitForCards(game);

  // The slot is looked up at each call, so after a drag or a substitution the same number gives
  // the card that lies there now.
  const auto card = [&](int slot) { return page->CardIn(page->GetCurrFormationTransform()[slot]); };
  for (int slot = 0; slot < 6; ++slot) ASSERT_TRUE(card(slot) && card(slot)->image_Player->texture);
  EXPECT_EQ(card(0)->PlayerInfo->position(), protobuf::GK);
  game.Picture("my-team");

  std::vector<uint64_t> order = LineupIds();
  // The keeper may not leave his goal: the drag is answered with a message, and the order of ids
  // must stay as it was.
  game.Drag(PixelOf(card(0)), PixelOf(card(5))).WaitFor(Localization::GetText("GK位置不对"));
  game.Click("button1").Run(1s);
  EXPECT_EQ(LineupIds(), order);
  game.Drag(PixelOf(card(1)), PixelOf(card(5))).Run(0.5s);
  // The expected order is swapped by hand, so the comparison proves that places 1 and 5 changed
  // and the other four did not.
  std::swap(order[1], order[5]);
  EXPECT_EQ(LineupIds(), order);

  game.Click("btnPlayerNumber").WaitFor("Number2");
  WaitForCards(game);
  // Choosing 1 and then 7 moves the keeper's shirt to the second number. The same 7 is read from
  // the stored player after the restart.
  game.Click("Number1").Picture("shirt-numbers").Click("Number7").Press(Key::Escape).Run(2s);
  EXPECT_EQ(card(0)->textNumber->GetText(), "No.7");

  *BaseSDKPlatform::isGuest = true;  // as the login page's guest button leaves it
  DialogPopCreateTeamItem::showPopCreateTeam();
  game.Run(1s);
  EXPECT_TRUE(game.Shows("buttonGuestExchangeAccount")) << "a guest may change accounts";
  EXPECT_FALSE(game.Shows("buttonModifyPassword") || game.Shows("buttonExchangeAccount"));

  game.Restart();
  LogIn(game, account);
  EXPECT_EQ(LineupIds(), order);
  EXPECT_EQ(Profile().myPlayerDict.at(order[0])->playernumber(), 7);
}

TEST_F(SquadTest, EveryPlayerShowsOnceInEachFormationAfterASubstitution) {
  const uint64_t reserve = AddReserve();
  OpenTeam();
  // With a reserve on the bench the button is hidden. The test that releases a reserve waits for
  // it to come back.
  EXPECT_FALSE(game.Shows("btnTransferMarket"));
  // Both formations are shown once before the substitution, so the cards each already has must be
  // brought up to date by it.
  game.Click("1-3-1").Run(1s).Click("2-1-2").Run(1s);
  Choose(page->CardOf(reserve));
  Choose(Starter(4));
  EXPECT_EQ(Starter(4)->PlayerInfo->playerid(), reserve);

  for (const char* formation : {"1-3-1", "2-1-2"}) {
    game.Click(formation).Run(1s);
    // A multiset keeps repeats, so a player shown on two cards makes the comparison fail. A plain
    // set would hide him.
    std::multiset<uint64_t> shown;
    for (const Card& card : page->GetObject().GetComponentsInChildren<MainViewUIShowPlayerInfo>())
      shown.insert(card->PlayerInfo->playerid());
    const std::vector<uint64_t> all = LineupIds();
    EXPECT_EQ(shown, std::multiset(all.begin(), all.end())) << formation;
  }
}

TEST_F(SquadTest, RightFromTheGroundButtonGoesToTheLastButOneStarterInEveryFormation) {
  OpenTeam();
  for (const char* formation : {"2-1-2", "1-3-1", "1-2-2", "1-1-3", "2-1-2"}) {
    game.Click(formation).Run(1s);
    WaitForCards(game);
    // Fetched after the formation was clicked, because each formation has its own slots. With six
    // of them, size() - 2 is slot 4.
    const auto& slots = page->GetCurrFormationTransform();
    const uint64_t expected = page->CardIn(slots.at(slots.size() - 2))->PlayerInfo->playerid();
    page->btnUpgrateCourt->Select();
    game.Press(Key::RightArrow).Settle();
    const auto card = TeamUIBase::SelectedCard();
    ASSERT_TRUE(card) << formation;
    EXPECT_EQ(card->PlayerInfo->playerid(), expected) << formation;
  }
  // After the player of that slot changes places with another field player, it follows the slot,
  // not the player who left it.
  const auto& slots = page->GetCurrFormationTransform();
  const int last_but_one = static_cast<int>(slots.size()) - 2;
  const SharedPlayer leaving = Starter(last_but_one)->PlayerInfo;
  // The search starts at 1 to leave out the keeper's slot, then passes over the slot itself and
  // those that do not accept the leaving player's position. If none fitted, at() would throw
  // instead of reading past the end.
  int other = 1;
  while (other == last_but_one ||
         !slots.at(other)->GetComponent<OtherAllowPosition>()->isAllow(leaving->position()))
    ++other;
  Choose(Starter(last_but_one));
  Choose(Starter(other));
  // Without a real change of places the focus check below would pass and prove nothing.
  ASSERT_NE(Starter(last_but_one)->PlayerInfo, leaving);
  page->btnUpgrateCourt->Select();
  game.Press(Key::RightArrow).Settle();
  ASSERT_TRUE(TeamUIBase::SelectedCard());
  EXPECT_EQ(TeamUIBase::SelectedCard(), Starter(last_but_one));
}

TEST_F(SquadTest, TheCardsWearANewHomeJerseyAtOnce) {
  OpenTeam();
  const auto before = Starter(1)->image_Player->texture;
  game.Click("btnCloth").WaitFor("Item1102/Foot/buy").Settle();
  // The first button1 confirms the purchase, and the second closes the message about the new
  // jersey.
  game.Click("Item1102/Foot/buy").Click("button1").WaitFor("new jersey").Click("button1");
  game.Settle().Press(Key::Escape).Run(1s);
  WaitForCards(game);
  ASSERT_TRUE(Starter(1) && Starter(1)->image_Player->texture);
  EXPECT_NE(Starter(1)->image_Player->texture, before);
  game.Picture("my-team-new-jersey");
}

TEST_F(SquadTest, APadReachesAReservesMenuAndReleasesHim) {
  const uint64_t reserve = AddReserve();
  OpenTeam();
  Hands pad(game, Device::Pad);
  // The pad aims at the menu dot inside the card, since choosing the card itself would lead to the
  // training.
  pad.ChooseAt(PixelOf(RectOf(page->CardOf(reserve)->GetObject().FindDeep("PlayerMenu(Clone)"))));
  game.WaitFor("Sell").Picture("player-menu");
  pad.Choose("Release");
  game.WaitFor("gone for good");
  pad.Choose("button1");
  // The bench is empty again once the release went through, so the return of this button marks the
  // end of the step.
  game.WaitFor("btnTransferMarket");
  EXPECT_FALSE(page->CardOf(reserve));
  LogIn(game, account);
  EXPECT_EQ(Profile().myPlayerDict.size(), 6);
}

TEST_F(SquadTest, AStarterCanBeRenamedButNeitherSoldNorReleased) {
  OpenTeam();
  OpenMenuOf(Starter(3));
  EXPECT_FALSE(game.CanClick("Sell") || game.CanClick("Release"));
  // The ampersand has to come through as typed, first on the page and then in the profile after a
  // new login.
  game.Click("Rename").Type("iptName", "Ace & Co").Picture("rename-player").Click("btnConfirm");
  game.WaitUntilGone("iptName").WaitFor("Ace & Co");
  // The id is taken before the login, so the player can be found in the reloaded profile.
  const uint64_t id = Starter(3)->PlayerInfo->playerid();
  LogIn(game, account);
  EXPECT_EQ(Profile().myPlayerDict.at(id)->nickname(), "Ace & Co");
}

// The dot that opens a player's menu is small on a card: a thumb that lands beside it, on the card,
// still opens the menu, and the rest of the card still opens the training, on the pitch and on
// the bench.
TEST_F(PhoneSquadTest, AThumbBesideACardsMenuDotOpensTheMenu) {
  const uint64_t reserve = AddReserve();
  OpenTeam();
  for (const Card& card : {Starter(1), page->CardOf(reserve)}) {
    const engine::Rect drawn =
        RectOf(card->GetObject().FindDeep("PlayerMenu(Clone)"))->ScreenRect();
    // Beside the dot, by its own size: the screen's shape scales the cards.
    for (const Vec2& beside : {Vec2(-0.75f, 0), Vec2(-0.6f, -0.6f), Vec2(-0.6f, 0.6f)}) {
      // The offset is measured in dot sizes from the centre, and the edge lies at 0.5. For a dot
      // 40 pixels wide, -0.75 lands 30 to the left of the centre, which is 10 outside it; 0.6
      // lands 4 outside.
      game.Settle().Touch(drawn.Center() + beside * drawn.Size()).Lift();
      game.WaitFor("Rename").Settle();
      EXPECT_TRUE(game.CanClick("Refill stamina")) << beside.x << "," << beside.y;
      game.Press(Key::Escape).Run(1s);
    }
    // This touch is aimed at the card and not at its dot, so the training must open and the menu's
    // entries must stay out of reach.
    game.Settle().Touch(PixelOf(card)).Lift();
    game.WaitFor("Train").Settle();
    EXPECT_FALSE(game.CanClick("Refill stamina"));
    game.Press(Key::Escape).Run(1s);
  }
}

TEST_F(PhoneSquadTest, ANumberIsDraggedOnlyAfterALongPress) {
  OpenTeam();
  game.Picture("my-team-phone").Tap("btnPlayerNumber").WaitFor("Number2");
  WaitForCards(game);
  const auto numbers = game.Find<MainViewExchangePlayerNumber>();
  ASSERT_EQ(numbers->Cells().size(), 99);
  // Cells count from zero: index 0 is Number1 and index 8 is Number9. The keeper's record is kept
  // so his number can be read after the page is left.
  const SharedPlayer keeper = numbers->Cells()[0]->Card()->PlayerInfo;
  game.Drag("Number1", "Number9");
  EXPECT_FALSE(numbers->Cells()[8]->Card());

  // Holding for 1.2 seconds switches the page to dragging, which the cancel button reveals. The
  // drag that had no effect before now moves the shirt.
  game.Run(1s).Touch("Number1").Run(1.2s).Lift().WaitFor("button_canceDragMode");
  game.Drag("Number1", "Number9").Snapshot("shirt-numbers-phone").Tap("button_canceDragMode");
  numbers->ReturnToLastPage();
  game.RunUntil([&] { return keeper->playernumber() == 9; }, 2s);
}

TEST_F(PhoneSquadTest, TheTourRunsOnce) {
  OpenMenu(game);
  // Clearing this user's mark makes the tour due again. It has to happen before the page opens,
  // since that is when the tour starts.
  engine::Preferences::Current().SetInt(LocalCacheKeys::UserKey("TextGuideShow_"), 0);
  OpenTeam();
  for (const char* tip : {"Drag one player", "better ground", "away kits", "Hand out",
                          "his stamina", "whole squad"}) {
    game.WaitFor(tip).Run(1s);
    // The string_view makes this compare characters. Two char pointers compared with == would only
    // compare addresses.
    if (tip == std::string_view("Drag one player")) game.Snapshot("my-team-tour");
    game.ClickAt({150, 250});
  }
  game.Run(1s);
  EXPECT_FALSE(ZOR_UIManager::Instance().IsCurrNewbeeGuide());
  EXPECT_TRUE(ShopDatas::GetTextGuideShow(kMyTeamWindow));
}

TEST_F(SquadTest, ADesignedPlayerJoinsTheBenchForHisPrice) {
  OpenTeam();
  page->buttonRecuitPlayer->Press();
  game.WaitFor("Boots").Run(1s).Picture("create-player");
  EXPECT_TRUE(game.Shows("Male"));
  EXPECT_TRUE(game.Shows("Female"));
  game.Click("toggleIsFemale").Run(1s).Picture("create-player-female");
  game.Click("Position/buttonRight").Run(1s).Click("buttonCreate").WaitFor("X 60").Run(2s);
  ASSERT_EQ(Profile().myLineupOrder().size(), 7);
  // A newly created player is appended behind the starters and the bench, so the last entry of the
  // line-up is the one just paid for: 1000 gold less 60 leaves 940.
  const SharedPlayer player = Profile().myLineupOrder().back();
  EXPECT_EQ(player->position(), protobuf::CM);
  EXPECT_EQ(player->sex(), 2);
  EXPECT_EQ(Profile().GoldCoins, 940);
  EXPECT_TRUE(page->CardOf(player->playerid()));
}

TEST_F(PhoneSquadTest, ATakenNameIsRefusedButTheBadgeStillChanges) {
  OpenMenu(game);
  const std::string name = Profile().str_myNick;
  const auto dialog = DialogPopCreateTeamItem::showPopCreateTeam();
  game.Click("teamIconChoice/buttonRight").Run(1s).Picture("team-name-phone");
  const std::string icon = std::to_string(dialog->selectIndex);
  // If the chosen badge equalled the present one, the later checks would pass even when nothing
  // had been saved.
  ASSERT_NE(icon, Profile().myTeamIcon);
  // The first of the system's own team names counts as taken, so the rename is refused while the
  // badge is still stored.
  dialog->nickName->SetText(ShopDatas::LoadSystemTeamName().front());
  game.Click("confirm").WaitFor("That name is taken").Run(1s);
  EXPECT_EQ(Profile().myTeamIcon, icon);
  LogIn(game, account);
  EXPECT_EQ(Profile().myTeamIcon, icon);
  EXPECT_EQ(Profile().str_myNick, name);
}

TEST_F(SquadTest, ARenameCostsGoldOnceTheFreeOnesAreUsed) {
  // With no free changes left, the dialog asks for gold: 1000 less 50 leaves the 950 checked at
  // the end.
  EditUser(game, [](protobuf::StoredUser& user) {
    user.mutable_profile()->mutable_dailygameinfo()->set_namechangeleft(0);
  });
  OpenMenu(game);
  DialogPopCreateTeamItem::showPopCreateTeam();
  game.Type("nickName", "Quay Rovers").Press(Key::Return).WaitFor("X50").Picture("team-name");
  game.Click("confirmNeedGold").WaitFor("50 gold").Click("button1").Run(1s);
  EXPECT_EQ(Profile().str_myNick, "Quay Rovers");
  EXPECT_EQ(Profile().GoldCoins, 950);
}

TEST_F(SquadTest, TheGroundRisesOnlyForAStrongTeamThatCanPay) {
  OpenTeam();
  game.Click("btnUpgrateCourt").Picture("home-ground").Click("btnUpgrade").WaitFor("button1");
  game.Click("button1").Run(1s);
  // The squad as it stands is too weak, so the confirmed upgrade must leave the level at 1.
  EXPECT_EQ(Profile().mainCourtLevel, 1);

  EditUser(game, [](protobuf::StoredUser& user) {
    for (auto& player : *user.mutable_profile()->mutable_userteaminfo()->mutable_players()) {
      player.set_talent(100);
      // The list holds pointers to the setters, and each is called on the player in turn, which
      // brings the five abilities to 100.
      for (const auto set : {&protobuf::SOCCER_PLAERR_INFO::set_basevelocity,
                             &protobuf::SOCCER_PLAERR_INFO::set_baseshotaccuracy,
                             &protobuf::SOCCER_PLAERR_INFO::set_basepassaccuracy,
                             &protobuf::SOCCER_PLAERR_INFO::set_baseresisthitting,
                             &protobuf::SOCCER_PLAERR_INFO::set_basegk})
        (player.*set)(100);
    }
  });
  // Two upgrades in a row reach the top, where the button disappears. Together they cost 650 of
  // the 1000 gold and leave 350.
  game.Click("btnUpgrade").WaitFor("Upgraded").Run(2.5s).Click("btnUpgrade").WaitFor("goFinal");
  game.Run(2.5s).Picture("home-ground-top");
  EXPECT_FALSE(game.Shows("btnUpgrade"));
  EXPECT_EQ(Profile().GoldCoins, 1000 - 150 - 500);
}

TEST_F(SquadTest, TheReservesSheetListsTheBenchAndGivesBackWhatItBorrowed) {
  OpenTeam();
  auto sheet = DialogPopChoicePlayerItem::Show();
  // The sheet takes the formation group for itself while it is open, so its parent is noted
  // beforehand and must be the same after closing.
  const Ref<Object> home = page->formation212->Parent();
  sheet->setLeaderGroup(page->formation212);
  // The reference turns false once the sheet is destroyed, so the wait ends when it is really gone
  // and not merely hidden.
  game.WaitFor("buttonHire").Click("close").RunUntil([&] { return !sheet; });
  EXPECT_EQ(page->formation212->Parent(), home);

  AddReserve();
  sheet = DialogPopChoicePlayerItem::Show();
  game.Run(1s).Picture("reserves");
  EXPECT_FALSE(game.Shows("buttonHire"));
  ASSERT_EQ(sheet->allPlayers->ChildCount(), 1);
  // Index 6 is the first place behind the six starters, and the sheet's first row stands for the
  // same player.
  sheet->ClickOnPlayerInfo(Profile().myLineupOrder(), 6, sheet->allPlayers->Child(0));
  game.WaitFor("Rename").Settle();
  EXPECT_FALSE(game.CanClick("Sell"));
}

// The tour's first lesson asks for a drag between two players: that drag swaps them, as it does
// anywhere else, and the tour goes on. A tap on a player goes on as well, as a tap anywhere does.
TEST_F(PhoneSquadTest, TheToursDragLessonSwapsThePlayersItIsShownOn) {
  OpenMenu(game);
  // Used twice: it resets the mark and opens the page anew, so both the drag and the tap meet the
  // first lesson from the start.
  const auto start_tour = [&] {
    engine::Preferences::Current().SetInt(LocalCacheKeys::UserKey("TextGuideShow_"), 0);
    OpenTeam();
    game.WaitFor("Drag one player").Run(1s);
  };
  start_tour();
  std::vector<uint64_t> order = LineupIds();
  game.Drag(PixelOf(Starter(4)), PixelOf(Starter(5))).Run(0.5s);
  std::swap(order[4], order[5]);
  EXPECT_EQ(LineupIds(), order);
  game.WaitFor("better ground");
  EXPECT_FALSE(game.Shows("Drag one player"));

  page->ReturnToLastPage();
  game.Run(1s);
  start_tour();
  // A tap moves the tour on as the drag did, but the order of ids must stay as the drag left it.
  game.Settle().Touch(PixelOf(Starter(3))).Lift().Run(1s);
  game.WaitFor("better ground");
  EXPECT_EQ(LineupIds(), order);
}

// The left column is walked in its order, the formation toggles below it, and left from the
// keeper, who has no team mate beside him, goes back to the button that leads to the pitch.
TEST_F(SquadTest, TheLeftColumnAndThePitchLeadToEachOther) {
  OpenTeam();
  const auto control = [&](const char* name) {
    return ZOR_UIManager::Instance().GetObject().FindDeep(name)->GetComponent<Selectable>();
  };
  struct Case {
    Ref<Selectable> from;
    Key key;
    Ref<Selectable> to;
  };
  for (const char* formation : {"2-1-2", "1-3-1", "1-2-2", "1-1-3"}) {
    game.Click(formation).Run(1s);
    WaitForCards(game);
    // Looked up again for each formation, because the keeper's card belongs to the formation on
    // show.
    const Ref<Selectable> keeper = Starter(0)->button_Click;
    // The moves are not mirror images: up from either toggle reaches buttonCorps, while down from
    // there goes to toggle212 in all four formations.
    for (const Case& move :
         {Case{control("toggle212"), Key::UpArrow, page->buttonCorps},
          Case{control("toggle131"), Key::UpArrow, page->buttonCorps},
          Case{page->buttonCorps, Key::DownArrow, control("toggle212")},
          Case{control("button_subPageReturn"), Key::DownArrow, page->btnUpgrateCourt},
          Case{keeper, Key::LeftArrow, page->btnUpgrateCourt}}) {
      SCOPED_TRACE(formation + std::string(" from ") + move.from->GetObject().Name());
      move.from->Select();
      game.Press(move.key).Settle();
      const Ref<Selectable> focus = engine::Focus::Instance().Selected();
      // The message names where the focus went, and the null check covers the case that nothing is
      // selected.
      EXPECT_EQ(focus, move.to) << (focus ? focus->GetObject().Name() : "nothing");
    }
  }
}

}  // namespace
}  // namespace soccer::test
