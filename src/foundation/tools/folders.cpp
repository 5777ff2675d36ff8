/*
 * Builds the game's folder paths from two roots, one writable and one packed. The asset folders
 * add the same build folder name to each, so an archive has the same relative place in both.
 */
#include "foundation/tools/folders.h"

#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "foundation/assets/assets_factory.h"

namespace soccer::CommonTool {

const std::filesystem::path& PersistentDataPath() {
  return engine::Runtime::Current().DataFolder();
}

std::filesystem::path& PackedContentPath() {
  // Callers get a reference to this value, so changing it also moves AppContentPath and
  // GetRelativePath.
  static const engine::PerRuntime<std::filesystem::path> folder{engine::Resources::PackedFolder()};
  return *folder;
}

std::filesystem::path DataPath() {
  return PersistentDataPath() / AssetsFactory::GetBuildFolderName();
}

std::filesystem::path AppContentPath() {
  return PackedContentPath() / AssetsFactory::GetBuildFolderName();
}

std::string GetRelativePath() { return "file://" + PackedContentPath().string() + "/"; }

}  // namespace soccer::CommonTool
