// The quick match page, the line-up page and the dialogs around them.

#include "engine/platform/files.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "foundation/tools/captures.h"
#include "gamedata/match_datas.h"
#include "gamedata/shop_datas.h"
#include "match/main_view_choice_player_datas.h"
#include "match/match_manager.h"
#include "net/global_game_manager.h"
#include "support/account.h"
#include "support/hands.h"
#include "support/menu.h"
#include "ui/competitions/offline_match.h"
#include "ui/competitions/pitch_item.h"
#include "ui/competitions/quick_match_page.h"
#include "ui/competitions/versus/new_season_dialog.h"
#include "ui/competitions/versus/versus_dialogs.h"
#include "ui/lobby/lineup/lineup_page.h"
#include "ui/lobby/lineup/ready_row.h"
#include "ui/match/poly_line.h"
#include "ui/match/tutorial/newbee_guide.h"
#include "ui/shop/props/attack_prop_dialogs.h"
#include "ui/shop/props/attack_prop_slot.h"
#include "ui/team/cards/upgrade_card.h"
#include "ui/team/create_team_page.h"
#include "ui/toolkit/ui.h"

namespace soccer::test {
namespace {

using Ids = std::vector<uint64_t>;
using Cards = std::vector<TeamUIBase::Card>;

// The ids that GetPropId gives for the three props the line-up tests place. In the lists from
// PropsOn a 0 stands for an empty slot.
constexpr int kBanana = 10006, kIceDoor = 10008, kThunder = 10014;

UserGlobalInfo& Me() { return UserGlobalInfo::Instance(); }

// Two field players for the bench, the same at every start.
void SignSubstitutes() {
  // Fixed places in a fixed team give the same two ids after a restart, so an order saved with a
  // substitute in it can be compared afterwards.
  const PlayerList& others = ShopDatas::AllBotPlayerByIdDict().at(20)->players;
  for (const SharedPlayer& player : {others[2], others[5]}) Me().addPlayer(*player);
}

// The starters in the order of their slots, and then the bench.
Cards CardsOn(Game& game) {
  // The tests index this list: 0 is the keeper, 1 to 5 the other starters, and 6 and 7 the two
  // signed substitutes. The page must be open.
  return game.Find<MainViewChoicePlayer>()
      ->GetObject()
      .GetComponentsInChildren<MainViewUIShowPlayerInfo>();
}

// Reads the order from what the cards show, not from the profile. Ids outlast the cards, so an
// order taken before a change of formation or a restart can still be compared.
Ids OrderOn(Game& game) {
  Ids ids;
  for (const auto& card : CardsOn(game)) ids.push_back(card->PlayerInfo->playerid());
  return ids;
}

// Looks the card up anew on each call, because a swap or a new formation changes which card an
// index means. An index past the last card throws.
Vec2 PlaceOfCard(Game& game, size_t index) {
  return RectOf(CardsOn(game).at(index))->ScreenRect().Center();
}

void WaitForCards(Game& game) {
  // The page is complete once there is a card for each player of the squad and the last one has
  // its portrait. The count is compared first, so back() is not reached while the list is still
  // short.
  game.RunUntil([&] {
    const Cards cards = CardsOn(game);
    return cards.size() == Me().myPlayerDict.size() && cards.back()->image_Player->texture;
  });
  game.Run(0.5s);
}

// Opens the line-up against bot team 7. Match type, lottery mode and sides are set before the page
// opens, so that it is built for them; substitutes have to be signed before this call to get
// cards.
Ref<MainViewChoicePlayer> OpenLineup(Game& game,
                                     protobuf::ENUM_MATCH_TYPE type = protobuf::CHALLENGE) {
  OpenMenu(game);
  MatchDatas::SetMatchType(type);
  MatchDatas::SetMatchIsLotteryMode(true);
  OfflineMatch{.bot = ShopDatas::AllBotPlayerByIdDict().at(7)}.EnterSides();
  const auto page = OpenPage<MainViewChoicePlayer>(game, kLineupWindow);
  WaitForCards(game);
  return page;
}

// The prop ids in slot order, PropSlot1 first, with 0 where a slot is empty.
std::vector<int> PropsOn(Game& game) {
  std::vector<int> ids;
  for (const auto& slot : game.Find<MainViewChoicePlayer>()->uIAttackPropItems)
    ids.push_back(slot->GetPropId());
  return ids;
}

// Opens the line-up with eight cards and works it with the input device given as the parameter.
// Each test starts with an empty profile plus the two substitutes.
class Lineup : public testing::TestWithParam<Device> {
 protected:
  Lineup() {
    SignSubstitutes();
    OpenLineup(game);
  }

  // Picks one card and then the other. The second place is measured after the first pick, so it is
  // where the card stands by then.
  void Swap(size_t first, size_t second) {
    hands.ChooseAt(PlaceOfCard(game, first));
    hands.ChooseAt(PlaceOfCard(game, second));
  }

  // Opens the list of a slot and picks the prop by the name of its icon. When no icon matches,
  // nothing is picked, and the caller sees it in PropsOn.
  void ChooseProp(const char* slot, const char* prop) {
    hands.Choose(slot);
    game.WaitFor("propList").Settle();
    for (const auto& item : game.Find<DialogPopChooseAttackPropItem>()
                                ->GetObject()
                                .GetComponentsInChildren<ElementAttackPropItemItem>()) {
      // The loop runs on after the pick, which may close the list and destroy the remaining items,
      // hence the check that the item is still there.
      if (item && item->propIcon->sprite.Name() == prop)
        hands.ChooseAt(RectOf(item)->ScreenRect().Center());
    }
  }

  // Declared before the hands, which are built from it: members are initialised in the order of
  // their declaration.
  Game game{{.start = Start::kEmpty}};
  Hands hands{game, GetParam()};
};

TEST_P(Lineup, KeepsSwapsFormationAndPropsOverARestart) {
  Ids order = OrderOn(game);
  // Place 5 is the last starter and 7 the last substitute, so the order to be kept has a signed
  // player among the starters.
  Swap(5, 7);
  std::swap(order[5], order[7]);
  EXPECT_EQ(OrderOn(game), order);

  // Another formation may deal the same players out differently, so only the set of ids is
  // checked. Going back to 2-1-2 has to bring the exact order back.
  hands.Choose("1-3-1");
  WaitForCards(game);
  EXPECT_TRUE(std::ranges::is_permutation(OrderOn(game), order)) << "nobody twice, nobody missing";
  hands.Choose("2-1-2");
  WaitForCards(game);
  EXPECT_EQ(OrderOn(game), order);

  // Traced through the three choices: {thunder, ice door, 0, 0}, then banana in the third slot,
  // then thunder leaves the first slot for the fourth, then ice door, chosen in the slot that
  // already holds it, is taken out.
  ASSERT_EQ(PropsOn(game), (std::vector{kThunder, kIceDoor, 0, 0}));
  ChooseProp("PropSlot3", "PropAttack_Banana");
  ChooseProp("PropSlot4", "PropAttack_Thunder");  // moves it
  ChooseProp("PropSlot2", "PropAttack_IceDoor");  // takes it out
  EXPECT_EQ(PropsOn(game), (std::vector{0, 0, kBanana, kThunder}));

  game.Restart();
  // The kept order has a substitute at place 5, so both have to be in the squad again before the
  // page lays it out.
  SignSubstitutes();
  OpenLineup(game)->GetMyTeamPlayerDatas();
  EXPECT_EQ(OrderOn(game), order);
  // The match gets the six starters alone, which are the first six of the eight ids on the page.
  EXPECT_EQ(MatchDatas::Instance().listMyLineUpPlayerIds, Ids(order.begin(), order.begin() + 6));
  EXPECT_EQ(PropsOn(game), (std::vector{0, 0, kBanana, kThunder}));
}

TEST_P(Lineup, KeepsTheKeeperInGoal) {
  const Ids order = OrderOn(game);
  // The three ways to move the keeper out of goal: picked first, picked second, and replaced from
  // the bench. Each is refused with a message and leaves the order as it was.
  for (const auto& [first, second] : {std::pair{0, 5}, {5, 0}, {6, 0}}) {
    Swap(first, second);
    game.WaitFor(Localization::GetText("GK位置不对"));
    hands.Choose("button1");
    // The next round picks cards again, so the message has to be gone from the screen first.
    game.WaitUntilGone("button1");
    EXPECT_EQ(OrderOn(game), order);
  }
}

TEST_P(Lineup, CancelDropsThePickBeforeItLeaves) {
  // One card is picked and no second one, so the first cancel has a pick to drop. The page stays
  // open and the mark on the picked card goes; the second cancel closes the page.
  hands.ChooseAt(PlaceOfCard(game, 3)).Press(Key::Escape, PadButton::kEast);
  game.Run(1s);
  ASSERT_TRUE(game.IsOpen(kLineupWindow));
  EXPECT_FALSE(game.Shows("imageWait"));
  hands.Press(Key::Escape, PadButton::kEast);
  game.Run(1s);
  EXPECT_FALSE(game.IsOpen(kLineupWindow));
  // Leaving also empties the list of names, so the sides of this visit do not carry over into the
  // next.
  EXPECT_TRUE(MainViewChoicePlayerDatas::Instance().nameList.empty());
}

INSTANTIATE_TEST_SUITE_P(By, Lineup, EachDevice(), DeviceName);

// Runs each test in the edition named by the parameter and puts that name before its pictures, so
// that the editions do not overwrite each other's.
class Editions : public testing::TestWithParam<std::string> {
 protected:
  void Picture(const std::string& name) { game.Picture(GetParam() + "-" + name); }

  Game game{{.start = Start::kEmpty, .server = true, .edition = GetParam()}};
};

TEST_P(Editions, SubstitutesAreDraggedUpwardsOnly) {
  SignSubstitutes();
  OpenLineup(game);
  Ids order = OrderOn(game);
  // Both places are on the bench, and such a drag changes nothing. The next one goes from the
  // bench to a starter's place and swaps the two.
  game.Drag(PlaceOfCard(game, 6), PlaceOfCard(game, 7)).Run(1s);
  EXPECT_EQ(OrderOn(game), order);
  game.Drag(PlaceOfCard(game, 7), PlaceOfCard(game, 2)).Run(1s);
  std::swap(order[2], order[7]);
  EXPECT_EQ(OrderOn(game), order);
  // The swap has to reach the profile too, not just the cards on the page.
  EXPECT_EQ(Me().myLineupOrder()[2]->playerid(), order[2]);
  Picture("lineup");
  for (const char* formation : {"1-3-1", "1-2-2", "1-1-3"}) {
    game.Click(formation);
    WaitForCards(game);
    Picture(std::string("lineup-") + formation);
  }
  game.Click("PropSlot3").WaitFor("propList");
  Picture("choose-prop");
}

TEST_P(Editions, APlayersDetailsOpenWithoutTheReleaseButton) {
  SignSubstitutes();
  OpenLineup(game);
  game.ClickAt(PlaceOfCard(game, 7));
  // On the desktop the click just selects the card and a key opens the details; on the phone the
  // click alone opens them.
  if (IsDesktopEdition()) game.Press(Key::Q);
  game.Run(1s);
  EXPECT_TRUE(game.IsOpen("NotToBundle/UI/Pop/PopAbilityEnhance"));
  EXPECT_FALSE(game.Shows("btnFire"));
}

TEST_P(Editions, AFreeKickSideHasFiveAndItsOwnOrder) {
  const auto page = OpenLineup(game, protobuf::FREE_KICK);
  // A copy of the usual order taken before the drag, to show that the free-kick order is kept
  // apart from it.
  const PlayerList usual = Me().myLineupOrder();
  // No substitutes are signed here: of the squad's six, five take part and one is left for the
  // bench.
  EXPECT_EQ(page->rtParentBenchPlayers->ChildCount(), 1);
  EXPECT_FALSE(game.Shows("PropSlot1"));
  const uint64_t wall = OrderOn(game)[3];
  game.Drag(PlaceOfCard(game, 3), PlaceOfCard(game, 1)).Run(1s);
  EXPECT_EQ(Me().myLineupOrderForFreeKick()[1]->playerid(), wall);
  EXPECT_EQ(Me().myLineupOrder(), usual);
  Picture("lineup-free-kick");
  game.Click("buttonReady").WaitFor("textRedTeamName").Run(2s);
  Picture("versus-free-kick");
}

TEST_P(Editions, TheCareerUnlocksTheEleventhTeam) {
  // The choice counts from 0, so 9 is the tenth team. One press to the right leads to index 10,
  // the eleventh team, whose user id is 11.
  GlobalGameSettings::SetLastChoiceQuickGameTeam(9);
  Me().careerCheckpoint = 10;
  const auto page = OpenPage<MainViewQuickMatch>(game, MainViewQuickMatch::kKey);
  Picture("quick-match");
  game.Click(Localization::GetText("MODE_CLASSIC"));
  // The caption follows the mode.
  EXPECT_EQ(page->textModeHint->GetText(), Localization::GetText("MODE_HINT_CLASSIC"));
  Picture("quick-match-classic");
  page->buttonRight->Press();
  game.Click("buttonStartMatch").WaitFor(Localization::GetText("生涯离线")).Click("button1");
  // Index 10 is locked while the checkpoint is 10 and open at 11. The same page has to take the
  // new checkpoint without being opened again.
  Me().careerCheckpoint = 11;
  game.Click("buttonStartMatch").WaitFor("buttonReady");
  EXPECT_EQ(MainViewChoicePlayerDatas::Instance().opponentInfo->userId, 11);
  EXPECT_FALSE(MatchDatas::Instance().isLotteryMode);
  game.Click("buttonReady").WaitFor("textRedTeamName").Run(6s);
  Picture("versus");
}

TEST_P(Editions, ThePickersPadlockThePagesPadlockAndTheStartRuleAgree) {
  // Values on both sides of the limits: 0 and 10 leave the first ten teams, 11 adds the eleventh,
  // and 15 opens the first fifteen.
  for (const int checkpoint : {0, 10, 11, 15}) {
    Me().careerCheckpoint = checkpoint;
    GlobalGameSettings::SetLastChoiceQuickGameTeam(0);
    const auto page = OpenPage<MainViewQuickMatch>(game, MainViewQuickMatch::kKey);
    for (int index = 0; index < 20; ++index) {
      page->teamChoice->SetCurrentChoice(index, true);
      // The picker needs time to bring the chosen team to its centre, since the padlock is read
      // from the centre item.
      game.Run(1s);
      // The first ten teams are open at any checkpoint; from index 10 on, a team is open when its
      // index is below the checkpoint. With 11, index 10 is open and index 11 is locked.
      const bool locked = index >= 10 && index >= checkpoint;
      const Ref<Object> lock = page->teamChoice->GetCenterItem()->Find("TeamIconTriple/ImageLock");
      EXPECT_EQ(lock->Active(), locked) << "checkpoint " << checkpoint << ", team " << index + 1;
      EXPECT_EQ(page->goOpponentLock->Active(), locked) << "checkpoint " << checkpoint;
      EXPECT_EQ(page->currBotIndex, index);
    }
    page->teamChoice->SetCurrentChoice(10, true);
    game.Run(1s).Click(Localization::GetText("MODE_CLASSIC")).Click("buttonStartMatch").Run(1s);
    // Index 10 is chosen, so the rule comes down to the checkpoint: the refusal shows for 0 and
    // 10, but not for 11 and 15.
    EXPECT_EQ(game.Shows(Localization::GetText("生涯离线")), checkpoint < 11)
        << "checkpoint " << checkpoint;
    game.Restart();
  }
}

TEST_P(Editions, ADrawnSquadIsCreatedKeeperFirst) {
  LogInAsGuest(game, false);
  const auto page = OpenPage<MainViewCreateTeam>(game, MainViewCreateTeam::kKey);
  game.Click("btnRandom").Run(1s).PlaceOf("btnCreate");
  Picture("create-team");
  std::vector<std::string> drawn, created;
  std::multiset<int> ratings;
  // The names are copied before the team is created, because the page closes afterwards. They are
  // compared in order, while the ratings are compared as a set with repeats.
  for (const SharedPlayer& player : page->listInfo) {
    drawn.push_back(player->nickname());
    ratings.insert(player->teamability());
  }
  EXPECT_EQ(ratings, (std::multiset{60, 60, 65, 65, 65, 75}));
  // Creation is not finished with the click; the six players in the profile are the sign that it
  // went through.
  game.Click("btnCreate").RunUntil([] { return Me().myPlayerDict.size() == 6; });
  for (const SharedPlayer& player : Me().myLineupOrder()) created.push_back(player->nickname());
  EXPECT_EQ(created, drawn);
  game.Run(2s);
  EXPECT_FALSE(game.IsOpen(MainViewCreateTeam::kKey));
}

TEST_P(Editions, APropIsRaisedToItsTopLevel) {
  LogInAsGuest(game);
  // The coins are put into the stored user before the menu opens, enough for all four upgrades.
  EditUser(game, [](protobuf::StoredUser& user) {
    user.mutable_profile()->set_goldcoins(1000);
    user.mutable_profile()->set_silvercoins(10000);
  });
  OpenMenu(game);
  DialogPopUpdatePropItemItem::Show(kZero, kThunder, nullptr);
  Picture("upgrade-prop");
  // Each click waits for its level to show before the next, so one click is one level: 2, 3, 4 and
  // 5.
  for (int level = 2; level <= 5; ++level)
    game.Click("buttonUpdate").WaitFor(fmt::format("Level {}", level));
  EXPECT_TRUE(game.Shows("goReachUpperLimit"));
  EXPECT_EQ(game.TextOf("textCarryUpperLimit"), "5");
  EXPECT_LT(Me().GoldCoins, 1000u);
  Picture("upgrade-prop-top");
}

TEST_P(Editions, DismissingTheSeasonQuestionCancelsIt) {
  OpenMenu(game);
  // A count and not a flag, so that a second call of the action would be noticed.
  int cancelled = 0;
  const auto dialog = DialogPopStartNewSeasonItem::Show();
  dialog->AddCancelAction([&] { ++cancelled; });
  Picture("new-season");
  EXPECT_TRUE(dialog->GetIsLotteryMode());
  // Two dismissals directly after each other, a click beside the dialog and the Escape key, must
  // cancel it once.
  game.ClickAt({20, 300}).Press(Key::Escape).Run(1s);
  EXPECT_EQ(cancelled, 1);
  EXPECT_FALSE(game.Shows("toggleLotteryMode"));
}

TEST_P(Editions, TwoSidesAreComparedByTheirMeans) {
  OpenMenu(game);
  const PlayerList &red = ShopDatas::AllBotPlayerByIdDict().at(3)->players,
                   &blue = ShopDatas::AllBotPlayerByIdDict().at(38)->players;
  int speed = 0;
  for (const SharedPlayer& player : red) speed += player->basevelocity();
  const auto dialog =
      PopPanelBase::Open<DialogPopShowVSPlayerInfoItem>(DialogPopShowVSPlayerInfoItem::kKey, kZero);
  dialog->InitInfo(red, blue);
  game.Run(2s);
  // The mean is a whole-number division over six players, so the fraction is dropped: a sum of 425
  // would show as 70.
  EXPECT_EQ(dialog->text_LeftAbility[0]->PlainText(), std::to_string(speed / 6));
  Picture("head-to-head");
}

INSTANTIATE_TEST_SUITE_P(Lineup, Editions, testing::Values("desktop", "phone"),
                         [](const auto& test) { return test.param; });

TEST(LineupTutorial, OnTheDesktopConfirmPressesReady) {
  Game game({.start = Start::kEmpty});
  OpenMenu(game);
  // The guide's progress is set before the page opens, so that the page comes up at the step where
  // the guide points at the ready button.
  NewbeeGuide::SetNewbeeGuideProgressForsteam(Enum_GuideProgressForSteam::CHOICE_PLAYER_READY);
  OpenLineup(game, protobuf::CareerMatch);
  // Nothing clicks the ready button here: the Return key alone has to lead on to the versus
  // screen.
  game.Picture("lineup-tutorial").Press(Key::Return).WaitFor("textRedTeamName");
  EXPECT_TRUE(NewbeeGuide::IsNewbeeGuidFinisForSteam());
}

TEST(LineupTutorial, OnPhonesTheFreeKickRolesAreExplainedInTurn) {
  Game game({.start = Start::kEmpty, .edition = "phone"});
  OpenMenu(game);
  NewbeeGuide::SetNewbeeGuideProgress(Enum_GuideProgress::GUIDE_HOME_PAGE_点击开始任意球比赛);
  OfflineMatch{.bot = ShopDatas::AllBotPlayerByIdDict().at(7)}.EnterSides();
  MatchDatas::SetMatchType(protobuf::FREE_KICK);
  // Goes through the menu's own message for entering a next page, and not through OpenPage as the
  // other tests do.
  ZOR_UIManager::SendMessageToWindow(kMainMenuWindow, WndMessaeID::WndMessage_主页进入下一级页面,
                                     {kLineupWindow});
  int step = 0;
  // The tips come in this order: the keeper's place, the wall's, the kicker's, and then the prompt
  // to begin. Each click leads to the next tip, and the last one to the versus screen.
  for (const char* tip : {"守门员位置描述", "人墙球员位置描述", "主罚球员位置描述",
                          "GUIDE_HOME_PAGE_点击准备玩任意球"}) {
    game.WaitFor(Localization::GetText(tip))
        .Run(2s)
        .Picture(fmt::format("lineup-free-kick-tutorial-{}", ++step));
    game.ClickAt({1100, 400});
  }
  game.WaitFor("textRedTeamName");
  EXPECT_TRUE(NewbeeGuide::IsNewbeeGuidFinish());
}

TEST(LineupTexts, FitInEveryLanguage) {
  using enum engine::SystemLanguage;
  for (const engine::SystemLanguage language :
       {kGerman, kSpanish, kJapanese, kKorean, kChineseSimplified}) {
    Game game({.start = Start::kEmpty, .edition = "developer", .language = language});
    // The language goes into the picture names as its number, which keeps the five sets apart.
    const std::string suffix = std::to_string(static_cast<int>(language));
    OpenPage(game, MainViewQuickMatch::kDesktopKey);
    game.Picture("quick-match-" + suffix).Click("buttonStartMatch").WaitFor("buttonReady");
    WaitForCards(game);
    game.Picture("lineup-" + suffix);
    DialogPopUpdatePropItemItem::Show(kZero, kBanana, nullptr);
    game.Picture("upgrade-prop-" + suffix);
  }
}

class PlayerCard : public testing::Test {
 protected:
  // A place on the screen, from its middle.
  Ref<Object> Stand(Vec2 at, Vec2 size) {
    const Ref<Object> stand = Object::Create("Stand", ZOR_UIManager::Instance().GetNormalUIRoot());
    RectOf(stand)->SetSize(size);
    RectOf(stand)->SetAnchoredPosition(at);
    return stand;
  }

  Game game{{.start = Start::kEmpty}};
  // Declared after the game, because the profile it reads has to be set up first. It is the last
  // player of the line-up.
  SharedPlayer player = Me().myLineupOrder().back();
};

TEST_F(PlayerCard, KeptPortraitsStillComeInOrder) {
  const PlayerList squad = Me().myLineupOrder();
  // The first round has to take the portraits; the second finds them kept, and the card then has
  // its texture as soon as it is created.
  for (const bool kept : {false, true}) {
    std::vector<int> built;
    bool done = false;
    const Ref<Object> stand = Stand({0, 0}, {120, 144});
    const auto build = [&](int i, Action<> next) {
      // With a kept portrait, next could run inside this very call. If it built the following card
      // on the spot, i would be pushed after its successors and the list would read 2, 1, 0.
      const auto card = MainViewUIShowPlayerInfo::CreateNewPlayInfoEX(squad[i]->playerid(),
                                                                      squad[i], stand, next);
      EXPECT_EQ(bool(card->image_Player->texture), kept);
      built.push_back(i);
    };
    // The end is exclusive: 0 and 3 build the cards 0, 1 and 2.
    BuildCardsInTurn(stand, 0, 3, build, [&] { done = true; });
    game.RunUntil([&] { return done; });
    EXPECT_EQ(built, (std::vector{0, 1, 2}));
  }
}

// Taken once and then only drawn, a portrait need not stay in memory besides the device's copy.
// What the card shows is what was kept, and what is read again from the kept file.
TEST(PlayerCardPortrait, OnceDrawnLivesOnTheDeviceAndIsKeptAsShown) {
  Game game({.start = Start::kEmpty, .pictures = true});
  const SharedPlayer player = Me().myLineupOrder().back();
  const Ref<Object> stand = Object::Create("Stand", ZOR_UIManager::Instance().GetNormalUIRoot());
  RectOf(stand)->SetSize({120, 144});
  const std::filesystem::path file =
      CommonTool::GetCaptureSavePath() / fmt::format("{}.png", player->playerid());
  // In the first round the portrait is taken and written to the file; in the second it comes from
  // there.
  for (const bool kept : {false, true}) {
    bool done = false;
    const auto card = MainViewUIShowPlayerInfo::CreateNewPlayInfoEX(player->playerid(), player,
                                                                    stand, [&] { done = true; });
    game.RunUntil([&] { return done; });
    const Shared<engine::Texture> portrait = card->image_Player->texture;
    // Draws a frame with the portrait in it. After that the texture must have given up its pixels
    // in memory.
    engine::Screen::Instance().Capture();
    EXPECT_FALSE(portrait->HoldsPixels()) << kept;
    const Shared<engine::Texture> on_disk = engine::Texture::FromPng(*engine::ReadFile(file));
    ASSERT_TRUE(on_disk);
    EXPECT_EQ(portrait->EncodePng(), on_disk->EncodePng()) << kept;
    // Without the first card gone, the second round would put its card on top of it in the same
    // stand.
    Destroy(card->GetObject());
  }
}

TEST_F(PlayerCard, ALevelUpCardCountsEachLevelGained) {
  player->set_basevelocity(80);
  player->set_basevelocityexp(40);
  // A copy, so that the card gets two records that differ in speed and its experience alone.
  const auto after = MakeShared<protobuf::SOCCER_PLAERR_INFO>(*player);
  after->set_basevelocity(82);
  after->set_basevelocityexp(10);
  const auto card =
      MainViewUIShowUpdateInfo::CreateNewPlayerInfoEX(after, player, Stand({-460, 0}, {184, 400}));
  // The bar is a percentage: 40 of 213 is 18.78 before the gain is played, and 10 of 229 is 4.37
  // once it is over.
  EXPECT_NEAR(card->sliderNewExp[0]->Value(), 100. * 40 / 213, 0.01);
  // The gain is played level by level, so the label is read once on the way, at 82, and once at
  // the end, at 83.
  game.Run(1.6s);
  EXPECT_EQ(card->text_ability2[0]->GetText(), "82");
  game.Run(3s);
  EXPECT_EQ(card->text_ability2[0]->GetText(), "83");
  EXPECT_NEAR(card->sliderNewExp[0]->Value(), 100. * 10 / 229, 0.01);
  // The second ability is the same in both records, so its arrow stays hidden.
  EXPECT_FALSE(card->img_updateArrows[1]->GetObject().Active());

  const auto model =
      MainViewUIShowPlayerInfo::CreateNewPlayerInfo(true, player, Stand({-180, 0}, {300, 440}));
  // Called while the card is still being dressed from its creation, so that two dressings overlap.
  model->ReloadEquipment();
  const auto offer = MainViewUIShowUpdateInfo::CreateNewPlayerInfoEX(
      player, player, Stand({140, 110}, {250, 216}), {}, false, true);
  offer->SetGoldPrice(120);
  offer->go_groupPrice->SetActive(true);
  const auto portrait =
      MainViewUIShowPlayerInfo::CreateNewPlayerInfo(false, player, Stand({100, -120}, {120, 144}));
  SetShown(portrait->isTransfer, true);
  portrait->ShowPlayerSwapWaitAnim();
  engine::Spawn("NotToBundle/UI/Elements/UISceneElement", Stand({420, 110}, {240, 150}))
      ->GetComponent<ElementSceneElementItem>()
      ->Init(2, true);
  game.Run(3s).Picture("player-cards");
  EXPECT_EQ(model->ts_PlayerPos->ChildCount(), 1) << "two dressings at once make one model";
  EXPECT_EQ(std::ssize(model->togglePhyscial), player->maxphysical());
  EXPECT_EQ(model->rtBaseAbilityImageRoot->ChildCount(), 1);
}

// One card filled in turn with records at the edges, each leaving only its own pips and outline.
TEST_F(PlayerCard, ShowsRecordsAtTheEdges) {
  // Speed is the mean of velocity and dribbling with halves rounded up: 81 and 80 give 81. The
  // outline caps each at 100 first, so 130 and 60 give 80, while the versus card's words do not
  // and give 95. Passing is capped too: 130 becomes 100.
  const struct {
    int rest, number, velocity, dribble, passing;
    const char* number_text;
    float speed_axis, passing_axis;
    int speed_words;  // of the versus card
  } rows[] = {
      {0, -1, 81, 80, 130, "", 81, 100, 81},
      {5, 7, 130, 60, 40, "NO.7", 80, 40, 95},
  };
  // Created once, outside the loop, so whatever the first record leaves behind would show up with
  // the second.
  const auto card = MainViewUIShowPlayerInfo::CreateNewPlayInfoEX(player->playerid(), player,
                                                                  Stand({0, 0}, {120, 144}));
  for (const auto& row : rows) {
    SCOPED_TRACE(row.number);
    const auto record = MakeShared<protobuf::SOCCER_PLAERR_INFO>(*player);
    record->set_maxphysical(5);
    record->set_restphysical(row.rest);
    record->set_playernumber(row.number);
    record->set_basevelocity(row.velocity);
    record->set_basedribblevelocity(row.dribble);
    record->set_basepassaccuracy(row.passing);
    record->clear_list_boostequipment();
    card->UpdateSliderValue(record, {});

    EXPECT_EQ(card->textNumber->GetText(), row.number_text);
    // The two ways of writing the number differ: the update leaves -1 blank and writes NO.7, while
    // the reload writes No.-1 and No.7.
    card->ReloadPlayerNumber();
    EXPECT_EQ(card->textNumber->GetText(), fmt::format("No.{}", row.number));
    std::vector<bool> pips;
    // Hidden toggles are asked for as well, and the sample from which the pips are made is left
    // out of the count. Five must remain after the second record, not ten.
    for (const auto& pip :
         card->samplePhysical->GetObject().Parent()->GetComponentsInChildren<Toggle>(
             Hidden::kInclude)) {
      if (pip != card->samplePhysical) pips.push_back(pip->IsOn());
    }
    EXPECT_EQ(pips, std::vector<bool>(5, row.rest == 5));
    if (row.rest == 5) EXPECT_FALSE(card->textPhysicalCountDown->GetObject().Active());
    ASSERT_EQ(card->rtBaseAbilityImageRoot->ChildCount(), 1);
    const auto& outline =
        card->rtBaseAbilityImageRoot->Child(0)->GetComponent<NewPolyLine::Polyline>()->path;
    // Each corner lies as far from the origin as its ability is high; corner 0 is speed and corner
    // 2 passing.
    EXPECT_NEAR(Length(outline.at(0)), row.speed_axis, 0.01);
    EXPECT_NEAR(Length(outline.at(2)), row.passing_axis, 0.01);
    EXPECT_EQ(card->rtBoostAbilityImageRoot->ChildCount(), 0);

    const auto versus = MainViewUIShowPlayerInfo::CreateVSPlayInfo(record);
    EXPECT_EQ(versus->text_ability2.at(0)->GetText(),
              Localization::Format("速度综合", row.speed_words));
    EXPECT_EQ(versus->textNumber->GetText(), fmt::format("No.{}", row.number));
    EXPECT_EQ(versus->textBoostAbility->GetText(), "");
  }
}

// A link whose other end the test plays.
class ScriptedLink : public NetWorkBase {
 public:
  void Disconnect() override {}
  void SendLeaveRoomRequest(Text) override {}

  // The commands in the order in which the page sent them, without their contents.
  std::vector<std::string> sent;

 protected:
  // Records the command and sends nothing. What the other end answers is fed in by the tests
  // through OnCallBackReceiveData.
  void Send(Text, Text command, const NetObject&, Text, bool) override { sent.push_back(command); }
};

class Handshake : public testing::Test {
 protected:
  static constexpr int kRival = 77;

  // Puts both players on the link and opens the line-up, with this device as the master. The link,
  // the match type and the players are in place before the page opens, which sends its first
  // command over the link.
  void MeetOn(Enum_NetWorkType type) {
    OpenMenu(game);
    link->GetObject().KeepAcrossScenes();
    link->NetWorkType = type;
    GlobalGameManager::SetCurrentGameNetWork(link);
    MatchDatas::SetMatchType(protobuf::ONLINELocalWireless2User);
    MatchManager::SetMasterClientUserID(Me().myUserId);
    MainViewChoicePlayerDatas::Instance().addPlayer(Me().str_myNick, false, false, 65, 1,
                                                    Me().myUserId, "0", "0");
    // The name holds a markup tag on purpose: it has to match as plain text in the messages and be
    // shown with its tag.
    MainViewChoicePlayerDatas::Instance().addPlayer("<b>Rivals", true, false, 70, 1, kRival, "0",
                                                    "0");
    page = OpenPage<MainViewChoicePlayer>(game, kLineupWindow);
    WaitForCards(game);
  }

  // The sender is the link's other end, while the name inside the message can claim to be anyone.
  void PeerSays(const char* command, const std::string& name) {
    link->OnCallBackReceiveData({command, {{"name", name}}, NetSender::LinkPeer()});
  }

  // Sends bot team 7 under the given name and id. The list is filled up with copies of its second
  // player, so 7 gives one player too many; it is not shortened when fewer are asked for.
  void PeerFields(const std::string& name, int userId, int players) {
    protobuf::UserTeamInfo team = ShopDatas::AllBotPlayerByIdDict().at(7)->ToRecord();
    team.set_name(name);
    team.set_userid(userId);
    while (team.players_size() < players) *team.add_players() = team.players(1);
    link->OnCallBackReceiveData(
        {"umbp", CommonTool::GetNetObjectFromLocalObject(team), NetSender::LinkPeer()});
  }

  Game game{{.start = Start::kEmpty}};
  // Created after the game, in whose scene the object lives.
  Ref<ScriptedLink> link = Object::Create("Link")->AddComponent<ScriptedLink>();
  Ref<MainViewChoicePlayer> page;
};

TEST_F(Handshake, TheMasterStartsOnceBothAreReadyAndTakesOnlyThePeersOwnTeam) {
  MeetOn(Enum_NetWorkType::LocalWireless);
  // The other end claims to be ready in this player's name, and his own row must not turn ready.
  PeerSays("ready", Me().str_myNick);
  EXPECT_FALSE(page->readyInfos[0]->isReady);
  game.Click("buttonReady").Click("Not yet").Click("buttonReady");
  PeerSays("ready", "<b>Rivals");
  // In order: the greeting on opening, ready, withdrawn, ready again, and once the rival is ready
  // too, the start and this side's team.
  EXPECT_EQ(link->sent,
            (std::vector<std::string>{"sc", "ready", "cancelReady", "ready", "gs", "umbp"}));

  const auto& teams = MatchDatas::Instance().listUserPlayerInfo;
  // Three teams that are turned down: this player's own name and id, the rival's name with this
  // player's id, and a side of seven. The list keeps the one team it had, this player's, until a
  // proper one comes.
  PeerFields(Me().str_myNick, Me().myUserId, 6);
  PeerFields("<b>Rivals", Me().myUserId, 6);
  PeerFields("<b>Rivals", kRival, 7);
  ASSERT_EQ(teams.size(), 1u);
  EXPECT_EQ(teams[0]->players[0]->playerid(), Me().myLineupOrder()[0]->playerid());
  PeerFields("<b>Rivals", kRival, 6);
  ASSERT_EQ(teams.size(), 2u);
  EXPECT_EQ(teams[1]->userId, kRival);
}

// On a device link only the host names the master while the match is found; the other device
// takes the one who starts the game for it, and never starts it itself.
TEST_F(Handshake, TheDeviceThatJoinedALinkTakesTheStarterForTheMaster) {
  MeetOn(Enum_NetWorkType::LocalWireless);
  MatchManager::SetMasterClientUserID(0);
  game.Click("buttonReady");
  PeerSays("ready", "<b>Rivals");
  // Both are ready, yet nothing has started: without a known master this device waits and sends no
  // start of its own.
  EXPECT_EQ(MatchManager::MasterClientUserID(), 0);
  link->OnCallBackReceiveData({"gs", {}, NetSender::LinkPeer()});
  EXPECT_EQ(MatchManager::MasterClientUserID(), kRival);
  EXPECT_FALSE(MatchManager::IsMasterClientMe());
  EXPECT_EQ(link->sent, (std::vector<std::string>{"sc", "ready", "umbp"}));
}

TEST_F(Handshake, AnOpponentWhoLeftIsNotReady) {
  MeetOn(Enum_NetWorkType::LocalWireless);
  PeerSays("ready", "<b>Rivals");
  // The loss has to wipe out the ready received before it. Otherwise the click below would find
  // both sides ready and send the start.
  link->OnCallBackLostPlayer("对手");
  game.Click("buttonReady").Picture("lineup-alone");
  EXPECT_TRUE(game.Shows("Waiting for an opponent"));
  EXPECT_EQ(link->sent, (std::vector<std::string>{"sc", "ready"}));
}

TEST_F(Handshake, OnTheGameServerAMinuteWithoutReadyEndsTheRoom) {
  MatchDatas::Instance().roomId = 4711;
  MeetOn(Enum_NetWorkType::Realtime);
  // On the game server the sender is a user with an id, not the other end of a link.
  link->OnCallBackReceiveData({"ready", {{"name", "<b>Rivals"}}, NetSender::User(kRival)});
  game.Run(50s).Picture("lineup-room");
  EXPECT_TRUE(game.Shows("<b>Rivals"));
  // The room is still there after 50 seconds and has to give up within the next 11, which puts the
  // limit at about a minute.
  game.WaitFor(Localization::GetText("准备超时"), 11s).Run(1s);
  EXPECT_FALSE(game.IsOpen(kLineupWindow));
}

}  // namespace
}  // namespace soccer::test
