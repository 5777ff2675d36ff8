/*
 * Runs the part of a season page that does not depend on the competition: loading, offering a new
 * season, and moving on to the next match. The derived page supplies the season data, the match
 * type and the drawing, which this code calls through virtual methods. hasSeason links the two
 * sides, being set here and tested before the season record is read. Drawing also sets whether
 * btnNextMatch can be used, so the focus is settled after it.
 */
#include "ui/competitions/seasons/season_page.h"

#include "gamedata/const_value.h"
#include "gamedata/match_datas.h"
#include "gamedata/seasons/main_view_match_data_base.h"
#include "gamedata/user_global_info.h"
#include "ui/competitions/versus/new_season_dialog.h"
#include "ui/toolkit/ui.h"

namespace soccer {

void SeasonPage::DescribeFields(FieldList& fields) {
  PagePanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, btnChooseOpponents, btnNextMatch, toggleAutoMatch);
}

void SeasonPage::InitWindow(const WindowArg&) { SetShown(toggleAutoMatch, false); }

void SeasonPage::OnStart() {
  btnChooseOpponents->on_click.Add(this, &SeasonPage::OfferNewSeason);
  btnNextMatch->on_click.Add(this, &SeasonPage::NextMatch);
  try {
    Season().LoadProgress(Season().ArchivePath());
    hasSeason = true;
  } catch (const NoSeason&) {
    // No saved season is an expected case: hasSeason stays false and the page is still drawn
    // below, without one.
    OfferNewSeason();
  }
  // A match that was started but never finished counts as a 0:1 loss when isEscapeLose is on. This
  // happens before the first draw, so the page already shows the outcome.
  if (hasSeason && NextFixture().isMatchStart && ConstValue::Instance().isEscapeLose) {
    Season().MatchEnd(0, 1);
  }
  ShowCurrentStage();
  FocusWhatIsLeft();
}

void SeasonPage::FocusWhatIsLeft() {
  // Leaves the focus alone while another window, such as a dialog, is the active one.
  if (!btnNextMatch->interactable && ZOR_UIManager::Instance().currentActiveWindow == this) {
    OnSelect();
  }
}

void SeasonPage::OnSelect() {
  const Ref<Button> first = btnNextMatch->interactable ? btnNextMatch : btnChooseOpponents;
  SetFocus(first);
  first->Select();
}

SeasonPage::Fixture SeasonPage::NextFixture() const {
  const auto& record = *Season().GetGlobalMatchData();
  return {record.mynextoppouserid(), record.ishome(), record.islottery(), record.ismatchstart()};
}

void SeasonPage::OfferNewSeason() {
  const auto dialog = DialogPopStartNewSeasonItem::Show(btnChooseOpponents->GetObject().Position());
  dialog->SetReplacesSeason(hasSeason);
  // The lottery choice is read when the user confirms, and the season is captured by reference, so
  // the callback needs neither the dialog nor the page to create it.
  dialog->AddConfirmAction(Bound(this, [this, dialog] {
    // The bots replace the old season's, so the new one is drawn even if the page has gone by then.
    Season().LoadOnlineBots(
        [page = Ref(this), &season = Season(), props = dialog->GetIsLotteryMode()] {
          season.NewSeason(props);
          if (!page) return;
          page->hasSeason = true;
          page->ShowCurrentStage();
          if (ZOR_UIManager::Instance().currentActiveWindow == page) page->OnSelect();
        });
  }));
  // With no season there is nothing to stay for, so cancelling leaves the page; otherwise the
  // current season simply goes on.
  if (!hasSeason) dialog->AddCancelAction(Bound(this, [this] { ReturnToLastPage(); }));
}

void SeasonPage::NextMatch() {
  if (toggleAutoMatch->IsOn()) Season().NextMatch(2, 0);
  // Also brings the view back to the current stage if the user was looking at an earlier one.
  ShowCurrentStage();
  FocusWhatIsLeft();
  if (!toggleAutoMatch->IsOn()) GotoChoicePlayer();
}

void SeasonPage::GotoChoicePlayer() {
  MainViewMatchDataBase& season = Season();
  // Must precede NextFixture, which reads the opponent from the season's data.
  season.FindMyNextOppoUserId();
  const Fixture next = NextFixture();
  if (next.opponentId <= 0) {
    MessageBox::ShowMessageBox(NoMatchKey());
    return;
  }
  MatchDatas::SetMatchType(MatchType());
  MatchDatas::SetMatchIsLotteryMode(next.isLottery);
  OfflineMatch match{.bot = season.GetBotsDict().at(next.opponentId),
                     .isHome = next.isHome,
                     .propLevels = season.GetBotsAttackPropLevelDict().at(next.opponentId)};
  // Only a cup match is given the bot's team ability; other competitions leave that member at its
  // default.
  if (MatchType() == protobuf::CUP) {
    match.botAbility = season.GetBotsTeamAbilityDict().at(next.opponentId);
  }
  match.OpenLineup(*this);
}

void ShowTeamName(Ref<Text> text, const std::string& name) {
  const bool is_mine = name == UserGlobalInfo::Instance().str_myNick;
  // Literal covers the name alone, so the colour tags around it still work as markup.
  text->SetText(is_mine ? "<color=yellow>" + Literal(name) + "</color>" : Literal(name));
}

}  // namespace soccer
