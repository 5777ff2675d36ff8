#pragma once

#include <functional>

#include "foundation/vocabulary.h"
#include "proto/enums.pb.h"

namespace soccer {

class MainViewMatchDataBase;
class WndBase;

// What a match needs of the screens above it. The application fills these in; a match runs without
// any of them, as it does in the simulator.
struct MatchHooks {
  static MatchHooks& Instance();

  // The running cup or champions-league season.
  std::function<MainViewMatchDataBase&()> cupSeason;
  std::function<MainViewMatchDataBase&()> championsLeagueSeason;
  // Whether the career match being played is the last checkpoint.
  std::function<bool()> isLastCareerBattle;

  // Opens the on-screen controls and the in-match screen. Without it the loader opens both windows
  // itself; the simulator installs one that opens nothing.
  std::function<void()> openMatchScreens;
  // Opens and fills the versus dialog.
  std::function<Ref<WndBase>(bool isFreeKick)> showVersus;
};

}  // namespace soccer
