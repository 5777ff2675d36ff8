/*
 * Keeps canvas displays over objects on the pitch and fills in their text. Each late update of a
 * text or bubble runs UpdateMove, which asks KeepFollowing for a live root, adds the offset and
 * projects the point through the main camera onto the canvas. The setters return the display, so a
 * caller can chain them after creating it.
 */
#include "actors/hud/hud_base.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "engine/scene/fields.h"

namespace soccer {
namespace {

constexpr int kFramesWithoutRoot = 15;
constexpr float kChatTime = 3;  // seconds

}  // namespace

HUDBase& HUDBase::SetRootObject(const Ref<Object>& root) {
  go_RootObject = root;
  // Stays true after the root has gone, which tells a display that lost its root from one that
  // never had any; the latter is not destroyed.
  isHaveRoot = true;
  GetObject().SetName("HUD:" + root->Name());
  return *this;
}

HUDBase& HUDBase::SetOffsetPosition(float x, float y, float z) {
  vec3_offset = {x, y, z};
  return *this;
}

HUDBase& HUDBase::SetIsIgnoreY(bool ignore) {
  isIgnoreY = ignore;
  return *this;
}

HUDBase& HUDBase::SetPositionInWorld(float x, float y, float z) {
  // With no main camera the display keeps its last position.
  if (const Ref<engine::Camera> camera = engine::Camera::Main()) {
    GetObject().SetPosition(engine::Canvas::ScreenToWorld(Vec2(camera->WorldToScreen({x, y, z}))));
  }
  return *this;
}

bool HUDBase::KeepFollowing() {
  if (go_RootObject) {
    i_DestroyFrameCount = 0;
    return true;
  }
  // Counts calls, one per frame: 14 misses leave the display alive, the 15th destroys it, and a
  // root found in between starts the count again.
  if (isHaveRoot && ++i_DestroyFrameCount >= kFramesWithoutRoot) DestroyNow(GetObject());
  return false;
}

void HUDBase::UpdateMove() {
  if (!KeepFollowing()) return;
  const Vec3 point = go_RootObject->Position() + vec3_offset;
  // Ignoring y drops the offset's height too, not just the root's.
  SetPositionInWorld(point.x, isIgnoreY ? 0 : point.y, point.z);
}

ENGINE_COMPONENT(HUDText);

void HUDText::DescribeFields(FieldList& fields) {
  HUDBase::DescribeFields(fields);
  ENGINE_OPTIONAL_FIELDS(fields, text_Countent);
}

HUDText& HUDText::SetContent(const std::string& content) {
  if (text_Countent) text_Countent->SetText(content);
  return *this;
}

HUDText& HUDText::SetFontColor(Color color) {
  if (text_Countent) text_Countent->color = color;
  return *this;
}

HUDText& HUDText::SetFontSize(int size) {
  if (text_Countent) text_Countent->style.size = static_cast<float>(size);
  return *this;
}

HUDText& HUDText::SetShadow(Color color) {
  if (text_Countent) text_Countent->shadow = color;
  return *this;
}

HUDText& HUDText::SetOutLine(Color color) {
  if (!text_Countent) return *this;
  text_Countent->outline_color = color;
  // A width set earlier is kept; only zero becomes 1, so that the colour shows.
  if (text_Countent->outline == 0) text_Countent->outline = 1;
  return *this;
}

ENGINE_COMPONENT(HUDPlayerChat);

void HUDPlayerChat::DescribeFields(FieldList& fields) {
  HUDBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, go_rootText, go_rootEmotion, text_ChatMessage, image_emotion);
}

void HUDPlayerChat::OnCreate() { HideChartInfo(); }

void HUDPlayerChat::UpdateNewMessage(const std::string& content) {
  go_rootText->SetActive(true);
  go_rootEmotion->SetActive(false);
  text_ChatMessage->SetLiteral(content);
  // Without this, a message at 0 s would hide one sent at 2 s after only one second.
  hiding_.Stop();
  hiding_ = CallAfter(kChatTime, [this] { HideChartInfo(); });
}

void HUDPlayerChat::HideChartInfo() {
  go_rootText->SetActive(false);
  go_rootEmotion->SetActive(false);
}

}  // namespace soccer
