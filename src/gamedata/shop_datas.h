#pragma once

// The catalogue: tables, items and bots by key. Each collection is built at its first use, and
// again whenever it is found empty. A missing table or asset throws.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/data_tables.h"
#include "net/protobuf/team.h"
#include "proto/items.pb.h"

namespace soccer {

using EquipmentList = std::vector<protobuf::Equipment>;
// Catalogue ids, as a player's record lists them.
using ItemIds = google::protobuf::RepeatedPtrField<std::string>;

template <class Value>
using TextMap = engine::OrderedMap<std::string, Value>;

// A quick-chat line.
struct ChatMessage {
  std::string _id;
  std::string _content;
};

// A tab of the shop and item pages.
struct MyShopItem {
  std::string typeTitleKey;
  std::vector<protobuf::Equipment::Enum_ShopPropType> shopTypes;
};

namespace ShopDatas {

// Animation tables.
const TextMap<AttackInfo>& DicAttack();  // by ID in decimal
const Table<BeHitData>& DicBeHitData();
const TextMap<CelebrateInfo>& DicCelebrate();  // by ID in decimal
const Table<DribbleBallInfo>& DicDribbleBall();
const Table<FallDownInfo>& DicFallDown();
const Table<JumpWithBallInfo>& DicJumpWithBall();
const Table<PassBallInfo>& DicPassBall();
const Table<SaveBallInfo>& DicSaveBall();
const Table<ShootBallInfo>& DicShootBall();
const Table<StopBallInfo>& DicStopBall();
const Table<TackleInfo>& DicTackle();

// Design tables.
const TextMap<AbilityWeight>& DicAbilityWeight();  // by position number in decimal
const Table<AchievementPack>& DictAchievementPack();
const Table<CareerPack>& DictCareerPack();
const Table<CelebratePack>& DictCelebratePack();
const Table<DailyRewardPack>& DictDailyRewardPack();
const Table<DailyRewardPack>& DictDailyRewardPackForSteam();
const Table<FormationPosX>& DicFormationPosX();
const Table<FreeKickPosInfo>& DicFreeKickPosInfo();
const Table<MainCourtPack>& DictMainCourtPack();
const Table<PropUpdatePack>& DictPropUpdatePack();
const Table<SkillPack>& DictSkillPack();
const std::vector<PlayerName>& ListPlayerName();
const std::vector<TeamName>& ListTeamName();

// Each loader takes its table from the store again, which ends all references to the old rows.
void LoadAbilityWeight();
void LoadAchievemntPack();
void LoadAttackInfo();
void LoadBeHitData();
void LoadCareerPack();
void LoadCelebrateInfo();
void LoadCelebratePack();
const Table<DailyRewardPack>& LoadDailyRewardPack();
const Table<DailyRewardPack>& LoadDailyRewardPackForSteam();
void LoadDribbleBall();
void LoadFallDownInfo();
const Table<FormationPosX>& LoadFormationList();
void LoadFreeKickPosInfo();
void LoadJumpWithBallInfo();
void LoadMainCourtPack();
void LoadPassBall();
void LoadPlayerNameList();
void LoadPropUpdatePack();
void LoadSaveBall();
void LoadShootBall();
void LoadSkillPack();
void LoadStopBall();
void LoadTackleInfo();
void LoadTeamNameList();

// Quick-chat lines for the current match size, by text key.
const TextMap<ChatMessage>& ChatContentDict();
// Text keys of the menu tips. The main menu removes the ones it has no use for.
std::vector<std::string>& ListTipsPack();
void LoadListTipsPack();

// Whether this user has seen a window's one-time guide. Only the windows of DictWndFlag() have one.
const TextMap<int>& DictWndFlag();
bool GetTextGuideShow(std::string_view windowKey);
void SetTextGuideShow(std::string_view windowKey);

// Items, by id in decimal.
const TextMap<protobuf::Equipment>& DicEquipment();
const TextMap<protobuf::Equipment>& LoadEquipmentList();
// Throws for an id that the catalogue lacks.
const protobuf::Equipment& Item(int itemId);

// Everything the player's avatar wears.
EquipmentList GetEquipments(const protobuf::SOCCER_PLAERR_INFO& player, bool useMyHomeCloth = false,
                            bool isTransferMarketPlayer = false);
// Boost items displace the base items of their slots; a keeper gets the default gloves.
EquipmentList GetFinalEquip(EquipmentList baseEquips, const EquipmentList& boostEquips,
                            const protobuf::SOCCER_PLAERR_INFO& player);
// The items displace those of their slots, and nothing else is added: for a list that is already
// final, such as a player's own with something shown on top of it.
EquipmentList PutOn(EquipmentList worn, const EquipmentList& items);
// Unknown ids are logged and skipped.
EquipmentList GetBoostEquipments(const ItemIds& ids);
// The ids with their shirt and shorts swapped for the kit clothId.
ItemIds getNewEquipFromNewClothId(const ItemIds& ids, int clothId);

// Puts an owned item on the player. Returns the owned item that it displaced, or 0.
uint64_t addBoostEquip(protobuf::SOCCER_PLAERR_INFO& player, std::set<uint64_t>& primaryList,
                       uint64_t primaryId);
void removeBoostEquip(protobuf::SOCCER_PLAERR_INFO& player, std::set<uint64_t>& primaryList,
                      uint64_t primaryId);

// The price of unlocking a pitch; 0 when it is free.
int getCostBySceneId(int index, int priceType = protobuf::GOLDCOIN);

// Bots.
const engine::OrderedMap<uint64_t, SharedPlayer>& AllBotsDict();
const engine::OrderedMap<int, engine::Shared<UserTeamInfo>>& AllBotPlayerByIdDict();
const engine::OrderedMap<int, protobuf::UserAttackPropLevel>& AllBotAttackPropInfoByIdDict();
// The packed bot teams as an encoded protobuf::BotPlayers.
std::string PackedBotTeams();

// A side for a match: the team's first playersCount players, shared with the catalogue. userId is
// 0.
engine::Shared<UserTeamInfo> GetBotPlayer(int teamID, int playersCount);
// Ids of random teams rated at most `ability`, topped up with the weakest of the rest.
std::vector<int> getRandomPlayers(int size, int ability);
// The team names that users cannot take.
const std::vector<std::string>& LoadSystemTeamName();

}  // namespace ShopDatas
}  // namespace soccer
