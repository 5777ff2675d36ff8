/*
 * Reads and writes the player's settings, most of them in the preferences and the passwords and
 * guest accounts in the credential store. Getters built on ReadInt, ReadFlag and ReadText store
 * their default at the first read, which fixes it from then on; others work the default out at
 * each read until a value is set. Some keys carry the user's id through UserKey or the server's
 * name through ForThisServer, so that several users or servers can share one store. Defaults can
 * build on one another: the server id follows from the language, and that from the device.
 */
#include "gamedata/global_game_settings.h"

#include <limits>

#include "engine/core/runtime.h"
#include "engine/platform/credential_store.h"
#include "engine/platform/machine.h"
#include "engine/platform/preferences.h"
#include "engine/render/screen.h"
#include "foundation/game_preferences.h"
#include "foundation/vorm_debug.h"
#include "gamedata/const_value.h"
#include "gamedata/user_global_info.h"
#include "proto/enums.pb.h"

namespace soccer {

// The id is read at each call: for user 7, "MainMenuSavePage_" becomes "MainMenuSavePage_7".
// myUserId must therefore be set before a per-user setting is read or written, or the entry goes
// under another id.
std::string LocalCacheKeys::UserKey(const std::string& prefix) {
  return prefix + std::to_string(UserGlobalInfo::Instance().myUserId);
}

namespace GlobalGameSettings {
namespace {

using engine::CredentialStore;
using LocalCacheKeys::UserKey;

// A multiple of 4, so the remainder test in CheckAskForRating would pass at this count. The second
// test there is what keeps the prompt closed, also while the count climbs further.
constexpr int kRatingPromptClosed = 1000;

// A count read from the file may already stand at the largest number; it stays there.
int OneMore(int count) { return count < std::numeric_limits<int>::max() ? count + 1 : count; }

// Holds the cartoon style until IsStyleCatoon has read the saved flag.
engine::PerRuntime<AvatarStyle> avatarStyle{AvatarStyle::卡通};

engine::Preferences& Saved() { return engine::Preferences::Current(); }

// Returns whether the key was absent.
bool StoreIfAbsent(const std::string& key, int value) {
  if (Saved().Has(key)) return false;
  Saved().SetInt(key, value);
  return true;
}

// Writing the default at the first read fixes it: a default that depends on the current state,
// such as the nearest server, does not shift later.
int ReadInt(const std::string& key, int initial) {
  StoreIfAbsent(key, initial);
  return Saved().GetInt(key, initial);
}

// Just 1 counts as true; a 2 in the file reads as false.
bool ReadFlag(const std::string& key, bool initial) { return ReadInt(key, initial) == 1; }

std::string ReadText(const std::string& key) {
  if (!Saved().Has(key)) Saved().SetString(key, "");
  return Saved().GetString(key);
}

LocalizationType DeviceLanguage() {
  using enum engine::SystemLanguage;
  const engine::SystemLanguage language = engine::Machine::Current().language;
  VormDebug::Log("language:{}", engine::LanguageName(language));
  switch (language) {
    case kChineseSimplified:
      return LocalizationType::ZHS;
    case kChineseTraditional:
      return LocalizationType::ZHT;
    case kGerman:
      return LocalizationType::GER;
    case kJapanese:
      return LocalizationType::JP;
    case kKorean:
      return LocalizationType::KR;
    case kSpanish:
      return LocalizationType::ES;
    default:
      return LocalizationType::EN;
  }
}

// Zone 0 serves East Asia.
int NearestServer() {
  using enum LocalizationType;
  // Goes by language and not by location, so a device set to English gets zone 1 wherever it is.
  // Reading the language may also store it.
  const LocalizationType language = LanguageType();
  return language == ZHS || language == ZHT || language == JP || language == KR ? 0 : 1;
}

int DefaultArea() {
  constexpr int kSecondAreaRating = 300;
  // A team rated 299 gets area 1, and one rated 300 gets area 2.
  return UserGlobalInfo::Instance().teamAbility < kSecondAreaRating ? 1 : 2;
}

// A credential belongs to the server that it was made for.
std::string ForThisServer(const std::string& key) {
  // For a server named east, "PassWordSaved" becomes "PassWordSaved@east". Without a name the bare
  // key is used.
  const std::string& server = engine::Machine::Current().server_name;
  return server.empty() ? key : key + "@" + server;
}

// One guest account is kept for each combination of server id, platform and server name. Changing
// the server id therefore switches to another guest, and the first call may store the default
// server id.
std::string GuestKey() {
  return ForThisServer(fmt::format("{}_{}_{}", LocalCacheKeys::AccountGuide, CurrentServerID(),
                                   engine::EnumName(GamePreferences::Instance().enumPlatform)));
}

}  // namespace

// Flags and numbers whose first read stores the default.

bool IsRecordOpen() { return ReadFlag("IsRecordOpen", false); }
// The bool is stored as 1 or 0, the form that ReadFlag expects; the other flag setters do the
// same.
void SetIsRecordOpen(bool value) { Saved().SetInt("IsRecordOpen", value); }

bool IsFullScreen() { return ReadFlag("IsFullScreen", false); }
void SetIsFullScreen(bool value) { Saved().SetInt("IsFullScreen", value); }

bool IsHugeWin() { return ReadFlag("IsHugeWin", false); }
void SetIsHugeWin(bool value) { Saved().SetInt("IsHugeWin", value); }

bool IsLeague3V3() { return ReadFlag("IsLeague3V3", false); }
void SetIsLeague3V3(bool value) { Saved().SetInt("IsLeague3V3", value); }

bool IsCup3V3() { return ReadFlag("IsCup3V3", false); }
void SetIsCup3V3(bool value) { Saved().SetInt("IsCup3V3", value); }

bool IsShowFPS() { return ReadFlag("IsShowFPS", false); }
void SetIsShowFPS(bool value) { Saved().SetInt("IsShowFPS", value); }

bool IsHomeClothChoose() { return ReadFlag("IsHomeClothChoose", true); }
void SetIsHomeClothChoose(bool value) { Saved().SetInt("IsHomeClothChoose", value); }

bool IsSaveAccountAndPassword() { return ReadFlag("IsSaveAccountAndPassword", true); }
void SetIsSaveAccountAndPassword(bool value) { Saved().SetInt("IsSaveAccountAndPassword", value); }

bool IsCommentaryOn() { return ReadFlag("IsCommentaryOn", true); }
void SetIsCommentaryOn(bool value) { Saved().SetInt("IsCommentaryOn", value); }

bool IsMusicOn() {
  // Tested before ReadFlag stores the default, so the log shows values that were already saved.
  if (Saved().Has("IsMusicOn")) VormDebug::Log("Get IsMusicOn:{}", Saved().GetInt("IsMusicOn"));
  return ReadFlag("IsMusicOn", true);
}
void SetIsMusicOn(bool value) {
  VormDebug::Log("Set IsMusicOn:{}", value ? "True" : "False");
  Saved().SetInt("IsMusicOn", value);
}

bool IsSoundsOn() { return ReadFlag("IsSoundsOn", true); }
void SetIsSoundsOn(bool value) { Saved().SetInt("IsSoundsOn", value); }

bool IsGraphicHigh() { return ReadFlag("IsGraphicHigh", true); }
void SetIsGraphicHigh(bool value) { Saved().SetInt("IsGraphicHigh", value); }

bool IsOpenAutoSprint() {
  // On by default except on desktop. The first read stores this, so it then holds like a choice of
  // the user's.
  return ReadFlag("IsOpenAutoSprint", !GamePreferences::Instance().IsDesktop());
}
void SetIsOpenAutoSprint(bool value) { Saved().SetInt("IsOpenAutoSprint", value); }

int CurrentResolutionIndex() { return ReadInt("CurrentResolutionIndex", 0); }
void SetCurrentResolutionIndex(int value) { Saved().SetInt("CurrentResolutionIndex", value); }

int StraightWin() { return ReadInt("StraightWin", 0); }
void SetStraightWin(int value) { Saved().SetInt("StraightWin", value); }

int StraightLose() { return ReadInt("StraightLose", 0); }
void SetStraightLose(int value) { Saved().SetInt("StraightLose", value); }

int QuickGameChiceTime() { return ReadInt("QuickGameChiceTime", 0); }
void SetQuickGameChiceTime(int value) { Saved().SetInt("QuickGameChiceTime", value); }

int QuickGameChoiceMode() { return ReadInt("QuickGameChoiceMode", 1); }
void SetQuickGameChoiceMode(int value) { Saved().SetInt("QuickGameChoiceMode", value); }

int LeagueGameChoiceTime() { return ReadInt("LeagueGameChoiceTime", 0); }
void SetLeagueGameChoiceTime(int value) { Saved().SetInt("LeagueGameChoiceTime", value); }

int CupGameChiceTime() { return ReadInt("CupGameChiceTime", 0); }
void SetCupGameChiceTime(int value) { Saved().SetInt("CupGameChiceTime", value); }

// The key differs from the function's name. Renaming it would lose the choices already saved.
int LastChoiceQuickGameTeam() { return ReadInt("ChoiceTeam", 0); }
void SetLastChoiceQuickGameTeam(int value) { Saved().SetInt("ChoiceTeam", value); }

// Kept per user, unlike the settings above, which all users of the device share.
int MainMenuSavePage() { return ReadInt(UserKey("MainMenuSavePage_"), 0); }
void SetMainMenuSavePage(int value) { Saved().SetInt(UserKey("MainMenuSavePage_"), value); }

int OnlineMode() { return ReadInt("OnlineMode", 1); }
void SetOnlineMode(int value) { Saved().SetInt("OnlineMode", value); }

// NearestServer runs at each call, even when an id is saved, because the default is an argument.
// On a first start this also stores the device's language.
int CurrentServerID() { return ReadInt("CurrentServerID", NearestServer()); }
void SetCurrentServerID(int value) { Saved().SetInt("CurrentServerID", value); }

// Numbers that follow their default until the user chooses.

int ONLINEingArea() { return Saved().GetInt("ONLINEingArea", DefaultArea()); }
void SetONLINEingArea(int value) { Saved().SetInt("ONLINEingArea", value); }

// Stored under "ONLINEingMode", a key that must stay as it is for saved values to be found.
int ONLINEingPlayerNum() { return Saved().GetInt("ONLINEingMode", 2); }
void SetONLINEingPlayerNum(int value) { Saved().SetInt("ONLINEingMode", value); }

int FormationSettings() {
  // A damaged preferences file must not hand the line-up a formation that does not exist.
  const int saved = Saved().GetInt(UserKey("FormationSettings_"), 0);
  // Just the result is replaced; the bad number stays in the file until a formation is set.
  return protobuf::ENUM_FORMATION_IsValid(saved) ? saved : protobuf::FM_2_1_2;
}
void SetFormationSettings(int value) { Saved().SetInt(UserKey("FormationSettings_"), value); }

// The four prop slots start with the thunder item, the ice door item, 0 and 0. None of these is
// stored, so a changed id in ConstValue reaches users who have not chosen yet.
int AttackPropSettings1() {
  return Saved().GetInt(UserKey("AttackPropSettings1_"), ConstValue::Instance().itemThunderID);
}
void SetAttackPropSettings1(int value) { Saved().SetInt(UserKey("AttackPropSettings1_"), value); }

int AttackPropSettings2() {
  return Saved().GetInt(UserKey("AttackPropSettings2_"), ConstValue::Instance().itemIceDoorID);
}
void SetAttackPropSettings2(int value) { Saved().SetInt(UserKey("AttackPropSettings2_"), value); }

int AttackPropSettings3() { return Saved().GetInt(UserKey("AttackPropSettings3_"), 0); }
void SetAttackPropSettings3(int value) { Saved().SetInt(UserKey("AttackPropSettings3_"), value); }

int AttackPropSettings4() { return Saved().GetInt(UserKey("AttackPropSettings4_"), 0); }
void SetAttackPropSettings4(int value) { Saved().SetInt(UserKey("AttackPropSettings4_"), value); }

// Texts.

std::string LocalNotification() { return ReadText("LocalNotification"); }
void SetLocalNotification(const std::string& value) {
  Saved().SetString("LocalNotification", value);
}

std::string AccountSaved() { return ReadText("AccountSaved"); }
void SetAccountSaved(const std::string& value) { Saved().SetString("AccountSaved", value); }

// Kept in the credential store and not in the preferences, with a separate entry for each named
// server.
std::string PassWordSaved() {
  return CredentialStore::Current().GetPassword(ForThisServer("PassWordSaved"));
}
void SetPassWordSaved(const std::string& value) {
  CredentialStore::Current().SetPassword(ForThisServer("PassWordSaved"), value);
}

// A certificate is public, so it is kept with the settings and not with the secrets.
std::string ServerCertificate() { return Saved().GetString(ForThisServer("ServerCertificate")); }
void SetServerCertificate(const std::string& pem) {
  Saved().SetString(ForThisServer("ServerCertificate"), pem);
}

std::string RememberedLogin() { return Saved().GetString(ForThisServer("RememberedLogin")); }
void SetRememberedLogin(const std::string& value) {
  Saved().SetString(ForThisServer("RememberedLogin"), value);
}

std::string GuestAccount() { return CredentialStore::Current().Get(GuestKey()); }
void SetGuestAccount(const std::string& value) {
  // An empty value forgets the guest: the entry is removed and not kept as an empty one.
  if (value.empty()) return CredentialStore::Current().Remove(GuestKey());
  CredentialStore::Current().Set(GuestKey(), value);
}

// Settings with rules of their own.

LocalizationType LanguageType() {
  // The language is saved by name, so reordering the enumeration does no harm. Renaming a value
  // does: its saved name no longer parses, and the device's language replaces the choice.
  if (const auto saved = engine::ParseEnum<LocalizationType>(Saved().GetString("LanguageType"))) {
    return *saved;
  }
  const LocalizationType language = DeviceLanguage();
  // Stored at once, so a later change of the device's language has no effect on the game.
  SetLanguageType(language);
  return language;
}
void SetLanguageType(LocalizationType value) {
  Saved().SetString("LanguageType", engine::EnumName(value));
}

Enum_NetWorkOperator NetworkOperator() {
  // A missing or unknown name gives AUTO, which is not written back.
  return engine::ParseEnum<Enum_NetWorkOperator>(Saved().GetString("NetworkOperator"))
      .value_or(Enum_NetWorkOperator::AUTO);
}
void SetNetworkOperator(Enum_NetWorkOperator value) {
  Saved().SetString("NetworkOperator", engine::EnumName(value));
}

bool IsCameraNear() {
  if (Saved().Has("IsCameraNear")) return Saved().GetInt("IsCameraNear") == 1;
  // Width over height: 1920 by 1080 is wide, as 1.5 times 1080 is 1620, while 1024 by 768 falls
  // short of the 1152 it would need.
  constexpr float kWideScreen = 1.5f;
  const engine::Screen& screen = engine::Screen::Instance();
  // The first read gives what it stores, or the settings page and the first match would show
  // the far camera on a wide screen and every later one the near.
  const bool wide = screen.Width() >= kWideScreen * screen.Height();
  SetIsCameraNear(wide);
  return wide;
}
void SetIsCameraNear(bool value) { Saved().SetInt("IsCameraNear", value); }

int QualityLevel() { return 1; }
void SetQualityLevel(int value) { Saved().SetInt("QualityLevel", value); }

Enum_GameDifficulty GameDifficulty() {
  if (StoreIfAbsent("GameDifficulty", 0)) return Enum_GameDifficulty::容易;
  return static_cast<Enum_GameDifficulty>(Saved().GetInt("GameDifficulty"));
}
void SetGameDifficulty(Enum_GameDifficulty value) {
  Saved().SetInt("GameDifficulty", static_cast<int>(value));
}

// The presence of the key is the answer; its value is not looked at.
bool isSetGameDifficulty() { return Saved().Has("GameDifficultySet"); }
void SetIsSetGameDifficulty(bool /*value*/) { Saved().SetInt("GameDifficultySet", 1); }

// Reading the flag also brings CurrentAvatarStyle in line with it, so this must run before code
// that relies on a saved style other than cartoon.
bool IsStyleCatoon() {
  const bool cartoon = ReadFlag("IsStyleCatoon", true);
  *avatarStyle = cartoon ? AvatarStyle::卡通 : AvatarStyle::普通;
  return cartoon;
}
void SetIsStyleCatoon(bool value) {
  Saved().SetInt("IsStyleCatoon", value);
  *avatarStyle = AvatarStyle::卡通;
}
AvatarStyle CurrentAvatarStyle() { return *avatarStyle; }

// Reads the count without raising it, unlike MatchTotal.
int GetMatchTotal() { return ReadInt("MatchTotal", 0); }

// Returns the count before this call and then raises it: the first call gives 0 and stores 1. Call
// it once a match, and use GetMatchTotal to look.
int MatchTotal() {
  // A forced tutorial makes each match look like the first and leaves the saved count alone.
  if (GamePreferences::Instance().isForceOpenToturial) return 0;
  const int played = GetMatchTotal();
  Saved().SetInt("MatchTotal", OneMore(played));
  return played;
}

// The version string is itself the key, so each version counts afresh. The first call stores 1 and
// gives false; the next three read 1, 2 and 3, and the fifth reads 4 and gives true. After that it
// is true at every fourth call, until the count reaches 1000.
bool CheckAskForRating(const std::string& gameVersion) {
  constexpr int kAskEvery = 4;
  if (StoreIfAbsent(gameVersion, 1)) return false;
  const int calls = Saved().GetInt(gameVersion);
  Saved().SetInt(gameVersion, OneMore(calls));
  return calls % kAskEvery == 0 && calls < kRatingPromptClosed;
}

// Ends the prompts for this version alone, and works even if CheckAskForRating has not run for it
// yet, because the key then already exists.
void CloseThisVersionAskRating(const std::string& gameVersion) {
  Saved().SetInt(gameVersion, kRatingPromptClosed);
}

}  // namespace GlobalGameSettings
}  // namespace soccer
