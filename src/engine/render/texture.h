#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/shared.h"
#include "engine/math/math.h"
#include "engine/render/bitmap.h"
#include "engine/render/gpu_copy.h"

namespace engine {

// A picture to draw with. Its pixels live in memory and reach the graphics device when it is next
// drawn, so it works without one. A resource: any PNG.
class Texture {
 public:
  // Clear all over.
  Texture(int width, int height) : Texture(Bitmap(width, height)) {}
  explicit Texture(Bitmap pixels);
  Texture(const Texture&) = default;
  virtual ~Texture() = default;

  // One texture for all who load it. A missing one is reported.
  static Shared<Texture> Load(std::string_view asset_path);
  // The same, but quietly empty when there is none.
  static Shared<Texture> Find(std::string_view asset_path);
  // Empty when the bytes are not a PNG.
  static Shared<Texture> FromPng(std::string_view bytes);
  std::string EncodePng() const { return pixels_.EncodePng(); }

  int Width() const { return width_; }
  int Height() const { return height_; }

  // From the bottom left; reads clamp to the edges and writes outside are dropped.
  Color Pixel(int x, int y) const { return pixels_.Pixel(x, y); }
  void SetPixel(int x, int y, const Color& color) { EditPixels().SetPixel(x, y, color); }
  const Bitmap& Pixels() const { return pixels_; }
  // Ask again after each picture drawn: the call is what schedules the upload. Keep the size.
  Bitmap& EditPixels();

  std::string name;
  // Sampling; set these before the first draw.
  bool mipmaps = true;
  bool repeat = true;
  bool smooth = true;

  GpuCopy gpu;

 protected:
  struct WithoutPixels {};
  Texture(int width, int height, WithoutPixels) : width_(width), height_(height) {}

 private:
  int width_;
  int height_;
  Bitmap pixels_;
};

// A texture that cameras draw into. Its picture exists only on the device, with premultiplied
// alpha.
class RenderTarget : public Texture {
 public:
  RenderTarget(int width, int height);

  // The picture as an ordinary texture; clear all over when the game runs without pictures.
  Shared<Texture> ReadBack() const;
};

struct Atlas {
  Shared<Texture> texture;
  // Where each source lies, in texture coordinates.
  std::vector<Rect> areas;
};

// Packs textures edge to edge into one square, halving the largest until they fit.
Atlas PackAtlas(const std::vector<Shared<Texture>>& textures, int side);

}  // namespace engine
