/*
 * Serves the menus with archive loading, a login check, item names and a screenshot. Loading a
 * list chains the single load, each finished archive starting the next, and the key is chosen anew
 * for each. The login check answers by exception, and the screenshot is posted for later and saved
 * on another thread, so its caller gets no result.
 */
#include "foundation/tools/menu_tools.h"

#include <future>

#include "engine/platform/files.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "foundation/assets/archive_packer.h"
#include "foundation/assets/assets_factory.h"
#include "foundation/game_preferences.h"
#include "foundation/localization.h"
#include "foundation/tools/folders.h"
#include "foundation/vorm_debug.h"
#include "gamedata/const_value.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/user_global_info.h"

namespace soccer::GameCommonTool {

std::string GetEncryptKey() {
  static const PerRuntime<std::string> encryptKey;
  // Read on first use and then kept. A failed read leaves the cache empty, so the next call tries
  // again.
  if (encryptKey->empty()) *encryptKey = AssetsFactory::LoadBytes(kArchiveKeyAsset).value_or("");
  return *encryptKey;
}

void LoadAssetBundleByPath(const std::string& bundleName, Action<float> OnProgess,
                           Action<> OnFinished, Action<const std::string&> OnError) {
  const std::string key = GamePreferences::Instance().isEncrptAssetsBundle ? GetEncryptKey() : "";
  AssetsFactory::LoadAssetBundleByPath(bundleName, key, OnProgess, OnFinished, OnError);
}

void LoadAssetBundleByPath(std::vector<std::string> bundlesName, size_t firstIndex,
                           Action<float> OnProgess, Action<> OnFinished,
                           Action<const std::string&> OnError) {
  // Ends the chain, and also finishes an empty list at once.
  if (firstIndex >= bundlesName.size()) return Call(OnFinished);
  // Progress covers the whole list: the second of four archives, half loaded, reports (1 + 0.5) /
  // 4 = 0.375. Starting at index 2 of four therefore begins at 0.5.
  const auto report = [=](float progress) {
    Call(OnProgess,
         (static_cast<float>(firstIndex) + progress) / static_cast<float>(bundlesName.size()));
  };
  // Captures by value, since the callback may run after this call has returned.
  const auto go_on = [=] {
    LoadAssetBundleByPath(bundlesName, firstIndex + 1, OnProgess, OnFinished, OnError);
  };
  LoadAssetBundleByPath(bundlesName[firstIndex], report, go_on, OnError);
}

void LoadBundle(const std::vector<std::string>&, Action<float>, Action<> OnFinished,
                Action<const std::string&>) {
  // Runs before LoadBundle returns, so the caller must be ready for it.
  Call(OnFinished);
}

void UnLoadAssetBundleByBundleName(const std::vector<std::string>& bundleNames,
                                   bool unloadAllLoadedObjects) {
  for (const std::string& name : bundleNames) {
    AssetsFactory::UnLoadAssetBundleByBundleName(name, unloadAllLoadedObjects);
  }
}

void checkNeedOnline() {
  if (UserGlobalInfo::Instance().IsOnlineMode()) return;
  const NeedsLogin refusal;
  // The caller shows it to the player; the log keeps when an action was refused.
  VormDebug::LogWarning(refusal.what());
  throw refusal;
}

std::string GetHomePageURL() { return ConstValue::Instance().androidStoreDownLoadURL; }

std::string GetPropName(std::string_view propID) {
  // Parts past the second are dropped: "a;b;c" gives the text of "a" followed by "b".
  const std::vector<std::string> parts = engine::Split(propID, ';');
  return Localization::GetText(parts.at(0)) + (parts.size() > 1 ? parts[1] : "");
}

int GetCharacterTexturePixels() { return GlobalGameSettings::QualityLevel() != 0 ? 1024 : 512; }

void CaptureScreen() {
  if (!engine::Screen::Instance().HasPictures()) return;
  engine::Runtime::Current().Mail()->Post([] {
    // Encoding takes several frames' time, so it happens beside the game.
    static const PerRuntime<std::future<void>> saving;
    // Waits for the previous save, so two never write the file at once. It also rethrows that
    // save's failure, which therefore appears only at the next capture.
    if (saving->valid()) saving->get();
    *saving = std::async(std::launch::async,
                         [pixels = engine::Screen::Instance().Capture()->Pixels(),
                          file = CommonTool::PersistentDataPath() / "CaptureScreen.png"] {
                           engine::WriteFileAtomically(file, pixels.EncodePng());
                         });
  });
}

}  // namespace soccer::GameCommonTool
