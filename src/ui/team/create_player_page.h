#pragma once

#include "ui/toolkit/page_panel_base.h"

namespace soccer {

class MainViewUIShowPlayerInfo;
class SelectPickBase;

// Designs one new player: his looks and position. The server gives him his abilities.
class MainViewCreatePlayer : public PagePanelBase {
 public:
  void SwichMaleBetweenFemale(bool isMale) { isCurrentChoiceMale = isMale; }
  void ConfirmCreatePlayer();

  void InitWindow(const WindowArg& param) override;
  void OnAnimComplete() override;
  void DescribeFields(FieldList& fields) override;
  void OnStart() override;

  Ref<MainViewUIShowPlayerInfo> uiShowPlayerInfo;
  Ref<Object> tsPlayerInfoPos;
  // Skin, face, hair, shirt and shorts; then the position for the pickers, the boots for the steps.
  std::vector<Ref<SelectPickBase>> equipChoice;
  std::vector<Ref<Button>> buttonsReduceIndex, buttonAddIndex;
  Ref<Text> textPosition, textBoots;
  Ref<Toggle> toggleIsMale;
  bool isCurrentChoiceMale = true;
  float f_origPlayerPosScale = 1;  // of the preview's place, as the page opened

  Ref<Object> buttonGroup;
  Ref<Button> buttonRandom, buttonCreate;
  Ref<Object> go_rootNeedGoldCreateButton, go_rootNoNeedGoldCreateButton;
  Ref<Text> text_GoldToCreatePlayer;

 private:
  void SetUpPickers();
  void SetUpSteps();
  void DrawLook();
  void ShowLook();
  void DressPreview();
  void ShowPriceOrFree();
  void OnPlayerCreated();
};

}  // namespace soccer
