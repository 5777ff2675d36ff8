/*
 * Runs the pause page from its slide-in to one of its exits. InitWindow fills the score line from
 * the window argument and starts the entry tweens. Continue resumes the match and slides the page
 * away, while AskToQuit leads out of the match, with or without a question first. openingFrame_
 * and isLeaving_ keep stray and repeated presses from reaching the resume step, and both ways out
 * of the match set the time scale back to 1 themselves.
 */
#include "ui/match/game_ui_match_pause.h"

#include "foundation/analytics.h"
#include "foundation/tools/menu_tools.h"
#include "gamedata/match_datas.h"
#include "gamedata/user_global_info.h"
#include "match/match_manager.h"
#include "ui/match/match_windows.h"
#include "ui/match/tutorial/newbee_guide.h"
#include "ui/shell/page_keys.h"
#include "ui/toolkit/cross_platform_joy_stick.h"
#include "ui/toolkit/ui.h"
#include "ui/toolkit/widgets/team_widgets.h"

namespace soccer {
namespace {

constexpr float kSlideSeconds = 0.3f;
constexpr float kEntryDelay = 0.5f;

}  // namespace

ENGINE_COMPONENT(GameUIMatchPause);

void GameUIMatchPause::DescribeFields(FieldList& fields) {
  MatchSummaryPage::DescribeFields(fields);
  ENGINE_FIELDS(fields, buttonContinue, buttonQuit, buttonSetting, scrim_);
  ENGINE_OPTIONAL_FIELDS(fields, textTitle);
  fields.Method("PlayVideo", [this] { PlayVideo(); });
}

void GameUIMatchPause::OnCreate() {
  MatchSummaryPage::OnCreate();
  ShowRewardMarks(UserGlobalInfo::Instance().shareCoins > 0);
  SetShown(buttonSetting, IsDesktopEdition());
  // Online nothing stands still behind the page, so it must not say that it does.
  if (textTitle && MatchManager::IsOnlineGame()) textTitle->SetKey("MATCH_RUNS_ON");
  buttonContinue->on_click.Add(this, &GameUIMatchPause::Continue);
  buttonQuit->on_click.Add(this, &GameUIMatchPause::AskToQuit);
  buttonShare->on_click.Add(this, [this] {
    ShareLink(GameCommonTool::GetHomePageURL(), Localization::GetText("描述2"));
  });
  buttonSetting->on_click.Add(this, [this] {
    // Once Continue has begun the slide-out the page is about to destroy itself, so it opens no
    // sub page.
    if (isLeaving_) return;
    // Counted at each press, so a pad plugged in while the page is open decides which controls
    // page appears.
    const bool hasPad = CrossPlatformJoyStick::GetJoystickCount() > 0;
    ShowSubPageWithAnim(hasPad ? PageKeys::kPadControls : PageKeys::kKeyboardControls);
  });
}

void GameUIMatchPause::InitWindow(const WindowArg& param) {
  GameCommonTool::CaptureScreen();
  const auto args = param.As<WindowArgs>();
  for (const int team : {0, 1}) {
    // Scores sit at 0 and 1, names at 2 and 3, badges at 4 and 5, so team 1 reads 3, 1 and 5.
    ShowTeam(team, args.Get<std::string>(2 + team), args.Get<std::string>(team),
             args.Get<Ref<ElementTeamIconTripleItem>>(4 + team));
  }
  openingFrame_ = Time().Frame();
  engine::TweenAlpha(scrim_, 0, kEntryDelay).From().Unscaled();
  PlayAnimMoveHorizontal(
      MoveUIType::RIGHT_TO_CNETER, kSlideSeconds, [this] { HighlightQuit(); }, kEntryDelay);
  if (IsDesktopEdition()) OnSelect();
}

// Runs when the slide-in ends, so the highlight is laid over the button's final place. The
// callback holds the button rather than the page and tests it, because the page may be gone by
// then; the press goes on to AskToQuit.
void GameUIMatchPause::HighlightQuit() {
  if (NewbeeGuide::GetNewbeeGuideProgress() != Enum_GuideProgress::GUIDE_GAME_LEAVE_MATCH) return;
  const Ref<NewbeeGuide> guide = NewbeeGuide::Show();
  guide->changeHightlightArea(buttonQuit->GetObject(), Enum_GuideProgress::GUIDE_GAME_QUIT,
                              Enum_TextPosType::NOTACTIVE, [guide, quit = buttonQuit] {
                                guide->DestoryItSelfNow();
                                if (quit) quit->Press();
                              });
}

void GameUIMatchPause::OnSelect() { buttonContinue->Select(); }

void GameUIMatchPause::OnClickQE() {
  if (CrossPlatformJoyStick::GetButtonDownPause()) Continue();
}

void GameUIMatchPause::Continue() {
  // The key that opened the page must not close it again.
  if (Time().Frame() == openingFrame_ || !go_AnimRoot->Active()) return;
  // The order matters: a press refused because all buttons are blocked stops before the exchange,
  // leaves isLeaving_ false and can be repeated. After that only the first press gets through.
  if (ZOR_UIManager::Instance().GetIsBlockAllButton() || std::exchange(isLeaving_, true)) return;
  MatchManager::Instance().ResumMatch();
  // Takes back the true that MatchSummaryPage::OnCreate sent to the same window.
  ZOR_UIManager::SendMessageToWindow(kMatchControlsWindow, WndMessaeID::JoyStick是否隐藏摇杆,
                                     {false});
  // From here on the keys and the fingers are the players'.
  const Ref<CanvasGroup> group = GetObject().GetOrAddComponent<CanvasGroup>();
  group->interactable = group->blocks_pointer = false;
  // Continue can come during the 0.8 seconds of the entry, whose tweens would otherwise pull
  // against the exit.
  engine::KillTweens(go_AnimRoot);
  engine::KillTweens(scrim_);
  engine::TweenAlpha(scrim_, 0, kSlideSeconds).Unscaled();
  PlayAnimMoveHorizontal(MoveUIType::CENTER_TO_LEFT, kSlideSeconds, [this] {
    ZOR_UIManager::SendMessageToAllWindow(WndMessaeID::UIMatch_显示);
    DestoryItSelfNow();
  });
}

// Career matches and replays leave at once, with no question, no ExitMatch event and no upload.
// Other matches go through Quit: directly at 0:0, after a confirmation at 1:0.
void GameUIMatchPause::AskToQuit() {
  const protobuf::ENUM_MATCH_TYPE type = MatchDatas::Instance().matchType;
  if (type == protobuf::CareerMatch || type == protobuf::GameReplay) {
    Time().SetScale(1);
    DestoryItSelfNow();
    ZOR_UIManager::SendMessageToWindow(kTutorialMatchWindow, WndMessaeID::UITutorialMatch_关闭);
    ZOR_UIManager::SendMessageToWindow(kMatchWindow, WndMessaeID::UIMatch_比赛返回);
    return;
  }
  const MatchManager& match = MatchManager::Instance();
  if (match.redTeamScore == 0 && match.blueTeamScore == 0) return Quit();
  MessageBox::ShowMessageBox("是否退出比赛", 2)
      ->SetButtonEvent(1, Bound(this, &GameUIMatchPause::Quit));
}

void GameUIMatchPause::Quit() {
  Time().SetScale(1);
  GA_Manager::Event("ExitMatch", std::to_string(MatchManager::Instance().timeManager.i_averageFPS));
  // The record is built from the live score and clock, so it is taken before the match window
  // hears of the exit.
  UploadMatchReplayAuto();
  DestoryItSelfNow();
  ZOR_UIManager::SendMessageToWindow(kMatchWindow, WndMessaeID::UIMatch_比赛中途逃跑);
}

void GameUIMatchPause::PlayVideo() { GA_Manager::Event("PlayVideo"); }

}  // namespace soccer
