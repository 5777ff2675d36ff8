// The thin links to the platform's adverts, sharing, vibration and display.
#include <algorithm>

#include "engine/platform/machine.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "foundation/analytics.h"
#include "foundation/game_preferences.h"
#include "foundation/sounds_manager.h"
#include "foundation/vorm_debug.h"
#include "gamedata/const_value.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/user_global_info.h"
#include "ui/shell/services/adverticement_manager.h"
#include "ui/shell/services/display_modes.h"
#include "ui/shell/services/share_service_manager.h"
#include "ui/shop/promotion_dialogs.h"

namespace soccer {
namespace {

using engine::ServiceResult;
using engine::Services;

// The value of firstAd that gives the second service the first try. With other values it plays
// only when the first service has nothing ready.
constexpr char kSecondNetwork[] = "vungle";

// Both advert services are asked by these same two names, in Show, IsReady and Prepare, so a
// changed name must be known to both.
const char* Placement(bool rewarded) { return rewarded ? "rewardedVideo" : "video"; }

// Decides for plain adverts only: ShowAD doesn't ask it about rewarded ones, which the player has
// chosen to watch. With no network at all the answer is false, whatever the argument.
bool MayShowPlainAdvert(bool on_mobile_data) {
  const engine::Reachability network = engine::Machine::Current().reachability;
  return network == engine::Reachability::kLocalNetwork ||
         (network == engine::Reachability::kMobileData && on_mobile_data);
}

const std::string& GamePageLink() {
  const ConstValue& constants = ConstValue::Instance();
  switch (GlobalGameSettings::LanguageType()) {
    case LocalizationType::ZHS:
      return constants.shareURLForZHS;
    case LocalizationType::ZHT:
      return constants.shareURLForZHT;
    // Languages other than the two Chinese ones share the English page.
    default:
      return constants.shareURLForEN;
  }
}

}  // namespace

// Says that a service is there, not that a video is loaded. The isKorvel edition can answer yes
// without either service, since ShowAD gives it a dialog of its own.
bool AdverticementManager::IsAvailable() {
  const Services& services = Services::Current();
  return GamePreferences::Instance().isKorvel || services.adverts->IsAvailable() ||
         services.second_adverts->IsAvailable();
}

// Plays one advert from one of the two services. The callback is put aside first, because a
// rewarded video from the first service reports much later, through HandleShowResult. In the
// isKorvel edition the dialog takes over before the callback is stored, so onSuccess isn't called
// from here.
void AdverticementManager::ShowAD(bool isReward, Action<> onSuccess, bool showAdInCellularNetWork) {
  GA_Manager::Event("ShowAD");
  if (GamePreferences::Instance().isKorvel) {
    DialogPopFackeADKVRItem::Show();
    return;
  }
  *OnEventSuccess = onSuccess;
  if (!isReward && !MayShowPlainAdvert(showAdInCellularNetWork)) return;

  engine::AdvertService& first = *Services::Current().adverts;
  // When firstAd names the second service, it plays if it has a video ready, and otherwise the
  // first one is tried. With another firstAd the first service plays if it is ready, and the
  // second takes its place if not.
  const bool use_second = UserGlobalInfo::Instance().firstAd == kSecondNetwork
                              ? VideoAdSDK::isAdvertAvailable(isReward)
                              : !first.IsReady(Placement(isReward));
  if (use_second) return VideoAdSDK::PlayAD(isReward, isReward ? onSuccess : nullptr);
  // A plain advert's result is dropped here, so neither the callback nor the result events follow
  // it.
  first.Show(Placement(isReward), [isReward](ServiceResult result) {
    if (isReward) HandleShowResult(result);
  });
}

// Reached for rewarded adverts of the first service only. The callback runs on success alone; a
// result that is neither success nor cancellation counts as a failure.
void AdverticementManager::HandleShowResult(ServiceResult result) {
  if (result == ServiceResult::kSucceeded) {
    VormDebug::Log("The ad was watched to the end.");
    return onGetRewardFinished();
  }
  const bool skipped = result == ServiceResult::kCancelled;
  VormDebug::Log(skipped ? "The ad was skipped." : "The ad failed to be shown.");
  GA_Manager::Event(skipped ? "ADSkipped" : "ADFailed");
}

void AdverticementManager::onGetRewardFinished() {
  GA_Manager::Event("ADFinished");
  Call(*OnEventSuccess);
}

ENGINE_COMPONENT(VideoAdSDK);

// Only the plain video is loaded ahead. A rewarded one starts loading when isAdvertAvailable first
// asks for it.
void VideoAdSDK::OnCreate() { Services::Current().second_adverts->Prepare(Placement(false)); }

void VideoAdSDK::PlayAD(bool isRewardAD, Action<> callBackEvent) {
  engine::AdvertService& network = *Services::Current().second_adverts;
  // Leaves before the music is touched and the callback stored, so nothing needs undoing when the
  // service is missing.
  if (!network.IsAvailable()) return;
  *OnEventSuccess = std::move(callBackEvent);
  SoundsManager::SetMusicOn(false);
  network.Show(Placement(isRewardAD), [](ServiceResult result) {
    // Music comes back after every result, failures included, but by the player's setting: whoever
    // had it off doesn't get it switched on by an advert.
    SoundsManager::SetMusicOn(GlobalGameSettings::IsMusicOn());
    if (result == ServiceResult::kSucceeded || result == ServiceResult::kCancelled)
      Call(*OnEventSuccess);
  });
  // Loads the next plain video at once. The next rewarded one waits for isAdvertAvailable.
  if (!isRewardAD) network.Prepare(Placement(false));
}

// Asking has a side effect: a video that isn't ready starts loading. A first question about a
// rewarded video can therefore be answered with false and a later one with true.
bool VideoAdSDK::isAdvertAvailable(bool isRewardAD) {
  engine::AdvertService& network = *Services::Current().second_adverts;
  if (!network.IsAvailable()) return false;
  const bool ready = network.IsReady(Placement(isRewardAD));
  if (!ready) network.Prepare(Placement(isRewardAD));
  return ready;
}

ENGINE_COMPONENT(ShareServiceManager);

ShareServiceManager& ShareServiceManager::Instance() {
  return engine::SingleComponent<ShareServiceManager>("ShareServiceManager");
}

bool ShareServiceManager::IsAvailable() { return Services::Current().sharing->IsAvailable(); }

void ShareServiceManager::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, hidePlatform); }

void ShareServiceManager::OnCreate() { engine::InstanceSlot<ShareServiceManager>() = this; }

// The title also serves as the text, and the description goes unused. One callback is kept at a
// time, so a second call before the first share ends replaces it.
void ShareServiceManager::ShareMenu(const std::string& title, const std::string& /*description*/,
                                    Action<int> onResult) {
  onEventResult = std::move(onResult);
  Services::Current().sharing->Share(
      {title, title, GamePageLink(), ConstValue::Instance().shareImageURL, hidePlatform},
      Bound(this, [this](ServiceResult result) {
        if (result != ServiceResult::kSucceeded) return VormDebug::Log("Nothing was shared.");
        GA_Manager::Event("ShareSuccess");
        Call(onEventResult, kShareSucceeded);
      }));
}

// Holds its callback in the lambda rather than in onEventResult, so shares that overlap each
// report to their own caller.
void ShareServiceManager::ShareLink(const std::string& link, const std::string& title,
                                    const std::string& description, Action<int> onResult) {
  Services::Current().sharing->Share(
      {title, description, link, {}, {}}, [onResult](ServiceResult result) {
        Call(onResult, result == ServiceResult::kSucceeded   ? kShareSucceeded
                       : result == ServiceResult::kCancelled ? kShareCancelled
                                                             : kShareFailed);
      });
}

void VibrateManage::PlayVibrate(int soundID) {
  constexpr int kBuzz = 1350;
  if (soundID == kBuzz) Services::Current().vibration->Vibrate();
}

std::vector<engine::DisplayMode> OfferedResolutions(std::vector<engine::DisplayMode> modes,
                                                    size_t most) {
  // With no real choice of modes, the fixed list stands in and is cut from its large end until it
  // fits. A 1920x1080 display drops 3840 and 2560, then gets 1920, 1600, 1280 and 960. Two entries
  // always stay, since the loop below passes over index 0 and would otherwise offer nothing. With
  // no display known, the list stays whole.
  if (modes.size() < 2) {
    const std::vector<engine::DisplayMode> display = std::exchange(modes, {{640, 360},
                                                                           {960, 540},
                                                                           {1280, 720},
                                                                           {1600, 900},
                                                                           {1920, 1080},
                                                                           {2560, 1440},
                                                                           {3840, 2160}});
    while (!display.empty() && modes.size() > 2 &&
           (modes.back().width > display[0].width || modes.back().height > display[0].height))
      modes.pop_back();
  }
  // Shapes are compared exactly, not within a margin: on a 1920x1080 display 1600x900 has the same
  // ratio and is offered, while 1366x768 is slightly wider and is left out.
  const auto shape = [](const engine::DisplayMode& mode) {
    return static_cast<float>(mode.width) / static_cast<float>(mode.height);
  };
  std::vector<engine::DisplayMode> offered;
  for (size_t i = modes.size() - 1; i > 0 && offered.size() < most; --i) {
    VormDebug::Log("resolution {}: {} {}x{}", i, shape(modes[i]), modes[i].width, modes[i].height);
    // Modes that share a width stand side by side in the sorted list, so looking at the last one
    // taken is enough to offer each width once.
    if (shape(modes[i]) == shape(modes.back()) &&
        (offered.empty() || offered.back().width != modes[i].width))
      offered.push_back(modes[i]);
  }
  return offered;
}

// The index counts into the offered list, largest first. If 5 was saved and only 4 sizes are
// offered now, the answer is 0, the largest. An empty list also gives 0, so the caller must check
// for that before using it.
int SavedResolutionIndex(size_t offered) {
  const int saved = GlobalGameSettings::CurrentResolutionIndex();
  return saved >= 0 && static_cast<size_t>(saved) < offered ? saved : 0;
}

}  // namespace soccer
