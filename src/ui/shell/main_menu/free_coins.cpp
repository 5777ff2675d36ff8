/*
 * Pays out two timed rewards, one for an advert and one for a share, and drives the menu button
 * that counts down to them. The time of the last reward and the waiting coins live in
 * UserGlobalInfo, so each screen works from the same state. A reward is requested from the server,
 * and its reply goes to the caller's handler. The button's ProcessReward takes such a reply,
 * restarts the wait, books the gold and runs the clock again.
 */
#include "ui/shell/main_menu/free_coins.h"

#include "foundation/analytics.h"
#include "foundation/tools/time.h"
#include "gamedata/const_value.h"
#include "gamedata/user_global_info.h"
#include "net/servercalls/team_calls.h"
#include "ui/shell/menu_actions.h"
#include "ui/shell/services/adverticement_manager.h"
#include "ui/shell/services/share_service_manager.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

using enum Enum_FREECOINTYPE;

constexpr float kBookingDelay = 1;  // seconds

int64_t Now() {
  return static_cast<int64_t>(CommonTool::ConvertDateTimeToInt(CommonTool::LocalNow()));
}

// Returns a reference, so that SecondsLeft reads and MarkCollected writes the same field.
uint64_t& LastRewardTime(Enum_FREECOINTYPE kind) {
  UserGlobalInfo& user = UserGlobalInfo::Instance();
  return kind == AD ? user.lastAdRewardTime : user.lastSnsShareRewardTime;
}

}  // namespace

bool FreeCoins::IsOffered(Enum_FREECOINTYPE kind) {
  return kind == AD ? AdverticementManager::IsAvailable() : ShareServiceManager::IsAvailable();
}

int FreeCoins::Interval(Enum_FREECOINTYPE kind) {
  const ConstValue& constants = ConstValue::Instance();
  return kind == AD ? constants.adRewardInterval : constants.snsShareRewardInterval;
}

int FreeCoins::SecondsLeft(Enum_FREECOINTYPE kind) {
  // The stored time is unsigned, and the cast keeps the subtraction signed. With an interval of
  // 3600, a reward taken 600 seconds ago leaves 3000, and one taken 5000 seconds ago gives -1, not
  // -1400.
  const int64_t waited = Now() - static_cast<int64_t>(LastRewardTime(kind));
  return static_cast<int>(std::max<int64_t>(Interval(kind) - waited, -1));
}

int& FreeCoins::WaitingCoins(Enum_FREECOINTYPE kind) {
  UserGlobalInfo& user = UserGlobalInfo::Instance();
  return kind == AD ? user.adCoins : user.shareCoins;
}

void FreeCoins::MarkCollected(Enum_FREECOINTYPE kind) {
  LastRewardTime(kind) = Now();
  WaitingCoins(kind) = 0;
}

void FreeCoins::BookGold(const std::string& reply, float delay) {
  const uint64_t total =
      CommonTool::GetLocalObjFromBytes<protobuf::PlayerInfoProtoc>(reply).goldcoins();
  // The timer belongs to the window manager and captures only the decoded total, so it needs
  // neither the reply nor the button when it fires.
  ZOR_UIManager::Instance().CallAfter(delay, [total] {
    UserGlobalInfo::Instance().SetGoldCoin(total, Enum_CoinsOp::EVALUATE);
    SendToMainMenu(WndMessaeID::WndMessage_主页更新红色标记);
  });
}

std::string FreeCoins::ClockText(int seconds) {
  // 3725 seconds give 01:02:05.
  return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

void FreeCoins::WatchAdvert(OnReply on_reply) {
  if (!RequireLogin()) return;
  GA_Manager::Event("ClickWatchAD");
  AdverticementManager::ShowAD(
      true,
      [on_reply] {
        // The mode is checked when the advert calls back, since the user may have gone offline
        // since the click.
        if (UserGlobalInfo::Instance().IsOnlineMode()) RequestGetAdCoins().doRequest(on_reply);
      },
      true);
}

void FreeCoins::ConcludeShare(int code, OnReply on_reply) {
  if (!UserGlobalInfo::Instance().IsOnlineMode()) return;
  if (code == kShareFailed) MessageBox::ShowMessageBox("分享失败");
  if (code == kShareCancelled) MessageBox::ShowMessageBox("取消分享");
  // A code that is none of the three ends here without a message.
  if (code != kShareSucceeded) return;
  MessageBox::ShowMessageBox("分享成功");
  RequestGetShareCoins().doRequest(std::move(on_reply));
}

ENGINE_COMPONENT(ElementMenuItemSampleItem);

void ElementMenuItemSampleItem::DescribeFields(FieldList& fields) {
  ElementElementBaseForSteamItem::DescribeFields(fields);
  ENGINE_FIELDS(fields, goClock, goGold, textInfo);
}

void ElementMenuItemSampleItem::SetTimeLeft(int seconds, int coins) {
  rewardTimeLeft = seconds;
  gold = coins;
  RestartClock();
}

void ElementMenuItemSampleItem::ProcessReward(const std::string& reply, Enum_FREECOINTYPE kind) {
  // The server answers with the wait in this field. `gold` is kept: the next reward pays as much,
  // and the button shows it again once the wait is over.
  rewardTimeLeft = static_cast<int>(
      CommonTool::GetLocalObjFromBytes<protobuf::PlayerInfoProtoc>(reply).diamonds());
  FreeCoins::MarkCollected(kind);
  FreeCoins::BookGold(reply, kBookingDelay);
  RestartClock();
  // Has to follow RestartClock, which stops the sequences already running and would end this one
  // too.
  if (IsRunning()) Start(HideCollectedCoins());
}

void ElementMenuItemSampleItem::RestartClock() {
  StopSequences();
  // While the button is not running no clock starts; OnEnable comes back here and goes on from the
  // seconds left.
  if (IsRunning()) Start(RunClock());
}

Sequence ElementMenuItemSampleItem::RunClock() {
  while (rewardTimeLeft > 0) {
    goGold->SetActive(false);
    goClock->SetActive(true);
    // Counts down before it writes: with 10 left the first text is 00:00:09, and 00:00:00 stands
    // for a second before the coins appear.
    textInfo->SetText(FreeCoins::ClockText(--rewardTimeLeft));
    co_await Seconds(1);
  }
  if (gold > 0) {
    goGold->SetActive(true);
    goClock->SetActive(false);
    textInfo->SetText(fmt::format("x{}", gold));
  } else if (rewardTimeLeft == 0 && gold == 0) {
    goGold->SetActive(false);
    goClock->SetActive(false);
    textInfo->SetText("");
  }
  // Otherwise (a wait that ran out before this showing, with nothing to collect) the button keeps
  // the look it has.
}

Sequence ElementMenuItemSampleItem::HideCollectedCoins() {
  // The same delay as the booking, so the coins leave the button about when the total changes.
  co_await Seconds(kBookingDelay);
  goGold->SetActive(false);
  // A clock that is counting writes its own text again.
  if (rewardTimeLeft <= 0) textInfo->SetText("");
}

}  // namespace soccer
