// The end screen's coins, and the extras that bring in more.
#include "engine/platform/machine.h"
#include "foundation/analytics.h"
#include "foundation/game_preferences.h"
#include "foundation/sounds_manager.h"
#include "gamedata/const_value.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/match_datas.h"
#include "gamedata/user_global_info.h"
#include "net/servercalls/match_calls.h"
#include "ui/match/game_ui_match_end.h"
#include "ui/shell/services/adverticement_manager.h"
#include "ui/toolkit/effects/coin_flight.h"
#include "ui/toolkit/ui.h"
#include "ui/toolkit/widgets/team_widgets.h"

namespace soccer {
namespace {

// One step counts one coin, so a reward of 100 takes five seconds to count.
constexpr float kCountStepSeconds = 0.05f;
// A ratio, so it fits whatever size a label has: type of size 17 swells to 22.
constexpr float kCountSwell = 22.f / 17;
constexpr float kFlightSeconds = 0.5f;
// The corner's silver total, once the match's silver is in it, stands out a little.
constexpr float kCountedTotalSize = 26;

void ShowAmount(Text& text, int amount) { text.SetText(fmt::format("X{}", amount)); }

void PlayClink() { SoundsManager::Instance().PlayOneShot(ENUM_AUDIO_KEY::加金币1, nullptr, 0.2f); }

// Grows by a fifth and comes back to a scale of one, whatever the scale was before. The inner
// callback holds its own reference to the object for the second tween.
void Pop(const Ref<Object>& object) {
  engine::TweenScale(object, Vec3(1.2f), 0.1f).OnComplete([object] {
    engine::TweenScale(object, kOne, 0.1f);
  });
}

}  // namespace

// Called from OnCreate, before the result is sent in and so before any reward reaches the profile.
void GameUIMatchEnd::InitRewardButton() {
  const UserGlobalInfo& profile = UserGlobalInfo::Instance();
  const int64_t sinceShare = Time().UnixSeconds() - profile.lastSnsShareRewardTime;
  // The mark returns as soon as the full interval has passed since the last rewarded share;
  // exactly the interval is enough.
  ShowRewardMarks(sinceShare >= ConstValue::Instance().snsShareRewardInterval);
  SetShown(buttonShowAD, profile.IsOnlineMode() && AdverticementManager::IsAvailable() &&
                             MatchDatas::Instance().matchType != protobuf::GameReplay);
  buttonShowAD->on_click.Add(this, &GameUIMatchEnd::WatchAdvert);
  buttonShare->on_click.Add(this, &GameUIMatchEnd::Share);
  // The corner starts from the old balance and is counted up by the animations. With 500 in the
  // profile and 150 earned it shows 500 here and climbs to 650, while Credit puts the whole 150
  // into the profile at once.
  shownSilver_ = profile.SilverCoins;
  shownGold_ = profile.GoldCoins;
  ShowTotals();
}

void GameUIMatchEnd::ShowTotals() {
  textSilverRightTop->SetText(GroupedNumber(shownSilver_));
  textGoldRightTop->SetText(GroupedNumber(shownGold_));
}

// ShowMatchInfo comes here on each return from the cards, and a second run would add the same
// coins to the corner again. The flag is set before the start, so even a quick second call is
// turned away.
void GameUIMatchEnd::StartCoinAnimation() {
  if (std::exchange(isCoinsAnimAlreadyShow, true)) return;
  Start(MatchDatas::IsFreeKickMatch() ? ShowFreeKickCoinsTextAnim(myScore_ > theirScore_)
                                      : ShowCoinsTextAnim());
}

// Runs the four counts strictly one after another: tickets, jerseys, match prize, gold. The three
// silver ones add to the same total, so the corner keeps climbing from one to the next.
Sequence GameUIMatchEnd::ShowCoinsTextAnim() {
  // Refers to the member and not to a copy, so settlement_ has to be filled before the start and
  // left alone while this runs. OnSettled sees to the first.
  const protobuf::MATCH_END_DATA& reply = settlement_.reply;
  co_await Seconds(1);
  auto tickets =
      CountUp(textSilverRewardForTicketSales, reply.silvercoinsforticket(), &shownSilver_);
  co_await tickets;
  auto jerseys =
      CountUp(textSilverRewardForJerseySales, reply.silvercoinsforjerseysales(), &shownSilver_);
  co_await jerseys;
  auto prize = CountUp(textSilverRewardForMatch, reply.silvercoins(), &shownSilver_);
  co_await prize;
  // Too long a total shrinks into the pill rather than spilling out of it.
  textSilverRightTop->style.size = kCountedTotalSize;
  auto gold = CountUp(text_goldReward, reply.goldcoins(), &shownGold_);
  co_await gold;
}

// The odd steps swell in the type itself, so that the number keeps its place at the right of its
// row, in line with the others, and settles at the size that every amount on the page has.
Sequence GameUIMatchEnd::CountUp(Ref<Text> reward, int amount, int64_t* total) {
  // Read before the loop changes it, as the size to return to.
  const float settled = reward->style.size;
  // An amount of 0 skips the loop, and the label keeps the text it had.
  for (int counted = 1; counted <= amount; ++counted) {
    ShowAmount(*reward, counted);
    reward->style.size = counted % 2 == 1 ? settled * kCountSwell : settled;
    // Points to shownSilver_ or shownGold_, so the corner rises in step with the reward's own
    // number.
    ++*total;
    ShowTotals();
    PlayUiSound(ENUM_AUDIO_KEY::经验升级);
    co_await Seconds(kCountStepSeconds);
  }
  // An odd amount ends on a swollen step: with 3 the sizes go large, settled, large, and this
  // brings the last one back.
  reward->style.size = settled;
}

// The badges are indexed by colour, 0 for blue and 1 for red, while the scores are kept as own and
// opponent's. A red user who wins 3-2 gives true, hence index 1.
Ref<LayoutRect> GameUIMatchEnd::WinnersBadge() const {
  const bool hasRedWon = isMeRed_ ? myScore_ > theirScore_ : theirScore_ > myScore_;
  return RectOf(imgIcon.at(hasRedWon));
}

// Each coin carries a share of the amount and reports it twice: on leaving, which goes to
// `onStart`, and on landing, which raises the corner's total if the coins are the user's.
// `onStart` may be empty, as it is for the advert's reward.
void GameUIMatchEnd::FlyCoins(Ref<LayoutRect> target, int coins, bool isForUser,
                              Action<int> onStart) {
  GameCommonTool::PlayCoinMoveAnim(RectOf(imgCoinsRoot), target, imgCoinsRoot, coins,
                                   kFlightSeconds,
                                   Bound(this,
                                         [onStart](int share) {
                                           PlayClink();
                                           Call(onStart, share);
                                         }),
                                   Bound(this, [this, isForUser](int share) {
                                     PlayClink();
                                     if (isForUser) shownSilver_ += share;
                                     ShowTotals();
                                   }));
}

Sequence GameUIMatchEnd::ShowFreeKickCoinsTextAnim(bool isWin) {
  // The pot is both sides' stakes. It lives on the heap because this sequence ends once the coins
  // are launched, while their callbacks go on lowering it: from 100, two shares of 10 show X90 and
  // then X80.
  const auto pot = std::make_shared<int>(2 * ConstValue::Instance().freekickMatchNeedSilver);
  ShowAmount(*textSilverRewardForMatch, *pot);
  co_await Seconds(1);
  FlyCoins(isWin ? RectOf(textSilverRightTop) : WinnersBadge(), *pot, isWin,
           [this, pot](int share) { ShowAmount(*textSilverRewardForMatch, *pot -= share); });
}

Sequence GameUIMatchEnd::ShowCoinsImageAnim() {
  // Scatter and flight together take 0.05 seconds per silver coin of the stake. A stake of 100
  // gives 5 seconds, of which 4.5 remain for the flight; the stake has to be above 10 for any to
  // remain.
  const float flight = ConstValue::Instance().freekickMatchNeedSilver * 0.025f * 2 - kFlightSeconds;
  const Ref<Object> badge = WinnersBadge()->GetObject();
  co_await Seconds(1);
  const std::vector<Ref<Image>> coins = imgCoinsRoot->GetComponentsInChildren<Image>();
  for (size_t i = 0; i < coins.size(); ++i) {
    // Run as a coin arrives: the coin fades while the badge pops. The coin is captured by value,
    // since the loop has moved on by then.
    const auto land = [coin = coins[i], badge] {
      engine::TweenAlpha(coin, 0, 0.1f);
      Pop(badge);
    };
    const Ref<Object> coin = coins[i]->GetObject();
    // The offset is relative to where the coin lies. Directions are used in turn and start over,
    // so with five of them the seventh coin takes the second; the list must not be empty when
    // there are coins.
    engine::TweenLocalPosition(coin, animDir.at(i % animDir.size()), kFlightSeconds)
        .Relative()
        .SetEase(Ease::kOutCubic)
        .OnComplete([=] {
          engine::TweenPosition(coin, badge->Position(), flight)
              .SetEase(Ease::kInCubic)
              .OnComplete(land);
        });
    // Spaces the starts, so the coins follow each other in a stream.
    co_await Seconds(0.2f);
  }
}

void GameUIMatchEnd::WatchAdvert() {
  GA_Manager::Event("ClickWatchAD");
  // Hidden at the click and not at the reward, so the button can't be pressed again while the
  // advert loads or plays.
  SetShown(buttonShowAD, false);
  // The reply gives the new balance, not the reward, so the reward is the difference from the
  // present one and must be taken before the balance is overwritten: 1200 against 1000 makes 200.
  // The profile is updated even when the window has gone; only the flying coins need it.
  const auto credit = [self = Ref(this)](const protobuf::PlayerInfoProtoc& reply) {
    UserGlobalInfo& profile = UserGlobalInfo::Instance();
    const int reward = static_cast<int>(reply.silvercoins() - profile.SilverCoins);
    profile.SetSilverCoin(reply.silvercoins(), Enum_CoinsOp::EVALUATE);
    if (self) self->FlyCoins(RectOf(self->textSilverRightTop), reward, true, {});
  };
  AdverticementManager::ShowAD(
      true,
      [credit, matchId = MatchDatas::Instance().matchId] {
        if (!UserGlobalInfo::Instance().IsOnlineMode()) return;
        RequestGetMatchDoubleReward(matchId).doRequest(credit);
      },
      true);
}

// The user's own goals come first whatever the colour, so the score agrees with the win, loss or
// draw that the text speaks of.
void GameUIMatchEnd::Share() {
  const char* key = myScore_ > theirScore_   ? "胜利描述"
                    : myScore_ < theirScore_ ? "失利描述"
                                             : "平局描述";
  ShareLink(ConstValue::Instance().appStoreUrl,
            Localization::Format(key, fmt::format("{}-{}", myScore_, theirScore_)));
}

// The bytes are taken by value because the sequence sleeps before it reads them, and a reference
// could outlive the caller's string.
Sequence GameUIMatchEnd::processRewardShare(std::string replyBytes) {
  co_await Seconds(1);
  TakeShareReward(CommonTool::GetLocalObjFromBytes<protobuf::PlayerInfoProtoc>(replyBytes), this);
}

void GameUIMatchEnd::PlayVideo() {
  if (!GlobalGameSettings::IsRecordOpen()) MessageBox::ShowMessageBox("PlayVideoFaild");
}

void GameUIMatchEnd::CheckAskRating() {
  const std::string version = GamePreferences::Instance().ClientVersion;
  const std::string storePage = ConstValue::Instance().appRatingUrl;
  // Without a store page there is nowhere to send the user, so the question is not asked at all.
  if (IsDesktopEdition() || storePage.empty()) return;
  if (!GlobalGameSettings::CheckAskForRating(version)) return;
  GA_Manager::Event("AskRating");
  // The first and third answers end the asking for this version. The second leaves it open, so a
  // later win may bring the question again. The version and the page are captured by value because
  // the buttons are pressed after this function has returned.
  MessageBox::ShowMessageBox("询问评价领金币", 3)
      ->SetButtonName(1, "我喜欢")
      ->SetButtonName(2, "以后再说")
      ->SetButtonName(3, "不太喜欢")
      ->SetButtonEvent(1,
                       [version, storePage] {
                         GA_Manager::Event("GotoRating");
                         GlobalGameSettings::CloseThisVersionAskRating(version);
                         engine::Machine::Current().OpenLink(storePage);
                       })
      ->SetButtonEvent(2, [] { GA_Manager::Event("AskLater"); })
      ->SetButtonEvent(3, [version] {
        GA_Manager::Event("AskNever");
        GlobalGameSettings::CloseThisVersionAskRating(version);
      });
}

}  // namespace soccer
