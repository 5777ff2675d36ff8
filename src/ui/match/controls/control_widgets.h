#pragma once

#include "actors/input/input_joy_stick_base.h"
#include "actors/input/prop_launch_group.h"
#include "ui/toolkit/ui_words.h"

namespace soccer {

class ElementJoystickButtonEXItem;

// Launches one kind of prop, and shows its stock and cool-down.
class ButtonForPropAttack : public PropLaunchButton {
 public:
  using Ability = Shared<protobuf::PropAttackAbility>;

  void InitPropButton(int buttonID, const Ability& ability) override;
  void RefreshPropButton(const Ability& ability) override;
  void RefreshKeyImage() override;
  void SetButtonFreeze(bool isFreeze) { go_unable->SetActive(isFreeze); }
  // After a launch. It starts the cool-down, on the record that the launchers read too.
  void PlayAnimReduceOneItem();
  void PlayEffect();

  void DescribeFields(FieldList& fields) override;
  void OnUpdate() override;

  Ref<ElementJoystickButtonEXItem> joystickButton;
  Ref<Image> image_Prop1;  // fills as the cool-down passes
  Ref<Image> image_PropBG;
  Ref<Text> text_propAmount, text_freezCountDown;
  Ref<Image> go_rootEffect;
  Ref<Object> ts_rootCount, go_unable;

  Ability m_propAbility;
  bool isButtonEnable = false;

 private:
  void ShowReady(bool isReady);
};

// A speech bubble that explains one of the on-screen buttons.
class OtherRootTutorialMatch : public ButtonHintBox {
 public:
  void ShowInfo(const std::string& keyText, int buttonId) override;
  void HideInfo() override;

  void DescribeFields(FieldList& fields) override;

  std::vector<Ref<Object>> root_buttonInfos;  // by button id
  Ref<Object> rectInfo;
  Ref<Text> textContent;
};

}  // namespace soccer
