/*
 * Runs a season that starts in groups and goes on as knockout ties. NewSeason deals the drawn
 * teams into groups. NextMatch then plays a whole round for all groups, taking the user's score as
 * given and making up the others, until the configured number of rounds is reached. EndGroupStage
 * sorts the groups and pairs the best two of each, and from there the base class plays the legs.
 * The stage in the shared record decides which path a call takes, and NextMatch saves once at its
 * end.
 */
#include "gamedata/seasons/main_view_champions_league_data.h"

#include <array>

#include "engine/core/runtime.h"
#include "foundation/vorm_debug.h"
#include "gamedata/const_value.h"
#include "gamedata/user_global_info.h"

namespace soccer {
namespace {

using Team = MainViewMatchDataBase::Team;

constexpr int kGroupSize = 4;

// Places in a group's list, which keeps the order of the draw until the group stage ends.
struct Fixture {
  int home;
  int away;
};
using Round = std::array<Fixture, 2>;
// Each second round is the one before it with the venues swapped, so in six rounds every pair
// meets twice. GroupRoundsPlayed is the index.
constexpr std::array<Round, 6> groupMatchSequenceOfMatches{
    Round{{{3, 2}, {1, 0}}}, Round{{{2, 3}, {0, 1}}}, Round{{{3, 1}, {2, 0}}},
    Round{{{1, 3}, {0, 2}}}, Round{{{3, 0}, {2, 1}}}, Round{{{0, 3}, {1, 2}}},
};

bool IsMe(const Team& team) { return team.userid() == UserGlobalInfo::Instance().myUserId; }

// Exactly one of win, draw and lose grows by 1 per game, which lets GroupRoundsPlayed add them up.
void AddResult(Team& team, int scored, int conceded) {
  team.set_goals(team.goals() + scored);
  team.set_loseballs(team.loseballs() + conceded);
  team.set_win(team.win() + (scored > conceded));
  team.set_draw(team.draw() + (scored == conceded));
  team.set_lose(team.lose() + (scored < conceded));
}

void RecordGame(Team& home, Team& away, int homeGoals, int awayGoals) {
  AddResult(home, homeGoals, awayGoals);
  AddResult(away, awayGoals, homeGoals);
  // Only games that were really played count towards the away-goals tie-break.
  if (IsMe(home) || IsMe(away)) away.set_awaygoals(away.awaygoals() + awayGoals);
}

}  // namespace

MainViewChampionsLeagueData& MainViewChampionsLeagueData::Instance() {
  return engine::Single<MainViewChampionsLeagueData>();
}

std::filesystem::path MainViewChampionsLeagueData::ArchivePath() const {
  return UserArchive("championsLeague");
}

void MainViewChampionsLeagueData::NewSeason(bool isLotteryMode) {
  // Drawn before the old record is replaced, so too few bots leave that one in place.
  const std::vector<Team> teams = DrawTeams();
  globalMatchDatas = engine::MakeShared<Record>();
  Record& season = *globalMatchDatas;
  // Ties have two legs. ReadRecord also refuses a record in which this is not above zero.
  season.set_knockneedround(2);
  season.set_islottery(isLotteryMode);
  for (int i = 0; i < std::ssize(teams); ++i) {
    const int group = i / kGroupSize;
    // The group must exist before its first team is added: teams 0 to 3 go to group 0, and team 4
    // opens group 1.
    if (i % kGroupSize == 0) season.add_groupmatchalldata()->set_groupindex(group);
    *season.mutable_groupmatchalldata(group)->add_groupteams() = teams[i];
    if (IsMe(teams[i])) season.set_mygroupindex(group);
    VormDebug::Log("id:{} name:{} group:{}", teams[i].userid(), teams[i].teamname(), group);
  }
  VormDebug::Log("我分在的小组: {}", season.mygroupindex());
  SaveProgress();
}

// All teams play in each round, so the first one stands for the rest: 2 wins, 1 draw and no loss
// mean 3 rounds.
int MainViewChampionsLeagueData::GroupRoundsPlayed() const {
  const Team& team = globalMatchDatas->groupmatchalldata().at(0).groupteams().at(0);
  return team.win() + team.lose() + team.draw();
}

void MainViewChampionsLeagueData::NextMatch(int mScore, int oScore) {
  VormDebug::LogError("{}:{}", mScore, oScore);
  // Kept from before the leg, because PlayKnockoutLeg moves currtype on: after the final it is no
  // longer KNOCKOUT_1_2.
  const protobuf::ENUM_CHAMPIONS_EES_TYPE stage = globalMatchDatas->currtype();
  if (stage == protobuf::GROUP_MATCH) {
    PlayGroupRound(mScore, oScore);
    // The configured count must not exceed the six rounds of the fixture table, or its at throws.
    if (GroupRoundsPlayed() == ConstValue::Instance().champshipsGroupMatchRound) EndGroupStage();
  } else {
    PlayKnockoutLeg(mScore, oScore);
    if (stage == protobuf::KNOCKOUT_1_2) {
      VormDebug::Log("联赛冠军:{}", globalMatchDatas->champshipsname());
    }
  }
  SaveProgress();
}

void MainViewChampionsLeagueData::PlayGroupRound(int mScore, int oScore) {
  // Read once, since the first result recorded below already raises the count.
  const int played = GroupRoundsPlayed();
  const Round& round = groupMatchSequenceOfMatches.at(played);
  for (auto& group : *globalMatchDatas->mutable_groupmatchalldata()) {
    for (int game = 0; game < std::ssize(round); ++game) {
      const Fixture& fixture = round[game];
      Team& home = group.mutable_groupteams()->at(fixture.home);
      Team& away = group.mutable_groupteams()->at(fixture.away);
      if (IsMe(home)) {
        RecordGame(home, away, mScore, oScore);
      } else if (IsMe(away)) {
        RecordGame(home, away, oScore, mScore);
      } else {
        VormDebug::Log("{} {}", played, game);
        // Gives -1, 0 or 1, so a game between bots ends 0:1, 0:0 or 1:0.
        const int homeLead = engine::GameRandom().Range(-1, 2);
        RecordGame(home, away, homeLead > 0, homeLead < 0);
      }
    }
  }
}

void MainViewChampionsLeagueData::EndGroupStage() {
  auto& groups = *globalMatchDatas->mutable_groupmatchalldata();
  // From here a place in the list is a rank, no longer a place in the draw, so the fixture table
  // must not be used on it again.
  for (auto& group : groups) GroupTeamSort(*group.mutable_groupteams());

  // Each winner meets the runner-up from the other end of the draw.
  std::vector<Team> lastEight;
  // With four groups the list runs winner 0, runner-up 3, winner 1, runner-up 2 and so on, and
  // BeginKnockoutStage pairs neighbours. Teams from one group thus start in different ties.
  for (int i = 0; i < groups.size(); ++i) {
    lastEight.push_back(groups.at(i).groupteams().at(0));
    lastEight.push_back(groups.at(groups.size() - 1 - i).groupteams().at(1));
  }
  BeginKnockoutStage(protobuf::KNOCKOUT_1_8, lastEight);
  FindMyNextOppoUserId();
}

void MainViewChampionsLeagueData::FindMyNextOppoUserId() {
  Record& season = *globalMatchDatas;
  if (season.currtype() != protobuf::GROUP_MATCH) {
    return MainViewMatchDataBase::FindMyNextOppoUserId();
  }
  VormDebug::Log("globalMatchDatas.currType:{}",
                 protobuf::ENUM_CHAMPIONS_EES_TYPE_Name(season.currtype()));
  season.set_mynextoppouserid(0);
  const auto& teams = season.groupmatchalldata().at(season.mygroupindex()).groupteams();
  // The count of rounds played is also the index of the next one. Of its two games only the user's
  // sets the opponent and the venue.
  for (const Fixture& fixture : groupMatchSequenceOfMatches.at(GroupRoundsPlayed())) {
    const Team& home = teams.at(fixture.home);
    const Team& away = teams.at(fixture.away);
    if (!IsMe(home) && !IsMe(away)) continue;
    season.set_mynextoppouserid((IsMe(home) ? away : home).userid());
    season.set_ishome(IsMe(home));
  }
  VormDebug::Log("我的下一个对手id:{} 是否主场:{}", season.mynextoppouserid(),
                 season.ishome() ? "True" : "False");
}

}  // namespace soccer
