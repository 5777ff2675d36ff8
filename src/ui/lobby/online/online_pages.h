// The two pages from which every match against people starts. They offer the same modes.
#pragma once

#include "ui/shell/main_menu/main_view_drag_page_panel_base.h"

namespace soccer {

// The places in both pages' `buttons`. A template may leave any of them empty.
struct OnlineSlot {
  enum : size_t {
    kQuickGame = 0,
    kRooms = 1,
    kRanking = 2,
    kServer = 3,
    kPlatform = 4,
    kPlatformOfFour = 5,
    kLocalWireless = 6,
    kLocalJoin = 7,
    kBluetooth = 9,
    kSecondBluetooth = 10,
    kFreeKickDuel = 11,
  };
};

// The online tab.
class MainViewOnlinePlay : public MainViewDragPagePanelBase {
 public:
  void GotoMATCH_DATA_RANK();
  void OnClickCorps();

  void RegistButton() override;
  void OnAnimComplete() override;
  WindowArg OnWindowMessage(WndMessaeID messageID, const WindowArgs& message) override;
  void DescribeFields(FieldList& fields) override;

  std::vector<Ref<Button>> buttons;
  Ref<Text> textVtq;  // the online points
  Ref<Text> textXl;   // the network line
};

// A plain page, for a menu without tabs.
class MainView2OnlinePlay : public PagePanelBase {
 public:
  void RegistButton();

  void OnAnimComplete() override;
  WindowArg OnWindowMessage(WndMessaeID messageID, const WindowArgs& message) override;
  void DescribeFields(FieldList& fields) override;
  void OnStart() override;

  std::vector<Ref<Button>> buttons;
  Ref<Text> textXl;
};

}  // namespace soccer
