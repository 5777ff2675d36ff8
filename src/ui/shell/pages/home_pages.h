#pragma once

#include "ui/shell/main_menu/main_view_drag_page_panel_base.h"

namespace soccer {

// The home tab: the way to the user's team and everything around it. Any button may be missing.
class MainViewHomPage : public MainViewDragPagePanelBase {
 public:
  void OnClickMyTeam();
  // A second later the tutorial points at the offline tab.
  Sequence ShowMainButton();

  void RegistButton() override;
  WindowArg OnWindowMessage(WndMessaeID messageID, const WindowArgs& message) override;
  void OnAnimComplete() override;
  void DescribeFields(FieldList& fields) override;

  Ref<Button> button_Test;  // my team
  Ref<Button> buttonMatchStatistics, buttonRank, buttonAchievement, buttonReplay;
  Ref<Button> buttonTransferMarket, buttonShop;
  // Shown while an achievement's reward waits.
  Ref<Object> objRed;

 protected:
  void OnClick(Ref<Button> button, Action<> action);
  void LeadTo(Ref<Button> button, const char* pageKey, const char* usageEvent = nullptr);

 private:
  void ShowRewardMark();
  void RunTextTour(size_t stop);
};

// The desktop's home tab, which also starts matches, and asks before leaving the game.
class MainViewHomePageForSteam : public MainViewHomPage {
 public:
  void RegistButton() override;
  void InitWindow(const WindowArg& param) override;
  void OnSteamNewbeeGuide() override;
  void OnSelect() override;
  void OnEscape() override;
  void DescribeFields(FieldList& fields) override;

  Ref<Button> buttonQuickMatch, buttonMatchModeSelect, buttonMyTeam, buttonSetting;
  Ref<Button> buttonOperation, buttonFREE_KICK, buttonOnlineQuickMatch;
};

// A home tab that only asks: against the computer, or against people?
class MainViewHomPageNew : public MainViewDragPagePanelBase {
 public:
  Sequence ShowMainButton();

  void RegistButton() override;
  void OnAnimComplete() override;
  void DescribeFields(FieldList& fields) override;

  Ref<Button> buttonOfflinePage, buttonOnlinePage;
};

}  // namespace soccer
