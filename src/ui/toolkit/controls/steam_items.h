#pragma once

#include "ui/toolkit/pop_panel_base.h"

namespace soccer {

// The base of list rows and cards, whose own button is the one on their object or else the first
// below it.
class ElementElementBaseForSteamItem : public Component {
 public:
  // These three act in the desktop edition only.
  void AddEnterEvent(Action<> action);
  void AddSelectEvent(Action<> action);
  void AddDeSelectEvent(Action<> action);
  void SetStepLength(float len);
  Ref<Object> GetNeedHideForSteam() const { return goNeedHideForSteam; }
  Ref<ButtonForSteam> RowButton() const;

  void PlayButtonSound();
  void PlayToggleSound();
  void PlayPopUpSound();

  void DescribeFields(FieldList& fields) override;
  void OnStart() override;

  // Moved behind its siblings.
  Ref<Object> goNeedHideForSteam;
};

// Lifts copies of a row's buttons above everything, so that the pad moves among those alone.
class DialogPopHightLightForSteamItem : public PopPanelBase {
 public:
  // It appears, and closes, at once.
  static Ref<DialogPopHightLightForSteamItem> Show(Vec3 worldFrom = kZero);

  void AddObjToCopyGo(Ref<Object> oldGo);
  void SetNavigationAction(Action<> action) { actionForNavigation = std::move(action); }
  void AddActionToFirstButtonForSteam(Action<> action);
  // To the button that is that child of the first copy.
  void AddActionToButton(int index, Action<> action);

  void OnSelect() override;
  void ShowDestroyAnim() override { DestoryItSelfNow(); }
  void DescribeFields(FieldList& fields) override;

  Ref<Object> copyGo;
  // Runs after each copy is added.
  Action<> actionForNavigation;
};

}  // namespace soccer
