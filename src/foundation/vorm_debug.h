#pragma once

#include <concepts>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "engine/core/diagnostics.h"
#include "engine/core/enum_names.h"

namespace soccer {

ENGINE_ENUM(DebugFilterType, TEST, HTTPSEND, HTTPGET, TCPSEND, TCPGET, AI, LEVEL1, LEVEL2, LEVEL3,
            LEVEL4, LEVEL5, LEVEL6, OnStateEnter, OnStateExit, OnStateUpdate, OnStateMove,
            OnStateIK, OnJoyIdleMove, OnMove);

// The game's log, filtered by `VormDebugManager`. A line here is never a counted failure.
namespace VormDebug {

bool IsShown(DebugFilterType type);
void Write(engine::LogLevel level, DebugFilterType type, std::string_view text);

// Three ways to call each of the loggers below; a hidden line is never formatted:
//   Log(text);   Log("{} scored", id);   Log(DebugFilterType::AI, "{} presses", id);
struct Logger {
  void operator()(std::string_view text, DebugFilterType type = DebugFilterType::TEST) const {
    Write(level, type, text);
  }
  template <class First, class... Rest>
    requires(!std::same_as<std::remove_cvref_t<First>, DebugFilterType>)
  void operator()(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) const {
    (*this)(DebugFilterType::TEST, format, std::forward<First>(first), std::forward<Rest>(rest)...);
  }
  template <class... Args>
  void operator()(DebugFilterType type, fmt::format_string<Args...> format, Args&&... args) const {
    if (IsShown(type)) Write(level, type, fmt::format(format, std::forward<Args>(args)...));
  }

  engine::LogLevel level;
};

inline constexpr Logger Log{engine::LogLevel::kInfo};
inline constexpr Logger LogWarning{engine::LogLevel::kWarning};
inline constexpr Logger LogError{engine::LogLevel::kError};

}  // namespace VormDebug
}  // namespace soccer
