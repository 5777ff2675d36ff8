/*
 * Keeps animator state names as constant text, a few as single constants and the rest in one
 * array. The two groups do not overlap: none of the single constants is in the array, so a name
 * needed in both places has to be written twice. Spelling and case are part of a name, so
 * `unground` and `Unground` are two entries, and forms such as `defaltIdle` must stay as they are
 * for their hashes to stay the same. The array's size is written out: a 62nd name does not compile
 * until the 61 is raised, and a size set too high leaves empty names at the end.
 */
#pragma once

#include <array>
#include <string_view>

namespace soccer::ActorStateName {

// States that the game plays by name, bypassing the routes.
inline constexpr std::string_view kThrowInIdle = "ThrowIn_Idle";
// The compiler cannot check this text against the animator. If the state is renamed there, the
// constant has to follow, or playing it by name no longer finds it.
inline constexpr std::string_view kCornerKickIdle = "CornerKick_Idle";
// Shares the `_Idle` ending with the two names above, so only the part before it tells the three
// apart; a search on the ending alone would not do.
inline constexpr std::string_view kGoalKickIdle = "GoalKick_Idle";
// Does not follow the `_Idle` pattern of the other three, so code that builds or recognises names
// by that ending would miss it. A std::string_view compares by content and case: the same letters
// from another source are equal, `vsready` is not.
inline constexpr std::string_view kVersusPose = "VSReady";

// The names from which the players build their table of state hashes for the logs.
inline constexpr std::array<std::string_view, 61> arrayName = {"defaltIdle",
                                                               "RunFoward",
                                                               "MoveToIdle",
                                                               "StealBallRight1",
                                                               "BlockReadyJump",
                                                               "waittingUnground",
                                                               "unground",
                                                               "StartDribbleRun",
                                                               "DibbleIdleRightCrossLeft",
                                                               "DibbleIdleLeftCrossRight",
                                                               "DibbleIdleLeftCrossLeft",
                                                               "DibbleIdleRightCrossRight",
                                                               "DribbleIdleLeftHand",
                                                               "DribbleIdleRightHand",
                                                               "DibbleIdleStartRunLeft",
                                                               "DibbleIdleStartRunRight",
                                                               "PickUpBall",
                                                               "LeftToRight",
                                                               "RightToLeft",
                                                               "RunFowardWithRightHand",
                                                               "RunFowardWithLeftHand",
                                                               "PumpFakeRight",
                                                               "PumpFakeLeft",
                                                               "NormalToPostHold",
                                                               "PostHold",
                                                               "PostToNormalHold",
                                                               "NormalHoldBall",
                                                               "LayUpOrDunkRight1Ready",
                                                               "LayUpRight1Jump",
                                                               "LayUpRight1Down",
                                                               "LayUpRight1Unground",
                                                               "DunkRight1Jump",
                                                               "DunkRight1Down",
                                                               "DunkRight1Unground",
                                                               "CatchBall",
                                                               "Rebound1Catch",
                                                               "Rebound1WaittingDown",
                                                               "Rebound1Unground",
                                                               "Rebound1jump",
                                                               "Rebound1MissUnground",
                                                               "Rebound1Miss",
                                                               "ShootTurnReadyBehind",
                                                               "ShootTurnShootOutBehind",
                                                               "ShootToPassFront",
                                                               "shootDribbleLeftReady",
                                                               "shootDribbleRightReady",
                                                               "ShootNormalReady",
                                                               "PostTurnRightShootReady",
                                                               "PostTurnLeftShootReady",
                                                               "ShootJump",
                                                               "ShootGiveUp",
                                                               "ShootJumpWaittingUnground",
                                                               "Unground",
                                                               "ShootTurnReadyLeft",
                                                               "FadeAwayShootJump",
                                                               "ShootTurnReadyRight",
                                                               "ShootTurngiveUpRight",
                                                               "ShootTurngiveUpLeft",
                                                               "ShootOut",
                                                               "FadeAwayShootOut",
                                                               "ShootToPassUnground"};

}  // namespace soccer::ActorStateName
