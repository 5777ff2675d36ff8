// Scenes that try windows and the assembly of players.
#include "actors/actor_controller_ex.h"
#include "actors/avatar/avatar_factory.h"
#include "actors/input/input_joy_stick_base.h"
#include "devscenes/dev_tools.h"
#include "foundation/assets/assets_factory.h"
#include "gamedata/shop_datas.h"
#include "net/protobuf/team.h"
#include "ui/toolkit/message_box.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

// The callback keeps the bare pointer, not a copy of the text, and runs after Says has returned.
// Pass only text that outlives the callback, such as the string literals used here.
Action<> Says(const char* line) {
  return [line] { LogError(line); };
}

// Opens the window that a scene is about.
class OpenWindowOnStart : public Component {
 public:
  void DescribeFields(FieldList& fields) override { ENGINE_FIELDS(fields, window); }
  void OnStart() override { ZOR_UIManager::ShowWindow(window); }

 private:
  std::string window;
};
ENGINE_COMPONENT(OpenWindowOnStart);

// OnPanel both draws a button and acts on it: each Button call sits in the condition of the branch
// that it triggers. The component's own state is just isHideButton, so every other effect goes
// through MessageBox or ZOR_UIManager.
class MessageBoxTest : public PanelComponent {
 public:
  void OnPanel(Panel& panel) override {
    const auto button = [&](float x, float y, const char* label) {
      return panel.Button({x, y, 200, 50}, label);
    };
    // This toggle comes before the early return, so it is still drawn while the rest are hidden
    // and can bring them back. A press takes effect in the same pass: going from false to true
    // makes the next line return at once.
    if (button(400, 0, isHideButton ? "show" : "hide")) isHideButton = !isHideButton;
    if (isHideButton) return;

    if (button(0, 0, "messagebox1")) {
      // Buttons are numbered from 1 in these calls, and the setters chain on the box that
      // ShowMessageBox returns.
      MessageBox::ShowMessageBox("EXISTGAME")
          ->SetButtonName(1, "CONFIRM")
          ->SetButtonEvent(1, Says("First button"));
    }
    if (button(0, 50, "messagebox2")) {
      MessageBox::ShowMessageBox("10001", 2)
          ->SetTitle("EXISTGAME")
          ->SetButtonEvent(1, Says("aaaa"))
          ->SetButtonEvent(2, Says("Second button"));
    }
    if (button(0, 100, "messagebox3")) {
      MessageBox::ShowMessageBox("10001", 3)
          ->SetButtonEvent(1, Says("First button"))
          ->SetButtonEvent(2, Says("Second button"))
          ->SetButtonEvent(3, Says("aaaa"));
    }
    // Three buttons are asked for here but no events are attached, so this case tries the font
    // size alone.
    if (button(0, 150, "messagebox4"))
      MessageBox::ShowMessageBox("10001", 3)->SetContentFontSize(45);
    if (button(0, 200, "messagebox5")) {
      MessageBox::ShowMessageBoxWithoutButton("1000", 3, true)->SetContentWithString("Any text");
    }
    if (button(200, 0, "OpenSwitchScreen")) {
      ZOR_UIManager::Instance().ShowSwithScreenAnimOpen(SwitchScene, 0.3f);
    }
    if (button(200, 50, "DestroyAll")) ZOR_UIManager::DestroyAllNormalWindows();
    if (button(200, 100, "test")) OpenSquadPage();
  }

 private:
  // Static, so the callback handed to ShowSwithScreenAnimOpen carries no pointer to this
  // component.
  static void SwitchScene() {
    DestroyNow(&ZOR_UIManager::Instance().GetObject());
    // Called on the class and not through Instance(), whose object the line above has just
    // destroyed.
    ZOR_UIManager::AsynLoadScene(
        "Developer/Parts/mkk", [](float progress) { LogError("{}", progress); },
        Says("OnLoadSceneComplete"));
  }

  static void OpenSquadPage() {
    // One constant serves both calls, so the message is addressed to the very window that was just
    // shown.
    constexpr char kMenu[] = "NotToBundle/UI/MainMenu/MainMenu";
    ZOR_UIManager::ShowWindow(kMenu);
    ZOR_UIManager::SendMessageToWindow(kMenu, WndMessaeID::WndMessage_主页进入下一级页面,
                                       {"NotToBundle/UI/HomePage/HomePage_ChoicePlayer"});
  }

  bool isHideButton = false;
};
ENGINE_COMPONENT(MessageBoxTest);

class MatchUITest : public PanelComponent {
 public:
  void OnPanel(Panel& panel) override {
    constexpr char kScreen[] = "NotToBundle/UI/Common/UIMatch";
    const auto button = [&](float y, const char* label) {
      return panel.Button({0, y, 150, 50}, label);
    };
    const auto below = [](int end) { return DecorRandom().Range(0, end); };

    if (button(0, "showMatchUI")) ZOR_UIManager::ShowWindow(kScreen);
    if (button(50, "updatascore")) {
      ZOR_UIManager::SendMessageToWindow(kScreen, WndMessaeID::UIMatch_进球刷新比分,
                                         {below(100), below(2) == 0});
    }
    if (button(200, "changeTeamIcon'")) {
      // The added 1 keeps the first argument from being 0: a draw of 0 asks for 1, and a draw of 3
      // asks for 4.
      const Shared<UserTeamInfo> team = ShopDatas::GetBotPlayer(1 + below(6), 6);
      // The name and the side are overwritten before the message goes out, so the window is handed
      // the random values and not those that came with the team.
      team->name = fmt::format("team{}", below(100));
      team->isRedTeam = below(2) == 0;
      ZOR_UIManager::SendMessageToWindow(kScreen, WndMessaeID::设置比赛界面队伍名和队标, {team});
    }
    if (button(250, "UnloadAssetbundle'")) AssetsFactory::UnLoadAllAssetBundle(true);
  }
};
ENGINE_COMPONENT(MatchUITest);

// Shows the controls, and hands them to a player if the scene has one.
class TestForGameMatchInit : public Component {
 public:
  void DescribeFields(FieldList& fields) override {
    // Optional, so a scene may leave the player out; OnStart then still shows the controls and
    // skips the hand-over.
    ENGINE_OPTIONAL_FIELDS(fields, playerController);
  }

  void OnStart() override {
    const auto controls = ZOR_UIManager::ShowWindow("NotToBundle/UI/Common/UIVirtualController");
    if (playerController) playerController->inputJoyStickBase = controls.As<InputJoyStickBase>();
  }

 private:
  Ref<ZOR_ActorControllerEX> playerController;
};
ENGINE_COMPONENT(TestForGameMatchInit);

// The ways of assembling a model, on the first bot team's striker.
class CombineCharacterTest : public PanelComponent {
 public:
  void OnStart() override {
    // The order matters: the contents below are derived from these items. It also needs a team
    // with at least one player, since back() on an empty list is undefined.
    shopPropElements = ShopDatas::GetEquipments(*ShopDatas::GetBotPlayer(1, 6)->players.back());
    listAvatarContents = AvatarFactory::GetAvatarSkinBodyContent(
        shopPropElements, kYellow, AvatarFactory::kShaderAutomatic, AvatarFactory::kNoNumber);
  }

  void OnPanel(Panel& panel) override {
    using namespace AvatarFactory;
    if (panel.Button({150, 0, 150, 80}, "CombineAysn")) {
      // Starts from the contents prepared in OnStart, whereas CombineAysn2 below hands over the
      // raw items and a skin colour.
      CombineCharacterAync(nullptr, listAvatarContents, true, true, 1024, Timed(), 0);
    }
    if (panel.Button({300, 0, 150, 80}, "CombineAysn2")) {
      CreateCharacterAsyn(shopPropElements, kBlack, 1024, kNoNumber, Timed());
    }
    if (panel.Button({150, 80, 150, 80}, "Combine")) {
      // This variant returns its model directly, so Present is called on the spot and no times are
      // logged.
      Present(CombineCharacter(nullptr, listAvatarContents, true, true, 512, 0));
    }
    // The button is tested before go, so it is drawn even when there is no model yet; a press then
    // does nothing. With the operands swapped it would stay invisible until a model existed.
    if (panel.Button({0, 160, 150, 80}, "CombinewithOldBody") && go) {
      ChangeOldCharacterAsyn(go, shopPropElements, DecorRandom().Range(0, 2) ? kBlack : kYellow,
                             1024, kNoNumber, Timed());
    }
  }

 private:
  // Cast from plain numbers, so the compiler would not notice if the protobuf enum were
  // renumbered.
  static constexpr auto kYellow = static_cast<protobuf::Enum_SKINCOLOR>(0);
  static constexpr auto kBlack = static_cast<protobuf::Enum_SKINCOLOR>(2);

  // Runs while the arguments of the assembling call are evaluated, so the start is logged before
  // that work begins. A start of 12.5 and a finish of 12.9 mean 0.4 seconds, waiting included.
  AvatarFactory::ModelReady Timed() {
    Log("start:{}", Time().SinceStartup());
    // Holds a Ref instead of a bare this, because the component may be gone when the model
    // arrives. In that case, or when the model is null, nothing is presented and the current model
    // stays.
    return [self = Ref(this)](Ref<Object> model) {
      Log("Finished:{}", Time().SinceStartup());
      if (self && model) self->Present(model);
    };
  }

  void Present(Ref<Object> model) {
    // The model may be the object already on show, as when an old body is changed in place;
    // destroying it then would destroy the result.
    if (go != model) Destroy(go);
    go = AvatarFactory::AddAnimatorController(
        model, "NotToBundle/UI/Animator/ShopAnimatorController", false);
    go->SetPosition(GetObject().Position());
    go->SetRotation(GetObject().Rotation());
  }

  AvatarFactory::Items shopPropElements;
  AvatarFactory::Contents listAvatarContents;
  // The model on show, null until the first Present. Present replaces it, and CombinewithOldBody
  // passes it on to be changed.
  Ref<Object> go;
};
ENGINE_COMPONENT(CombineCharacterTest);

}  // namespace
}  // namespace soccer
