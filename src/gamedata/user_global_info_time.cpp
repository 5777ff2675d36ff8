// The profile's clocks, and the tutorial progress kept on this device.

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/text.h"
#include "engine/platform/preferences.h"
#include "foundation/game_preferences.h"
#include "foundation/vorm_debug.h"
#include "gamedata/const_value.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/user_global_info.h"

namespace soccer {
namespace {

using engine::Preferences;
using LocalCacheKeys::UserKey;

constexpr double kLoginLifetime = 86400;  // seconds
constexpr int kTutorialFinished = 1000;

// Fractional seconds since 1970 by the engine's calendar clock. Both saving and measuring use it,
// so saved stamps compare without any correction for the server.
double UnixNow() {
  return std::chrono::duration<double>(engine::Time().Calendar().time_since_epoch()).count();
}

void SaveNow(const char* prefix) {
  Preferences::Current().SetString(UserKey(prefix), fmt::to_string(UnixNow()));
}

// A moment that was never saved lies in 1970.
double SecondsSince(const char* prefix) {
  // Text that does not parse also counts as 0, which makes the elapsed time span everything since
  // 1970.
  const std::string saved = Preferences::Current().GetString(UserKey(prefix));
  return UnixNow() - engine::ParseNumber<double>(saved).value_or(0);
}

}  // namespace

void UserGlobalInfo::NoteContactWithServer(uint64_t serverTime) {
  using Limits = std::numeric_limits<int>;
  // Positive when this device runs ahead: 1000 here against 940 on the server gives 60, which
  // serverTimeNow() subtracts again. The clamp comes before the cast because converting a double
  // outside the range of int is undefined.
  timeDifferenceToServer = static_cast<int>(std::clamp<double>(
      UnixNow() - static_cast<double>(serverTime), Limits::min(), Limits::max()));
  SaveNow(LocalCacheKeys::LastLoginTime);
}

uint64_t UserGlobalInfo::serverTimeNow() const {
  // A negative double must not reach the unsigned cast, so the result stops at 0.
  return static_cast<uint64_t>(std::max(0.0, UnixNow() - timeDifferenceToServer));
}

bool UserGlobalInfo::checkNeedRelogin() const {
  return SecondsSince(LocalCacheKeys::LastLoginTime) > kLoginLifetime;
}

void UserGlobalInfo::setMatchEscapeTime() { SaveNow(LocalCacheKeys::NextMatchTime); }

int UserGlobalInfo::getEscapeTimeLeft() {
  // With a punishment of 300 seconds and a stamp 100 seconds old, 200 are left. Without a stamp
  // the result falls far below 0.
  const double left =
      ConstValue::Instance().escapePunishmentTime - SecondsSince(LocalCacheKeys::NextMatchTime);
  if (left >= 0) return static_cast<int>(std::nearbyint(left));
  Preferences::Current().Remove(UserKey(LocalCacheKeys::NextMatchTime));
  return 0;
}

int UserGlobalInfo::getNewbeeGuideProgress() const {
  // The desktop edition has a tutorial of its own.
  if (GamePreferences::Instance().IsDesktop()) return kTutorialFinished;
  return Preferences::Current().GetInt(UserKey(LocalCacheKeys::NewbeeGuideProgress));
}

void UserGlobalInfo::setNewbeeGuideProgress(int progress) {
  VormDebug::LogError("progress:{}", progress);
  Preferences::Current().SetInt(UserKey(LocalCacheKeys::NewbeeGuideProgress), progress);
}

}  // namespace soccer
