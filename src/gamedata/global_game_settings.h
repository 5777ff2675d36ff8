#pragma once

#include <string>

#include "gamedata/setting_types.h"

namespace soccer {

// Prefixes of the preferences kept for each user; UserKey completes them.
namespace LocalCacheKeys {

inline constexpr char NewbeeGuideProgress[] = "newbee_guide_";
inline constexpr char NewbeeGuideProgressForSteam[] = "newbee_guide_for_steam";
inline constexpr char AccountGuide[] = "account_guide_";  // for each server instead
inline constexpr char LineupOrder212[] = "line_up_order_212_";
inline constexpr char LineupOrder131[] = "line_up_order_131_";
inline constexpr char LineupOrder122[] = "line_up_order_122_";
inline constexpr char LineupOrder113[] = "line_up_order_113_";
inline constexpr char LineupOrderForFreeKick[] = "line_up_order_free_kick_";
inline constexpr char LastLoginTime[] = "last_login_time_";
inline constexpr char NextMatchTime[] = "next_match_time_";

// The prefix followed by the current user's id.
std::string UserKey(const std::string& prefix);

}  // namespace LocalCacheKeys

// The user's saved settings. Nothing is cached: every call goes to the preferences, and most first
// reads store their default.
namespace GlobalGameSettings {

// Language and sound.
LocalizationType LanguageType();  // at first the device's
void SetLanguageType(LocalizationType value);
bool IsMusicOn();
void SetIsMusicOn(bool value);
bool IsSoundsOn();
void SetIsSoundsOn(bool value);
bool IsCommentaryOn();
void SetIsCommentaryOn(bool value);

// Display.
bool IsFullScreen();
void SetIsFullScreen(bool value);
int CurrentResolutionIndex();
void SetCurrentResolutionIndex(int value);
bool IsGraphicHigh();
void SetIsGraphicHigh(bool value);
int QualityLevel();  // always 1
void SetQualityLevel(int value);
bool IsShowFPS();
void SetIsShowFPS(bool value);
bool IsCameraNear();  // off at the very first read, then on for wide screens
void SetIsCameraNear(bool value);
bool IsStyleCatoon();  // also sets CurrentAvatarStyle()
void SetIsStyleCatoon(bool value);

// Matches.
Enum_GameDifficulty GameDifficulty();  // easy at the very first read, then very easy
void SetGameDifficulty(Enum_GameDifficulty value);
bool IsOpenAutoSprint();
void SetIsOpenAutoSprint(bool value);
bool IsRecordOpen();
void SetIsRecordOpen(bool value);
int QuickGameChiceTime();
void SetQuickGameChiceTime(int value);
int QuickGameChoiceMode();  // 1: prop mode
void SetQuickGameChoiceMode(int value);
int LeagueGameChoiceTime();
void SetLeagueGameChoiceTime(int value);
int CupGameChiceTime();
void SetCupGameChiceTime(int value);
int LastChoiceQuickGameTeam();
void SetLastChoiceQuickGameTeam(int value);
bool IsLeague3V3();
void SetIsLeague3V3(bool value);
bool IsCup3V3();
void SetIsCup3V3(bool value);

// Recent form, which steers the difficulty.
bool IsHugeWin();
void SetIsHugeWin(bool value);
int StraightWin();
void SetStraightWin(int value);
int StraightLose();
void SetStraightLose(int value);

// Kept for each user.
int MainMenuSavePage();
void SetMainMenuSavePage(int value);
int FormationSettings();  // an ENUM_FORMATION
void SetFormationSettings(int value);
int AttackPropSettings1();  // an item id; 0 is an empty slot
void SetAttackPropSettings1(int value);
int AttackPropSettings2();
void SetAttackPropSettings2(int value);
int AttackPropSettings3();
void SetAttackPropSettings3(int value);
int AttackPropSettings4();
void SetAttackPropSettings4(int value);

// Menus.
bool IsHomeClothChoose();
void SetIsHomeClothChoose(bool value);
std::string LocalNotification();
void SetLocalNotification(const std::string& value);

// Logging in and playing online.
int OnlineMode();  // 1 while logged in
void SetOnlineMode(int value);
int CurrentServerID();
void SetCurrentServerID(int value);
bool IsSaveAccountAndPassword();
void SetIsSaveAccountAndPassword(bool value);
std::string AccountSaved();
void SetAccountSaved(const std::string& value);
std::string PassWordSaved();  // in the system's key store
void SetPassWordSaved(const std::string& value);
// The certificates, as PEM, that this server's HTTPS is trusted by besides the system's.
std::string ServerCertificate();
void SetServerCertificate(const std::string& pem);
std::string GuestAccount();  // in the credential file; setting "" forgets it
void SetGuestAccount(const std::string& value);
// Whom the next start lets in by himself: "guest", "account", or nobody ("").
std::string RememberedLogin();
void SetRememberedLogin(const std::string& value);
Enum_NetWorkOperator NetworkOperator();
void SetNetworkOperator(Enum_NetWorkOperator value);
int ONLINEingArea();
void SetONLINEingArea(int value);
int ONLINEingPlayerNum();
void SetONLINEingPlayerNum(int value);

// Whether the user has ever chosen a difficulty. It cannot be unset.
bool isSetGameDifficulty();
void SetIsSetGameDifficulty(bool value = true);

// The style that avatars are built in, as of the last use of the cartoon setting.
AvatarStyle CurrentAvatarStyle();

// Counts a match and returns how many came before it.
int MatchTotal();
int GetMatchTotal();

// True at every fourth call after the first, until the version is closed.
bool CheckAskForRating(const std::string& gameVersion);
void CloseThisVersionAskRating(const std::string& gameVersion);

}  // namespace GlobalGameSettings
}  // namespace soccer
