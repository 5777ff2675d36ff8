/*
 * Finds textures by path through a cache, decides where their pixels are kept, and packs several
 * into one atlas. Pixels may be dropped once the device or a file can give them back; Pixels()
 * fetches them again, so callers need not know, and EditPixels cuts the tie to the file, because
 * from then on the two may differ.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <unordered_map>

#include "engine/core/loaded_assets.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/render/device.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

PerRuntime<std::unordered_map<std::string, Shared<Texture>>> loaded_textures;

[[maybe_unused]] const bool kTexturesForget = AddAssetCache([] {
  // A count of 1 means that only the cache still holds the texture.
  return std::erase_if(*loaded_textures,
                       [](const auto& entry) { return entry.second.Pointer().use_count() == 1; });
});

struct Tile {
  int x = 0, y = 0, width = 0, height = 0;

  int Area() const { return width * height; }
};

// Places the tiles, largest first, each in the smallest free space that takes it.
bool Arrange(std::vector<Tile>& tiles, int side) {
  // Sorted through pointers, because PackAtlas matches tiles to textures by their place in the
  // list.
  std::vector<Tile*> order;
  for (Tile& tile : tiles) order.push_back(&tile);
  std::ranges::stable_sort(order, std::greater(), &Tile::Area);

  std::vector<Tile> spaces = {{0, 0, side, side}};
  for (Tile* tile : order) {
    std::ranges::stable_sort(spaces, {}, &Tile::Area);
    const auto fit = std::ranges::find_if(spaces, [&](const Tile& space) {
      return space.width >= tile->width && space.height >= tile->height;
    });
    if (fit == spaces.end()) return false;
    const Tile space = *fit;
    tile->x = space.x;
    tile->y = space.y;
    *fit = {space.x + tile->width, space.y, space.width - tile->width, tile->height};
    // What is left splits in two without overlap: a 30 by 20 tile in a 100 by 100 space leaves 70
    // by 20 beside it and 100 by 80 below.
    spaces.push_back({space.x, space.y + tile->height, space.width, space.height - tile->height});
  }
  return true;
}

}  // namespace

Texture::Texture(Bitmap pixels)
    : width_(pixels.Width()), height_(pixels.Height()), pixels_(std::move(pixels)) {}

Shared<Texture> Texture::FromPng(std::string_view bytes) {
  std::optional<Bitmap> pixels = Bitmap::DecodePng(bytes);
  return pixels ? MakeShared<Texture>(std::move(*pixels)) : nullptr;
}

Shared<Texture> Texture::FromFile(const std::string& file) {
  Shared<Texture> texture = FromPng(Resources::Instance().Read(file).value_or(""));
  if (texture) {
    texture->name = std::filesystem::path(file).stem();
    texture->file_ = file;
  }
  return texture;
}

Shared<Texture> Texture::Find(std::string_view asset_path) {
  const std::optional<std::string> file = Resources::Instance().Locate(asset_path, {".png"});
  if (!file) return nullptr;
  Shared<Texture>& texture = (*loaded_textures)[*file];
  // A file that fails to decode leaves an empty entry, so the next call tries it again.
  if (!texture) texture = FromFile(*file);
  return texture;
}

Shared<Texture> Texture::Load(std::string_view asset_path) {
  const Shared<Texture> texture = Find(asset_path);
  if (!texture) ReportMissing("texture", asset_path);
  return texture;
}

const Bitmap& Texture::Pixels() const {
  if (!dropped_) return pixels_;
  // There is no file to read from, so the device has the only copy.
  if (file_.empty()) {
    pixels_ = Screen::Instance().Gpu().ReadBack(*this);
  } else {
    std::optional<Bitmap> again = Bitmap::DecodePng(Resources::Instance().Read(file_).value_or(""));
    if (!again || again->Width() != width_ || again->Height() != height_) {
      throw std::runtime_error(fmt::format("the texture file {} has changed or gone", file_));
    }
    pixels_ = std::move(*again);
  }
  dropped_ = false;
  return pixels_;
}

Bitmap& Texture::EditPixels() {
  // Comes first, while file_ still tells where dropped pixels are to be had.
  Pixels();
  file_.clear();
  gpu.stale = true;
  return pixels_;
}

void Texture::Uploaded() const {
  // A texture with a file is dropped even with keep_pixels on, since Pixels() can read it again.
  if (dropped_ || (keep_pixels && file_.empty())) return;
  pixels_ = Bitmap();
  dropped_ = true;
}

void Texture::KeepOnlyOnTheDevice() {
  keep_pixels = false;
  // If not yet uploaded, or edited since, the pixels here are the only current ones and must stay
  // until Uploaded is next called.
  if (gpu.data && !gpu.stale) Uploaded();
}

void Texture::ForgetPixels() const {
  if (dropped_ || file_.empty()) return;
  pixels_ = Bitmap();
  dropped_ = true;
}

RenderTarget::RenderTarget(int width, int height)
    : Texture(std::max(width, 1), std::max(height, 1), WithoutPixels()) {
  mipmaps = false;
  repeat = false;
}

Shared<Texture> RenderTarget::ReadBack() const {
  Screen& screen = Screen::Instance();
  const Shared<Texture> picture = MakeShared<Texture>(
      screen.HasPictures() ? screen.Gpu().Read(*this) : Bitmap(Width(), Height()));
  picture->repeat = false;
  return picture;
}

Atlas PackAtlas(const std::vector<Shared<Texture>>& textures, int side) {
  std::vector<Tile> tiles;
  for (const auto& texture : textures) tiles.push_back({0, 0, texture->Width(), texture->Height()});
  // Ends because each failure halves the largest tile. Two 256 squares on a side of 256 fail
  // twice, as one halved still finds no room beside the other, and fit at 128 each.
  while (!Arrange(tiles, side)) {
    Tile& largest = *std::ranges::max_element(tiles, {}, &Tile::Area);
    if (largest.Area() <= 1) throw std::invalid_argument("too many textures for one atlas");
    largest.width = std::max(largest.width / 2, 1);
    largest.height = std::max(largest.height / 2, 1);
  }

  Atlas atlas{MakeShared<Texture>(side, side), {}};
  atlas.texture->repeat = false;
  for (size_t i = 0; i < tiles.size(); ++i) {
    const auto& [x, y, width, height] = tiles[i];
    atlas.texture->EditPixels().Paste(textures[i]->Pixels().Resized(width, height), x, y);
    atlas.areas.push_back({Vec2(x, y) / Vec2(side), Vec2(x + width, y + height) / Vec2(side)});
  }
  return atlas;
}

}  // namespace engine
