/*
 * Chooses the tabs of the main menu and gives the pages in them their shared behaviour.
 * CSVManager::LoadMainMenuItems picks a set with the help of the IPv6 check, TabsOf maps that set
 * to a getter, and the settings object behind Instance() holds the tab lists. The page base class
 * reports page changes to the menu window and lets keys or pad buttons step between tabs. It
 * compares itself with MainViewUI::currentItemWnd before it acts as a tab, since a page may also
 * lie over another.
 */
#include "engine/input/input.h"
#include "gamedata/csv_manager.h"
#include "net/servercalls/game_url.h"
#include "ui/shell/main_menu/main_menu_ui_setting.h"
#include "ui/shell/main_menu/main_view_drag_page_panel_base.h"
#include "ui/shell/main_menu/main_view_ui.h"
#include "ui/toolkit/cross_platform_joy_stick.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

struct LoadedSetting : MainMenuUISetting {
  LoadedSetting() {
    // The base fields already exist when this constructor body runs, so the loader can fill them
    // in place and assetName can serve in the path.
    engine::LoadSettings<MainMenuUISetting>(
        fmt::format("AssetToBundle/Documents/Assets/{}", assetName), *this);
  }
};

MainMenuUISetting::Tabs TabsOf(CSVManager::MainMenuSet set) {
  using enum CSVManager::MainMenuSet;
  switch (set) {
    case kOffline:
      return MainMenuUISetting::GetOfflineMainMenuPanel();
    case kIpv6:
      return MainMenuUISetting::GetIPV6MainMenuPanel();
    case kStoreReview:
      return MainMenuUISetting::GetFakeReviewForIOS();
    case kDesktop:
      return MainMenuUISetting::GetSteamMainMenuPanel();
    case kDesktopOffline:
      return MainMenuUISetting::GetSteamOfflineMainMenuPanel();
    case kDesktopIpv6:
      return MainMenuUISetting::GetIPV6MainMenuPanelForSteam();
    case kStandard:
      // kStandard shares the return after the switch with any value that no case names.
      break;
  }
  return MainMenuUISetting::GetMainMenuPanel();
}

// 1 for the next tab, -1 for the previous one, or 0.
int PageKeyPressed() {
  const engine::Input& input = engine::Input::Instance();
  // Each bracket counts as 1 or 0, so next and previous together give 1 - 1 = 0, and E along with
  // the pad's button is still one step.
  return (input.Pressed(engine::Key::E) || CrossPlatformJoyStick::GetButtonDownNextPage()) -
         (input.Pressed(engine::Key::Q) || CrossPlatformJoyStick::GetButtonDownPrePage());
}

}  // namespace

void MainMenuPanel::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, listDragPanelItem); }

MainMenuUISetting& MainMenuUISetting::Instance() { return engine::Single<LoadedSetting>(); }

void MainMenuUISetting::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, currentChoice, offlineChoice, ipv6Choice, steamChoice, reviewForIOSChoice,
                offlineChoiceForSteam, ipv6ChoiceForSteam, listArrayDragPanelItem);
}

MainMenuUISetting::Tabs MainMenuUISetting::GetMainMenuPanel(int choice) {
  const std::vector<MainMenuPanel>& sets = Instance().listArrayDragPanelItem;
  if (choice >= std::ssize(sets)) {
    // A choice past the last set yields no tabs rather than an exception; with two sets, 2 is the
    // first to end here.
    VormDebug::LogError("读取--MainMenuUISetting--文件错误");
    return {};
  }
  Tabs tabs;
  for (const DragPanelItem& item : sets.at(choice).listDragPanelItem) {
    // Ids must be unique within a set, because they are the keys of the result; a repeat ends the
    // load with an exception.
    if (tabs.Find(item.Id)) throw std::invalid_argument("two tabs have the id " + item.Id);
    tabs.Set(item.Id, item);
  }
  return tabs;
}

std::vector<DragPanelItem> CSVManager::LoadMainMenuItems() {
  return TabsOf(ChooseMainMenuSet(GameURL::Instance().CheckIsIPV6())).Values();
}

void MainViewDragPagePanelBase::OnCreate() {
  DragPagePanelBase::OnCreate();
  OnCompleteChangePage.Add(this, &MainViewDragPagePanelBase::SetOnCompleteChangePage);
  // Subclasses bind their buttons in this virtual hook, which runs after the base panel's own
  // OnCreate.
  RegistButton();
}

void MainViewDragPagePanelBase::SetOnCompleteChangePage(int id, Ref<WndBase> wndBase) {
  SendToMainMenu(WndMessaeID::WndMessage_主页切页, {NewDragPanel{id, wndBase}});
}

void MainViewDragPagePanelBase::RegistReturnButtonAndTitle() {
  // Some tabs also serve as pages over another, and those need their way back.
  if (*MainViewUI::currentItemWnd != this) return PagePanelBase::RegistReturnButtonAndTitle();
  SendToMainMenu(WndMessaeID::WndMessage_主页显示切页标签隐藏返回按钮);
}

void MainViewDragPagePanelBase::OnSelect() {
  if (IsDesktopEdition()) DefaultSelect(GetObject().GetComponentInChildren<ButtonForSteam>());
}

void MainViewDragPagePanelBase::OnClickQE() {
  const int step = IsDesktopEdition() ? PageKeyPressed() : 0;
  if (step == 0 || *MainViewUI::currentItemWnd != this) return;
  if (const auto menu = ZOR_UIManager::FindWindow(kMainMenuWindow).As<MainViewUI>())
    menu->StepTab(step);
}

void MainViewDragPagePanelBase::OnEscape() {
  const auto menu = ZOR_UIManager::FindWindow(kMainMenuWindow).As<MainViewUI>();
  const int tab = *MainViewUI::currentMenuItemID;
  if (!menu || tab == 0 || *MainViewUI::currentItemWnd != this ||
      ZOR_UIManager::Instance().GetIsBlockAllButton())
    return DragPagePanelBase::OnEscape();
  // Stepping back by the tab's own number leads to tab 0: from tab 3 the step is -3.
  menu->StepTab(-tab);
}

}  // namespace soccer
