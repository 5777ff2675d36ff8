#pragma once

#include <string>

#include "ui/toolkit/pop_panel_base.h"

namespace soccer {

// Stands in for video adverts in the broadcaster's edition, and leads to the game's store page.
class DialogPopFackeADKVRItem : public PopPanelBase {
 public:
  static Ref<DialogPopFackeADKVRItem> Show();

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  Ref<Button> button_downLoad;
};

// A sheet of share buttons that slides up from the bottom. Its opener gives them their actions.
class DialogPopSocialShareItem : public PopPanelBase {
 public:
  static Ref<DialogPopSocialShareItem> ShowPopShareLink();
  // Through the system's own share menu, without this dialog.
  static void ShowPopShareNativeImageLink(const std::string& title, const std::string& description,
                                          Action<int> shareResult);

  void SetEventResult(Action<int> onEvent) { onEventResult = std::move(onEvent); }

  void InitWindow(const WindowArg& param) override;
  void ShowPopOutAnim(Vec3 worldFrom, Action<> callBack = {}) override;
  void ShowDestroyAnim() override;
  void DescribeFields(FieldList& fields) override;

  std::vector<Ref<Button>> buttonShare;
  Action<int> onEventResult;
};

}  // namespace soccer
