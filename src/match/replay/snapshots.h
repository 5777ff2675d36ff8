#pragma once

#include "proto/replay.pb.h"

// A player or the ball at one moment, for a record to start from.
namespace soccer {

class MatchBall;
class ZOR_ActorControllerEX;

protobuf::PlayerRecordInfo TakeSnapshot(const ZOR_ActorControllerEX& player);
protobuf::BallRecordInfo TakeSnapshot(const MatchBall& ball);

// From here on only the record moves him.
void Restore(ZOR_ActorControllerEX& player, const protobuf::PlayerRecordInfo& snapshot);
// All but its velocity.
void Restore(MatchBall& ball, const protobuf::BallRecordInfo& snapshot);

}  // namespace soccer
