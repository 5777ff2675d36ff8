#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/vocabulary.h"

namespace soccer {

class MainLoginProgressSlider;
struct ZORNotiData;

enum class LaunchPhase { ExtractBundle, CheckBundleUpdate, DownloadAssetBundle, Finish };

// What start-up is told from outside.
struct LaunchPlan {
  static LaunchPlan& Instance() { return engine::Single<LaunchPlan>(); }

  // The download server's folder for this build, ending in '/'.
  std::function<std::string()> download_prefix;
  // How long the update list may take to arrive before start-up goes on without it.
  std::chrono::seconds list_time_limit{30};
  // Runs in place of opening the loading window.
  Action<> on_started;
  // Told in message boxes once start-up is done: text keys, each followed by its values.
  std::vector<std::vector<std::string>> notices;
  bool finished = false;
};

// The start-up object of the first scene. Behind a progress bar it brings the archives up to date
// and initialises the game, one step a frame; then it opens the loading window and goes.
class GameLaunch : public Component {
 public:
  // The tables are not loaded yet, so these texts are part of the scene.
  struct PhaseText {
    void DescribeFields(FieldList& fields);

    std::string EN;
    std::string ZHS;
  };

  void DescribeFields(FieldList& fields) override;
  void OnStart() override;
  void OnUpdate() override;

  const std::string& GetCurrText() const;
  static void InitThreePartSDK();
  // Saves the default of every key and pad binding that has none yet.
  static void InitOrigKeyboardOrGamePad();

  PhaseText extractBundleLan;
  PhaseText checkBundleUpdateLan;
  PhaseText downloadAssetLan;
  PhaseText finishLan;
  // The files that this start has brought up to date.
  std::vector<std::filesystem::path> downloadFiles;
  Ref<MainLoginProgressSlider> slider;
  std::string sliderTitle;
  float sliderProgress = 0;
  LaunchPhase lPhase = LaunchPhase::CheckBundleUpdate;

 private:
  // A line of the update list.
  struct ListedFile {
    std::string name;
    std::filesystem::path local;
    std::string md5;
    int64_t size = 0;
  };

  Sequence Launch();
  Sequence OnResourceInited();

  // Encrypted local archives.
  Sequence CheckDecrypLocalResource();
  static bool DecrypBundle(const std::string& name, const std::string& hash,
                           const std::string& key);

  // Archives from the download server.
  static std::vector<ListedFile> ParseFileList(std::string_view text);
  Sequence CheckExtractResource();
  Sequence OnExtractResource();
  Sequence OnUpdateResource();
  Sequence Download(ListedFile file, std::string prefix);
  void ShowDownloadProgress(const std::string& progress_text);
  void Install(const ListedFile& file, const ZORNotiData& result);

  int64_t finished_bytes_ = 0;
  int64_t total_bytes_ = 0;
};

}  // namespace soccer
