#pragma once

#include <cstdint>
#include <vector>

#include "foundation/vocabulary.h"

namespace soccer {

class ZOR_ActorControllerEX;

// A pass as first planned, and who stands around it. Heights are ignored.
struct PassLane {
  // Takes the opponents who are in a state to play the ball.
  static PassLane Between(Ref<ZOR_ActorControllerEX> passer, Ref<ZOR_ActorControllerEX> receiver,
                          Vec3 launchPoint, Vec3 catchPoint);

  // Where a pass to feet is better met: beside the receiver, on a line that bends away from one
  // threat or splits two.
  Vec3 SteerToFeet() const;
  // The same for a through ball, met after a run of `runDistance`. A point that would stray too far
  // is put on the line along `aim` instead.
  Vec3 SteerIntoRun(float runDistance, Vec3 aim) const;

  Vec3 launchPoint;
  Vec3 catchPoint;
  Vec3 receiver;
  std::vector<Vec3> opponents;
  // For the log only: the players' ids, the opponents' in the order of `opponents` (0 if unknown).
  std::vector<std::uint64_t> opponentIDs = {};
  std::uint64_t passerID = 0;
  std::uint64_t receiverID = 0;
};

}  // namespace soccer
