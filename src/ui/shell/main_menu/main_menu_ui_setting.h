#pragma once

#include "ui/toolkit/drag_page_panel_base.h"

namespace soccer {

// One set of tabs, from left to right.
struct MainMenuPanel {
  void DescribeFields(FieldList& fields);

  std::vector<DragPanelItem> listDragPanelItem;
};

// The sets of tabs, and which of them each edition shows.
struct MainMenuUISetting {
  using Tabs = OrderedMap<std::string, DragPanelItem>;

  static constexpr char assetName[] = "MainMenuUISetting";
  static MainMenuUISetting& Instance();

  // By id. Empty for a set that does not exist; throws when two tabs share an id.
  static Tabs GetMainMenuPanel(int choice);
  static Tabs GetMainMenuPanel() { return GetMainMenuPanel(Instance().currentChoice); }
  static Tabs GetOfflineMainMenuPanel() { return GetMainMenuPanel(Instance().offlineChoice); }
  static Tabs GetIPV6MainMenuPanel() { return GetMainMenuPanel(Instance().ipv6Choice); }
  static Tabs GetIPV6MainMenuPanelForSteam() {
    return GetMainMenuPanel(Instance().ipv6ChoiceForSteam);
  }
  static Tabs GetSteamMainMenuPanel() { return GetMainMenuPanel(Instance().steamChoice); }
  static Tabs GetSteamOfflineMainMenuPanel() {
    return GetMainMenuPanel(Instance().offlineChoiceForSteam);
  }
  static Tabs GetFakeReviewForIOS() { return GetMainMenuPanel(Instance().reviewForIOSChoice); }

  void DescribeFields(FieldList& fields);

  int currentChoice = 0;
  int offlineChoice = 4;
  int ipv6Choice = 4;
  int steamChoice = 8;
  int reviewForIOSChoice = 9;
  int offlineChoiceForSteam = 10;
  int ipv6ChoiceForSteam = 11;
  std::vector<MainMenuPanel> listArrayDragPanelItem;
};

namespace CSVManager {
// The tabs for this edition and login state.
std::vector<DragPanelItem> LoadMainMenuItems();
}  // namespace CSVManager

}  // namespace soccer
