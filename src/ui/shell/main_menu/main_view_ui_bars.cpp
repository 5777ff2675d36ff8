// The top bar, and the buttons and hints along the bottom.
#include "engine/canvas/focus.h"
#include "foundation/analytics.h"
#include "foundation/game_preferences.h"
#include "foundation/tools/time.h"
#include "gamedata/const_value.h"
#include "gamedata/ratings.h"
#include "gamedata/user_global_info.h"
#include "net/global_game_manager.h"
#include "net/servercalls/account_calls.h"
#include "ui/shell/main_menu/free_coins.h"
#include "ui/shell/main_menu/main_view_ui.h"
#include "ui/shell/menu_actions.h"
#include "ui/shell/page_keys.h"
#include "ui/shell/services/share_service_manager.h"
#include "ui/shop/mail/mail_dialog.h"
#include "ui/shop/store/silver_exchange.h"
#include "ui/team/dialogs/drink_dialog.h"
#include "ui/team/dialogs/team_name_dialog.h"
#include "ui/toolkit/controls/key_icons.h"
#include "ui/toolkit/tips.h"
#include "ui/toolkit/ui.h"
#include "ui/toolkit/widgets/team_widgets.h"

namespace soccer {
namespace {

// Fills the top bar, wires its buttons, and runs the button groups, the key hints and the matching
// clock. The figures come from UserGlobalInfo, while the shown fields remember what each counter
// last displayed. InitUIText therefore has to seed those fields before an Update method can count
// a change from them. InitBottomButtons likewise has to note where the groups rest before
// PlayRightAndLowButtonsAnim slides them. On desktop the hints take the place of the groups, so
// the code for the buttons returns early there. The enum gives each button's index in
// buttonsBottom, so its order must match that list.
enum BottomButton {
  kTeam,
  kStatistics,
  kAchievements,
  kReplays,
  kCredits,
  kSettings,
  kShop,
  kTransferMarket,
  kRating,
  kShare,
  kAdvert
};

constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerDay = 86400;

Vec3 CentreOf(Ref<Component> part) { return RectOf(part)->WorldCenter(); }

// The difference is taken in signed numbers, since an unsigned one would wrap for a time already
// past. With now at 1000, a time of 1600 gives 600 and a time of 400 gives 0.
int64_t SecondsUntil(uint64_t time) {
  const auto now = static_cast<int64_t>(CommonTool::ConvertDateTimeToInt(CommonTool::LocalNow()));
  return std::max<int64_t>(static_cast<int64_t>(time) - now, 0);
}

// The sign is written either way, so 50 reads +50. Callers leave out a change of 0, which would be
// drawn as a loss.
void ShowChange(int64_t change, Vec3 at) {
  const bool gain = change > 0;
  Tips::ShowTips(fmt::format("{:+}", change), at,
                 gain ? Tips::MOVETYPE::MOVE_TO_UP : Tips::MOVETYPE::MOVE_TO_DOWN)
      ->SetColor(ThemeColor(gain ? "good" : "accent"));
}

// Shows a counter's new value; a change is heard, and shown as a tip beside it.
void UpdateCounter(Ref<Text> counter, int64_t& shown, int64_t value, ENUM_AUDIO_KEY sound) {
  // The exchange stores the new value and hands back the old one in a single step: with 120 shown
  // and 150 coming in, change is 30 and shown is 150 afterwards.
  const int64_t change = value - std::exchange(shown, value);
  counter->SetText(GroupedNumber(value));
  // The text is already written here, so a repeated value redraws the number without sound or tip.
  if (change == 0) return;
  PlayUiSound(sound);
  // From just below the bar, or a rising tip would leave the screen at once.
  if (counter->IsRunning())
    ShowChange(change, counter->GetObject().Parent()->TransformPoint({-40, -56, 0}));
}

int64_t EnergyDrinks() {
  return UserGlobalInfo::Instance().GetAttackPropNumFromPropId(
      ConstValue::Instance().itemEngryDrinkID);
}

}  // namespace

// Each handler works out its button's centre at the click and not here, so a dialog opens from
// where the button stands by then.
void MainViewUI::InitTopButtons() {
  buttonIcon->on_click.Add(this, [this] {
    if (GamePreferences::Instance().isKorvel) {
      // The button looks usable until its first press, which opens no dialog and switches it off.
      buttonIcon->interactable = false;
      return;
    }
    DialogPopCreateTeamItem::showPopCreateTeam(CentreOf(buttonIcon));
  });
  buttonAddDrink->on_click.Add(
      this, [this] { DialogPopDrinkItem::ShowPopDrink(CentreOf(buttonAddDrink)); });
  buttonAddSilverCoin->on_click.Add(
      this, [this] { DialogPopBuySilverCoinsItem::Show(CentreOf(buttonAddSilverCoin)); });
  buttonMail->on_click.Add(this,
                           [this] { DialogPopNotificationItem::ShowPop(CentreOf(buttonMail)); });
  buttonCancelMatching->on_click.Add(this, [this] {
    // The room is left before the menu's own handler hears that matching has stopped.
    GlobalGameManager::LeaveRoom();
    OnWindowMessage(WndMessaeID::WndMessage_主页匹配停止, {});
  });
}

// Seeds the shown values directly and not through UpdateCounter, so filling the bar makes no sound
// and no tips. Left at 0, they would make the first update report the whole balance as a gain.
void MainViewUI::InitUIText() {
  UserGlobalInfo& user = UserGlobalInfo::Instance();
  ShowKorvelTeamName();
  textNickName->SetLiteral(user.str_myNick);
  ShowTeamAbility();
  ShowTeamIcon(user.myTeamIcon, user.myTeamIconFrame);
  shownGold_ = static_cast<int64_t>(user.GoldCoins);
  shownSilver_ = static_cast<int64_t>(user.SilverCoins);
  shownDrinks_ = EnergyDrinks();
  ShowCounters();
  CheckTextMailNumPlayAnim(static_cast<int>(user.myMailDict.size()));

  ShowVipBadge();
  // A user without VIP still sees the badge, in its disabled form, but not the time left. Desktop
  // shows neither.
  SetShown(imageVip, !IsDesktopEdition());
  SetShown(textVipLeftTime, user.isVip && !IsDesktopEdition());
  ShowVipTimeLeft();
}

// That edition's team has one name, in the player's language.
void MainViewUI::ShowKorvelTeamName() {
  if (!GamePreferences::Instance().isKorvel) return;
  UserGlobalInfo& user = UserGlobalInfo::Instance();
  // GetText answers in the language of the moment, so the name must be set again after a change of
  // language, which ShowLanguageTexts does.
  user.SetTeamName(Localization::GetText("我的球队"));
  textNickName->SetLiteral(user.str_myNick);
}

void MainViewUI::ShowLanguageTexts() {
  ShowKorvelTeamName();
  ShowCounters();
  ShowVipTimeLeft();
}

// Draws from the shown values and not from UserGlobalInfo. A balance that has changed there but
// has not yet come through an Update method keeps its sound and tip for that call.
void MainViewUI::ShowCounters() {
  textGold->SetText(GroupedNumber(shownGold_));
  textSilver->SetText(GroupedNumber(shownSilver_));
  textEnergyNum->SetText(GroupedNumber(shownDrinks_));
}

void MainViewUI::ShowVipTimeLeft() {
  const int64_t left = SecondsUntil(UserGlobalInfo::Instance().vipOverDueTime);
  // Both divisions round down: 180000 seconds read as 2 days, and 86399 as 23 hours. In the last
  // hour, and once the time is past, the text says 0 hours.
  textVipLeftTime->SetText(left >= kSecondsPerDay
                               ? Localization::Format("vip剩余天数", left / kSecondsPerDay)
                               : Localization::Format("vip剩余小时", left / kSecondsPerHour));
}

void MainViewUI::ShowTeamAbility() {
  const int ability = UserGlobalInfo::Instance().teamAbility;
  textTeamAbility->SetText(std::to_string(ability));
  textTeamAbility->color = GameCommonTool::GetAbilityColor(ability);
}

// Changes the bar and the pitch together; SetPitchTeamIcons alone leaves the bar as it is.
void MainViewUI::ShowTeamIcon(const std::string& icon, const std::string& frame) {
  imageTeamIcon->setImages(icon, frame);
  SetPitchTeamIcons(icon, frame);
}

void MainViewUI::SetPitchTeamIcons(const std::string& icon, const std::string& frame) {
  for (const auto& badge : imageTeamIconsPitch) badge->setImages(icon, frame);
}

void MainViewUI::ShowVipBadge() {
  imageVip->sprite = Sprite::Named(UserGlobalInfo::Instance().isVip ? "VIPIcon" : "VIPDisableIcon");
}

// The user's data must already hold the new end when this is called, with the old one passed in.
void MainViewUI::ShowVipExtended(uint64_t previous_end) {
  const UserGlobalInfo& user = UserGlobalInfo::Instance();
  SetShown(textVipLeftTime, user.isVip);
  if (!user.isVip) return;
  const int64_t days = SecondsUntil(user.vipOverDueTime) / kSecondsPerDay;
  // Whole days are compared: 1.5 days left before and 31.5 now give 31 - 1, a gain of 30. An end
  // already past counts as 0 days, so the time since then takes nothing off the gain.
  const int64_t gained = days - SecondsUntil(previous_end) / kSecondsPerDay;
  textVipLeftTime->SetText(Localization::Format("vip剩余天数", days));
  if (gained > 0) ShowChange(gained, CentreOf(textVipLeftTime));
}

void MainViewUI::UpdateGoldText(uint64_t value) {
  UpdateCounter(textGold, shownGold_, static_cast<int64_t>(value), ENUM_AUDIO_KEY::加金币1);
}

void MainViewUI::UpdateSilverText(uint64_t value) {
  UpdateCounter(textSilver, shownSilver_, static_cast<int64_t>(value), ENUM_AUDIO_KEY::加金币1);
}

// Takes the new total, as the gold and silver methods do, and not the amount added.
void MainViewUI::UpdateEngryText(int num) {
  UpdateCounter(textEnergyNum, shownDrinks_, num, ENUM_AUDIO_KEY::Drink1);
}

void MainViewUI::CheckTextMailNumPlayAnim(int count) {
  TextMailNum->SetText(std::to_string(count));
  // The count stays, quiet at 0: only mail waiting is news, and only news pulses.
  const Ref<Object> badge = TextMailNum->GetObject().Parent();
  badge->GetComponent<Image>()->color = ThemeColor(count != 0 ? "bad" : "raised");
  // The old pulse may be cut off in mid-swing, so the scale is put back to normal before another
  // starts from it.
  mail_pulse_.Kill();
  badge->SetLocalScale(kOne);
  if (count != 0)
    mail_pulse_ = engine::TweenScale(badge, Vec3(1.2f), 0.5f).SetLoops(-1, LoopMode::kYoyo);
}

// The reply handler captures nothing and reaches the menu by message, so it does not need this
// window to be there still. The data is stored first, so that the red marks are worked out from
// the new figures.
void MainViewUI::RefreshProfile() {
  RequestRefreshUserInfo().doRequest([](const protobuf::PlayerInfoProtoc& reply) {
    UserGlobalInfo::Instance().refreshUserFrequentUpdateData(reply);
    SendToMainMenu(WndMessaeID::WndMessage_主页更新红色标记);
  });
}

void MainViewUI::ShowTutorialAddEnegy(Ref<Object> parent) {
  const Ref<Object> hand = go_tutorialAddEnegy;
  // During the delay the hand is not active yet, so the tween is checked as well; otherwise a
  // second call in those 2 seconds would start another.
  if (!hand || hand->Active() || engine::IsTweening(hand)) return;
  engine::TweenPosition(hand, parent->Position(), 1)
      .SetDelay(2)
      .OnStart([hand] { hand->SetActive(true); })
      .OnComplete([hand, rest = hand->LocalPosition()] {
        // Hidden before it is moved back, so the jump is not seen. The rest position was read
        // while the tween was being set up, before the hand had moved, so the next call starts
        // from the same place.
        hand->SetActive(false);
        hand->SetLocalPosition(rest);
      });
}

void MainViewUI::InitBottomButtons() {
  // Read before any slide: taken later, a position could include the offset of a hidden group, and
  // the group would then come to rest there.
  origPosLowRootButtons = root_LowButtons->AnchoredPosition();
  origPosRightRootButtons = root_RightButtons->AnchoredPosition();
  const bool desktop = IsDesktopEdition();
  SetShown(root_LowButtons, !desktop);
  SetShown(root_RightButtons, !desktop);
  root_buttonInfoForConsole->SetActive(desktop);
  if (desktop) return;

  // The handler keeps both pointers and not copies of the text, so the strings must live as long
  // as the buttons, as literals do.
  const auto link = [this](BottomButton slot, const char* key, const char* event = nullptr) {
    buttonsBottom.at(slot)->on_click.Add(this, [key, event] {
      if (event) GA_Manager::Event(event);
      OpenFromFrontPage(key);
    });
  };
  link(kStatistics, PageKeys::kStatistics);
  link(kAchievements, PageKeys::kAchievements, "ClickAchievementButton");
  link(kReplays, PageKeys::kReplays, "ClickToReplayListButton");
  link(kCredits, PageKeys::kCredits, "ClickDeveloperButton");
  link(kSettings, PageKeys::kSettings);
  link(kTransferMarket, kTransferMarketWindow);
  buttonsBottom.at(kTeam)->on_click.Add(this, [] { OpenFromFrontPage(MyTeamPageKey()); });
  buttonsBottom.at(kShop)->on_click.Add(this, [] {
    // The press is counted even when the squad check then keeps the shop closed.
    GA_Manager::Event("ClickShopButton");
    if (RequireFullSquad()) OpenFromFrontPage(kShopListWindow);
  });
  buttonsBottom.at(kRating)->on_click.Add(this, RateGame);
  SetShown(buttonsBottom.at(kRating), CanRateGame());
  InitRewardButtons();
}

void MainViewUI::InitRewardButtons() {
  // Starts a button's clock, and returns what books its reward.
  const auto prepare = [this](BottomButton slot, Enum_FREECOINTYPE kind) -> FreeCoins::OnReply {
    const auto clock =
        buttonsBottom.at(slot)->GetObject().GetComponent<ElementMenuItemSampleItem>();
    SetShown(clock, FreeCoins::IsOffered(kind));
    clock->SetTimeLeft(FreeCoins::SecondsLeft(kind), FreeCoins::WaitingCoins(kind));
    // The clock may be gone by the time the reply arrives. The reward is then marked as collected
    // and its gold booked here.
    return [clock, kind](const std::string& reply) {
      if (clock) return clock->ProcessReward(reply, kind);
      FreeCoins::MarkCollected(kind);
      FreeCoins::BookGold(reply, 0);
    };
  };
  // prepare runs while the capture is being made, so the clock is set now and not at the press.
  buttonsBottom.at(kAdvert)->on_click.Add(
      this, [book = prepare(kAdvert, Enum_FREECOINTYPE::AD)] { FreeCoins::WatchAdvert(book); });
  buttonsBottom.at(kShare)->on_click.Add(
      this, [book = prepare(kShare, Enum_FREECOINTYPE::SNS_SHARE)] {
        // Without a login the press ends here, before it is counted or anything is shared.
        if (!RequireLogin()) return;
        GA_Manager::Event("ClickShare");
        const std::string words = Localization::GetText("描述2");
        ShareServiceManager::ShareLink(ConstValue::Instance().androidStoreDownLoadURL, words, words,
                                       [book](int code) { FreeCoins::ConcludeShare(code, book); });
      });
}

void MainViewUI::PlayRightAndLowButtonsAnim(bool isShow) {
  if (IsDesktopEdition()) return;
  const auto slide = [isShow](Ref<LayoutRect> group, Vec2 rest, Vec2 away) {
    // A slide still under way is stopped first, or two would pull at the same position. The target
    // is measured from the rest position, so an interrupted slide adds no offset. The buttons stop
    // or start responding at once, not at the end of the slide.
    engine::KillTweens(group);
    engine::TweenAnchoredPosition(group, isShow ? rest : rest + away, 0.5f);
    group->GetObject().GetOrAddComponent<CanvasGroup>()->interactable = isShow;
  };
  slide(root_LowButtons, origPosLowRootButtons, {0, -100});
  // Past the screen's edge however many buttons the group holds: 300 alone would leave the first of
  // three peeking out.
  slide(root_RightButtons, origPosRightRootButtons,
        {std::max(300.f, root_RightButtons->Width() + 100), 0});
}

void MainViewUI::SetJoyStickInfo(int id) {
  constexpr size_t kFirstPageKey = 2;
  // Each row labels joystickButtons 2 and 3, in that order. An empty label hides its hint: id 1
  // fills both, while id 2 leaves only hint 3, with 详细信息.
  constexpr std::array<std::array<std::string_view, 2>, 4> kLabels = {
      {{"", ""}, {"右切页", "左切页"}, {"", "详细信息"}, {"右旋转", "左旋转"}}};
  // An id outside 0 to 3 leaves the hints as they are.
  if (id < 0 || id >= std::ssize(kLabels)) return;
  for (size_t hint = kFirstPageKey; const std::string_view label : kLabels[id]) {
    Object& object = joystickButtons.at(hint++)->GetObject();
    object.SetActive(!label.empty());
    if (!label.empty()) object.Find("Text")->GetComponent<Text>()->SetKey(std::string(label));
  }
}

// A page of figures has nothing to choose until an arrow takes the focus up to the top bar, and
// the return key does nothing meanwhile. During a page change the focus is taken away for a moment,
// so the hint keeps what it showed.
void MainViewUI::ShowSelectHintWhileSomethingHasTheFocus() {
  if (!IsDesktopEdition() || ZOR_UIManager::Instance().GetIsBlockAllButton()) return;
  joystickButtons.at(0)->GetObject().SetActive(engine::Focus::Instance().Selected() != nullptr);
}

// Runs the hints' own update by hand, so they are brought up to date within this call.
void MainViewUI::CheckShowJoystickButtonInfo() {
  for (const Ref<KeyHint>& hint : joystickButtons) hint->OnUpdate();
}

void MainViewUI::SetMatching(bool matching) {
  waitSeconds = 0;
  waitTime->SetText("0:00");
  GlobalGameManager::Instance().isMatching = matching;
  const Ref<Selectable> focus = engine::Focus::Instance().Selected();
  // Worked out before go_matching is hidden, since its active state is part of the answer. Having
  // no focus at all counts too.
  const bool hidesTheFocus = !matching && go_matching->Active() && IsDesktopEdition() &&
                             (!focus || focus->GetObject().IsUnder(*go_matching));
  go_matching->SetActive(matching);
  // Stopped on a start as well: two timers at once would make the clock run double.
  match_timer_.Stop();
  if (matching) match_timer_ = CallEvery(1, 1, [this] { showWaitTime(); });
  // The cancel button goes away with the focus that pressed it: the page takes the focus back.
  if (!hidesTheFocus) return;
  if (const Ref<WndBase> page = ZOR_UIManager::Instance().currentActiveWindow) page->OnSelect();
}

void MainViewUI::showWaitTime() {
  // Counts before it writes, so the first tick shows 0:01. 75 seconds read 1:15, and minutes run
  // on past the hour: 3600 seconds read 60:00.
  ++waitSeconds;
  waitTime->SetText(fmt::format("{}:{:02}", waitSeconds / 60, waitSeconds % 60));
}

}  // namespace soccer
