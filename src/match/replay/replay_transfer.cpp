// Replays on their way to and from the server.

#include "engine/platform/codecs.h"
#include "foundation/vorm_debug.h"
#include "match/match_dialogs.h"
#include "match/match_manager.h"
#include "match/replay/replay_files.h"
#include "net/protobuf/codec.h"
#include "net/servercalls/match_calls.h"

namespace soccer {

void GameRecordReplayManager::UploadMatchReplayToServer(int matchId, const std::string& fileName,
                                                        const std::string& recordData) {
  RequestUploadMatchReplay(matchId, fileName, recordData).doRequest([] {
    ShowMatchNotice("录像上传成功");
  });
}

void GameRecordReplayManager::UploadMatchRecordToServerBack(
    const protobuf::RecordLocalInfo& recordLocalInfo) const {
  // The server files the replay under the match id, so a record without a positive one is logged
  // and dropped before anything is encoded.
  if (recordLocalInfo.matchid() <= 0) return VormDebug::LogError("比赛ID为0");
  // The description travels as plain base64 and may contain slashes, unlike the name from
  // ReplayFileName().
  RequestUploadMatchReplayBack(recordLocalInfo.matchid(),
                               engine::Base64Encode(CommonTool::GetBytesFromObj(recordLocalInfo)),
                               EncodeReplay(Snapshot()))
      .doRequest();
}

void GameCommonTool::DownloadMatchReplay(const std::string& matchId) {
  RequestMatchReplay(matchId).doRequest([](const protobuf::MatchReplay& reply) {
    VormDebug::Log("replay.matchID:{}", reply.matchid());
    // The name comes from the match id and not from the description, so fetching the same match
    // again replaces its earlier file.
    const auto name = ReplayFileName(reply.matchid());
    const auto record = DecodeReplay(reply.replaydata());
    // Both checks come before the save, so a reply that cannot be played never reaches the replay
    // folder.
    if (!name || !record) return ShowReplayError();
    // Stores the bytes as received, since they already have the form of a replay file; the decoded
    // record goes straight to playback.
    SaveToLocalRecord(*name, reply.replaydata());
    MatchManager::Instance().recordReplayManager.ReplayGameLoadScene(*record);
  });
}

}  // namespace soccer
