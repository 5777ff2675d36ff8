/*
 * Checks the bookkeeping around a match: the table of results at its end, the wait for all users
 * before its start, the draw of free kick spots and the props dealt to a bot. The tests call the
 * shared managers directly on the plain OnPitch fixture, then read what is returned or which
 * commands have been queued.
 */
#include <nlohmann/json.hpp>

#include "actors/player_behaviour_manager.h"
#include "gamedata/match_datas.h"
#include "gamedata/shop_datas.h"
#include "match/game_data_statistics.h"
#include "match/main_view_choice_player_datas.h"
#include "match/pitch_fixture.h"
#include "proto/match_flow.pb.h"
#include "proto/props.pb.h"

namespace soccer::test {
namespace {

using Records = OnPitch;

TEST_F(Records, TheEndTableSeparatesOurSideAndIsGivenOnce) {
  const auto mine = AddPlayer(1, false, {5, 0, 0});
  AddPlayer(2, false, {10, 0, 0});
  const auto theirs = AddPlayer(11, true, {15, 0, 0});
  Match().InitMatchEvent();
  Match().matchEventManager.onEventGoal(mine, 2, false);
  Match().matchEventManager.onEventGoal(theirs, 0, false);
  Match().SetScore(3, false);
  GameDataStatistics::Instance().AppendAchievement(1006);

  const auto table = GameDataStatistics::Instance().toHashTable();
  // Key 8 counts the goals of both sides and key 12 the one assist, from player 2. The table below
  // it leaves out player 11, who is on the other side.
  EXPECT_EQ(table["allData"].dump(), R"({"8":2,"12":1})");
  EXPECT_EQ(table["myPlayerData"].dump(), R"({"1":{"8":1},"2":{"12":1}})");
  EXPECT_EQ(table["mScore"], 3);
  EXPECT_EQ(table["achieveIds"].dump(), "[1006]");
  EXPECT_FALSE(table.contains("careerId"));

  // Handing out the table also empties it, so a second call has nothing left to report.
  const auto again = GameDataStatistics::Instance().toHashTable();
  EXPECT_EQ(again["allData"].dump(), "{}");
  EXPECT_FALSE(again.contains("achieveIds"));
}

TEST_F(Records, TheHostStartsOnceWhenEveryListedUserIsReady) {
  auto& lineUp = MainViewChoicePlayerDatas::Instance();
  for (const char* name : {"host", "guest"})
    lineUp.addPlayer(name, false, true, 60, 1, 0, "0", "0");
  Match().kickOffForMatchStart = MakeShared<protobuf::KICK_OFF_PARAM>();
  // Neither a name outside the line-up nor a repeated one may stand in for the guest.
  for (const char* name : {"host", "stranger", "host"}) Match().AddAndCheckAllUserInitScene(name);
  EXPECT_TRUE(Queued().empty());
  // The guest's second report must not queue another start.
  for (const char* name : {"guest", "guest"}) Match().AddAndCheckAllUserInitScene(name);
  EXPECT_EQ(Queued(), std::vector{Enum_CommondID::MatchStart});
}

TEST_F(Records, FreeKickSpotsDoNotRepeatUntilAllAreUsed) {
  const size_t spots = ShopDatas::DicFreeKickPosInfo().size();
  // The second round shows that the spots become available again once all are drawn.
  for (int round = 0; round < 2; ++round) {
    std::set<int> drawn;
    for (size_t i = 0; i < spots; ++i) drawn.insert(Match().GetNewFreeKickPos().ID);
    EXPECT_EQ(drawn.size(), spots);
  }
}

TEST_F(Records, ABotsPropsAreAllDifferentAndNeverEmpty) {
  std::set<int> types;
  for (const auto& prop : MainViewChoicePlayerDatas::Instance().RandomPropAbilityTest(4)) {
    types.insert(prop->proptype());
    EXPECT_GE(prop->propammount(), 1);
  }
  EXPECT_EQ(types.size(), 4u);
}

}  // namespace
}  // namespace soccer::test
