#pragma once

#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/device.h"
#include "engine/scene/object.h"

// How scene objects become draws. For the engine's own drawing code; all of it needs pictures.
namespace engine {

class Camera;

// The running components of one class, in the order in which they were shown.
template <class T>
class Running {
 public:
  static const std::vector<Ref<T>>& List() { return Single<Running>().list_; }
  static void Add(T* component) { Single<Running>().list_.emplace_back(component); }
  static void Remove(const T* component) {
    std::erase_if(Single<Running>().list_,
                  [&](const Ref<T>& entry) { return !entry || entry.Get() == component; });
  }

 private:
  std::vector<Ref<T>> list_;
};

// Light from above and to the left of the viewer, for models on show.
Lighting StudioLighting(const Mat4& world_to_view);

// Draws the showing renderers under `root` into the device's present target, on top of its depth.
// A view of the canvas: {Mat4(1), glm::orthoLH_NO(...), StudioLighting(Mat4(1)), time}.
void DrawTree(Object& root, const View& view);

// Fills `target` with them, smoothed as the quality level allows, on a clear background; draw the
// result with Blend::kPremultiplied. The device is left aimed at `target`.
void DrawTreeInto(Object& root, const View& view, const RenderTarget& target);

void DrawCamera(Camera& camera, const RenderTarget& target);
// All running cameras, each into its own target or else `screen`.
void DrawCameras(const RenderTarget& screen);

// Draws every renderer under `root`, hidden or not, where nobody sees it, so that its shaders are
// compiled and its textures uploaded before they are needed. Does nothing without pictures.
void WarmUp(Object& root);

}  // namespace engine
