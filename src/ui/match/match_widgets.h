#pragma once

#include "match/match_types.h"
#include "ui/toolkit/ui_words.h"

namespace soccer {

struct UserTeamInfo;

// Shows a team's badge. The two ids of the nameless sides have badges by name.
void ShowBadge(ElementTeamIconTripleItem& badge, const UserTeamInfo& team);

// The banner that opens after a goal and rolls the new score in. It fills its parent when open.
class OtherUIMatchGoalAnim : public Component {
 public:
  void InitTeam(const UserTeamInfo& teamInfo, bool isRedTeam);
  // All windows hide their panels meanwhile, for 4.9 s.
  void PlayScoreAnim(int oldRedScore, int oldBlueScore, bool isRedTeamScore);

  void DescribeFields(FieldList& fields) override;

  Ref<Text> text_redTeamName, text_blueTeamName;
  Ref<Text> textOldScore_red, textNewScore_red, textOldScore_blue, textNewScore_blue;
  Ref<ElementTeamIconTripleItem> image_RedTeamIcon, image_BlueTeamIcon;

 private:
  void RollScore(Ref<Text> oldScore, Ref<Text> newScore);
  void Close();
  Vec2 Collapsed() const;
};

// One side's last five kicks of a duel.
class GameUIFreeKickScoreGroup : public Component {
 public:
  // Rounds count from 0; those beyond the slots mark the last.
  void SetScore(int index, bool isGet);
  // Sudden death: moves the rounds along to free the last slot.
  void FreshNextRoundAbove4();

  void DescribeFields(FieldList& fields) override;

  std::vector<Ref<Object>> go_ScoreParents;
  std::vector<Ref<Image>> img_Scores;
  std::vector<Ref<Text>> textRound;
  Color get, miss;

 private:
  // How far the rounds have moved along: the slots show the rounds from this one plus 1.
  int roundsMoved_ = 0;
};

// The pitch from above. Its markers move only every few frames.
class MiniMap : public Component {
 public:
  void Init(Ref<Object> ball, const ActorList& red, const ActorList& blue, Color redColor,
            Color blueColor);

  void DescribeFields(FieldList& fields) override;
  void OnUpdate() override;

  Ref<LayoutRect> ts_RootMiniMap;  // as large as the pitch
  Ref<Object> go_stormIcon;

 private:
  struct Marker {
    Ref<Object> followed, icon;
  };

  void AddPlayers(const ActorList& players, Color color);
  void Place(const Marker& marker) const;
  void PlaceStorm() const;

  std::vector<Marker> players_;
  Marker ball_;
  Vec2 pitchSize_{1};  // metres
};

}  // namespace soccer
