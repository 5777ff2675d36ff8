/*
 * Names the pages by their keys, so that the code that opens a page and the code that records it
 * use the same text. The arrays have static storage, so a click handler may keep a bare pointer to
 * one, as MainViewHomPage::LeadTo does.
 */
#pragma once

// The pages that the main menu and its tabs lead to. See also "foundation/windows/window_keys.h".
namespace soccer::PageKeys {

// Also the key under which the home tab's text tour is recorded as shown, so a changed value would
// no longer match an earlier record.
inline constexpr char kHomeTab[] = "NotToBundle/UI/MainMenu/Main_HomePageDemo";
inline constexpr char kOfflineTab[] = "NotToBundle/UI/MainMenu/Main_OfflinePlay";
inline constexpr char kOnlineTab[] = "NotToBundle/UI/MainMenu/Main_OnlinePlayGoogle";
// Takes the place of kOnlineTab on the APPSTORE_EN platform when MainViewHomPageNew opens the
// online page.
inline constexpr char kOnlineModes[] = "NotToBundle/UI/MainMenu/Main_OnlinePlayApple";

// The offline page opens this for ChallengeGame and QuickGameTest3, while the desktop home tab
// opens kDesktopQuickMatch.
inline constexpr char kQuickMatch[] = "NotToBundle/UI/HomePage/HomePage_QuickMatch";
inline constexpr char kDesktopQuickMatch[] = "NotToBundle/UI/HomePage/HomePage_QuickMatchForSteam";
inline constexpr char kModeSelect[] = "NotToBundle/UI/HomePage/HomePage_MatchSelectForSteam";
inline constexpr char kCareer[] = "NotToBundle/UI/HomePage/HomePage_Career";
inline constexpr char kCup[] = "NotToBundle/UI/HomePage/HomePage_CupMatch";
inline constexpr char kLeague[] = "NotToBundle/UI/HomePage/HomePage_MatchLeague";
inline constexpr char kChampionsLeague[] = "NotToBundle/UI/HomePage/HomePage_ChampionsLeague";
inline constexpr char kFreeKickStart[] = "NotToBundle/UI/HomePage/HomePage_FreeKickStart";

inline constexpr char kCreateTeam[] = "NotToBundle/UI/HomePage/HomePage_CreateTeam";
inline constexpr char kStatistics[] = "NotToBundle/UI/HomePage/HomePage_MatchStatistics";
inline constexpr char kRankings[] = "NotToBundle/UI/HomePage/HomePage_MATCH_DATA_RANK";
inline constexpr char kAchievements[] = "NotToBundle/UI/HomePage/HomePage_Achievement";
inline constexpr char kReplays[] = "NotToBundle/UI/HomePage/HomePage_Replaylist";

inline constexpr char kCredits[] = "NotToBundle/UI/HomePage/HomePage_DevelopmentTeam";
inline constexpr char kFeedback[] = "NotToBundle/UI/HomePage/HomePage_Suggestion";
inline constexpr char kSettings[] = "NotToBundle/UI/HomePage/HomePage_Settings";
inline constexpr char kDesktopSettings[] = "NotToBundle/UI/HomePage/HomePage_SettingsSteam";
// Leads on to kKeyboardControls or, with a pad connected, to kPadControls.
inline constexpr char kControls[] = "NotToBundle/UI/HomePage/HomePage_KeyboardJoystickForSteam";
inline constexpr char kKeyboardControls[] =
    "NotToBundle/UI/HomePage/HomePage_ControlSettingKeyBoard";
inline constexpr char kPadControls[] =
    "NotToBundle/UI/HomePage/HomePage_ControlSettingGameController";

}  // namespace soccer::PageKeys
