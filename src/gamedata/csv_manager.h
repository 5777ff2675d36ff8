#pragma once

namespace soccer::CSVManager {

// The sets of main-menu tabs that the menu's settings hold.
enum class MainMenuSet {
  kStandard,
  kOffline,
  kIpv6,
  kStoreReview,
  kDesktop,
  kDesktopOffline,
  kDesktopIpv6,
};

// The set for this edition and login state.
MainMenuSet ChooseMainMenuSet(bool isIpv6Server);

}  // namespace soccer::CSVManager
