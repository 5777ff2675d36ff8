// Whole-file reading and writing. Bytes travel as std::string throughout the engine.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/resources.h"

namespace engine {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// There is no such file, which callers often expect and catch on its own.
class FileNotFound : public FileError {
 public:
  using FileError::FileError;
};

// Like `ReadFile`, but says what went wrong: throws FileNotFound or FileError.
std::string ReadFileOrThrow(const std::filesystem::path& path);

// Writes under a temporary name and renames, so that a crash leaves the old file or the new one and
// never half of either. Makes missing folders. Only the owner may read the file. Throws FileError.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// False when it could not be written.
bool AppendToFile(const std::filesystem::path& path, std::string_view bytes);

// Renames a damaged file to a name that is still free, and returns that name. Throws FileError.
std::filesystem::path SetAside(const std::filesystem::path& path);

// Makes the folder and its parents; the folder itself is closed to other users.
void MakePrivateFolder(const std::filesystem::path& path);

// The folder, made if it is missing. Anything else in its place is first set aside as a damaged
// file. Throws FileError when it still cannot be made.
const std::filesystem::path& UsableFolder(const std::filesystem::path& path);

// `name`, which may come from outside and may begin with '/', as a file inside `folder`. Empty when
// it holds "..", a backslash or a control character, or names no file.
std::optional<std::filesystem::path> PathInside(const std::filesystem::path& folder,
                                                std::string_view name);

}  // namespace engine
