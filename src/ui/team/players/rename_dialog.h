/*
 * Declares a dialog that is opened with a player's card, shows his present name in a text field
 * and sends the edited name when the confirm button is pressed.
 */
#pragma once

#include "ui/toolkit/pop_panel_base.h"

namespace soccer {

class MainViewUIShowPlayerInfo;

// Renames the player of a card.
class DialogPopChangePlayerNameItem : public PopPanelBase {
 public:
  static Ref<DialogPopChangePlayerNameItem> Show(Vec3 from, Ref<MainViewUIShowPlayerInfo> card);

  void InitWindow(const WindowArg& param) override;
  void OnSelect() override;
  void DescribeFields(FieldList& fields) override;

  Ref<TextInput> iptName;
  Ref<Button> btnConfirm;

 private:
  void Rename(Ref<MainViewUIShowPlayerInfo> card);
};

}  // namespace soccer
