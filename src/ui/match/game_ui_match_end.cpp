// The result, its settlement and the two panels.
#include "ui/match/game_ui_match_end.h"

#include <nlohmann/json.hpp>

#include "actors/actor_controller_ex.h"
#include "actors/hud/hud_player_cursor.h"
#include "foundation/game_preferences.h"
#include "foundation/sounds_manager.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/match_datas.h"
#include "gamedata/match_figures.h"
#include "gamedata/user_global_info.h"
#include "match/match_manager.h"
#include "net/servercalls/career_calls.h"
#include "net/servercalls/match_calls.h"
#include "ui/competitions/career/main_view_career.h"
#include "ui/match/tutorial/newbee_guide.h"
#include "ui/shell/page_keys.h"
#include "ui/shell/services/adverticement_manager.h"
#include "ui/team/cards/upgrade_card.h"
#include "ui/toolkit/ui.h"
#include "ui/toolkit/widgets/team_widgets.h"

namespace soccer {
namespace {

using Settlement = GameUIMatchEnd::Settlement;

constexpr float kEntrySeconds = 0.3f;
constexpr float kPanelSeconds = 0.25f;
constexpr float kCardsTimeOut = 15;
// The margin is inclusive: 4-0 and 5-1 are huge wins, 4-1 is not.
constexpr int kHugeMargin = 4;
// The defeats of beginners are sent in, for tuning the difficulty.
constexpr int kBeginnerMatches = 10;
// OnWindowMessage lets the looping experience sound run until this many stop messages have come
// in.
constexpr int kExperienceBars = 60;  // six players with ten abilities

// The values index winOrloseObj, so their order has to stay that of the banners in that list.
enum Banner { kWin, kLoss, kDraw };

protobuf::ENUM_MATCH_TYPE MatchType() { return MatchDatas::Instance().matchType; }

// OnMatchOver runs CountResult before it sends the request, so whatever that adds to the profile's
// counters is already in when the reply brings control here. Either sign of an unfinished guide is
// enough.
bool IsAfterTutorialMatch() {
  const UserGlobalInfo& profile = UserGlobalInfo::Instance();
  return profile.totalCount <= 1 &&
         (!NewbeeGuide::IsNewbeeGuidFinisForSteam() || profile.getNewbeeGuideProgress() == 0);
}

// Offline no request goes out. The reply handler holds no window, so it can still store the
// progress after the end screen has closed.
void RefreshCareerProgress() {
  if (!UserGlobalInfo::Instance().IsOnlineMode()) return;
  RequestGetCareerProgressInBack().doRequest(
      [](const protobuf::CAREER_MODE_PROGRESS& reply) { MainViewCareer::StoreProgress(reply); });
}

// The match count has to pass playAdsMatchNum, not just reach it: with 3 there, the first advert
// can come at a count of 4. The callback is empty because this advert earns nothing; WatchAdvert
// is the one that pays.
void ShowPlainAdvert(bool mayUseMobileData) {
  const UserGlobalInfo& profile = UserGlobalInfo::Instance();
  if (GamePreferences::Instance().isNoAdVersion || profile.isVip) return;
  if (!NewbeeGuide::IsNewbeeGuidFinish() || profile.totalCount <= profile.playAdsMatchNum) return;
  AdverticementManager::ShowAD(false, {}, mayUseMobileData);
}

// Fills the two lists in step, so that one index means the same player before and after the match.
// Players of the reply that the user doesn't own are passed over.
void TakeExperience(Settlement& settlement) {
  UserGlobalInfo& profile = UserGlobalInfo::Instance();
  for (const protobuf::SOCCER_PLAERR_INFO& player : settlement.reply.mydata().playerinfo()) {
    if (!profile.myPlayerDict.contains(player.playerid())) continue;
    // The update comes before both reads: myPlayerDict then gives the player with the new
    // experience and myPlayerOldDict the one to compare with. The latter must have an entry by
    // now, since at() throws for a missing key.
    profile.updatePlayerExp(player);
    settlement.showPlayer.push_back(profile.myPlayerDict.at(player.playerid()));
    settlement.oldPlayerData.push_back(profile.myPlayerOldDict.at(player.playerid()));
  }
  // Set even when no player was added. OnSettled tells this case, where a lost beginner's match is
  // still uploaded, from the matches that return from Credit before they get here.
  settlement.hasExperience = true;
}

// Needs no screen: the user may have left by now.
Settlement Credit(const protobuf::MATCH_END_DATA& reply, protobuf::ENUM_MATCH_TYPE type) {
  UserGlobalInfo& profile = UserGlobalInfo::Instance();
  Settlement settlement;
  settlement.reply = reply;
  // Both balances have to be read before the coins are added below, or they would already contain
  // the reward.
  settlement.silverBefore = profile.SilverCoins;
  settlement.goldBefore = profile.GoldCoins;
  // The three kinds of silver go in as one sum, so 100 for the match, 30 for tickets and 20 for
  // jerseys raise the balance once by 150. The end screen counts them up separately from the
  // reply.
  profile.SetSilverCoin(
      reply.silvercoins() + reply.silvercoinsforticket() + reply.silvercoinsforjerseysales(),
      Enum_CoinsOp::INCREASE);
  profile.SetGoldCoin(reply.goldcoins(), Enum_CoinsOp::INCREASE);
  // The points of online play that the match earned, which the online tab shows and matchmaking
  // pairs by, as the server now holds them.
  profile.vtq = std::max(0, profile.vtq + reply.vtq());
  // Whatever else a match shows, the awards that it moved are taken now: the server sends each
  // change once, so one passed over here would read wrong until the next login.
  for (const protobuf::MyAchievement& achievement : reply.achievelist()) {
    profile.updateAchievement(achievement);
  }

  // Returning here leaves hasExperience false, which makes OnSettled go to the result without any
  // cards.
  if (IsAfterTutorialMatch()) {
    RefreshCareerProgress();
    return settlement;
  }
  // Replays and duels bring no cards either, but the coins, points and awards above have been
  // taken by now.
  if (type == protobuf::GameReplay || type == protobuf::FREE_KICK ||
      type == protobuf::FREE_KICKVsRealPeople) {
    return settlement;
  }
  TakeExperience(settlement);
  if (type == protobuf::CareerMatch) {
    // Offline this is the only one of the two steps with an effect, as RefreshCareerProgress then
    // returns at once.
    MainViewCareer::ForgetProgress();
    RefreshCareerProgress();
  }
  ZOR_UIManager::SendMessageToWindow(PageKeys::kHomeTab, WndMessaeID::WndMessage_主页刷新球队总评);
  return settlement;
}

// The first entry of the type counts, and a type that the reply leaves out reads as 0.
int64_t CountOf(const google::protobuf::RepeatedPtrField<protobuf::MATCH_DATA_ELEMENT>& counts,
                protobuf::Enum_MatchDataType type) {
  for (const protobuf::MATCH_DATA_ELEMENT& count : counts) {
    if (count.type() == type) return count.num();
  }
  return 0;
}

// One team's entry in a row of the statistics.
struct Figure {
  // The number is kept beside its text because the bars are computed from it. With a detail, as in
  // Figure(7, 3), the text is "7(3)" and the bar still goes by the 7.
  explicit Figure(int64_t count) : value(count), text(std::to_string(count)) {}
  Figure(int64_t count, int64_t detail)
      : value(count), text(fmt::format("{}({})", count, detail)) {}

  int64_t value;
  std::string text;
};

// A template, because the counters of the two sides are lambdas and so have different types.
template <class Count>
ShotFigures ShotsOf(Count count, int64_t goals) {
  return ShotFiguresOf(count(protobuf::Shoot), count(protobuf::Shoot_Goal_range), goals);
}

// `theirs` are the other side's shots and `theirGoals` its goals.
template <class Count>
std::vector<Figure> ColumnOf(Count count, ShotFigures mine, ShotFigures theirs,
                             int64_t theirGoals) {
  // The order is that of the rows on the page: textBlue, textRed and imageShare are indexed by it
  // and need at least these six entries. Saves are worked out from the other side's shots and
  // goals, hence the two extra parameters.
  return {Figure(mine.shots, mine.onTarget),
          Figure(count(protobuf::Assist)),
          Figure(count(protobuf::Attack), count(protobuf::Be_attack)),
          Figure(count(protobuf::Steal)),
          Figure(count(protobuf::Corner_kick)),
          Figure(SavesOf(count(protobuf::Pounce_the_ball), theirs, theirGoals))};
}

}  // namespace

ENGINE_COMPONENT(GameUIMatchEnd);

void GameUIMatchEnd::DescribeFields(FieldList& fields) {
  MatchSummaryPage::DescribeFields(fields);
  ENGINE_FIELDS(fields, rt_RootMatchInfo, rt_RootPlayerInfo, playerList, matchDataList,
                winOrloseObj, textBlue, textRed, imageShare, buttonQuit, buttonQuit2,
                buttonShowPlayerInfo, buttonShowMatchInfo, buttonShowAD);
  ENGINE_FIELDS(fields, textSilverRewardForMatch, textSilverRewardForTicketSales,
                textSilverRewardForJerseySales, text_goldReward, textGoldRightTop,
                textSilverRightTop, imgCoinsRoot, animDir);
  fields.Method("PlayVideo", [this] { PlayVideo(); });
}

void GameUIMatchEnd::OnCreate() {
  MatchSummaryPage::OnCreate();
  buttonQuit->on_click.Add(this, &GameUIMatchEnd::Leave);
  buttonQuit2->on_click.Add(this, &GameUIMatchEnd::Leave);
  buttonShowPlayerInfo->on_click.Add(this, &GameUIMatchEnd::ShowPlayerInfo);
  // Wired to OnEscape and not to ShowMatchInfo, so the button does nothing before the settlement,
  // just like the return key.
  buttonShowMatchInfo->on_click.Add(this, &GameUIMatchEnd::OnEscape);
  // Stays hidden until OnSettled finds that there are cards to show.
  SetShown(buttonShowPlayerInfo, false);
  InitRewardButton();
  // The pitch is only a backdrop now, and the players' names would read through the page.
  if (const Ref<MatchManager> match = MatchManager::Existing()) {
    for (const auto& [id, player] : match->dicPlayerAnimControl) {
      if (player && player->playerCursor) player->playerCursor->SetShowTag(false);
    }
  }
}

void GameUIMatchEnd::InitWindow(const WindowArg&) {
  PlayAnimMoveHorizontal(MoveUIType::RIGHT_TO_CNETER, kEntrySeconds);
}

// The first message starts the settlement. The other two run the experience sound: ShowPlayerInfo
// starts it, and the bars report one by one that they are done.
WindowArg GameUIMatchEnd::OnWindowMessage(WndMessaeID id, const WindowArgs& args) {
  if (id == WndMessaeID::比赛结束球员) {
    OnMatchOver(args);
  } else if (id == WndMessaeID::播放球员经验增加音效) {
    i_countFinishExperience = 0;
    experienceSound_ = Start(
        SoundsManager::Instance().PlayDelay(ENUM_AUDIO_KEY::经验升级, true, GetObject(), 1, 1));
  } else if (id == WndMessaeID::停止球员经验增加音效) {
    // The 59th report leaves the sound running and the 60th ends it. The count goes back to 0
    // whenever the sound is started.
    if (++i_countFinishExperience == kExperienceBars) StopExperienceSound();
  }
  return {};
}

// Both stops are needed: the handle ends a start that is still waiting out its delay, the audio
// source a loop that is already sounding.
void GameUIMatchEnd::StopExperienceSound() {
  experienceSound_.Stop();
  if (const auto source = GetObject().GetComponent<engine::AudioSource>()) source->Stop();
}

// The arguments come by position from GameUIMatchGame::Settle: player ids, statistics, then the
// icons, scores and names in pairs, blue before red.
void GameUIMatchEnd::OnMatchOver(const WindowArgs& args) {
  CountResult();
  // Team 0 is blue and 1 is red, so red's name, score and icon are arguments 7, 5 and 3.
  for (const int team : {0, 1}) {
    ShowTeam(team, args.Get<std::string>(6 + team), std::to_string(args.Get<int>(4 + team)),
             args.Get<Ref<ElementTeamIconTripleItem>>(2 + team));
  }
  // The match type is captured now, since MatchDatas may describe another match when the reply
  // arrives. Credit runs whether or not the window still exists; what touches the page is kept
  // behind the check of self.
  RequestGameBalance(args.Get<std::vector<uint64_t>>(0), args.Get<nlohmann::ordered_json>(1))
      .doRequest([self = Ref(this), type = MatchType()](const protobuf::MATCH_END_DATA& reply) {
        ShowPlainAdvert(reply.showad());
        Settlement settlement = Credit(reply, type);
        if (self) self->OnSettled(std::move(settlement));
      });
}

// Turns the scores of red and blue into the user's own and the opponent's, which the statistics,
// the share text and the coins rely on later. It must therefore run before the request is sent.
void GameUIMatchEnd::CountResult() {
  const MatchManager& match = MatchManager::Instance();
  isMeRed_ = match.IsMeRedTeam;
  myScore_ = match.ScoreOf(isMeRed_);
  theirScore_ = match.ScoreOf(!isMeRed_);
  const Banner result = myScore_ > theirScore_ ? kWin : myScore_ < theirScore_ ? kLoss : kDraw;
  winOrloseObj.at(result)->SetActive(true);

  // Watching a replay again is no match played: it would move the tutorial on, bring adverts
  // sooner and count towards the beginners' uploads.
  if (MatchType() == protobuf::GameReplay) return;
  CheckHugeWin(myScore_, theirScore_);
  // One match makes one call to a counter: AddWinCount after a win, AddTotalCount after a loss or
  // a draw. The question for a rating can follow a win alone.
  if (result != kWin) return UserGlobalInfo::Instance().AddTotalCount();
  UserGlobalInfo::Instance().AddWinCount();
  CheckAskRating();
}

// Raises the flag and never lowers it, so a later narrow result leaves an earlier huge win
// standing.
void GameUIMatchEnd::CheckHugeWin(int myScore, int opponentScore) {
  if (myScore - opponentScore >= kHugeMargin) GlobalGameSettings::SetIsHugeWin(true);
}

// Chooses what the user sees first. With cards the player panel opens, and the coins wait until
// the user comes back from it; without them ShowMatchInfo finds that panel hidden and starts the
// coins straight away.
void GameUIMatchEnd::OnSettled(Settlement settlement) {
  settlement_ = std::move(settlement);
  // From here on OnEscape answers.
  isSettled_ = true;
  FillStatistics();
  if (!settlement_.hasExperience) return ShowMatchInfo();

  // Reached only by matches that took experience, so lost replays and duels are not uploaded.
  if (UserGlobalInfo::Instance().totalCount <= kBeginnerMatches && myScore_ < theirScore_) {
    UploadMatchReplayAuto();
  }
  if (settlement_.showPlayer.empty()) return ShowMatchInfo();
  SetShown(buttonShowPlayerInfo, true);
  ShowPlayerInfo();
}

// Builds the columns as own and opponent's and turns them into blue and red at the end.
void GameUIMatchEnd::FillStatistics() {
  const auto mine = [this](protobuf::Enum_MatchDataType type) {
    return CountOf(settlement_.reply.mydata().myteamdatas(), type);
  };
  // The reply holds the totals of both teams and the user's own part, so the opponent's is the
  // difference: 12 shots in all and 7 of one's own leave 5.
  const auto theirs = [&](protobuf::Enum_MatchDataType type) {
    return CountOf(settlement_.reply.alldatas(), type) - mine(type);
  };
  // Both sides' shots are needed before either column, because the saves of one depend on the
  // shots of the other.
  const ShotFigures myShots = ShotsOf(mine, myScore_), theirShots = ShotsOf(theirs, theirScore_);
  std::vector<Figure> blue = ColumnOf(mine, myShots, theirShots, theirScore_);
  std::vector<Figure> red = ColumnOf(theirs, theirShots, myShots, myScore_);
  if (isMeRed_) std::swap(blue, red);

  for (size_t row = 0; row < blue.size(); ++row) {
    textBlue.at(row)->SetText(blue[row].text);
    textRed.at(row)->SetText(red[row].text);
    // Blue 3 and red 1 fill the bar to 0.75. When both are 0 there is no share to show: the
    // division is avoided and the bar's parent hidden.
    const float both = blue[row].value + red[row].value;
    imageShare.at(row)->fill_amount = both > 0 ? blue[row].value / both : 0;
    SetShown(imageShare[row]->GetObject().Parent(), both > 0);
  }
}

// The first call builds the cards and slides when the last is ready. Later calls only slide, since
// the cards are kept.
void GameUIMatchEnd::ShowPlayerInfo() {
  if (std::exchange(isPlayerInfoAlreadyShow, true)) return SlideToCards();
  // The cards come to life only where they are showing.
  SetShown(rt_RootPlayerInfo, true);
  // Two widths to the right, the panel is active, as the cards need, but out of view while they
  // are being built.
  rt_RootPlayerInfo->SetAnchoredPosition({2 * rt_AnimRoot->Width(), 0});
  const Ref<MessageBox> waiting = MessageBox::ShowIndicate(kCardsTimeOut);
  // Called directly on this window, which resets the count of finished bars before any card can
  // report one.
  OnWindowMessage(WndMessaeID::播放球员经验增加音效, {});
  // The cards are made one after another: each gets `next` and the following one waits for it to
  // be called. After the last the waiting box, if it is still there, is closed and the panel comes
  // in.
  BuildCardsInTurn(
      this, 0, std::ssize(settlement_.showPlayer),
      [this](int i, Action<> next) {
        MainViewUIShowUpdateInfo::CreateNewPlayerInfoEX(
            settlement_.showPlayer[i], settlement_.oldPlayerData[i], playerList, std::move(next))
            ->SetEnableButton(false);
      },
      [this, waiting] {
        if (waiting) waiting->DestroyWindow();
        SlideToCards();
      });
}

void GameUIMatchEnd::SlideToCards() {
  SetShown(rt_RootPlayerInfo, true);
  // A slide the other way may still be running. Left alive, it would pull at the same panels and
  // could hide the cards when it finished.
  engine::KillTweens(Ref<Object>(rt_RootPlayerInfo->GetObject()));
  engine::KillTweens(Ref<Object>(rt_RootMatchInfo->GetObject()));
  PlayAnimMoveHorizontal(rt_RootPlayerInfo, MoveUIType::RIGHT_TO_CNETER, kPanelSeconds);
  PlayAnimMoveHorizontal(rt_RootMatchInfo, MoveUIType::CENTER_TO_LEFT, kPanelSeconds, [this] {
    // Hidden only after the slide, so that it stays visible on its way out. OnSelect comes after
    // that because it picks the button by the panel that is active.
    SetShown(rt_RootMatchInfo, false);
    OnSelect();
  });
}

// Goes back from the cards, or, when they aren't showing, just starts the coins. Both ways end in
// StartCoinAnimation, which lets only the first call through.
void GameUIMatchEnd::ShowMatchInfo() {
  if (!rt_RootPlayerInfo->GetObject().Active()) return StartCoinAnimation();
  // The bars may still be filling, in which case their sixtieth report has not stopped the loop
  // yet.
  StopExperienceSound();
  SetShown(rt_RootMatchInfo, true);
  engine::KillTweens(Ref<Object>(rt_RootPlayerInfo->GetObject()));
  engine::KillTweens(Ref<Object>(rt_RootMatchInfo->GetObject()));
  PlayAnimMoveHorizontal(rt_RootPlayerInfo, MoveUIType::CENTER_TO_RIGHT, kPanelSeconds);
  PlayAnimMoveHorizontal(rt_RootMatchInfo, MoveUIType::LEFT_TO_CNETER, kPanelSeconds, [this] {
    SetShown(rt_RootPlayerInfo, false);
    OnSelect();
    StartCoinAnimation();
  });
}

// The control that last had the focus, while it shows, else the main button of the panel that
// shows: the order in which the window's own `focus` list is taken when the focus has gone.
void GameUIMatchEnd::OnSelect() {
  if (!IsDesktopEdition()) return;
  // A button that has done its work, as the kept replay's, gives the keys on.
  if (currentHightLightChoice && !currentHightLightChoice->interactable)
    currentHightLightChoice = nullptr;
  DefaultSelect(rt_RootMatchInfo->GetObject().Active() ? buttonQuit : buttonShowMatchInfo);
}

// The whole match is in the replay now: keeping it again would only keep the same.
void GameUIMatchEnd::OnReplaySaved() {
  buttonSaveToLocal->interactable = false;
  // The label is looked for among hidden objects too, so it is found even while the button isn't
  // showing.
  buttonSaveToLocal->GetObject()
      .GetComponentInChildren<Text>(Hidden::kInclude)
      ->SetKey("REPLAY_SAVED");
}

// Ignored until the server has answered. After that a duel is left at once, the cards lead back to
// the result, and on the result itself nothing happens: that is left with the quit buttons.
void GameUIMatchEnd::OnEscape() {
  if (!isSettled_) return;
  if (MatchDatas::IsFreeKickMatch()) return Leave();
  if (!rt_RootMatchInfo->GetObject().Active()) ShowMatchInfo();
}

// The window goes first, so nothing after that line may use a member. The match screen, still open
// behind, gets the message to return. If the settlement is still on its way, its reply is credited
// without the window.
void GameUIMatchEnd::Leave() {
  DestoryItSelfNow();
  ZOR_UIManager::SendMessageToWindow(kTutorialMatchWindow, WndMessaeID::UITutorialMatch_关闭);
  ZOR_UIManager::SendMessageToWindow(kMatchWindow, WndMessaeID::UIMatch_比赛返回);
}

}  // namespace soccer
