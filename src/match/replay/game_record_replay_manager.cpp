/*
 * Records a match as a starting snapshot plus the commands that follow, and plays such a record
 * back as a match of its own or inside the current one. recordOrReplayInfo holds the header and
 * snapshot, or the record being played, while recorded_ collects new commands until Snapshot joins
 * the two. Commands are accepted only after SaveStartRecordPlayerAndBallInfo has run. For
 * playback, ReplayGameLoadScene or the resume path installs a record and StartPlayback queues its
 * commands. IsReplayGame then keeps the recording methods from overwriting it.
 */
#include "match/replay/game_record_replay_manager.h"

#include <algorithm>
#include <ranges>

#include "actors/actor_controller_ex.h"
#include "actors/player_behaviour_manager.h"
#include "ai/ai_team_base.h"
#include "engine/core/resources.h"
#include "engine/platform/files.h"
#include "foundation/analytics.h"
#include "foundation/game_preferences.h"
#include "foundation/record_json.h"
#include "foundation/vorm_debug.h"
#include "gamedata/match_datas.h"
#include "match/main_view_choice_player_datas.h"
#include "match/match_cues.h"
#include "match/match_dialogs.h"
#include "match/match_manager.h"
#include "match/pitch/soccer_field.h"
#include "match/props/attack_prop_team_manager.h"
#include "match/replay/replay_files.h"
#include "match/replay/snapshots.h"
#include "net/backends/virtual_net_work.h"
#include "net/global_game_manager.h"
#include "net/protobuf/wire_vector.h"

namespace soccer {
namespace {

using Record = protobuf::RecordGameInfomation;

constexpr float kEndAfterLastCommand = 2;  // seconds

// Copies the props by value, so that spending them later in the match does not change the
// snapshot.
void CopyProps(bool isRed, google::protobuf::RepeatedPtrField<protobuf::PropAttackAbility>& into) {
  into.Clear();
  for (const auto& prop : MatchManager::Instance().AttackManagerOf(isRed)->listPropAbility) {
    *into.Add() = *prop;
  }
}

std::string PropsJson(
    const google::protobuf::RepeatedPtrField<protobuf::PropAttackAbility>& props) {
  std::string json = "[";
  for (const auto& prop : props) {
    // The opening bracket alone has size 1, so a comma is written only from the second prop on. An
    // empty list gives "[]".
    if (json.size() > 1) json += ",";
    json += VormDebug::RecordJson(prop);
  }
  return json + "]";
}

bool IsMatchEnd(const protobuf::ActorBehaviourCommond& command) {
  return command.playerid() == 0 &&
         command.commondid() == static_cast<int>(Enum_CommondID::MatchEnd);
}

// A record saved from the pause screen just stops, and its viewer would never reach the end screen.
void EnsureEnding(Record& record) {
  if (std::ranges::any_of(record.cmd(), IsMatchEnd)) return;
  // Starting from the record's own start time covers a record without commands, which then ends
  // two seconds after it begins. With a last command at 50 s, the added ending fires at 52 s.
  float last = record.f_recordstartelapsetime();
  for (const auto& command : record.cmd()) last = std::max(last, command.f_firetime());
  protobuf::ActorBehaviourCommond& end = *record.add_cmd();
  end.set_commondid(static_cast<int>(Enum_CommondID::MatchEnd));
  end.set_f_sendtime(last);
  end.set_f_firetime(last + kEndAfterLastCommand);
  auto& commands = *record.mutable_cmd();
  // Commands are stored newest first, as Snapshot writes them, but add_cmd appends. The rotation
  // brings the ending to the front: [c, b, a, end] becomes [end, c, b, a]. Only pointers move, not
  // the messages.
  std::rotate(commands.pointer_begin(), commands.pointer_end() - 1, commands.pointer_end());
}

// Compares player ids as sets, so the order in which they were recorded does not matter. The
// lottery flag must agree as well.
bool HasSameLineUp(const Record& record, const MatchManager& match) {
  std::set<uint64_t> recorded, playing;
  for (const auto& player : record.listplayerrecordinfo()) recorded.insert(player.playerid());
  for (const auto& [id, player] : match.dicPlayerAnimControl) playing.insert(id);
  return recorded == playing && record.islottery() == match.isCurrentLottoryMode;
}

}  // namespace

GameRecordReplayManager::GameRecordReplayManager()
    : recordOrReplayInfo(MakeShared<Record>()), recorded_(MakeShared<Record>()) {}

void GameRecordReplayManager::SaveRecordBaseInfo() {
  // A record that is being played has its header, and must be saved again as it was.
  if (IsReplayGame) return;
  Record& record = *recordOrReplayInfo;
  record.set_version(GamePreferences::Instance().ClientVersion);
  record.set_matchtype(MatchDatas::Instance().matchType);
  record.set_totalhalfmatchtime(
      ToInt(MatchManager::Instance().timeManager.GetMatchHalfTimeSeconds()));
  for (const auto& team : MatchDatas::Instance().listUserPlayerInfo) {
    *record.add_players() = team->ToRecord();
  }
}

void GameRecordReplayManager::SaveStartRecordPlayerAndBallInfo() {
  // A replay is not recorded again: its commands would be copied in beside the ones played, and
  // its snapshot would replace the one it started from.
  if (IsReplayGame) return;
  const MatchManager& match = MatchManager::Instance();
  IsRecordGame = IsStartRecordGame = true;
  // Kept outside the record, which stores the elapsed time but not the game clock.
  // ResumePlayerAndBallInfo needs it to wind that clock back.
  gameClockAtStart_ = match.timeManager.f_currentMatchTime;
  // Commands from before this moment belong to an earlier snapshot and would not fit the new one.
  recorded_->Clear();

  Record& record = *recordOrReplayInfo;
  record.set_f_recordstartelapsetime(match.Now());
  *record.mutable_vec3camerapos() =
      CommonTool::ToVector3EX(SoccerField::Instance().gameMainCamera->GetObject().Position());
  record.set_isredteamoffencelefttoright(match.redAIT_->isOffenceLeftToRight);
  record.set_islottery(match.isCurrentLottoryMode);
  record.set_f_redteammagicballvalue(match.redAIT_->f_magicBallEnergy);
  record.set_f_blueteammagicballvalue(match.blueAIT_->f_magicBallEnergy);
  record.set_isredcanmagicballshoot(match.redAIT_->is_canShootMagicBall);
  record.set_isbluecanmagicballshoot(match.blueAIT_->is_canShootMagicBall);
  if (match.isCurrentLottoryMode) {
    CopyProps(true, *record.mutable_listpropabilityredteam());
    CopyProps(false, *record.mutable_listpropabilityblueteam());
    VormDebug::LogError("blue{}", PropsJson(record.listpropabilityblueteam()));
    VormDebug::LogError("red{}", PropsJson(record.listpropabilityredteam()));
  }
  *record.mutable_ballrecordinfo() = TakeSnapshot(*match.ballBase);
  // The same message is filled again at each start, so without clearing it the players would be
  // listed twice.
  record.clear_listplayerrecordinfo();
  for (const auto& [id, player] : match.dicPlayerAnimControl) {
    *record.add_listplayerrecordinfo() = TakeSnapshot(*player);
  }
}

void GameRecordReplayManager::CheckAddRecordCommond(
    const protobuf::ActorBehaviourCommond& commond) {
  if (!IsRecordGame || !IsStartRecordGame) return;
  // Offline the bus runs on another clock, so keep the wait that it will make, not its times.
  const float now = MatchManager::Instance().Now();
  // A command counts as delayed only if it has a fire time and that time lies after its sending.
  const bool isDelayed = commond.f_firetime() != 0 && commond.f_firetime() > commond.f_sendtime();
  // What is left of the wait is measured on the bus's clock and then laid over match time. With
  // the bus at 100 s, a command due at 100.5 s and the match at 30 s, the copy is sent at 30 s and
  // fires at 30.5 s.
  const float wait =
      isDelayed ? commond.f_firetime() - PlayerBehaviourManager::GetCurrentTime() : 0;
  protobuf::ActorBehaviourCommond& copy = *recorded_->add_cmd();
  copy = commond;
  // The times are overwritten after the whole command has been copied, or the copy would bring the
  // bus's times back.
  copy.set_f_sendtime(now);
  copy.set_f_firetime(now + wait);
}

// Joins header, snapshot and commands into one record, newest command first, though recorded_
// holds them oldest first. During a replay recorded_ is empty, so the played record comes out
// unchanged.
Record GameRecordReplayManager::Snapshot() const {
  Record record = *recordOrReplayInfo;
  for (const auto& command : recorded_->cmd() | std::views::reverse) *record.add_cmd() = command;
  return record;
}

// Makes new prop objects, so a resumed match can spend its stock without altering the record.
PropStock GameRecordReplayManager::RecordedProps(bool isRed) const {
  PropStock stock;
  for (const auto& prop : isRed ? recordOrReplayInfo->listpropabilityredteam()
                                : recordOrReplayInfo->listpropabilityblueteam()) {
    stock.push_back(MakeShared<protobuf::PropAttackAbility>(prop));
  }
  return stock;
}

void GameRecordReplayManager::SaveMatchRecordToLocal(
    const protobuf::RecordLocalInfo& recordLocalInfo) const {
  GA_Manager::Event("SaveRecordLocal");
  // The name chosen at the first save is remembered under the record's base name. Saving again
  // reuses it instead of taking another free name.
  std::string& name = savedAs_[ReplayFileName(recordLocalInfo)];
  if (name.empty()) name = FreeReplayFileName(recordLocalInfo);
  const Record record = Snapshot();
  VormDebug::LogError("Replay record: {} bytes", record.ByteSizeLong());
  const std::string content = EncodeReplay(record);
  GameCommonTool::SaveToLocalRecord(name, content);
  // The name and content are captured by value, so the upload sends exactly what was saved here,
  // whatever is recorded in the meantime.
  AskMatchQuestion("录像保存成功", [id = recordLocalInfo.matchid(), name, content] {
    UploadMatchReplayToServer(id, name, content);
  });
}

bool GameRecordReplayManager::ReplayGameLoadScene(const Record& record) {
  // Checked before anything is changed, so a refused record leaves the current match and its
  // recording as they were.
  if (!IsPlayableReplay(record)) {
    ShowReplayError();
    return false;
  }
  recordOrReplayInfo = MakeShared<Record>(record);
  recorded_->Clear();
  IsReplayGame = true;
  IsRecordGame = IsStartRecordGame = IsStartReplayGame = false;
  // From here the match talks to the virtual network, with no real one behind the replay.
  GlobalGameManager::SetCurrentGameNetWork(VirtualNetWork::Instance());
  MatchManager::Instance().SetMatchState(ENUM_MATCH_STATE::match_not_start);
  MatchDatas::SetMatchType(protobuf::GameReplay);
  MatchDatas::SetMatchIsLotteryMode(record.islottery());

  MainViewChoicePlayerDatas& lineUp = MainViewChoicePlayerDatas::Instance();
  MatchDatas::Instance().listUserPlayerInfo.clear();
  for (const protobuf::UserTeamInfo& team : record.players()) {
    lineUp.AddUserPlayerInfo(MakeShared<UserTeamInfo>(UserTeamInfo::FromRecord(team)));
  }
  // The user of the red side stands in as master.
  MatchManager::SetMasterClientUserID(
      std::ranges::find_if(record.players(), &protobuf::UserTeamInfo::isredteam)->userid());
  lineUp.SetIsMeHome(true);
  // Loading comes last, when the match type, the teams and the master are all in place.
  lineUp.InitGameResource();
  return true;
}

void GameRecordReplayManager::StartPlayback() {
  IsStartReplayGame = true;
  // The command times count from the recorded match's clock, so this match's clock is set to the
  // moment of the snapshot before they are queued.
  MatchManager::Instance().timeManager.SetMatchElapseTime(
      recordOrReplayInfo->f_recordstartelapsetime());
  // The ending is added to a copy, so that saving the record again does not write out a command
  // that was never recorded.
  Record playable = *recordOrReplayInfo;
  EnsureEnding(playable);
  PlayerBehaviourManager::QueueRecording(playable.cmd());
}

// Writes the temporary file that LoadAndReplayRecordInfoDocument reads back.
void GameRecordReplayManager::SaveRecordInfoDocument() const {
  engine::WriteFileAtomically(GameCommonTool::GetTmpMatchRecordFileName(),
                              EncodeReplay(Snapshot()));
}

void GameRecordReplayManager::LoadAndReplayRecordInfoDocument() {
  const MatchManager& match = MatchManager::Instance();
  // A match that is online, has no teams yet or is already finished cannot be wound back, and the
  // file is not even read.
  if (MatchManager::IsOnlineGame() || !match.redAIT_ ||
      match.matchState == ENUM_MATCH_STATE::finishMatch) {
    return;
  }
  const auto content = engine::ReadFile(GameCommonTool::GetTmpMatchRecordFileName());
  const auto record = content ? DecodeReplay(*content) : std::nullopt;
  // Only a record of this very match can be resumed: its snapshot names these players.
  if (!record || !HasSameLineUp(*record, match)) return;
  // Replaces the running record only after every check has passed, so a missing, unreadable or
  // foreign file changes nothing.
  recordOrReplayInfo = MakeShared<Record>(*record);
  recorded_->Clear();
  ResumePlayerAndBallInfo();
}

// Winds the running match back to the snapshot and plays the commands from there. Clock, sides and
// mode come first, then the queue, and last the camera, the players and the ball.
void GameRecordReplayManager::ResumePlayerAndBallInfo() {
  MatchManager& match = MatchManager::Instance();
  const Record& record = *recordOrReplayInfo;
  MatchManager::SetIsOnlineGame(false);
  match.timeManager.SetCurrentMatchTime(gameClockAtStart_);
  match.SetOffenceSide(record.isredteamoffencelefttoright());
  match.SetIsCurrentLotteryMode(record.islottery());
  if (record.islottery()) ResumeProps();

  // Switched off before playback begins, so that CheckAddRecordCommond does not record the played
  // commands a second time.
  IsStartRecordGame = false;
  IsReplayGame = true;
  StartPlayback();

  SoccerField::Instance().gameMainCamera->GetObject().SetPosition(
      CommonTool::ToVector3(record.vec3camerapos()));
  for (const protobuf::PlayerRecordInfo& snapshot : record.listplayerrecordinfo()) {
    // A player who is no longer found is skipped, and the others are still restored.
    if (const auto player = match.FindPlayer(snapshot.playerid())) Restore(*player, snapshot);
  }
  if (record.has_ballrecordinfo()) Restore(*match.ballBase, record.ballrecordinfo());
}

// Gives both sides back their magic energy and prop stock as of the snapshot.
void GameRecordReplayManager::ResumeProps() const {
  const MatchManager& match = MatchManager::Instance();
  for (const bool isRed : {true, false}) {
    match.GetOurAIT_(isRed)->SetMagicEnergy(isRed ? recordOrReplayInfo->f_redteammagicballvalue()
                                                  : recordOrReplayInfo->f_blueteammagicballvalue());
    match.AttackManagerOf(isRed)->SetListPropAbility(RecordedProps(isRed));
  }
  // The buttons are refreshed only after both stocks have been replaced, and with the list of the
  // user's own side.
  TellAllWindows(WndMessaeID::Joystick刷新比赛道具按钮,
                 {match.AttackManagerOf(match.IsMeRedTeam)->listPropAbility});
}

}  // namespace soccer
