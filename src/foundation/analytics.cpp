/*
 * Turns the game's calls and a component's life-cycle callbacks into named records in the usage
 * log of the current services.
 */
#include "foundation/analytics.h"

#include "engine/platform/machine.h"
#include "engine/platform/services.h"
#include "engine/scene/scene.h"
#include "foundation/game_preferences.h"
#include "foundation/vorm_debug.h"

namespace soccer {
namespace {

engine::UsageLog& Usage() { return engine::Services::Current().usage; }

}  // namespace

void GA_Manager::Event(const std::string& eventKey, const std::string& label) {
  // The key names the record; the label is its only field, present even when empty.
  Usage().Record({eventKey, {{"eventKey", label}}});
}

void GA_Manager::SetUserId(const std::string& userID) {
  Usage().user_id = userID;
  // Push messages are registered under the same ID as the log uses.
  engine::Services::Current().push->Register(userID);
}

void GA_Manager::Buy(const std::string& itemName, int count, double price) {
  // Fields are text, so numbers are formatted here. Three items at 20 are logged as count 3 and
  // price 20, not 60.
  Usage().Record({"BuyProp",
                  {{"itemName", itemName},
                   {"count", fmt::to_string(count)},
                   {"price", fmt::to_string(price)}}});
}

UmengManager& UmengManager::Instance() { return engine::SingleComponent<UmengManager>("UMengGA"); }

void UmengManager::OnStart() {
  // Set before the first record, so that `AppStarted` already follows it.
  Usage().echo = !GamePreferences::Instance().isReleaseVersion;
  Usage().Record({"AppStarted", {}});
  VormDebug::Log("DeviceInfo:{}, {}", engine::Machine::PlatformName(),
                 engine::LanguageName(engine::Machine::Current().language));
}

void UmengManager::OnFocusChanged(bool focused) {
  Usage().Record({focused ? "AppResumed" : "AppPaused", {}});
}

void UmengManager::OnQuit() { Usage().Record({"AppQuit", {}}); }

}  // namespace soccer
