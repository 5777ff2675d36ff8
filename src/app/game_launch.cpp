/*
 * Runs start-up as a chain of coroutines spread over many frames, so that a progress bar can move
 * while the game is prepared. `OnStart` opens the bar and starts `Launch`, which first waits for
 * the archives, unless the packed resources are in use, and then for `OnResourceInited`, which
 * works through the step table one entry a frame. The coroutines leave their state in `lPhase`,
 * `sliderProgress` and `sliderTitle`, and `OnUpdate` copies it to the bar. `LaunchPlan` is the
 * link to the outside: it supplies the callback and the notices, and learns when start-up has
 * finished.
 */
#include "app/game_launch.h"

#include <array>

#include "engine/platform/credential_store.h"
#include "engine/platform/preferences.h"
#include "engine/scene/template.h"
#include "foundation/analytics.h"
#include "foundation/assets/resource_manager.h"
#include "foundation/game_preferences.h"
#include "foundation/tools/scene_objects.h"
#include "foundation/vorm_debug.h"
#include "foundation/windows/ui_manager.h"
#include "gamedata/data_tables.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/shop_datas.h"
#include "ui/shell/main_login_progress_slider.h"
#include "ui/shell/pages/default_bindings.h"
#include "ui/toolkit/message_box.h"

namespace soccer {
namespace {

// Run from first to last by `OnResourceInited`, which also takes the bar's scale from the count.
// The 7 must match the entries: one too many does not compile, and one too few leaves a null
// pointer that would be called.
constexpr std::array<void (*)(), 7> kInitialisationSteps = {
    [] { ZORResourceManager::Instance().Initialize(); },
    [] { EasyDataManager::Instance().dataManager.Load(); },
    GameLaunch::InitThreePartSDK,
    GameLaunch::InitOrigKeyboardOrGamePad,
    [] { UmengManager::Instance(); },
    [] { ShopDatas::LoadEquipmentList(); },
    [] {},  // A frame in which the full bar shows.
};

// Each binding is stored under the device name and its position in `defaults`, such as
// "keyboard0". A binding already saved is kept, and reordering the defaults would give saved
// values to other actions.
void SaveMissingBindings(std::string_view device, const auto& defaults) {
  engine::Preferences& preferences = engine::Preferences::Current();
  for (size_t i = 0; i < defaults.size(); ++i) {
    const std::string key = fmt::format("{}{}", device, i);
    if (!preferences.Has(key)) preferences.SetInt(key, static_cast<int>(defaults[i]));
  }
}

const char* PlatformServiceTemplate() {
  switch (GamePreferences::Instance().enumPlatform) {
    case ENUM_SDK_PLATFORM::APPSTORE_EN:
      return "NotToBundle/Prefabs/ThreePartAppleSDK";
    case ENUM_SDK_PLATFORM::_steam:
      return "NotToBundle/Prefabs/ThreePartSteamSDK";
    default:
      return "NotToBundle/Prefabs/ThreePartGoogleSDK";
  }
}

}  // namespace

ENGINE_COMPONENT(GameLaunch);

void GameLaunch::PhaseText::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, EN, ZHS); }

void GameLaunch::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, extractBundleLan, checkBundleUpdateLan, downloadAssetLan, finishLan);
}

void GameLaunch::OnStart() {
  CommonTool::SetScreenAutoRotation();
  slider = ZOR_UIManager::ShowWindow(kProgressWindow, {}, Enum_WindowType::PopWindow)
               .As<MainLoginProgressSlider>();
  Start(Launch());
}

Sequence GameLaunch::Launch() {
  // The packed resources hold everything, so whatever goes wrong with the archives, the game
  // starts.
  const EnumResourceFrom source = GamePreferences::Instance().resourceFrom;
  if (source != EnumResourceFrom::LocalResourcesPath) {
    auto preparation = source == EnumResourceFrom::LocalAssetsBundle ? CheckDecrypLocalResource()
                                                                     : CheckExtractResource();
    try {
      // Runtime errors end the preparation but not start-up. Those of `std::filesystem` are among
      // them.
      co_await preparation;
    } catch (const std::runtime_error& error) {
      VormDebug::LogError("The archives could not be prepared: {}", error.what());
    }
  }
  auto initialisation = OnResourceInited();
  co_await initialisation;
}

Sequence GameLaunch::OnResourceInited() {
  // The preparation may have left the bar full, so it starts again from zero. The wait that
  // follows lets the new text show before the first step holds up a frame.
  sliderProgress = 0;
  lPhase = LaunchPhase::Finish;
  co_await EndOfFrame();
  for (size_t done = 0; done < kInitialisationSteps.size();) {
    engine::Guarded("start-up step", kInitialisationSteps[done++]);
    // `done` is already counted up here: the first of seven steps gives 1/7, about 0.14, and the
    // last gives exactly 1.
    sliderProgress = static_cast<float>(done) / kInitialisationSteps.size();
    co_await EndOfFrame();
  }

  if (slider) slider->DestoryItSelfNow();
  LaunchPlan& plan = LaunchPlan::Instance();
  // Set before `on_started` runs, so the callback already finds start-up finished.
  plan.finished = true;
  // From here on the code uses the plan, shared objects and locals, but no member of this object.
  Destroy(GetObject());
  if (plan.on_started) {
    plan.on_started();
  } else {
    ZOR_UIManager::ShowWindow(kLoadingWindow, {}, Enum_WindowType::LoadingWindow);
  }
  // The player would otherwise find his settings or his logins gone without knowing why.
  const std::pair<const char*, std::filesystem::path> kept_aside[] = {
      {"settings_damaged", engine::Preferences::Current().KeptAside()},
      {"logins_damaged", engine::CredentialStore::Current().KeptAside()}};
  for (const auto& [key, file] : kept_aside) {
    if (!file.empty()) plan.notices.push_back({key, file.filename().string()});
  }
  // The exchange empties the plan's list before the first box opens, so no notice is told twice
  // and one added meanwhile cannot disturb the loop.
  for (std::vector<std::string>& notice : std::exchange(plan.notices, {})) {
    MessageBox::ShowMessageBox(std::move(notice));
  }
}

void GameLaunch::OnUpdate() {
  // While the update list is awaited there is no progress to show; `OnUpdateResource` has set the
  // text itself.
  if (!slider || lPhase == LaunchPhase::CheckBundleUpdate) return;
  const bool downloading = lPhase == LaunchPhase::DownloadAssetBundle;
  slider->SetStringByContent(GetCurrText() + (downloading ? sliderTitle : ""));
  slider->UpdateShowProgress(sliderProgress);
}

const std::string& GameLaunch::GetCurrText() const {
  // In the order of `LaunchPhase`, whose value is the index: `Finish` is 3 and picks `finishLan`.
  // A new phase needs its text at the same place.
  const std::array texts = {&extractBundleLan, &checkBundleUpdateLan, &downloadAssetLan,
                            &finishLan};
  const PhaseText& text = *texts.at(static_cast<size_t>(lPhase));
  return GlobalGameSettings::LanguageType() == LocalizationType::ZHS ? text.ZHS : text.EN;
}

void GameLaunch::InitThreePartSDK() {
  if (const Ref<Object> prototype = engine::LoadTemplate(PlatformServiceTemplate())) {
    Instantiate(prototype);
  }
}

void GameLaunch::InitOrigKeyboardOrGamePad() {
  SaveMissingBindings("keyboard", kDefaultKeys);
  SaveMissingBindings("joystick", kDefaultPadActions);
}

}  // namespace soccer
