/*
 * Runs the game's windows from opening to closing, along with the screen blocker, sprite atlases
 * and scene loads. ShowWindow takes a registered window or copies its template onto a layer,
 * initialises it, registers it if its type allows and makes it active; OnUpdate then sends the
 * cancel and page keys to that window. The registry, the page stack and the active window are
 * separate records holding references that can become empty when a window is destroyed, so they
 * are tested before use. Static functions that must not create a manager go through Existing, the
 * others through Instance.
 */
#include "foundation/windows/ui_manager.h"

#include <algorithm>
#include <array>

#include "engine/canvas/dropdown.h"
#include "engine/canvas/focus.h"
#include "engine/canvas/text_input.h"
#include "engine/canvas/tweens.h"
#include "engine/core/loaded_assets.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/platform/machine.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "foundation/assets/assets_factory.h"
#include "foundation/game_preferences.h"
#include "foundation/localization.h"
#include "foundation/tools/captures.h"
#include "foundation/tools/scene_objects.h"
#include "foundation/vorm_debug.h"
#include "gamedata/global_game_settings.h"

namespace soccer {
namespace {

using engine::AssetKey;

constexpr float kWidestPlainScreen = 1.78f;
constexpr float kWideScreenInset = 44;  // Clears a phone's notch and rounded corners.

// Compared with the registry's keys as whole strings, so an entry must be written just as AssetKey
// would leave it.
constexpr std::array<std::string_view, 8> kMainPages = {
    kMainMenuWindow,
    kNoticeWindow,
    "NotToBundle/UI/MainMenu/Main_HomePageDemo",
    "NotToBundle/UI/MainMenu/Main_HomePageDemoForApple",
    "NotToBundle/UI/MainMenu/Main_OnlinePlayApple",
    "NotToBundle/UI/MainMenu/Main_OnlinePlayGoogle",
    "NotToBundle/UI/MainMenu/Main_OthersUS",
    "NotToBundle/UI/MainMenu/Main_OfflinePlay"};

// Empty in a game without screens, where messages simply find no window.
Ref<ZOR_UIManager>& Existing() { return engine::InstanceSlot<ZOR_UIManager>(); }

// ShowWindow registers only these types. Windows of the other types are not found by key through
// it, so they get no messages and are copied afresh each time.
bool IsAddressable(Enum_WindowType type) {
  return type == Enum_WindowType::NormalWindow || type == Enum_WindowType::PopWindow ||
         type == Enum_WindowType::NewbeeGuide;
}

Ref<WndBase> LastWindowUnder(Object& root) {
  const auto windows = root.GetComponentsInChildren<WndBase>();
  return windows.empty() ? nullptr : windows.back();
}

// A window that differs on phones has a second template beside its first.
std::string TemplateFor(const std::string& key) {
  // Only the template changes: the window is still registered under the plain key, so callers use
  // one key on every platform.
  const std::string variant = key + "_Phone";
  return !GamePreferences::Instance().IsDesktop() &&
                 engine::Resources::Instance().Has(variant + ".xml")
             ? variant
             : key;
}

bool CancelPressed() {
  const engine::Input& input = engine::Input::Instance();
  return input.Pressed(engine::Key::Escape) || input.Pressed(engine::PadButton::kEast);
}

}  // namespace

ENGINE_COMPONENT(ZOR_UIManager);

ZOR_UIManager& ZOR_UIManager::Instance() {
  // Spawning has to run OnCreate, which fills the slot, before the next line dereferences it.
  if (!Existing()) engine::Spawn(kTemplate);
  return *Existing();
}

void ZOR_UIManager::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, go_depthRootHUD, go_depthRootNormal, go_depthRootPop, go_depthRootGuide,
                go_depthRootTips, go_depthRootLoading, go_depthRootMessageBox, go_buttonBlock,
                go_loadingIndicate);
}

void ZOR_UIManager::OnCreate() {
  // A second copy, such as one brought by a scene loaded again, removes itself before it touches
  // the slot or the shared settings.
  if (Existing()) return Destroy(GetObject());
  Existing() = this;
  GetObject().KeepAcrossScenes();
  mCanvas = GetObject().GetComponent<engine::Canvas>();
  engine::Machine::Current().keep_screen_awake = true;

  const Vec2 screen = engine::Screen::Instance().Size();
  if (screen.x / screen.y > kWidestPlainScreen) AjustForWideScreen();
  *Localization::currentLocalizationType = GlobalGameSettings::LanguageType();
  CommonTool::UpdateAllTextToCurrentLanguage();
  VormDebug::LogError("图片路径：{}", CommonTool::GetCaptureSavePath().string());
}

void ZOR_UIManager::OnUpdate() {
  // While a field or a list has the keys, they are not commands.
  if (engine::TextInput::AnyEditing() || engine::Dropdown::AnyOpen()) return;
  // Nor does a window that is on its way out take any.
  const auto group = currentActiveWindow
                         ? currentActiveWindow->GetObject().GetComponent<engine::CanvasGroup>()
                         : nullptr;
  if (group && !group->interactable) return;
  if (currentActiveWindow && CancelPressed()) currentActiveWindow->OnEscape();
  // OnEscape may have closed this window or changed the active one, so the reference is tested
  // again.
  if (currentActiveWindow) currentActiveWindow->OnClickQE();
}

Ref<WndBase> ZOR_UIManager::ShowWindow(std::string_view wndKey, const WindowArg& param,
                                       Enum_WindowType wndType, bool needFreshCurrWindow,
                                       bool cache) {
  VormDebug::Log("ShowWindow:   {}", wndKey);
  if (wndKey.empty()) {
    VormDebug::LogError("wndKey为空");
    return nullptr;
  }
  ZOR_UIManager& manager = Instance();
  // Brings the key to the form the registry uses, so a key given with its extension finds the same
  // window.
  const std::string key = AssetKey(wndKey);
  const Ref<WndBase> window = manager.Open(key, wndType, cache);
  if (!window) return nullptr;
  // Key and type are set before InitWindow, so the window already knows them if it closes itself
  // there. A reused window is initialised again as well.
  window->SetWndKey(key);
  window->SetWndType(wndType);
  window->InitWindow(param);
  if (!window) return nullptr;  // It had nothing to show, and closed itself.

  // Registering after InitWindow keeps out a window that closed itself. Showing A and then B
  // leaves CurrentWndKey at B and LastWndKey at A.
  if (IsAddressable(wndType)) {
    manager.dic_Windows.Set(key, window);
    manager.LastWndKey = std::exchange(manager.CurrentWndKey, key);
  }
  window->ActiveAnimRoot();
  // The main menu goes behind its siblings and is not made the active window here, even when
  // needFreshCurrWindow is true.
  if (key == kMainMenuWindow) {
    window->GetObject().SetAsFirstSibling();
  } else {
    window->GetObject().SetAsLastSibling();
    if (needFreshCurrWindow) manager.SetCurrentActiveWindow(window);
  }
  return window;
}

Ref<WndBase> ZOR_UIManager::Open(const std::string& key, Enum_WindowType type, bool cache) {
  // Without the cache a new copy is made even if one is registered, and ShowWindow then puts the
  // new one under the key. A reused window moves if another layer is asked for this time.
  if (const Ref<WndBase> cached = cache ? FindWindow(key) : nullptr) {
    Object& object = cached->GetObject();
    if (object.Parent() != LayerRoot(type)) object.SetParent(LayerRoot(type), Keep::kLocal);
    object.SetActive(true);
    return cached;
  }

  const Ref<Object> prototype = AssetsFactory::Load(TemplateFor(key));
  if (!prototype) {
    VormDebug::LogError("Can't find the asset in path:{}", key);
    return nullptr;
  }
  // A missing template is logged and gives an empty result, but a template without a window
  // component is a content error and throws.
  if (!prototype->GetComponent<WndBase>()) throw std::logic_error(key + " is not a window");
  const Ref<Object> copy = Instantiate(prototype, LayerRoot(type));
  return copy ? copy->GetComponent<WndBase>() : nullptr;
}

Ref<Object> ZOR_UIManager::LayerRoot(Enum_WindowType type) const {
  switch (type) {
    case Enum_WindowType::HUDWindow:
      return go_depthRootHUD;
    case Enum_WindowType::NormalWindow:
      return go_depthRootNormal;
    case Enum_WindowType::PopWindow:
      return go_depthRootPop;
    case Enum_WindowType::TipsWindow:
      return go_depthRootTips;
    case Enum_WindowType::LoadingWindow:
      return go_depthRootLoading;
    case Enum_WindowType::MessageBoxWindow:
      return go_depthRootMessageBox;
    case Enum_WindowType::NewbeeGuide:
      return go_depthRootGuide;
  }
  throw std::invalid_argument("no such window layer");
}

Ref<WndBase> ZOR_UIManager::FindWindow(std::string_view key) {
  return Existing() ? Existing()->dic_Windows.ValueOr(AssetKey(key)) : nullptr;
}

void ZOR_UIManager::Unregister(const WndBase& window) {
  if (dic_Windows.ValueOr(window.wndKey) == &window) dic_Windows.erase(window.wndKey);
}

WindowArg ZOR_UIManager::SendMessageToWindow(std::string_view wndKey, WndMessaeID messageID,
                                             const WindowArgs& message) {
  if (const Ref<WndBase> window = FindWindow(wndKey)) {
    return window->OnWindowMessage(messageID, message);
  }
  // The arguments are evaluated before the logger can check its filter, so this test saves looking
  // up the name for a hidden line.
  if (VormDebug::IsShown(DebugFilterType::TEST)) {
    VormDebug::LogWarning("wndKey:{} messageID:{}  :找不到这个窗口，窗口接受消息失败.", wndKey,
                          EnumName(messageID));
  }
  return {};
}

void ZOR_UIManager::SendMessageToAllWindow(WndMessaeID messageID, const WindowArgs& message) {
  if (!Existing()) return;
  for (const Ref<WndBase>& window : Existing()->dic_Windows.Values()) {
    // An entry can outlive its window, and a window that got the message earlier in the loop may
    // have closed this one.
    if (window) window->OnWindowMessage(messageID, message);
  }
}

void ZOR_UIManager::WndPush(Ref<WndBase> wnd) {
  // The window must exist, since its key is read here. That stored key is what lets WndPop open
  // the page again.
  wndStack.push_back({wnd, wnd->GetWndKey()});
  VormDebug::Log("wndStack.Count:{} 压入的窗口为:{}", wndStack.size(), wnd->GetWndKey());
}

Ref<WndBase> ZOR_UIManager::WndPop() {
  if (wndStack.empty()) return nullptr;
  StackEntry page = std::move(wndStack.back());
  // The entry leaves the stack before the page is opened again, so a page pushed while that
  // happens is not the one removed.
  wndStack.pop_back();
  if (!page.window) {
    VormDebug::Log("窗口对象为空重新创建");
    // The page comes back with default arguments: no parameter, on the normal layer and active. A
    // window that still exists is returned as it is, without being shown or initialised again.
    page.window = ShowWindow(page.key);
  }
  VormDebug::Log("wndStack.Count:{} 弹出的窗口为:{}", wndStack.size(), page.key);
  return page.window;
}

void ZOR_UIManager::SetCurrentActiveWindow(Ref<WndBase> window) {
  currentActiveWindow = window;
  if (window) VormDebug::Log("SetCurrentActiveWindow:{}", window->GetWndKey());
}

void ZOR_UIManager::RefrushCurrentActiveWindow() {
  currentActiveWindow = GetLastWnd();
  // On other platforms only the reference changes; OnSelect is for desktop.
  if (!currentActiveWindow || !GamePreferences::Instance().IsDesktop()) return;
  VormDebug::Log("刷新当前激活窗口:{}", currentActiveWindow->GetWndKey());
  currentActiveWindow->OnSelect();
}

Ref<WndBase> ZOR_UIManager::GetLastWnd() const {
  if (IsCurrNewbeeGuide()) return LastWindowUnder(*go_depthRootGuide);
  if (!CheckDepthMessageEmpty()) return LastWindowUnder(*go_depthRootMessageBox);
  if (!CheckDepthPopEmpty()) return LastWindowUnder(*go_depthRootPop);
  return GetNormalRootCurrentWnd();
}

Ref<WndBase> ZOR_UIManager::GetNormalRootCurrentWnd() const {
  return LastWindowUnder(*go_depthRootNormal);
}

bool ZOR_UIManager::CheckDepthMessageEmpty() const {
  return go_depthRootMessageBox->ChildCount() == 0;
}

bool ZOR_UIManager::CheckDepthPopEmpty() const {
  if (go_depthRootPop->ChildCount() == 0) return true;
  const auto shown = go_depthRootPop->GetComponentsInChildren<WndBase>();
  // The notice alone counts as empty. With a dialog beside it there are two windows, so the result
  // is false.
  return shown.size() == 1 && shown.front()->GetWndKey() == kNoticeWindow;
}

bool ZOR_UIManager::IsCurrNewbeeGuide() const { return go_depthRootGuide->ChildCount() > 0; }

// Only a page or a dialog holds typing that a refresh of the menus could disturb.
bool ZOR_UIManager::IsHaveInputField() const {
  return go_depthRootNormal->GetComponentInChildren<engine::TextInput>() ||
         go_depthRootPop->GetComponentInChildren<engine::TextInput>();
}

void ZOR_UIManager::DestroyAllNormalWindows() {
  const Ref<ZOR_UIManager> manager = Existing();
  if (!manager) return;
  for (const Ref<Object>& layer :
       {manager->go_depthRootNormal, manager->go_depthRootGuide, manager->go_depthRootPop,
        manager->go_depthRootMessageBox, manager->go_depthRootLoading}) {
    engine::DestroyChildrenNow(layer);
  }
  // Cleared after the layers, so windows can still find the registry while they are being
  // destroyed. CurrentWndKey, LastWndKey and the atlases are kept.
  manager->dic_Windows.clear();
  manager->wndStack.clear();
}

void ZOR_UIManager::DestroyAllNormalWindowsButMainPage() {
  const Ref<ZOR_UIManager> manager = Existing();
  if (!manager) return;
  // Walks a copy, because the loop erases from the registry and a closing window may take itself
  // out too. The key belongs to the copy and stays valid after the erase.
  for (const auto windows = manager->dic_Windows; const auto& [key, window] : windows) {
    if (std::ranges::find(kMainPages, key) != kMainPages.end()) continue;
    manager->dic_Windows.erase(key);
    if (window) DestroyNow(window->GetObject());
  }
}

void ZOR_UIManager::DestroyAllPopWindows() {
  const Ref<ZOR_UIManager> manager = Existing();
  if (!manager) return;
  engine::DestroyChildrenNow(manager->go_depthRootPop);
  for (const auto windows = manager->dic_Windows; const auto& [key, window] : windows) {
    // The windows just destroyed have left empty references, which the first test removes. The
    // second drops a pop-up that was living under another layer.
    if (!window || window->wndType == Enum_WindowType::PopWindow) manager->dic_Windows.erase(key);
  }
}

void ZOR_UIManager::DestoryTempWindow() {
  for (const Ref<Object>& page : go_depthRootNormal->Children()) {
    const Ref<WndBase> window = page->GetComponent<WndBase>();
    // Returns at once, so one call removes at most one page and the child list is not walked
    // further after it has changed.
    if (window && !page->Active()) return window->DestoryItSelfNow();
  }
}

void ZOR_UIManager::BlockAllButtons(float blockTime) {
  constexpr float kOnlyDropsFocus = 0.3f;
  if (GamePreferences::Instance().IsDesktop()) engine::Focus::Instance().Select(nullptr);
  // The comparison is exact, so the caller must pass the same float: 0.31 raises the blocker. A
  // negative time sets no timer, just like 0.
  if (blockTime == kOnlyDropsFocus) return;
  VormDebug::LogError("BlockAllButtons{}", blockTime);
  go_buttonBlock->SetActive(true);
  if (blockTime > 0) Start(UnBlockAllButtons(blockTime));
}

void ZOR_UIManager::UnBlockAllButtons() {
  // The request is dropped, not delayed. Whoever holds the block must lower the count first and
  // then call this again.
  if (animationsHoldingBlock > 0) return;
  VormDebug::Log("UnBlockAllButtons");
  go_buttonBlock->SetActive(false);
}

Sequence ZOR_UIManager::UnBlockAllButtons(float delay) {
  co_await Seconds(delay);
  UnBlockAllButtons();
}

bool ZOR_UIManager::GetIsBlockAllButton() const { return go_buttonBlock->Showing(); }

void ZOR_UIManager::ShowSwithScreenAnimOpen(Action<> onCompleteEvent, float time) {
  VormDebug::LogError("BlockAllButtons");
  go_buttonBlock->SetActive(true);
  go_loadingIndicate->SetActive(true);
  // The fade starts from the image's present colour, so it is made clear first. The blocker is
  // already active by then and covers the screen during the whole fade.
  go_buttonBlock->GetComponent<engine::Image>()->color = engine::colors::kClear;
  FadeBlocker(engine::colors::kBlack, time, std::move(onCompleteEvent));
}

void ZOR_UIManager::ShowSwithScreenAnimClose(Action<> onCompleteEvent, float time) {
  FadeBlocker(engine::colors::kClear, time, [this, onCompleteEvent] {
    VormDebug::LogWarning("UnBlockAllButtons");
    // The blocker goes off before the callback runs, so a callback that raises it again is not
    // undone.
    go_buttonBlock->SetActive(false);
    go_loadingIndicate->SetActive(false);
    Call(onCompleteEvent);
  });
}

void ZOR_UIManager::FadeBlocker(Color to, float seconds, Action<> done) {
  engine::TweenColor(go_buttonBlock->GetComponent<engine::Image>(), to, seconds)
      .OnComplete(std::move(done));
}

Shared<engine::SpriteAtlas> ZOR_UIManager::GetAtlas(std::string_view atlasPath) {
  const std::string key = AssetKey(atlasPath);
  auto& atlases = Instance().dic_atlas;
  // Only atlases that loaded are kept, so a missing one is looked for and reported again at each
  // call.
  if (const auto* cached = atlases.Find(key)) return *cached;
  const auto atlas = engine::SpriteAtlas::Load(key);
  if (atlas) {
    atlases.Set(key, atlas);
  } else {
    engine::ReportMissing("atlas", key);
  }
  return atlas;
}

engine::Sprite ZOR_UIManager::GetSprites(std::string_view atlasPath, std::string_view spriteName) {
  const auto atlas = GetAtlas(atlasPath);
  if (!atlas) {
    VormDebug::LogError("error:没有这个图集");
    return nullptr;
  }
  const engine::Sprite sprite = atlas->Find(spriteName);
  if (!sprite) {
    VormDebug::LogError("error:{}这个图集中没有{}这个精灵", atlasPath, spriteName);
    engine::ReportMissing("sprite", spriteName);
  }
  return sprite;
}

void ZOR_UIManager::DestroyAtlas(std::string_view atlasPath) {
  // Drops the manager's own reference; the next GetAtlas for this path loads it again.
  Instance().dic_atlas.erase(AssetKey(atlasPath));
}

void ZOR_UIManager::CleanMemory() {
  if (Existing() && Existing()->IsRunning()) engine::UnloadUnusedAssetsSoon();
}

void ZOR_UIManager::AsynLoadScene(std::string sceneName, Action<float> OnUpdata,
                                  Action<> OnComplete) {
  Instance().Start(Instance().LoadScene(sceneName, OnUpdata, OnComplete));
}

// The name and actions are taken by value because the sequence goes on over later frames, when the
// caller's own variables may be gone.
Sequence ZOR_UIManager::LoadScene(std::string name, Action<float> on_progress,
                                  Action<> on_complete) {
  const Shared<engine::SceneLoad> load = engine::Scene::Instance().Load(name);
  while (!load->done) {
    Call(on_progress, load->progress);
    co_await NextFrame();
  }
  // The loop ends without reporting the last value, so it is sent here. A load that is done at
  // once still gives one progress call, then the completion.
  Call(on_progress, load->progress);
  Call(on_complete);
}

// Stored in the same form that ShowWindow writes, so the two can be compared.
void ZOR_UIManager::SetCurrentWndKey(std::string_view key) { CurrentWndKey = AssetKey(key); }

void ZOR_UIManager::SetLastWndKey(std::string_view key) { LastWndKey = AssetKey(key); }

void ZOR_UIManager::SetLastUIBeforeReplay(std::string_view uiName) {
  str_lastUIbeforeReplay = AssetKey(uiName);
}

Ref<engine::LayoutRect> ZOR_UIManager::GetNormalRootRectTransform() const {
  return engine::RectOf(go_depthRootNormal);
}

void ZOR_UIManager::SetHUDGameObjcetToRoot(Ref<Object> hudChild) {
  CommonTool::AddGameObjectAtParent(go_depthRootHUD, hudChild);
}

void ZOR_UIManager::AjustForWideScreen() { InsetPages(kWideScreenInset); }

void ZOR_UIManager::ResetForWideScreen() { InsetPages(-kWideScreenInset); }

void ZOR_UIManager::InsetPages(float units) {
  const Ref<engine::LayoutRect> pages = GetNormalRootRectTransform();
  // Works on the present offsets, so calls add up. From zero, 44 units give a left offset of 44
  // and a right one of -44, making the pages 88 narrower; the negative call restores them, so each
  // inset needs one reset.
  pages->SetOffsets(pages->OffsetMin() + Vec2(units, 0), pages->OffsetMax() - Vec2(units, 0));
}

}  // namespace soccer
