/*
 * Wires the tab's buttons and runs a countdown for each of the two free-coin rewards. RegistButton
 * decides which buttons show and what each does, while InitWindow works out the badge amounts and
 * then starts the clocks. A reward ends in the reply made by Booking, which marks it collected,
 * books the gold and restarts both clocks if the page still runs. The clocks read coinsShown, so
 * it has to be filled before they start.
 */
#include "ui/shell/pages/main_view_others.h"

#include <algorithm>

#include "engine/platform/machine.h"
#include "foundation/analytics.h"
#include "gamedata/user_global_info.h"
#include "net/servercalls/http_request_base.h"
#include "ui/lobby/account/account_dialogs.h"
#include "ui/shell/menu_actions.h"
#include "ui/shell/page_keys.h"
#include "ui/shell/services/base_sdk_platform.h"
#include "ui/shell/services/share_service_manager.h"
#include "ui/shop/mail/daily_reward.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

using enum Enum_FREECOINTYPE;

// Positions in buttonArray, so the page's data has to list its buttons in this order. RegistButton
// leaves kSpare alone.
enum Slot { kSettings, kOtherGame, kSpare, kRating, kDailyReward, kCredits, kAdvert, kShare };

}  // namespace

ENGINE_COMPONENT(MainViewOthers);

void MainViewOthers::DescribeFields(FieldList& fields) {
  MainViewDragPagePanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, buttonArray, otherGameLink, adCoins, shareCoins, textAdCoins,
                textShareCoins, textAdRewardTimeLeft, textShareRewardTimeLeft, buttonMakeAccount,
                buttonChangePassword, extrasRow);
}

void MainViewOthers::RegistButton() {
  // The handler is added to a hidden button too; `available` decides only whether it can be seen.
  const auto offer = [this](Ref<Button> button, bool available, Action<> action) {
    SetShown(button, available);
    button->on_click.Add(this, std::move(action));
  };
  offer(buttonArray.at(kSettings), true, [] { OpenFromTab(PageKeys::kSettings); });
  offer(buttonArray.at(kOtherGame), !otherGameLink.empty(), [this] {
    GA_Manager::Event("ClickDownOther");
    engine::Machine::Current().OpenLink(otherGameLink);
  });
  offer(buttonArray.at(kRating), CanRateGame(), RateGame);
  offer(buttonArray.at(kDailyReward), true, [] { DialogPopDailyRewardItem::Show(); });
  offer(buttonArray.at(kCredits), true, [] {
    GA_Manager::Event("ClickDeveloperButton");
    OpenFromTab(PageKeys::kCredits);
  });
  offer(buttonArray.at(kAdvert), FreeCoins::IsOffered(AD),
        [this] { FreeCoins::WatchAdvert(Booking(AD)); });
  offer(buttonArray.at(kShare), FreeCoins::IsOffered(SNS_SHARE), [this] {
    // Asked before the event is sent, so a click that is turned away for want of a login is not
    // counted as a share.
    if (!RequireLogin()) return;
    GA_Manager::Event("ClickShare");
    ShareServiceManager::Instance().ShareMenu(
        Localization::GetText("描述2"), "",
        [book = Booking(SNS_SHARE)](int code) { FreeCoins::ConcludeShare(code, book); });
  });

  // The desktop logs in as a guest only, so there a named account would be lost to its owner.
  const bool has_accounts = UserGlobalInfo::Instance().IsOnlineMode() && !IsDesktopEdition();
  offer(buttonMakeAccount, has_accounts && *BaseSDKPlatform::isGuest,
        [this] { DialogPopGuestToAccountItem::Show(buttonMakeAccount->GetRect().WorldCenter()); });
  offer(buttonChangePassword, has_accounts && !HttpRequestBase::PASSWORD->empty(), [this] {
    DialogPopModifyPasswordItem::Show(buttonChangePassword->GetRect().WorldCenter());
  });
  // Has to follow the offers above, because it looks at which tiles they left active. With none
  // active, any_of gives false and the whole row goes.
  extrasRow->SetActive(std::ranges::any_of(extrasRow->Children(),
                                           [](const Ref<Object>& tile) { return tile->Active(); }));
}

void MainViewOthers::InitWindow(const WindowArg& param) {
  MainViewDragPagePanelBase::InitWindow(param);
  // What each badge shows once its clock has run out, kept after the coins are collected: the
  // next reward pays as much again.
  for (const Enum_FREECOINTYPE kind : {AD, SNS_SHARE}) {
    const int coins = FreeCoins::WaitingCoins(kind);
    // Offline the amount is 0, which makes RunClock keep the badge hidden even when no time is
    // left. The kinds index an array of two, so their values must stay 0 and 1.
    coinsShown[static_cast<int>(kind)] = UserGlobalInfo::Instance().IsOnlineMode() ? coins : 0;
  }
  textAdCoins->SetText(fmt::format("X{}", coinsShown[static_cast<int>(AD)]));
  textShareCoins->SetText(fmt::format("X{}", coinsShown[static_cast<int>(SNS_SHARE)]));
  RestartClocks();
}

void MainViewOthers::OnInterstisialsLoaded() {
  if (msgBox) msgBox->DestoryItSelfNow();
}

WindowArg MainViewOthers::OnWindowMessage(WndMessaeID messageID, const WindowArgs&) {
  // The message carries no result code here; its arrival alone counts as a successful share.
  if (messageID == WndMessaeID::其他界面_获得分享金币) OnEventShareResult(kShareSucceeded);
  return {};
}

void MainViewOthers::OnEventShareResult(int code) {
  FreeCoins::ConcludeShare(code, Booking(SNS_SHARE));
}

FreeCoins::OnReply MainViewOthers::Booking(Enum_FREECOINTYPE kind) {
  // The reply may come after the page has closed, so the page is tested before use. The reward is
  // marked and its gold booked either way.
  return [page = Ref(this), kind](const std::string& reply) {
    FreeCoins::MarkCollected(kind);
    FreeCoins::BookGold(reply, kind == AD ? 1 : 3);
    if (page && page->IsRunning()) page->RestartClocks();
  };
}

void MainViewOthers::RestartClocks() {
  VormDebug::Log("advert reward in {} s, share reward in {} s", FreeCoins::SecondsLeft(AD),
                 FreeCoins::SecondsLeft(SNS_SHARE));
  // Clocks from an earlier start are stopped first, or two loops would write to the same text.
  StopSequences();
  Start(RunClock(AD, adCoins, textAdRewardTimeLeft));
  Start(RunClock(SNS_SHARE, shareCoins, textShareRewardTimeLeft));
}

// Reads the time left once and then counts by waiting. With 3 seconds left it shows 2, 1 and 0, a
// second each, then clears the text and brings back the badge. With none left the loop is skipped
// and the badge shows at once.
Sequence MainViewOthers::RunClock(Enum_FREECOINTYPE kind, Ref<Object> badge, Ref<Text> clock) {
  for (int left = FreeCoins::SecondsLeft(kind); left > 0;) {
    badge->SetActive(false);
    clock->SetText(FreeCoins::ClockText(--left));
    co_await Seconds(1);
  }
  clock->SetText("");
  badge->SetActive(coinsShown[static_cast<int>(kind)] > 0);
}

}  // namespace soccer
