/*
 * Paints a player's number into the pixels of his shirt or shorts. Digits are loaded as pictures,
 * joined when there are two, then scaled onto a patch whose colour comes from the team's kit. The
 * patch is measured in grid units, so the same figures fit textures of different sizes. Painting
 * is done on a copy, and a missing digit picture leaves the garment unnumbered.
 */
#include <fmt/format.h>

#include "actors/avatar/avatar_factory.h"
#include "engine/core/text.h"
#include "engine/render/texture.h"
#include "match/pitch/team_color.h"

namespace soccer::AvatarFactory {
namespace {

using engine::Bitmap;
using engine::Texture;
using protobuf::Equipment;

constexpr int kShortsIdOffset = 1000;  // from the id of the shirt that they go with
constexpr float kInkThreshold = 0.3f;

// Where a garment carries its number, on a grid laid over its texture from the bottom left.
struct NumberPatch {
  Vec2 grid;
  float center;
  float bottom;
  bool upsideDown;
  Color color;
};

NumberPatch ShirtPatch(const std::string& shirtId) {
  const TeamColorValue& kit = TeamColorManager::GetaTeamValueByJeyseyPropID(shirtId);
  // A larger jerseyOffsetY lowers the number: an offset of 20 starts it 310 grid units up.
  return {{512, 512}, 255, 330.f - kit.jerseyOffsetY, true, kit.color_jerseyNum};
}

NumberPatch ShortsPatch(const std::string& shortsId) {
  // Shorts 1007 take their colour from the kit of shirt 7. An id that does not parse counts as 0,
  // and so asks for shirt -1000.
  const int shirtId = engine::ParseNumber<int>(shortsId).value_or(0) - kShortsIdOffset;
  const auto& kit = TeamColorManager::GetaTeamValueByJeyseyPropID(std::to_string(shirtId));
  return {{1024, 512}, 415, 52, false, kit.color_shortNum};
}

void Print(const Bitmap& digits, Vec2 sizeOnGrid, const NumberPatch& patch, Bitmap& cloth) {
  const Vec2 unit = Vec2(cloth.Width(), cloth.Height()) / patch.grid;
  const Vec2 size = sizeOnGrid * unit;
  // On a shirt texture 1024 wide a grid unit is 2 pixels, so two digits start at 2 * (255 - 40) =
  // 430.
  const int left = ToInt(unit.x * (patch.center - sizeOnGrid.x / 2));
  const int bottom = ToInt(unit.y * patch.bottom);
  for (int v = 0; v <= ToInt(size.y); ++v) {
    for (int u = 0; u <= ToInt(size.x); ++u) {
      // Looks back from each target pixel into the digits, so enlarging leaves no gaps. The
      // upside-down case reads from the opposite corner, which is a half turn and not a mirror
      // image.
      const int x = ToInt(u * digits.Width() / size.x);
      const int y = ToInt(v * digits.Height() / size.y);
      // The block's edges fall just outside the digits, where `Pixel` clamps.
      const Color ink = patch.upsideDown ? digits.Pixel(digits.Width() - x, digits.Height() - y)
                                         : digits.Pixel(x, y);
      if (ink.a > kInkThreshold) cloth.SetPixel(left + u, bottom + v, ink * patch.color);
    }
  }
}

Shared<Texture> DigitTex(int digit) {
  return Texture::Load(
      fmt::format("AssetToBundle/ShopAssets/Textures/JerseyNumer/numbers_{}", digit));
}

}  // namespace

Shared<Texture> GetNumberTex(int number) {
  // So 120 gives 99. kNoNumber would become 0, which is why CheckMergeNumberToTex tests for it
  // first.
  number = Clamp(number, 0, 99);
  const Shared<Texture> units = DigitTex(number % 10);
  if (number < 10) return units;
  const Shared<Texture> tens = DigitTex(number / 10);
  if (!tens || !units) return nullptr;

  const int side = tens->Height();
  Bitmap both(side, side);
  // Only the left half of each picture is used: for 47, the left of the 4, then the left of the 7.
  both.Paste(tens->Pixels().Cropped(0, 0, side / 2, side), 0, 0);
  both.Paste(units->Pixels().Cropped(0, 0, side / 2, side), side / 2, 0);
  return MakeShared<Texture>(std::move(both));
}

Shared<Texture> CheckMergeNumberToTex(Shared<Texture> origTex,
                                      Equipment::Enum_ShopPropType shopType, int number,
                                      const std::string& propID) {
  const bool isShirt = shopType == Equipment::Cloth;
  if (!origTex || number == kNoNumber || !(isShirt || shopType == Equipment::Trousers)) {
    return origTex;
  }
  const Shared<Texture> digits = GetNumberTex(number);
  if (!digits) return origTex;

  Bitmap cloth = origTex->Pixels();
  Print(digits->Pixels(), Vec2(number < 10 ? 48 : 80, 60),
        isShirt ? ShirtPatch(propID) : ShortsPatch(propID), cloth);
  return MakeShared<Texture>(std::move(cloth));
}

}  // namespace soccer::AvatarFactory
