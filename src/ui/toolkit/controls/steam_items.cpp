/*
 * Lets list rows pass actions on to their own button, and lets a popup show copies of rows that
 * the pad can move among. Row methods look the button up at each call and do nothing if there is
 * none. For the popup the order matters: Show opens it, AddObjToCopyGo adds a copy, and only then
 * can actions be attached, because they are looked up among the copies under copyGo.
 */
#include "ui/toolkit/controls/steam_items.h"

#include "ui/toolkit/ui.h"

namespace soccer {

ENGINE_COMPONENT(ElementElementBaseForSteamItem);
ENGINE_COMPONENT(DialogPopHightLightForSteamItem);

void ElementElementBaseForSteamItem::DescribeFields(FieldList& fields) {
  ENGINE_OPTIONAL_FIELDS(fields, goNeedHideForSteam);
  fields.Method("PlayButtonSound", [this] { PlayButtonSound(); });
  fields.Method("PlayToggleSound", [this] { PlayToggleSound(); });
  fields.Method("PlayPopUpSound", [this] { PlayPopUpSound(); });
}

void ElementElementBaseForSteamItem::OnStart() {
  if (goNeedHideForSteam) goNeedHideForSteam->SetAsFirstSibling();
}

// Hidden objects are searched too, so a row can be wired before it is shown.
Ref<ButtonForSteam> ElementElementBaseForSteamItem::RowButton() const {
  return GetObject().GetComponentInChildren<ButtonForSteam>(Hidden::kInclude);
}

void ElementElementBaseForSteamItem::AddEnterEvent(Action<> action) {
  if (const auto button = RowButton(); button && IsDesktopEdition())
    button->on_click.Add(this, std::move(action));
}

void ElementElementBaseForSteamItem::AddSelectEvent(Action<> action) {
  if (const auto button = RowButton(); button && IsDesktopEdition())
    button->SetOnSelectEvent(std::move(action));
}

void ElementElementBaseForSteamItem::AddDeSelectEvent(Action<> action) {
  if (const auto button = RowButton(); button && IsDesktopEdition())
    button->SetOnDeSelectEvent(std::move(action));
}

void ElementElementBaseForSteamItem::SetStepLength(float len) {
  // Applies in both editions, unlike the three methods above.
  if (const auto button = RowButton()) button->SetStepLength(len);
}

void ElementElementBaseForSteamItem::PlayButtonSound() { PlayUiSound(ENUM_AUDIO_KEY::button1); }
void ElementElementBaseForSteamItem::PlayToggleSound() {
  PlayUiSound(ENUM_AUDIO_KEY::toggleButton1);
}
void ElementElementBaseForSteamItem::PlayPopUpSound() { PlayUiSound(ENUM_AUDIO_KEY::弹出); }

void DialogPopHightLightForSteamItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, copyGo);
}

Ref<DialogPopHightLightForSteamItem> DialogPopHightLightForSteamItem::Show(Vec3) {
  return ZOR_UIManager::ShowWindow("NotToBundle/UI/Pop/PopHightLighForSteam", {},
                                   Enum_WindowType::PopWindow)
      .As<DialogPopHightLightForSteamItem>();
}

void DialogPopHightLightForSteamItem::AddObjToCopyGo(Ref<Object> oldGo) {
  // The original stays in its list. The copy has a new parent, so its size and world position are
  // set again to make it cover the original.
  const Ref<Object> copy = Instantiate(oldGo, copyGo);
  copy->SetActive(true);
  RectOf(copy)->SetSize(RectOf(oldGo)->Size());
  copy->SetPosition(oldGo->Position());
  // Runs before the focus is set, so that navigation is arranged by the time a button is selected.
  Call(actionForNavigation);
  OnSelect();
}

// Needs at least one copy containing a button. With several copies, the first button found is
// used.
void DialogPopHightLightForSteamItem::AddActionToFirstButtonForSteam(Action<> action) {
  copyGo->GetComponentInChildren<ButtonForSteam>()->on_click.Add(this, std::move(action));
}

void DialogPopHightLightForSteamItem::AddActionToButton(int index, Action<> action) {
  // The index counts direct children of the first copy from zero, so 1 means its second child,
  // which must itself carry a ButtonForSteam.
  copyGo->Child(0)->Child(index)->GetComponent<ButtonForSteam>()->on_click.Add(this,
                                                                               std::move(action));
}

void DialogPopHightLightForSteamItem::OnSelect() {
  // Focus returns to the first copy even after more are added; without copies nothing is selected.
  if (copyGo->ChildCount() > 0)
    DefaultSelect(copyGo->Child(0)->GetComponentInChildren<ButtonForSteam>());
}

}  // namespace soccer
