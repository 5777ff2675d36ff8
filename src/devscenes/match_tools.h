#pragma once

#include <array>
#include <vector>

#include "foundation/windows/wnd_base.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine

namespace soccer {

// The debug switches of a match, for overlays to read. They are saved when the window closes.
class TestplayerSettings : public WndBase {
 public:
  // By the preference that keeps each, in the order of the toggles. The first sets all others.
  static constexpr std::array kNames = {"isOpenAll",
                                        "isShowPos",
                                        "isShowJump",
                                        "isShowDrag",
                                        "isShowSendShot",
                                        "isShowSendDelayShot",
                                        "isShowWaittingCatchBall",
                                        "isShowDistanceToHoop",
                                        "isShowAIState",
                                        "isShowAIShootReady",
                                        "isShowAIShootJump",
                                        "isShowAIPass",
                                        "isShowAIFiledType",
                                        "isShowAIScoreType",
                                        "isShowDefendPlayerID",
                                        "isShowClostOpponentDis",
                                        "isShowRigidVelocity"};

  static bool& Switch(const std::string& name);
  static void LoadSetting();
  void SaveSetting();
  void LoadShowPanel();
  void SetAllToggle(bool isOpen);

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void InitWindow(const WindowArg&) override { LoadShowPanel(); }
  void OnDisable() override;

  std::vector<Ref<engine::Toggle>> toggles;
  Ref<engine::Button> butonExit;

 private:
  void RegistButtons();
};

}  // namespace soccer
