/*
 * Opens asset archives on demand, keeps them in `bundles` and reads files out of them. The
 * engine's lookups come in through `ArchiveSource`, which turns a resource path into an archive
 * name and a full name inside it. Opening an archive first opens those it depends on, which are
 * known from the manifest, so `Initialize` has to run before the first load. Read errors are
 * logged and end as null or empty results.
 */
#include "foundation/assets/resource_manager.h"

#include <algorithm>

#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/text.h"
#include "foundation/assets/assets_factory.h"
#include "foundation/game_preferences.h"
#include "foundation/tools/folders.h"
#include "foundation/vorm_debug.h"

namespace soccer {
namespace {

namespace fs = std::filesystem;

// Lets every loader of the engine read from the archives.
class ArchiveSource final : public engine::ResourceSource {
 public:
  // A mere check can open the archive, along with its dependencies. Paths outside "AssetToBundle"
  // have no archive name and are refused without touching the disk.
  bool Has(const std::string& file) const override {
    const std::string name = ZORResourceManager::ArchiveOf(file);
    const auto archive =
        name.empty() ? nullptr : ZORResourceManager::Instance().LoadAssetBundle(name);
    return archive && archive->Has(ZORResourceManager::FullName(file));
  }

  std::optional<std::string> Read(const std::string& file) const override {
    // Checked first, so that only files really read from an archive are logged.
    if (!Has(file)) return std::nullopt;
    VormDebug::LogWarning("LoadAssetBundle::>> Assets/Resources/{}", file);
    return ZORResourceManager::Instance().LoadAsset(ZORResourceManager::ArchiveOf(file),
                                                    ZORResourceManager::FullName(file));
  }

  // An archive has lost its files' capitals; the packed resources list the same files.
  std::vector<std::string> List(const std::string&) const override { return {}; }
};

// "menu.hd" gives "menu" and "hd". Without a dot, `npos + 1` wraps to 0 and both halves are the
// whole name.
std::pair<std::string, std::string> BaseAndVariant(const std::string& name) {
  const size_t dot = name.find('.');
  return {name.substr(0, dot), name.substr(dot + 1)};
}

}  // namespace

ZORResourceManager& ZORResourceManager::Instance() { return engine::Single<ZORResourceManager>(); }

std::string ZORResourceManager::FullName(std::string_view file) {
  return engine::ToLower("Assets/Resources/" + std::string(file));
}

std::string ZORResourceManager::ArchiveOf(std::string_view file) {
  const std::vector<std::string> parts = engine::Split(file, '/');
  // "AssetToBundle/Audio/kick.wav" gives "audio". "AssetToBundle/kick.wav" has only two parts and
  // gives an empty name. The folder's own name must match in case.
  return parts.size() > 2 && parts[0] == "AssetToBundle" ? engine::ToLower(parts[1]) : "";
}

void ZORResourceManager::Initialize() {
  // Forgets failed attempts too, so those archives are tried again. Archives still held elsewhere
  // stay open.
  bundles.clear();
  const fs::path file = CommonTool::DataPath() / AssetsFactory::GetBuildFolderName();
  try {
    // Without a readable file the manifest keeps its earlier value, if it had one.
    if (fs::exists(file)) {
      manifest = engine::ArchiveManifest::FromArchive(*engine::Archive::Open(file));
    }
  } catch (const engine::ArchiveError& error) {
    VormDebug::LogError(error.what());
  }

  // The flag is tested last, so it is set only when the source is really mounted, and a second
  // call does not mount another.
  if (GamePreferences::Instance().resourceFrom == EnumResourceFrom::LocalAssetsBundle &&
      !std::exchange(mounted_, true)) {
    engine::Resources::Instance().Mount(std::make_shared<ArchiveSource>());
  }
}

std::shared_ptr<engine::Archive> ZORResourceManager::LoadAssetBundle(const std::string& name) {
  // The entry may be null: the archive failed to open, or is still loading further up the call
  // stack.
  if (const auto found = bundles.find(name); found != bundles.end()) return found->second;
  fs::path file = CommonTool::DataPath() / name;
  if (!fs::exists(file)) file = CommonTool::AppContentPath() / name;
  if (!fs::exists(file)) return nullptr;

  // Entered first, so that archives which depend on each other do not load in circles, and an
  // unreadable one (still encrypted, say) is tried only once.
  auto& archive = bundles[name];
  // This can add entries to `bundles`, but `archive` stays valid, because a `std::map` does not
  // move its elements.
  LoadDependencies(name);
  VormDebug::Log("uri: {}", file.string());
  try {
    archive = engine::Archive::Open(file);
  } catch (const engine::ArchiveError& error) {
    VormDebug::LogError(error.what());
  }
  return archive;
}

void ZORResourceManager::LoadDependencies(const std::string& name) {
  // Only the dependencies are skipped then; `LoadAssetBundle` still opens the archive itself.
  if (!manifest) {
    return VormDebug::LogError(
        "Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()");
  }
  for (const std::string& dependency : manifest->AllDependencies(name)) {
    LoadAssetBundle(RemapVariantName(dependency));
  }
}

std::string ZORResourceManager::RemapVariantName(const std::string& name) const {
  if (!manifest) return name;
  const std::vector<std::string> candidates = manifest->ArchivesWithVariants();
  if (std::ranges::find(candidates, name) == candidates.end()) return name;
  // With the variants "hd", "sd" and the candidates "menu.sd", "menu.hd", the name "menu.sd"
  // becomes "menu.hd": the order of `m_Variants` decides, not the name asked for.
  for (const std::string& variant : m_Variants) {
    const auto best = std::ranges::find(candidates, std::pair(BaseAndVariant(name).first, variant),
                                        BaseAndVariant);
    if (best != candidates.end()) return *best;
  }
  return name;
}

void ZORResourceManager::unloadAssetBundle(const std::string& name) {
  // Drops only this class's share, so the archive lives on while others hold it. The next load
  // opens it anew.
  if (bundles.erase(name) > 0) VormDebug::Log("unloadAssetBundle >>>{}", name);
}

std::optional<std::string> ZORResourceManager::LoadAsset(std::string_view bundleName,
                                                         std::string_view assetName) {
  const auto archive = LoadAssetBundle(engine::ToLower(bundleName));
  try {
    return archive ? archive->Read(engine::ToLower(assetName)) : std::nullopt;
  } catch (const engine::ArchiveError& error) {
    VormDebug::LogError(error.what());
    return std::nullopt;
  }
}

}  // namespace soccer
