// Two games in one process, joined by a link with 80 ms of delay.

#include <gmock/gmock.h>

#include "actors/player_behaviour_manager.h"
#include "engine/core/random.h"
#include "game/staged_match.h"
#include "gamedata/match_datas.h"
#include "gamedata/user_global_info.h"
#include "match/match_hooks.h"
#include "match/props/attack_prop_team_manager.h"
#include "net/protobuf/codec.h"
#include "net/protobuf/net_object.h"
#include "net/protobuf/wire_vector.h"
#include "proto/ball_play.pb.h"
#include "proto/match_flow.pb.h"
#include "sim/memory_link.h"
#include "sim/stall_watch.h"

namespace soccer::test {
namespace {

using enum ENUM_MATCH_STATE;

// Both games live in one process, and Match(), Ball() and the Instance() calls answer for
// whichever game is current. Running a game makes it current, as does MakeCurrent, so a check
// reads the game that ran last. The two advance together: running one carries the other along.
class TwoDevices : public StagedMatch {
 protected:
  // The guest goes first, so the host is the current game afterwards. Work must look its players
  // up afresh through Blue() or Red(), because each game has its own.
  void OnBoth(const Action<>& work) {
    for (Game* game : {&guest, &host}) {
      game->MakeCurrent();
      work();
    }
  }
  // Sends whatever the guest's user likes, as a changed game could.
  void Forge(Enum_CommondID id, uint64_t player, std::string data, float fire_time = 0) {
    protobuf::ActorBehaviourCommond record;
    record.set_commondid(static_cast<int>(id));
    record.set_playerid(player);
    record.set_f_firetime(fire_time);
    record.set_data(std::move(data));
    Forge(record);
  }
  void Forge(const protobuf::ActorBehaviourCommond& record) {
    // The link's Instance() is the guest's end only while the guest is current. It stays current
    // afterwards, so run the host before reading the host's state.
    guest.MakeCurrent();
    sim::MemoryLink::Instance().SendNormalMessage("game", "gc",
                                                  CommonTool::GetNetObjectFromLocalObject(record));
  }

  Game host{{.start = Start::kEmpty}};
  // With its own seed and a clock that starts at 600 s, the guest cannot match the host by mere
  // coincidence of clocks; what they agree on has to come over the link.
  Game guest{{.start = Start::kEmpty, .seed = 2, .prepare = [] { Time().StartAt(600); }}};
};

TEST_F(TwoDevices, KickOffTogetherAndAgreeOnTheScore) {
  KickOff(host, guest, 80ms, kBetweenAIs);
  // The bound is shorter than one trip over the link, 0.05 s against 0.08 s.
  EXPECT_LT(TimeUntil(guest, sim::HasKickedOff), 0.05f);
  host.Run(2s);
  // Saved while the host is still current; after the switch below, Match() means the guest's
  // match.
  const float host_clock = Match().Now();
  guest.MakeCurrent();
  EXPECT_NEAR(Match().Now(), host_clock, 0.03);

  // Blue scores first, then red, so the score goes 1-0, 1-1. Waiting for the kick-off after each
  // goal keeps the second from falling into the first one's celebration.
  for (const bool is_red : {false, true}) {
    OnBoth([&] {
      ClearThePitch();
      ScoreFor(is_red);
    });
    TimeUntil(host, kickOff);
    host.Run(0.5s);
  }
  OnBoth(
      [] { EXPECT_EQ(std::pair(Match().blueTeamScore, Match().redTeamScore), std::pair(1, 1)); });
}

TEST_F(TwoDevices, OfTwoSimultaneousClaimsTheSameOneWinsOnBoth) {
  KickOff(host, guest, 80ms, kBetweenAIs);
  host.Run(3s);
  std::set<uint64_t> claimants;
  // The host is current here, so it is the host's commands that are observed. A set is enough, as
  // a player may claim more than once.
  MatchHooks::Instance().observeCommand = [&](const protobuf::ActorBehaviourCommond& command) {
    const auto id = static_cast<Enum_CommondID>(command.commondid());
    if (id == Enum_CommondID::CheckStopBall || id == Enum_CommondID::CheckPassBall) {
      claimants.insert(command.playerid());
    }
  };
  OnBoth([] { ClearThePitch(); });
  host.Run(2s);
  // The pitch has been clear for two seconds, far longer than the link's delay, so claims from
  // earlier play are in and can be forgotten.
  claimants.clear();
  OnBoth([] {
    ClearThePitch();
    // The ball hardly moves, and the rivals stand one unit to either side of it, so neither is
    // favoured. Blue(1) as kicker is the last player on the ball until a claim succeeds, which is
    // what the wait below looks for.
    Kick(Blue(1), {0, 0.3f, -5}, {0, 0, 0.1f});
    Place(Blue(3), {-1, 0, -5});
    Place(Red(3), {1, 0, -5}, -kRight);
    for (const Player& rival : {Blue(3), Red(3)}) rival->aiPlayer->SetEnabled(true);
  });
  std::vector<uint64_t> winners;
  for (Game* game : {&host, &guest}) {
    game->RunUntil([] { return Ball().lastPlayerActor != Blue(1); }, 2s);
    // Ids are compared, not players, since the two games hold separate objects for the same
    // player.
    winners.push_back(Ball().lastPlayerActor->playerID);
  }
  EXPECT_EQ(winners.front(), winners.back());
  // Had just one rival claimed the ball, the equal winners above would prove nothing.
  EXPECT_EQ(claimants, (std::set{Blue(3)->playerID, Red(3)->playerID}));
  // The loop left the guest current, but the hook is the host's. It refers to a local set, so it
  // has to go before the test returns.
  host.MakeCurrent();
  MatchHooks::Instance().observeCommand = nullptr;
}

class Quitting : public TwoDevices, public ::testing::WithParamInterface<bool> {};

TEST_P(Quitting, ASecondAfterAGoalLeavesTheOtherToFinishAgainstTheAI) {
  Game& quitter = GetParam() ? host : guest;
  Game& stayer = GetParam() ? guest : host;
  KickOff(host, guest, 80ms, kBetweenAIs);
  host.Run(2s);
  OnBoth([] { ScoreFor(true); });
  TimeUntil(quitter, celebrate_goal);
  quitter.Run(1s);
  // The quitter is current, so this cuts its end. Cutting before leaving means that nothing sent
  // on the way out can reach the other.
  sim::MemoryLink::Instance().Disconnect();
  LeaveMatch(quitter);

  TimeUntil(stayer, matching);
  EXPECT_EQ(Match().redTeamScore, 1);
  // This takes in both teams, so the players that the quitter drove must have passed to the game
  // that stays.
  for (const auto& [id, player] : Match().dicPlayerAnimControl) EXPECT_TRUE(player->IsDrivenHere());
  stayer.Run(1s);
  RunOutTheHalf(kHalfTime);
  TimeUntil(stayer, kickOff);
  RunOutTheHalf(kFullTime);
  TimeUntil(stayer, finishMatch);
}

INSTANTIATE_TEST_SUITE_P(HostOrGuest, Quitting, ::testing::Bool());

// The parameter picks the moment, who quits, and whether it is a duel.
class Walkout : public TwoDevices, public ::testing::WithParamInterface<int> {};

TEST_P(Walkout, AtAnyMomentLeavesPlayGoingOn) {
  const bool is_duel = GetParam() % 3 == 0;
  Game& quitter = GetParam() % 2 == 0 ? host : guest;
  Game& stayer = GetParam() % 2 == 0 ? guest : host;
  KickOff(host, guest, 80ms,
          {.type = is_duel ? protobuf::FREE_KICK : protobuf::ONLINE,
           .user_plays = false,
           .screens = is_duel});
  quitter.Run(GetParam() * 370ms);
  sim::MemoryLink::Instance().Disconnect();
  LeaveMatch(quitter);

  sim::StallWatch watch;
  stayer.MakeCurrent();
  // Stepping frame by frame lets the watch see every one, for 1500 frames or until the match ends.
  for (int frame = 0; frame < 25 * 60 && !sim::IsMatchOver(); ++frame) {
    stayer.RunFrames(1);
    ASSERT_EQ(watch.Check(Match()), std::nullopt);
  }
}

INSTANTIATE_TEST_SUITE_P(Moments, Walkout, ::testing::Values(1, 6, 15, 22, 24));

TEST_F(TwoDevices, AnAgreedServeLinesBothSidesUpInTheirOwnHalvesAndPlayGoesOn) {
  KickOff(host, guest, 80ms, kBetweenAIs);
  guest.Run(3s);
  PlayerBehaviourManager::SendCommondRequestOpponentReserveBall();
  // Long enough for the guest's request to cross in 0.08 s. It also makes the host current, so the
  // confirmation that follows is the host's.
  host.Run(0.2s);
  protobuf::MatchServeBallDatas serve;
  serve.set_isredteamserveball(true);
  PlayerBehaviourManager::SendCommondConfirmOpponentReserveBall(serve);
  for (Game* game : {&guest, &host}) {
    game->RunUntil([] { return Ball().playerActor == Red(0) && Red(0)->Position().x > 0; }, 0.3s);
    EXPECT_LT(Blue(0)->Position().x, -20);
  }
  host.RunUntil([] { return Ball().playerActor && Ball().playerActor != Red(0); }, 15s);
}

TEST_F(TwoDevices, AHostWhoseGuestNeverComesGivesUpAfterHalfAMinute) {
  host.MakeCurrent();
  MatchPlan plan = kBetweenAIs;
  plan.type = protobuf::ONLINE;
  sim::StartOnlineMatch(plan, std::make_shared<sim::Wire>(0), true);
  // The 40 s limit leaves room to tell a late timeout from one that never comes.
  EXPECT_NEAR(TimeUntil(host, MatchManager::isConnectTimeout, 40s), 30, 0.1);
  host.RunFrames(2);
  EXPECT_FALSE(MatchManager::Existing());
  EXPECT_FALSE(PlayerBehaviourManager::Existing());
}

// A guest waits for the host's clock before it loads anything; a host who hangs up meanwhile
// leaves nothing to play, and the guest is told so at once, in a duel too, which has no watchdog.
class HostGone : public TwoDevices,
                 public ::testing::WithParamInterface<protobuf::ENUM_MATCH_TYPE> {};

TEST_P(HostGone, BeforeTheLoadingTheGuestGivesUpAtOnce) {
  const auto wire = std::make_shared<sim::Wire>(0.08);
  host.MakeCurrent();
  // The host plugs in but starts no match, so the guest is left waiting for its clock.
  sim::MemoryLink::Instance().Plug(wire, true);
  guest.MakeCurrent();
  MatchPlan plan = kBetweenAIs;
  plan.type = GetParam();
  sim::StartOnlineMatch(plan, wire, false);
  // The line-up arms no watchdog for a duel.
  if (MatchDatas::IsFreeKickMatch()) MatchManager::Instance().CancelStartWatchdog();
  guest.Run(1s);
  host.MakeCurrent();
  sim::MemoryLink::Instance().Disconnect();
  // One trip of 0.08 s and a little over: the guest must react to the hang-up itself, not to a
  // timer running out.
  EXPECT_LT(TimeUntil(guest, MatchManager::isConnectTimeout, 40s), 0.2);
  guest.RunFrames(2);
  EXPECT_FALSE(MatchManager::Existing());
  EXPECT_FALSE(PlayerBehaviourManager::Existing());
}

INSTANTIATE_TEST_SUITE_P(MatchOrDuel, HostGone,
                         ::testing::Values(protobuf::ONLINE, protobuf::FREE_KICKVsRealPeople));

TEST_F(TwoDevices, AHostilePeerChangesNeitherScoreNorStockAndPlayGoesOn) {
  using enum Enum_CommondID;
  KickOff(host, guest, 80ms, {.props = true, .user_plays = false, .screens = false});
  host.Run(1s);
  const auto stock = [] {
    std::vector<int> amounts;
    for (const auto& prop : Match().blue_attackManager->listPropAbility) {
      amounts.push_back(prop->propammount());
    }
    return amounts;
  };
  const std::vector<int> before = stock();

  protobuf::CelebrateParam goal;
  goal.set_goalplayerid(Red(5)->playerID);
  goal.set_redteamscoreaftergoal(1);
  protobuf::PropLaunchInfoBase launch;
  launch.set_l_launchplayerid(Blue(3)->playerID);
  launch.set_proptype(protobuf::SHIELD);
  launch.set_f_destorytime(Match().Now() + 5);
  protobuf::MoveTargetData move;
  *move.mutable_targetpos() = CommonTool::ToVector3EX({1, 0, 1});
  const std::string order = CommonTool::GetBytesFromObj(move);

  Forge(MatchGoal, 0, CommonTool::GetBytesFromObj(goal));
  Forge(MatchEnd, 0, "");
  Forge(LaunchPropBase, Blue(3)->playerID, CommonTool::GetBytesFromObj(launch));
  Forge(LaunchPropBase, Red(3)->playerID, CommonTool::GetBytesFromObj(launch));
  // Two bytes short, the order breaks off inside its position and cannot be read whole.
  Forge(ChangeMoveTarget, Red(3)->playerID, order.substr(0, order.size() - 2));
  Forge(PassLineInfo, Red(3)->playerID, "");
  for (int record = 0; record < 8; ++record) Forge(StopPost, Red(2)->playerID, "", 1e9f);
  host.Run(0.5s);
  // The six are the goal, the end, the two shield launches, the cut order and the empty pass line.
  // The eight StopPost records, with a fire time of 1e9, raise no fault.
  EXPECT_EQ(host.TakeFaults().size(), 6u) << "all but the late records are dropped";
  EXPECT_EQ(Match().redTeamScore, 0);
  EXPECT_EQ(stock(), before);
  EXPECT_FALSE(Blue(3)->isCurrentPropProtect);

  host.RunUntil([] { return Ball().playerActor && Ball().playerActor->isRedTeam; });
}

// What a broken or changed game could make of its own records: cut short, with a byte changed,
// with another command's payload, or with an action that no table has. Each is either dropped or
// played as it stands, and the match goes on.
TEST_F(TwoDevices, MangledRecordsAreDroppedOrPlayedAndPlayGoesOn) {
  KickOff(host, guest, 80ms, {.props = true, .user_plays = false, .screens = false});
  std::map<int, std::vector<protobuf::ActorBehaviourCommond>> honest;
  guest.MakeCurrent();
  MatchHooks::Instance().observeCommand = [&](const protobuf::ActorBehaviourCommond& record) {
    const Player player = Match().FindPlayer(record.playerid());
    auto& some = honest[record.commondid()];
    // Keeps what the guest sends for its own players, at most six records of a command, so that
    // frequent commands do not crowd out the rest.
    if (player && player->isSendNetMessage && some.size() < 6) some.push_back(record);
  };
  host.Run(25s);
  guest.MakeCurrent();
  MatchHooks::Instance().observeCommand = nullptr;
  std::vector<protobuf::ActorBehaviourCommond> records;
  for (const auto& [id, some] : honest) records.insert(records.end(), some.begin(), some.end());
  ASSERT_GE(honest.size(), 8u) << "too few kinds of command to learn from";

  constexpr std::array kOddActions{-1, 1, 7, 999, 1099, 4999, 5001, 9000, 1 << 30};
  // A fixed seed, and records ordered by command id in the map, keep the choice of damage
  // repeatable for the same records.
  engine::Random chance(11);
  int sent = 0;
  for (int round = 0; round < 4; ++round) {
    // The loop works on a copy, so each round damages the honest record afresh instead of adding
    // to the last round's damage.
    for (protobuf::ActorBehaviourCommond record : records) {
      std::string& data = *record.mutable_data();
      switch (round) {
        case 0:
          data.resize(chance.Range(0, static_cast<int>(data.size())));
          break;
        case 1:
          if (!data.empty()) {
            // The mask runs from 1 to 255 and is never zero, so the chosen byte is sure to change.
            data[chance.Range(0, static_cast<int>(data.size()))] ^=
                static_cast<char>(1 + chance.Range(0, 255));
          }
          break;
        case 2:
          data = chance.Pick(records).data();
          break;
        default:
          record.set_actiontype(chance.Pick(kOddActions));
          break;
      }
      record.set_f_firetime(0);
      Forge(record);
      // One host frame for every three records, so they arrive in bunches while play is under way.
      if (++sent % 3 == 0) host.RunFrames(1);
    }
  }
  // Lets the last records cross the link before the faults are gathered. A fault that does not
  // report a drop fails the test.
  host.Run(1s);
  for (const std::string& fault : host.TakeFaults()) {
    EXPECT_THAT(fault, testing::StartsWith("Dropped"));
  }

  sim::StallWatch watch;
  host.MakeCurrent();
  for (int frame = 0; frame < 20 * 60 && !sim::IsMatchOver(); ++frame) {
    host.RunFrames(1);
    ASSERT_EQ(watch.Check(Match()), std::nullopt);
  }
}

}  // namespace
}  // namespace soccer::test
