/*
 * Fetches the archives of one level one after another through a chain of callbacks: when an
 * archive finishes, its callback looks for the next match further down the list. The list is
 * parsed from JSON, and its records go to `AssetsFactory` as they are.
 */
#include "foundation/assets/bundle_downloader.h"

#include <algorithm>

#include "foundation/common_tool.h"
#include "foundation/tools/json.h"

namespace soccer {

// A key that the JSON lacks keeps its default, such as version 1. `assetbundle` is left out, so it
// is never read.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AssetBundleData, bundleName, url, downLoadLevel,
                                                version, isEncrypt)

namespace AssetBundleDownLoader {

std::vector<AssetBundleData> LoadAssetBudleData(std::string_view json) {
  return CommonTool::ToObject<std::vector<AssetBundleData>>(json);
}

std::filesystem::path CacheFolder() { return CommonTool::PersistentDataPath() / "download-cache"; }

bool CleanCache() {
  // A folder that does not exist counts as emptied.
  std::error_code error;
  std::filesystem::remove_all(CacheFolder(), error);
  return !error;
}

int GetLoadAssetBundleCountByLevel(int level, const std::vector<AssetBundleData>& list) {
  return static_cast<int>(std::ranges::count(list, level, &AssetBundleData::downLoadLevel));
}

void DownLoadAssetsBundleByList(int level, const std::vector<AssetBundleData>& list,
                                const std::string& encryptKey, const Listener& listener) {
  // An empty list calls nothing, not even `OnFinished`.
  if (!list.empty()) DownLoadNextAssetsBundle(level, list, 0, encryptKey, listener);
}

void DownLoadNextAssetsBundle(int level, const std::vector<AssetBundleData>& list, size_t index,
                              const std::string& encryptKey, const Listener& listener) {
  while (index < list.size() && list[index].downLoadLevel != level) ++index;
  if (index >= list.size()) return Call(listener.OnFinished);
  // The callback holds copies of the list, key and listener, since the caller's may be gone by
  // then. For level 0 in a list with levels 0, 1, 0 it loads indices 0 and 2, then finishes.
  AssetsFactory::LoadAssetBundleByURL(
      list[index], encryptKey, listener.OnStart, listener.OnProgess,
      [=] { DownLoadNextAssetsBundle(level, list, index + 1, encryptKey, listener); },
      listener.OnFaild);
}

}  // namespace AssetBundleDownLoader
}  // namespace soccer
