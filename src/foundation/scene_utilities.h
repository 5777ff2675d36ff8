#pragma once

#include "engine/panels/panel.h"
#include "foundation/vocabulary.h"

namespace engine {
class LineRenderer;
class Text;
}  // namespace engine

// Small components to hang on an object.
namespace soccer {

class DelayDestoryGO : public Component {
 public:
  // In scaled seconds; 0 means never.
  void DelayDestroy(float ftime);

 private:
  Sequence DestroyAfter(float seconds);
};

// Removes its object three scaled seconds after creation, unless told another time.
class DelayDestroyItSelf : public Component {
 public:
  void OnCreate() override;
  void OnUpdate() override;

  // `onEvent` runs just before the object goes.
  void SetDelayTime(float delayTime, Action<> onEvent = {});

  float f_destroyTime = 1;
  Action<> OnEventDestory;
};

// Counts the frames of each second.
class FPSDisplayScript : public Component {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnStart() override;
  void OnUpdate() override;

  bool isShowFPSChoise = false;
  float timeA = 0;  // When the second being counted began.
  int fps = 0;
  int lastFPS = 0;
};

// Also shows the count.
class FPSDisplayScriptEX : public FPSDisplayScript {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnUpdate() override;

  Ref<engine::Text> textFPS;
};

// Draws the pointer's path in front of the main camera. Each line lasts a second.
class Painter : public Component {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnUpdate() override;

  Color painterColor = engine::colors::kBlack;
  Ref<engine::LineRenderer> currentLineRenderer;
  Vec3 lastPoint = kZero;

 private:
  void BeginLine();
};

// A developer's button that steps through the quality levels.
class QualitySetting : public engine::PanelComponent {
 public:
  void OnStart() override;
  void OnPanel(engine::Panel& panel) override;

  int currentIndex = 0;
};

// A developer's note of a time scale; it removes itself from release builds.
class TimeScaleScript : public Component {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnStart() override;

  float timeScale = 1;
  float lastTimeScale = 0;
};

}  // namespace soccer
