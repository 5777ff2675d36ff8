#pragma once

// The windows that code outside their own screens addresses. A window's key is the asset path of
// its template; the manager ignores any extension.
namespace soccer {

inline constexpr char kProgressWindow[] = "NotToBundle/Prefabs/UI/PopProgress";
inline constexpr char kLoadingWindow[] = "NotToBundle/Prefabs/UI/LoadingGameStart";
inline constexpr char kLoginWindow[] = "NotToBundle/UI/Common/UICommonLogin";
inline constexpr char kMainMenuWindow[] = "NotToBundle/UI/MainMenu/MainMenu";
inline constexpr char kNoticeWindow[] = "NotToBundle/UI/Pop/PopRightTopNotice";
inline constexpr char kLineupWindow[] = "NotToBundle/UI/HomePage/HomePage_ChoicePlayer";
inline constexpr char kMyTeamWindow[] = "NotToBundle/UI/HomePage/HomePage_MyTeam";
inline constexpr char kShopListWindow[] = "NotToBundle/UI/HomePage/HomePage_ShopList";
inline constexpr char kTransferMarketWindow[] = "NotToBundle/UI/HomePage/HomePage_TransferMarket";
inline constexpr char kMatchWindow[] = "NotToBundle/UI/Common/UIMatch";
inline constexpr char kMatchEndWindow[] = "NotToBundle/UI/Common/UIMatchEnd";
inline constexpr char kTutorialMatchWindow[] = "NotToBundle/UI/Common/UITourist";

}  // namespace soccer
