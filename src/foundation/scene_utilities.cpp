/*
 * Hangs small behaviours on scene objects: timed removal, a frame count, drawing with the pointer,
 * and developer aids. One removal timer waits in a sequence, while the other compares the clock on
 * each update. The painter relies on the second, so a line it has begun goes away without further
 * care. The frame counter comes in two layers, and the derived one lets the base count first and
 * then shows the result.
 */
#include "foundation/scene_utilities.h"

#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/lines.h"
#include "engine/render/material.h"
#include "engine/render/screen.h"
#include "engine/scene/fields.h"
#include "foundation/game_preferences.h"
#include "foundation/vorm_debug.h"

namespace soccer {

ENGINE_COMPONENT(DelayDestoryGO);
ENGINE_COMPONENT(DelayDestroyItSelf);
ENGINE_COMPONENT(FPSDisplayScript);
ENGINE_COMPONENT(FPSDisplayScriptEX);
ENGINE_COMPONENT(Painter);
ENGINE_COMPONENT(QualitySetting);
ENGINE_COMPONENT(TimeScaleScript);

void DelayDestoryGO::DelayDestroy(float ftime) {
  if (ftime != 0) Start(DestroyAfter(ftime));
}

Sequence DelayDestoryGO::DestroyAfter(float seconds) {
  co_await Seconds(seconds);
  Destroy(GetObject());
}

void DelayDestroyItSelf::OnCreate() {
  constexpr float kDefaultLife = 3;
  f_destroyTime = Time().Now() + kDefaultLife;
}

// The delay counts from this call, not from creation: called at 2 s with 5, it removes the object
// after 7 s. The earlier callback is replaced too, even by an empty one.
void DelayDestroyItSelf::SetDelayTime(float delayTime, Action<> onEvent) {
  f_destroyTime = Time().Now() + delayTime;
  OnEventDestory = std::move(onEvent);
}

void DelayDestroyItSelf::OnUpdate() {
  if (Time().Now() <= f_destroyTime) return;
  VormDebug::LogError("{}  {}", Time().Now(), f_destroyTime);
  Call(OnEventDestory);
  DestroyNow(GetObject());
}

void FPSDisplayScript::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, isShowFPSChoise); }

void FPSDisplayScript::OnStart() {
  timeA = Time().Now();
  GetObject().KeepAcrossScenes();
}

void FPSDisplayScript::OnUpdate() {
  // The update that passes one second closes the count and is itself counted by the + 1 below.
  // With updates 0.3 s apart, fps reaches 3 at 0.9 s, and the one at 1.2 s makes lastFPS 4.
  if (const float elapsed = Time().Now() - timeA; elapsed > 0 && elapsed <= 1) {
    ++fps;
    return;
  }
  lastFPS = std::exchange(fps, 0) + 1;
  timeA = Time().Now();
}

void FPSDisplayScriptEX::DescribeFields(FieldList& fields) {
  FPSDisplayScript::DescribeFields(fields);
  ENGINE_FIELDS(fields, textFPS);
}

void FPSDisplayScriptEX::OnUpdate() {
  FPSDisplayScript::OnUpdate();
  textFPS->SetText(std::to_string(lastFPS));
}

void Painter::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, painterColor); }

void Painter::OnUpdate() {
  const engine::Input& input = engine::Input::Instance();
  // Comes before the held check, so a release and a new press within one update still start a new
  // line.
  if (input.Released(engine::MouseButton::kLeft)) currentLineRenderer = nullptr;
  if (!input.Held(engine::MouseButton::kLeft)) return;

  constexpr float kDepth = 1;
  const Vec3 point = engine::Camera::Main()->ScreenToWorld({input.PointerPosition(), kDepth});
  if (!currentLineRenderer) BeginLine();
  if (Near(point, lastPoint)) return;
  currentLineRenderer->points.push_back(point);
  lastPoint = point;
}

void Painter::BeginLine() {
  constexpr float kWidth = 0.01f;
  constexpr float kLife = 1;
  const auto material = MakeShared<engine::Material>("Unlit");
  material->SetColor("_Color", painterColor);

  const Ref<Object> line = Object::Create("Line");
  currentLineRenderer = line->AddComponent<engine::LineRenderer>();
  currentLineRenderer->SetMaterial(material);
  currentLineRenderer->start_width = currentLineRenderer->end_width = kWidth;
  // The life runs from the line's first moment, not from the pointer's release.
  line->AddComponent<DelayDestroyItSelf>()->SetDelayTime(kLife);
}

void QualitySetting::OnStart() { currentIndex = engine::Screen::Instance().QualityLevel(); }

void QualitySetting::OnPanel(engine::Panel& panel) {
  if (!panel.Button({0, 300, 100, 50}, "quality")) return;
  // Wraps to 0 after the highest level: if that were 5, (5 + 1) % 6 gives 0.
  currentIndex = (currentIndex + 1) % (engine::Screen::kHighestQuality + 1);
  engine::Screen::Instance().SetQualityLevel(currentIndex);
}

void TimeScaleScript::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, timeScale); }

void TimeScaleScript::OnStart() {
  if (GamePreferences::Instance().isReleaseVersion) return engine::RemoveComponent(this);
  lastTimeScale = timeScale;
}

}  // namespace soccer
