#pragma once

#include "foundation/windows/wnd_base.h"
#include "ui/toolkit/ui_words.h"

namespace soccer {

// A dialog. It grows out of a point to the middle of the screen, and shrinks back when it closes.
// Its class has a static `Show` that calls `Open` and returns it for the caller to set its actions.
class PopPanelBase : public WndBase {
 public:
  // Opens the window on the pop-up layer and plays its opening. Empty when there is no template.
  template <class T = PopPanelBase>
  static Ref<T> Open(std::string_view key, Vec3 worldFrom, const WindowArg& param = {},
                     Action<> callBack = {}) {
    return OpenDialog(key, worldFrom, param, std::move(callBack)).template As<T>();
  }

  // `callBack` runs at the end, before `OnAnimComplete`.
  virtual void ShowPopOutAnim(Vec3 worldFrom, Action<> callBack = {});
  // The one way a dialog closes itself. From its start the dialog takes no more input.
  virtual void ShowDestroyAnim();
  bool IsClosing() const { return closing_; }

  // Presses the backdrop.
  void OnEscape() override;
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  Ref<Button> buttonCloseWindow;
  Vec3 vec3_worldFrom = kZero;

 protected:
  // For a subclass with animations of its own. Each ends what the other has left running, and
  // `BeginClosing` is false when the dialog is closing already.
  void BeginOpening();
  bool BeginClosing();

 private:
  static Ref<PopPanelBase> OpenDialog(std::string_view key, Vec3 worldFrom, const WindowArg& param,
                                      Action<> callBack);

  bool closing_ = false;
};

}  // namespace soccer
