/*
 * Plays league, cup and champions league seasons offline through MainViewMatchDataBase, the base
 * that the three share. Begin needs an archive without a season and leaves a new one in it;
 * PlayOut then repeats load, next opponent, start and end. Because a load from ArchivePath comes
 * before each of those matches, the result of the one before has to come through the files. Other
 * tests harm the files and check what a load does then.
 */
#include <map>

#include "engine/platform/files.h"
#include "fixture.h"
#include "gamedata/game_data_host.h"
#include "gamedata/seasons/league_data.h"
#include "gamedata/seasons/main_view_champions_league_data.h"
#include "gamedata/seasons/main_view_cup_data.h"

namespace soccer {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Seasons : public test::GameDataTest {
 protected:
  Seasons() { StartOffline(); }

  // The load has to throw first, so no record may be left from an earlier season. NewSeason goes
  // in as the callback of LoadOnlineBots.
  static void Begin(MainViewMatchDataBase& season) {
    EXPECT_THROW(season.LoadProgress(season.ArchivePath()), NoSeason);
    season.LoadOnlineBots([&] { season.NewSeason(true); });
  }

  // Reads the files before each match, as the pages do. Returns the number of matches.
  static int PlayOut(MainViewMatchDataBase& season, int mScore, int oScore, int limit = 20) {
    int played = 0;
    for (; played < limit; ++played) {
      season.LoadProgress(season.ArchivePath());
      season.FindMyNextOppoUserId();
      // An opponent id of 0 means that no match is left for the user. Without this exit the count
      // would run on to the limit.
      if (season.GetGlobalMatchData()->mynextoppouserid() == 0) break;
      season.MatchStart();
      season.MatchEnd(mScore, oScore);
    }
    return played;
  }

  LEAGUEData league;
  MainViewCUPData cup;
  MainViewChampionsLeagueData champions;
};

TEST_F(Seasons, TheLeagueMeetsEveryBotAtHomeAndAway) {
  Begin(league);
  std::map<int, std::set<bool>> venues;
  // Nine bots at two venues make 18 different pairs. The set drops a repeated venue, so 9 keys
  // with 2 entries each after 18 rounds prove that no pairing came twice.
  for (int round = 0; round < 18; ++round) {
    league.LoadProgress(league.ArchivePath());
    ASSERT_FALSE(league.IsFinal());
    league.FindMyNextOppoUserId();
    venues[league.GetSavedMatchData().nextOppoId].insert(league.GetSavedMatchData().isHome);
    league.MatchStart();
    // One 1-1 draw and then seventeen 2-1 wins, enough for the title in spite of the first match.
    league.MatchEnd(round == 0 ? 1 : 2, 1);
  }
  EXPECT_TRUE(league.IsFinal() && league.IsMeChampions());
  EXPECT_EQ(venues.size(), 9u);
  for (const auto& [bot, places] : venues) EXPECT_EQ(places.size(), 2u) << bot;

  const MainViewSavedMatchData& season = league.GetSavedMatchData();
  EXPECT_EQ(season.scoreList.front(), "1-1");
  EXPECT_EQ(season.outComeList.front().lostCount, 1) << "a draw is a loss";
  for (const TeamRanking& row : season.outComeList) EXPECT_EQ(row.winCount + row.lostCount, 18);
  EXPECT_FALSE(season.isMatchStart);
}

struct NoticeHost : GameDataHost {
  void ShowNotice(const std::string& text, float) override { notices.push_back(text); }
  std::vector<std::string> notices;
};

TEST_F(Seasons, ADamagedFileIsNoSeasonAndIsKeptAsideSayingSo) {
  namespace fs = std::filesystem;
  auto owned = std::make_unique<NoticeHost>();
  // Taken before the host is moved into Install. Moving the unique_ptr leaves the NoticeHost
  // itself where it is, so the reference stays valid as long as the host lives.
  std::vector<std::string>& notices = owned->notices;
  GameDataHost::Install(std::move(owned));
  const std::pair<const char*, std::function<void(const fs::path&)>> damages[] = {
      {"empty", [](const fs::path& file) { fs::resize_file(file, 0); }},
      {"cut", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }},
      {"garbage", [](const fs::path& file) { engine::WriteFileAtomically(file, "\xff{\x01"); }},
      {"a folder", [](const fs::path& file) { fs::remove(file), fs::create_directory(file); }},
      {"gone", [](const fs::path& file) { fs::remove(file); }}};
  for (MainViewMatchDataBase* season :
       std::vector<MainViewMatchDataBase*>{&league, &cup, &champions}) {
    const fs::path record = season->ArchivePath();
    // A season has two files, the record and a database beside it. The record meets 4 kinds of
    // harm and the database 5, so the three seasons make 27 cases.
    for (const fs::path& file : {record, fs::path(record.string() + ".db")}) {
      for (const auto& [damage, harm] : damages) {
        // Without its record there is simply no season.
        if (file == record && std::string_view(damage) == "gone") continue;
        const std::string where = file.filename().string() + " " + damage;
        Begin(*season);
        const std::string whole = engine::ReadFile(record).value();
        harm(file);
        const std::optional<std::string> harmed = engine::ReadFile(file);
        EXPECT_THROW(season->LoadProgress(record), NoSeason) << where;
        EXPECT_FALSE(fs::exists(record)) << where;
        if (harmed) EXPECT_EQ(engine::ReadFile(file.string() + ".damaged"), harmed) << where;
        // A harmed database takes its intact record out of use too, and the record must be kept
        // unchanged.
        if (file != record) EXPECT_EQ(engine::ReadFile(record.string() + ".damaged"), whole);
        EXPECT_TRUE(fs::exists(record.string() + ".damaged")) << where;
        // Just one notice for a load, and it names the record's copy even when the database was
        // the harmed file.
        EXPECT_THAT(notices, ElementsAre(HasSubstr(record.filename().string() + ".damaged")))
            << where;
        // The kept copies go before the next case, or its checks could pass on these. It takes
        // remove_all because a harmed file may be a folder by now.
        for (const auto& entry : fs::directory_iterator(record.parent_path())) {
          if (entry.path().extension() == ".damaged") fs::remove_all(entry);
        }
        notices.clear();
      }
    }
  }
}

TEST_F(Seasons, ALoadTellsTheLogOfTheSeasonAndThenOfItsBots) {
  for (MainViewMatchDataBase* season :
       std::vector<MainViewMatchDataBase*>{&league, &cup, &champions}) {
    Begin(*season);
    std::vector<std::string> loaded;
    runtime->Diagnosis().log_enabled = true;
    runtime->Diagnosis().sink = [&](engine::LogLevel, std::string_view line) {
      if (line.starts_with("成功加载")) loaded.emplace_back(line);
    };
    const std::string file = season->ArchivePath().string();
    season->LoadProgress(file);
    // The sink holds a reference to loaded, which dies at the end of this round.
    runtime->Diagnosis().sink = nullptr;
    EXPECT_THAT(loaded,
                ElementsAre("成功加载存档文件:" + file, "成功加载数据库文件:" + file + ".db"));
  }
}

TEST_F(Seasons, AFileWhereTheirFolderBelongsIsSetAsideAndTheSeasonSaved) {
  const std::filesystem::path folder = league.ArchivePath().parent_path();
  engine::WriteFileAtomically(folder, "not a folder");
  Begin(league);
  // A plain file stood where the archive's folder must be. This load does not throw, which shows
  // that the new season reached the disk all the same.
  league.LoadProgress(league.ArchivePath());
  EXPECT_EQ(engine::ReadFile(folder.string() + ".damaged"), "not a folder");
}

TEST_F(Seasons, TheCupTakesFourWinsAndEndsAtOneLoss) {
  Begin(cup);
  EXPECT_EQ(PlayOut(cup, 2, 0), 4);
  EXPECT_EQ(cup.GetGlobalMatchData()->champshipsname(), User().str_myNick);
  cup.MatchEnd(0, 3);
  cup.LoadProgress(cup.ArchivePath());
  const auto decided = cup.GetGlobalMatchData();
  EXPECT_EQ(std::tuple(decided->currtype(), decided->knockround(), decided->champshipsname()),
            std::tuple(protobuf::CHAMPSHIPS, 0, User().str_myNick))
      << "a decided cup records nothing more";
  cup.NewSeason(false);
  EXPECT_EQ(PlayOut(cup, 0, 1), 1);
}

TEST_F(Seasons, TheChampionsLeagueTakesElevenMatches) {
  Begin(champions);
  EXPECT_EQ(PlayOut(champions, 3, 1, 6), 6);
  const auto season = champions.GetGlobalMatchData();
  const auto& me = season->groupmatchalldata(season->mygroupindex()).groupteams(0);
  // Six 3:1 wins give 18 goals, 9 of them from three matches away.
  EXPECT_EQ(std::tuple(me.userid(), me.win(), me.goals(), me.awaygoals()),
            std::tuple(User().myUserId, 6, 18, 9));

  EXPECT_FALSE(champions.NeedExtraMatch(1, 1)) << "a first leg may be drawn";
  EXPECT_EQ(champions.GetFirstRoundScore(), nullptr);
  PlayOut(champions, 3, 1, 1);
  EXPECT_EQ(champions.GetFirstRoundScore()->lastscore(), "3:1");
  // After a first leg of 3:1, a 0:2 makes it 3 goals each and calls for extra play, while a 1:1
  // makes it 4 to 2.
  EXPECT_TRUE(champions.NeedExtraMatch(0, 2));
  EXPECT_FALSE(champions.NeedExtraMatch(1, 1));

  EXPECT_EQ(PlayOut(champions, 3, 1), 4);
  EXPECT_EQ(champions.GetGlobalMatchData()->champshipsname(), User().str_myNick);
}

// With no goals at all the left side wins. Then 1 goal each goes to the right, whose goal came
// away from home. At 3 each the left has 2 away goals against 1 and wins.
TEST_F(Seasons, ALevelTieGoesToAwayGoals) {
  MainViewMatchDataBase::Tie tie;
  EXPECT_TRUE(MainViewMatchDataBase::IsLeftWin(tie));
  tie.set_lhomegoals(1);
  tie.set_rawaygoals(1);
  EXPECT_FALSE(MainViewMatchDataBase::IsLeftWin(tie));
  tie.set_lawaygoals(2);
  tie.set_rhomegoals(2);
  EXPECT_TRUE(MainViewMatchDataBase::IsLeftWin(tie));
}

}  // namespace
}  // namespace soccer
