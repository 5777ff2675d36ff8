#include "devscenes/match_tools.h"

#include <map>

#include "devscenes/dev_tools.h"
#include "engine/platform/preferences.h"
#include "foundation/game_preferences.h"
#include "match/match_manager.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

struct Switches {
  std::map<std::string, bool> on = {{"isShowAIState", true}, {"isShowClostOpponentDis", true}};
};

// Sits on the pause screen, and ends the match with the score as it stands.
class ForceSettlementButton : public PanelComponent {
 public:
  void OnPanel(Panel& panel) override {
    if (!GamePreferences::Instance().isOpenForceBalance) return;
    if (!panel.Button({0, 0, 100, 50}, "结算")) return;
    GetObject().GetComponentInParent<WndBase>()->DestoryItSelfNow();
    MatchManager::Instance().ResumMatch();
    ZOR_UIManager::SendMessageToWindow("NotToBundle/UI/Common/UIMatch", WndMessaeID::UIMatch_结算);
  }
};

}  // namespace

ENGINE_COMPONENT(ForceSettlementButton);
ENGINE_COMPONENT(TestplayerSettings);

bool& TestplayerSettings::Switch(const std::string& name) {
  return engine::Single<Switches>().on[name];
}

void TestplayerSettings::LoadSetting() {
  for (const char* name : kNames) Switch(name) = engine::Preferences::Current().GetInt(name) == 1;
}

void TestplayerSettings::SaveSetting() {
  for (const char* name : kNames) engine::Preferences::Current().SetInt(name, Switch(name) ? 1 : 0);
}

void TestplayerSettings::LoadShowPanel() {
  LoadSetting();
  // Quietly: the master toggle would overwrite the switches that were just read.
  for (size_t i = 0; i < kNames.size(); ++i) {
    toggles.at(i)->SetOn(Switch(kNames[i]), engine::Notify::kNo);
  }
}

void TestplayerSettings::SetAllToggle(bool isOpen) {
  for (const auto& toggle : toggles) toggle->SetOn(isOpen);
}

void TestplayerSettings::DescribeFields(FieldList& fields) {
  WndBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, toggles, butonExit);
}

void TestplayerSettings::OnCreate() {
  WndBase::OnCreate();
  RegistButtons();
}

void TestplayerSettings::RegistButtons() {
  butonExit->on_click.Add(this, [this] { DestroyWindow(); });
  for (size_t i = 0; i < kNames.size(); ++i) {
    toggles.at(i)->on_change.Add(this, [i](bool on) { Switch(kNames[i]) = on; });
  }
  toggles.front()->on_change.Add(this, &TestplayerSettings::SetAllToggle);
}

void TestplayerSettings::OnDisable() {
  WndBase::OnDisable();
  LogError("OnDisable");
  SaveSetting();
}

}  // namespace soccer
