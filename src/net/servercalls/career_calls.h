/*
 * Declares the calls that read career progress and claim its rewards. Reading answers with the
 * progress, while both claims answer with a player profile.
 */
#pragma once

#include "net/servercalls/http_request_base.h"
#include "proto/competitions.pb.h"
#include "proto/profile.pb.h"

// Career progress and its chests.
namespace soccer {

struct RequestGetCareerProgress
    : ServerCall<RequestGetCareerProgress, protobuf::CAREER_MODE_PROGRESS> {
  RequestGetCareerProgress() : ServerCall(10, 0) {}
};

// Sends the same call, 10 and 0, as `RequestGetCareerProgress`, but with the corner indicator; a
// change to one probably belongs in both.
struct RequestGetCareerProgressInBack
    : ServerCall<RequestGetCareerProgressInBack, protobuf::CAREER_MODE_PROGRESS> {
  RequestGetCareerProgressInBack() : ServerCall(10, 0, Indicator::kCorner) {}
};

// `lv` is the chest's bit: 2, 4 or 8.
struct RequestGetStarReward : ServerCall<RequestGetStarReward, protobuf::PlayerInfoProtoc> {
  RequestGetStarReward(int mainAreaId, int lv);
};

struct RequestGetFinishReward : ServerCall<RequestGetFinishReward, protobuf::PlayerInfoProtoc> {
  explicit RequestGetFinishReward(int mainAreaId);
};

}  // namespace soccer
