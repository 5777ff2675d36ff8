// Walks the shipped content: everything loads, and every id and text key in it resolves.

#include <set>

#include "engine/canvas/sprite.h"
#include "engine/core/text.h"
#include "fixture.h"
#include "foundation/localization.h"
#include "gamedata/const_value.h"
#include "gamedata/create_player_ui_data.h"
#include "gamedata/ratings.h"

namespace soccer {
namespace {

using namespace ShopDatas;
using protobuf::Equipment;
using testing::MatchesRegex;
using Content = test::GameDataTest;

// A missing key fails without stopping the walk, so one run lists them all.
void ExpectText(const std::string& key) { EXPECT_TRUE(Localization::CheckHaveText(key)) << key; }

void ExpectItem(const std::string& id) { EXPECT_TRUE(DicEquipment().contains(id)) << id; }

// Used for the bots and for the starter profile. Ratings are stored in the packed teams as well as
// calculated, so a change to the weights, an item's boost or a player's abilities needs the stored
// numbers brought up to date, or this fails.
void ExpectSoundTeam(const protobuf::PlayerInfoProtoc& team) {
  SCOPED_TRACE(team.nickname());
  // Counts characters and not bytes, as a Chinese character takes several bytes in UTF-8.
  EXPECT_LE(engine::CharacterCount(team.nickname()), 15);
  EXPECT_EQ(Item(team.homegameclothid()).proptype(), Equipment::Cloth);
  EXPECT_EQ(Item(team.awaygameclothid()).proptype(), Equipment::Cloth);
  EXPECT_TRUE(DictMainCourtPack().contains(team.courtlevel()));
  // The manager is a throwaway; it is there to throw if a prop has a level that the tables lack.
  EXPECT_NO_THROW(UserAttackPropManager().SetAttackProp(team.userattackproplevel()));
  EXPECT_EQ(team.dailygameinfo().teamability(),
            GameCommonTool::GetTeamAbility(team.userteaminfo()));

  std::set<int> numbers;
  // Must stop here on a mismatch, because the loop uses the slot to index the formation. It leaves
  // only this function, and the caller goes on to its next team.
  ASSERT_EQ(team.userteaminfo().players_size(), 6);
  for (int slot = 0; const auto& player : team.userteaminfo().players()) {
    SCOPED_TRACE(player.nickname());
    // Players are stored in the order of the formation's slots, so reordering them breaks the team
    // even if the same six remain.
    EXPECT_EQ(player.position(),
              CreatePlayerUIData::TeamFormationSet[team.teamformation()][slot++]);
    EXPECT_EQ(player.teamability(), GameCommonTool::GetPlayerAllAbility(player));
    // The insertion fails if a teammate already has the shirt number.
    EXPECT_TRUE(numbers.insert(player.playernumber()).second);
    EXPECT_TRUE(player.height() >= 170 && player.height() <= 190);
    for (const std::string& id : player.list_defaultequipment()) ExpectItem(id);
  }
}

TEST_F(Content, AllTablesAndConstantsLoad) {
  // The count drops by one for each table that fails to load, as the catalogue tests show with 24.
  EXPECT_EQ(EasyDataManager::Instance().dataManager.TableCount(), 25u);
  EXPECT_EQ(ConstValue::Instance().colorPos.size(), 7u);
  EXPECT_EQ(ConstValue::Instance().colorAllAbility.size(), 4u);
  EXPECT_EQ(DicAbilityWeight().size(), 7u);
  for (const auto& [position, w] : DicAbilityWeight()) {
    // Weights are percentages. If they added up to anything but 100, a player with 100 in every
    // ability would not rate 100.
    EXPECT_EQ(w.velocityWeight + w.velocityDribbleWeight + w.shotPowerWeight + w.shotAccWeight +
                  w.passAccWeight + w.beHitWeight + w.jumpWeight + w.defenceWeight + w.hitWeight +
                  w.staminaWeight,
              100)
        << position;
  }
}

TEST_F(Content, ItemsResolve) {
  for (const auto& [id, item] : DicEquipment()) {
    SCOPED_TRACE(id);
    EXPECT_EQ(item.propid(), id);
    // A name is a text key, a semicolon and an optional rest; only the key is looked up.
    EXPECT_THAT(item.namekey(), MatchesRegex(".+;.*"));
    ExpectText(engine::Split(item.namekey(), ';').front());
    const std::string& description = item.descriptionkey();
    // A description with an asterisk starts with the id of another item. Otherwise it is a text
    // key, which may be empty, and which heads are excused from.
    if (engine::Contains(description, "*")) {
      ExpectItem(engine::Split(description, '*').front());
    } else if (item.proptype() != Equipment::Head && !description.empty()) {
      ExpectText(description);
    }
    if (item.proptype() == Equipment::Cloth) {
      // Shorts are found by adding 1000 to the shirt's id, so shirt 1100 needs shorts 2100. A new
      // shirt must come with its pair.
      EXPECT_EQ(Item(std::stoi(id) + 1000).proptype(), Equipment::Trousers);
    }
  }
  const ConstValue& ids = ConstValue::Instance();
  EXPECT_EQ(Item(ids.i_defaultBallID).proptype(), Equipment::Ball);
  EXPECT_EQ(Item(ids.i_defaultGKGloveID).proptype(), Equipment::Gloves);
  EXPECT_EQ(Item(ids.itemEngryDrinkID).proptype(), Equipment::EnergyDrinks);
}

TEST_F(Content, ItemArtResolves) {
  const auto& resources = engine::Resources::Instance();
  // The art may not have been baked, and then every lookup below would fail for that reason alone.
  if (resources.List("AssetToBundle/ShopAssets/Models").empty()) GTEST_SKIP() << "No art is baked";

  using engine::ReplaceAll;
  for (const auto& [id, item] : DicEquipment()) {
    if (!item.iconspritename().empty()) {
      const auto atlas = engine::SpriteAtlas::Load(item.iconatlasname());
      EXPECT_TRUE(atlas && atlas->Find(item.iconspritename())) << item.iconspritename();
    }
    const std::string& model = item.modelpath();
    // Items without a model skip the texture check as well.
    if (model.empty()) continue;
    // The catalogue names one path and the others are made by replacing words in it. Where the
    // word doesn't occur, the path stays as it is and the same file is simply checked again.
    for (const std::string& twin : {model, ReplaceAll(model, "Boy", "Girl"),
                                    ReplaceAll(model, "LegAndArm", "LegAndArmNoHands")}) {
      EXPECT_TRUE(resources.Locate(twin, {".glb", ".xml"})) << twin;
    }
    // The catalogue names the yellow texture; the other skins must exist under the same path with
    // the word changed.
    for (const char* skin : {"yellow", "white", "black"}) {
      const std::string texture = ReplaceAll(item.texpath(), "yellow", skin);
      EXPECT_TRUE(resources.Locate(texture, {".png"})) << texture;
    }
  }
}

TEST_F(Content, RewardsAndUnlocksResolve) {
  for (const auto& [id, row] : DictAchievementPack()) {
    ExpectText(row.achieveName);
    ExpectText(row.achieveDesc);
    const std::string kind = engine::Split(row.reward, '*').front();
    // A reward starts with its kind, up to the asterisk. Kinds 1 and 2 are not items; anything
    // else is an item's id.
    if (kind != "1" && kind != "2") ExpectItem(kind);
  }
  for (const auto* table : {&DictDailyRewardPack(), &DictDailyRewardPackForSteam()}) {
    EXPECT_EQ(table->size(), 30u);
    for (const auto& [day, row] : *table) {
      // The pattern has to match the whole cell, so a misspelt type can't slip through and escape
      // the item check below.
      EXPECT_THAT(row.attachmentType, MatchesRegex("GOLDCOIN|SILVERCOIN|EQUIPMENT"));
      if (row.attachmentType == "EQUIPMENT") ExpectItem(std::to_string(row.propId));
    }
  }
  for (const auto& [id, row] : DictCelebratePack()) {
    ExpectText(row._skillName);
    ExpectText(row._skillDesc);
    // The same celebration is keyed by number in one table and by string in the other.
    EXPECT_TRUE(DicCelebrate().contains(std::to_string(id))) << id;
  }
  for (const auto& [id, row] : DictSkillPack()) {
    ExpectText(row.skillName);
    ExpectText(row.skillDesc);
  }
  EXPECT_EQ(DictPropUpdatePack().size(), 25u);
  for (const auto& [id, row] : DictPropUpdatePack()) {
    // The type worked out from the item's id must have the very name written in the row, so the
    // two can't drift apart.
    const auto type = UserAttackPropManager::GetEnumValueFromPropId(row.shoppropid);
    EXPECT_EQ(protobuf::ENUM_ATTACK_PROP_TYPE_Name(type), row.proptype);
    EXPECT_EQ(Item(row.shoppropid).proptype(), Equipment::AttackProp);
    // The freeze has to outlast the destroy time by more than one, not just by any margin.
    EXPECT_GT(row.freeztime, row.destroyTime + 1) << id;
  }
  for (const auto& [id, row] : DictCareerPack()) {
    EXPECT_TRUE(AllBotPlayerByIdDict().contains(row.teamId)) << id;
  }
  EXPECT_FALSE(ChatContentDict().empty());
  for (const auto& [key, line] : ChatContentDict()) ExpectText(key);
  for (const std::string& tip : ListTipsPack()) ExpectText(tip);
}

TEST_F(Content, BotTeamsAreSoundAndGrowStronger) {
  const auto bots = CommonTool::GetLocalObjFromBytes<protobuf::BotPlayers>(PackedBotTeams()).bots();
  ASSERT_EQ(bots.size(), 41);
  int rating = 0;
  for (int id = 1; const auto& bot : bots) {
    // Ids run from 1 to 41 in the order of the file, and ratings never fall along it, though
    // neighbours may be equal.
    EXPECT_EQ(bot.userid(), id++);
    EXPECT_GE(bot.dailygameinfo().teamability(), rating);
    rating = bot.dailygameinfo().teamability();
    ExpectText(bot.nickname());
    ExpectSoundTeam(bot);
  }
  // The dictionary is keyed by player id, so an id used in two teams would leave fewer than 246
  // entries.
  EXPECT_EQ(AllBotsDict().size(), 41u * 6) << "player ids are unique";
  const auto& names = LoadSystemTeamName();
  EXPECT_EQ(std::set(names.begin(), names.end()).size(), names.size());
}

TEST_F(Content, TheStarterProfileIsSound) {
  // Nothing has been saved in this test, so Load hands out the starter profile.
  ExpectSoundTeam(
      CommonTool::GetLocalObjFromBytes<protobuf::PlayerInfoProtoc>(ProfileCache::Load()));
  StartOffline();
  // The starter has an entry for each achievement in the table, so adding a row there means adding
  // it to the profile too.
  EXPECT_EQ(User().myAchievementDict.Keys(), DictAchievementPack().Keys());
  for (const auto& [id, item] : User().myItemDict) ExpectItem(std::to_string(item->itemid()));
  // An id found among the bots would name two different players.
  for (const auto& [id, player] : User().myPlayerDict) EXPECT_FALSE(AllBotsDict().contains(id));
}

}  // namespace
}  // namespace soccer
