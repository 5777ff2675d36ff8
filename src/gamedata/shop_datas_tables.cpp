/*
 * Turns the rows of the data manager into the catalogue's tables. ById copies a table by row ID,
 * ByText keys it by decimal text and InOrder makes a plain list. An accessor hands its builder to
 * Cached and the matching loader hands the same one to Reload, so a pair must name the same
 * builder. The data manager has to hold a table before it is first asked for, because ById throws
 * otherwise.
 */
#include "gamedata/catalogue_entry.h"
#include "gamedata/shop_datas.h"

namespace soccer::ShopDatas {
namespace {

// The error names the table through Row::kTable, so Row must be a type that declares it, as the
// TABLE_COLUMNS rows do.
template <class Row>
Table<Row> ById() {
  const auto table = EasyDataManager::Instance().dataManager.GetList<Row>();
  if (!table) throw std::runtime_error("The table " + std::string(Row::kTable) + " is not loaded");
  return *table;
}

// kKey selects the integer member that becomes the key, by default the row's ID: ID 12 is found
// under "12".
template <class Row, auto kKey = &Row::ID>
TextMap<Row> ByText() {
  TextMap<Row> rows;
  for (const auto& [id, row] : ById<Row>()) {
    const std::string key = std::to_string(row.*kKey);
    // The first row with a key is kept; a later one is logged and dropped, and the load goes on.
    if (!rows.TryAdd(key, row)) engine::Log(engine::LogLevel::kError, "相同的Key: " + key);
  }
  return rows;
}

template <class Row>
std::vector<Row> InOrder() {
  return ById<Row>().Values();
}

// Keyed by position, not by row ID: a row with ID 7 and position 2 is found under "2".
TextMap<AbilityWeight> WeightsByPosition() {
  return ByText<AbilityWeight, &AbilityWeight::position>();
}

// Reduces each row to its base type, so callers handle both reward tables alike. Nothing is lost,
// since the derived row adds only its own table name.
Table<DailyRewardPack> DesktopDailyRewards() {
  Table<DailyRewardPack> rewards;
  for (const auto& [id, row] : ById<DailyRewardPackForSteam>()) rewards.Set(id, row);
  return rewards;
}

}  // namespace

const Table<BeHitData>& DicBeHitData() { return Cached<ById<BeHitData>>(); }
const Table<DribbleBallInfo>& DicDribbleBall() { return Cached<ById<DribbleBallInfo>>(); }
const Table<FallDownInfo>& DicFallDown() { return Cached<ById<FallDownInfo>>(); }
const Table<JumpWithBallInfo>& DicJumpWithBall() { return Cached<ById<JumpWithBallInfo>>(); }
const Table<PassBallInfo>& DicPassBall() { return Cached<ById<PassBallInfo>>(); }
const Table<SaveBallInfo>& DicSaveBall() { return Cached<ById<SaveBallInfo>>(); }
const Table<ShootBallInfo>& DicShootBall() { return Cached<ById<ShootBallInfo>>(); }
const Table<StopBallInfo>& DicStopBall() { return Cached<ById<StopBallInfo>>(); }
const Table<TackleInfo>& DicTackle() { return Cached<ById<TackleInfo>>(); }
const Table<AchievementPack>& DictAchievementPack() { return Cached<ById<AchievementPack>>(); }
const Table<CareerPack>& DictCareerPack() { return Cached<ById<CareerPack>>(); }
const Table<CelebratePack>& DictCelebratePack() { return Cached<ById<CelebratePack>>(); }
const Table<FreeKickPosInfo>& DicFreeKickPosInfo() { return Cached<ById<FreeKickPosInfo>>(); }
const Table<MainCourtPack>& DictMainCourtPack() { return Cached<ById<MainCourtPack>>(); }
const Table<PropUpdatePack>& DictPropUpdatePack() { return Cached<ById<PropUpdatePack>>(); }
const Table<SkillPack>& DictSkillPack() { return Cached<ById<SkillPack>>(); }
const Table<FormationPosX>& DicFormationPosX() { return Cached<ById<FormationPosX>>(); }
const Table<DailyRewardPack>& DictDailyRewardPack() { return Cached<ById<DailyRewardPack>>(); }
// Has the row type of DictDailyRewardPack but a builder of its own, which keeps the two
// collections apart.
const Table<DailyRewardPack>& DictDailyRewardPackForSteam() {
  return Cached<DesktopDailyRewards>();
}
// Lookups in these three need the number as text, for example std::to_string(id).
const TextMap<AttackInfo>& DicAttack() { return Cached<ByText<AttackInfo>>(); }
const TextMap<CelebrateInfo>& DicCelebrate() { return Cached<ByText<CelebrateInfo>>(); }
const TextMap<AbilityWeight>& DicAbilityWeight() { return Cached<WeightsByPosition>(); }
const std::vector<PlayerName>& ListPlayerName() { return Cached<InOrder<PlayerName>>(); }
const std::vector<TeamName>& ListTeamName() { return Cached<InOrder<TeamName>>(); }

// Reload runs the builder on what the data manager holds at that moment, so new rows must be in
// place there before a loader is called.
void LoadBeHitData() { Reload<ById<BeHitData>>(); }
void LoadDribbleBall() { Reload<ById<DribbleBallInfo>>(); }
void LoadFallDownInfo() { Reload<ById<FallDownInfo>>(); }
void LoadJumpWithBallInfo() { Reload<ById<JumpWithBallInfo>>(); }
void LoadPassBall() { Reload<ById<PassBallInfo>>(); }
void LoadSaveBall() { Reload<ById<SaveBallInfo>>(); }
void LoadShootBall() { Reload<ById<ShootBallInfo>>(); }
void LoadStopBall() { Reload<ById<StopBallInfo>>(); }
void LoadTackleInfo() { Reload<ById<TackleInfo>>(); }
void LoadAchievemntPack() { Reload<ById<AchievementPack>>(); }
void LoadCareerPack() { Reload<ById<CareerPack>>(); }
void LoadCelebratePack() { Reload<ById<CelebratePack>>(); }
void LoadFreeKickPosInfo() { Reload<ById<FreeKickPosInfo>>(); }
void LoadMainCourtPack() { Reload<ById<MainCourtPack>>(); }
void LoadPropUpdatePack() { Reload<ById<PropUpdatePack>>(); }
void LoadSkillPack() { Reload<ById<SkillPack>>(); }
const Table<FormationPosX>& LoadFormationList() { return Reload<ById<FormationPosX>>(); }
const Table<DailyRewardPack>& LoadDailyRewardPack() { return Reload<ById<DailyRewardPack>>(); }
const Table<DailyRewardPack>& LoadDailyRewardPackForSteam() {
  return Reload<DesktopDailyRewards>();
}
void LoadAttackInfo() { Reload<ByText<AttackInfo>>(); }
void LoadCelebrateInfo() { Reload<ByText<CelebrateInfo>>(); }
// Has to name WeightsByPosition: ByText<AbilityWeight> would build a collection by row ID, which
// DicAbilityWeight does not read.
void LoadAbilityWeight() { Reload<WeightsByPosition>(); }
void LoadPlayerNameList() { Reload<InOrder<PlayerName>>(); }
void LoadTeamNameList() { Reload<InOrder<TeamName>>(); }

}  // namespace soccer::ShopDatas
