// The tabs, and the frame as pages open over them.
#include "engine/canvas/layouts.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/user_global_info.h"
#include "ui/shell/main_menu/free_coins.h"
#include "ui/shell/main_menu/main_menu_ui_setting.h"
#include "ui/shell/main_menu/main_view_ui.h"
#include "ui/toolkit/ui.h"
#include "ui/toolkit/widgets/ui_color.h"

namespace soccer {
namespace {

// Builds the tabs, slides from one tab's page to the next, and changes the frame as pages open
// over them. InitMenuItems loads the list, joins it into a ring and opens the first page; from
// then on a press or StepTab leads to OnClickItem. The current index, the current page and
// leaving_tab_ are shared by these steps, so a method that opens a page first calls FinishTabSlide
// to bring a running slide to its end. ShowPageFrame sets the frame for a page over a tab, and
// ShowTabFrame sets it back for the tabs.
constexpr char kAtlas[] = "AssetToBundle/IconAtlas/CUI2";
constexpr float kTabSlideSeconds = 0.3f;

// Only a reward that this edition can pay is news: the others page offers no other.
bool IsRewardDue(Enum_FREECOINTYPE kind) {
  return FreeCoins::IsOffered(kind) && FreeCoins::SecondsLeft(kind) <= 0;
}

// Goes by the title key and not by the index, so reordering the list is harmless but renaming a
// key is not. Tabs with other titles show no mark.
bool HasNews(const DragPanelItem& tab) {
  if (tab.TitleKEY == "主页") return UserGlobalInfo::Instance().checkHaveAchievementFinish();
  return tab.TitleKEY == "其它" &&
         (IsRewardDue(Enum_FREECOINTYPE::AD) || IsRewardDue(Enum_FREECOINTYPE::SNS_SHARE));
}

}  // namespace

void MainViewUI::InitMenuItems() {
  listMainMenuItem = CSVManager::LoadMainMenuItems();
  const int count = std::ssize(listMainMenuItem);
  // There may be more buttons than items, so all are hidden and the loop shows those in use. There
  // must not be fewer, or at() throws.
  for (const Ref<Button>& button : buttonsMenuItems) SetShown(button, false);
  // A single page leaves nothing to switch to, so its button is neither shown nor wired.
  for (int i = 0; count > 1 && i < count; ++i) {
    DragPanelItem& item = listMainMenuItem[i];
    // The ends meet: with 4 items, item 0 has item 3 on its left, from (0 + 4 - 1) % 4, and item 3
    // has item 0 on its right. Adding count keeps the sum from going below 0.
    item.LeftWndKey = listMainMenuItem[(i + count - 1) % count].WndKey;
    item.RightWndKey = listMainMenuItem[(i + 1) % count].WndKey;
    SetShown(buttonsMenuItems.at(i), true);
    buttonsMenuItems[i]->on_click.Add(this, [this, i] { OnClickItem(listMainMenuItem[i]); });
    DrawTab(i, false);
  }
  updateMainMenuRedIconTip();
  *currentMenuItemID = 0;
  if (count == 0) return;

  const Ref<WndBase> page = ZOR_UIManager::ShowWindow(listMainMenuItem[0].WndKey, listMainMenuItem);
  SetCurrentMenuPage(0, page);
  if (!page) return;
  // The tutorial may point at a button straight away.
  engine::LayOutNow(GetObject());
  engine::LayOutNow(page->GetObject());
  page->OnSelect();
  // The first page does not slide in, so it is told by hand what OnClickItem reports at the end of
  // a slide.
  page->OnAnimComplete();
  if (IsDesktopEdition()) page->OnSteamNewbeeGuide();
}

// Sets both looks in full, so a tab can be drawn in either state without undoing the other first.
void MainViewUI::DrawTab(int index, bool current) {
  const std::string& title = listMainMenuItem.at(index).TitleKEY;
  Object& tab = buttonsMenuItems.at(index)->GetObject();
  tab.SetLocalScale(Vec3(current ? 1.1f : 1));
  const Ref<Text> caption = tab.Find("Caption")->GetComponent<Text>();
  caption->SetKey(title);
  caption->color =
      UIColorManager::GetColor(current ? ENUM_COLOR_KEY::页字体 : ENUM_COLOR_KEY::页字体2);
  caption->style.size = current ? 21 : 20;
  // The sprite's name is built from the title key: 主页 gives Menu主页2 for the current tab and
  // Menu主页1 otherwise.
  imageMenuItems.at(index)->sprite =
      ZOR_UIManager::GetSprites(kAtlas, fmt::format("Menu{}{}", title, current ? 2 : 1));
  tab.Find("ImageBG")->GetComponent<Image>()->sprite =
      ZOR_UIManager::GetSprites(kAtlas, current ? "common_tap_02" : "common_tap_01");
}

void MainViewUI::updateMainMenuRedIconTip() {
  for (size_t i = 0; i < listMainMenuItem.size(); ++i) {
    buttonsMenuItems.at(i)->GetObject().Find("ImageTip")->SetActive(HasNews(listMainMenuItem[i]));
  }
}

void MainViewUI::SetCurrentMenuPage(int id, Ref<WndBase> newWnd) {
  // The old tab is drawn plain before the new one is marked. At the start both are 0, and in the
  // other order the only current tab would end up plain.
  DrawTab(std::exchange(*currentMenuItemID, id), false);
  DrawTab(id, true);
  *currentItemWnd = newWnd;
  GlobalGameSettings::SetMainMenuSavePage(id);
}

void MainViewUI::OnClickItem(const DragPanelItem& item) {
  // The Id must be the item's index in listMainMenuItem, written as a number, since the drawing
  // and the saved page both use it so.
  const int index = engine::ParseNumber<int>(item.Id).value();
  if (index == *currentMenuItemID) return;
  FinishTabSlide();
  ZOR_UIManager::Instance().BlockAllButtons(kTabSlideSeconds);
  const Ref<WndBase> page = ZOR_UIManager::ShowWindow(item.WndKey, listMainMenuItem);
  // If no page opens, the current tab and its page stay as they are.
  if (!page) return;
  page->PlayAnimMoveHorizontal(MoveUIType::RIGHT_TO_CNETER, kTabSlideSeconds,
                               [page] { page->OnAnimComplete(); });
  // Taken before SetCurrentMenuPage puts the new page in currentItemWnd.
  leaving_tab_ = *currentItemWnd;
  SetCurrentMenuPage(index, page);
  if (!leaving_tab_) return;
  // The old page is still visible while it slides out, so it must stop taking input now.
  leaving_tab_->GetObject().GetOrAddComponent<CanvasGroup>()->interactable = false;
  leaving_tab_->PlayAnimMoveVertical(MoveUIType::CENTER_TO_BOTTOM, kTabSlideSeconds,
                                     [old = leaving_tab_] { old->DestoryItSelfNow(); });
}

void MainViewUI::FinishTabSlide() {
  if (!leaving_tab_) return;
  if (*currentItemWnd) engine::CompleteTweens((*currentItemWnd)->go_AnimRoot);
  // Checked again, as finishing the new page's slide runs its end handler, which could have closed
  // the old page.
  if (leaving_tab_) engine::CompleteTweens(leaving_tab_->go_AnimRoot);
}

void MainViewUI::StepTab(int step) {
  if (leaving_tab_ || !go_rootToggleButtons->Active() ||
      ZOR_UIManager::Instance().GetIsBlockAllButton())
    return;
  const int count = std::ssize(listMainMenuItem);
  // With 4 tabs, -1 from tab 0 gives (0 - 1 + 4) % 4, which is tab 3, and +1 from tab 3 gives tab
  // 0.
  OnClickItem(listMainMenuItem.at((*currentMenuItemID + step + count) % count));
}

void MainViewUI::OpenOverTab(const WindowArgs& request) {
  constexpr size_t kMostArguments = 4;
  FinishTabSlide();
  go_rootToggleButtons->SetActive(false);
  go_rootBG->SetActive(false);
  const auto tab = currentItemWnd->As<PagePanelBase>();
  if (!tab || request.empty() || request.size() > kMostArguments) return;
  tab->ShowSubPageWithAnim(request.Get<std::string>(0), request.Get<Action<>>(1), request[2],
                           request.Get(3, false));
}

// Opens over the page in front, which may itself lie over a tab; OpenOverTab always asks the tab's
// own page.
void MainViewUI::OpenOverFrontPage(const std::string& key) {
  FinishTabSlide();
  const ZOR_UIManager& manager = ZOR_UIManager::Instance();
  auto page = ZOR_UIManager::FindWindow(manager.CurrentWndKey).As<PagePanelBase>();
  // The current key may be a dialog's, or still the menu's own.
  if (!page || !page->IsRunning()) page = manager.GetNormalRootCurrentWnd().As<PagePanelBase>();
  if (page) page->ShowSubPageWithAnim(key);
}

void MainViewUI::OnGotoSubPage(const std::string& subPageWnd) {
  // Return actions are only ever added elsewhere here, so those of the former page would run along
  // with the new ones.
  button_subPageReturn->on_click.Clear();
  OpenOverTab({subPageWnd});
}

void MainViewUI::RegistReturnButtonAndTitle(Action<> returnEvent, const std::string& titleKey) {
  AddReturnButtonEvent(std::move(returnEvent));
  // Without a key the title is blanked, or the former page's would remain.
  titleKey.empty() ? text_subPageTitle->SetText("") : text_subPageTitle->SetKey(titleKey);
  ShowPageFrame();
}

void MainViewUI::AddReturnButtonEvent(Action<> returnEvent) {
  button_subPageReturn->on_click.Add(this, std::move(returnEvent));
}

void MainViewUI::ShowPageFrame() {
  // The return button stands where the team does. The tabs go with the background, whichever way
  // the page came: a tab chosen under a page would slide in under it.
  go_rootReturnButtonAndTitle->SetActive(true);
  go_rootTeamInfo->SetActive(false);
  go_rootToggleButtons->SetActive(false);
  go_rootBG->SetActive(false);
  PlayRightAndLowButtonsAnim(false);
}

void MainViewUI::ShowTabFrame() {
  const bool online = UserGlobalInfo::Instance().IsOnlineMode();
  buttonAddDrink->left = buttonIcon;
  go_rootTeamInfo->SetActive(true);
  go_rootBG->SetActive(true);
  // Matches InitMenuItems, which shows no buttons for a single page.
  go_rootToggleButtons->SetActive(listMainMenuItem.size() > 1);
  // Offline, the return button stays beside the team and leads to logging out; online, the tabs
  // have nothing to return to.
  go_rootReturnButtonAndTitle->SetActive(!online);
  text_subPageTitle->SetText("");
  PlayRightAndLowButtonsAnim(online);
  if (!online) AddReturnButtonEvent([] { SendToMainMenu(WndMessaeID::WndMessage_主页退出登陆); });
}

void MainViewUI::LinkTopBarTo(Ref<Selectable> control) {
  if (!control || !IsDesktopEdition()) return;
  // Any other control finds the bar by itself, after whatever of its page lies between.
  if (control->navigation == engine::Navigation::kExplicit && !control->up)
    control->up = buttonAddDrink;
  for (const Ref<Button>& button :
       {buttonAddDrink, buttonIcon, buttonAddSilverCoin, buttonMail, button_subPageReturn}) {
    // A later call moves all five links to its own control, whereas an up link the page has set
    // itself is kept.
    button->down = control;
  }
}

}  // namespace soccer
