/*
 * Shows both teams before a free-kick duel, moves their stakes into a pot on screen and leads on
 * to the lineup. The opponent is a bot when opponentInfo is set, and otherwise a person described
 * by the room's oppo fields; the same test fills the right side and later decides how StartMatch
 * goes on. The numbers in stakes_ and pot_ are for display and follow the coin animation, which
 * starts once the page's own has finished.
 */
#include "gamedata/const_value.h"
#include "gamedata/match_datas.h"
#include "gamedata/user_global_info.h"
#include "match/main_view_choice_player_datas.h"
#include "net/global_game_manager.h"
#include "net/servercalls/match_calls.h"
#include "net/servercalls/shop_calls.h"
#include "ui/competitions/offline_match.h"
#include "ui/match/tutorial/newbee_guide.h"
#include "ui/toolkit/effects/coin_flight.h"
#include "ui/toolkit/ui.h"
#include "ui/toolkit/widgets/team_widgets.h"

namespace soccer {

// Before a free-kick duel: the two teams, and their stakes flying into the pot.
class MainViewFreeKickStart : public PagePanelBase {
 public:
  void DescribeFields(FieldList& fields) override {
    PagePanelBase::DescribeFields(fields);
    ENGINE_FIELDS(fields, textMyTeamName, imageMyIcon, myTeamLevel, textOpponentTeamName,
                  imageOpponentIcon, opponentTeamLevel, buttonStartMatch, textLeftGold,
                  textRightGold, textCenterGold, leftCoinsRoot, rightCoinsRoot, animEndValue);
  }

  void OnStart() override {
    ShowTeams();
    // Both sides start with the full stake and an empty pot; the coins move only from
    // OnAnimComplete on.
    stakes_ = {Stake(), Stake()};
    ShowCoins();
    buttonStartMatch->on_click.Add(this, &MainViewFreeKickStart::StartMatch);
    // Reset before the request, so that the answer for an earlier duel does not linger offline or
    // while the reply is awaited. The reply touches no member, so it may come after the page has
    // closed.
    MatchDatas::SetIsSystemLost(false);
    if (!UserGlobalInfo::Instance().IsOnlineMode()) return;
    RequestFreeKickIsSystemLost().doRequest([](const protobuf::VexaStatusCode& reply) {
      MatchDatas::SetIsSystemLost(reply.statuscode() == 1);
    });
  }

  void OnAnimComplete() override {
    PayIn(0, leftCoinsRoot);
    PayIn(1, rightCoinsRoot);
    using enum Enum_GuideProgress;
    if (NewbeeGuide::GetNewbeeGuideProgress() != GUIDE_HOME_PAGE_点击任意球匹配) return;
    // The step moves on before the hint is shown, so the test above lets it through just once.
    NewbeeGuide::SetNewbeeGuideProgress(GUIDE_HOME_PAGE_点击开始任意球比赛);
    NewbeeGuide::Show()->HightlightAreaAndDesc(buttonStartMatch->GetObject(),
                                               EnumName(GUIDE_HOME_PAGE_点击开始任意球比赛),
                                               Enum_TextPosType::UP);
  }

  void ReturnToLastPage() override {
    GlobalGameManager::Instance().LeaveRoom();
    PagePanelBase::ReturnToLastPage();
  }

 private:
  static int Stake() { return ConstValue::Instance().freekickMatchNeedSilver; }

  void ShowTeams() {
    const UserGlobalInfo& user = UserGlobalInfo::Instance();
    textMyTeamName->SetLiteral(user.str_myNick);
    imageMyIcon->setImages(user.myTeamIcon, user.myTeamIconFrame);
    myTeamLevel->SetLevel(user.teamAbility);

    const MainViewChoicePlayerDatas& room = MainViewChoicePlayerDatas::Instance();
    const Shared<UserTeamInfo>& bot = room.opponentInfo;
    textOpponentTeamName->SetLiteral(bot ? bot->name : room.oppoName);
    imageOpponentIcon->setImages(bot ? bot->icon : room.oppoIcon,
                                 bot ? bot->iconFrame : room.oppoIconFrame);
    bot ? opponentTeamLevel->SetLevel(*bot) : opponentTeamLevel->SetLevel(room.oppoAbility);
  }

  void ShowCoins() {
    textLeftGold->SetText(std::to_string(stakes_[0]));
    textRightGold->SetText(std::to_string(stakes_[1]));
    textCenterGold->SetText(std::to_string(pot_));
  }

  void PayIn(int side, const Ref<Object>& coin) {
    constexpr float kDelay = 1;  // seconds
    // A share of 20 from a stake of 100 leaves 80 at the side through one callback and adds 20 to
    // the pot through the other. Both hold references to members of the page, so they are valid no
    // longer than it is.
    const auto move = [this, side](int& purse, int sign) {
      return Bound(this, [this, side, &purse, sign](int share) {
        purse += sign * share;
        ShowCoins();
        // Both sides pay at the same time, so the left one alone makes the sound.
        if (side == 0) PlayUiSound(ENUM_AUDIO_KEY::加金币1);
      });
    };
    GameCommonTool::PlayCoinMoveAnim(RectOf(coin), animEndValue, coin, Stake(), kDelay,
                                     move(stakes_.at(side), -1), move(pot_, 1));
  }

  void StartMatch() {
    // There are three ways on: against a person straight to the lineup window, against a bot
    // offline to the bot's lineup at once, and against a bot online only after the stake has been
    // verified.
    if (!MainViewChoicePlayerDatas::Instance().opponentInfo) {
      return ShowSubPageWithAnim(kLineupWindow, {}, {}, true);
    }
    if (!UserGlobalInfo::Instance().IsOnlineMode()) return OpenBotLineup();
    // The server takes the stake as the duel starts, and refuses a user who cannot pay it: his duel
    // would be played for nothing. A match against a person was checked before the search.
    RequestVerifyCoins stake;
    stake.SetCoinsNeed(protobuf::SILVERCOIN, Stake());
    stake.doRequest(Action<>(Bound(this, &MainViewFreeKickStart::OpenBotLineup)));
  }

  void OpenBotLineup() {
    // Called from StartMatch alone, directly or through the verified request, after it has found
    // opponentInfo set.
    OfflineMatch{.bot = MainViewChoicePlayerDatas::Instance().opponentInfo}.OpenLineup(*this, true);
  }

  Ref<Text> textMyTeamName, textOpponentTeamName, textLeftGold, textRightGold, textCenterGold;
  Ref<ElementTeamIconTripleItem> imageMyIcon, imageOpponentIcon;
  Ref<OtherTeamLevel> myTeamLevel, opponentTeamLevel;
  Ref<Button> buttonStartMatch;
  Ref<Object> leftCoinsRoot, rightCoinsRoot;
  Ref<LayoutRect> animEndValue;
  std::array<int, 2> stakes_{};
  int pot_ = 0;
};
ENGINE_COMPONENT(MainViewFreeKickStart);

}  // namespace soccer
