#pragma once

#include "ui/toolkit/pop_panel_base.h"

namespace soccer {

// Fetches and plays a replay by its number, and offers to clear the saved ones.
class DialogPopMatchRecordItem : public PopPanelBase {
 public:
  static constexpr char kKey[] = "NotToBundle/UI/Pop/PopMatchRecord";
  static Ref<DialogPopMatchRecordItem> Show(Vec3 from);

  void DescribeFields(FieldList& fields) override;
  void OnStart() override;
  WindowArg OnWindowMessage(WndMessaeID messageID, const WindowArgs& message) override;

 private:
  void ShowCacheSize();

  Ref<TextInput> inputMatchId;
  Ref<Button> btnConfirm;
  Ref<Text> textReplayClean;
};

}  // namespace soccer
