#include "gamedata/profile_cache.h"

#include "engine/core/runtime.h"
#include "engine/platform/credential_store.h"
#include "engine/platform/files.h"
#include "engine/platform/machine.h"
#include "foundation/vorm_debug.h"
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

std::filesystem::path CacheFile() {
  return engine::Runtime::Current().DataFolder() / "localUserInfo.bytes";
}

// The cache may hold a user of another server, whose session must not be sent to this one.
std::string SessionKey(const Profile& profile) {
  return fmt::format("session_{}_{}", engine::Machine::Current().server_name, profile.userid());
}

std::optional<Profile> ReadCache() {
  const std::optional<std::string> bytes = engine::ReadFile(CacheFile());
  if (!bytes) return std::nullopt;
  try {
    auto profile = CommonTool::GetLocalObjFromBytes<Profile>(*bytes);
    if (profile.userid() == 0) throw DecodeError("It has no user id");
    return profile;
  } catch (const DecodeError& error) {
    VormDebug::LogWarning("Setting the cached profile aside: {}", error.what());
    engine::SetAside(CacheFile());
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
    engine::WriteFileAtomically(CacheFile(), CommonTool::GetBytesFromObj(profile));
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
