/*
 * Checks the shop catalogue, the CSV readers, bot teams, a new player's look and the ratings
 * against small inputs with known results. The inputs replace resources by path: ReplaceTable
 * swaps one data table and loads the tables again, while the item list is swapped by hand and read
 * through DicEquipment or LoadEquipmentList. The rating tests first install their own weights, so
 * their expected numbers can be worked out by hand and don't move with the shipped tables.
 */
#include "fixture.h"
#include "gamedata/const_value.h"
#include "gamedata/create_player_ui_data.h"
#include "gamedata/csv_reader.h"
#include "gamedata/ratings.h"

namespace soccer {
namespace {

using namespace ShopDatas;
using namespace GameCommonTool;
using protobuf::Equipment;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;
using Player = protobuf::SOCCER_PLAERR_INFO;
using Catalogue = test::GameDataTest;

std::vector<std::string> IdsOf(const EquipmentList& items) {
  std::vector<std::string> ids;
  for (const Equipment& item : items) ids.push_back(item.propid());
  return ids;
}

TEST_F(Catalogue, CsvLinesSplitAtUnquotedCommas) {
  EXPECT_THAT(CommonTool::SplitEx(R"(a,"b,c",d)"), ElementsAre("a", "b,c", "d"));
  // A doubled quote inside a quoted cell stays doubled; only the outer pair is taken off.
  EXPECT_THAT(CommonTool::SplitEx(R"("x""y")"), ElementsAre(R"(x""y)"));
  EXPECT_THAT(CommonTool::SplitEx(","), ElementsAre("", ""));
  // Rows end at the carriage return and line feeds are dropped, so "a\nb" joins into one cell. The
  // text after the last return counts as a row of its own, with one empty cell.
  EXPECT_THAT(CSVReader::GetCSVDateWithTitle("a\nb\r\n").arrayDatas,
              ElementsAre(ElementsAre("ab"), ElementsAre("")));
}

TEST_F(Catalogue, CsvBecomesJsonWithoutItsEmptyAndRepeatedKeys) {
  using enum CSVField::Kind;
  const CSVRecordType type{{"t", {kText}}, {"n", {kNumber}}, {"e", {kEnumeration, {{"Gold", 1}}}}};
  // The title line is skipped and the next one names the columns. The row without a key is
  // dropped, and of the two rows for "a" the first wins, so n is 2 and not 3. GOLD finds Gold
  // whatever its case, and a plain 0 is taken as the enumeration's number.
  const char* text = "title\r\nkey,t,n,e\r\na,x,2,GOLD\r\n,y,3,0\r\na,y,3,0\r\nb,z,4,0\r\n";
  EXPECT_EQ(CSVReader::GetCSVToJson(text, type),
            R"({"a":{"t":"x","n":2,"e":1},"b":{"t":"z","n":4,"e":0}})");
  // Without a type each value is written as a string, so 2 becomes "2".
  EXPECT_EQ(CSVReader::GetCSVToJson("title\rkey,n\ra,2"), R"({"a":{"n":"2"}})");
  // A heading with no rows gives an empty object, but a title alone gives an empty string, which
  // is not JSON.
  EXPECT_EQ(CSVReader::GetCSVToJson("title\rkey,n"), "{}");
  EXPECT_EQ(CSVReader::GetCSVToJson("title"), "");
}

TEST_F(Catalogue, AFaultyTableIsLeftOutAndTheRestLoad) {
  // In turn: an ID used twice, a missing column, and a cell that is no number.
  for (const char* text : {"ID,posX,posZ\n1,2,3\n1,4,5", "ID,posX\n1,2", "ID,posX,posZ\n1,far,3"}) {
    ReplaceTable("FreeKickPosInfo", text);
    // One fault for each pass: the other tables load, and the faults of the pass before have been
    // taken.
    EXPECT_THAT(runtime.TakeFaults(), ElementsAre(HasSubstr("FreeKickPosInfo"))) << text;
    EXPECT_EQ(EasyDataManager::Instance().dataManager.TableCount(), 24u);
    // A table that was left out throws when it is asked for, so a caller can't mistake it for an
    // empty one.
    EXPECT_THROW(DicFreeKickPosInfo(), std::runtime_error);
  }
  // Columns are found by their headings, so their order is free: posX is the third cell here.
  ReplaceTable("FreeKickPosInfo", "posZ,ID,posX\n3,1,2.5");
  EXPECT_EQ(DicFreeKickPosInfo().at(1).posX, 2.5f);
}

// Two title lines, then one item a line; what follows the last line break is never read.
TEST_F(Catalogue, TheItemListIsReadWholeOrNotAtAll) {
  const auto list = [](const std::string& items) {
    engine::Resources::Instance().AddFile("AssetToBundle/Documents/CSV/ShopList.csv",
                                          "id,prop\rtitles\r" + items);
  };
  const std::string hat = "7,7,hat;,,5,0,0,GOLDCOIN,Head,NONE,,,,ALL,\r";
  // A bad cell fails the load and keeps none of the rows before it, so the next look tries again.
  for (const char* cap : {"8,8,cap;,,five,0,0,GOLDCOIN,Head,NONE,,,,ALL,\r",
                          "8,8,cap;,,5,0,0,goldcoin,Head,NONE,,,,ALL,\r",
                          "8,8,cap;,,5,0,0,GOLDCOIN,Head,SPEED,,,,ALL,\r"}) {
    list(hat + cap);
    EXPECT_THROW(DicEquipment(), std::invalid_argument) << cap;
    EXPECT_THROW(DicEquipment(), std::invalid_argument) << cap;
  }

  // An empty list is valid and isn't held on to: the next look below sees the new rows.
  list("");
  EXPECT_TRUE(DicEquipment().empty());
  list(hat + "8,8,cap;,,5,0,0,2,21,3,,,,FEMALE,");
  EXPECT_THAT(DicEquipment().Keys(), ElementsAre("7"));

  // Enumerations may be given as numbers as well as names: 2, 21 and 3 come out as SILVERCOIN,
  // HeadWear and SHOT_POWER. Item 7 appears twice and the later row wins, unlike in GetCSVToJson.
  list(hat + "8,8,cap;,,5,0,0,2,21,3,,,,FEMALE,\r" + "7,7,hood;,,9,0,0,1,1,0,,,,0,\r");
  const auto& items = LoadEquipmentList();
  EXPECT_THAT(items.Keys(), UnorderedElementsAre("7", "8"));
  EXPECT_EQ(items.at("7").namekey(), "hood;");
  const Equipment& cap = items.at("8");
  EXPECT_EQ(cap.pricetype(), protobuf::SILVERCOIN);
  EXPECT_EQ(cap.proptype(), Equipment::HeadWear);
  EXPECT_EQ(cap.boosttype(), Equipment::SHOT_POWER);
  EXPECT_EQ(cap.sextype(), Equipment::FEMALE);
}

TEST_F(Catalogue, BoostsAndKitsDisplaceWhatAPlayerWears) {
  Player keeper;
  for (const char* id : {"101", "1005", "2005", "3001", "404"})
    keeper.add_list_defaultequipment(id);
  keeper.add_list_boostequipment("3002");
  // Items 0 and 30001 are in neither of the keeper's lists; GetEquipments adds them. The boost
  // 3002 pushes out 3001, and 404 yields nothing.
  EXPECT_THAT(IdsOf(GetEquipments(keeper)),
              ElementsAre("0", "101", "1005", "2005", "30001", "3002"));

  // With these arguments 1100 and 2100 replace the 1005 and 2005 that the player wears, and they
  // come after the boost. Item 30001 is gone.
  keeper.set_position(protobuf::CF);
  EXPECT_THAT(IdsOf(GetEquipments(keeper, false, true)),
              ElementsAre("0", "101", "3002", "1100", "2100"));
}

TEST_F(Catalogue, ASlotHoldsOneOwnedItem) {
  for (const auto& [id, itemId] : {std::pair(1, 3002), {2, 3003}}) {
    protobuf::MyItem item;
    item.set_id(id);
    item.set_itemid(itemId);
    User().addItem(item);
  }
  Player player;
  player.set_playerid(9);
  // Holds the ids of owned records (1, 2), while the player's own list holds catalogue ids (3002,
  // 3003).
  std::set<uint64_t> worn;
  // The result is the record that had to make room, or 0 if none did. Putting on the same record
  // again displaces nothing.
  EXPECT_EQ(addBoostEquip(player, worn, 1), 0u);
  EXPECT_EQ(addBoostEquip(player, worn, 2), 1u);
  EXPECT_EQ(addBoostEquip(player, worn, 2), 0u);
  EXPECT_THAT(player.list_boostequipment(), ElementsAre("3003"));
  EXPECT_THAT(worn, ElementsAre(2));
  // The displaced item belongs to nobody again, so another player can wear it.
  EXPECT_EQ(User().myItemDict.at(1)->playerid(), 0u);

  removeBoostEquip(player, worn, 2);
  EXPECT_TRUE(player.list_boostequipment().empty() && worn.empty());
}

TEST_F(Catalogue, BotSidesShareTheCataloguesPlayers) {
  const auto side = GetBotPlayer(41, 5);
  EXPECT_EQ(side->players.size(), 5u);
  EXPECT_EQ(side->userId, 0);
  // Both sides hold the same player object, so a change made through a match side would show in
  // the catalogue too.
  EXPECT_EQ(side->players[0], AllBotPlayerByIdDict().at(41)->players[0]);
  // There are 41 teams of six, so team 42 and a seventh player are both out of range.
  EXPECT_THROW(GetBotPlayer(42, 6), std::out_of_range);
  EXPECT_THROW(GetBotPlayer(1, 7), std::out_of_range);

  // Only team 1 is rated 55 or less.
  EXPECT_THAT(getRandomPlayers(3, 55), UnorderedElementsAre(1, 2, 3));
  // The call above still returns three teams: 2 and 3 fill the places that the rating limit leaves
  // open. Not even a limit of 100 can produce 42 teams out of 41.
  EXPECT_THROW(getRandomPlayers(42, 100), std::out_of_range);
}

TEST_F(Catalogue, TextGuidesAreRememberedForEachUser) {
  const std::string window = "NotToBundle/UI/HomePage/HomePage_MyTeam";
  EXPECT_FALSE(GetTextGuideShow(window));
  // The .prefab ending is ignored, so the window is found under its bare path. Marking a second
  // window leaves the first one marked.
  SetTextGuideShow(window + ".prefab");
  SetTextGuideShow("NotToBundle/UI/Pop/PopAbilityEnhance");
  EXPECT_TRUE(GetTextGuideShow(window));
  User().myUserId = 2;
  EXPECT_FALSE(GetTextGuideShow(window));
}

TEST_F(Catalogue, ANewPlayersLookUsesFreePartsAndWraps) {
  CreatePlayerUIData& look = CreatePlayerUIData::Instance();
  look.InitList();
  // A step back from the first head wraps round to the last, 106.
  look.ReduceIndex(Equipment::Head);
  look.AddIndex(Equipment::Hair);
  EXPECT_THAT(look.GetAllBodyEquipPropID(), ElementsAre("106", "1100", "2100", "3001", "5000"));
  look.ReduceSkinColor();
  EXPECT_EQ(look.skinColor, protobuf::black);
  // The flag picks the body: the same choice of parts gives a girl's model or a boy's.
  EXPECT_THAT(look.GetAllBodyEquip(false).at(1).modelpath(), HasSubstr("Girl"));
  EXPECT_THAT(look.GetAllBodyEquip(true).at(1).modelpath(), HasSubstr("Boy"));
}

// A keeper's rating here is half speed, a quarter jumping and a quarter keeping.
class Ratings : public test::GameDataTest {
 protected:
  // Row 1 is for position 0, the keeper, and row 2 for position 3, the forward. The second 25
  // stands under defenceWeight, which for a keeper weighs keeping.
  Ratings() {
    const std::string weights = ",50,0,0,0,0,0,25,25,0,0\n";
    ReplaceTable("AbilityWeight",
                 "ID,position,velocityWeight,velocityDribbleWeight,shotPowerWeight,shotAccWeight,"
                 "passAccWeight,beHitWeight,jumpWeight,defenceWeight,hitWeight,staminaWeight\n"
                 "1,0" +
                     weights + "2,3" + weights);
  }

  // The position stays unset, which means keeper. A talent of 100 keeps the cap out of the way.
  static Player Keeper(int speed, int jumping, int keeping, int talent = 100) {
    Player player;
    player.set_basevelocity(speed);
    player.set_basejumppower(jumping);
    player.set_basegk(keeping);
    player.set_talent(talent);
    return player;
  }

  static EquipmentList Boost(Equipment::Enum_BoostType type, int value,
                             Equipment::Enum_ShopPropType slot = Equipment::Shoes) {
    Equipment item;
    item.set_boosttype(type);
    item.set_boostvalue(value);
    item.set_proptype(slot);
    return {item};
  }
};

TEST_F(Ratings, AreTruncatedClampedAndCapped) {
  EXPECT_EQ(GetPlayerAllAbility(Keeper(90, 86, 85)), 87);  // 87.75
  // Talent is the cap: the same 87 is cut to 80.
  EXPECT_EQ(GetPlayerAllAbility(Keeper(90, 86, 85, 80)), 80);
  // Speed stops at 100 before it is weighed: 50 + 0.5 is cut to 50, where 130 would have given 65.
  EXPECT_EQ(GetPlayerAllAbility(Keeper(120, 2, 0), Boost(Equipment::VELOCITY, 10)), 50);
  // Speed can't fall below 0 either, so only jumping counts: 42 / 4 = 10.5, cut to 10.
  EXPECT_EQ(GetPlayerAllAbility(Keeper(0, 42, 0), Boost(Equipment::VELOCITY, -10)), 10);
  EXPECT_EQ(GetPlayerAllAbility(Keeper(0, 0, 0), Boost(Equipment::HITTING, 42)), 10);
}

TEST_F(Ratings, GlovesBoostOnlyKeepers) {
  // Talent is 0, yet the boost below still counts 10: the cap doesn't reach GetPlayerBoostAbility.
  Player player = Keeper(0, 0, 0, 0);
  EXPECT_EQ(GetPlayerBoostAbility(player, Boost(Equipment::GK, 42, Equipment::Gloves)), 10);
  player.set_position(protobuf::CF);
  EXPECT_EQ(GetPlayerBoostAbility(player, Boost(Equipment::GK, 42, Equipment::Gloves)), 0);
  // The slot decides, not the kind of boost: the same boost on shoes does count for a forward.
  EXPECT_EQ(GetPlayerBoostAbility(player, Boost(Equipment::GK, 42)), 10);
}

TEST_F(Ratings, ASquadRatesAsItsBestSix) {
  UserTeamInfo team;
  // With every ability at 100 the talent cap alone sets the rating.
  const auto sign = [&](int rating) {
    team.players.push_back(engine::MakeShared<Player>(Keeper(100, 100, 100, rating)));
  };
  for (const int rating : {10, 60, 80}) sign(rating);
  // A team is divided by six even when it is short of players, but a plain list by its own length:
  // 150 gives 25 and 50.
  EXPECT_EQ(GetTeamAbility(team), 150 / 6);
  EXPECT_EQ(GetTeamAbility(team.players), 150 / 3);
  // Of the eight players now signed, 10 and 20 drop out; the other six make 423 / 6, cut to 70.
  for (const int rating : {70, 20, 61, 62, 90}) sign(rating);
  EXPECT_EQ(GetTeamAbility(team), (60 + 61 + 62 + 70 + 80 + 90) / 6);
  // An empty list gives 0 and never divides by its length.
  EXPECT_EQ(GetTeamAbility(PlayerList()), 0);
}

TEST_F(Ratings, GiveRanksColoursAndExperience) {
  EXPECT_EQ(GetPlayerLevelKey(Keeper(100, 100, 100, 59)), "菜鸟");
  EXPECT_EQ(GetPlayerLevelKey(Keeper(100, 100, 100, 75)), "球星");
  const auto& scale = ConstValue::Instance().colorAllAbility;
  EXPECT_EQ(GetAbilityColor(60), scale[0]);
  // Colours blend between steps: 81 lies a tenth of the way from the second to the third.
  EXPECT_EQ(GetAbilityColor(81), engine::Lerp(scale[1], scale[2], 0.1f));
  EXPECT_EQ(GetAbilityColor(96), scale[3]);
  EXPECT_EQ(GetLevelUpNeedExp(10), 53);
  EXPECT_EQ(GetLevelUpNeedExp(70), 125);
}

}  // namespace
}  // namespace soccer
