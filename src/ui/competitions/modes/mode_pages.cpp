// The two pages that lead into the offline modes.

#include "engine/platform/preferences.h"
#include "foundation/game_preferences.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/match_datas.h"
#include "gamedata/shop_datas.h"
#include "match/main_view_choice_player_datas.h"
#include "ui/competitions/offline_match.h"
#include "ui/match/tutorial/newbee_guide.h"
#include "ui/shell/menu_actions.h"
#include "ui/shell/page_keys.h"
#include "ui/toolkit/controls/key_icons.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

// The career button is the guide's next stop in both pages. The value serves as saved progress in
// the offline page, and its name serves as the text key of the highlight in both.
constexpr auto kCareerStep = Enum_GuideProgress::GUIDE_HOME_PAGE_进入生涯赛;

// Each mode checks its entry rule, prepares the match as far as it can, and opens its page.
class ModePage : public PagePanelBase {
 public:
  // Needs a login but no full squad, and leaves the match type and team size in `MatchDatas` as
  // they were.
  void CareerMatch() {
    if (RequireLogin()) ShowSubPageWithAnim(PageKeys::kCareer);
  }
  void LEAGUE() {
    Enter(protobuf::LEAGUE, SizeOf(GlobalGameSettings::IsLeague3V3()), PageKeys::kLeague);
  }
  void CUP() { Enter(protobuf::CUP, SizeOf(GlobalGameSettings::IsCup3V3()), PageKeys::kCup); }
  // Same type and team size as `LEAGUE`; only the page differs, so the match type alone does not
  // tell the two apart.
  void ChampionsLEAGUE() {
    Enter(protobuf::LEAGUE, SizeOf(GlobalGameSettings::IsLeague3V3()), PageKeys::kChampionsLeague);
  }

 protected:
  // True picks the three-player format, false the two-player one.
  static ENUM_PLAYER_TYPE SizeOf(bool large) {
    return large ? ENUM_PLAYER_TYPE::玩家1对13球员 : ENUM_PLAYER_TYPE::玩家1对12球员;
  }

  // The squad is checked before anything is written, so a refusal leaves `MatchDatas` untouched
  // and opens nothing. The result tells the caller whether its own additions to the set-up still
  // make sense.
  bool Enter(protobuf::ENUM_MATCH_TYPE type, ENUM_PLAYER_TYPE players, std::string_view page) {
    if (!RequireFullSquad()) return false;
    MatchDatas::Instance().matchPlayerType = players;
    MatchDatas::SetMatchType(type);
    // The page opens only when this one has slid away, so the caller can still add to the set-up.
    ShowSubPageWithAnim(page);
    return true;
  }
};

}  // namespace

// The offline tab, with one button for each mode. The quick and training modes are defined here
// and the competitions come from `ModePage`. Buttons are known only by their position in
// `buttons`, so the layout, the table in `OnStart` and the index constants must agree.
class MainViewOfflinePlay : public ModePage {
 public:
  void DescribeFields(FieldList& fields) override {
    ModePage::DescribeFields(fields);
    ENGINE_FIELDS(fields, buttons);
    // Registered by name because `OnStart` ties no button to it.
    fields.Method("QuickGameTest3", [this] { QuickGameTest3(); });
  }

  void OnStart() override {
    using Page = MainViewOfflinePlay;
    // Position i here belongs to `buttons[i]`: career is entry 3 and free kicks entry 6, as
    // `kCareerButton` and `kFreeKickButton` say. Moving an entry means changing those constants
    // and the layout too.
    const std::array<void (Page::*)(), 7> modes = {
        &Page::ChallengeGame,   &Page::LEAGUE,          &Page::CUP,
        &Page::CareerMatch,     &Page::ChampionsLEAGUE, &Page::Traning,
        &Page::FreeKickTraining};
    // With fewer than seven buttons in the layout, `at` throws here instead of leaving a mode
    // without its button.
    for (size_t i = 0; i < modes.size(); ++i) buttons.at(i)->on_click.Add(this, modes[i]);
    SetShown(buttons.at(kFreeKickButton), !GamePreferences::Instance().isReleaseVersion);
  }

  void OnAnimComplete() override {
    if (NewbeeGuide::GetNewbeeGuideProgress() !=
        Enum_GuideProgress::GUIDE_MAIN_MENU_OFFLINE_CHALLENGE)
      return;
    // Progress moves on before the highlight is shown, so a later run of this method returns early
    // and the hint does not come up twice.
    NewbeeGuide::SetNewbeeGuideProgress(kCareerStep);
    NewbeeGuide::Show()->HightlightAreaAndDesc(buttons.at(kCareerButton)->GetObject(),
                                               EnumName(kCareerStep), Enum_TextPosType::DOWN);
  }

  // Opens the same page as `QuickGameTest3`; that page tells the two apart by the match type set
  // here.
  void ChallengeGame() { Enter(protobuf::CHALLENGE, SizeOf(false), PageKeys::kQuickMatch); }
  void QuickGameTest3() {
    if (Enter(protobuf::QUICK_MATCH, SizeOf(true), PageKeys::kQuickMatch)) {
      MatchDatas::SetMatchIsLotteryMode(true);
    }
  }
  // The bot's ability, court level and user id are fixed here in place of the team's own, and the
  // line-up page opens directly. Free kicks pass an empty set-up and so keep the team's own
  // values.
  void Traning() {
    Practise(protobuf::TRANNING, kLineupWindow,
             {.botAbility = 60, .botCourtLevel = 1, .botUserId = 0});
  }
  void FreeKickTraining() { Practise(protobuf::FREE_KICK, PageKeys::kFreeKickStart, {}); }

 private:
  // Positions in the table of `OnStart`.
  static constexpr size_t kCareerButton = 3, kFreeKickButton = 6;

  // Takes the set-up by value, because the sparring team is filled in here. `Enter` has already
  // started the page change when the sides are entered; that works because the new page opens only
  // after this one has slid away.
  void Practise(protobuf::ENUM_MATCH_TYPE type, std::string_view page, OfflineMatch match) {
    constexpr int kSparringTeam = 1;
    if (!Enter(type, ENUM_PLAYER_TYPE::TrainingPlayer2V0, page)) return;
    // Training offers no choice of mode, so props left on by an earlier match have to be switched
    // off.
    MatchDatas::SetMatchIsLotteryMode(false);
    match.bot = ShopDatas::AllBotPlayerByIdDict().at(kSparringTeam);
    match.EnterSides();
    MainViewChoicePlayerDatas::Instance().SetOpponentTeamInfo(match.bot);
  }

  std::vector<Ref<Button>> buttons;
};
ENGINE_COMPONENT(MainViewOfflinePlay);

// The desktop edition's four competitions.
class MainViewMatchSelectForSteam : public ModePage {
 public:
  void DescribeFields(FieldList& fields) override {
    ModePage::DescribeFields(fields);
    ENGINE_FIELDS(fields, buttonLeague, buttonCup, buttonChampionShips, buttonCareer);
  }

  void InitWindow(const WindowArg&) override { SetNeedShowBottomBanner(true); }

  void OnStart() override {
    buttonLeague->on_click.Add(this, &ModePage::LEAGUE);
    buttonCup->on_click.Add(this, &ModePage::CUP);
    buttonChampionShips->on_click.Add(this, &ModePage::ChampionsLEAGUE);
    buttonCareer->on_click.Add(this, &ModePage::CareerMatch);
  }

  void OnSelect() override {
    SetFocus(buttonLeague);
    DefaultSelect(buttonLeague);
    VormDebug::LogError("OnSelect");
  }

  void OnAnimComplete() override { VormDebug::Log("MatchSelect OnAnimComplete"); }

  // Here progress moves on only when the user follows the hint, while the offline page moves it
  // before showing one. Until then the hint comes back each time the guide runs at this step.
  void OnSteamNewbeeGuide() override {
    using enum Enum_GuideProgressForSteam;
    if (NewbeeGuide::GetNewbeeGuideProgressForSteam() != CHOOSE_CAREER_MODE) return;
    NewbeeGuide::Show()->HightlightAreaAndDesc(
        buttonCareer->GetObject(), EnumName(kCareerStep), Enum_TextPosType::DOWN, true,
        Bound(this, [this] {
          // The next step is recorded before the press, since the press leads away from this page.
          // Pressing the button, not opening the page directly, keeps the login check of
          // `CareerMatch` in the path.
          NewbeeGuide::SetNewbeeGuideProgressForsteam(CHOOSE_FIRST_OPPONENT);
          buttonCareer->Press();
        }));
  }

 private:
  Ref<Button> buttonLeague, buttonCup, buttonChampionShips, buttonCareer;
};
ENGINE_COMPONENT(MainViewMatchSelectForSteam);

// Shows the user's match bindings, in the desktop edition. The first is the sprint.
class ElementButtonInfoForMatchItem : public Component {
 public:
  void DescribeFields(FieldList& fields) override { ENGINE_FIELDS(fields, joystickButtonInfo); }

  void OnStart() override {
    // The saved keyboard list has four more entries in front than the pad list. Item 0 therefore
    // reads `keyboard4` and `joystick0`, and item 2 reads `keyboard6` and `joystick2`.
    constexpr int kDirectionKeys = 4;
    if (!IsDesktopEdition()) return GetObject().SetActive(false);
    const engine::Preferences& saved = engine::Preferences::Current();
    for (int i = 0; i < std::ssize(joystickButtonInfo); ++i) {
      const std::string key = fmt::format("keyboard{}", i + kDirectionKeys);
      const std::string pad = fmt::format("joystick{}", i);
      // An item needs both bindings; with either one absent it keeps the look it has in the
      // layout.
      if (!saved.Has(key) || !saved.Has(pad)) continue;
      joystickButtonInfo[i]->SetCode(saved.GetInt(pad),
                                     static_cast<engine::Key>(saved.GetInt(key)));
      joystickButtonInfo[i]->InitButtonImg();
    }
    // With automatic sprinting there is no sprint button to explain, so the first item goes,
    // whatever the loop has put on it.
    if (GlobalGameSettings::IsOpenAutoSprint()) SetShown(joystickButtonInfo.at(0), false);
  }

 private:
  std::vector<Ref<ElementJoystickButtonEXItem>> joystickButtonInfo;
};
ENGINE_COMPONENT(ElementButtonInfoForMatchItem);

}  // namespace soccer
