/*
 * Keeps track of the running cameras and lights, converts points between world, viewport and
 * screen, and starts drawing. Components enter the running lists in OnEnable and leave in
 * OnDisable, and Main and All choose from those lists. The point conversions work in the camera's
 * own axes and share HalfExtent, so both directions agree on what is in view.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/drawing.h"
#include "engine/render/screen.h"
#include "engine/scene/fields.h"

namespace engine {

ENGINE_COMPONENT(Camera);
ENGINE_COMPONENT(FacesCamera);
ENGINE_COMPONENT(Light);

std::vector<Ref<Camera>> Camera::All() {
  std::vector<Ref<Camera>> cameras = Running<Camera>::List();
  std::ranges::stable_sort(cameras, {}, [](const Ref<Camera>& camera) { return camera->depth; });
  return cameras;
}

Ref<Camera> Camera::Main() {
  Ref<Camera> top;
  for (const Ref<Camera>& camera : Running<Camera>::List()) {
    if (camera->GetObject().Tag() == "MainCamera") return camera;
    // On equal depth the later camera wins, matching All, whose stable sort puts it last. A camera
    // with its own target is passed over here, though the tag above still selects it.
    if (!camera->target && (!top || camera->depth >= top->depth)) top = camera;
  }
  return top;
}

Vec2 Camera::PixelSize() const {
  return target ? Vec2(target->Width(), target->Height()) : Screen::Instance().Size();
}

float Camera::Aspect() const {
  const Vec2 size = PixelSize();
  return size.x / size.y;
}

Mat4 Camera::WorldToView() const {
  const Object& eye = GetObject();
  // glm::translate multiplies on the right, so a point is moved by the eye's position first and
  // then turned.
  return glm::translate(glm::mat4_cast(Inverse(eye.Rotation())), -eye.Position());
}

Mat4 Camera::Projection(float aspect) const {
  if (!orthographic) {
    return glm::perspectiveLH_NO(field_of_view * kDegToRad, aspect, near_clip, far_clip);
  }
  const Vec2 half(orthographic_size * aspect, orthographic_size);
  return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, near_clip, far_clip);
}

Vec2 Camera::HalfExtent(float distance) const {
  // An orthographic view is equally tall at every distance. With a 90 degree field, distance 10
  // gives a half height of 10.
  const float height =
      orthographic ? orthographic_size : distance * std::tan(field_of_view * kDegToRad / 2);
  return {height * Aspect(), height};
}

Vec3 Camera::WorldToViewport(Vec3 world) const {
  const Vec3 seen = GetObject().InverseTransformDirection(world - GetObject().Position());
  const Vec2 half = HalfExtent(seen.z);
  // A perspective camera sees no extent at distance zero, and the division below would fail.
  // Behind it, z and the extent are both negative, which mirrors x and y, so callers should check
  // z.
  if (half.y == 0) return kZero;
  return {Vec2(seen) / half * 0.5f + 0.5f, seen.z};
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
  return WorldToViewport(world) * Vec3(PixelSize(), 1);
}

Vec3 Camera::ViewportToWorld(Vec3 point) const {
  // Undoes WorldToViewport: 0..1 becomes -1..1, then scales by the half extent at that depth.
  const Vec3 seen((Vec2(point) * 2.f - 1.f) * HalfExtent(point.z), point.z);
  return GetObject().Position() + GetObject().TransformDirection(seen);
}

Vec3 Camera::ScreenToWorld(Vec3 point) const {
  return ViewportToWorld(point / Vec3(PixelSize(), 1));
}

Ray Camera::ScreenRay(Vec2 point) const {
  // The second point lies 10 further in at the same pixel, which gives parallel rays for an
  // orthographic camera and spreading ones for perspective.
  const Vec3 start = ScreenToWorld({point, near_clip});
  return {start, Normalized(ScreenToWorld({point, near_clip + 10}) - start)};
}

void Camera::Render(const RenderTarget& into) {
  if (Screen::Instance().HasPictures()) DrawCamera(*this, into);
}

Shared<Texture> Camera::Photograph(int width, int height) {
  const RenderTarget photo(width, height);
  Render(photo);
  return photo.ReadBack();
}

void Camera::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, field_of_view, orthographic, orthographic_size, near_clip, far_clip, depth,
                culling_mask, clear, background);
}

void Camera::OnEnable() { Running<Camera>::Add(this); }
void Camera::OnDisable() { Running<Camera>::Remove(this); }

void FacesCamera::OnLateUpdate() {
  if (const Ref<Camera> camera = Camera::Main())
    GetObject().SetRotation(camera->GetObject().Rotation());
}

void Blit(const Texture& source, const RenderTarget& destination, const Material* material) {
  Screen& screen = Screen::Instance();
  if (screen.HasPictures()) screen.Gpu().Blit(source, destination, material);
}

void Light::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, color, sky, ground, shadow_area);
}

void Light::OnEnable() { Running<Light>::Add(this); }
void Light::OnDisable() { Running<Light>::Remove(this); }

}  // namespace engine
