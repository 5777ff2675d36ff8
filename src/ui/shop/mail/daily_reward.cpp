#include "ui/shop/mail/daily_reward.h"

#include "engine/canvas/layouts.h"
#include "foundation/analytics.h"
#include "foundation/audio_key.h"
#include "foundation/game_preferences.h"
#include "gamedata/shop_datas.h"
#include "net/servercalls/team_calls.h"
#include "ui/shell/services/adverticement_manager.h"
#include "ui/shop/goods.h"
#include "ui/toolkit/controls/steam_items.h"
#include "ui/toolkit/effects/small_animations.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

constexpr int kDaysInCycle = 30;
constexpr int kDaysInWeek = 7;
constexpr int kWeeks = 5;
constexpr int kWeeksInView = 3;
constexpr float kSlideSeconds = 0.25f;
constexpr float kBlinkSeconds = 0.3f;

// Counted from 0.
int Today() { return UserGlobalInfo::Instance().loginDays % kDaysInCycle; }
// The server keeps the flag up until today's reward is taken.
bool IsTodayTaken() { return !UserGlobalInfo::Instance().isDailyFirstLogin; }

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
  SetShown(btnWatchAdReward, adverts && AdverticementManager::IsAvailable() && !IsTodayTaken());
  // Opened again once today's reward is taken, the dialog only shows the calendar.
  if (IsTodayTaken()) {
    btnReward->GetObject().GetComponentInChildren<Text>(Hidden::kInclude)->SetKey("DAILY_TOMORROW");
    btnReward->on_click.Add(this, &DialogPopDailyRewardItem::ShowDestroyAnim);
    return;
  }
  btnReward->on_click.Add(this, [this] { TakeReward(this, 1); });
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

// To the middle of the view, as far as the calendar's ends allow.
void DialogPopDailyRewardItem::ScrollToThisWeek() {
  engine::LayOutNow(GetObject());
  VormDebug::Log("Row Num:{}", Today() / kDaysInWeek);
  const float weeksAbove = static_cast<float>(Today() / kDaysInWeek - 1);
  itemList->GetObject().GetComponent<ScrollView>()->SetVerticalPosition(
      1 - std::clamp(weeksAbove / (kWeeks - kWeeksInView), 0.f, 1.f));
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
