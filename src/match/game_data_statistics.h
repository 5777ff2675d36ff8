#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "proto/enums.pb.h"

namespace soccer {

// The counters behind the end-of-match table. They outlive the director, until the table is built
// or the match is left.
class GameDataStatistics {
 public:
  using Counts = std::map<protobuf::Enum_MatchDataType, int>;

  static GameDataStatistics& Instance();

  // Counts one event of a player of the running match.
  void addData(uint64_t playerID, protobuf::Enum_MatchDataType type);
  void AppendAchievement(int achievementID);
  // Counts one use, confirmed by the server, of the attack item with this inventory record.
  void IncrementPropUseCount(uint64_t recordID);
  void clearData();

  // The table that the end screen shows and the settlement call sends; numeric keys are written in
  // decimal. Reports the result to analytics and clears the counters, so ask once.
  nlohmann::ordered_json toHashTable();

  std::map<uint64_t, Counts> myPlayersMatchDataDict;
  Counts allMatchDataDict;
  Counts myTeamMatchDataDict;
  std::map<uint64_t, int> dictPropUseCount;
  std::vector<int> achievementIds;

 private:
  void ReportResult(int goalDifference) const;
};

}  // namespace soccer
