/*
 * Checks how match replays are encoded, named, saved, recorded and played back. A small valid
 * record is damaged in one way at a time to show what the decoder refuses, and file tests read the
 * replay folder back to see what a save left there. Recording and playback run on the fixture's
 * match, whose clock and recorder are set by hand. Both the recorder's flags and the match time
 * have to be in place before a command is offered, since they decide whether it is kept and with
 * which times.
 */
#include <gmock/gmock.h>

#include "actors/player_behaviour_manager.h"
#include "engine/core/text.h"
#include "engine/platform/codecs.h"
#include "engine/platform/files.h"
#include "match/pitch_fixture.h"
#include "match/replay/replay_files.h"
#include "net/protobuf/codec.h"

namespace soccer::test {
namespace {

using Record = protobuf::RecordGameInfomation;
using Replay = OnPitch;
using enum Enum_CommondID;

// A minimal record that decodes: a half time above zero, user 1 on blue and user 2 on red, and one
// player each with different ids. The damages below each break one of these conditions or add
// something unacceptable.
Record TwoSides() {
  Record record;
  record.set_totalhalfmatchtime(120);
  for (const int user : {1, 2}) {
    protobuf::UserTeamInfo& team = *record.add_players();
    team.set_userid(user);
    team.set_isredteam(user == 2);
    team.add_players()->set_playerid(user);
  }
  return record;
}

TEST_F(Replay, OnlyPlayableRecordsDecode) {
  EXPECT_TRUE(DecodeReplay(EncodeReplay(TwoSides())));
  const std::function<void(Record&)> damages[] = {
      [](Record& r) { r.set_totalhalfmatchtime(0); },
      [](Record& r) { r.clear_players(); },
      [](Record& r) { r.mutable_players(1)->set_isredteam(false); },
      [](Record& r) { r.mutable_players(1)->mutable_players(0)->set_playerid(1); },
      [](Record& r) { r.add_cmd()->set_f_firetime(std::nanf("")); },
      [](Record& r) { r.set_version(std::string(40 << 20, 'x')); },
  };
  for (const auto& damage : damages) {
    Record record = TwoSides();
    damage(record);
    // The lambdas have no names, so a failure prints the damage's index: 2, for example, is the
    // record with both teams on one side.
    EXPECT_FALSE(DecodeReplay(EncodeReplay(record))) << &damage - damages;
  }
  EXPECT_FALSE(DecodeReplay("not gzip"));
  // Sound gzip around bytes that are no message: every 0xff announces a further byte of the same
  // number, and the data ends first.
  EXPECT_FALSE(DecodeReplay(engine::Gzip("\xff\xff\xff")));
}

TEST_F(Replay, ANameFromTheServerStaysInsideTheFolder) {
  // Base64 may contain a slash, which would split the name into folders, so it becomes an
  // underscore; plus and equals signs stay.
  EXPECT_EQ(ReplayFileName("CA/E+Qg=="), "CA_E+Qg==");
  for (const char* name : {"", "..", "../localUserInfo.bytes", "a\\b", "a\nb"}) {
    EXPECT_FALSE(ReplayFileName(name)) << name;
  }
  // Saving checks the name again, so a caller that skips ReplayFileName still cannot write outside
  // the folder.
  EXPECT_THROW(GameCommonTool::SaveToLocalRecord("../x", "bytes"), engine::FileError);

  EXPECT_EQ(GameCommonTool::MatchReplayNum(), 0);
  GameCommonTool::SaveToLocalRecord("CA_E+Qg==", "bytes");
  // What a save that was cut off leaves behind is no replay.
  engine::WriteFileAtomically(GameCommonTool::GetMatchRecordPath() / ".CA_E+Qg==.x1Yz9Q", "by");
  EXPECT_EQ(GameCommonTool::MatchReplayNum(), 1);
  EXPECT_THAT(GameCommonTool::LocalReplayFiles(),
              testing::ElementsAre(GameCommonTool::GetMatchRecordPath() / "CA_E+Qg=="));
  GameCommonTool::MatchReplayClean();
  EXPECT_EQ(GameCommonTool::MatchReplayNum(), 0);
}

// Two matches against the same side that end alike have one description, and so one usual name.
TEST_F(Replay, AnotherMatchOfTheSameDescriptionIsKeptBesideTheFirst) {
  protobuf::RecordLocalInfo summary;
  summary.set_rscore(1);
  summary.set_bscore(1);
  summary.set_rname("Rovers");
  summary.set_bname("Iron Boars");
  summary.set_type("QUICKMATCH");
  const auto saved = [] {
    std::map<std::string, std::string> files;
    for (const auto& file : GameCommonTool::LocalReplayFiles()) {
      files[file.filename().string()] = *engine::ReadFile(file);
    }
    return files;
  };

  GameRecordReplayManager first, second;
  // The summaries are equal, so the half times 60 and 90 are what tells the two matches apart once
  // they are read back.
  first.recordOrReplayInfo->set_totalhalfmatchtime(60);
  second.recordOrReplayInfo->set_totalhalfmatchtime(90);
  first.SaveMatchRecordToLocal(summary);
  EXPECT_THAT(saved(), testing::ElementsAre(testing::Key(ReplayFileName(summary))));
  // The same match saved again replaces its own file.
  first.recordOrReplayInfo->set_version("later");
  first.SaveMatchRecordToLocal(summary);
  // The first of these saves must find another name, and the second must come back to that same
  // name, or there would be three files.
  second.SaveMatchRecordToLocal(summary);
  second.SaveMatchRecordToLocal(summary);

  const auto files = saved();
  ASSERT_EQ(files.size(), 2u);
  std::vector<int> halves;
  for (const auto& [name, content] : files) {
    // Undoes the renaming of slashes. The two names differ, yet both must still decode to the same
    // summary.
    const auto shown = CommonTool::GetLocalObjFromBytes<protobuf::RecordLocalInfo>(
        engine::Base64Decode(engine::ReplaceAll(name, "_", "/")));
    EXPECT_EQ(CommonTool::GetBytesFromObj(shown), CommonTool::GetBytesFromObj(summary));
    const auto record = CommonTool::GetLocalObjFromBytes<Record>(engine::Gunzip(content, 1 << 20));
    halves.push_back(record.totalhalfmatchtime());
    if (record.totalhalfmatchtime() == 60) EXPECT_EQ(record.version(), "later");
  }
  EXPECT_THAT(halves, testing::UnorderedElementsAre(60, 90));
}

TEST_F(Replay, CommandsAreKeptNewestFirstWithTheirWaitOnTheMatchClock) {
  GameRecordReplayManager& recorder = Match().recordReplayManager;
  MatchManager::SetIsOnlineGame(true);
  Match().timeManager.SetMatchElapseTime(100);
  protobuf::ActorBehaviourCommond command;
  // Offered before the recorder's flags are set, so it leaves nothing: three calls give two
  // commands.
  recorder.CheckAddRecordCommond(command);
  recorder.IsRecordGame = recorder.IsStartRecordGame = true;
  recorder.CheckAddRecordCommond(command);
  command.set_f_sendtime(99.9f);
  command.set_f_firetime(102);
  recorder.CheckAddRecordCommond(command);

  const Record record = recorder.Snapshot();
  ASSERT_EQ(record.cmd_size(), 2);
  // The send time 99.9 is replaced by the match clock's 100, while the later firing time 102
  // stays. The older command had no firing time and gets 100.
  EXPECT_EQ(record.cmd(0).f_sendtime(), 100);
  EXPECT_EQ(record.cmd(0).f_firetime(), 102);
  EXPECT_EQ(record.cmd(1).f_firetime(), 100);
}

TEST_F(Replay, PlaybackStartsAtTheRecordsTimeAndAlwaysEnds) {
  GameRecordReplayManager& recorder = Match().recordReplayManager;
  recorder.IsReplayGame = true;
  recorder.recordOrReplayInfo->set_f_recordstartelapsetime(0.5f);
  auto& goal = *recorder.recordOrReplayInfo->add_cmd();
  goal.set_commondid(static_cast<int>(MatchGoal));
  goal.set_f_firetime(30);
  // Time passes first, so that the 0.5 below has to come from the record.
  runtime.Run(12);

  recorder.StartPlayback();
  EXPECT_EQ(Match().Now(), 0.5f);
  // The record holds a goal and no end, so playback adds the end itself.
  EXPECT_EQ(Queued(), (std::vector{MatchGoal, MatchEnd}));
}

}  // namespace
}  // namespace soccer::test
