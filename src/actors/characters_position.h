#pragma once

#include <vector>

#include "foundation/vocabulary.h"

namespace soccer {

class AITeamBase;
class MatchBall;
class ZOR_ActorControllerEX;

// A layout: one point a player, authored for a side that attacks towards +x. A restart's layout is
// used once; a team's formation stays, and its lines move up and down with the ball.
class CharactersPosition : public Component {
 public:
  using Players = std::vector<Ref<ZOR_ActorControllerEX>>;

  void DescribeFields(FieldList& fields) override;

  // Binds the team's players to the points in order and pairs them with the opponents they mark.
  void InitTeamFormationPoint(const Ref<AITeamBase>& team);
  // Takes the level, 0 to 3, from where the ball is; a defending side stands one level deeper.
  void UpdateFormationPos(bool isOffence, float ballPosX);
  void UpdateFormationPos(int formationLevel);
  void SetFormationPos(int formationLevel);

  void SetPlayersPosition(const Players& team1GO, const Players& team2GO,
                          const Ref<MatchBall>& ball, bool isDestroy);
  void SetPlayersPosition(const Players& team1GO);
  // A short-handed side's last player takes the last point.
  static void SetPosition(const Players& teamGO, const std::vector<Ref<Object>>& tsTeamPos);
  // Stands a player still at a point, ending whatever he was waiting to do.
  static void SetPlayerPositionToPoint(const Ref<ZOR_ActorControllerEX>& player, Vec3 position,
                                       Vec3 forward);
  // Turns the layout for a side that attacks towards -x.
  void ChangeSide();

  std::vector<Ref<Object>> tsTeam1Pos;
  std::vector<Ref<Object>> ts2TeamPos;
  std::vector<Ref<Object>> positionLines;
  Ref<Object> go_ballPos;
  Ref<Object> go_leftDefenceCornerKickPos;
  Ref<Object> go_rightDefenceCornerKickPos;

  Ref<AITeamBase> AIT_;
  float f_formationMinX = 0;
  float f_formationMaxX = 0;
  float f_fieldMinX = 0;
  float f_fieldMaxX = 0;
  float areaPart = 0;  // metres of pitch a level
  int currecentBallInLevel = 0;
};

}  // namespace soccer
