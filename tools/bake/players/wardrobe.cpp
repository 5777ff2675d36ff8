/*
 * Gives item jobs their common frame: AddItemJob reads the skeleton while planning, and the job
 * builds a Rig and a Shelf from it when it runs. Shelf turns names into output paths.
 */
#include "bake/players/wardrobe.h"

#include <fmt/format.h>

namespace bake::players {

void Shelf::Model(const std::string& name, std::string glb) {
  output_.Write(fmt::format("AssetToBundle/ShopAssets/Models/{}/{}.glb", kind_, name),
                std::move(glb));
}

void Shelf::Texture(const std::string& name, const Bitmap& texture) {
  output_.Write(fmt::format("AssetToBundle/ShopAssets/Textures/{}/{}.png", kind_, name),
                texture.EncodePng());
}

void Shelf::Icon(const std::string& name, const Bitmap& icon) {
  output_.Write(fmt::format("sprites/Shop/{}_{}.png", kind_, name), icon.EncodePng());
}

void AddItemJob(Plan& plan, const std::string& kind, const std::string& name,
                std::function<void(const Rig&, Shelf&)> work, const std::string& inputs) {
  const std::string skeleton = plan.Read(Rig::kSource);
  // Captures copies, since `kind` refers to a caller's string that may be gone by then.
  plan.AddJob(kind + " " + name, skeleton + inputs, [=](Output& output) {
    Shelf shelf(output, kind);
    work(Rig(skeleton), shelf);
  });
}

Shape Limb(const std::vector<Girth>& girths, int sides) {
  const int rows = static_cast<int>(girths.size()) - 1;
  return Sheet(sides, rows, [&](float u, float v) {
    // Rounding recovers the whole index from v: with four girths, v = 1/3 picks the second. There
    // must be at least two.
    const auto [y, radius, z] = girths.at(engine::RoundToInt(v * rows));
    return Vec3(radius * std::sin(2 * kPi * u), y, z - radius * std::cos(2 * kPi * u));
  });
}

Shape Inked(const Shape& shape, float share) { return shape.Painted(Color().WithAlpha(share)); }

}  // namespace bake::players
