#pragma once

#include "foundation/windows/wnd_base.h"
#include "ui/toolkit/ui_words.h"

namespace engine {
class Animator;
}

namespace soccer {

class GameUIFreeKickScoreGroup;
class MiniMap;
class OtherSliderPro;
class OtherTeamLevel;
class OtherUIMatchGoalAnim;
struct UserTeamInfo;

// The screen over a running match. It asks for nothing: the match drives it by window messages.
// Its window parameter is the match type.
class GameUIMatchGame : public WndBase {
 public:
  // What the screen shows of one team.
  struct Side {
    void DescribeFields(FieldList& fields);

    Ref<Text> name;
    Ref<ElementTeamIconTripleItem> icon;
    Ref<OtherTeamLevel> level;
    Ref<Text> score, scoreTemp;  // the second waits below the first, to roll in
    Ref<Text> aggregate;         // over both legs of a tie
    int aggregateGoals = 0;
    Ref<GameUIFreeKickScoreGroup> freeKickScores;
    Ref<Object> propRoot, magicBall;
    Ref<OtherSliderPro> newMagicBar, oldMagicBar;  // the old one trails
    Ref<Text> formationLevel, teamState;           // for developers
  };

  // Runs at creation outside release builds. The application installs it.
  static inline PerRuntime<Action<>> loadDeveloperSettings;

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void InitWindow(const WindowArg& param) override;
  void OnUpdate() override;
  void OnFocusChanged(bool focused) override;
  void OnQuit() override;
  WindowArg OnWindowMessage(WndMessaeID id, const WindowArgs& args) override;
  void OnEscape() override {}

  // The scoreboard.
  void UpdateShowMatchTime(float gameSeconds);
  void UpdateShowNetLag(float seconds);
  void UpdateScore(int newScore, bool isRedTeam);
  void UpdateTeamNameAndIcon(const UserTeamInfo& teamInfo);
  // Slides the scoreboard and the mini-map in or out.
  void SetShowUIData(bool isShow);

  // Announcements. The state banner stands where it hides no player's name.
  void ShowMatchStateAnim(const std::string& key);
  Sequence ShowMatchNoiceAnim(std::string key, float delay);
  Sequence StartCountDown(int allTime, Action<> onDone);
  void UpdateAddComboCount(int count);
  void EndComboCount(int beginScore, int endScore);
  // What the players' names keep off, in window pixels: the mini-map and the buttons of a
  // touch screen.
  std::vector<engine::Rect> PanelsOnScreen() const;

  // Prop mode. A bar's value runs from 0 to 100.
  void SetIsPropMode(bool isOpen);
  void UpdateMagicBar(float value, bool isRedTeam);
  void CleanMagicBar(bool isRedTeam);
  void SetIsEnableMagicBall(bool isEnable, bool isRedTeam);

  // Free-kick duels.
  void SetActiveFreeKickUI(bool isActive);
  void SetActiveFreeKickSight(bool isActive);
  void SetFreeKickCountDown(float time, Action<> action);
  void StopFreeKickCountDown();

  // The ways out. Each ends the match and this screen with it.
  static void GameReturn();
  // Walking out. Only a normal quit is reported to the server.
  static void OnlineGameEscape(bool normal);
  static void ToMainMenu();
  static void ToChoicePlayerMenu();
  // Tears the match down.
  static void PrepareForExitGame();

  Side red, blue;
  Ref<Text> text_timelimit, text_kickOffType;
  Ref<Object> go_rootTime, sencondRoundTotalScore;
  Ref<LayoutRect> rect_TopLeft;  // the scoreboard
  Ref<MiniMap> miniMap;
  Ref<Object> go_rootMatch, go_rootTrainning, go_rootDebug;

  Ref<Text> text_FPS, text_difficult, text_serverLag, text_netLag, textButtonInfoTes2;
  Ref<Object> root_FPS, go_rootNetLag;
  std::vector<Ref<Object>> go_NetLag;  // bad, fair, good

  Ref<Object> go_rootMatchStateMessage, go_rootNotice;
  Ref<Text> text_matchStateMessage, text_notice, text_countDown;
  Ref<OtherUIMatchGoalAnim> uIMatchGoalAnim;
  Ref<engine::Animator> anim_comboCount;
  Ref<Text> text_comboCount, text_comboScore;

  Ref<Object> go_rootFreeKickUI;  // the wall's controls
  Ref<Slider> slider_freeKick;
  Ref<Toggle> toggle_isFreeKickJump;
  Ref<Text> tex_descripForFreeKick;
  Ref<Object> go_rootClock, go_rootFreeKickShootSight;
  Ref<Image> img_countDownForFreeKick, image_SightBead;
  Ref<Slider> slider_freeKickSight;
  float f_freekickSightSpeed = 2;  // sweeps a second

  Ref<Button> button_LeaveMatch, button_LeaveTranning, buttonChat, buttonCamera, buttonBalance;
  Ref<Button> buttonRestart, buttonRestartConfirm, buttonRestartCancel;
  Ref<engine::Animator> anim_reserve;
  Ref<Text> text_ReserverDestription;
  Ref<Button> button_test, button_CloseGoalNet, buttonSetColor, buttonDebug;

 private:
  enum class Sight { kFrozen, kRising, kFalling };

  Side& SideOf(bool isRed) { return isRed ? red : blue; }
  void WireButtons();
  void WireDeveloperButtons();
  void WireWall();
  void ShowFirstLeg();
  void ShowPeriod(int kickOffType);
  void CheckPauseKey();
  void KeepBannerOffNames(bool isOpening = false);
  void KeepFreeKickLineClear();
  void Pause();
  void Settle();
  void NextCamera();
  void AskForReserve(bool isFromOpponent);
  void ConfirmReserve();
  void HighlightPauseButton();
  Sequence SaveScreenshot();

  void OnFreeKickMessage(WndMessaeID id, const WindowArgs& args);
  void MoveSight();
  void RunFreeKickCountDown();

  int i_second = -1;  // on the clock
  Vec2 vec2_origTopLeft{0}, vec2_origMiniMap{0}, vec2_origBanner{0}, vec2_origFreeKickLine{0};
  int cameraIndex = 0;
  bool isRequestFromOpponentReserver = false;
  bool isSettled_ = false;
  Sight sight_ = Sight::kRising;
  Sight lastSight_ = Sight::kRising;  // as it was when the shot froze it
  float f_countDownTimeForFreeKick = 0, f_TotalCountDownFreeKick = 0;
  Action<> onEventFreeKickCountDown;
};

}  // namespace soccer
