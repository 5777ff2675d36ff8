#pragma once

#include "ui/shell/main_menu/main_view_drag_page_panel_base.h"

namespace soccer {

// The tab of the matches against the computer.
class MainView2OfflinePlay : public MainViewDragPagePanelBase {
 public:
  // Needs a login; all the others need a full squad.
  void CareerMatch();
  void ChallengeGame();
  void ChampionsLEAGUE();
  void CUP();
  void Traning();
  void LEAGUE();
  void FreeKickTraining();
  // A quick match with props.
  void QuickGameTest3();
  // A second later the tutorial points at the online tab.
  Sequence ShowMainButton();

  void RegistButton() override;
  void OnAnimComplete() override;
  void DescribeFields(FieldList& fields) override;

  // For the first six above, in that order.
  std::vector<Ref<Button>> buttons;
};

}  // namespace soccer
