#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "actors/hud/hud_base.h"
#include "actors/input/input_types.h"
#include "engine/scene/tween.h"

namespace engine {
class Camera;
}  // namespace engine

namespace soccer {

class ZOR_ActorControllerEX;

// The marks under a player: ring, arrow, stamina, name, set-piece clock and power bar. It is also
// where presses become clicks: the action states feed it a button's state every frame, and send the
// pass or shot once isCanSendMessage is set.
class HUDPlayerCursor : public HUDBase {
 public:
  enum class ButtonType { None = 0, pass = 1, throughPass = 2, shoot = 3, magicShoot = 4 };

  // Opens the tutorial overlay on the power bar. The application installs it.
  static inline PerRuntime<Action<Ref<Object>>> showPowerBarGuide;
  // Where the in-match screen's panels lie, in window pixels: the names keep off them as they
  // keep off the key hints. The application installs it.
  static inline PerRuntime<std::function<std::vector<engine::Rect>()>> panelsOnScreen;

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  WindowArg OnWindowMessage(WndMessaeID id, const WindowArgs& args) override;

  // A tap is ready 0.2 s after its release, unless a second one within 0.15 s makes it a double
  // click; a held button is ready when the bar is full. The speed is in bars a second.
  void CheckMultiButton(InputButtonState state, ButtonType type, float speed);
  // A held button is ready at once.
  void CheckSingleButton(InputButtonState state, ButtonType type, float speed);
  void ClealMultiButtonState();
  void SetMultiClickState(InputButtonMultiClickState state) { multiClickState = state; }
  void SetButtonType(ButtonType type) { buttonType = type; }

  // The power bar, from 0 to 100.
  float GetShootPower() const;
  void SetShootPower(float power);
  HUDPlayerCursor& StartAddPower(float speed, ButtonType type);
  void StartAddShootPower(float delay, float speed);
  // The bar keeps its level for a moment, then empties.
  HUDPlayerCursor& StopShootPower();
  HUDPlayerCursor& CleanShootPower();
  void SetColorByMultiClickType(InputButtonMultiClickState state);
  // Hiding the bar also drops a half-made click.
  HUDPlayerCursor& SetActiveShootPower(bool isActive);
  virtual void UpdateShootPower();

  // Shows the countdown; the action runs once when it is over.
  void SetClockTimeOutEvent(Action<> action, float seconds);
  void ClearClockEvent();

  HUDPlayerCursor& SetColor(bool isRedTeam);
  void SetPlayerName(const std::string& name);
  void SetShowPlayerName(bool isShow);
  // The name and bars over the head together, whatever each of them is set to.
  void SetShowTag(bool isShow);
  // Lifts the name by a row or more where it would cover another shown name: the user's own
  // player's first, then the nearer ones, keep their places. Above the key hints and the screen's
  // panels before that, or with its bars beside those too tall to rise over.
  void KeepNameClear();
  // Where the shown name stands now, in window pixels; nothing while it is hidden.
  std::optional<engine::Rect> NameOnScreen() const;
  // Turns the cursor so that it reads straight from the main camera.
  void FaceCamera();
  // A zero direction points the way the player faces.
  void SetMoveArrow(Vec3 direction);
  // Both from 0 to 100.
  void UpdateCurrentStamina(float max, float current);
  void PlayScaleAnim();
  void StopPlayScaleAnim();
  // Only in builds that show test points.
  void SetIsShowSurportting(bool isShow, bool isForward);
  // From -50 to 50.
  void UpdateHandState(float value);
  void DelaySetActiveCatchBall(bool isShow, float delay);
  void SetEnableShadow(bool isEnable);
  void SetActive(bool isActive) { GetObject().SetActive(isActive); }
  void SetPlayer(const Ref<ZOR_ActorControllerEX>& player) { m_player = player; }
  void SetEventGetShootPower(Action<int> action) { onEventGetShootPower = std::move(action); }
  void SetPowerPerfect(Action<> action) { onPowerPrefect = std::move(action); }

  Ref<Object> go_rootCursor;
  Ref<Object> go_shadow;
  Ref<engine::Image> image_SideMarking;
  Ref<Object> go_RootArrow;
  Ref<Object> go_directionArrow;
  Ref<Object> go_groupShootPower;
  Ref<engine::Image> image_ShootPower;
  Ref<engine::Image> image_FullStamina;
  Ref<engine::Image> image_Stamina;
  Ref<Object> go_clockRoot;
  Ref<engine::Image> image_clock;
  Ref<engine::Text> text_playerName;
  Ref<engine::Text> text_Pos;
  Ref<Object> go_catchBall;
  Ref<engine::Image> imageHand;
  Ref<engine::Image> imageSurporting;
  std::vector<Color> colorShootTouch;  // the hand's colour at each of five levels

  Ref<ZOR_ActorControllerEX> m_player;

  ButtonType buttonType = ButtonType::None;  // the button being tracked
  InputButtonMultiClickState multiClickState = InputButtonMultiClickState::None;
  bool isCanSendMessage = false;  // the click is complete
  float f_lastButtonUpTime = 0;   // match time

  bool isAddShootPower = false;
  float f_addPowerSpeed = 1;
  float f_autoCleanFillTime = 0;  // game time; 0 for never
  int i_shootHandStateLevel = 0;
  Action<int> onEventGetShootPower;
  Action<> onPowerPrefect;

  float f_nameRestY = 0;  // where the name stands when nothing is in its way
  Vec3 v3_tagRest{0};     // where the name and the bars stand over the player's head

  float f_clockAllTime = 0;
  float f_currentClockTime = 0;
  Action<> onEnventClockTimeOut;

 protected:
  void UpdateClock();

 private:
  // Answers the rows that the name then rises off the hints.
  int MoveTagOffHints(const engine::Camera& camera, const std::vector<engine::Rect>& hints);
  void StartFilling();
  void KeepFilling();
  void FinishClick();

  engine::Tween pulse_;
};

// The cursor that matches use: it stands in the 3D scene at the player's feet.
class HUDPlayerCursorEX : public HUDPlayerCursor {
 public:
  void OnCreate() override;
  void OnLateUpdate() override;
  // After the match camera has moved, so that the name is kept clear where it is drawn.
  int UpdateOrder() const override { return 20; }
  void UpdateMove() override;
};

}  // namespace soccer
