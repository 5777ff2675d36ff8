/*
 * Puts up the question whether to start a season and passes the answer to whoever opened the
 * dialog, through actions added to its two buttons. Cancelling has a single path: escape and a
 * click beside the dialog both press the cancel button, so the actions added there run as well.
 * The lottery switch starts on, and the caller reads it when it needs the choice.
 */
#include "ui/competitions/versus/new_season_dialog.h"

#include "ui/toolkit/ui.h"

namespace soccer {

ENGINE_COMPONENT(DialogPopStartNewSeasonItem);

Ref<DialogPopStartNewSeasonItem> DialogPopStartNewSeasonItem::Show(Vec3 worldFrom) {
  return Open<DialogPopStartNewSeasonItem>("NotToBundle/UI/Pop/PopStartNewSeason", worldFrom);
}

void DialogPopStartNewSeasonItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, buttonConfirm, buttonCancel, toggleLotteryMode, textConfirm, textHint);
}

void DialogPopStartNewSeasonItem::OnStart() {
  buttonCancel->on_click.Add(this, &DialogPopStartNewSeasonItem::ShowDestroyAnim);
  // A click beside the dialog cancels too, or a page without a season would be left blank.
  buttonCloseWindow->on_click.Set(this, [this] { OnEscape(); });
  toggleLotteryMode->SetOn(true);
}

void DialogPopStartNewSeasonItem::AddConfirmAction(Action<> action) {
  buttonConfirm->on_click.Add(this, [this, action] {
    // The action runs first and may destroy the dialog, so the closing animation starts only if
    // the dialog is still alive.
    Call(action);
    if (Alive()) ShowDestroyAnim();
  });
}

void DialogPopStartNewSeasonItem::AddCancelAction(Action<> action) {
  buttonCancel->on_click.Add(this, std::move(action));
}

bool DialogPopStartNewSeasonItem::GetIsLotteryMode() const { return toggleLotteryMode->IsOn(); }

void DialogPopStartNewSeasonItem::SetReplacesSeason(bool replaces) {
  textHint->SetKey(replaces ? "SEASON_ASK_HINT_REPLACE" : "SEASON_ASK_HINT");
}

void DialogPopStartNewSeasonItem::OnSelect() { DefaultSelect(buttonConfirm); }

void DialogPopStartNewSeasonItem::OnEscape() {
  // While the dialog is closing, a further escape must not press cancel, or the cancel actions
  // would run after an answer was given.
  if (!IsClosing()) buttonCancel->Press();
}

}  // namespace soccer
