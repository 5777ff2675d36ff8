#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/vocabulary.h"
#include "foundation/windows/window_keys.h"
#include "foundation/windows/wnd_base.h"

namespace engine {
class Canvas;
class Sprite;
class SpriteAtlas;
}  // namespace engine

namespace soccer {

// Opens windows by key on their layers, keeps them for reuse and delivers their messages. Game
// logic reaches a screen only through here.
class ZOR_UIManager : public Component {
 public:
  static constexpr char kTemplate[] = "NotToBundle/Prefabs/UIManager";

  // A page to come back to. The key outlives the window, which is then opened again.
  struct StackEntry {
    Ref<WndBase> window;
    std::string key;
  };

  // The first scene brings it; anywhere else the first use does.
  static ZOR_UIManager& Instance();

  // Empty when there is no such template. With `cache` a registered window is reused.
  // `needFreshCurrWindow` makes it the active window, which gets the cancel and page keys.
  static Ref<WndBase> ShowWindow(std::string_view wndKey, const WindowArg& param = {},
                                 Enum_WindowType wndType = Enum_WindowType::NormalWindow,
                                 bool needFreshCurrWindow = true, bool cache = true);
  // A message to a window that is not registered is dropped.
  static WindowArg SendMessageToWindow(std::string_view wndKey, WndMessaeID messageID,
                                       const WindowArgs& message = {});
  static void SendMessageToAllWindow(WndMessaeID messageID, const WindowArgs& message = {});
  static bool IsHaveWnd(std::string_view key) { return bool(FindWindow(key)); }
  // The registered window, shown or hidden.
  static Ref<WndBase> FindWindow(std::string_view key);

  // Everything but the HUD and the tips; also empties the page stack.
  static void DestroyAllNormalWindows();
  static void DestroyAllNormalWindowsButMainPage();
  static void DestroyAllPopWindows();

  static Shared<engine::SpriteAtlas> GetAtlas(std::string_view atlasPath);
  static engine::Sprite GetSprites(std::string_view atlasPath, std::string_view spriteName);
  static void DestroyAtlas(std::string_view atlasPath);

  static void AsynLoadScene(std::string sceneName, Action<float> OnUpdata, Action<> OnComplete);
  // At the end of the frame, lets go of every loaded asset that nothing else uses. Only while the
  // manager runs.
  static void CleanMemory();

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnUpdate() override;

  void WndPush(Ref<WndBase> wnd);
  // Empty when there is no page to return to.
  Ref<WndBase> WndPop();

  void SetCurrentActiveWindow(Ref<WndBase> window);
  void RefrushCurrentActiveWindow();
  // The topmost window: of the guide, else the message boxes, else the pop-ups, else the pages.
  Ref<WndBase> GetLastWnd() const;
  Ref<WndBase> GetNormalRootCurrentWnd() const;
  bool CheckDepthMessageEmpty() const;
  // The corner notice does not count.
  bool CheckDepthPopEmpty() const;
  bool IsCurrNewbeeGuide() const;
  // Whether a text field is showing.
  bool IsHaveInputField() const;
  // Takes the window out of the registry, unless a newer copy has its key.
  void Unregister(const WndBase& window);
  // Destroys the first hidden page.
  void DestoryTempWindow();

  // For `blockTime` scaled seconds, or with 0 until unblocked. Exactly 0.3 shows no blocker.
  void BlockAllButtons(float blockTime);
  void UnBlockAllButtons();
  // For the caller to start.
  Sequence UnBlockAllButtons(float delay);
  bool GetIsBlockAllButton() const;

  // Fade the screen to black and back.
  void ShowSwithScreenAnimOpen(Action<> onCompleteEvent, float time);
  void ShowSwithScreenAnimClose(Action<> onCompleteEvent, float time);

  void SetCurrentWndKey(std::string_view key);
  void SetLastWndKey(std::string_view key);
  void SetLastUIBeforeReplay(std::string_view uiName);

  Ref<Object> LayerRoot(Enum_WindowType type) const;
  Ref<Object> GetNormalUIRoot() const { return go_depthRootNormal; }
  Ref<engine::LayoutRect> GetNormalRootRectTransform() const;
  Ref<Object> GetHUDTransform() const { return go_depthRootHUD; }
  void SetHUDGameObjcetToRoot(Ref<Object> hudChild);
  // Insets the pages at both sides, and takes that back.
  void AjustForWideScreen();
  void ResetForWideScreen();

  Ref<Object> go_depthRootHUD;
  Ref<Object> go_depthRootNormal;
  Ref<Object> go_depthRootPop;
  Ref<Object> go_depthRootGuide;
  Ref<Object> go_depthRootTips;
  Ref<Object> go_depthRootLoading;
  Ref<Object> go_depthRootMessageBox;
  Ref<Object> go_buttonBlock;
  Ref<Object> go_loadingIndicate;
  Ref<engine::Canvas> mCanvas;

  // All keys are kept without their extension.
  OrderedMap<std::string, Ref<WndBase>> dic_Windows;
  OrderedMap<std::string, Shared<engine::SpriteAtlas>> dic_atlas;
  std::string CurrentWndKey;
  std::string LastWndKey;
  std::string str_lastUIbeforeReplay;
  Ref<WndBase> currentActiveWindow;
  // The top is at the back.
  std::vector<StackEntry> wndStack;
  // While any does, the blocker stays: an old timer must not let a second page change begin.
  int animationsHoldingBlock = 0;

 private:
  Ref<WndBase> Open(const std::string& key, Enum_WindowType type, bool cache);
  Sequence LoadScene(std::string name, Action<float> on_progress, Action<> on_complete);
  void FadeBlocker(Color to, float seconds, Action<> done);
  void InsetPages(float units);
};

}  // namespace soccer
