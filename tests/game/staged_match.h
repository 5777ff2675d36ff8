#pragma once

#include <gtest/gtest.h>

#include "actors/actor_controller_ex.h"
#include "ai/ai_player_base.h"
#include "ai/ai_team_base.h"
#include "ball/match_ball.h"
#include "match/match_manager.h"
#include "support/match.h"

// Setting up a situation in the current game's match.
namespace soccer::test {

using Player = Ref<ZOR_ActorControllerEX>;

inline constexpr MatchPlan kBetweenAIs{.user_plays = false, .screens = false};

inline MatchManager& Match() { return MatchManager::Instance(); }
inline MatchBall& Ball() { return *Match().ballBase; }
inline Vec3 BallPosition() { return Ball().GetObject().Position(); }
// By place in the line-up: 0 is the keeper and 5 the striker.
inline Player Blue(int place) { return Match().listBlueTeamPlayers.at(place); }
inline Player Red(int place) { return Match().listRedTeamPlayers.at(place); }
inline float ToBall(const Player& player) {
  return Length(Flat(BallPosition() - player->Position()));
}

// Prints the state of play when its test has failed.
class StagedMatch : public ::testing::Test {
 protected:
  void TearDown() override;
};

// Returns the seconds that it took.
float TimeUntil(Game& game, const std::function<bool()>& condition, Game::Duration limit = 20s);
float TimeUntil(Game& game, ENUM_MATCH_STATE state, Game::Duration limit = 20s);

// Starts open play with nobody thinking, and everyone lined up out of the way along the middle of
// the far touch line.
void ClearThePitch();
void LetEveryoneThink();
void Place(const Player& player, Vec3 position, Vec3 facing = kRight);
void GiveBall(const Player& player, Vec3 position, Vec3 facing = kRight);
// A loose ball, last touched by `kicker`.
void Kick(const Player& kicker, Vec3 from, Vec3 velocity);
// Shoots from behind the keeper.
void ScoreFor(bool is_red);
// Winds the clock to that mark and puts the ball out.
void RunOutTheHalf(float game_clock);
// As the pause screen does.
void LeaveMatch(Game& game);

}  // namespace soccer::test
