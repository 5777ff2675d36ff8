#include "engine/canvas/sprite.h"

#include <filesystem>
#include <map>

#include "engine/core/loaded_assets.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// An image that keeps changing its size falls back on the full picture.
constexpr size_t kMostCopies = 8;

}  // namespace

struct Sprite::Data {
  std::string name;
  std::string file;
  Shared<Texture> picture;
  std::map<std::pair<int, int>, Shared<Texture>> copies;
};

// The baked sprites, which are the files "sprites/ATLAS/NAME.png".
class SpriteCatalogue {
 public:
  SpriteCatalogue() {
    for (const std::string& file : Resources::Instance().List("sprites")) {
      const std::filesystem::path path(file);
      Sprite sprite;
      sprite.data_ = std::make_shared<Sprite::Data>(Sprite::Data{path.stem(), file, {}, {}});
      by_name.emplace(sprite.Name(), sprite);
      Shared<SpriteAtlas>& atlas = atlases[path.parent_path().filename()];
      if (!atlas) atlas = MakeShared<SpriteAtlas>();
      atlas->sprites.push_back(sprite);
    }
  }

  // Lets go of the pictures of sprites that only the catalogue holds, and says how many.
  size_t ForgetUnused() {
    // In `by_name`, and in its atlas.
    constexpr long kHeldByCatalogueAlone = 2;
    size_t forgotten = 0;
    for (auto& [name, sprite] : by_name) {
      Sprite::Data& data = *sprite.data_;
      if (!data.picture || sprite.data_.use_count() > kHeldByCatalogueAlone ||
          data.picture.Pointer().use_count() > 1 ||
          std::ranges::any_of(data.copies, [](const auto& copy) {
            return copy.second.Pointer().use_count() > 1;
          })) {
        continue;
      }
      data.picture = nullptr;
      data.copies.clear();
      ++forgotten;
    }
    return forgotten;
  }

  std::map<std::string, Sprite, std::less<>> by_name;
  std::map<std::string, Shared<SpriteAtlas>, std::less<>> atlases;
};

namespace {

[[maybe_unused]] const bool kSpritesForget = AddAssetCache([] {
  SpriteCatalogue* catalogue = Runtime::Current().GetIfCreated<SpriteCatalogue>();
  return catalogue ? catalogue->ForgetUnused() : 0;
});

}  // namespace

Sprite::Sprite(std::string name, Shared<Texture> texture)
    : data_(std::make_shared<Data>(Data{std::move(name), "", std::move(texture), {}})) {}

Sprite Sprite::Find(std::string_view name) {
  const auto& sprites = Single<SpriteCatalogue>().by_name;
  const auto found = sprites.find(name);
  return found == sprites.end() ? Sprite() : found->second;
}

Sprite Sprite::Named(std::string_view name) {
  const Sprite sprite = Find(name);
  if (!sprite) ReportMissing("sprite", name);
  return sprite;
}

const std::string& Sprite::Name() const {
  static const std::string kNone;
  return data_ ? data_->name : kNone;
}

Shared<Texture> Sprite::Picture() const {
  if (!data_) return nullptr;
  if (!data_->picture) {
    data_->picture = Texture::FromFile(data_->file);
    if (!data_->picture) {
      ReportMissing("picture", data_->file);
      data_->picture = MakeShared<Texture>(1, 1);
    }
    data_->picture->repeat = false;
  }
  return data_->picture;
}

Shared<Texture> Sprite::PictureFor(Vec2 pixels) const {
  const Shared<Texture> full = Picture();
  const int width = RoundToInt(pixels.x), height = RoundToInt(pixels.y);
  // A picture made at run time may change, and the reduction is only smooth from twice the size.
  if (data_->file.empty() || width < 1 || height < 1 || width * 2 > full->Width() ||
      height * 2 > full->Height()) {
    return full;
  }
  const std::pair size(width, height);
  if (!data_->copies.contains(size)) {
    if (data_->copies.size() >= kMostCopies) return full;
    Bitmap reduced = full->Pixels().Resized(width, height);
    reduced.BleedEdges(1);
    // The full picture is read again from its file if it is drawn itself, or for another size.
    full->ForgetPixels();
    const auto copy = data_->copies[size] = MakeShared<Texture>(std::move(reduced));
    copy->mipmaps = copy->repeat = false;
    // Only ever drawn, so the device's copy is enough.
    copy->keep_pixels = false;
  }
  return data_->copies.at(size);
}

void ParseValue(std::string_view text, Sprite& value) {
  value = text.empty() ? Sprite() : Sprite::Named(text);
}

Shared<SpriteAtlas> SpriteAtlas::Load(std::string_view path) {
  const auto& atlases = Single<SpriteCatalogue>().atlases;
  const auto found = atlases.find(std::filesystem::path(path).stem().string());
  return found == atlases.end() ? nullptr : found->second;
}

Sprite SpriteAtlas::Find(std::string_view name) const {
  for (const Sprite& sprite : sprites) {
    if (sprite.Name() == name) return sprite;
  }
  return {};
}

}  // namespace engine
