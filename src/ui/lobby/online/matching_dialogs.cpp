/*
 * Opens the dialogs for normal or prop mode and ties their toggles to the saved setting. Each
 * `Show` differs just in its type and template path. `OnCreate` binds the toggles, and the opener
 * then gives the buttons their actions through `CloseAndRun`.
 */
#include "ui/lobby/online/matching_dialogs.h"

#include "gamedata/global_game_settings.h"
#include "ui/toolkit/ui.h"

namespace soccer {

ENGINE_COMPONENT(DialogPopOnlineMatchingItem);
ENGINE_COMPONENT(DialogPopGameCenterBattleItem);
ENGINE_COMPONENT(DialogPopWirelessBattleItem);
ENGINE_COMPONENT(DialogPopBluetoothBattleItem);
ENGINE_COMPONENT(DialogPopOnlineCreateBattleItem);

Ref<DialogPopOnlineMatchingItem> DialogPopOnlineMatchingItem::Show() {
  return Open<DialogPopOnlineMatchingItem>("NotToBundle/UI/Pop/PopOnlineMatching", kZero);
}

Ref<DialogPopGameCenterBattleItem> DialogPopGameCenterBattleItem::Show() {
  return Open<DialogPopGameCenterBattleItem>("NotToBundle/UI/Pop/PopGameCenterBattle", kZero);
}

Ref<DialogPopWirelessBattleItem> DialogPopWirelessBattleItem::Show() {
  return Open<DialogPopWirelessBattleItem>("NotToBundle/UI/Pop/PopWirelessBattle", kZero);
}

Ref<DialogPopBluetoothBattleItem> DialogPopBluetoothBattleItem::Show() {
  return Open<DialogPopBluetoothBattleItem>("NotToBundle/UI/Pop/PopBluetoothBattle", kZero);
}

Ref<DialogPopOnlineCreateBattleItem> DialogPopOnlineCreateBattleItem::Show() {
  return Open<DialogPopOnlineCreateBattleItem>("NotToBundle/UI/Pop/PopOnlineCreateBattle", kZero);
}

void BindModeToggles(Ref<Toggle> normal, Ref<Toggle> lottery) {
  // Set without notice, so that showing the saved mode does not save it again.
  normal->SetOn(GlobalGameSettings::QuickGameChoiceMode() == 0, Notify::kNo);
  lottery->SetOn(GlobalGameSettings::QuickGameChoiceMode() == 1, Notify::kNo);
  // One listener is enough for an exclusive pair: turning `lottery` on turns `normal` off, which
  // saves 1.
  normal->on_change.Set(normal,
                        [](bool on) { GlobalGameSettings::SetQuickGameChoiceMode(on ? 0 : 1); });
}

void DialogPopOnlineMatchingItem::DescribeFields(FieldList& fields) {
  SlidingDialog::DescribeFields(fields);
  ENGINE_FIELDS(fields, togNormal, togLottery);
  ENGINE_OPTIONAL_FIELDS(fields, btnMatching, btnCreate, btnJoin);
}

void DialogPopOnlineMatchingItem::OnCreate() {
  SlidingDialog::OnCreate();
  InitModeToggle();
}

void DialogPopOnlineMatchingItem::OnSelect() {
  // A dialog that cannot search selects its create button instead; one with neither button selects
  // nothing.
  if (const Ref<Button> first = btnMatching ? btnMatching : btnCreate) first->Select();
}

void DialogPopOnlineMatchingItem::CloseAndRun(Ref<Button> button, Action<> action) {
  // `button` must not be null. The action runs in the same click and does not wait for the closing
  // animation.
  button->on_click.Set(this, [this, action] {
    ShowDestroyAnim();
    action();
  });
}

}  // namespace soccer
