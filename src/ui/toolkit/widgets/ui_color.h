#pragma once

#include <map>

#include "ui/toolkit/ui_words.h"

namespace soccer {

// clang-format off
ENGINE_ENUM(ENUM_COLOR_KEY,
    白,                                // white
    大背景1, 大背景2, 背景标题,        // backgrounds, and their title
    线元素, 元素深色背景,              // a line; a dark element
    单选1, 拖动栏空1, 拖动栏满1,       // a choice; a slider's empty and filled parts
    大标题1, 大按钮1,                  // a large title and button
    页字体, 页字体2,                   // the present tab's text, and the others'
    主页普通, 主页高亮, 主页按下,      // the home page: normal, highlighted, pressed
    消息背景, 消息按钮,                // a message's background and button
    maskBG1, cupAgainstLineNormal, cupAgainstLineWin, TeamColorRed, TeamColorBlue,
    messageBoxImageBG1, messageBoxImageBG2, MainMenuBigBG, MetroTitle,
    加金币背景, 加金币按钮,            // adding gold: background and button
    PickChoiceText,
    输入普通, 输入高亮, 输入按下,      // a text field: normal, highlighted, pressed
    ListTitleBG,
    新手字体);                         // the tutorial's text
// clang-format on

struct ColorValue {
  void DescribeFields(FieldList& fields);

  ENUM_COLOR_KEY key = ENUM_COLOR_KEY::白;
  Color color;
};

// A table of colours by key.
struct UIColor {
  // The default table; empty when it cannot be loaded.
  static const UIColor& Instance();
  void DescribeFields(FieldList& fields);

  std::vector<ColorValue> arrayColorValue;
};

// Loads the table that the interface is coloured from. The first scene has one.
class UIColorManager : public Component {
 public:
  // White for a key that the table lacks.
  static Color GetColor(ENUM_COLOR_KEY key);
  std::vector<ColorValue>& GetColorArray() { return arrayColorValue; }
  // Applies changed entries to every element under this object's parent.
  void UpdateUIColor();

  void OnCreate() override;

  std::vector<ColorValue> arrayColorValue;
  static inline PerRuntime<std::map<ENUM_COLOR_KEY, Color>> dic_ColorValue;

 private:
  void BuildMap() const;
};

// Colours the graphic on its object by key.
class UIColorElement : public Component {
 public:
  void UpdateColor(ENUM_COLOR_KEY key);
  void UpdateColor();

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override { UpdateColor(); }

  ENUM_COLOR_KEY colorKey = ENUM_COLOR_KEY::白;
  // Also sets the tints of a button or text field there.
  bool isActiveButton = false;
  ENUM_COLOR_KEY colorButtonNormalKey = ENUM_COLOR_KEY::白;
  ENUM_COLOR_KEY colorButtonHighlightKey = ENUM_COLOR_KEY::白;
  ENUM_COLOR_KEY colorButtonPressKey = ENUM_COLOR_KEY::白;
};

}  // namespace soccer
