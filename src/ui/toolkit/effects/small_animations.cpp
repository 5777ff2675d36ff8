/*
 * Small decorative components, each of which animates the object it sits on or a part assigned to
 * it. Most of them step their own state in `OnUpdate`, scaled by the frame time so that speed does
 * not depend on the frame rate. Others hand the work to an endless tween or a timer. They do not
 * rely on one another, except that the dotted background creates the pulsing dots and sets their
 * parameters.
 */
#include "ui/toolkit/effects/small_animations.h"

#include "engine/render/renderer.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

bool Toss() { return DecorRandom().Range(0, 2) == 0; }

}  // namespace

ENGINE_COMPONENT(ScaleAnimation);
ENGINE_COMPONENT(UIScaleAnim);
ENGINE_COMPONENT(UIElementDotAnim);
ENGINE_COMPONENT(UIBGEffect);
ENGINE_COMPONENT(UIClock);
ENGINE_COMPONENT(UIExclamationAnim);
ENGINE_COMPONENT(UIFlashLampElement);
ENGINE_COMPONENT(UIImageAnima);
ENGINE_COMPONENT(FrameAnim);
ENGINE_COMPONENT(MaterialUVAnim);
ENGINE_COMPONENT(Effect_Rotation);
ENGINE_COMPONENT(BillBoard);
ENGINE_COMPONENT(UIAutoPlayVideo);
ENGINE_COMPONENT(HideSelf);

void ScaleAnimation::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, f_scaleSpeed, f_maxScale, f_minScale, isCurrentStopScale);
}

// Only x is read, and the same value is written to all three axes, so an object with uneven scale
// becomes even.
void ScaleAnimation::OnCreate() { original_ = scale_ = GetObject().LocalScale().x; }

// The direction is kept: an animation that was shrinking goes on shrinking from the original size.
void ScaleAnimation::ResetScale(bool stop) {
  scale_ = original_;
  GetObject().SetLocalScale(Vec3(scale_));
  isCurrentStopScale = stop;
}

void ScaleAnimation::OnUpdate() {
  if (isCurrentStopScale) return;
  scale_ += (growing_ ? f_scaleSpeed : -f_scaleSpeed) * Time().Delta();
  if (growing_ ? scale_ >= f_maxScale : scale_ <= f_minScale) {
    // Held at the limit, so a long frame cannot carry the scale past it.
    scale_ = growing_ ? f_maxScale : f_minScale;
    growing_ = !growing_;
  }
  GetObject().SetLocalScale(Vec3(scale_));
}

void UIScaleAnim::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, f_duration); }

void UIScaleAnim::OnCreate() {
  engine::TweenScale(GetObject(), Vec3(1.2f), f_duration)
      .SetLoops(-1, LoopMode::kYoyo)
      .OwnedBy(this);
}

void UIElementDotAnim::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, f_speed, f_maxSize, f_size);
}

void UIElementDotAnim::SetParam(float speed, float maxSize, float size) {
  f_speed = speed;
  f_maxSize = maxSize;
  f_size = size;
}

void UIElementDotAnim::OnUpdate() {
  f_size += (growing ? f_speed : -f_speed) * Time().Delta();
  if (f_size > f_maxSize || f_size < 0) {
    growing = f_size < 0;
    // Reflects the overshoot instead of cutting it off: with a maximum of 10, 10.4 becomes 9.6,
    // and -0.3 becomes 0.3. Dots that started at different sizes thus stay out of step.
    f_size = growing ? -f_size : 2 * f_maxSize - f_size;
  }
  RectOf(GetObject())->SetSize(Vec2(f_size));
}

void UIBGEffect::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, f_speed, dotRadius); }

void UIBGEffect::OnCreate() {
  const engine::Rect area = RectOf(GetObject())->LocalRect();
  const float pitch = dotRadius / 2;
  // Dots stand half a `dotRadius` apart and so overlap. The two extra columns and rows carry the
  // pattern past the edges.
  const int columns = ToInt(area.Width() / pitch) + 2, rows = ToInt(area.Height() / pitch) + 2;
  const float shrink = (dotRadius + 0.01f) / static_cast<float>(columns * rows);
  for (int i = 0; i < columns; ++i) {
    for (int j = 0; j < rows; ++j) {
      const Ref<Object> dot = engine::Spawn("NotToBundle/UI/Elements/UIElementDot", GetObject());
      // Full size along the first row and column, smaller towards the opposite corner. With a
      // `dotRadius` of 100 on an area of 200 by 100 there are 6 by 4 dots, and the last is about
      // 37.5 wide.
      const float size = dotRadius - shrink * static_cast<float>(i * j);
      RectOf(dot)->SetAnchoredPosition(area.min + pitch * Vec2(i, j));
      RectOf(dot)->SetSize(Vec2(size));
      dot->AddComponent<UIElementDotAnim>()->SetParam(f_speed, dotRadius, size);
    }
  }
}

void UIClock::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, rtClockHand1, rtClockHand2, f_speed);
}

void UIClock::OnUpdate() {
  const float turn = -f_speed * Time().Delta();
  rtClockHand1->Rotate({0, 0, turn});
  // One full turn of the first hand moves the second by 30 degrees, as on a clock face.
  rtClockHand2->Rotate({0, 0, turn / 12});
}

void UIExclamationAnim::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, f_targeEngle, f_speed, rotateCountMAX);
}

void UIExclamationAnim::PlayAnimRoate() {
  rising_ = Toss();
  // Each round starts at the positive limit. If the toss says rising, the first update turns it
  // round at once.
  angle_ = f_targeEngle;
  swings_ = 0;
}

void UIExclamationAnim::OnUpdate() {
  constexpr float kRestSeconds = 2;
  if (swings_ >= rotateCountMAX) return;
  angle_ += (rising_ ? f_speed : -f_speed) * Time().Delta();
  if (angle_ > f_targeEngle) rising_ = false;
  if (angle_ < -f_targeEngle) {
    rising_ = true;
    // A swing counts when it reaches the negative limit. The last one leaves the object leaning
    // there, and the check at the top then skips updates until the timer starts a new round, so
    // the timer is set once a round.
    if (++swings_ == rotateCountMAX) CallAfter(kRestSeconds, [this] { PlayAnimRoate(); });
  }
  angle_ = Clamp(angle_, -f_targeEngle, f_targeEngle);
  GetObject().SetEulerAngles({0, 0, angle_});
}

void UIFlashLampElement::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, f_minScale, f_maxScale, f_minSpeedAnim, f_maxSpeedAnim);
}

void UIFlashLampElement::OnCreate() {
  // In its parent's space, so that it goes along when its page slides in.
  home_ = GetObject().LocalPosition();
  GetObject().SetLocalScale(kZero);
  CallAfter(DecorRandom().Range(0.3f, 3.f), [this] { Flash(); });
}

void UIFlashLampElement::Flash() {
  constexpr float kSpin = 400;
  // Up to 0.3 world units each way, in canvas units because the position is set in the parent's
  // space.
  constexpr float kScatter = 0.3f * engine::Canvas::kUnitsPerWorldUnit;
  engine::Random& random = DecorRandom();
  scale_ = 0;
  target_ = random.Range(f_minScale, f_maxScale);
  spin_ = Toss() ? kSpin : -kSpin;
  GetObject().SetLocalPosition(
      home_ + Vec3{random.Range(-kScatter, kScatter), random.Range(-kScatter, kScatter), 0});
  speed_ = random.Range(f_minSpeedAnim, f_maxSpeedAnim);
  // Each flash books the next, so the chain runs on by itself. If the next comes before this one
  // has shrunk away, the lamp starts again from nothing at a new spot.
  CallAfter(random.Range(1.f, 3.f), [this] { Flash(); });
}

void UIFlashLampElement::OnUpdate() {
  if (scale_ == 0 && target_ == 0) return;
  GetObject().Rotate({0, 0, spin_ * Time().Delta()});
  scale_ = MoveTowards(scale_, target_, speed_ * Time().Delta());
  // Once full size is reached the target becomes 0, so the same step shrinks the lamp again. With
  // both at 0 it rests until the next flash.
  if (scale_ == target_) target_ = 0;
  GetObject().SetLocalScale(Vec3(scale_));
}

void UIImageAnima::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, m_spriteList, m_fps); }

void UIImageAnima::OnUpdate() {
  if (m_fps <= 0 || m_spriteList.empty()) return;
  m_delta += Time().Delta();
  if (m_delta <= 1 / m_fps) return;
  // Keeps the time left over: at 10 pictures a second, 0.13 seconds shows the next one and carries
  // 0.03 on. No more than one picture is advanced per update, so after a long frame it catches up
  // over several.
  m_delta -= 1 / m_fps;
  m_curIndex = (m_curIndex + 1) % static_cast<int>(m_spriteList.size());
  GetObject().GetComponent<Image>()->sprite = m_spriteList[m_curIndex];
}

void FrameAnim::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, img_anim, spriteArray, f_speedTime, isLoop);
}

void FrameAnim::OnUpdate() {
  // Despite its name, `f_lastUpdateTime` holds the time when the next picture is due. Without
  // looping, the index stops past the end and the last picture stays.
  if (Time().Now() <= f_lastUpdateTime || currentIndex >= std::ssize(spriteArray)) return;
  img_anim->sprite = spriteArray[currentIndex++];
  f_lastUpdateTime = Time().Now() + f_speedTime;
  if (isLoop && currentIndex == std::ssize(spriteArray)) currentIndex = 0;
}

void MaterialUVAnim::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, f_uvSpeedX); }

void MaterialUVAnim::OnUpdate() {
  constexpr float kWrap = 100;
  GetObject().GetComponent<engine::Renderer>()->OwnMaterial()->SetTextureOffset({f_uvX, 0},
                                                                                "_MKGlowTex");
  f_uvX += f_uvSpeedX * Time().Delta();
  // Keeps the offset from growing without end. 100 is a whole number of texture widths, so on a
  // repeating texture the return to 0 hardly shows.
  if (f_uvX > kWrap) f_uvX = 0;
}

void Effect_Rotation::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, isRotationX, isRotationY, isRotationZ, rotation_SpeedX, rotation_SpeedY,
                rotation_SpeedZ);
}

void Effect_Rotation::OnFixedUpdate() {
  const float dt = Time().Delta();
  // The letters do not name the axes: X turns about the up axis and Y about the right one.
  if (isRotationX) GetObject().Rotate(-kUp * rotation_SpeedX * dt);
  if (isRotationY) GetObject().Rotate(kRight * rotation_SpeedY * dt);
  if (isRotationZ) GetObject().Rotate(-kForward * rotation_SpeedZ * dt);
}

void BillBoard::OnCreate() {
  constexpr float kFirstSeconds = 10, kNextSeconds = 5;
  CallEvery(kFirstSeconds, kNextSeconds, [this] { Roll(); });
}

void BillBoard::Roll() {
  constexpr float kAdvert = 0.333f;  // of the texture's height
  constexpr float kSeconds = 1.5f;
  const auto boards = GetObject().GetComponent<engine::Renderer>();
  const int faces = std::min(2, static_cast<int>(boards->materials.size()));
  const Shared<engine::Material> face = boards->OwnMaterial(DecorRandom().Range(0, faces));
  const Vec2 offset = face->TextureOffset();
  // The offset goes through 0, 0.333, 0.666 and 0.999. The last is almost a whole texture, so on a
  // repeating texture starting again from 0 looks the same.
  const float from = offset.y > 2.5f * kAdvert ? 0 : offset.y;
  // Ends well before the next roll, 5 seconds later, so two rolls do not pull at one face.
  engine::TweenFloat(this, from, from + kAdvert, kSeconds, [face, offset](float y) {
    face->SetTextureOffset({offset.x, y});
  }).SetEase(Ease::kOutExpo);
}

void UIAutoPlayVideo::OnUpdate() {
  // Fetched anew in each update, so the image follows the video; without a `VideoSource` it is
  // left alone.
  if (const auto video = GetObject().GetComponent<VideoSource>())
    GetObject().GetComponent<TextureImage>()->texture = video->Picture();
}

void HideSelf::DescribeFields(FieldList& fields) {
  // Registered under a name, so that it can be called by that name and not only from code.
  fields.Method("HideItSelf", [this] { HideItSelf(); });
}

}  // namespace soccer
