#pragma once

#include "engine/canvas/button.h"
#include "engine/canvas/dropdown.h"
#include "engine/canvas/text_input.h"
#include "engine/canvas/toggle.h"
#include "engine/scene/tween.h"
#include "ui/toolkit/ui_words.h"

// The controls that the theme uses. In the desktop edition they show the focus, sound it, tell
// their window about it and answer the pad's confirm button; on phones they are plain controls.
// The focus shows as the canvas's ring or, with `focus-ring="false"`, as a swelling of the control.
namespace soccer {

// Markers at the ends of a scroll view (the style "paged" has two), past which a selected control
// steps the content along. Without them the view follows the focus by itself.
class ScrollMarkers {
 public:
  Ref<Object> upThreshold, downThreshold, leftThreshold, rightThreshold;
  // The content that moves.
  Ref<Object> transformScroll;

 protected:
  void FindMarkers(const Ref<Object>& holder);
  void FindMarkersOfScrollView();
  // Each returns the sign of the side that `control` was beyond (up and right positive), or zero.
  int FollowVertically(const Object& control, float step, float seconds) const;
  int FollowHorizontally(const Object& control, float step) const;
};

class ButtonForSteam : public Button, public ScrollMarkers {
 public:
  void SetOnSelectEvent(Action<> onSelect) { onSelectEvent = std::move(onSelect); }
  void SetOnDeSelectEvent(Action<> onDeSelect) { onDeselectEvent = std::move(onDeSelect); }
  void SetStepLength(float len) { stepLength = len; }
  // Shows the highlight without the focus.
  void ForceSetIsShowHighlight(bool isShow);

  // These tell all windows that the list has stepped on.
  virtual void OnSelectPageDown();
  virtual void OnSelectPageUp();

  void OnSelect() override;
  void OnDeselect() override;
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  // Highlight on phones too.
  bool isCanActiveAnyPlatform = false;
  // Use the desktop's three button sprites.
  bool isChangeButtonImg = false;
  // Pulse the alpha of the frame, or else of the button.
  bool isChageButtonAlpha = false;
  bool isUseOrigButtonColor = false;
  // A highlight of its own, in place of the ring.
  Ref<Image> btnFrame;
  Action<> onSelectEvent, onDeselectEvent;
  // Zero: the button's height.
  float stepLength = 0;

 private:
  bool Highlights() const;

  engine::Tween pulse_;
};

class ToggleForSteam : public Toggle, public ScrollMarkers {
 public:
  void OnSelect() override;
  void OnDeselect() override;
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  Ref<Image> btnFrame;

 private:
  engine::Tween pulse_;
};

class DropdownForSteam : public Dropdown {
 public:
  void OnSelect() override;
  void OnDeselect() override;
  void OnCreate() override;
  void OnUpdate() override;

 private:
  engine::Tween pulse_;
};

class InputFieldForSteam : public TextInput {
 public:
  void OnSelect() override;
  void OnDeselect() override;
  void OnCreate() override;
  void OnUpdate() override;

 private:
  engine::Tween pulse_;
};

// Gives the control on its object the desktop's tints.
class ColorForSteam : public Component {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  Color color_normal = Color::Bytes(18, 120, 229, 128);
  // By default the configured highlight colour.
  std::optional<Color> color_highlighte;
};

// A row or card that holds the focus itself, with a background that pulses while it does.
class HightLightBase : public Selectable, public ScrollMarkers {
 public:
  // Called after the view has stepped that way.
  virtual void OnSelectPageDown();
  virtual void OnSelectPageUp();
  virtual void OnSelectPageLeft();
  virtual void OnSelectPageRight();
  void SetParentObject(Ref<Object> parent) { go_parent = parent; }
  // Whether the pad's confirm button was pressed for this control in this frame.
  bool PadConfirmed() const;

  void OnSelect() override;
  void OnDeselect() override;
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnStart() override;

  Ref<Object> go_parent;
  // By default the target graphic.
  Ref<Image> imgSelectBG;
  // Pulse in the background's own colour.
  bool isColorFromOrig = false;
  // The background also shows without the focus.
  bool isUseOrigBG = false;
  Color color_highlight;
  engine::Tween twImg;
};

class UIElementBase : public HightLightBase {
 public:
  void PlayButtonSound();
  void DescribeFields(FieldList& fields) override;
};

// Roots of the records that screens pass around.
struct UIDataBase {};
struct UIInfoBase {};

}  // namespace soccer
