#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/vocabulary.h"

namespace engine {
class Archive;
}

namespace soccer {

// An asset under "AssetToBundle/Name/" belongs to the archive "name".
namespace AssetBundleName {
inline constexpr char animator[] = "animator";
inline constexpr char audio[] = "audio";
inline constexpr char bytes[] = "bytes";
inline constexpr char documents[] = "documents";
inline constexpr char iconatlas[] = "iconatlas";
inline constexpr char shopassets[] = "shopassets";
inline constexpr char weaponassets[] = "weaponassets";
}  // namespace AssetBundleName

// An archive to load or download.
struct AssetBundleData {
  std::string bundleName = {};
  std::string url = {};
  int downLoadLevel = 0;  // Archives of one level download together.
  int version = 1;        // A cached copy of this version saves the download.
  bool isEncrypt = false;
  std::shared_ptr<engine::Archive> assetbundle = {};
};

// Loads assets by path, with or without their extension. In a build with local archives those are
// mounted over the packed resources, so every loader reads them. A missing asset is a counted
// failure, and gives an empty result.
class AssetsFactory : public Component {
 public:
  using ErrorAction = Action<const std::string&>;

  static AssetsFactory& Instance();

  // A template's prototype, for `Instantiate`.
  static Ref<Object> Load(std::string_view path);
  // A texture, clip, mesh or anything else that can be a `Shared` field.
  template <class T>
  static Shared<T> Load(std::string_view path) {
    return T::Load(path);
  }
  // A text or binary file; here the extension counts, if there is one.
  static std::optional<std::string> LoadBytes(std::string_view path);
  // The same from the packed resources alone, and quietly empty when missing.
  static std::optional<std::string> LoadFromResourcesFile(std::string_view path);

  // With a finished action nothing needs loading ahead, and it is called at once. An empty key
  // means that the archive is plain.
  static void LoadAssetBundleByPath(std::string bundleName, std::string encryptKey,
                                    Action<float> OnProgess, Action<> OnFinished,
                                    ErrorAction OnError);
  // For an archive that is loaded already, only `OnStart` is called.
  static void LoadAssetBundleByURL(AssetBundleData data, std::string encryptKey,
                                   Action<const std::string&> OnStart, Action<float> OnProgess,
                                   Action<> OnFinished, ErrorAction OnFaild);
  // What was loaded from an archive lives as long as it is used, whatever the flag says.
  static void UnLoadAssetBundleByBundleName(std::string_view bundleName, bool unloadAll);
  static void UnLoadAllAssetBundle(bool unloadAll);

  static std::string GetBuildFolderName(std::string_view platform = "");

  // By lower-case name.
  static inline PerRuntime<OrderedMap<std::string, AssetBundleData>> dic_AssetBundeleData;

 private:
  Sequence Download(AssetBundleData data, std::string key, Action<float> on_progress,
                    Action<> on_finished, ErrorAction on_failed);
};

}  // namespace soccer
