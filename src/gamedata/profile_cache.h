#pragma once

// The profile that offline play starts from. The session id is a credential, so it is kept in the
// credential file and never in the cache.

#include <string>
#include <string_view>

namespace soccer::ProfileCache {

// Keeps an encoded login reply. Throws DecodeError.
void Save(std::string_view loginReply);

// The kept reply with its session id, ready for UserGlobalInfo::addUserData. Without a usable one
// (a damaged file is set aside) it makes and keeps a starter profile with a new id and name.
std::string Load();

}  // namespace soccer::ProfileCache
