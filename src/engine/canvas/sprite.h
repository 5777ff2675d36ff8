#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/shared.h"
#include "engine/math/math.h"

namespace engine {

class Texture;

// A named picture; a cheap value that may be empty. Sprites are baked from the <symbol>s of
// assets/sprites/ATLAS.svg and assets/sprites/ATLAS/*.svg, and their names are unique.
class Sprite {
 public:
  Sprite() = default;
  Sprite(std::nullptr_t) {}
  // A picture made at run time.
  Sprite(std::string name, Shared<Texture> texture);

  // From any atlas. `Find` gives an empty sprite for an unknown name; `Named` also reports it.
  static Sprite Find(std::string_view name);
  static Sprite Named(std::string_view name);

  explicit operator bool() const { return data_ != nullptr; }
  bool operator==(const Sprite&) const = default;
  // Empty for an empty sprite.
  const std::string& Name() const;

  // The picture at its full size, loaded on first use.
  Shared<Texture> Picture() const;
  // A copy reduced to that many pixels, which is sharper and quicker to draw.
  Shared<Texture> PictureFor(Vec2 pixels) const;

 private:
  friend class SpriteCatalogue;
  struct Data;
  std::shared_ptr<Data> data_;
};

// In a template a sprite is its name.
void ParseValue(std::string_view text, Sprite& value);

// The sprites of one file, or one folder, of assets/sprites.
class SpriteAtlas {
 public:
  // By the last part of an asset path. Empty when there is no such atlas.
  static Shared<SpriteAtlas> Load(std::string_view path);

  // Empty when the atlas lacks it.
  Sprite Find(std::string_view name) const;
  // In the order of their names.
  std::vector<Sprite> sprites;
};

}  // namespace engine
