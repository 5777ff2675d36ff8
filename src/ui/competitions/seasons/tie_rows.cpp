/*
 * Fills the widgets that show a group team, a knockout tie and a fork of the cup's bracket. The
 * pages pass in records from the season, and the widgets keep no match state beyond what they
 * display. Which side won comes from IsLeftWin, and it is used only where the tie is known to be
 * decided. A cup fork has to be reset with RestLine before ShowResult, because the latter paints
 * the winner's side alone.
 */
#include "ui/competitions/seasons/tie_rows.h"

#include "gamedata/seasons/main_view_match_data_base.h"
#include "ui/competitions/seasons/season_page.h"
#include "ui/toolkit/ui.h"
#include "ui/toolkit/widgets/team_widgets.h"

namespace soccer {
namespace {

// Skips a text the layout does not have, and blanks a hidden number so that none is left over from
// an earlier draw.
void ShowNumber(const Ref<Text>& text, int number, bool shown = true) {
  if (text) text->SetText(shown ? std::to_string(number) : "");
}

// A winner's line also casts a copy of itself a little down and to the right, which thickens it.
constexpr Vec2 kWinnerOutline{3, -3};

void PaintLine(const Ref<Object>& line, Color color, bool outlined = false) {
  for (const Ref<Image>& stroke : line->GetComponentsInChildren<Image>()) {
    stroke->color = color;
    // The clear colour removes the outline a line may still have from an earlier win.
    stroke->shadow = outlined ? color : engine::colors::kClear;
    stroke->shadow_offset = kWinnerOutline;
  }
}

}  // namespace

ENGINE_COMPONENT(ElementGroupMatcheItem);
ENGINE_COMPONENT(ElementKnockOutMatchItem);
ENGINE_COMPONENT(ElementCupTeamElementItem);

void ElementGroupMatcheItem::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, icon, teamName, integral, goals, win, lose, draw, loseBall, netDifference);
}

void ElementGroupMatcheItem::Show(const protobuf::ChampionsLeagueGroupMatchesTeam& team) {
  icon->setImages(team.teamicon(), team.teamiconframe());
  ShowTeamName(teamName, team.teamname());
  // Points are worked out from wins and draws on each call, not read from the record.
  ShowNumber(integral, team.win() * MainViewMatchDataBase::winPoints +
                           team.draw() * MainViewMatchDataBase::drawPoints);
  ShowNumber(win, team.win());
  ShowNumber(draw, team.draw());
  ShowNumber(lose, team.lose());
  ShowNumber(goals, team.goals());
  ShowNumber(loseBall, team.loseballs());
  // Can be negative: 5 goals scored and 7 let in show -2.
  ShowNumber(netDifference, team.goals() - team.loseballs());
}

void ElementKnockOutMatchItem::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, lIcon, rIcon);
  // A layout may go without these, which is why ShowTeams tests the name texts before use.
  ENGINE_OPTIONAL_FIELDS(fields, textLTeamName, textRTeamName, textScore, textLhomeGoals,
                         textLawayGoals, textRhomeGoals, textRawayGoals, goFirstLeg, goLOut, goROut,
                         ImageLCup, ImageRCup);
}

void ElementKnockOutMatchItem::ShowTeams(const Tie& tie) {
  lIcon->setImages(tie.lteamicon(), tie.lteamiconframe());
  rIcon->setImages(tie.rteamicon(), tie.rteamiconframe());
  if (textLTeamName) ShowTeamName(textLTeamName, tie.lteamname());
  if (textRTeamName) ShowTeamName(textRTeamName, tie.rteamname());
}

// The left team is at home in the first leg and away in the second, so the first leg fills the
// left home and right away goals. After 1 of 2 legs only those two show, along with the first-leg
// mark. With 1 of 1 the tie is decided and the second-leg numbers stay blank.
void ElementKnockOutMatchItem::ShowLegs(const Tie& tie, int legsPlayed, int legsInTie) {
  const bool twoLegs = legsInTie > 1, decided = legsPlayed >= legsInTie;
  ShowNumber(textLhomeGoals, tie.lhomegoals(), legsPlayed >= 1);
  ShowNumber(textRawayGoals, tie.rawaygoals(), legsPlayed >= 1);
  ShowNumber(textLawayGoals, tie.lawaygoals(), twoLegs && decided);
  ShowNumber(textRhomeGoals, tie.rhomegoals(), twoLegs && decided);
  textScore->SetLiteral(legsPlayed == 0 ? "VS" : tie.lastscore());
  SetShown(goFirstLeg, twoLegs && legsPlayed == 1);
  const bool leftWon = MainViewMatchDataBase::IsLeftWin(tie);
  // Out marks and cups wait for the last leg, since a lead after the first one settles nothing.
  SetShown(goLOut, decided && !leftWon);
  SetShown(goROut, decided && leftWon);
  SetShown(ImageLCup, decided && leftWon);
  SetShown(ImageRCup, decided && !leftWon);
}

void ElementCupTeamElementItem::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, imageLeft, imageRight, textLhomeGoals, textRawayGoals);
}

void ElementCupTeamElementItem::RestLine(Color line) {
  for (const Ref<Object>& side : {imageLeft, imageRight}) PaintLine(side, line);
  for (const Ref<Text>& goals : {textLhomeGoals, textRawayGoals}) goals->SetText("");
}

// Shows a single match, with the left team at home. The winner's score takes the line's colour and
// the loser's turns white.
void ElementCupTeamElementItem::ShowResult(const Tie& tie, Color winningLine) {
  const bool leftWon = MainViewMatchDataBase::IsLeftWin(tie);
  ShowNumber(textLhomeGoals, tie.lhomegoals());
  ShowNumber(textRawayGoals, tie.rawaygoals());
  textLhomeGoals->color = leftWon ? winningLine : engine::colors::kWhite;
  textRawayGoals->color = leftWon ? engine::colors::kWhite : winningLine;
  const Ref<Object> winner = leftWon ? imageLeft : imageRight;
  PaintLine(winner, winningLine, true);
  // Puts the winner's side last among its siblings; RestLine resets colours and scores but not
  // this order.
  winner->SetAsLastSibling();
}

}  // namespace soccer
