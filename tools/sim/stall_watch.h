#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>

#include "foundation/vocabulary.h"

namespace soccer {
class MatchManager;
class ZOR_ActorControllerEX;
}  // namespace soccer

namespace soccer::sim {

// Notices a match between AI sides that has stopped making progress.
class StallWatch {
 public:
  // Call it after every frame. Tells what has hung, if anything has.
  std::optional<std::string> Check(const MatchManager& match);

 private:
  // Reports `what` once `holds` has been true of the same subject for `limit` seconds on end.
  void Limit(std::string_view what, float limit, bool holds, uint64_t subject = 0);
  void CheckBall(const MatchManager& match);
  void CheckOpenPlay(const MatchManager& match);
  void CheckPlayer(const MatchManager& match, const ZOR_ActorControllerEX& player);
  void CheckRestarts(const MatchManager& match);

  struct Spell {
    float since;
    int last_frame;
  };
  std::map<std::pair<std::string_view, uint64_t>, Spell> spells_;
  std::optional<std::string> stall_;
  Vec3 ball_before_{0};
  bool ball_rests_ = false;
  struct FrameHit {
    float time = 0;
    Vec3 point{0};
  };
  FrameHit pending_frame_hit_;  // the planned next one; time 0 for none
  std::deque<FrameHit> frame_hits_;
};

// The ball, its holder and reservation, and what every AI and animator is doing.
std::string DescribePlay(const MatchManager& match);

}  // namespace soccer::sim
