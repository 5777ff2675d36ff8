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
// drawn, so it works without one. A resource: any PNG. One loaded from a file and never edited lets
// go of its pixels once they are on the device, and reads the file again if they are asked for;
// one that need not keep them reads them back from the device.
class Texture {
 public:
  // Clear all over.
  Texture(int width, int height) : Texture(Bitmap(width, height)) {}
  explicit Texture(Bitmap pixels);
  Texture(const Texture&) = default;
  virtual ~Texture() = default;

  // One texture for all who load it, kept while anyone holds it (see UnloadUnusedAssets). A
  // missing one is reported.
  static Shared<Texture> Load(std::string_view asset_path);
  // The same, but quietly empty when there is none.
  static Shared<Texture> Find(std::string_view asset_path);
  // Empty when the bytes are not a PNG.
  static Shared<Texture> FromPng(std::string_view bytes);
  // A texture of its own from a resource file, which can let go of its pixels on the device.
  // Empty when the file is missing or not a PNG.
  static Shared<Texture> FromFile(const std::string& file);
  std::string EncodePng() const { return Pixels().EncodePng(); }

  int Width() const { return width_; }
  int Height() const { return height_; }

  // From the bottom left; reads clamp to the edges and writes outside are dropped.
  Color Pixel(int x, int y) const { return Pixels().Pixel(x, y); }
  void SetPixel(int x, int y, const Color& color) { EditPixels().SetPixel(x, y, color); }
  const Bitmap& Pixels() const;
  // Ask again after each picture drawn: the call is what schedules the upload. Keep the size. The
  // texture then keeps its pixels in memory for good.
  Bitmap& EditPixels();
  // The device has its own copy now; a texture that can find its pixels again lets go of them.
  void Uploaded() const;
  // One read from a file and never edited lets go of its pixels until they are next asked for,
  // as when only copies made from it are drawn.
  void ForgetPixels() const;
  // From now on only drawn: the pixels live on the device alone once it has them as they are.
  void KeepOnlyOnTheDevice();
  // Whether the pixels are in memory now, rather than only on the device and in the file.
  bool HoldsPixels() const { return !dropped_; }

  std::string name;
  // Sampling; set these before the first draw.
  bool mipmaps = true;
  bool repeat = true;
  bool smooth = true;
  // Off: once on the device, the pixels live only there, and asking for them reads them back. For
  // large pictures that are made once and then only drawn.
  bool keep_pixels = true;
  // On: only the alpha counts, every pixel being white, and the device keeps one byte a texel. For
  // the glyphs' coverage.
  bool coverage_only = false;

  GpuCopy gpu;

 protected:
  struct WithoutPixels {};
  Texture(int width, int height, WithoutPixels) : width_(width), height_(height) {}

 private:
  int width_;
  int height_;
  mutable Bitmap pixels_;
  std::string file_;  // the resource file that holds these very pixels; empty once edited
  mutable bool dropped_ = false;  // the pixels are only on the device, and in the file if any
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
