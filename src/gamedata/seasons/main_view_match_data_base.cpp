/*
 * Holds what the competitions share: loading and saving a season, the bots it is drawn from, and
 * the knockout stages. LoadOnlineBots fills the bot maps and their file, and a new season is then
 * drawn from those maps. LoadProgress sets both paths and reads the bots before the season, so it
 * comes before any save. In a knockout stage PlayKnockoutLeg scores all ties, counts the leg and,
 * when the stage is done, pairs the winners for the next. Most methods work on globalMatchDatas
 * directly; only those that go through LoadedRecord load it on demand.
 */
#include "gamedata/seasons/main_view_match_data_base.h"

#include <algorithm>
#include <tuple>

#include "engine/core/runtime.h"
#include "engine/platform/files.h"
#include "foundation/localization.h"
#include "foundation/vorm_debug.h"
#include "gamedata/game_data_host.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "net/protobuf/codec.h"
#include "proto/profile.pb.h"

namespace soccer {
namespace {

using Record = MainViewMatchDataBase::Record;
using Stage = MainViewMatchDataBase::Stage;
using Team = MainViewMatchDataBase::Team;
using Tie = MainViewMatchDataBase::Tie;
using Ties = google::protobuf::RepeatedPtrField<Tie>;

int MyId() { return UserGlobalInfo::Instance().myUserId; }

// Null outside the knockout stages.
Ties* TiesOf(Record& season, Stage stage) {
  // Each stage has its own list in the record, so the ties of earlier stages stay there when the
  // next one begins.
  switch (stage) {
    case protobuf::KNOCKOUT_1_16:
      return season.mutable_knockoutmatch1_16_alldata();
    case protobuf::KNOCKOUT_1_8:
      return season.mutable_knockoutmatch1_8_alldata();
    case protobuf::KNOCKOUT_1_4:
      return season.mutable_knockoutmatch1_4_alldata();
    case protobuf::KNOCKOUT_1_2:
      return season.mutable_knockoutmatch1_2_alldata();
    default:
      return nullptr;
  }
}

// Goals by side of the tie, not by venue: left stays left in both legs.
struct LegScore {
  int left;
  int right;
};

// Two bots never draw.
LegScore SimulateLeg() {
  engine::Random& random = engine::GameRandom();
  const bool leftWins = random.Range(0, 2) == 1;
  // The upper bound is excluded, so a winner scores 2 to 8 and a loser 0 or 1, and the two can
  // never be level.
  const auto goals = [&](bool wins) { return wins ? random.Range(2, 9) : random.Range(0, 2); };
  return {.left = goals(leftWins), .right = goals(!leftWins)};
}

// A leg not yet played counts as 0. If left won 2:1 and then lost 0:1, the total is 2:2.
LegScore Aggregate(const Tie& tie) {
  return {tie.lhomegoals() + tie.lawaygoals(), tie.rhomegoals() + tie.rawaygoals()};
}

Team MakeTeam(int userId, const std::string& name, const std::string& icon,
              const std::string& frame) {
  Team team;
  team.set_userid(userId);
  team.set_teamname(name);
  team.set_teamicon(icon);
  team.set_teamiconframe(frame);
  return team;
}

// The team is rebuilt from the copies in the tie, so it starts the next stage with identity only
// and no earlier results.
Team Winner(const Tie& tie) {
  return MainViewMatchDataBase::IsLeftWin(tie)
             ? MakeTeam(tie.luserid(), tie.lteamname(), tie.lteamicon(), tie.lteamiconframe())
             : MakeTeam(tie.ruserid(), tie.rteamname(), tie.rteamicon(), tie.rteamiconframe());
}

}  // namespace

// The user's id is part of the name, so users on one device do not share a season: user 42 gets
// cupMatch_42.bytes for the cup.
std::filesystem::path MainViewMatchDataBase::UserArchive(std::string_view competition) {
  return engine::Runtime::Current().DataFolder() / "archive" /
         fmt::format("{}_{}.bytes", competition, MyId());
}

// Needs both a record and the path that LoadProgress sets.
void MainViewMatchDataBase::SaveProgress() {
  VormDebug::Log("archiveFile:{}", archiveFile.string());
  engine::WriteFileAtomically(archiveFile, CommonTool::GetBytesFromObj(*globalMatchDatas));
}

void MainViewMatchDataBase::LoadProgress(const std::filesystem::path& path) {
  archiveFile = path;
  archiveDBFile = archiveFile.string() + ".db";
  // A folder that cannot be used is only logged, as the reads below settle whether there is a
  // season.
  try {
    engine::UsableFolder(archiveFile.parent_path());
  } catch (const engine::FileError& error) {
    VormDebug::LogError(error.what());
  }
  const std::optional<std::string> record = engine::ReadFile(archiveFile);
  const std::optional<std::string> bots = engine::ReadFile(archiveDBFile);
  if (!record) VormDebug::Log("没有存档文件:{}", archiveFile.string());
  if (!bots) VormDebug::Log("没有数据库文件:{}", archiveFile.string());
  // symlink_status looks at the entry itself, so a file that exists but cannot be read is treated
  // as damaged rather than as no season. Passing an error_code keeps the check from throwing.
  std::error_code unknown;
  // Bots alone are only what a new season was to be drawn from.
  if (!record && !std::filesystem::exists(std::filesystem::symlink_status(archiveFile, unknown))) {
    throw NoSeason("No season in " + archiveFile.string());
  }
  try {
    // Thrown inside the try so that a missing or unreadable half takes the same way out as bad
    // content: set aside, then NoSeason.
    if (!record || !bots) throw DecodeError(record ? "Its bots are missing" : "It cannot be read");
    // The bots come first, since the season names them, but the log tells of the season first.
    TakeBots(*bots);
    // Virtual, so each competition checks its own format. The league looks its opponents up among
    // the bots just taken.
    ReadRecord(*record);
  } catch (const DecodeError& error) {
    VormDebug::LogWarning("{} is damaged: {}", archiveFile.string(), error.what());
    SetAsideDamaged();
    throw NoSeason(error.what());
  }
  VormDebug::Log("成功加载存档文件:{}", archiveFile.string());
  LogBotsLoaded();
}

// The player would otherwise find a new season offered in place of his, and never know why.
void MainViewMatchDataBase::SetAsideDamaged() {
  std::filesystem::path kept;
  try {
    // The bots go first. If that fails, the season file is not moved either, kept stays empty, and
    // the notice names the file in its old place.
    if (std::filesystem::exists(archiveDBFile)) engine::SetAside(archiveDBFile);
    kept = engine::SetAside(archiveFile);
  } catch (const engine::FileError& error) {
    VormDebug::LogError(error.what());
  }
  constexpr float kNoticeSeconds = 8;
  GameDataHost::Instance().ShowNotice(
      Localization::Format("season_damaged",
                           (kept.empty() ? archiveFile : kept).filename().string()),
      kNoticeSeconds);
}

void MainViewMatchDataBase::ReadRecord(const std::string& bytes) {
  // Decoded into a new record that replaces the current one only after the check, so a bad file
  // changes nothing in memory.
  const auto season = engine::MakeShared<Record>(CommonTool::GetLocalObjFromBytes<Record>(bytes));
  // A file cut at a field's end still decodes; every whole one has this late field.
  if (season->knockneedround() <= 0) throw DecodeError("The season is incomplete");
  globalMatchDatas = season;
}

// Loads on first use from the path set earlier, so callers may get NoSeason from here.
Record& MainViewMatchDataBase::LoadedRecord() {
  if (!globalMatchDatas) LoadProgress(archiveFile);
  return *globalMatchDatas;
}

// The paths stay set, so LoadedRecord can read the season again later.
void MainViewMatchDataBase::ClearGlobalData() {
  botsDict.clear();
  botsTeamAbilityDict.clear();
  globalMatchDatas = nullptr;
}

// Reads the bots without the season. A missing file gives NoSeason, but a damaged one lets
// DecodeError through and is not set aside.
void MainViewMatchDataBase::LoadBotsDB() {
  const std::optional<std::string> bytes = engine::ReadFile(archiveDBFile);
  if (!bytes) throw NoSeason("No bots in " + archiveDBFile.string());
  TakeBots(*bytes);
  LogBotsLoaded();
}

void MainViewMatchDataBase::LogBotsLoaded() const {
  VormDebug::Log("成功加载数据库文件:{}", archiveDBFile.string());
}

void MainViewMatchDataBase::TakeBots(const std::string& bytes) {
  const auto record = CommonTool::GetLocalObjFromBytes<protobuf::BotPlayers>(bytes);
  // Stands before the clears, so a file with 14 bots is refused and the current ones stay.
  if (record.bots_size() < kBotsInSeason) throw DecodeError("There are too few bots for a season");
  botsDict.clear();
  botsTeamAbilityDict.clear();
  botsAttackPropInfo.clear();
  for (const auto& bot : record.bots()) {
    // The three maps share the bot's user id as key and must be refilled together.
    botsDict.Set(bot.userid(), engine::MakeShared<UserTeamInfo>(UserTeamInfo::FromProfile(bot)));
    botsTeamAbilityDict.Set(bot.userid(), bot.dailygameinfo().teamability());
    botsAttackPropInfo.Set(bot.userid(), bot.userattackproplevel());
  }
}

// The callback holds this, so the object must outlive the request. onDown may be empty. It runs
// last, when the maps and the file are both ready, so it can start a new season.
void MainViewMatchDataBase::LoadOnlineBots(std::function<void()> onDown) {
  auto store = [this, onDown = std::move(onDown)](const std::string& bytes) {
    TakeBots(bytes);  // first, so that a bad reply leaves the saved season whole
    engine::WriteFileAtomically(archiveDBFile, bytes);
    LogBotsLoaded();
    if (onDown) onDown();
  };
  const UserGlobalInfo& user = UserGlobalInfo::Instance();
  // Offline the store runs at once, so onDown has been called before this returns; online it waits
  // for the reply.
  if (!user.IsOnlineMode()) return store(ShopDatas::PackedBotTeams());
  GameDataHost::Instance().RequestBots(user.teamAbility, kBotsInSeason, std::move(store));
}

// Shuffles a copy of the keys and keeps the first ones, which is why no id comes twice.
std::vector<int> MainViewMatchDataBase::GetRandomPlayers(int size) const {
  std::vector<int> ids = botsDict.Keys();
  if (std::ssize(ids) < size) throw std::out_of_range("系统中没有这么多球员");
  engine::GameRandom().Shuffle(ids);
  ids.resize(size);
  return ids;
}

Team MainViewMatchDataBase::TeamEntry(int userId) const {
  const UserGlobalInfo& user = UserGlobalInfo::Instance();
  // The user is not among the bots, so his entry comes from his own profile data.
  if (userId == user.myUserId) {
    return MakeTeam(userId, user.str_myNick, user.myTeamIcon, user.myTeamIconFrame);
  }
  const UserTeamInfo& bot = *botsDict.at(userId);
  return MakeTeam(userId, bot.name, bot.icon, bot.iconFrame);
}

std::vector<Team> MainViewMatchDataBase::DrawTeams() const {
  std::vector<int> ids = GetRandomPlayers(kBotsInSeason);
  // The place is 0 to 14 among 15 bots. The list grows to 16, enough for four groups of four or
  // eight ties.
  ids.insert(ids.begin() + engine::GameRandom().Range(0, kBotsInSeason), MyId());
  std::vector<Team> teams;
  for (const int id : ids) teams.push_back(TeamEntry(id));
  return teams;
}

// Goals are left unset and so read as 0, which Aggregate and NeedExtraMatch rely on.
Tie MainViewMatchDataBase::MakeTie(const Team& left, const Team& right) {
  Tie tie;
  tie.set_luserid(left.userid());
  tie.set_lteamname(left.teamname());
  tie.set_lteamicon(left.teamicon());
  tie.set_lteamiconframe(left.teamiconframe());
  tie.set_ruserid(right.userid());
  tie.set_rteamname(right.teamname());
  tie.set_rteamicon(right.teamicon());
  tie.set_rteamiconframe(right.teamiconframe());
  return tie;
}

// The stage must be a knockout one, since the result of TiesOf is used unchecked. Ties are added
// to what the list holds, so a stage may be begun only once per record.
void MainViewMatchDataBase::BeginKnockoutStage(Stage stage, const std::vector<Team>& teams) {
  Ties& ties = *TiesOf(*globalMatchDatas, stage);
  // Four teams give ties 0-1 and 2-3. Writing i + 1 < size keeps an empty list from wrapping
  // around, and an odd last team gets no tie.
  for (size_t i = 0; i + 1 < teams.size(); i += 2) ties.Add(MakeTie(teams[i], teams[i + 1]));
  globalMatchDatas->set_currtype(stage);
  globalMatchDatas->set_knockround(0);
}

void MainViewMatchDataBase::MatchStart() {
  globalMatchDatas->set_ismatchstart(true);
  SaveProgress();
}

// Each season's round ends by saving, so the file is written once.
void MainViewMatchDataBase::MatchEnd(int mScore, int oScore) {
  // Cleared first, so that the save in NextMatch stores it along with the result.
  globalMatchDatas->set_ismatchstart(false);
  NextMatch(mScore, oScore);
}

// True while the final is still to be played; after it the stage is CHAMPSHIPS and this is false
// again.
bool MainViewMatchDataBase::IsFinal() {
  return LoadedRecord().currtype() == protobuf::KNOCKOUT_1_2;
}

// Null outside the knockout stages and once the user is out. The pointer leads into the record, so
// it must not be kept after that is replaced.
const Tie* MainViewMatchDataBase::MyTie() const {
  const Ties* ties = TiesOf(*globalMatchDatas, globalMatchDatas->currtype());
  if (!ties) return nullptr;
  for (const Tie& tie : *ties) {
    if (tie.luserid() == MyId() || tie.ruserid() == MyId()) return &tie;
  }
  return nullptr;
}

void MainViewMatchDataBase::FindMyNextOppoUserId() {
  Record& season = *globalMatchDatas;
  VormDebug::Log("globalMatchDatas.currType:{}",
                 protobuf::ENUM_CHAMPIONS_EES_TYPE_Name(season.currtype()));
  // Stays 0 when the user has no tie, either knocked out or with the season decided.
  season.set_mynextoppouserid(0);
  if (const Tie* tie = MyTie()) {
    const bool meLeft = tie->luserid() == MyId();
    season.set_mynextoppouserid(meLeft ? tie->ruserid() : tie->luserid());
    season.set_ishome(meLeft == (season.knockround() != 0));
  }
  VormDebug::Log("我的下一个对手id:{} 是否主场:{}", season.mynextoppouserid(),
                 season.ishome() ? "True" : "False");
}

bool MainViewMatchDataBase::NeedExtraMatch(int mScore, int oScore) {
  // Also loads the record if need be, which the direct use below depends on.
  if (IsFinal()) return mScore == oScore;
  Record& season = *globalMatchDatas;
  if (season.knockneedround() <= 0) {
    VormDebug::LogWarning("未设置淘汰赛需要比拼的回合数，默认1回合");
    season.set_knockneedround(1);
  }
  const Tie* tie = MyTie();
  // knockround counts the legs already played, so only a stage's last leg can need extra play:
  // with two legs that is when it is 1.
  if (!tie || season.knockround() + 1 != season.knockneedround()) return false;
  // The lead from the first leg is turned to the user's side. If left won it 2:1 and the user is
  // right, a 1:0 now gives 1 - 0 - 1 = 0, which is level. In a tie of one leg the lead is 0 and
  // the score alone decides.
  const int leftLead = tie->lhomegoals() - tie->rawaygoals();
  return mScore - oScore + (tie->luserid() == MyId() ? leftLead : -leftLead) == 0;
}

const Tie* MainViewMatchDataBase::GetFirstRoundScore() {
  VormDebug::LogError("globalMatchDatas.knockRound:{}", LoadedRecord().knockround());
  // LoadedRecord comes first because MyTie uses the record without loading it.
  return LoadedRecord().knockround() == 1 && !IsFinal() ? MyTie() : nullptr;
}

// Writes the scores but does not count the leg; PlayKnockoutLeg does that afterwards.
void MainViewMatchDataBase::KnockMatchAdvance(Stage type, int mScore, int oScore) {
  Ties* ties = TiesOf(*globalMatchDatas, type);
  if (!ties) return;
  VormDebug::Log("当前第几轮:{}", globalMatchDatas->knockround());
  for (Tie& tie : *ties) {
    // The user's score is turned to the sides of the tie: a 2:1 win from the right is stored as
    // left 1, right 2.
    const LegScore leg = tie.luserid() == MyId()   ? LegScore{mScore, oScore}
                         : tie.ruserid() == MyId() ? LegScore{oScore, mScore}
                                                   : SimulateLeg();
    // The leg number picks the fields, so a second call without raising knockround would overwrite
    // the same leg.
    if (globalMatchDatas->knockround() == 0) {
      tie.set_lhomegoals(leg.left);
      tie.set_rawaygoals(leg.right);
    } else {
      tie.set_lawaygoals(leg.left);
      tie.set_rhomegoals(leg.right);
    }
    const LegScore total = Aggregate(tie);
    tie.set_lastscore(fmt::format("{}:{}", total.left, total.right));
  }
}

// Totals first, then away goals. After 2:1 and 0:1 the total is 2:2, and right goes through with 1
// away goal to 0. If those are level too, left wins, so a tie always has a winner.
bool MainViewMatchDataBase::IsLeftWin(const Tie& tie) {
  const LegScore total = Aggregate(tie);
  if (total.left != total.right) return total.left > total.right;
  if (tie.lawaygoals() == tie.rawaygoals()) VormDebug::Log("进入加时赛，一球定胜负");
  return tie.lawaygoals() >= tie.rawaygoals();
}

void MainViewMatchDataBase::PlayKnockoutLeg(int mScore, int oScore) {
  Record& season = *globalMatchDatas;
  const Stage stage = season.currtype();
  const Ties* ties = TiesOf(season, stage);
  // In the group stage or after the final there is nothing to play, and the record stays as it is.
  if (!ties) return;
  KnockMatchAdvance(stage, mScore, oScore);
  season.set_knockround(season.knockround() + 1);

  // The final is a single leg whatever knockneedround says, so it is tested first.
  if (stage == protobuf::KNOCKOUT_1_2) {
    season.set_champshipsname(Winner(ties->at(0)).teamname());
    season.set_currtype(protobuf::CHAMPSHIPS);
  } else if (season.knockround() == season.knockneedround()) {
    std::vector<Team> winners;
    for (const Tie& tie : *ties) {
      winners.push_back(Winner(tie));
      VormDebug::Log(winners.back().teamname());
    }
    // Adding 1 relies on the knockout stages being numbered in playing order. Eight ties give
    // eight winners and four new ties, and the leg count starts again at 0.
    BeginKnockoutStage(static_cast<Stage>(stage + 1), winners);
  }
}

// Tuples compare from left to right, so goal difference matters only on equal points, and away
// goals only after that. Two wins and a draw make 7 points.
void MainViewMatchDataBase::GroupTeamSort(google::protobuf::RepeatedPtrField<Team>& teams) {
  const auto standing = [](const Team* team) {
    return std::tuple(team->win() * winPoints + team->draw() * drawPoints,
                      team->goals() - team->loseballs(), team->awaygoals());
  };
  // Sorts the pointers, so no team is copied. Teams equal in all three keep their earlier order.
  std::stable_sort(teams.pointer_begin(), teams.pointer_end(),
                   [&](const Team* a, const Team* b) { return standing(a) > standing(b); });
}

}  // namespace soccer
