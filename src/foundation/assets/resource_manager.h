#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/archive.h"

namespace soccer {

// The asset archives on disk, each opened once, on demand.
class ZORResourceManager {
 public:
  static ZORResourceManager& Instance();

  // Inside an archive an asset goes by its full project path, in lower case.
  static std::string FullName(std::string_view file);
  // The archive that a file belongs in; empty for a file outside "AssetToBundle".
  static std::string ArchiveOf(std::string_view file);

  // Reads the manifest's copy in the data folder. In a build with local archives it also mounts
  // them over the packed resources.
  void Initialize();

  // From the data folder, else as shipped. Null when neither is a readable archive.
  std::shared_ptr<engine::Archive> LoadAssetBundle(const std::string& name);
  void LoadDependencies(const std::string& name);
  // The preferred variant of an archive that has variants.
  std::string RemapVariantName(const std::string& name) const;
  void unloadAssetBundle(const std::string& name);
  std::optional<std::string> LoadAsset(std::string_view bundleName, std::string_view assetName);

  // Most preferred first.
  std::vector<std::string> m_Variants;
  std::optional<engine::ArchiveManifest> manifest;
  std::map<std::string, std::shared_ptr<engine::Archive>> bundles;

 private:
  bool mounted_ = false;
};

}  // namespace soccer
