#pragma once

// The keys of the match's windows that "foundation/windows/window_keys.h" lacks.
namespace soccer {

inline constexpr char kMatchControlsWindow[] = "NotToBundle/UI/Common/UIVirtualController";
inline constexpr char kPauseWindow[] = "NotToBundle/UI/Common/UIMatchPause";
inline constexpr char kBroadcasterPauseWindow[] = "NotToBundle/UI/Common/UIMatchPauseKVR";
inline constexpr char kFreeKickEndWindow[] = "NotToBundle/UI/Common/UIMatchEndFreeKick";

}  // namespace soccer
