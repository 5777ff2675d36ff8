#pragma once

#include <optional>
#include <string>

namespace soccer {

// A data file of the game, from its archive or from the packed resources.
std::optional<std::string> FindPackedFile(const std::string& path);
// The same for a file that must exist. Throws.
std::string ReadPackedFile(const std::string& path);

}  // namespace soccer
