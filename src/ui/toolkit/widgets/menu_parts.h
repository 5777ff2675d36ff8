#pragma once

#include "ui/toolkit/ui_words.h"

namespace soccer {

// A page's own title bar, whose return button presses the main menu's.
class Root_NormalTitleBG : public Component {
 public:
  void HideBannerForSteam();
  void PlayButtonSound();

  void DescribeFields(FieldList& fields) override;
  void OnStart() override;

  Ref<Button> button_return;
  Ref<Object> go_BannerLine, go_BannerDescription;
  Ref<Button> bannerButton1, bannerButton2;
};

// A menu tile whose two texts have fixed styles.
class MetroElementBase : public Component {
 public:
  void Init();

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override { Init(); }

  Ref<Button> button;
  Ref<Image> imageBG, imageIcon;
  Ref<Text> text_Title, text_Content;
};

}  // namespace soccer
