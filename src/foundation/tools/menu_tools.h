#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/vocabulary.h"

namespace soccer {

// A menu action needs a logged-in profile. `what()` is the key of the text to show.
class NeedsLogin : public std::runtime_error {
 public:
  NeedsLogin() : std::runtime_error("请登录游戏") {}
};

namespace GameCommonTool {

// The archives' key. It ships with the game, so it only keeps the idly curious out.
std::string GetEncryptKey();
void LoadAssetBundleByPath(const std::string& bundleName, Action<float> OnProgess,
                           Action<> OnFinished, Action<const std::string&> OnError);
// One after another, from `firstIndex` on.
void LoadAssetBundleByPath(std::vector<std::string> bundlesName, size_t firstIndex,
                           Action<float> OnProgess, Action<> OnFinished,
                           Action<const std::string&> OnError);
// Makes the archives' assets loadable. They always are, since archives open on demand.
void LoadBundle(const std::vector<std::string>& bundleNames, Action<float> OnProgess,
                Action<> OnFinished, Action<const std::string&> OnError = {});
void UnLoadAssetBundleByBundleName(const std::vector<std::string>& bundleNames,
                                   bool unloadAllLoadedObjects);

// Throws `NeedsLogin` while playing offline.
void checkNeedOnline();
std::string GetHomePageURL();
// "key;suffix" gives the key's text with the suffix after it.
std::string GetPropName(std::string_view propID);
constexpr float GetExShowInSlider(int allEx) { return static_cast<float>(allEx); }
int GetCharacterTexturePixels();
// Saves the next frame as "CaptureScreen.png" in the data folder.
void CaptureScreen();

}  // namespace GameCommonTool
}  // namespace soccer
