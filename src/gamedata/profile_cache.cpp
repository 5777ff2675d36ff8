#include "gamedata/profile_cache.h"

#include "engine/core/runtime.h"
#include "engine/platform/codecs.h"
#include "engine/platform/credential_store.h"
#include "engine/platform/files.h"
#include "engine/platform/machine.h"
#include "foundation/localization.h"
#include "foundation/vorm_debug.h"
#include "gamedata/game_data_host.h"
#include "gamedata/packed_files.h"
#include "net/protobuf/codec.h"
#include "proto/profile.pb.h"

namespace soccer::ProfileCache {
namespace {

using Profile = protobuf::PlayerInfoProtoc;

// Clear of the bots' ids, and wide enough that two installs can meet on a device link.
constexpr int kLowestUserId = 100'000;
constexpr int kHighestUserId = 2'000'000'000;
constexpr uint64_t kPlayerIdsPerUser = 100;

// A kept reply follows a header that gives its length and checksum, so that a file cut short or
// changed on the disk is refused instead of read as a smaller profile. No record begins with a zero
// byte, so a file from before the header is still read, as a record or not at all.
constexpr std::string_view kMark{"\0ASC", 4};
constexpr size_t kHeaderBytes = kMark.size() + 8;
constexpr float kNoticeSeconds = 8;

void AppendNumber(std::string& bytes, uint32_t number) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(number >> shift);
}

uint32_t NumberAt(std::string_view bytes) {
  uint32_t number = 0;
  for (const char byte : bytes.substr(0, 4)) number = number << 8 | static_cast<uint8_t>(byte);
  return number;
}

std::string Sealed(std::string_view record) {
  std::string bytes(kMark);
  AppendNumber(bytes, static_cast<uint32_t>(record.size()));
  AppendNumber(bytes, engine::Crc32(record));
  return bytes += record;
}

// Throws DecodeError.
std::string_view Unsealed(std::string_view bytes) {
  const bool has_mark = bytes.size() >= kMark.size() && bytes.substr(1, 3) == kMark.substr(1);
  if (!bytes.empty() && bytes[0] == 0 && !has_mark) throw DecodeError("Its mark is damaged");
  if (!has_mark) return bytes;
  if (bytes.size() < kHeaderBytes || bytes[0] != 0) throw DecodeError("Its header is damaged");
  const std::string_view record = bytes.substr(kHeaderBytes);
  if (record.size() != NumberAt(bytes.substr(kMark.size()))) throw DecodeError("It was cut");
  if (engine::Crc32(record) != NumberAt(bytes.substr(kMark.size() + 4))) {
    throw DecodeError("Its checksum is wrong");
  }
  return record;
}

engine::PerRuntime<bool> is_notice_posted{false};

// Once the screens that open with the profile stand, and once however often it is read meanwhile.
void TellOfSetAside() {
  if (std::exchange(*is_notice_posted, true)) return;
  engine::Runtime::Current().Mail()->Post([] {
    *is_notice_posted = false;
    GameDataHost::Instance().ShowNotice(Localization::GetText("profile_cache_damaged"),
                                        kNoticeSeconds);
  });
}

std::filesystem::path CacheFile() {
  return engine::Runtime::Current().DataFolder() / "localUserInfo.bytes";
}

// The cache may hold a user of another server, whose session must not be sent to this one.
std::string SessionKey(const Profile& profile) {
  return fmt::format("session_{}_{}", engine::Machine::Current().server_name, profile.userid());
}

std::optional<Profile> ReadCache() {
  const std::optional<std::string> bytes = engine::ReadFile(CacheFile());
  std::error_code unknown;
  if (!bytes && !std::filesystem::exists(std::filesystem::symlink_status(CacheFile(), unknown))) {
    return std::nullopt;
  }
  try {
    if (!bytes) throw DecodeError("It cannot be read");
    auto profile = CommonTool::GetLocalObjFromBytes<Profile>(Unsealed(*bytes));
    if (profile.userid() == 0) throw DecodeError("It has no user id");
    return profile;
  } catch (const DecodeError& error) {
    VormDebug::LogWarning("Setting the cached profile aside: {}", error.what());
    engine::SetAside(CacheFile());
    TellOfSetAside();
    return std::nullopt;
  }
}

Profile NewStarter() {
  auto profile = CommonTool::GetLocalObjFromBytes<Profile>(
      ReadPackedFile("AssetToBundle/Bytes/localUserInfo.bytes"));
  engine::Random& random = engine::DecorRandom();
  const int userId = random.Range(kLowestUserId, kHighestUserId);
  profile.set_userid(userId);
  profile.set_nickname(fmt::format("Rovers {}", random.Range(10'000, 100'000)));
  profile.mutable_userattackproplevel()->set_userid(userId);
  for (auto& player : *profile.mutable_userteaminfo()->mutable_players()) {
    player.set_playerid(userId * kPlayerIdsPerUser + player.playerid());
  }
  for (auto& item : *profile.mutable_itemlist()->mutable_items()) item.set_userid(userId);
  return profile;
}

// A full disk must not keep the user from playing.
void WriteCache(const Profile& profile) {
  try {
    engine::WriteFileAtomically(CacheFile(), Sealed(CommonTool::GetBytesFromObj(profile)));
  } catch (const engine::FileError& error) {
    engine::ReportFailure(error.what());
  }
}

}  // namespace

void Save(std::string_view loginReply) {
  auto profile = CommonTool::GetLocalObjFromBytes<Profile>(loginReply);
  engine::CredentialStore::Current().Set(SessionKey(profile), profile.uuid());
  profile.clear_uuid();
  WriteCache(profile);
}

std::string Load() {
  std::optional<Profile> profile = ReadCache();
  if (!profile) {
    profile = NewStarter();
    WriteCache(*profile);
  }
  profile->set_uuid(engine::CredentialStore::Current().Get(SessionKey(*profile)));
  // The starter has never met a server; without this its clock would stand in 1970.
  if (profile->servertime() == 0) profile->set_servertime(engine::Time().UnixSeconds());
  return CommonTool::GetBytesFromObj(*profile);
}

}  // namespace soccer::ProfileCache
