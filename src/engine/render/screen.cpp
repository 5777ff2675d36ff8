#include "engine/render/screen.h"

#include <algorithm>
#include <thread>

#include "engine/animation/posed_for_drawing.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/device.h"
#include "engine/render/drawing.h"
#include "engine/scene/object.h"

namespace engine {
namespace {

// Under a software renderer the lowest must stay within 17 ms a match picture at 1280 by 720, and
// the highest within 35. Two samples are what a graphics card gives cheaply; Mesa's software
// renderer offers only four, which cost too much there, so it draws these levels with one. There
// a larger shadow map than the highest's would cost the town ground its 35 ms.
constexpr Quality kQualities[] = {
    {1, 0, false}, {1, 1536, false}, {2, 1536, true}, {2, 2048, true}, {2, 2560, true}};
static_assert(std::size(kQualities) == Screen::kHighestQuality + 1);

}  // namespace

Screen::Screen() = default;
Screen::~Screen() = default;

Screen& Screen::Instance() { return Single<Screen>(); }

void Screen::Attach(std::unique_ptr<Surface> surface) {
  if (device_) throw std::logic_error("the screen already has a surface");
  device_ = std::make_unique<Device>(std::move(surface));
  FollowSurface();
  Runtime::Current().AddStep(Phase::kInput, [this] { FollowSurface(); });
  Runtime::Current().AddStep(Phase::kDraw, [this] {
    if (!draw_every_frame) return;
    DrawPicture();
    device_->Present(*picture_);
  });
}

void Screen::FollowSurface() {
  const DisplayMode mode = device_->Output().Mode();
  if (mode.width > 0 && mode.height > 0) mode_ = mode;
}

bool Screen::HasWindow() const { return device_ && device_->Output().Visible(); }

std::vector<DisplayMode> Screen::Modes() const {
  std::vector<DisplayMode> modes;
  if (device_) modes = device_->Output().Modes();
  if (modes.empty()) modes = {{960, 540}, {1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}};
  return modes;
}

void Screen::SetMode(int width, int height, bool full_screen) {
  mode_ = {std::max(width, 1), std::max(height, 1)};
  full_screen_ = full_screen;
  if (!device_) return;
  device_->Output().SetMode(mode_.width, mode_.height, full_screen);
  FollowSurface();
}

Quality Screen::CurrentQuality() const { return kQualities[quality_level_]; }

void Screen::WaitForNextFrame() {
  if (target_frame_rate <= 0) return;
  // Counted from when the last frame was due, so that oversleeping does not add up.
  frame_due_ = std::max(frame_due_ + std::chrono::nanoseconds(1'000'000'000 / target_frame_rate),
                        std::chrono::steady_clock::now());
  std::this_thread::sleep_until(frame_due_);
}

Device& Screen::Gpu() {
  if (!device_) throw std::logic_error("this runtime has no pictures");
  device_->Activate();
  return *device_;
}

void Screen::AddOverlay(int order, std::function<void(Device&)> draw) {
  overlays_.push_back({order, std::move(draw)});
  std::ranges::stable_sort(overlays_, {}, &Overlay::order);
}

void Screen::HideFromCameras(Ref<Object> root) {
  std::erase_if(hidden_roots_, [&](const Ref<Object>& old) { return !old || old == root; });
  hidden_roots_.push_back(std::move(root));
}

bool Screen::HiddenFromCameras(const Object& object) const {
  return std::ranges::any_of(
      hidden_roots_, [&](const Ref<Object>& root) { return root && object.IsUnder(*root); });
}

void Screen::DrawPicture() {
  Device& device = Gpu();
  if (!picture_ || picture_->Width() != Width() || picture_->Height() != Height()) {
    picture_ = std::make_unique<RenderTarget>(Width(), Height());
  }
  const PosedForDrawing posed;  // once for all cameras and overlays
  device.StartPicture();
  const Quality quality = CurrentQuality();
  // After a fall in quality, memory that it no longer uses is given back.
  if (quality.samples == 1) device.ForgetSamples(*picture_);
  if (quality.shadow_map_side == 0) device.ForgetShadowMap();
  device.BlendMipmaps(quality.blend_mipmaps);
  DrawCameras(*picture_);
  for (const Overlay& overlay : overlays_) {
    device.DrawInto(*picture_);
    Guarded("overlay", [&] { overlay.draw(device); });
  }
}

Shared<Texture> Screen::Capture() {
  if (!device_) return MakeShared<Texture>(Bitmap(Width(), Height(), {0, 0, 0, 255}));
  DrawPicture();
  Bitmap pixels = device_->Read(*picture_);
  for (int y = 0; y < pixels.Height(); ++y) {
    std::for_each_n(pixels.Row(y), pixels.Width(), [](Rgba8& pixel) { pixel.a = 255; });
  }
  return MakeShared<Texture>(std::move(pixels));
}

}  // namespace engine
