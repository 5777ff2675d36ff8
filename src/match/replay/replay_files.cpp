/*
 * Turns a match record into the bytes of a replay file and back, and manages the folder where such
 * files lie. Encoding serializes and then gzips. Decoding reverses that and passes the result on
 * only if a match can be built from it. File names are either the base64 of the replay's
 * description or an id from the server, and both must pass the same plain-name check that guards
 * writing.
 */
#include "match/replay/replay_files.h"

#include <algorithm>
#include <set>

#include "engine/core/runtime.h"
#include "engine/core/text.h"
#include "engine/platform/codecs.h"
#include "engine/platform/files.h"
#include "foundation/vorm_debug.h"
#include "match/match_dialogs.h"
#include "net/protobuf/codec.h"

namespace soccer {
namespace {

namespace fs = std::filesystem;

// Many times what the longest match needs.
constexpr size_t kLargestRecord = size_t{32} << 20;
constexpr int kLongestHalf = 3600;  // seconds
constexpr int kMostPlayersASide = 6;
constexpr size_t kLongestFileName = 255;

// Only names the folder. Listing, counting and deleting work on this path without creating it;
// writing goes through GetMatchRecordPath().
fs::path ReplayFolder() { return engine::Runtime::Current().DataFolder() / "RecordPath"; }

// No separator, colon or leading dot gets through, so a name that passes stays inside the folder
// it is joined to; ".." fails on its first character. The allowed signs cover base64 once its
// slashes have become underscores.
bool IsPlainFileName(std::string_view name) {
  const auto isPlain = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           std::string_view("+=_-.").find(c) != std::string_view::npos;
  };
  return !name.empty() && name.size() <= kLongestFileName && !name.starts_with('.') &&
         std::ranges::all_of(name, isPlain);
}

// A user may lead only one team and a player may appear only once in the whole record. Player id 0
// is refused because a ball snapshot without a holder reads back as held by id 0.
bool HasTwoSides(const protobuf::RecordGameInfomation& record) {
  std::set<int> users;
  std::set<uint64_t> players;
  int red = 0, blue = 0;
  for (const protobuf::UserTeamInfo& team : record.players()) {
    if (!users.insert(team.userid()).second) return false;
    for (const protobuf::SOCCER_PLAERR_INFO& player : team.players()) {
      if (player.playerid() == 0 || !players.insert(player.playerid()).second) return false;
    }
    (team.isredteam() ? red : blue) += team.players_size();
  }
  // Several teams may share a side, so the limit is on their sum: red teams of 3 and 3 against a
  // blue team of 5 pass, while one more red player or an empty blue side fails.
  return std::min(red, blue) > 0 && std::max(red, blue) <= kMostPlayersASide;
}

}  // namespace

std::string EncodeReplay(const protobuf::RecordGameInfomation& record) {
  return engine::Gzip(CommonTool::GetBytesFromObj(record));
}

std::optional<protobuf::RecordGameInfomation> DecodeReplay(std::string_view content) {
  try {
    // The limit makes unpacking stop at 33,554,432 bytes, so a small file cannot claim unlimited
    // memory.
    auto record = CommonTool::GetLocalObjFromBytes<protobuf::RecordGameInfomation>(
        engine::Gunzip(content, kLargestRecord));
    if (IsPlayableReplay(record)) return record;
    VormDebug::LogError("The replay holds no playable match");
  } catch (const engine::CodecError& error) {
    VormDebug::LogError("The replay cannot be unpacked: {}", error.what());
  } catch (const DecodeError& error) {
    VormDebug::LogError("The replay cannot be decoded: {}", error.what());
  }
  return std::nullopt;
}

// The half must last 1 to 3600 seconds; zero would also break the division in
// TimeManager::InitMatchTime(). Times must be finite because NaN compares false with everything
// and so could never be ordered against a clock. A record without commands still passes.
bool IsPlayableReplay(const protobuf::RecordGameInfomation& record) {
  const auto hasTime = [](const auto& command) { return std::isfinite(command.f_firetime()); };
  return record.totalhalfmatchtime() > 0 && record.totalhalfmatchtime() <= kLongestHalf &&
         std::isfinite(record.f_recordstartelapsetime()) && HasTwoSides(record) &&
         std::ranges::all_of(record.cmd(), hasTime);
}

// The name is the description itself. Standard base64 has no underscore, so turning "_" back into
// "/" recovers the exact bytes.
std::string ReplayFileName(const protobuf::RecordLocalInfo& info) {
  return engine::ReplaceAll(engine::Base64Encode(CommonTool::GetBytesFromObj(info)), "/", "_");
}

std::string FreeReplayFileName(const protobuf::RecordLocalInfo& info) {
  // A field given twice reads back as given once, so each restatement of the red score makes
  // another name for the same description.
  protobuf::RecordLocalInfo again;
  again.set_rscore(info.rscore());
  const std::string restated = CommonTool::GetBytesFromObj(again);
  for (std::string bytes = CommonTool::GetBytesFromObj(info);; bytes += restated) {
    const std::string name = engine::ReplaceAll(engine::Base64Encode(bytes), "/", "_");
    // Padded base64 makes 4 characters of 3 bytes, so 189 bytes give a name of 252 characters and
    // 190 bytes already give 256, which ends the search.
    if (!IsPlainFileName(name)) break;
    std::error_code error;
    // A file that is simply absent leaves the error clear. When the check itself fails, the name
    // does not count as free.
    if (!fs::exists(ReplayFolder() / name, error) && !error) return name;
  }
  const std::string usual = ReplayFileName(info);
  VormDebug::LogWarning("Every name for the replay {} is taken; it replaces one", usual);
  return usual;
}

// The slash is replaced before the check, so "a/b" becomes "a_b" and is accepted, while "../x"
// becomes ".._x" and is refused for its leading dot.
std::optional<std::string> ReplayFileName(std::string_view matchID) {
  std::string name = engine::ReplaceAll(matchID, "/", "_");
  if (!IsPlainFileName(name)) return std::nullopt;
  return name;
}

void ShowReplayError() { ShowMatchNotice("ReplayUnplayable"); }

namespace GameCommonTool {

fs::path GetMatchRecordPath() { return engine::UsableFolder(ReplayFolder()); }

void SaveToLocalRecord(std::string_view fileName, std::string_view datas) {
  if (!IsPlainFileName(fileName)) {
    throw engine::FileError(fmt::format("Not a replay's name: {}", fileName));
  }
  engine::WriteFileAtomically(GetMatchRecordPath() / fileName, datas);
}

std::vector<fs::path> LocalReplayFiles() {
  std::vector<fs::path> files;
  // With an error code, a missing folder gives an iterator that is already at its end, so the list
  // is empty and nothing is thrown.
  std::error_code missing;
  // Whatever the file is called, it is listed, to be played or deleted; only a save's hidden
  // leftover is not a replay.
  for (const auto& entry : fs::directory_iterator(ReplayFolder(), missing)) {
    if (entry.is_regular_file() && !entry.path().filename().string().starts_with('.')) {
      files.push_back(entry.path());
    }
  }
  return files;
}

int MatchReplayNum() { return static_cast<int>(LocalReplayFiles().size()); }

// Removes the folder itself along with hidden leftovers; the next GetMatchRecordPath() brings it
// back. The developer's record lies beside the folder and survives.
void MatchReplayClean() {
  VormDebug::Log("path:{}", ReplayFolder().string());
  fs::remove_all(ReplayFolder());
}

fs::path GetTmpMatchRecordFileName() {
  return engine::Runtime::Current().DataFolder() / "matchRecord.bytes";
}

}  // namespace GameCommonTool
}  // namespace soccer
