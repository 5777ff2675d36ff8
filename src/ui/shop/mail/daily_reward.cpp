#include "ui/shop/mail/daily_reward.h"

#include "engine/canvas/layouts.h"
#include "foundation/analytics.h"
#include "foundation/audio_key.h"
#include "foundation/game_preferences.h"
#include "gamedata/shop_datas.h"
#include "net/servercalls/team_calls.h"
#include "ui/shell/menu_actions.h"
#include "ui/shell/services/adverticement_manager.h"
#include "ui/shop/goods.h"
#include "ui/toolkit/controls/steam_items.h"
#include "ui/toolkit/effects/small_animations.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

constexpr int kDaysInCycle = 30;
constexpr int kDaysInWeek = 7;
constexpr float kSlideSeconds = 0.25f;
constexpr float kBlinkSeconds = 0.3f;

// Counted from 0.
int Today() { return UserGlobalInfo::Instance().loginDays % kDaysInCycle; }
// The server keeps the flag up until today's reward is taken. Offline only the server could tell,
// so nothing is shown as taken that the cached profile cannot know of.
bool IsTodayTaken() {
  const UserGlobalInfo& user = UserGlobalInfo::Instance();
  return user.IsOnlineMode() && !user.isDailyFirstLogin;
}

void TakeReward(Ref<PopPanelBase> dialog, int multiple) {
  RequestGetDailyReward(multiple).doRequest([dialog](const protobuf::MailInfo& reward) {
    CreditMail(reward);
    UserGlobalInfo::Instance().isDailyFirstLogin = false;
    if (dialog) dialog->ShowDestroyAnim();
  });
}

}  // namespace

// One day of the calendar.
class ElementDailyRewardItemItem : public ElementElementBaseForSteamItem {
 public:
  void DescribeFields(FieldList& fields) override {
    ElementElementBaseForSteamItem::DescribeFields(fields);
    ENGINE_FIELDS(fields, textDay, icon, iconPulse, textDesc, gotGo, colorTitle,
                  img_highlightToday);
  }

  void SetItemIcon(int num, int day, protobuf::Enum_PriceType type) {
    icon->sprite = CoinSprite(type);
    UpdateUI(num, day);
  }

  void SetItemIcon(int num, int day, const protobuf::Equipment& equipment) {
    ShowItemIcon(*icon, equipment);
    UpdateUI(num, day);
  }

  Ref<Text> textDay, textDesc;
  Ref<Image> icon, img_highlightToday;
  Ref<ScaleAnimation> iconPulse;
  Ref<Object> gotGo;
  Color colorTitle;  // of today

 private:
  void UpdateUI(int num, int day) {
    const bool today = day == Today();
    textDesc->SetText(fmt::format("X{}", num));
    textDay->SetText(today ? Localization::GetText("今天")
                           : fmt::format("{}{}", day + 1, Localization::GetText("天")));
    gotGo->SetActive(day < Today() || (today && IsTodayTaken()));
    iconPulse->isCurrentStopScale = !today;
    SetShown(img_highlightToday, today);
    if (!today) return;
    textDay->color = colorTitle;
    engine::TweenAlpha(img_highlightToday, 0, kBlinkSeconds).SetLoops(-1, LoopMode::kYoyo);
  }
};
ENGINE_COMPONENT(ElementDailyRewardItemItem);
ENGINE_COMPONENT(DialogPopDailyRewardItem);

Ref<DialogPopDailyRewardItem> DialogPopDailyRewardItem::Show() {
  const auto dialog = Open<DialogPopDailyRewardItem>("NotToBundle/UI/Pop/PopDailyReward", kZero);
  dialog->InitItems();
  return dialog;
}

void DialogPopDailyRewardItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, itemList, btnReward, btnWatchAdReward);
}

void DialogPopDailyRewardItem::OnCreate() {
  PopPanelBase::OnCreate();
  const bool adverts = !IsDesktopEdition() &&
                       GamePreferences::Instance().enumPlatform != ENUM_SDK_PLATFORM::APPSTORE_EN;
  const bool online = UserGlobalInfo::Instance().IsOnlineMode();
  SetShown(btnWatchAdReward,
           adverts && online && AdverticementManager::IsAvailable() && !IsTodayTaken());
  // Opened again once today's reward is taken, the dialog only shows the calendar.
  if (IsTodayTaken()) {
    btnReward->GetObject().GetComponentInChildren<Text>(Hidden::kInclude)->SetKey("DAILY_TOMORROW");
    btnReward->on_click.Add(this, &DialogPopDailyRewardItem::ShowDestroyAnim);
    return;
  }
  // Offline, taking it asks for a login.
  btnReward->on_click.Add(this, [this] {
    if (RequireLogin()) TakeReward(this, 1);
  });
  btnWatchAdReward->on_click.Add(this, [this] {
    GA_Manager::Event("ClickWatchAD");
    AdverticementManager::ShowAD(true, [self = Ref(this)] { TakeReward(self, 2); }, true);
  });
}

void DialogPopDailyRewardItem::InitItems() {
  itemList->Clear();
  int day = 0;
  for (const auto& [id, reward] : IsDesktopEdition() ? ShopDatas::DictDailyRewardPackForSteam()
                                                     : ShopDatas::DictDailyRewardPack()) {
    const auto cell =
        itemList->Add<ElementDailyRewardItemItem>("NotToBundle/UI/Elements/UIDailyRewardItem");
    if (reward.attachmentType == "GOLDCOIN") {
      cell->SetItemIcon(reward.amount, day++, protobuf::GOLDCOIN);
    } else if (reward.attachmentType == "SILVERCOIN") {
      cell->SetItemIcon(reward.amount, day++, protobuf::SILVERCOIN);
    } else if (reward.attachmentType == "EQUIPMENT") {
      cell->SetItemIcon(reward.amount, day++, ShopDatas::Item(reward.propId));
    }
  }
  ScrollToThisWeek();
}

// Today's week in the middle row of the three in view: from where the calendar rests, with its
// first week at the top, the grid moves a row for each week after the second, and back by one for
// the first. A row is a cell and the gap below it, or each move would leave part of a week cut at
// the edge. The list gets room past its ends for that, or it would take the grid back.
void DialogPopDailyRewardItem::ScrollToThisWeek() {
  const int row = Today() / kDaysInWeek;
  VormDebug::Log(DebugFilterType::TEST, "Row Num:{}", row);
  const Ref<engine::GridLayout> grid = itemList->Content()->GetComponent<engine::GridLayout>();
  const Ref<LayoutRect> view = RectOf(itemList->GetObject()), content = RectOf(itemList->Content());
  const float shift = (grid->cell.y + grid->spacing.y) * static_cast<float>(row - 1);
  grid->padding.top = grid->padding.bottom = 0;
  engine::LayOutNow(GetObject());
  const float hidden = std::max(content->Height() - view->Height(), 0.f);
  grid->padding.top = std::max(-shift, 0.f);
  grid->padding.bottom = std::max(shift - hidden, 0.f);
  engine::LayOutNow(GetObject());
  const float travel = content->Height() - view->Height();
  itemList->GetObject().GetComponent<ScrollView>()->SetVerticalPosition(
      travel > 0 ? 1 - (grid->padding.top + shift) / travel : 1);
}

void DialogPopDailyRewardItem::ShowPopOutAnim(Vec3, Action<>) {
  BeginOpening();
  OnSelect();
  PlayAnimMoveVertical(MoveUIType::TOP_TO_CNETER, kSlideSeconds);
}

void DialogPopDailyRewardItem::ShowDestroyAnim() {
  if (!BeginClosing()) return;
  PlayUiSound(ENUM_AUDIO_KEY::弹出);
  PlayAnimMoveVertical(MoveUIType::CENTER_TO_TOP, kSlideSeconds, [this] { DestoryItSelfNow(); });
}

void DialogPopDailyRewardItem::OnSelect() { btnReward->Select(); }

}  // namespace soccer
