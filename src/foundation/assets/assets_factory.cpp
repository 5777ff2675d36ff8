/*
 * Reads assets from the packed resources, and loads archives from disk or over HTTP into one
 * shared table keyed by lowercase bundle name. Both archive routes end in `Adopt`, which decrypts
 * when there is a key and enters the opened archive. The HTTP route is a coroutine spread over
 * frames, with a file cache behind it; the disk route ends before it returns. Runtime errors in
 * opening an archive go to the caller's error callback.
 */
#include "foundation/assets/assets_factory.h"

#include "engine/platform/archive.h"
#include "engine/platform/http.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "foundation/assets/bundle_downloader.h"
#include "foundation/assets/resource_manager.h"
#include "foundation/game_preferences.h"
#include "foundation/tools/bytes.h"
#include "foundation/tools/folders.h"
#include "foundation/vorm_debug.h"

namespace soccer {
namespace {

void ReportMissingAsset(std::string_view path) {
  VormDebug::LogError("Assets/Resources/{}------这个文件找不到", path);
  engine::ReportMissing("asset", path);
}

// Says that an asset comes from the packed resources. One that a local archive holds is named by
// the archives' own reader as it is read.
void NotePackedSource(std::string_view path) {
  // Both must hold: the game reads from local archives, and this path belongs to one.
  const bool archived =
      GamePreferences::Instance().resourceFrom == EnumResourceFrom::LocalAssetsBundle &&
      !ZORResourceManager::ArchiveOf(path).empty();
  if (!archived) VormDebug::LogWarning("LoadResourcesFile::>> Assets/Resources/{}", path);
}

std::optional<std::string> Locate(std::string_view path) {
  const engine::Resources& resources = engine::Resources::Instance();
  // An exact name wins; only then are the extensions tried.
  if (resources.Has(path)) return std::string(path);
  return resources.Locate(path, {".bytes", ".txt", ".csv"});
}

// Opens the bytes as the record's archive and enters it in the table. Throws when they are none.
void Adopt(AssetBundleData data, std::string bytes, const std::string& key) {
  // The archive is opened before the table is touched, so bytes that fail to open leave no entry.
  // An empty key means that they are not encrypted.
  data.assetbundle =
      engine::Archive::FromBytes(key.empty() ? std::move(bytes) : CommonTool::Decrypt(bytes, key));
  AssetsFactory::dic_AssetBundeleData->Set(data.bundleName, data);
}

std::filesystem::path CacheFile(const AssetBundleData& data) {
  // The version is part of the name, so raising it from 3 to 4 misses the old file and downloads
  // anew. The URL is hashed because its slashes could not stand in a file name.
  return AssetBundleDownLoader::CacheFolder() /
         fmt::format("{}-{}", engine::Md5Hex(data.url), data.version);
}

}  // namespace

AssetsFactory& AssetsFactory::Instance() {
  return engine::SingleComponent<AssetsFactory>("AssetsFactory");
}

std::string AssetsFactory::GetBuildFolderName(std::string_view platform) {
  return fmt::format("asset_{}", platform.empty() ? "Android" : platform);
}

Ref<Object> AssetsFactory::Load(std::string_view path) {
  NotePackedSource(path);
  const Ref<Object> prototype = engine::LoadTemplate(path);
  // A missing asset is reported, and the caller still gets the null reference.
  if (!prototype) ReportMissingAsset(path);
  return prototype;
}

std::optional<std::string> AssetsFactory::LoadBytes(std::string_view path) {
  NotePackedSource(path);
  const auto file = Locate(path);
  auto bytes = file ? engine::Resources::Instance().Read(*file) : std::nullopt;
  if (!bytes) ReportMissingAsset(path);
  return bytes;
}

std::optional<std::string> AssetsFactory::LoadFromResourcesFile(std::string_view path) {
  // When nothing is located, the path is tried as given. A failure here gives an empty result
  // without a report.
  return engine::ReadFile(CommonTool::PackedContentPath() /
                          Locate(path).value_or(std::string(path)));
}

void AssetsFactory::LoadAssetBundleByPath(std::string bundleName, std::string encryptKey,
                                          Action<float> OnProgess, Action<> OnFinished,
                                          ErrorAction OnError) {
  if (OnFinished) return OnFinished();
  const std::string name = engine::ToLower(bundleName);
  VormDebug::Log("LoadAssetBundlePath:{}{}/{}", CommonTool::GetRelativePath(), GetBuildFolderName(),
                 name);
  // A bundle already in the table is not read again, but its progress is still reported as
  // complete.
  if (!dic_AssetBundeleData->contains(name)) {
    try {
      Adopt({.bundleName = name}, engine::ReadFileOrThrow(CommonTool::AppContentPath() / name),
            encryptKey);
    } catch (const std::runtime_error& error) {
      return Call(OnError, error.what());
    }
    for (const std::string& asset : dic_AssetBundeleData->at(name).assetbundle->Names()) {
      VormDebug::Log("{} has bundle:{}", name, asset);
    }
  }
  Call(OnProgess, 1.f);
}

void AssetsFactory::LoadAssetBundleByURL(AssetBundleData data, std::string encryptKey,
                                         Action<const std::string&> OnStart,
                                         Action<float> OnProgess, Action<> OnFinished,
                                         ErrorAction OnFaild) {
  Call(OnStart, data.bundleName);
  // Table keys are lowercase, so `UI` and `ui` are one bundle. `OnStart` has already been given
  // the name as the caller wrote it.
  data.bundleName = engine::ToLower(data.bundleName);
  if (dic_AssetBundeleData->contains(data.bundleName)) return;
  // `Adopt` takes an empty key as plain bytes, so a key passed for an unencrypted bundle has no
  // effect.
  if (!data.isEncrypt) encryptKey.clear();
  Instance().Start(Instance().Download(data, encryptKey, OnProgess, OnFinished, OnFaild));
}

// The parameters are values because the coroutine outlives the call that starts it; references to
// the caller's locals would dangle after the first wait.
Sequence AssetsFactory::Download(AssetBundleData data, std::string key, Action<float> on_progress,
                                 Action<> on_finished, ErrorAction on_failed) {
  // The cache holds the bytes as they were downloaded, so an encrypted bundle needs its key on
  // each load from there too.
  std::optional<std::string> bytes = engine::ReadFile(CacheFile(data));
  const bool cached = bytes.has_value();
  std::string error;
  if (!cached) {
    const auto call = engine::HttpCall::Start({.url = data.url});
    while (!call->IsDone()) {
      Call(on_progress, call->Progress().Fraction());
      // Hands the frame back between two looks at the transfer, so the game keeps running
      // meanwhile.
      co_await NextFrame();
    }
    error = call->Response().error;
    bytes = call->Response().body;
  }

  try {
    if (error.empty()) Adopt(data, *bytes, key);
    // Written only after `Adopt` has succeeded, so a reply that is no archive never enters the
    // cache. A failed write counts as a failed load.
    if (error.empty() && !cached) engine::WriteFileAtomically(CacheFile(data), *bytes);
  } catch (const std::runtime_error& failure) {
    error = failure.what();
  }

  if (error.empty()) {
    Call(on_progress, 1.f);
    Call(on_finished);
  } else {
    VormDebug::LogError(error);
    // Needed when the archive was entered but caching it failed: the table must not keep a bundle
    // that is reported as failed.
    dic_AssetBundeleData->erase(data.bundleName);
    std::error_code absent;
    // Dropping the cached file lets the next attempt download a fresh copy instead of failing on
    // the same bytes. With the error code, a file that does not exist raises no exception.
    std::filesystem::remove(CacheFile(data), absent);
    Call(on_failed, error);
  }
}

void AssetsFactory::UnLoadAssetBundleByBundleName(std::string_view bundleName, bool) {
  const std::string name = engine::ToLower(bundleName);
  // The resource manager is told first, while the table still has the entry.
  ZORResourceManager::Instance().unloadAssetBundle(name);
  dic_AssetBundeleData->erase(name);
}

void AssetsFactory::UnLoadAllAssetBundle(bool) {
  VormDebug::LogError("UnLoadAllAssetBundle");
  dic_AssetBundeleData->clear();
}

}  // namespace soccer
