#pragma once

#include <functional>

#include "foundation/vocabulary.h"

namespace protobuf {
class ActorBehaviourCommond;
}

namespace soccer {

class WndBase;

// What a match needs of the screens above it. The application fills these in; a match runs without
// any of them, as it does in the simulator.
struct MatchHooks {
  static MatchHooks& Instance();

  // Whether the career match being played is the last checkpoint.
  std::function<bool()> isLastCareerBattle;

  // Opens the on-screen controls and the in-match screen. Without it the loader opens both windows
  // itself; the simulator installs one that opens nothing.
  std::function<void()> openMatchScreens;
  // Opens and fills the versus dialog.
  std::function<Ref<WndBase>(bool isFreeKick)> showVersus;
  // Sees every command just before it runs.
  std::function<void(const protobuf::ActorBehaviourCommond&)> observeCommand;
};

}  // namespace soccer
