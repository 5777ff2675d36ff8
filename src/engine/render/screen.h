#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/shared.h"
#include "engine/math/math.h"
#include "engine/render/surface.h"

namespace engine {

class Device;
class Object;
class RenderTarget;
class Texture;

// What a quality level buys.
struct Quality {
  int samples;
  int shadow_map_side;  // texels along the shadow area's longer side; 0: no shadows
  bool blend_mipmaps;   // off: a texture shows the nearer of its two sizes, which is cheaper
};

// The runtime's picture: its size, its quality, and the drawing of each frame. Without a surface
// there are no pictures and no GL, and all of this still answers.
class Screen {
 public:
  static constexpr int kHighestQuality = 4;

  Screen();
  ~Screen();
  static Screen& Instance();

  // Gives the runtime pictures, from OpenWindow or OpenOffscreen. Once only.
  void Attach(std::unique_ptr<Surface> surface);
  bool HasPictures() const { return device_ != nullptr; }
  bool HasWindow() const;
  // Off: frames draw nothing, and pictures are made only by Capture.
  bool draw_every_frame = true;

  // In pixels; the same all through a frame.
  int Width() const { return mode_.width; }
  int Height() const { return mode_.height; }
  Vec2 Size() const { return Vec2(mode_.width, mode_.height); }
  bool FullScreen() const { return full_screen_; }
  // What the display offers, smallest first; a usual list when there is no display.
  std::vector<DisplayMode> Modes() const;
  // Full screen takes the size of the desktop instead.
  void SetMode(int width, int height, bool full_screen);

  // 0 (no smoothing, no shadows) to kHighestQuality.
  int QualityLevel() const { return quality_level_; }
  void SetQualityLevel(int level) { quality_level_ = Clamp(level, 0, kHighestQuality); }
  Quality CurrentQuality() const;

  // Frames a second; zero or less follows the display.
  int target_frame_rate = 60;
  // The host calls this between frames; it sleeps for what is left of the frame's time.
  void WaitForNextFrame();

  // Draws the whole screen as it is now. Black without pictures.
  Shared<Texture> Capture();

  // The device, made current. Only with pictures.
  Device& Gpu();
  // Draws over the cameras' picture, by rising order; the device is already aimed at the screen.
  void AddOverlay(int order, std::function<void(Device&)> draw);
  // Cameras skip everything under `root`, because something else draws it.
  void HideFromCameras(Ref<Object> root);
  bool HiddenFromCameras(const Object& object) const;

 private:
  struct Overlay {
    int order;
    std::function<void(Device&)> draw;
  };

  void FollowSurface();
  void DrawPicture();

  std::unique_ptr<Device> device_;
  std::unique_ptr<RenderTarget> picture_;
  DisplayMode mode_{1280, 720};
  bool full_screen_ = false;
  int quality_level_ = 2;
  std::vector<Overlay> overlays_;
  std::vector<Ref<Object>> hidden_roots_;
  std::chrono::steady_clock::time_point frame_due_;
};

}  // namespace engine
