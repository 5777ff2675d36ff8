#pragma once

#include <string>
#include <string_view>

#include "foundation/vocabulary.h"
#include "foundation/windows/window_args.h"
#include "foundation/windows/window_message.h"

namespace engine {
class LayoutRect;
class Selectable;
}  // namespace engine

namespace soccer {

enum class ENUM_AUDIO_KEY : int;

// The layer a window opens on. Only normal, pop-up and guide windows can be sent messages by key.
ENGINE_ENUM(Enum_WindowType, HUDWindow, NormalWindow, PopWindow, TipsWindow, LoadingWindow,
            MessageBoxWindow, NewbeeGuide);

ENGINE_ENUM(MoveUIType, LEFT_TO_CNETER, RIGHT_TO_CNETER, CENTER_TO_LEFT, CENTER_TO_RIGHT,
            TOP_TO_CNETER, BOTTOM_TO_CNETER, CENTER_TO_TOP, CENTER_TO_BOTTOM);

// The component on the root of every window's template. What shows lies in the child "AnimRoot",
// which the animations move; they all run in unscaled time.
class WndBase : public Component {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  // What only this window used is let go of at the end of the frame. A subclass calls it too.
  void OnDestroy() override;

  // Called on every opening, also of a cached window.
  virtual void InitWindow(const WindowArg& /*param*/) {}
  // Hidden windows get messages too. Most answer nothing: `return {};`.
  virtual WindowArg OnWindowMessage(WndMessaeID /*messageID*/, const WindowArgs& /*message*/) {
    return {};
  }
  virtual void OnAnimComplete() {}
  virtual void OnSteamNewbeeGuide() {}
  // In the desktop edition, when this becomes the active window again.
  virtual void OnSelect() {}
  // The cancel key, while this is the active window. By default it presses the menu's return
  // button.
  virtual void OnEscape();
  // Every frame while this is the active window, for reading the page keys.
  virtual void OnClickQE() {}

  // Closes the window: hidden and kept for the next opening, unless `isDestoryImmediate` is set.
  virtual void DestroyWindow();
  void DestoryItSelfNow();
  // Destroys one hidden page when more than three windows are registered.
  void CheckDestroy();

  // Without its extension.
  const std::string& GetWndKey() const { return wndKey; }
  void SetWndKey(std::string_view key);
  void SetWndType(Enum_WindowType type) { wndType = type; }
  void SetWhenDestroyIsImmediate(bool immediate) { isDestoryImmediate = immediate; }
  void SetNeedShowBottomBanner(bool show) { showBottomBanner = show; }

  virtual void SetHightLight(Ref<engine::Selectable> go) { currentHightLightChoice = go; }
  // Selects the remembered control if it is showing, else `selectable` if there is one.
  void DefaultSelect(Ref<engine::Selectable> selectable);

  void PlayButtonSound();
  void PlayToogleSound();
  void PlayPopUpSound();

  void ActiveAnimRoot();
  void UnActiveAnimRoot();
  virtual void AlignToLeftOutScreen();
  virtual void AlignToRightOutScreen();

  // Without an animation root these log an error and never call back.
  virtual void PlayAnimPopOut(Action<> onComplte = {});
  virtual void PlayAnimPopOutAndMove(Vec3 pos, Action<> onComplte, float time);
  virtual void PlayAnimPopOutAndMoveToCenter(Action<> onComplte, float time);
  // Slides `rt` by the width of this window.
  virtual void PlayAnimMoveHorizontal(Ref<engine::LayoutRect> rt, MoveUIType moveType,
                                      float duration, Action<> onComplte = {});
  virtual void PlayAnimMoveHorizontal(MoveUIType moveType, float duration, Action<> onComplte = {},
                                      float delay = 0);
  virtual void PlayAnimMoveVertical(MoveUIType moveType, float duration, Action<> onComplte = {});

  std::string wndKey;
  Enum_WindowType wndType = Enum_WindowType::NormalWindow;
  Ref<Object> go_AnimRoot;
  Ref<engine::LayoutRect> rt_AnimRoot;
  Ref<engine::Selectable> currentHightLightChoice;
  bool isDestoryImmediate = false;
  bool showBottomBanner = false;

 private:
  bool CheckAnimRoot() const;
  void PlaySound(ENUM_AUDIO_KEY key);
};

}  // namespace soccer
