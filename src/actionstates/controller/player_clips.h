#pragma once

#include <initializer_list>
#include <map>

#include "engine/animation/clip.h"

// The players' clips. Root motion, ball sockets and events are worked out from the rows of the
// animation tables, which the action states read too, so the two cannot disagree.
namespace soccer::player_clips {

// A state's clips by variant.
using Clips = std::map<int, engine::Clip>;

// Indexes into a clip's sockets.
inline constexpr std::size_t kHeldSocket = 0;   // where a held ball is
inline constexpr std::size_t kTouchSocket = 1;  // where a touch sends it; the attack collider

// The events' argument is the number of frames that the ball has to reach the touch socket.
inline constexpr char kDribbleBySpeed[] = "DribbleBySpeed";
inline constexpr char kDribble[] = "Dribble";
inline constexpr char kStopBall[] = "StopBall";

// Where a held ball rests, as the body sees it.
inline constexpr engine::Vec3 kAtFeet{0, 0.15f, 0.45f};
inline constexpr engine::Vec3 kInArms{0, 0.95f, 0.38f};
inline constexpr engine::Vec3 kOverhead{0, 1.8f, -0.12f};

// Clips that stay on the spot.
Clips Once(int frames, std::initializer_list<int> variants = {0});
Clips Looping(int frames, std::initializer_list<int> variants = {0});
Clips Holding(int frames, engine::Vec3 ball);
Clips CupLift();

// These give a clip for each row of their table whose id lies from `first` to `last`.
Clips DribbleCycles();
Clips DribbleTurns(int first, int last);
Clips Jumps();
Clips Traps();
Clips Gathers();
Clips Saves();
Clips Passes(int first, int last);
// Throws and punts, which begin with the ball at `ball`.
Clips PassesFromHands(int first, int last, engine::Vec3 ball);
Clips Shots(int first, int last);
Clips Tackles(int first, int last);
Clips Charges();
Clips Staggers();
Clips Falls(int first, int last);
Clips Celebrations();

}  // namespace soccer::player_clips
