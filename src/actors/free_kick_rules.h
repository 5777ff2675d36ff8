#pragma once

// Who has won a free-kick duel: five kicks a side, then sudden death.
namespace soccer {

struct FreeKickTally {
  int kicks = 0;  // the one just taken included
  int goals = 0;
};

inline constexpr int kRegularFreeKicks = 5;

constexpr bool GoalWinsDuel(FreeKickTally kicker, FreeKickTally other) {
  if (other.goals >= kicker.goals) return false;
  if (other.kicks >= kRegularFreeKicks) return kicker.kicks == other.kicks;
  return other.goals + (kRegularFreeKicks - other.kicks) < kicker.goals;
}

constexpr bool MissLosesDuel(FreeKickTally kicker, FreeKickTally other, bool kickerGoesFirst) {
  if (kicker.kicks <= kRegularFreeKicks) {
    return kicker.goals + (kRegularFreeKicks - kicker.kicks) < other.goals;
  }
  return !kickerGoesFirst && kicker.goals < other.goals && kicker.kicks == other.kicks;
}

}  // namespace soccer
