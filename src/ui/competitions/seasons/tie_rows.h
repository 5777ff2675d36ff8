#pragma once

#include "proto/competitions.pb.h"
#include "ui/toolkit/ui_words.h"

namespace soccer {

using Tie = protobuf::CHAMPIONS_KNOCK_OUT_MATCHS_TEAM;

// A row of a group's table.
class ElementGroupMatcheItem : public Component {
 public:
  void Show(const protobuf::ChampionsLeagueGroupMatchesTeam& team);
  void DescribeFields(FieldList& fields) override;

  Ref<ElementTeamIconTripleItem> icon;
  Ref<Text> teamName, integral, goals, win, lose, draw, loseBall, netDifference;
};

// A knockout tie. Each use has only the parts that it shows.
class ElementKnockOutMatchItem : public Component {
 public:
  void ShowTeams(const Tie& tie);
  // The first leg is `LhomeGoals` against `RawayGoals`.
  void ShowLegs(const Tie& tie, int legsPlayed, int legsInTie);
  void DescribeFields(FieldList& fields) override;

  Ref<ElementTeamIconTripleItem> lIcon, rIcon;
  Ref<Text> textLTeamName, textRTeamName, textScore;
  Ref<Text> textLhomeGoals, textLawayGoals, textRhomeGoals, textRawayGoals;
  // Shown between the legs; over the loser; and beside the winner.
  Ref<Object> goFirstLeg, goLOut, goROut, ImageLCup, ImageRCup;
};

// Where two lines of the cup's bracket meet, with each side's goals.
class ElementCupTeamElementItem : public Component {
 public:
  void RestLine(Color line);
  void ShowResult(const Tie& tie, Color winningLine);
  void DescribeFields(FieldList& fields) override;

  Ref<Object> imageLeft, imageRight;
  Ref<Text> textLhomeGoals, textRawayGoals;
};

}  // namespace soccer
