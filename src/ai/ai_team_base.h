#pragma once

#include <vector>

#include "ai/ai_entity.h"
#include "ai/team_state.h"
#include "foundation/vocabulary.h"
#include "match/match_types.h"
#include "proto/enums.pb.h"

namespace soccer {

class AIPlayerBase;
class AttackPropTeamManager;
class CharactersPosition;
class ZOR_ActorControllerEX;

enum class EnumTeamOffenceStyle {
  随意进攻 = 0,      // free play
  快速反击 = 1,      // counter-attack
  耐心传导 = 2,      // patient passing
  有机会就射门 = 3,  // shoot on sight
};

enum class EnumTeamDefenseStyle {
  保持阵型 = 0,      // keep the shape
  高位逼抢 = 1,      // press high
  后场贴身防守 = 2,  // mark tightly at the back
};

// A side's nominal style. What tunes the AI is the match difficulty, not this.
class AIT_MatchStyle : public Component {
 public:
  void RandomTeamOffenceStyle();

  ENUM_GAMEDIFICULT AILevel = ENUM_GAMEDIFICULT::hard;
  EnumTeamOffenceStyle offenceStyle = EnumTeamOffenceStyle::随意进攻;
  EnumTeamDefenseStyle defenceStyle = EnumTeamDefenseStyle::保持阵型;
};

// The AI of one side: turns the referee's situations into team states, and is its players' shared
// memory. A pick answers with an empty reference when nobody qualifies; the first of equals wins.
class AITeamBase : public AIEntity {
 public:
  using Players = std::vector<Ref<AIPlayerBase>>;

  // Adds the style component and registers the team states.
  void OnCreate() override;
  int UpdateOrder() const override { return -2; }

  // Set-up, in the order the match calls it.
  void SetTeamAILevel(ENUM_GAMEDIFICULT aiLevel);
  void InitAIT_(bool isRed, Players players);
  void SetOpponentTeam(Ref<AITeamBase> opponent) { opponentTeam = opponent; }
  void SetIsOffenceLeftToRight(bool value);
  void SetTeamFormationGO(int formationID);
  void InitTeamAttackProp(const PropStock& abilities);

  // Stores the situation, tells the user's controls and enters the state that goes with it.
  void SetTeamState(ENUM_TEAM_STATE state);
  // Also reports every request to the match window.
  void TranslateState(AIStateKey newStateKey, const std::any& enterStateDatas = {},
                      const std::any& exitStateDatas = {}) override;

  // These three also make their pick the team's `playerClosestToBall`.
  Ref<AIPlayerBase> GetClosetToBallPlayer(bool isIgnoreGK, Ref<AIPlayerBase> ignorePlayer = {});
  Ref<AIPlayerBase> GetClosetToBallPlayer(const Players& players);
  Ref<AIPlayerBase> GetClosetToPoint(Vec3 point, bool isIgnoreGK,
                                     Ref<AIPlayerBase> ignorePlayer = {});
  // The defender to send at the ball: by preference one who is goal-side of it.
  Ref<AIPlayerBase> GetClostInterceptPlayer();
  // The player whose formation point, not he himself, is nearest.
  Ref<AIPlayerBase> GetClostPlayerByformationFromPosition(Vec3 point, bool isIgnoreGK,
                                                          Ref<AIPlayerBase> ignorePlayer = {});
  // The team mate farthest from the ball.
  Ref<AIPlayerBase> GetFarTeammate(Ref<AIPlayerBase> player);
  // The opponents in the cone of a pass.
  Players GetPassOpponentCauseDanger(Vec3 catchPos, Vec3 passPos);
  // Sends one player after the dribbler and the others back into position.
  void UpdatePursuitPlayer(Ref<AIPlayerBase> pursuitPlayer);

  // On the opposing side, moves the name label along with the role.
  void SetClostBallPlayer(Ref<AIPlayerBase> aiPlayer);
  void SetPlayerSupporting(Ref<AIPlayerBase> player) { list_playerSupporting = {player}; }
  void SetPlayerControlling(Ref<ZOR_ActorControllerEX> actor) { playerControlling = actor; }
  void SetPlayerClostToOffenceGoal(Ref<AIPlayerBase> player) { playerClostToOffenceGoal = player; }
  void SetFormationLevel(int level) { FormationLevel = level; }
  void SetFreeKickWallJump(bool isJump) { isFreeKickWallJump = isJump; }
  void SetFreeKickWallPosValue(float value) { f_freeKickWallValue = value; }
  void SefFreeKickSightValue(float value) { f_freeKickSightValue = value; }
  void SetAllAILogicStop(bool isStop);

  // Prop mode: a magic shot is ready at 100.
  void AddMagicBallEnergy(float amount);
  void SetMagicEnergy(float value);
  void CleanMagicBallEnergy();

  // The referee's last word; a direct transition does not change it.
  ENUM_TEAM_STATE teamState = ENUM_TEAM_STATE::STOP_MATCH;
  bool isRedTeam = false;
  bool isOffenceLeftToRight = false;  // attacks the goal at +x
  bool isCloseAI = false;             // the training opponents, who stand still
  Ref<AITeamBase> opponentTeam;
  Players listMyTeamPlayer;  // in line-up order
  Ref<AIT_MatchStyle> matchStyle;

  Ref<AIPlayerBase> playerGK;
  Ref<AIPlayerBase> playerClosestToBall;
  Ref<AIPlayerBase> playerPursuitGetBall;    // chases the dribbler
  Ref<AIPlayerBase> playerBlockPushGetBall;  // stands between him and the goal
  Players list_playerSupporting;             // shows for the ball at a restart
  Ref<AIPlayerBase> playerClostToOffenceGoal;
  Ref<ZOR_ActorControllerEX> playerControlling;  // has the local user's cursor

  float f_magicBallEnergy = 0;
  bool is_canShootMagicBall = false;
  float f_lastShootMagicTime = 0;  // match time

  int i_teamAverageAbility = 0;
  Ref<CharactersPosition> teamFormationPos;
  int FormationLevel = 0;  // 0 deep to 3 pushed up

  float f_freeKickWallValue = 0;
  float f_freeKickSightValue = 0;
  bool isFreeKickWallJump = false;

  Ref<AttackPropTeamManager> m_attackPropManager;  // empty outside prop mode
};

}  // namespace soccer
