#pragma once

#include <map>
#include <string>

#include "foundation/vocabulary.h"
#include "match/match_types.h"

namespace protobuf {
class ActorBehaviourCommond;
class RecordGameInfomation;
class RecordLocalInfo;
}  // namespace protobuf

namespace soccer {

// Records a match as the stream of its commands, and plays such a record back through the bus.
class GameRecordReplayManager {
 public:
  GameRecordReplayManager();

  // Fills the record's header from the match configuration.
  void SaveRecordBaseInfo();
  // Starts the recording with a snapshot of the players, the ball and the camera.
  void SaveStartRecordPlayerAndBallInfo();
  // The bus calls this with every command it queues.
  void CheckAddRecordCommond(const protobuf::ActorBehaviourCommond& commond);

  // Saves the record as it stands into the replay folder and offers to upload it.
  void SaveMatchRecordToLocal(const protobuf::RecordLocalInfo& recordLocalInfo) const;
  static void UploadMatchReplayToServer(int matchId, const std::string& fileName,
                                        const std::string& recordData);
  // Uploads the record without telling the user. Needs a match id.
  void UploadMatchRecordToServerBack(const protobuf::RecordLocalInfo& recordLocalInfo) const;

  // Loads the recorded match and plays it. A record that cannot be played shows an error instead,
  // changes nothing and gives false.
  bool ReplayGameLoadScene(const protobuf::RecordGameInfomation& record);
  // Winds the match time to the start of the record and hands its commands to the bus.
  void StartPlayback();

  // The developer's record: one file, saved and resumed from the keyboard.
  void SaveRecordInfoDocument() const;
  // Does nothing online, or when the file holds other players than the running match.
  void LoadAndReplayRecordInfoDocument();
  // Puts the running match back to the record's snapshot and replays from there.
  void ResumePlayerAndBallInfo();

  bool IsReplayGame = false;
  bool IsStartReplayGame = false;  // the bus has the recorded commands
  bool IsRecordGame = false;       // offline senders build payload bytes only while this is set
  bool IsStartRecordGame = false;

  // Never empty. While recording, `cmd` stays empty here: Snapshot() has the commands.
  Shared<protobuf::RecordGameInfomation> recordOrReplayInfo;

  // A fresh copy of the props that a side had when the record began.
  PropStock RecordedProps(bool isRed) const;
  // The record as a replay file holds it, with the newest command first.
  protobuf::RecordGameInfomation Snapshot() const;

 private:
  void ResumeProps() const;

  // What has been recorded, oldest first, so that adding a command never shifts the others.
  Shared<protobuf::RecordGameInfomation> recorded_;
  float gameClockAtStart_ = 0;
  // The file that this match was saved to under each usual name, so that saving it again replaces
  // its own file and never another match's of the same description.
  mutable std::map<std::string, std::string> savedAs_;
};

}  // namespace soccer
