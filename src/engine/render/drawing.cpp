/*
 * Turns scene objects into draw calls and takes the device through a picture: cull, sort, cast
 * shadows, draw, resolve, then apply image effects. DrawCameras decides which cameras matter and
 * hands them to DrawCamera, which fills a DrawList from the running renderers; DrawTree does the
 * same for one object's subtree, without shadows. A DrawList is filled, then read for its casters,
 * then drawn, and the meshes and materials it points to must live until then. Image effects share
 * one copy of the target, which is kept from picture to picture until the asset cache lets it go.
 */
#include "engine/render/drawing.h"

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <set>
#include <string>

#include "engine/animation/posed_for_drawing.h"
#include "engine/core/loaded_assets.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// How far outside the picture something can stand and still throw its shadow into it.
constexpr float kShadowReach = 3;  // metres

class Frustum {
 public:
  explicit Frustum(const Mat4& world_to_clip) {
    // A visible point has -w <= x <= w in clip space, and likewise for y and z. As w + x >= 0 and
    // w - x >= 0 these are sums and differences of matrix rows, which gives planes in world space
    // that face inwards. They are not unit length, so only the sign of a distance means anything.
    for (int axis = 0; axis < 3; ++axis) {
      planes_[2 * axis] = glm::row(world_to_clip, 3) + glm::row(world_to_clip, axis);
      planes_[2 * axis + 1] = glm::row(world_to_clip, 3) - glm::row(world_to_clip, axis);
    }
  }

  bool Sees(const Bounds& box) const {
    if (box.Empty()) return false;
    const Vec3 center = box.Center(), half = box.Size() * 0.5f;
    // Tests the corner farthest along the plane's normal. With normal (1, 0, 0), w = 2, centre x =
    // -4 and half 1 the sum is -1, so the box is out. A box near an edge of the view may pass
    // unseen, which costs a draw but loses nothing.
    return std::ranges::all_of(planes_, [&](const Vec4& plane) {
      return Dot(Vec3(plane), center) + Dot(glm::abs(Vec3(plane)), half) + plane.w >= 0;
    });
  }

 private:
  std::array<Vec4, 6> planes_;
};

// The draws of one picture.
class DrawList {
 public:
  DrawList(const View& view, bool shadows)
      : view_(view),
        eye_(glm::inverse(view.world_to_view)),
        frustum_(view.projection * view.world_to_view),
        shadows_(shadows) {}

  void AddIfSeen(Renderer& renderer) {
    const Bounds bounds = renderer.WorldBounds();
    const bool casts = shadows_ && renderer.cast_shadows;
    if (!frustum_.Sees(casts ? bounds.Grown(kShadowReach) : bounds)) return;
    // Sorting uses the depth of the true centre along the view, not the grown box.
    Add(renderer, (view_.world_to_view * Vec4(bounds.Center(), 1)).z);
  }

  void Add(Renderer& renderer, float distance) {
    const Mesh* mesh = renderer.materials.empty() ? nullptr : renderer.Geometry(eye_);
    if (!mesh || mesh->indices.empty()) return;
    for (int part = 0; part < mesh->PartCount(); ++part) {
      // Parts past the last material reuse it: with two materials, parts 0 to 3 take slots 0, 1,
      // 1, 1. The check for an empty list above keeps size() - 1 from wrapping round.
      const size_t slot = std::min<size_t>(part, renderer.materials.size() - 1);
      const Material* material = renderer.materials[slot].Get();
      if (!material) continue;
      const DrawCall call{mesh,          mesh->PartAt(part),  material, renderer.Placement(),
                          renderer.tint, renderer.Instances()};
      // See-through things rank after all solid ones and go farthest first, as blending needs: 9 m
      // becomes -9 and so precedes 5 m at -5. The material's order outweighs distance within both
      // groups.
      const bool solid = material->blend == Blend::kOpaque || material->blend == Blend::kCutout;
      // Solid things go nearest first, so that hidden pixels are never shaded.
      entries_.push_back({call, {!solid, material->order, solid ? distance : -distance}});
      if (shadows_ && solid && renderer.cast_shadows) casters_.push_back(call);
    }
  }

  std::span<const DrawCall> Casters() const { return casters_; }

  void Draw(Device& device) {
    // Stable, so that draws of equal rank keep the order in which they were added and do not
    // flicker between pictures.
    std::ranges::stable_sort(entries_, {}, &Entry::rank);
    // Must come after CastShadows, which leaves the light's matrix as the device's view
    // projection.
    device.SetView(view_);
    for (const Entry& entry : entries_) {
      Guarded("drawing", [&] {
        device.Draw(entry.call);
        if (entry.call.material->outline > 0) device.DrawOutline(entry.call);
      });
    }
  }

 private:
  struct Entry {
    DrawCall call;
    std::tuple<bool, int, float> rank;
  };

  View view_;
  Mat4 eye_;
  Frustum frustum_;
  bool shadows_;
  std::vector<Entry> entries_;
  std::vector<DrawCall> casters_;
};

bool OnLayers(const Component& component, uint32_t mask) {
  return mask >> component.GetObject().Layer() & 1;
}

// The last matching light in the list wins; null if the camera's mask admits none.
const Light* LightFor(const Camera& camera) {
  const Light* found = nullptr;
  for (const Ref<Light>& light : Running<Light>::List()) {
    if (OnLayers(*light, camera.culling_mask)) found = light.Get();
  }
  return found;
}

// The sun's view of its shadow area, turned so that the area's x axis runs along the map, and the
// map's size for `side` texels along the longer of the sun's two axes: the texels come out square.
struct ShadowMap {
  Mat4 world_to_light;
  int width;
  int height;
};

ShadowMap ShadowMapFor(const Light& light, int side) {
  const Object& sun = light.GetObject();
  const Vec3 up = Cross(sun.Forward(), kRight);
  // A sun that shines along the x axis leaves no usable cross product, so its own rotation serves
  // instead.
  const Quat turn = SqrLength(up) > 1e-4f ? LookRotation(sun.Forward(), up) : sun.Rotation();
  const Mat4 world_to_sun = glm::mat4_cast(Inverse(turn));
  const Vec3 half = light.shadow_area * 0.5f;
  const Bounds box = Bounds{sun.Position() - half, sun.Position() + half}.Transformed(world_to_sun);
  const Vec3 size = box.Size();
  // Rounded up to whole blocks of 16, which the driver tiles well.
  const auto texels = [&](float along, float longer) {
    // With side 1024 and an area of 20 by 9.9, the short axis needs 506.88 texels, or 31.68
    // blocks, and gets 32 * 16 = 512. The floor of 1e-3 avoids a division by zero for an empty
    // area.
    return std::clamp(CeilToInt(side * along / std::max(longer, 1e-3f) / 16) * 16, 16, side);
  };
  const float longer = std::max(size.x, size.y);
  return {glm::orthoLH_NO(box.min.x, box.max.x, box.min.y, box.max.y, box.min.z, box.max.z) *
              world_to_sun,
          texels(size.x, longer), texels(size.y, longer)};
}

// Holds the picture while an effect redraws it.
struct EffectSource {
  std::unique_ptr<RenderTarget> copy;
  long picture = 0;  // the last one that used it
};

// Effects chain: each running one reads a fresh copy of the target and writes back into the
// target, so the next sees its result. The copy is needed because a picture cannot be read while
// it is drawn into.
void ApplyEffects(const Camera& camera, const RenderTarget& target) {
  for (const Ref<ImageEffect>& effect : camera.GetObject().GetComponents<ImageEffect>()) {
    if (!effect->IsRunning()) continue;
    EffectSource& source = Single<EffectSource>();
    std::unique_ptr<RenderTarget>& copy = source.copy;
    if (!copy || copy->Width() != target.Width() || copy->Height() != target.Height()) {
      copy = std::make_unique<RenderTarget>(target.Width(), target.Height());
    }
    source.picture = Screen::Instance().Gpu().Pictures();
    Blit(target, *copy);
    Guarded("image effect", [&] { effect->Apply(*copy, target); });
  }
}

// When a scene or a window goes, the device lets go of what the picture on show did not use and
// nothing left may draw with: the shaders of materials that went with it, the shadow map, the copy
// that image effects read from.
[[maybe_unused]] const bool kDeviceForgets = AddAssetCache([]() -> size_t {
  Screen& screen = Screen::Instance();
  if (!screen.HasPictures()) return 0;
  Device& device = screen.Gpu();
  std::set<std::string, std::less<>> wanted;
  // Hidden renderers count too, since they may be shown later and would need their shaders again.
  for (const Ref<Renderer>& renderer : Scene::Instance().FindAll<Renderer>(Hidden::kInclude)) {
    for (const Shared<Material>& material : renderer->materials) {
      if (material) wanted.insert(material->shader);
    }
  }
  size_t forgotten = device.ForgetUnused(wanted);
  EffectSource& effects = Single<EffectSource>();
  if (effects.copy && effects.picture != device.Pictures()) {
    effects.copy.reset();
    ++forgotten;
  }
  return forgotten;
});

}  // namespace

Lighting StudioLighting(const Mat4& world_to_view) {
  const Vec3 over_the_shoulder = Normalized(Vec3(0.45f, -0.55f, 0.7f));
  // The transpose of a pure rotation is its inverse, so this takes a direction fixed to the viewer
  // into the world. It holds for views without scale.
  return {.direction = glm::transpose(glm::mat3(world_to_view)) * over_the_shoulder};
}

void DrawTree(Object& root, const View& view) {
  const PosedForDrawing posed;
  DrawList list(view, false);
  for (const Ref<Renderer>& renderer : root.GetComponentsInChildren<Renderer>()) {
    if (renderer->IsRunning()) list.AddIfSeen(*renderer);
  }
  list.Draw(Screen::Instance().Gpu());
}

void DrawTreeInto(Object& root, const View& view, const RenderTarget& target) {
  Device& device = Screen::Instance().Gpu();
  // DrawTree neither aims nor clears, so both happen here, and Resolve must follow to bring a
  // multisampled picture into the target's texture.
  device.DrawInto(target, Screen::Instance().CurrentQuality().samples);
  device.Clear(colors::kClear);
  DrawTree(root, view);
  device.Resolve();
}

void DrawCamera(Camera& camera, const RenderTarget& target) {
  const PosedForDrawing posed;
  Screen& screen = Screen::Instance();
  Device& device = screen.Gpu();
  const Quality quality = screen.CurrentQuality();
  const Light* light = LightFor(camera);
  const bool shadows = light && light->shadow_area.x > 0 && quality.shadow_map_side > 0;

  // The factor 1.f makes the aspect ratio a float division: 1920 by 1080 gives 1.78, not 1. The
  // studio lighting stays if no light is found.
  View view{camera.WorldToView(), camera.Projection(1.f * target.Width() / target.Height()),
            StudioLighting(camera.WorldToView()), Time().Now()};
  if (light)
    view.lighting = {light->GetObject().Forward(), light->color, light->sky, light->ground};

  DrawList list(view, shadows);
  for (const Ref<Renderer>& renderer : Running<Renderer>::List()) {
    if (!OnLayers(*renderer, camera.culling_mask)) continue;
    if (!screen.HiddenFromCameras(renderer->GetObject())) list.AddIfSeen(*renderer);
  }
  // Shadows come before DrawInto because CastShadows binds its own framebuffer and viewport.
  if (shadows) {
    const ShadowMap map = ShadowMapFor(*light, quality.shadow_map_side);
    device.CastShadows(list.Casters(), map.world_to_light, map.width, map.height);
  }
  device.DrawInto(target, quality.samples);
  camera.clear == CameraClear::kColor ? device.Clear(camera.background) : device.ClearDepth();
  list.Draw(device);
  device.DropShadows();
  // Effects sample the target's texture, so the samples must be resolved into it first.
  device.Resolve();
  ApplyEffects(camera, target);
}

void DrawCameras(const RenderTarget& screen) {
  std::vector<Ref<Camera>> on_screen;
  for (const Ref<Camera>& camera : Camera::All()) {
    if (camera->target) {
      // Cameras with a target draw at once, ahead of all those on screen, which can therefore show
      // the result.
      DrawCamera(*camera, *camera->target);
      continue;
    }
    // Whatever came before would be wiped out.
    if (camera->clear == CameraClear::kColor) on_screen.clear();
    on_screen.push_back(camera);
  }
  if (on_screen.empty() || on_screen.front()->clear != CameraClear::kColor) {
    Device& device = Screen::Instance().Gpu();
    // The sample count must match DrawCamera's, so that the black lands in the buffer it goes on
    // to draw into. With no camera nothing would resolve the samples, hence 1.
    device.DrawInto(screen, on_screen.empty() ? 1 : Screen::Instance().CurrentQuality().samples);
    device.Clear(colors::kBlack);
  }
  for (const Ref<Camera>& camera : on_screen) DrawCamera(*camera, screen);
}

void WarmUp(Object& root) {
  Screen& screen = Screen::Instance();
  if (!screen.HasPictures()) return;
  Device& device = screen.Gpu();
  const Quality quality = screen.CurrentQuality();
  // The driver finishes a shader only when a triangle reaches it, so each material gets one.
  Mesh triangle;
  triangle.vertices = {
      {.position = {-1, -1, 0}}, {.position = {-1, 1, 0}}, {.position = {1, 0, 0}}};
  // Both windings, so that one triangle survives culling in Draw and in DrawOutline alike.
  triangle.indices = {0, 1, 2, 0, 2, 1};
  std::vector<DrawCall> calls;
  for (const Ref<Renderer>& renderer : root.GetComponentsInChildren<Renderer>(Hidden::kInclude)) {
    for (const Shared<Material>& material : renderer->materials) {
      if (material) calls.push_back({&triangle, triangle.PartAt(0), material.Get()});
    }
  }
  // Without casters this draws nothing, but it switches shadows on, so that Draw picks the shader
  // variants that receive them.
  if (quality.shadow_map_side > 0) {
    device.CastShadows({}, Mat4(1), quality.shadow_map_side, quality.shadow_map_side);
  }
  const RenderTarget scratch(8, 8);
  device.DrawInto(scratch, quality.samples);
  device.SetView({});
  for (const DrawCall& call : calls) {
    // Keeps the depth left by one triangle from hiding the next.
    device.ClearDepth();
    device.Draw(call);
    if (call.material->outline > 0) device.DrawOutline(call);
  }
  device.DropShadows();
  device.Resolve();
}

}  // namespace engine
