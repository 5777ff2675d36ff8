/*
 * Drives the player dialogs through a running game and compares what they show with the profile.
 * Stored records are edited before the page that reads them opens, then clicks or keys spend
 * currency or drinks, and the assertions read both the widgets and Profile(). Shared player
 * pointers taken from the cards are kept across these actions, so a change must reach the same
 * object the card holds. The last test needs no squad and works on an empty game.
 */
#include "actors/actor_ability.h"
#include "actors/actor_controller_ex.h"
#include "gamedata/const_value.h"
#include "gamedata/shop_datas.h"
#include "match/match_manager.h"
#include "support/match.h"
#include "ui/shop/shop_keys.h"
#include "ui/shop/store/item_preview.h"
#include "ui/team/cards/abilities.h"
#include "ui/team/dialogs/drink_dialog.h"
#include "ui/team/players/skill_dialogs.h"
#include "ui/team/players/skill_movie.h"
#include "ui/team/players/training_dialog.h"
#include "ui/team/squad_fixture.h"

namespace soccer::test {
namespace {

constexpr char kFilm[] = "NotToBundle/UI/Pop/PopSkillAnim";

// Reads the profile anew at each call, so a test can compare the count before and after a step
// without keeping a reference.
int Drinks() {
  return Profile().GetAttackPropNumFromPropId(ConstValue::Instance().itemEngryDrinkID);
}

// Runs the edit on each stored player of the user by reference, so that what the callback sets
// lands in the stored record. The tests call it before OpenTeam, so the page opens on the edited
// values.
void EditPlayers(Game& game, const Action<protobuf::SOCCER_PLAERR_INFO&>& edit) {
  EditUser(game, [&](protobuf::StoredUser& user) {
    for (auto& player : *user.mutable_profile()->mutable_userteaminfo()->mutable_players())
      edit(player);
  });
}

TEST_F(PhoneSquadTest, DrinksAreBoughtAndSpentOnOneTrainingAtATime) {
  // With the stored quantities at zero, the count of 10 checked later can come from the purchase
  // alone.
  EditUser(game, [](protobuf::StoredUser& user) {
    for (auto& item : *user.mutable_profile()->mutable_itemlist()->mutable_items())
      item.set_quantity(0);
  });
  EditPlayers(game, [](auto& player) {
    player.set_basevelocity(60);
    player.set_basevelocityexp(52);  // one short of the next level
    player.set_talent(99);
  });
  OpenTeam();
  // This pointer is held through the training: the raised velocity is read through it, and the
  // card must still point to it afterwards.
  const SharedPlayer player = Starter(4)->PlayerInfo;
  Choose(Starter(4));
  game.WaitFor("btnPlayerTraining").Run(3s).Picture("training");
  EXPECT_FALSE(game.Shows("btnFire"));

  game.Click("btnPlayerTraining").Click("button1").WaitFor("buttonBuy");
  // The dialog starts at one drink, so nine presses make ten, which is the count expected after
  // buying.
  for (int i = 0; i < 9; ++i) game.Click("button_add");
  game.Picture("drinks")
      .Click("buttonBuy")
      .Run(2s)
      .Click("PopDrink(Clone)/AnimRoot/Frame/Close")
      .Run(1s);
  EXPECT_EQ(Drinks(), 10);
  EXPECT_EQ(Profile().SilverCoins, 10000 - 10 * 18);  // the server gives everyone the VIP price

  // The first training takes five of the ten drinks. The second attempt is answered with "Not yet"
  // and must leave the other five alone.
  game.Click("btnPlayerTraining").WaitFor("12:29").Run(6s).Picture("training-done");
  const auto dialog = game.Find<DialogPopAbilityEnhanceItem>();
  EXPECT_TRUE(dialog->img_updateArrows[0]->GetObject().Active());
  EXPECT_GT(player->basevelocity(), 60);
  // Each row reads the trained level beside the next, as it does when the dialog is opened again.
  const std::array trained = AbilitiesOf(*player);
  // A row whose trained level is 61 has to show 61 and then 62.
  for (size_t i = 0; i < trained.size(); ++i) {
    EXPECT_EQ(dialog->text_ability2[i]->GetText(), std::to_string(trained[i].level)) << i;
    EXPECT_EQ(dialog->text_ability3[i]->GetText(), std::to_string(trained[i].level + 1)) << i;
  }
  EXPECT_EQ(Starter(4)->PlayerInfo, player);
  EXPECT_EQ(Drinks(), 5);

  game.Click("btnPlayerTraining").WaitFor("Not yet");
  EXPECT_EQ(Drinks(), 5);
}

TEST_F(SquadTest, APlayersMenuRefillsHimAndLeadsToHisEquipment) {
  // Everyone starts below full stamina, so a fill of 1 after the drink shows a real change.
  EditPlayers(game, [](auto& player) { player.set_stamina(30); });
  OpenTeam();
  const int drinks = Drinks();
  OpenMenuOf(Starter(2));
  game.Press(Key::Return).Run(2.5s);
  EXPECT_EQ(Drinks(), drinks - 1);
  EXPECT_EQ(Starter(2)->imgStamina->fill_amount, 1);

  OpenMenuOf(Starter(2));
  game.Click("Equipment").Run(2s);
  EXPECT_EQ(game.ActiveWindow(), PageKeys::kMyItems);
  EXPECT_TRUE(game.Shows(Starter(2)->PlayerInfo->nickname()));
}

TEST_F(SquadTest, TheDrinkSliderOffersWhatTheSilverBuysAndNeverLessThanOne) {
  const int price = ShopDatas::Item(ConstValue::Instance().itemEngryDrinkID).price();
  // The first pair spells out its type because the bare braces after it take their type from it.
  // Silver for ten drinks stops the slider at 10; one coin less than a single price buys none, yet
  // the count stays at 1.
  for (const auto& [silver, most] : {std::pair{10 * price, 10}, {price - 1, 1}}) {
    SetPurse(0, silver);
    const auto dialog = DialogPopDrinkItem::ShowPopDrink();
    // Holding the key for four seconds pushes the slider to its upper end, so count is then the
    // maximum on offer.
    game.Settle().Hold(Key::RightArrow, 4s);
    EXPECT_EQ(dialog->count, most);
    dialog->DestoryItSelfNow();
  }
}

TEST_F(SquadTest, ACelebrationIsPreviewedUnlockedAndGivenUp) {
  EditPlayers(game, [](auto& player) {
    player.set_basevelocity(60);
    player.set_celebrateskill(0);
  });
  OpenTeam();
  const SharedPlayer player = Starter(4)->PlayerInfo;
  // Selecting puts the focus on the card without clicking it, so the Q that follows is pressed
  // with this player in focus.
  Starter(4)->button_Click->Select();
  game.Press(Key::Q).Click("btnCelebrateSkill").Picture("celebrations");
  EXPECT_FALSE(game.CanClick("celebration_knee_slide/buttonUnlock"));  // needs speed 65

  game.Click("celebration_aeroplane/buttonPlayAnim").Run(1.5s).Snapshot("celebration-preview");
  game.Press(Key::Return).WaitFor("celebration_aeroplane/imgUnlock");
  EXPECT_EQ(player->celebrateskill(), 1);
  EXPECT_EQ(Profile().SilverCoins, 9500);

  // A click on the mark of an unlocked celebration gives it up after a confirmation, and the
  // stored value goes back to 0.
  game.Click("celebration_aeroplane/imgUnlock").Click("button1");
  game.WaitFor("celebration_aeroplane/buttonUnlock");
  EXPECT_EQ(player->celebrateskill(), 0);

  // Bought back, it is what he plays after his goals.
  game.Click("celebration_aeroplane/buttonUnlock").WaitFor("celebration_aeroplane/imgUnlock");
  ZOR_UIManager::DestroyAllNormalWindows();
  Profile().SetOnlineMode(0);
  KickOff(game, {.user_plays = false, .screens = false});
  // The match plays copies of the line-up, numbered by their places.
  const PlayerList order = Profile().myLineupOrder();
  // The search goes by id because the match holds copies, whose pointers would not match. At index
  // 4 he is match player kFirstBluePlayer + 4. If he were missing, the result would be the length
  // of the line-up, and the assertion stops the test before that is used as an index.
  const auto place = std::ranges::find(order, player->playerid(),
                                       [](const SharedPlayer& each) { return each->playerid(); }) -
                     order.begin();
  ASSERT_LT(place, 6);  // a starter
  const ActorAbility& ability =
      *MatchManager::Instance().Player(sim::kFirstBluePlayer + place)->actorAbility;
  // With a single entry in the list, the random pick has one possible result and can be checked
  // exactly.
  EXPECT_EQ(ability.listCelebrate, std::vector{1});
  EXPECT_EQ(ability.GetRandomCelebrateID(), 1);
}

TEST_F(SquadTest, ACelebrationIsPreviewedOnARecordFetchedAnew) {
  OpenTeam();
  const SharedPlayer player = Starter(4)->PlayerInfo;
  // The dialog gets a copy with equal contents but another address. The preview must still end up
  // with the pointer that the card holds, which is what the last comparison checks.
  DialogPopPlayerCelebrateSkillItem::Show(kZero, MakeShared<protobuf::SOCCER_PLAERR_INFO>(*player));
  game.Run(1s).Click("celebration_aeroplane/buttonPlayAnim").Run(1.5s);
  const auto preview = game.Find<DialogPopItemPreviewItem>();
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->uiShowPlayerInfo->PlayerInfo, player);
}

TEST_F(SquadTest, ASkillNeedsItsAbilityAndItsPosition) {
  EditPlayers(game, [](auto& player) {
    // The three values prepare three outcomes: skill_cannon can be unlocked, skill_maestro cannot,
    // and skill_wall reads "N/A" for this starter although his basegk is 90.
    player.set_baseshotpower(70);
    player.set_basepassaccuracy(69);
    player.set_basegk(90);
  });
  OpenTeam();
  OpenMenuOf(Starter(4));
  game.Click("Skills").Settle();
  EXPECT_FALSE(game.CanClick("skill_maestro/buttonUnlock"));
  EXPECT_EQ(game.TextOf("skill_wall/buttonUnlock"), "N/A");
  game.Click("skill_cannon/buttonUnlock").WaitFor("skill_cannon/imgUnlock").Picture("skills");
  EXPECT_EQ(Starter(4)->PlayerInfo->skill(), 1);
  EXPECT_EQ(Profile().GoldCoins, 900);

  // The key that ends a film does nothing else.
  for (const Key key : {Key::Return, Key::Escape}) {
    game.Click("skill_cannon/buttonPlayAnim").Run(0.5s);
    EXPECT_TRUE(game.IsOpen(kFilm));
    game.Press(key).Run(0.5s);
    // Return might also press a button in the skill dialog and Escape might also close it, so that
    // dialog has to be the active window again after either key.
    EXPECT_EQ(game.ActiveWindow(), "NotToBundle/UI/Pop/PopPlayerSkill");
  }
}

TEST(SkillFilms, PlayForEverySkillAndForNothingElse) {
  Game game({.start = Start::kEmpty});
  // A parser such as std::stoi would read both " 1" and "1/../2" as 1, so a key must be matched as
  // a whole. "3" is well formed but belongs to no skill.
  for (const char* key : {"../x", "", "3", "1/../2", " 1"}) {
    DialogPopSkillAnimItem::ShowSkillAnimKey(key);
    EXPECT_FALSE(game.IsOpen(kFilm)) << key;
  }
  for (const auto& [id, skill] : ShopDatas::DictSkillPack()) {
    DialogPopSkillAnimItem::ShowSkillAnimKey(std::to_string(id));
    game.Run(1.25s).Snapshot(fmt::format("skill-film-{}", id));
    EXPECT_TRUE(game.IsOpen(kFilm));
    // The film has to close by itself within eight seconds, and the wait keeps one film from
    // running into the next.
    game.RunUntil([&] { return !game.IsOpen(kFilm); }, 8s);
  }
}

}  // namespace
}  // namespace soccer::test
