#pragma once

// What nearly every source file of this folder needs. Not for use outside it.

#include "foundation/game_preferences.h"
#include "foundation/tools/vectors.h"
#include "foundation/vorm_debug.h"
#include "foundation/windows/ui_manager.h"
#include "foundation/windows/window_keys.h"
#include "match/match_manager.h"
#include "net/protobuf/wire_vector.h"

namespace soccer {

using CommonTool::ToVector3;
using CommonTool::ToVector3EX;
using CommonTool::ToVector3EXWithoutY;

inline MatchManager& Match() { return MatchManager::Instance(); }
inline bool IsReplaying() { return Match().recordReplayManager.IsReplayGame; }
inline bool IsDeveloperBuild() { return !GamePreferences::Instance().isReleaseVersion; }
// Whether a developer's line of the test log would be written: worth building a record's text.
inline bool IsDeveloperLogShown() {
  return IsDeveloperBuild() && VormDebug::IsShown(DebugFilterType::TEST);
}

// The second of the minute and the millisecond of the calendar, by which the start logs of two
// devices are matched.
struct WallClockStamp {
  long second = 0;
  long millisecond = 0;
};
inline WallClockStamp WallClockNow() {
  using namespace std::chrono;
  const auto now = floor<milliseconds>(Time().Calendar());
  const auto second = floor<seconds>(now);
  return {(second - floor<minutes>(now)).count(), (now - second).count()};
}

inline void TellMatchScreen(WndMessaeID id, const WindowArgs& args = {}) {
  ZOR_UIManager::SendMessageToWindow(kMatchWindow, id, args);
}

}  // namespace soccer
