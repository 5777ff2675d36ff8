/*
 * Checks which records from the other user are let into the command queue and which payloads are
 * dropped when the queue runs. The sender tests go online, pass records through the link and read
 * the outcome from the queue's length and the recorded faults, mostly without running the queue.
 * The payload tests stay offline and enqueue records directly, so that the payload alone decides.
 */
#include <gmock/gmock.h>

#include "actors/fixture.h"
#include "gamedata/match_datas.h"

namespace soccer::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class SenderChecks : public Actors {
 protected:
  // Ignored means that the record vanished without a fault; refused means that it was not queued
  // and a fault was recorded.
  enum Fate { kQueued, kIgnored, kRefused };

  Fate FateOf(const Record& record, NetSender sender = NetSender::User(kRival)) {
    // The queue is not run here, so accepted records pile up and the length has to be compared
    // with the one just before.
    const size_t before = Queued().size();
    Receive(record, sender);
    if (!runtime.TakeFaults().empty()) return Queued().size() == before ? kRefused : kQueued;
    return Queued().size() == before ? kIgnored : kQueued;
  }
  // There is no payload, which is enough where the outcome depends on the id, the player, the flag
  // and the sender.
  static Record Bare(int id, uint64_t player, bool isMasterVerify = false) {
    Record record;
    record.set_commondid(id);
    record.set_playerid(player);
    record.set_ismasterverify(isMasterVerify);
    return record;
  }
  // The scorer is player 2, who is blue, so the goal counts against the red user who sends it by
  // default.
  static Record Goal(int red, int blue) {
    return Make(
        command::MatchGoal, 0,
        Text<protobuf::CelebrateParam>(fmt::format(
            "goalPlayerID: 2 redTeamScoreAfterGoal: {} blueTeamScoreAfterGoal: {}", red, blue)));
  }
};

TEST_F(SenderChecks, OnlyTheMasterReferees) {
  GoOnline(kMe);
  for (const int master : {kMe, kRival}) {
    // The same records are tried twice: refused while the local user is master, queued once the
    // rival is.
    MatchManager::SetMasterClientUserID(master);
    const Fate expected = master == kRival ? kQueued : kRefused;
    for (const int id : {1, 2, 3, 4, 7, 8, 9, 10, 11, 13, 15, 16, 38}) {
      EXPECT_EQ(FateOf(Bare(id, 0)), expected) << id;
    }
    // With the verdict flag set it does not matter whose player is named: 2 is the local user's
    // and 12 the rival's, and both follow the master.
    for (const int id : {51, 55, 57, 58, 59, 60, 100}) {
      EXPECT_EQ(FateOf(Bare(id, 2, true)), expected) << id;
      EXPECT_EQ(FateOf(Bare(id, 12, true)), expected) << id;
    }
  }
}

// The rival is master here and is still refused for player 2, so being master does not replace
// owning the player. Ids 55, 57, 58 and 60 also occur in the test above, where the flag makes them
// verdicts.
TEST_F(SenderChecks, OnlyItsOwnerCommandsAPlayer) {
  GoOnline(kRival);
  for (const int id : {19, 20, 21, 22, 24, 26, 27, 29, 41, 45, 52, 55, 57, 58, 60, 92, 95, 97}) {
    EXPECT_EQ(FateOf(Bare(id, 12)), kQueued) << id;
    EXPECT_EQ(FateOf(Bare(id, 2)), kRefused) << id;
  }
  EXPECT_EQ(FateOf(Bare(41, 2, true)), kRefused) << "the master's flag covers only his verdicts";
}

// The rival is not the master here. User 300 is in neither team, and a record under the local
// user's own id is refused when it arrives over the link.
TEST_F(SenderChecks, SomeCommandsMayComeFromAnyParticipantButNoStranger) {
  GoOnline(kMe);
  for (const Record& record :
       {Bare(0, 0), Bare(17, 0), Bare(86, 0), Bare(87, 0), Bare(25, 2, true)}) {
    EXPECT_EQ(FateOf(record), kQueued);
    EXPECT_EQ(FateOf(record, NetSender::LinkPeer()), kQueued);
    EXPECT_EQ(FateOf(record, NetSender::User(300)), kRefused);
    EXPECT_EQ(FateOf(record, NetSender::User(kMe)), kRefused);
  }
}

TEST_F(SenderChecks, AGoalIsOneAgainstTheSendersSideAndOnceBetweenKickOffs) {
  GoOnline(kRival);
  Match().redTeamScore = 2;
  // At 2:0 for red, a red sender can report just 2:1. The others add to his own side, jump by two,
  // lower red's score, raise both or change nothing.
  for (const Record& forged : {Goal(3, 0), Goal(2, 2), Goal(0, 1), Goal(3, 1), Goal(2, 0)}) {
    EXPECT_EQ(FateOf(forged), kRefused);
  }
  EXPECT_EQ(FateOf(Goal(2, 1)), kQueued);
  EXPECT_EQ(FateOf(Goal(2, 1)), kIgnored);

  // The count would now fit 2:2, yet it is refused because no kick-off has followed the first
  // goal.
  Match().blueTeamScore = 1;
  EXPECT_EQ(FateOf(Goal(2, 2)), kRefused);
  // The accepted goal is still waiting; it is thrown away so that RunQueue carries out the
  // kick-off alone.
  Bus::Instance().list_behaviourCommonds.clear();
  Receive(Make(command::KickOffAfterGoal, 0, Text<protobuf::KICK_OFF_PARAM>("f_elapseTime: 999")));
  RunQueue();
  EXPECT_EQ(FateOf(Goal(2, 2)), kQueued);
}

// An answer counts once and after its question: his confirmation needs the local request, and his
// serve needs the local confirmation. A refused answer with a wrong score does not use up the
// question, so the correct one that follows is still queued.
TEST_F(SenderChecks, ANewServeNeedsBothUsersAndKeepsTheScore) {
  GoOnline(kMe);
  const auto forged = Text<protobuf::MatchServeBallDatas>("redTeamScore: 9");
  EXPECT_EQ(FateOf(Make(command::SendConfirmOpponentReserveBall, 0)), kRefused);
  Bus::SendCommondRequestOpponentReserveBall();
  EXPECT_EQ(FateOf(Make(command::SendConfirmOpponentReserveBall, 0, forged)), kRefused);
  EXPECT_EQ(FateOf(Make(command::SendConfirmOpponentReserveBall, 0)), kQueued);
  EXPECT_NE(FateOf(Make(command::SendConfirmOpponentReserveBall, 0)), kQueued);

  EXPECT_EQ(FateOf(Make(command::SendRequestOpponentReserveBall, 0)), kQueued);
  EXPECT_EQ(FateOf(Make(command::ServeBallInfo, 0)), kRefused);
  Bus::SendCommondConfirmOpponentReserveBall({});
  EXPECT_EQ(FateOf(Make(command::ServeBallInfo, 0, forged)), kRefused);
  EXPECT_EQ(FateOf(Make(command::ServeBallInfo, 0)), kQueued);
  EXPECT_EQ(FateOf(Make(command::ServeBallInfo, 0)), kRefused);
}

using PayloadChecks = Actors;

TEST_F(PayloadChecks, BadPayloadsAreDroppedBeforeAnythingChanges) {
  const auto bad = [](auto command, uint64_t player, const char* text, int action = 0) {
    // The inner lambda deduces the payload type from the command, so the text is parsed as the
    // message which that command carries.
    return [&]<class Payload>(Command<Payload>) {
      return Make(command, player, Text<Payload>(text), action);
    }(command);
  };
  Record truncated = bad(command::ChangeMoveTarget, 12, "targetPos { x: 1 } currentPos { x: 1 }");
  // Without its last byte the data no longer decodes.
  truncated.mutable_data()->pop_back();

  const std::pair<Record, const char*> cases[] = {
      {truncated, "ChangeMoveTarget"},
      {bad(command::ChangeMoveTarget, 12, "currentPos {}"), "vector is missing"},
      {bad(command::ChangeMoveTarget, 12, "targetPos { x: nan } currentPos {}"), "out of range"},
      {bad(command::ChangeMoveTarget, 12, "targetPos { z: 1e6 } currentPos {}"), "out of range"},
      {bad(command::ChangeMoveTarget, 12, "targetPos {} currentPos {} changeDirectionId: 7"),
       "no such action"},
      {bad(command::PassBall, 12, "l_passplayerID: 12 l_catchplayerID: 777"), "no such player"},
      {bad(command::PassBall, 12, "l_passplayerID: 12 l_catchplayerID: 2"), "no such pass"},
      {bad(command::StopBall, 12, "vec3_posTouchBall {} actionID: 5"), "no such action"},
      {bad(command::GetSaveBall, 11, "i_actionSaveID: 1000"), "no such action"},
      {bad(command::SendTackle, 12, "moveInfo { turnAngle {} }", 3), "no such action"},
      {bad(command::SendFallDown, 12, "tacklePlayerID: 777", 1100), "no such player"},
      {bad(command::MatchGoal, 0, "goalPlayerID: 777"), "no such player"},
      {bad(command::MatchGoal, 0, "goalPlayerID: 2 actionID: 77"), "no such action"},
      {bad(command::ThrowIn, 0, "throwPlayer: 2"), "vector is missing"},
      {bad(command::CornerKick, 0, ""), "no such player"},
      {bad(command::ServeBallInfo, 0, "serveBallIndexInPlayersList: 3"), "no such server"},
      {bad(command::FreeKickGoal, 0, "goalPlayerID: 2"), "not a free-kick duel"},
      {bad(command::LaunchPropBase, 12, "l_launchPlayerID: 2 propType: SHIELD"), "another player"},
      {bad(command::LaunchPropBanana, 12, "l_launchPlayerID: 12 listPropLaunchBanana {}"),
       "number of bananas"},
      {bad(command::HitByThunder, 12,
           "l_launchPlayerID: 12 listHitPlayers: [{}, {}, {}, {}, {}, {}, {}]"),
       "too many victims"},
      {bad(command::HitByLandMine, 12, "playerInfo { l_hitPlayerID: 2 v3_pos { y: inf } }"),
       "out of range"},
  };
  // Props are allowed during the cases, so that the prop commands fail for their payload and not
  // for the mode.
  Match().isCurrentLottoryMode = true;
  for (const auto& [record, reason] : cases) {
    Bus::EnqueueActorCommand({.record = record});
    RunQueue();
    // Exactly one fault is expected per case, naming the reason.
    EXPECT_THAT(runtime.TakeFaults(), ElementsAre(AllOf(HasSubstr("Dropped"), HasSubstr(reason))));
  }
  // These would be set if one of the moves or actions for player 12 had been carried out in part.
  EXPECT_FALSE(Player(12).currentMoveData);
  EXPECT_EQ(Player(12).preActionName, ENUM_ANIM::None);

  Match().isCurrentLottoryMode = false;
  Bus::EnqueueActorCommand({.record = bad(command::LaunchPropPoison, 12, "l_launchPlayerID: 12")});
  RunQueue();
  EXPECT_THAT(runtime.TakeFaults(), ElementsAre(HasSubstr("no props")));
}

}  // namespace
}  // namespace soccer::test
