#pragma once

#include "ui/toolkit/pop_panel_base.h"

namespace soccer {

// A skill's short film, over the whole screen. Any key, button or touch ends it.
class DialogPopSkillAnimItem : public PopPanelBase {
 public:
  // Plays nothing unless `key` is a skill's id in decimal: it may come from a stranger's mail.
  static void ShowSkillAnimKey(std::string_view key);

  void ShowDestroyAnim() override { DestoryItSelfNow(); }
  void InitWindow(const WindowArg& param) override;
  void DescribeFields(FieldList& fields) override;
  void OnUpdate() override;

  Ref<Object> stage;
  Ref<Text> textTitle;

 private:
  float age_ = 0;
};

}  // namespace soccer
