#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/resources.h"

namespace soccer {

// A data file of the game that must exist. Throws.
inline std::string ReadPackedFile(const std::string& path) {
  std::optional<std::string> bytes = engine::Resources::Instance().Read(path);
  if (!bytes) throw std::runtime_error("Missing data file " + path);
  return *std::move(bytes);
}

}  // namespace soccer
