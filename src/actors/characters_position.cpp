/*
 * Stands players and the ball on authored points, and shifts a team's formation as the ball moves
 * along the pitch. A formation needs InitTeamFormationPoint first, which stores the team and the
 * pitch measures that later updates rely on. The ball's x becomes an area, the area a level, and
 * the level an offset for each line of points. Restart layouts skip all that: they hand their
 * points to the players and may then be destroyed.
 */
#include "actors/characters_position.h"

#include <array>

#include "actors/actor_ability.h"
#include "actors/actor_controller_ex.h"
#include "actors/actor_tools.h"
#include "ai/ai_player_base.h"
#include "ai/ai_team_base.h"
#include "ball/match_ball.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "gamedata/const_value.h"
#include "gamedata/shop_datas.h"
#include "match/pitch/formation_point_pos.h"
#include "match/pitch/soccer_field.h"

namespace soccer {
namespace {

// The pitch, less a margin at each end, is cut into this many areas.
constexpr int kAreaCount = 4;
constexpr float kEndMargin = 5;  // metres
constexpr int kTopLevel = 3;

// How far a formation reaches, for a side that attacks towards +x.
constexpr float kFormationBack = -5;
constexpr float kFormationFront = 23.5f;

// Switches off only the drawing; the points go on giving positions.
void HideMarks(const std::vector<Ref<Object>>& points) {
  for (const Ref<Object>& point : points) {
    for (const auto& mark : point->GetComponents<engine::Renderer>()) mark->SetEnabled(false);
  }
}

// Sequences, parent and speed are cleared before the move, so that they do not carry the ball off
// the spot. Its centre goes one radius up, to rest on the ground.
void PlaceBall(MatchBall& ball, Vec3 spot) {
  ball.StopSequences();
  ball.GetObject().SetParent(Match().Root());
  ball.SetBallState(protobuf::idle);
  ball.ballMoveLine->hitPostInfo = nullptr;
  ball.UnableRigidBodyEffect();
  ball.SetSpeedZero();
  ball.GetObject().SetPosition(WithY(spot, ConstValue::Instance().f_radiusBall));
}

}  // namespace

ENGINE_COMPONENT(CharactersPosition);

void CharactersPosition::DescribeFields(FieldList& fields) {
  ENGINE_OPTIONAL_FIELDS(fields, tsTeam1Pos, ts2TeamPos, positionLines, go_ballPos,
                         go_leftDefenceCornerKickPos, go_rightDefenceCornerKickPos);
}

void CharactersPosition::InitTeamFormationPoint(const Ref<AITeamBase>& team) {
  AIT_ = team;
  const GamePreferences& build = GamePreferences::Instance();
  if (!build.isShowDevelopInfo && !build.isShowTestPoint) HideMarks(tsTeam1Pos);

  const bool attacksRight = team->isOffenceLeftToRight;
  GetObject().SetEulerAngles({0, attacksRight ? 0 : 180, 0});
  // Turning the layout half round swaps and negates its reach: -5 to 23.5 becomes -23.5 to 5.
  f_formationMinX = attacksRight ? kFormationBack : -kFormationFront;
  f_formationMaxX = attacksRight ? kFormationFront : -kFormationBack;
  const float length = SoccerField::Instance().f_fieldLength;
  f_fieldMaxX = length / 2;
  f_fieldMinX = -f_fieldMaxX;
  areaPart = (length - 2 * kEndMargin) / kAreaCount;

  const AITeamBase::Players& players = team->listMyTeamPlayer;
  const AITeamBase::Players& opponents = team->opponentTeam->listMyTeamPlayer;
  // Whatever the log's filters say: the extra players stand nowhere, which the data must not allow.
  if (players.size() > tsTeam1Pos.size()) {
    engine::Log(engine::LogLevel::kError,
                fmt::format("错误：读出了大于阵型的人数{}", players.size()));
  }
  for (size_t i = 0; i < std::min(players.size(), tsTeam1Pos.size()); ++i) {
    AIPlayerBase& player = *players[i];
    player.SetTeamFormationPoint(tsTeam1Pos[i]->GetComponent<FormationPointPos>());
    const bool marks = !IsOneOf(player.formationPosInMatch, protobuf::GK, protobuf::CF);
    // Pairs from opposite ends of the two lists: with five opponents, player 1 gets opponent 3,
    // counting from 0. A smaller opposing side leaves the later players unpaired.
    if (marks && i < opponents.size()) player.defenceAIPlayer = opponents[opponents.size() - 1 - i];
    if (team->isRedTeam) tsTeam1Pos[i]->SetLocalScale(kOne * 0.3f);
  }
}

void CharactersPosition::UpdateFormationPos(bool isOffence, float ballPosX) {
  // On a pitch 110 long an area is 25, so a ball at x = 30 gives (55 - 5 + 30) / 25, rounded to 3.
  // A side attacking right takes level 3, or 2 in defence; one attacking left has area 1, and
  // takes 1 or 0.
  const int fromLeft = RoundToInt((f_fieldMaxX - kEndMargin + ballPosX) / areaPart);
  const int area = AIT_->isOffenceLeftToRight ? fromLeft : kAreaCount - fromLeft;
  // Rounding yields five areas, 0 to 4, for four levels, so attack in area 4 is held at 3 and
  // defence in area 0 at 0.
  UpdateFormationPos(Clamp(Clamp(area, 0, kAreaCount) - (isOffence ? 0 : 1), 0, kTopLevel));
}

void CharactersPosition::UpdateFormationPos(int formationLevel) {
  currecentBallInLevel = formationLevel;
  // An unchanged level ends here, without moving the lines or telling the screen again.
  if (formationLevel == AIT_->FormationLevel) return;
  AIT_->SetFormationLevel(formationLevel);
  SetFormationPos(formationLevel);
}

void CharactersPosition::SetFormationPos(int formationLevel) {
  TellMatchScreen(
      WndMessaeID::UIMatch_更新队阵型等级,
      {fmt::format("{}  {}", AIT_->i_teamAverageAbility, formationLevel), AIT_->isRedTeam});
  // The screen hears even of a level out of range, but the lines stay put, as the array below has
  // four entries.
  if (formationLevel < 0 || formationLevel > kTopLevel) return;
  for (int line = 0; line < std::ssize(positionLines); ++line) {
    const FormationPosX& row = ShopDatas::DicFormationPosX().at(line);
    const std::array byLevel = {row.level1, row.level2, row.level3, row.level4};
    // The offset is local, so the layout's half turn mirrors it for a side attacking left.
    positionLines[line]->SetLocalPosition({byLevel[formationLevel], 0, 0});
  }
}

void CharactersPosition::SetPlayersPosition(const Players& team1GO, const Players& team2GO,
                                            const Ref<MatchBall>& ball, bool isDestroy) {
  SetPosition(team1GO, tsTeam1Pos);
  SetPosition(team2GO, ts2TeamPos);
  if (go_ballPos) PlaceBall(*ball, go_ballPos->Position());
  if (isDestroy) Destroy(GetObject());
}

void CharactersPosition::SetPlayersPosition(const Players& team1GO) {
  SetPosition(team1GO, tsTeam1Pos);
}

void CharactersPosition::SetPosition(const Players& teamGO,
                                     const std::vector<Ref<Object>>& tsTeamPos) {
  for (size_t i = 0; i < teamGO.size(); ++i) {
    // Also keeps back() off an empty list. Players beyond the last point are not moved.
    if (i >= tsTeamPos.size()) {
      VormDebug::LogError("Error:设置角色位置点不够");
      continue;
    }
    const Ref<ZOR_ActorControllerEX>& player = teamGO[i];
    // Three players on five points take points 0, 1 and 4.
    const Object& point = *(i + 1 == teamGO.size() ? tsTeamPos.back() : tsTeamPos[i]);
    player->GetObject().SetLocalScale(player->actorAbility->vec3_playerScale);
    SetPlayerPositionToPoint(player, point.Position(), point.Forward());
  }
}

void CharactersPosition::SetPlayerPositionToPoint(const Ref<ZOR_ActorControllerEX>& player,
                                                  Vec3 position, Vec3 forward) {
  player->StopSequences();
  player->GetObject().SetPosition(position);
  player->SetFoward(forward);
  // His target is the spot he already stands on, so he has nowhere to run.
  player->SetMoveTsTargetPos(position, forward);

  const auto order = MakeShared<protobuf::MoveTargetData>();
  *order->mutable_forward() = *order->mutable_lastforward() =
      ToVector3EX(player->ts_target->Forward());
  player->currentMoveData = player->lastMoveDada = order;
  player->SetStopTargetPos(position);

  if (!player->aiPlayer) return;
  player->aiPlayer->aiMoveInfo.isRun = false;
  player->aiPlayer->SetMoveAIMoveTarget(position);
}

// Sets the angle outright, so a second call does not turn the layout back.
void CharactersPosition::ChangeSide() { GetObject().SetEulerAngles({0, 180, 0}); }

}  // namespace soccer
