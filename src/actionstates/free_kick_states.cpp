/*
 * Moves the players of a free kick into place and turns the taker's mouse stroke into a shot.
 * While the button is held, updates add the pointer's position to a list of points; on release, or
 * after a second, the list is emptied and read as an aim, a speed and a curve. A stroke that
 * cannot be read leaves him free to draw again, and if none is under way when time runs out, a
 * weak straight shot goes instead. Either shot ends the input until the state is entered again.
 */
#include "actionstates/free_kick_states.h"

#include <utility>

#include "actionstates/state_support.h"
#include "actionstates/touch_rules.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/lines.h"
#include "foundation/windows/ui_manager.h"
#include "foundation/windows/window_keys.h"

namespace soccer {

using namespace actionstates;

namespace {

constexpr float kInPlace = 0.05f;  // metres
// A shuffle covers twice the distance left in a second, within these speeds.
constexpr float kSlowestShuffle = 1.5f;
// With these limits he moves at 8 m/s from 4 m away or more, at 6 m/s from 3 m, and at 1.5 m/s
// within 0.75 m, so he does not creep over the last stretch.
constexpr float kQuickestShuffle = 8;

// Four seconds for the wall and four for the shot.
constexpr float kTimeToShoot = 8;
constexpr float kLongestStroke = 1;  // seconds
constexpr float kStrokeDepth = 1;    // metres before the camera
constexpr float kStrokeWidth = 0.01f;

// The least that a stroke can ask for.
constexpr float kWeakShotSpeed = 11;
constexpr float kWeakShotRadius = 45;
constexpr float kWeakShotHeight = 0.5f;

void TellScreen(WndMessaeID message, const WindowArgs& args = {}) {
  ZOR_UIManager::SendMessageToWindow(kMatchWindow, message, args);
}

Ref<engine::LineRenderer> NewLine(Color color) {
  const auto ink = MakeShared<engine::Material>("Unlit");
  ink->SetColor("_Color", color);
  ink->two_sided = true;
  const Ref<Object> object = Object::Create("Line", Match().Root());
  const Ref<engine::LineRenderer> line = object->AddComponent<engine::LineRenderer>();
  line->start_width = line->end_width = kStrokeWidth;
  line->SetMaterial(ink);
  Destroy(object, kLongestStroke);
  return line;
}

}  // namespace

void Anim_MoveFreeKickWall::OnMove(const StateInfo&) {
  ZOR_ActorControllerEX& player = Player();
  const Vec3 place = player.ts_target->Position();
  const float distance = Distance(player.Position(), place);
  if (distance <= kInPlace) return Anim().SetFloat(Key::Direction, 0);
  // The side is judged in the player's own axes, so it holds whichever way he faces.
  Anim().SetFloat(Key::Direction, Sign(player.GetObject().InverseTransformPoint(place).x));
  const float speed = Clamp(2 * distance, kSlowestShuffle, kQuickestShuffle);
  player.SetPosition(MoveTowards(player.Position(), place, speed * Time().Delta()));
}

void Anim_FreeKickIdle::Enter(const StateInfo&) {
  listPoints.clear();
  isFinishDrawLine = false;
  // The stroke's line and deadline need no reset here, since ExtendStroke sets both with the first
  // point.
  countDownTime = Now() + kTimeToShoot;
}

void Anim_FreeKickIdle::OnJoyStickUpdate(InputJoyStickBase&, const StateInfo&) {
  if (isFinishDrawLine || AI().currentStateKey != AIStateKey::P_罚任意球 ||
      Player().preActionName == ENUM_ANIM::readyShoot) {
    return;
  }
  const bool isDrawing = engine::Input::Instance().Held(engine::MouseButton::kLeft);
  // A stroke under way comes before the countdown, so one begun just before time is up may still
  // take its full second. If it gives no shot, the next update finds the list empty and fires the
  // weak one.
  if (!listPoints.empty() && (!isDrawing || Time().Now() >= strokeDeadline)) {
    CheckSendMessage();
  } else if (listPoints.empty() && Now() >= countDownTime) {
    CountDownShoot();
  } else if (isDrawing) {
    ExtendStroke();
  }
}

void Anim_FreeKickIdle::ExtendStroke() {
  const Vec2 pointer = engine::Input::Instance().PointerPosition();
  const Vec3 point = engine::Camera::Main()->ScreenToWorld({pointer, kStrokeDepth});
  if (listPoints.empty()) {
    currentLineRenderer = NewLine(painterColor);
    // The stroke is limited in game time, while the countdown and the times of the points use
    // match time.
    strokeDeadline = Time().Now() + kLongestStroke;
  } else if (Near(point, listPoints.back().ve3_point)) {
    return;
  }
  listPoints.push_back({Now(), point});
  if (currentLineRenderer) currentLineRenderer->points.push_back(point);
}

void Anim_FreeKickIdle::CheckSendMessage() {
  // Taking the points out first means that each return below leaves an empty list, ready for
  // another stroke.
  const std::vector<SwapPointInfo> points = std::exchange(listPoints, {});
  // Two points have nothing between them to bulge. The sight has not been stopped yet, so there is
  // nothing to set going again.
  if (points.size() <= 2) return;

  // Stops the sight, whose value the screen then leaves with the team.
  TellScreen(WndMessaeID::UIMatch_获得任意球准心值);
  const Object& camera = engine::Camera::Main()->GetObject();
  const Vec3 endPoint = points.back().ve3_point;
  const float accuracy = Team().f_freeKickSightValue;
  const Vec3 target = StrokeTarget(camera.Position(), endPoint,
                                   Player().ts_offenseGoal->Position().x, accuracy, BallRadius());
  VormDebug::LogError("射门准度:{}  endPoint:{}", accuracy, VectorText(endPoint));
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    GameCommonTool::ShowTestPoint(points[i].ve3_point, painterColor, kLongestStroke,
                                  fmt::to_string(i), 2 * kStrokeWidth);
  }
  const std::optional<StrokeShot> shot = ReadStroke(points, camera.Forward());
  // The sight was stopped above, so it has to move again before the user draws another stroke.
  if (!shot || !engine::IsFinite(target)) {
    return TellScreen(WndMessaeID::UIMatch_继续任意球准心移动);
  }
  const float pace = shot->length / (points.back().f_time - points.front().f_time);
  VormDebug::LogError(
      "aaaaa任意球射门maxPoint{}总长度:{}  速度{}  球速：{}  f_maxDis{}  isRight: {}",
      VectorText(shot->bulgePoint), shot->length, pace, shot->speed, shot->bulge,
      shot->curve == protobuf::curveRight);
  VormDebug::LogError("pointToGoal{}", VectorText(target));
  Shoot(target, shot->curveRadius, shot->curve, shot->speed);
}

void Anim_FreeKickIdle::CountDownShoot() {
  TellScreen(WndMessaeID::UIMatch_获得任意球准心值);
  TellScreen(WndMessaeID::UIMatch_显示通知提示, {"射门超时", 0.f});
  // Aims at the goal's own position with the height replaced by 0.5 m; the sight's value plays no
  // part.
  Shoot(WithY(Player().ts_offenseGoal->Position(), kWeakShotHeight), kWeakShotRadius,
        protobuf::curveTypeNone, kWeakShotSpeed);
}

void Anim_FreeKickIdle::Shoot(Vec3 target, float curveRadius, protobuf::Enum_CurveBallType curve,
                              float speed) {
  // From now on OnJoyStickUpdate returns early, so neither another stroke nor the countdown can
  // shoot a second time. Enter clears it.
  isFinishDrawLine = true;
  const Shared<protobuf::ShootLineData> line =
      Ball().GetFreeKickShootData(actorController, kFreeKickShotId, Ball().GetObject().Position(),
                                  target, curveRadius, curve, speed);
  Bus::SendCommondShootFreeKick(actorController, *line, line->shootactionid());
}

}  // namespace soccer
