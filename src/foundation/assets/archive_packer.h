#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace soccer {

inline constexpr char kArchiveKeyAsset[] = "NotToBundle/Encryptkey.txt";

// Makes, inside a folder of packed resources, what a build with archives ships: one archive for
// each folder of "AssetToBundle", the manifest, and the update list. To encrypt, it uses the key in
// that folder, and makes one up if there is none. Returns the relative paths of all these files.
std::vector<std::string> PackArchives(const std::filesystem::path& resources, bool encrypt);

}  // namespace soccer
