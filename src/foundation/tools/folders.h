#pragma once

#include <filesystem>
#include <string>

namespace soccer::CommonTool {

// Where everything the game saves goes.
const std::filesystem::path& PersistentDataPath();
// The read-only folder shipped with the game. Tests point it at content of their own.
std::filesystem::path& PackedContentPath();

// The asset archives: their writable copies, and as they were shipped.
std::filesystem::path DataPath();
std::filesystem::path AppContentPath();
// The packed content folder as a file address, ending in '/'.
std::string GetRelativePath();

}  // namespace soccer::CommonTool
