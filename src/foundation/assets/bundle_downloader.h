#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/assets/assets_factory.h"

// Downloads lists of archives, one level at a time.
namespace soccer::AssetBundleDownLoader {

struct Listener {
  Action<const std::string&> OnStart = {};  // With each archive's name.
  Action<float> OnProgess = {};             // Of the archive being downloaded.
  Action<> OnFinished = {};
  Action<const std::string&> OnFaild = {};
};

// From a JSON array of records; throws `nlohmann::json::exception` for anything else.
std::vector<AssetBundleData> LoadAssetBudleData(std::string_view json);
int GetLoadAssetBundleCountByLevel(int level, const std::vector<AssetBundleData>& list);

// Where downloaded archives are kept.
std::filesystem::path CacheFolder();
// Whether it could be emptied.
bool CleanCache();

// In list order. A failure ends the chain, and so does, silently, an archive that is already
// loaded.
void DownLoadAssetsBundleByList(int level, const std::vector<AssetBundleData>& list,
                                const std::string& encryptKey, const Listener& listener);
void DownLoadNextAssetsBundle(int level, const std::vector<AssetBundleData>& list, size_t index,
                              const std::string& encryptKey, const Listener& listener);

}  // namespace soccer::AssetBundleDownLoader
