#pragma once

#include <functional>

#include "foundation/vocabulary.h"

namespace protobuf {
class PlayerInfoProtoc;
}

namespace soccer {

// What the toolkit needs from the layers above it; the application fills it in.
struct ToolkitHooks {
  static ToolkitHooks& Instance() { return engine::Single<ToolkitHooks>(); }

  std::function<bool()> is_online_match;
  // Asks the server for a user's profile.
  Action<int, Action<const protobuf::PlayerInfoProtoc&>> fetch_user;
};

}  // namespace soccer
