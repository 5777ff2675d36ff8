/*
 * Puts the current game's match into a chosen situation by setting its players, ball, clock and
 * state directly. ClearThePitch is the usual start: it stops the AIs and leaves a loose ball,
 * after which Place, GiveBall and Kick build the scene and LetEveryoneThink sets it going.
 * GiveBall and Kick share a helper that frees the ball from its holder. The match must already
 * exist, and these functions advance no time, except for the waits and LeaveMatch.
 */
#include "game/staged_match.h"

#include "actors/characters_position.h"
#include "actors/player_behaviour_manager.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene.h"
#include "match/game_data_statistics.h"
#include "match/pitch/soccer_field.h"
#include "sim/stall_watch.h"

namespace soccer::test {
namespace {

void SetThinking(bool thinks) {
  for (const auto& [id, player] : Match().dicPlayerAnimControl)
    player->aiPlayer->SetEnabled(thinks);
  // The team AIs are switched together with the players', so neither level acts without the other.
  for (const bool is_red : {false, true}) Match().GetOurAIT_(is_red)->SetEnabled(thinks);
}

void TakeBallAway() {
  if (const Player holder = Ball().playerActor) holder->PlayAnim_ForceIdle(kMoveTypeNormal);
  // Done even when nobody holds the ball, since a player may already be marked to get it.
  Ball().SetPreGetByPlayer(0, false);
}

}  // namespace

// The test may have ended its games already, or never started one.
void StagedMatch::TearDown() {
  // The test framework calls this before it destroys the fixture, so a game kept as a member can
  // still be described, while one local to the test body is gone.
  if (!HasFailure() || !engine::Runtime::CurrentOrNull()) return;
  const Ref<MatchManager> match = MatchManager::Existing();
  if (match && match->redAIT_) fmt::print("{}", sim::DescribePlay(*match));
}

float TimeUntil(Game& game, const std::function<bool()>& condition, Game::Duration limit) {
  // Time() reads the current game's clock, so this game must be current before the start is taken.
  // The result is in game time.
  game.MakeCurrent();
  const float start = Time().Now();
  game.RunUntil(condition, limit);
  return Time().Now() - start;
}

float TimeUntil(Game& game, ENUM_MATCH_STATE state, Game::Duration limit) {
  return TimeUntil(game, [state] { return Match().matchState == state; }, limit);
}

void ClearThePitch() {
  Match().SetMatchState(ENUM_MATCH_STATE::matching);
  SetThinking(false);
  // A player's order still in the queue would otherwise be carried out after he has been lined up.
  std::erase_if(PlayerBehaviourManager::Instance().list_behaviourCommonds,
                [](const auto& command) { return !command.IsSystemCommand(); });
  // One apart from -6: with six a side, the twelve stand from -6 to 5.
  float x = -6;
  for (const auto& [id, player] : Match().dicPlayerAnimControl) {
    player->aiPlayer->TranslateState(AIStateKey::P_空闲等待);
    player->SetActionAfterGetBall(EENUM_AFTER_GET_BALL::None);
    player->animator->ResetTrigger("PassBall");
    player->PlayAnim_ForceIdle(player->aiPlayer->IsGoalKeeper() ? kMoveTypeKeeper
                                                                : kMoveTypeNormal);
    Place(player, {x++, 0, 12});
  }
  Kick(Blue(1), {0, 0.2f, 9}, kZero);
}

void LetEveryoneThink() { SetThinking(true); }

void Place(const Player& player, Vec3 position, Vec3 facing) {
  CharactersPosition::SetPlayerPositionToPoint(player, position, facing);
  // What he was doing before the move is dropped, so he does not run on from his new place.
  player->aiPlayer->CleanAISend();
  player->aiPlayer->aiMoveInfo.isRun = false;
}

void GiveBall(const Player& player, Vec3 position, Vec3 facing) {
  constexpr int kWithBall = 1;
  // A player who already has the ball keeps it and is only moved.
  if (Ball().playerActor != player) TakeBallAway();
  Place(player, position, facing);
  player->PlayAnim_ForceIdle(kWithBall);
  Ball().GetByPlayer(player, false);
  player->aiPlayer->aiMoveInfo.vec3_faceForward = kZero;
}

void Kick(const Player& kicker, Vec3 from, Vec3 velocity) {
  // Must come before SetPlayer(nullptr), because the holder is found through the ball and would
  // otherwise stay in his pose with the ball.
  TakeBallAway();
  MatchBall& ball = Ball();
  ball.SetPlayer(nullptr);
  ball.lastPlayerActor = ball.preGoalPlayer = kicker;
  ball.UnableRigidBodyEffect();
  // Freed from any parent before it is positioned, so that it no longer follows a player.
  ball.GetObject().SetParent(Match().Root());
  ball.GetObject().SetPosition(from);
  ball.SetBallState(protobuf::idleEX);
  ball.curveType = protobuf::curveTypeNone;
  ball.SetVelocity(velocity);
  ball.GenerateBallJumpInfo(velocity, from, protobuf::idleEX);
  SoccerField::Instance().SetIsEnableNet(true);
}

void ScoreFor(bool is_red) {
  // A side attacking left to right scores at +x: the ball starts at x = 25 and moves on at 15.
  const float end = Match().GetOurAIT_(is_red)->isOffenceLeftToRight ? 1 : -1;
  Kick(Match().PlayersOf(is_red).at(1), {end * 25, 1, 2}, {end * 15, 1, 0});
}

void RunOutTheHalf(float game_clock) {
  Match().SetMatchState(ENUM_MATCH_STATE::matching);
  // The clock is set before the ball goes out, so the stoppage that follows already finds it at
  // the mark.
  Match().timeManager.SetCurrentMatchTime(game_clock);
  Kick(Blue(1), {10, 1, -12}, {0, 1, -10});
}

void LeaveMatch(Game& game) {
  game.MakeCurrent();
  // The match's objects go while the manager that knows them still exists; only then is the
  // manager itself destroyed.
  Match().deleteAllMatchGameObject();
  PlayerBehaviourManager::DestoryItself();
  DestroyNow(Match().GetObject());
  GameDataStatistics::Instance().clearData();
  ZOR_UIManager::DestroyAllNormalWindows();
  engine::Scene::Instance().LoadNow("Empty");
  game.Run(1s);
}

}  // namespace soccer::test
