/*
 * Loads the game's CSV tables into a store keyed by table name. Load empties the store and runs
 * ParseOneDataTable for each type in AllRowTypes, which reads the text, has ReadTable turn it into
 * typed rows and files the result under the type's kTable. A missing file or a sheet error is
 * reported and leaves out that table alone, so the rest still load.
 */
#include "gamedata/data_tables.h"

#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/sheet.h"
#include "foundation/assets/resource_manager.h"
#include "foundation/game_preferences.h"
#include "foundation/vorm_debug.h"

namespace soccer {
namespace {

using engine::Sheet;

constexpr char kTableFolder[] = "AssetToBundle/Documents/TabrixDate/";
constexpr char kLogPrefix[] = "[Tabrix] ";

using AllRowTypes =
    std::tuple<AbilityWeight, AchievementPack, AttackInfo, BeHitData, CareerPack, CelebrateInfo,
               CelebratePack, DailyRewardPack, DailyRewardPackForSteam, DribbleBallInfo,
               FallDownInfo, FormationPosX, FreeKickPosInfo, JumpWithBallInfo, Language,
               MainCourtPack, PassBallInfo, PlayerName, PropUpdatePack, SaveBallInfo, ShootBallInfo,
               SkillPack, StopBallInfo, TackleInfo, TeamName>;

template <class T>
void ReadCell(const Sheet& sheet, const Sheet::Row& row, std::string_view column, T& value) {
  if constexpr (std::same_as<T, std::string>) {
    value = sheet.Text(row, column);
  } else {
    value = sheet.Number<T>(row, column);
  }
}

template <class Row>
Table<Row> ReadTable(const Sheet& sheet) {
  const std::vector<std::string> columns = engine::Split(Row::kColumns, ',');
  Table<Row> table;
  for (const Sheet::Row& source : sheet.Rows()) {
    Row row;
    // Names and fields are paired by position, left to right: the first name in kColumns fills the
    // first field of Cells(), and so on. The two must agree in order and number.
    auto column = columns.begin();
    std::apply(
        [&](auto&... cells) { (ReadCell(sheet, source, engine::Trim(*column++), cells), ...); },
        row.Cells());
    // Copied first because the row is moved from in the same call that needs its ID.
    const int id = row.ID;
    if (!table.TryAdd(id, std::move(row))) sheet.Refuse(source.line, "the ID is already taken");
  }
  return table;
}

// A table in the documents archive is named by the archive's reader; the packed copy is named here.
void NoteSource(const std::string& path) {
  const std::string file = path + ".csv";
  if (GamePreferences::Instance().resourceFrom != EnumResourceFrom::LocalAssetsBundle) {
    return VormDebug::LogWarning("LoadResourcesFile::>> {}", path);
  }
  const auto archive =
      ZORResourceManager::Instance().LoadAssetBundle(ZORResourceManager::ArchiveOf(file));
  // A missing archive is treated like one without the file: the path is logged here.
  if (archive && archive->Has(ZORResourceManager::FullName(file))) return;
  VormDebug::LogWarning("LoadResourcesFile::>> Assets/Resources/{}", file);
}

}  // namespace

template <class Row>
void TXDataManager::ParseOneDataTable() {
  const std::string path = kTableFolder + std::string(Row::kTable);
  NoteSource(path);
  const std::optional<std::string> text = engine::Resources::Instance().Read(path + ".csv");
  if (!text) {
    engine::ReportFailure(
        fmt::format("{}TXDataManager: Load asset error with {}", kLogPrefix, path));
    return;
  }
  try {
    // The right side is evaluated before the entry is created, so a SheetError leaves no entry at
    // all and GetList gives null.
    tableDataDic[Row::kTable] = std::make_shared<Table<Row>>(ReadTable<Row>(Sheet(path, *text)));
  } catch (const engine::SheetError& error) {
    engine::ReportFailure(fmt::format("{}{}", kLogPrefix, error.what()));
  }
}

void TXDataManager::Load() {
  // Drops the store's share of each table. A table held through GetList lives on, but a bare
  // pointer from Get does not keep its table alive.
  tableDataDic.clear();
  // The tuple's values are not used; it just carries the row types into the lambda, which loads
  // them in the listed order.
  std::apply([this]<class... Rows>(const Rows&...) { (ParseOneDataTable<Rows>(), ...); },
             AllRowTypes());
  engine::Log(engine::LogLevel::kInfo,
              fmt::format("{}{} tables loaded.", kLogPrefix, TableCount()));
}

EasyDataManager& EasyDataManager::Instance() { return engine::Single<EasyDataManager>(); }

}  // namespace soccer
