#pragma once

#include "engine/canvas/sprite.h"
#include "ui/toolkit/ui_words.h"

namespace engine {
class Material;
}

// Components that keep their own object moving. Speeds are per second and angles in degrees.
namespace soccer {

// Pulses evenly between two scales.
class ScaleAnimation : public Component {
 public:
  // Back to the scale it began with; `stop` also halts it.
  void ResetScale(bool stop);

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnUpdate() override;

  float f_scaleSpeed = 0.1f;
  float f_maxScale = 1.1f;
  float f_minScale = 1;
  bool isCurrentStopScale = false;

 private:
  float original_ = 1;
  float scale_ = 1;
  bool growing_ = true;
};

// Throbs up to 1.2.
class UIScaleAnim : public Component {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  float f_duration = 0.3f;
};

// A square that grows and shrinks between nothing and its largest size.
class UIElementDotAnim : public Component {
 public:
  void SetParam(float speed, float maxSize, float size);

  void DescribeFields(FieldList& fields) override;
  void OnUpdate() override;

  float f_speed = 0;
  float f_maxSize = 0;
  float f_size = 0;
  bool growing = true;
};

// Fills its rectangle with a travelling wave of dots.
class UIBGEffect : public Component {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  float f_speed = 10;
  float dotRadius = 40;
};

class UIClock : public Component {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnUpdate() override;

  Ref<Object> rtClockHand1, rtClockHand2;
  float f_speed = 360;
};

// Waggles a few times, rests, and starts again.
class UIExclamationAnim : public Component {
 public:
  void PlayAnimRoate();

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override { PlayAnimRoate(); }
  void OnUpdate() override;

  float f_targeEngle = 15;
  float f_speed = 300;
  int rotateCountMAX = 5;

 private:
  float angle_ = 0;
  bool rising_ = false;
  int swings_ = 0;
};

// A sparkle that flares up now and then near where it was placed.
class UIFlashLampElement : public Component {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnUpdate() override;

  float f_minScale = 1, f_maxScale = 2.5f;
  float f_minSpeedAnim = 15, f_maxSpeedAnim = 20;

 private:
  void Flash();

  Vec3 home_ = kZero;
  float scale_ = 0;
  float target_ = 0;
  float speed_ = 0;
  float spin_ = 0;
};

// A flip-book at so many pictures a second.
class UIImageAnima : public Component {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnUpdate() override;

  std::vector<Sprite> m_spriteList;
  float m_fps = 5;
  float m_delta = 0;
  int m_curIndex = 0;
};

// A flip-book with so many seconds a picture.
class FrameAnim : public Component {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnUpdate() override;

  Ref<Image> img_anim;
  std::vector<Sprite> spriteArray;
  float f_speedTime = 0.2f;
  bool isLoop = false;
  int currentIndex = 0;
  float f_lastUpdateTime = 0;
};

// Scrolls the glow texture of its renderer.
class MaterialUVAnim : public Component {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnUpdate() override;

  float f_uvSpeedX = 4;
  float f_uvX = 0;
};

// Spins a 3D object. Despite the names, X turns it about its up axis and Y about its right one.
class Effect_Rotation : public Component {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnFixedUpdate() override;

  bool isRotationX = true, isRotationY = false, isRotationZ = false;
  float rotation_SpeedX = 10, rotation_SpeedY = 0, rotation_SpeedZ = 0;
};

// Rolls the stadium's boards on through the three adverts stacked in each of their textures.
class BillBoard : public Component {
 public:
  void OnCreate() override;

 private:
  void Roll();
};

// Anything that plays moving pictures.
class VideoSource : public Component {
 public:
  virtual Shared<engine::Texture> Picture() const = 0;
};

// Shows the video source on its object in the texture image there.
class UIAutoPlayVideo : public Component {
 public:
  void OnUpdate() override;
};

class HideSelf : public Component {
 public:
  void HideItSelf() { GetObject().SetActive(false); }
  void DescribeFields(FieldList& fields) override;
};

}  // namespace soccer
