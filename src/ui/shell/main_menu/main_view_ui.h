#pragma once

#include "engine/scene/tween.h"
#include "ui/toolkit/drag_page_panel_base.h"

namespace engine {
class AudioSource;
}

namespace soccer {

class KeyHint;

// The frame behind all menu pages: top bar, tabs, return button, and the key hints or, on phones,
// a row of buttons. Other screens drive it by window messages.
class MainViewUI : public WndBase {
 public:
  // `message`, if given, is the id of a message for the menu itself.
  void InitWindow(const WindowArg& message) override;
  WindowArg OnWindowMessage(WndMessaeID messageID, const WindowArgs& message) override;

  // Tabs and pages.
  void OnClickItem(const DragPanelItem& item);
  // To the next tab round the ring, or with -1 the previous; never while a page is moving.
  void StepTab(int step);
  void SetCurrentMenuPage(int id, Ref<WndBase> newWnd);
  void OnGotoSubPage(const std::string& subPageWnd);
  void RegistReturnButtonAndTitle(Action<> returnEvent, const std::string& titleKey);
  void AddReturnButtonEvent(Action<> returnEvent);
  void updateMainMenuRedIconTip();

  // The top bar.
  void InitUIText();
  void UpdateGoldText(uint64_t value);
  void UpdateSilverText(uint64_t value);
  void UpdateEngryText(int num);
  void SetPitchTeamIcons(const std::string& icon, const std::string& frame);
  void CheckTextMailNumPlayAnim(int count);
  void ShowTutorialAddEnegy(Ref<Object> parent);

  // The bottom of the screen.
  void PlayRightAndLowButtonsAnim(bool isShow);
  // What the page keys do: 0 nothing, 1 turn pages, 2 show details, 3 rotate.
  void SetJoyStickInfo(int id);
  void CheckShowJoystickButtonInfo();
  void showWaitTime();

  void PlayMainMenuSound();
  Sequence PlayBGRandom(float delayTime, bool isAutoToNextBG, float volumeScale);

  // Ends the session and closes every window, this one too.
  void loginOut();

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnFocusChanged(bool focused) override;
  void OnUpdate() override;
  void OnDestroy() override;

  static inline PerRuntime<int> currentMenuItemID;
  static inline PerRuntime<Ref<WndBase>> currentItemWnd;

  std::vector<DragPanelItem> listMainMenuItem;
  std::vector<Ref<Button>> buttonsMenuItems;
  std::vector<Ref<Image>> imageMenuItems;

  Ref<Text> textGold, textSilver, textEnergyNum, TextMailNum;
  Ref<Text> textNickName, textTeamAbility, textVipLeftTime;
  Ref<Image> imageVip;
  Ref<ElementTeamIconTripleItem> imageTeamIcon;
  std::vector<Ref<ElementTeamIconTripleItem>> imageTeamIconsPitch;
  Ref<Button> buttonIcon, buttonAddDrink, buttonAddSilverCoin, buttonMail;

  // `topGo` is all that needs a login: the team and its purse.
  Ref<Object> topGo, go_rootTeamInfo, go_rootToggleButtons, go_rootBG;
  Ref<Object> go_rootReturnButtonAndTitle, go_maskTopButton;
  Ref<Button> button_subPageReturn;
  Ref<Text> text_subPageTitle;
  bool isFreezeReturnButton = false;

  std::vector<Ref<Button>> buttonsBottom;
  Ref<LayoutRect> root_LowButtons, root_RightButtons;
  Vec2 origPosLowRootButtons{0}, origPosRightRootButtons{0};
  Ref<Object> root_buttonInfoForConsole;
  // Select, back, next page and previous page.
  std::vector<Ref<KeyHint>> joystickButtons;

  Ref<Object> go_matching;
  Ref<Text> waitTime;
  Ref<Button> buttonCancelMatching;
  int waitSeconds = 0;

  Ref<Object> go_tutorialAddEnegy;
  Ref<engine::AudioSource> m_audioSouceBG;

 private:
  void InitMenuItems();
  void DrawTab(int index, bool current);
  void FinishTabSlide();
  void OpenOverTab(const WindowArgs& request);
  void OpenOverFrontPage(const std::string& key);
  void ShowTabFrame();
  void ShowPageFrame();
  void LinkTopBarTo(Ref<Selectable> control);
  void ShowSelectHintWhileSomethingHasTheFocus();

  void InitTopButtons();
  void ShowTeamAbility();
  void ShowTeamIcon(const std::string& icon, const std::string& frame);
  void ShowKorvelTeamName();
  // What the bar writes itself in the words or the numbers of the language.
  void ShowLanguageTexts();
  void ShowCounters();
  void ShowVipBadge();
  void ShowVipTimeLeft();
  void ShowVipExtended(uint64_t previous_end);
  void RefreshProfile();

  void InitBottomButtons();
  void InitRewardButtons();
  void SetMatching(bool matching);

  Sequence BeginTutorial();
  bool HandleTutorialMessage(WndMessaeID id, const WindowArgs& message);
  void HighlightForPage(const WindowArgs& request);
  void CloseGuide();
  void ShowDailyReward();
  Sequence ResumeAfterAbsence();

  // What the counters show. A counter's text is the number as the language writes it, which is no
  // number to read back in every language, so a change is counted from these.
  int64_t shownGold_ = 0, shownSilver_ = 0, shownDrinks_ = 0;
  // The tab that is sliding away.
  Ref<WndBase> leaving_tab_;
  SequenceHandle match_timer_;
  engine::Tween mail_pulse_;
};

}  // namespace soccer
