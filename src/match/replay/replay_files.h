#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "proto/replay.pb.h"

namespace soccer {

// The content of a replay file: the record, gzipped.
std::string EncodeReplay(const protobuf::RecordGameInfomation& record);
// Nothing when the bytes are corrupt, unpack to an absurd size, or hold no playable match.
std::optional<protobuf::RecordGameInfomation> DecodeReplay(std::string_view content);
// Whether a match can be built from the record: two sides, sane sizes, a half that takes time.
bool IsPlayableReplay(const protobuf::RecordGameInfomation& record);

// The name under which a replay with this description is saved.
std::string ReplayFileName(const protobuf::RecordLocalInfo& info);
// A name that no saved replay has yet and that reads back as this description: the usual one
// unless another match with the same description was saved before.
std::string FreeReplayFileName(const protobuf::RecordLocalInfo& info);
// A file name for an id that came from the server; nothing when no plain name can be made of it.
std::optional<std::string> ReplayFileName(std::string_view matchID);

// Tells the user that a replay cannot be played.
void ShowReplayError();

namespace GameCommonTool {

// The replay folder, created when missing.
std::filesystem::path GetMatchRecordPath();
inline std::filesystem::path GetLocalRecordSavePath() { return GetMatchRecordPath(); }
// Writes or replaces a file of the replay folder. Throws when the name is not a plain file name.
void SaveToLocalRecord(std::string_view fileName, std::string_view datas);
// The saved replays, without what a cut-off save left behind.
std::vector<std::filesystem::path> LocalReplayFiles();
int MatchReplayNum();
// Deletes every saved replay.
void MatchReplayClean();
// Where the developer's record lies.
std::filesystem::path GetTmpMatchRecordFileName();
// Fetches a replay from the server, saves it and plays it.
void DownloadMatchReplay(const std::string& matchId);

}  // namespace GameCommonTool
}  // namespace soccer
