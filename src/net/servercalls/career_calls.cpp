/*
 * Fills in the two reward claims, which share call group 10 and name their area by `mainAreaId`.
 */
#include "net/servercalls/career_calls.h"

namespace soccer {

RequestGetStarReward::RequestGetStarReward(int mainAreaId, int lv) : ServerCall(10, 1) {
  appendParam("mainAreaId", mainAreaId);
  appendParam("lv", lv);
}

RequestGetFinishReward::RequestGetFinishReward(int mainAreaId) : ServerCall(10, 2) {
  appendParam("mainAreaId", mainAreaId);
}

}  // namespace soccer
