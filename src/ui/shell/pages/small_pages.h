#pragma once

#include "ui/toolkit/page_panel_base.h"

namespace soccer {

// The credits, which roll for as long as the page is open.
class MainViewDevelopmentTeam : public PagePanelBase {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnEnable() override { Start(Roll()); }

  // Starts as far below the middle as it ends above.
  Ref<LayoutRect> rectContent;
  float endY = 0;
  float moveSpeed = 60;  // units a second

 private:
  Sequence Roll();
};

// Leads to the build's feedback form in the browser.
class MainViewSuggestion : public PagePanelBase {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnStart() override;

  std::string url;
  Ref<Button> buttonOpen;
};

// A button that saves the screen as "GameShow.png" in the data folder, for promotional pictures.
class MainViewGameShow : public Component {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnStart() override;

  Ref<Button> bnt;
};

}  // namespace soccer
