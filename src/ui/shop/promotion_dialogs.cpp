/*
 * Opens two promotional windows: one whose button leads to the Android store address, and a share
 * sheet that slides vertically. The sheet starts its own opening slide from InitWindow, and
 * closing destroys it once the slide back has ended.
 */
#include "ui/shop/promotion_dialogs.h"

#include "engine/platform/machine.h"
#include "gamedata/const_value.h"
#include "ui/shell/services/share_service_manager.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

// Shared by the opening and closing slides, which keeps them equally fast.
constexpr float kSlideSeconds = 0.2f;

}  // namespace

ENGINE_COMPONENT(DialogPopFackeADKVRItem);
ENGINE_COMPONENT(DialogPopSocialShareItem);

Ref<DialogPopFackeADKVRItem> DialogPopFackeADKVRItem::Show() {
  const auto dialog =
      ZOR_UIManager::ShowWindow("NotToBundle/UI/Pop/PopFackeADKVR", {}, Enum_WindowType::PopWindow)
          .As<DialogPopFackeADKVRItem>();
  dialog->ActiveAnimRoot();
  return dialog;
}

void DialogPopFackeADKVRItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, button_downLoad);
}

void DialogPopFackeADKVRItem::OnCreate() {
  PopPanelBase::OnCreate();
  button_downLoad->on_click.Add(this, [] {
    // The address is read at the press, not when the dialog is created.
    engine::Machine::Current().OpenLink(ConstValue::Instance().androidStoreDownLoadURL);
  });
}

Ref<DialogPopSocialShareItem> DialogPopSocialShareItem::ShowPopShareLink() {
  return ZOR_UIManager::ShowWindow("NotToBundle/UI/Pop/PopSocialShare", {},
                                   Enum_WindowType::PopWindow)
      .As<DialogPopSocialShareItem>();
}

void DialogPopSocialShareItem::ShowPopShareNativeImageLink(const std::string& title,
                                                           const std::string& description,
                                                           Action<int> shareResult) {
  ShareServiceManager::Instance().ShareMenu(title, description, std::move(shareResult));
}

void DialogPopSocialShareItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, buttonShare);
}

// Starts the slide here, so ShowPopShareLink has no animation to start itself.
void DialogPopSocialShareItem::InitWindow(const WindowArg&) { ShowPopOutAnim(kZero); }

void DialogPopSocialShareItem::ShowPopOutAnim(Vec3, Action<> callBack) {
  BeginOpening();
  PlayAnimMoveVertical(MoveUIType::BOTTOM_TO_CNETER, kSlideSeconds, [this, callBack] {
    // The caller's callback runs first and may destroy this dialog, hence the Alive test before a
    // member is called.
    Call(callBack);
    if (Alive()) OnAnimComplete();
  });
}

void DialogPopSocialShareItem::ShowDestroyAnim() {
  // When BeginClosing returns false, no slide starts and nothing is destroyed from here.
  if (BeginClosing())
    PlayAnimMoveVertical(MoveUIType::CENTER_TO_BOTTOM, kSlideSeconds,
                         [this] { DestoryItSelfNow(); });
}

}  // namespace soccer
