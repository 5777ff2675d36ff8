/*
 * Exercises the command queue that carries player and system commands: when a queued record runs,
 * what gets dropped, and what also goes to the other device. Records enter through the senders,
 * EnqueueActorCommand or a link's receive callback, wait in one shared list, and a pass hands
 * those that are due to their player's handler. The fixture's handlers write down the action type,
 * here called a mark, so a test reads the running order from the marks. Bus and match are shared
 * singletons, so a test goes online or changes a clock before the step that should feel it.
 */
#include <gmock/gmock.h>

#include <limits>

#include "actors/fixture.h"
#include "actors/game_system_message.h"
#include "ball/match_ball.h"
#include "gamedata/match_datas.h"
#include "gamedata/user_global_info.h"
#include "match/main_view_choice_player_datas.h"
#include "net/global_game_manager.h"

namespace soccer::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Commands whose handler only notes their action type.
class CommandBus : public Actors {
 protected:
  // Both handler forms get the same body, so a mark is noted whichever form the bus calls. Players
  // 2 and 12 have one each, which leaves a player such as 13 without a noting handler.
  CommandBus() {
    for (const uint64_t id : {2, 12}) {
      Player(id).AddBehaviourAction(Id::SendJump, [this](int mark, auto&&) { Ran(mark); });
      Player(id).AddBehaviourActionEX(Id::SendJump, [this](int mark, auto&&) { Ran(mark); });
    }
  }

  // A handler runs while the bus is in the middle of a pass, so the command queued here joins the
  // list during that pass. It has no delay and is due at once.
  void Ran(int mark) {
    ran.push_back(mark);
    if (mark == answered) Queue(99);
  }
  // The mark travels as the action type. A fire time of 0 is due at whatever time the match clock
  // shows.
  static Record Marked(int mark, float fireTime = 0, uint64_t player = 12) {
    Record record = Make(command::SendJump, player, {}, mark);
    record.set_f_firetime(fireTime);
    return record;
  }
  // The delay counts from the bus's own clock, so 0 means due now and 1 means a second from now.
  static void Queue(int mark, float delay = 0) {
    Bus::EnqueueActorCommand({.record = Marked(mark, Bus::GetCurrentTime() + delay)});
  }
  // Runs a single pass without advancing any frame. The exchange empties the list of marks, so the
  // next expectation sees just what the next pass ran.
  std::vector<int> Pass() {
    Bus::Instance().CheckExecuteQueueCommond();
    return std::exchange(ran, {});
  }

  std::vector<int> ran;
  int answered = -1;  // the handler of this mark queues another command
};

TEST_F(CommandBus, OnePassRunsTheFourOldest) {
  for (int mark = 1; mark <= 6; ++mark) Queue(mark);
  EXPECT_THAT(Pass(), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(Pass(), ElementsAre(5, 6));
}

TEST_F(CommandBus, ARecordThatIsNotDueHoldsBackOnlyThoseBeyondTheFour) {
  // Marks 1 to 3 are a second early yet still take three of the four places a pass looks at. That
  // leaves one place: 4 in the first pass, then 5 once 4 has gone.
  for (int mark = 1; mark <= 3; ++mark) Queue(mark, 1);
  Queue(4);
  Queue(5);
  EXPECT_THAT(Pass(), ElementsAre(4));
  EXPECT_THAT(Pass(), ElementsAre(5));
  // 1.1 seconds take the clock past the delay. The frames run the queue themselves here, so the
  // marks are read directly and not through Pass().
  runtime.Run(1.1);
  EXPECT_THAT(ran, ElementsAre(1, 2, 3));
}

TEST_F(CommandBus, AnAnswerQueuedDuringThePassPutsOffTheNextOldest) {
  // Running 1 queues 99 in mid-pass. The same pass goes on to 3 and 99, and 2 has to wait for the
  // next one, so a handler that answers can change the order of older commands.
  answered = 1;
  for (int mark = 1; mark <= 3; ++mark) Queue(mark);
  EXPECT_THAT(Pass(), ElementsAre(1, 3, 99));
  EXPECT_THAT(Pass(), ElementsAre(2));
}

TEST_F(CommandBus, ACommandWithoutAPlayerOrHandlerIsDropped) {
  // 777 and 0 match no player, and 13 has no handler for this command. The four records fit into
  // one pass, so an empty queue afterwards shows that the first three were discarded and not kept
  // for later.
  for (const Record& record : {Marked(1, 0, 777), Marked(2, 0, 0), Marked(3, 0, 13), Marked(4)}) {
    Bus::EnqueueActorCommand({.record = record});
  }
  EXPECT_THAT(Pass(), ElementsAre(4));
  EXPECT_THAT(Queued(), IsEmpty());
}

TEST_F(CommandBus, TheFirstControllerAndHandlerRegisteredUnderAnIdStay) {
  // Had either later handler replaced the first one, the mark noted would be -1.
  Player(2).AddBehaviourAction(Id::SendJump, [this](int, auto&&) { Ran(-1); });
  Player(2).AddBehaviourActionEX(Id::SendJump, [this](int, auto&&) { Ran(-1); });
  // If player 3 took over id 2, the record would reach a player without a noting handler and
  // nothing would be noted.
  Bus::AddActorController(2, Match().Player(3));
  Bus::EnqueueActorCommand({.record = Marked(5, 0, 2)});
  EXPECT_THAT(Pass(), ElementsAre(5));
}

TEST_F(CommandBus, EachNewBusNumbersItsRecordsFromOne) {
  for (int round = 0; round < 2; ++round) {
    // The next sender creates a new bus. Two rounds show that the numbering restarts and does not
    // carry on at 3.
    Bus::DestoryItself();
    Bus::SendCommondRoateForThrowIn(Player(2), 0.5f);
    Bus::SendCommondRoateForThrowIn(Player(2), 0.5f);
    const std::vector<Record> records = Queued();
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records.at(0).messageid(), 1);
    EXPECT_EQ(records.at(1).messageid(), 2);
  }
}

TEST_F(CommandBus, EveryHandlerIsRegisteredInItsForms) {
  // These counts pin the registration tables, so adding or removing a handler means changing them
  // here. Players have as many handlers in one form as in the other; the system commands do not,
  // with 20 against 17.
  EXPECT_EQ(Player(1).dicBehaviourAction.size(), 53);
  EXPECT_EQ(Player(1).dicBehaviourActionEX.size(), 53);
  EXPECT_EQ(GameSystemMessage::Instance().dicCommondAction.size(), 20);
  EXPECT_EQ(GameSystemMessage::Instance().dicCommondActionEX.size(), 17);
}

TEST_F(CommandBus, OfflineRecordsHaveBytesOnlyWhileRecording) {
  Bus::SendCommondRoateForThrowIn(Player(2), 0.5f);
  Match().recordReplayManager.IsRecordGame = true;
  Bus::SendCommondRoateForThrowIn(Player(2), 0.5f);

  const std::vector<Record> records = Queued();
  EXPECT_FALSE(records.at(0).has_data());
  // The explicit length is needed because the bytes include zeros, at which a plain C string would
  // end.
  EXPECT_EQ(records.at(1).data(), std::string("\x0d\0\0\0\x3f", 5));
  // The numbering does not depend on the bytes: the record without them uses up a number too.
  EXPECT_EQ(records.at(0).messageid(), 1);
  EXPECT_EQ(records.at(1).messageid(), 2);
}

TEST_F(CommandBus, SendersQueueNothingInAReplay) {
  Match().recordReplayManager.IsReplayGame = true;
  Bus::SendCommondJump(Player(2), 1);
  Bus::SendToClientMatchEnd();
  EXPECT_THAT(Queued(), IsEmpty());
  // No number is used up either, so a sender gives up before it numbers its record.
  EXPECT_EQ(Bus::Instance().lmessageID, 0);
}

TEST_F(CommandBus, ARecordingRunsAtItsOwnTimesHoweverFarAhead) {
  // The recording is handed over newest first, so the entry for second 60 comes before the one for
  // second 0.
  google::protobuf::RepeatedPtrField<Record> newestFirst;
  *newestFirst.Add() = Marked(2, 60);
  *newestFirst.Add() = Marked(1, 0);
  Match().recordReplayManager.IsReplayGame = true;
  Bus::QueueRecording(newestFirst);
  EXPECT_THAT(Pass(), ElementsAre(1));
  // The clock is set by hand to save running a minute of frames. Until then the record waits,
  // although a live record that far ahead would run at once, as AbsurdFireTimesCannotBlockTheQueue
  // shows.
  Match().timeManager.f_realTimeElapseForMatch = 60;
  EXPECT_THAT(Pass(), ElementsAre(2));
}

TEST_F(CommandBus, OnlineOnlyOwnPlayersVerdictsAndSystemCommandsAreSent) {
  GoOnline(kMe);
  Bus::SendCommondJump(Player(2), 0);
  Bus::SendCommondJump(Player(12), 0);
  Bus::SendCommomdGetBallFailed(12, 57);
  Bus::SendToClientMatchEnd();
  Bus::SendCommondRequestOpponentReserveBall();

  // Both lists have four entries but not the same ones. The jump of player 12 is queued here and
  // not sent, as he belongs to the rival; the reserve ball request is sent and not queued here.
  EXPECT_THAT(QueuedIds(),
              ElementsAre(Id::SendJump, Id::SendJump, Id::GetBallFailed, Id::MatchEnd));
  ASSERT_EQ(link->sent.size(), 4);
  EXPECT_EQ(link->sent[0].playerid(), 2);
  EXPECT_EQ(link->sent[1].data(), "57");
  EXPECT_EQ(link->sent[2].commondid(), 4);
  EXPECT_EQ(link->sent[3].commondid(), 87);
}

TEST_F(CommandBus, ADirectLinkThatComesUpLaterIsUsedAndHeard) {
  GoOnline(kMe);
  const auto direct = Object::Create("Direct")->AddComponent<RecordingLink>();
  GlobalGameManager::Instance().P2PNetForGame = direct;
  // The link was set after the match went online, so the bus gets some frames to notice it and
  // start listening.
  runtime.RunFrames(2);

  Receive(Marked(1));
  direct->OnCallBackReceiveData(
      {"gc", CommonTool::GetNetObjectFromLocalObject(Marked(2)), NetSender::LinkPeer()});
  // Traffic under another event name must not turn into a command, so the pass below sees two
  // marks and not three.
  link->OnCallBackReceiveData({"chat", {}, NetSender::User(kRival)});
  EXPECT_THAT(Pass(), ElementsAre(1, 2));

  // Until the direct link reports success, sending stays with the first link. The second jump then
  // goes by the direct one alone, which leaves one record on each.
  Bus::SendCommondJump(Player(2), 0);
  direct->isNatPounchSuccess = true;
  Bus::SendCommondJump(Player(2), 0);
  EXPECT_EQ(link->sent.size(), 1);
  EXPECT_EQ(direct->sent.size(), 1);
}

TEST_F(CommandBus, ALateCommandDoesNotBringADestroyedBusBack) {
  GoOnline(kMe);
  Bus::DestoryItself();
  // Senders create a bus when there is none, but receiving must not: a record that arrives after
  // the match would otherwise start a new, empty bus.
  Receive(Marked(1));
  EXPECT_FALSE(Bus::Existing());
}

TEST_F(CommandBus, WhatWasQueuedStillRunsAfterTheRivalIsLost) {
  GoOnline(kRival);
  Receive(Make(command::RotateForThrowIn, 12, Text<protobuf::ThrowInRotate>("f_direction: 0.5")));
  link->OnCallBackLostPlayer("rival");
  // The bus has stopped listening by now, so this mark does not get in. The rotation received
  // before the loss is still in the queue and runs in the next pass, which the direction at the
  // end proves.
  Receive(Marked(1));

  EXPECT_THAT(Pass(), IsEmpty());
  EXPECT_FALSE(MatchManager::IsOnlineGame());
  EXPECT_EQ(Player(12).f_targetDirectionForThrowIn, 0.5f);
}

TEST_F(CommandBus, OnlyAMatchAgainstPeopleGoesOnAgainstTheAIWhenTheRivalIsLost) {
  GoOnline(kRival);
  // The match against people last: it stops listening to the link.
  for (const auto type : {protobuf::ONLINEVsRobot, protobuf::FREE_KICK, protobuf::ONLINE}) {
    SCOPED_TRACE(protobuf::ENUM_MATCH_TYPE_Name(type));
    MatchDatas::Instance().matchType = type;
    link->OnCallBackLostPlayer("rival");
    // The first two match types ignore the loss: the game stays online and player 12 stays with
    // the network. For the third the game goes offline and the AI takes him over.
    EXPECT_EQ(MatchManager::IsOnlineGame(), type != protobuf::ONLINE);
    EXPECT_EQ(Player(12).controlState, type != protobuf::ONLINE ? ENUM_PLAYER_CONTROL_STATE::Network
                                                                : ENUM_PLAYER_CONTROL_STATE::AI);
  }
}

TEST_F(CommandBus, AbsurdFireTimesCannotBlockTheQueue) {
  GoOnline(kMe);
  const float now = Bus::GetCurrentTime();
  Receive(Marked(1, now + 5));
  Receive(Marked(2, now + 11));
  Receive(Marked(3, std::numeric_limits<float>::infinity()));
  Receive(Marked(4, std::numeric_limits<float>::quiet_NaN()));
  // Five seconds ahead is believed and waits, while eleven is too far and runs at once. NaN
  // compares false with every number, so the test for waiting must be one that NaN fails.
  EXPECT_THAT(Pass(), ElementsAre(2, 3, 4));

  // As at the first kick-off.
  Match().timeManager.f_realTimeElapseForMatch = 0;
  // Measured from 0, the fire time of now + 5 is itself too far ahead, so the record runs. The
  // limit is therefore applied in the pass and not just on arrival.
  EXPECT_THAT(Pass(), ElementsAre(1));
}

TEST_F(CommandBus, TheBacklogIsBounded) {
  GoOnline(kMe);
  // One record more than the limit: the extra one is dropped and leaves a single fault.
  for (size_t i = 0; i < Bus::kBacklogLimit + 1; ++i) Bus::AddCommondFromNetWork(Marked(1), kRival);
  EXPECT_EQ(Bus::Instance().list_behaviourCommonds.size(), Bus::kBacklogLimit);
  EXPECT_EQ(runtime.TakeFaults().size(), 1);
}

TEST_F(CommandBus, TheClockExchangeMakesExactlyOneSideHome) {
  GoOnline(kMe);
  Match().isInitMatchResource = true;
  MainViewChoicePlayerDatas& lineUp = MainViewChoicePlayerDatas::Instance();
  // The seed differs from round to round, so several rounds give both outcomes a chance. In each,
  // this device plays the master first and then the client that receives the master's answer.
  for (int round = 0; round < 6; ++round) {
    MatchManager::SetMasterClientUserID(kMe);
    Receive(Make(command::LocalTime, 0, Text<protobuf::CLIENT_LOCAL_TIME>("str_myNick: 'rival'")));
    RunQueue();
    // The list of sent records is not cleared, so this index relies on one send per round: the
    // client half must not answer.
    const Record answer = link->sent.at(round);
    const auto time = PayloadOf<protobuf::CLIENT_LOCAL_TIME>(answer);
    // Read now, because the client half below writes to the same line-up object.
    const bool masterIsHome = lineUp.isMeHome;
    EXPECT_EQ(time.str_tonick(), "rival");
    EXPECT_EQ(masterIsHome, time.randseed() % 2 == 0);

    MatchManager::SetMasterClientUserID(kRival);
    Receive(answer);
    RunQueue();
    EXPECT_NE(lineUp.isMeHome, masterIsHome);
  }
}

TEST_F(CommandBus, AClientReportsItsTimeAfterTwoSeconds) {
  GoOnline(kRival);
  Bus::SendLocalClientTime();
  runtime.Run(1.9);
  EXPECT_THAT(link->sent, IsEmpty());
  // 1.9 and 0.2 seconds together pass the two-second mark.
  runtime.Run(0.2);
  ASSERT_EQ(link->sent.size(), 1);
  EXPECT_EQ(link->sent[0].commondid(), 17);
  // A fire time of 0 makes the report due as soon as it arrives, however the two clocks differ.
  EXPECT_EQ(link->sent[0].f_firetime(), 0);
}

TEST_F(CommandBus, AClientWhoseBusGoesWithinTheTwoSecondsReportsNothing) {
  GoOnline(kRival);
  Bus::SendLocalClientTime();
  runtime.Run(1);
  Bus::DestoryItself();
  // 2.5 seconds in all, so the report would have gone out by now if its wait had outlived the bus.
  runtime.Run(1.5);
  EXPECT_THAT(link->sent, IsEmpty());
}

}  // namespace
}  // namespace soccer::test
