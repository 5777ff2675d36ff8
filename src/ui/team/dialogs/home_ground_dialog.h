/*
 * Declares a pop-up that keeps the present and the next level as its state, which ShowLevels sets
 * and Upgrade acts on.
 */
#pragma once

#include "ui/toolkit/pop_panel_base.h"

namespace soccer {

// Raises the home ground to its next level.
class DialogPopUpdatePitchItem : public PopPanelBase {
 public:
  static Ref<DialogPopUpdatePitchItem> Show(Vec3 from = kZero);

  void OnSelect() override;
  void DescribeFields(FieldList& fields) override;
  void OnStart() override;

  Ref<Button> btnUpgrade;
  Ref<Object> goCurr, goNext, goFinal;
  Ref<Image> imgLeft, imgRight, imgFinal;
  Ref<Text> textGoldNeed, textAbilityRequire;
  Ref<Object> particleSystem;
  // After ShowLevels both lie between 1 and the top level, and they are equal at the top.
  int currLevel = 1, nextLevel = 1;

 private:
  void ShowLevels();
  void Upgrade();
  void Celebrate();
};

}  // namespace soccer
