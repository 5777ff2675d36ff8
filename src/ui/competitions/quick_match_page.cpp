/*
 * Sets up one offline match: the opponent, the length, the mode and, by chance, the ground.
 * `OnCreate` fills the controls from the saved settings, and the controls write changes back as
 * the user makes them. `currBotIndex` and `selectBotPlayer` hold the opponent on show; they change
 * together in `ShowOpponent`, which both the picker and the arrows reach. The start button goes
 * through the paid-props question to `StartMatch`, which checks the lock, writes the final set-up
 * to `MatchDatas` and opens the line-up page.
 */
#include "ui/competitions/quick_match_page.h"

#include "foundation/game_preferences.h"
#include "gamedata/const_value.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/match_datas.h"
#include "gamedata/ratings.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "ui/competitions/offline_match.h"
#include "ui/match/tutorial/newbee_guide.h"
#include "ui/team/cards/player_card.h"
#include "ui/toolkit/controls/pickers.h"
#include "ui/toolkit/ui.h"
#include "ui/toolkit/widgets/team_widgets.h"

namespace soccer {
namespace {

constexpr int kTeamsInPicker = 20;
constexpr int kOpenTeams = 10;  // the career unlocks the others
constexpr int kMatchesAlwaysAtHome = 10;
// The saved mode number that means props; the classic mode is saved as 0.
constexpr int kPropMode = 1;

}  // namespace

ENGINE_COMPONENT(MainViewQuickMatch);

void MainViewQuickMatch::DescribeFields(FieldList& fields) {
  PagePanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, textMyTeamName, textOpponentTeamName, textMyRating, textOpponentRating,
                textNum, imageMyIcon, imageOpponentIcon, myTeamLevel, opponentTeamLevel,
                goOpponentLock, teamChoice, buttonLeft, buttonRight, buttonStartMatch, timeChoice,
                modelChoice, modeNormalMode, modeLotteryMode, textModeHint, modeLottery);
}

void MainViewQuickMatch::OnCreate() {
  PagePanelBase::OnCreate();
  // The prop match of the offline tab is this page too, opened for a quick match with props.
  if (MatchDatas::Instance().matchType == protobuf::QUICK_MATCH)
    titleLangeuageKey = "MENU_PROP_MATCH";
  ActiveAnimRoot();
  const UserGlobalInfo& me = UserGlobalInfo::Instance();
  textMyTeamName->SetLiteral(me.str_myNick);
  imageMyIcon->setImages(me.myTeamIcon, me.myTeamIconFrame);
  myTeamLevel->SetLevel(me.teamAbility);
  ShowRating(*textMyRating, me.teamAbility);

  InitOpponentChoice();
  InitTimeChoice();
  InitModeChoice();
  buttonStartMatch->on_click.Add(this, &MainViewQuickMatch::OnClickStart);
  SendToMainMenu(WndMessaeID::WndMessage_主页匹配停止);
}

// Registering clears the return button, so this page's own action is added after it.
void MainViewQuickMatch::RegistReturnButtonAndTitle() {
  PagePanelBase::RegistReturnButtonAndTitle();
  // Going back switches props off, so that they do not leak into the next mode. The action
  // captures nothing and so does not depend on this page being alive.
  SendToMainMenu(WndMessaeID::WndMessage_主页返回按钮添加事件,
                 {[] { MatchDatas::SetMatchIsLotteryMode(false); }});
}

void MainViewQuickMatch::OnSelect() {
  SetFocus(modelChoice);
  DefaultSelect(teamChoice);
}

// Shows the guide's hint on the start button. Progress is not moved on here.
void MainViewQuickMatch::OnAnimComplete() {
  if (NewbeeGuide::GetNewbeeGuideProgress() !=
      Enum_GuideProgress::GUIDE_MAIN_MENU_OFFLINE_CHALLENGE)
    return;
  // Following the hint removes the guide window first and then presses the real button, so the
  // match starts by way of `OnClickStart` like any other.
  const Action<> start = Bound(this, [this] {
    SendToMainMenu(WndMessaeID::新手引导_删除引导窗口);
    buttonStartMatch->Press();
  });
  SendToMainMenu(
      WndMessaeID::新手引导_非主页按钮高亮,
      {buttonStartMatch->GetObject(), Enum_GuideProgress::GUIDE_HOME_PAGE_CHALLENGE_START_MATCH,
       Enum_TextPosType::UP, start});
}

// `allBotUserId` takes every team and `listTeam` the first twenty in the same order, so an index
// below twenty means the same team in both.
void MainViewQuickMatch::InitOpponentChoice() {
  for (const auto& [id, team] : ShopDatas::AllBotPlayerByIdDict()) {
    allBotUserId.push_back(id);
    if (std::ssize(listTeam) < kTeamsInPicker) listTeam.push_back(team);
  }
  const int saved = GlobalGameSettings::LastChoiceQuickGameTeam();
  VormDebug::Log("UserGlobalInfo.Instance.careerCheckpoint:{}",
                 UserGlobalInfo::Instance().careerCheckpoint);
  // Set before `InitAllItems`, because nothing else here shows the first opponent: the picker's
  // first choice has to arrive through this callback.
  teamChoice->SetCallBackChoiceChange([this](const WindowArg&, int index) {
    // No opponent is set yet on the first call, so opening the page makes no sound.
    if (selectBotPlayer) PlayUiSound(ENUM_AUDIO_KEY::pickControlChangeItem);
    ShowOpponent(index);
  });
  // The arrows can save a team beyond the picker. A saved 25 with twenty teams listed falls back
  // to 0, as does a negative number.
  teamChoice->InitAllItems(listTeam, saved >= 0 && saved < std::ssize(listTeam) ? saved : 0);
  buttonLeft->on_click.Add(this, [this] { StepOpponent(-1); });
  buttonRight->on_click.Add(this, [this] { StepOpponent(1); });
}

// The arrows walk the whole table, and take the picker along as far as it goes.
void MainViewQuickMatch::StepOpponent(int way) {
  const int count = static_cast<int>(allBotUserId.size());
  // Adding `count` keeps the sum from going negative. With 50 teams, a step of -1 from 0 gives 49,
  // and a step of 1 from 49 gives 0.
  ShowOpponent((currBotIndex + way + count) % count);
  if (currBotIndex < std::ssize(listTeam)) teamChoice->SetCurrentChoice(currBotIndex, false);
}

// `index` counts in `allBotUserId` and must be in range, or `at` throws. `IsOpponentLocked` reads
// `currBotIndex`, so that is set first.
void MainViewQuickMatch::ShowOpponent(int index) {
  currBotIndex = index;
  selectBotPlayer = ShopDatas::AllBotPlayerByIdDict().at(allBotUserId.at(index));
  textOpponentTeamName->SetLiteral(selectBotPlayer->name);
  imageOpponentIcon->setImages(selectBotPlayer->icon, selectBotPlayer->iconFrame);
  opponentTeamLevel->SetLevel(*selectBotPlayer);
  ShowRating(*textOpponentRating, GameCommonTool::GetTeamAbility(*selectBotPlayer));
  goOpponentLock->SetActive(IsOpponentLocked());
  // The total is the picker's size while the team is in the picker, and the whole table's beyond
  // it. With 50 teams, index 19 reads 20/20 and index 20 reads 21/50.
  textNum->SetText(fmt::format(
      "{}/{}", index + 1, index < std::ssize(listTeam) ? listTeam.size() : allBotUserId.size()));
}

// Indices 0 to 9 are open to all. Beyond them the career must have passed the team: with a
// checkpoint of 12, index 11 is open and 12 is locked. `isKorvel` opens everything.
bool MainViewQuickMatch::IsOpponentLocked() const {
  return !GamePreferences::Instance().isKorvel && currBotIndex >= kOpenTeams &&
         currBotIndex >= UserGlobalInfo::Instance().careerCheckpoint;
}

void MainViewQuickMatch::InitTimeChoice() {
  if (GamePreferences::Instance().isReleaseVersion) return SetShown(timeChoice, false);
  const std::vector<std::string> lengths{"比赛时间3分钟", "比赛时间5分钟", "比赛时间8分钟"};
  // The clamp keeps a saved index inside the three lengths: 7 becomes 2. The callback is set only
  // afterwards, so filling the picker neither plays a sound nor saves.
  timeChoice->InitAllItems(lengths, Clamp(GlobalGameSettings::QuickGameChiceTime(), 0,
                                          static_cast<int>(lengths.size()) - 1));
  timeChoice->SetCallBackChoiceChange([](const WindowArg&, int index) {
    PlayUiSound(ENUM_AUDIO_KEY::pickControlChangeItem);
    GlobalGameSettings::SetQuickGameChiceTime(index);
  });
}

// Brings the saved mode, the match's prop flag, the toggles and the hint into line. The toggle is
// set without notifying, since its handler would play a sound and save the same value again.
void MainViewQuickMatch::InitModeChoice() {
  const bool props = GlobalGameSettings::QuickGameChoiceMode() == kPropMode;
  VormDebug::Log("GlobalGameSettings.QuickGameChoiceMode:{}",
                 GlobalGameSettings::QuickGameChoiceMode());
  MatchDatas::SetMatchIsLotteryMode(props);
  (props ? modeLotteryMode : modeNormalMode)->SetOn(true, Notify::kNo);
  // Holds its own reference to the hint text, as the toggle's handler keeps a copy after this
  // method has returned.
  const auto describe = [hint = textModeHint](bool normal) {
    hint->SetKey(normal ? "MODE_HINT_CLASSIC" : "MODE_HINT");
  };
  describe(!props);
  // Listening to the classic toggle is enough: it reports true when chosen and false when the prop
  // mode takes its place.
  modeNormalMode->on_change.Add(this, [this, describe](bool normal) {
    PlayToogleSound();
    GlobalGameSettings::SetQuickGameChoiceMode(normal ? 0 : kPropMode);
    MatchDatas::SetMatchIsLotteryMode(!normal);
    describe(normal);
  });
}

// Only the paid extra asks first, and a VIP is not asked. Props chosen as the mode start at once.
void MainViewQuickMatch::OnClickStart() {
  if (!modeLottery->IsOn() || UserGlobalInfo::Instance().isVip) return StartMatch();
  MessageBox::ShowMessageBox(
      {"花金币投三分", std::to_string(ConstValue::Instance().lottery_play_gold_cost)}, 2)
      ->SetButtonEvent(1, Bound(this, &MainViewQuickMatch::StartMatch));
}

void MainViewQuickMatch::StartMatch() {
  const UserGlobalInfo& me = UserGlobalInfo::Instance();
  // The lock is checked here and not while browsing, so a locked team can be looked at but not
  // played. Only an online user is offered the way to the career page.
  if (IsOpponentLocked()) {
    if (me.IsOnlineMode()) {
      MessageBox::ShowMessageBox("生涯没解锁", 2)
          ->SetButtonEvent(1, Bound(this, [this] {
                             ShowSubPageWithAnim("NotToBundle/UI/HomePage/HomePage_Career");
                           }));
    } else {
      MessageBox::ShowMessageBox("生涯离线");
    }
    return;
  }
  // Until a difficulty has been set, the first start saves 0 and marks it as set; later starts
  // leave the user's choice alone.
  if (!GlobalGameSettings::isSetGameDifficulty()) {
    GlobalGameSettings::SetGameDifficulty(Enum_GameDifficulty{0});
    GlobalGameSettings::SetIsSetGameDifficulty();
  }
  // A visit to the career page in between has left its own type and mode behind.
  MatchDatas& match = MatchDatas::Instance();
  if (match.matchType != protobuf::QUICK_MATCH) MatchDatas::SetMatchType(protobuf::CHALLENGE);
  const bool props = GlobalGameSettings::QuickGameChoiceMode() == kPropMode;
  // Either way of choosing props turns them on, but only the saved mode decides the team size. The
  // paid extra in classic mode therefore plays with props and two players.
  MatchDatas::SetMatchIsLotteryMode(props || modeLottery->IsOn());
  match.matchPlayerType = props ? ENUM_PLAYER_TYPE::玩家1对13球员 : ENUM_PLAYER_TYPE::玩家1对12球员;
  GlobalGameSettings::SetLastChoiceQuickGameTeam(currBotIndex);
  // Up to a total of nine matches the user plays at home without a draw; from ten on, the draw can
  // send him away.
  const bool away = me.totalCount >= kMatchesAlwaysAtHome && GameRandom().Range(0, 2) == 1;
  OfflineMatch{.bot = selectBotPlayer, .isHome = !away}.OpenLineup(*this);
}

}  // namespace soccer
