#pragma once

// The shop's and the clubs' pages. The item shop's key is in "foundation/windows/window_keys.h".
namespace soccer::PageKeys {

inline constexpr char kMyItems[] = "NotToBundle/UI/HomePage/HomePage_MyItems";
inline constexpr char kClothShop[] = "NotToBundle/UI/HomePage/HomePage_ClothShop";
inline constexpr char kClubList[] = "NotToBundle/UI/HomePage/HomePage_CorpsList";
inline constexpr char kMyClub[] = "NotToBundle/UI/HomePage/HomePage_MyCorps";

}  // namespace soccer::PageKeys
