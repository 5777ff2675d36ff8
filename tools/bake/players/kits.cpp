// Shirts, shorts with their socks, and the digits that the game prints on them.

#include <fmt/format.h>

#include "bake/kit/picture.h"
#include "bake/players/wardrobe.h"

namespace bake::players {
namespace {

using std::abs;

constexpr float kBackNumberY = 0.925f;  // the heights of the numbers' centres
constexpr float kShortsNumberY = 0.545f;
constexpr Vec3 kCuff{0.272f, 0.972f, 0};
constexpr Vec3 kDownSleeve{0.466f, -0.885f, 0};

Rect Area(Vec2 grid, float left, float bottom, float right, float top) {
  return {Vec2(left, bottom) / grid, Vec2(right, top) / grid};
}

// The game prints a shirt's number upside down about (255, 360) of this grid, and that of the
// shorts upright about (415, 82) of theirs: the panels are laid out round those places.
constexpr Vec2 kShirtGrid{512, 512};
constexpr Vec2 kShortsGrid{1024, 512};

Shape Torso() {
  // The height, half the width and half the depth.
  constexpr Vec3 kRounds[] = {{0.668f, 0.12f, 0.08f},   {0.66f, 0.206f, 0.15f},
                              {0.72f, 0.194f, 0.142f},  {0.8f, 0.18f, 0.134f},
                              {0.89f, 0.184f, 0.138f},  {0.98f, 0.195f, 0.144f},
                              {1.07f, 0.198f, 0.135f},  {1.135f, 0.18f, 0.11f},
                              {1.172f, 0.125f, 0.088f}, {1.186f, 0.06f, 0.06f}};
  constexpr int kRows = std::size(kRounds) - 1;
  const auto half = [&](float start) {
    return Sheet(8, kRows, [&](float u, float v) {
      const Vec3 round = kRounds[engine::RoundToInt(v * kRows)];
      const Vec2 circle(std::sin(start + u * kPi), -std::cos(start + u * kPi));
      const Vec2 boxy = circle * (1 + 0.3f * engine::Square(circle.x * circle.y));
      return Vec3(boxy.x * round.y, round.x, boxy.y * round.z);
    });
  };
  const Shape front = half(kPi / 2).Mapped([](const Vertex& vertex) {
    return Vec2(16 + 300 * vertex.uv.x, 12 + (vertex.position.y - 0.66f) * 480) / kShirtGrid;
  });
  const Shape back = half(-kPi / 2).Mapped([](const Vertex& vertex) {
    return Vec2(255 + 176 * (0.5f - vertex.uv.x), 360 + (kBackNumberY - vertex.position.y) * 260) /
           kShirtGrid;
  });
  return (front + back).Smoothed();
}

Shape Sleeves() {
  const Shape sleeve = Loft({{kCuff - kDownSleeve * 0.004f, Vec2(0.03f)},
                             {kCuff, Vec2(0.07f)},
                             {{0.238f, 1.036f, 0}, Vec2(0.072f, 0.076f)},
                             {{0.205f, 1.086f, 0}, Vec2(0.071f, 0.08f)},
                             {{0.16f, 1.108f, 0}, Vec2(0.064f, 0.08f)},
                             {{0.1f, 1.112f, 0}, Vec2(0.055f, 0.07f)}},
                            10);
  return sleeve.Mapped(Area(kShirtGrid, 340, 12, 496, 128)) +
         sleeve.Scaled({-1, 1, 1}).Mapped(Area(kShirtGrid, 340, 148, 496, 264));
}

Shape Collar() {
  const Shape ring = Torus(0.076f, 0.017f, 12, 4).Turned({12, 0, 0}).Moved({0, 1.18f, 0.004f});
  return Inked(ring, 0.5f).Mapped(Area(kShirtGrid, 24, 320, 130, 420));
}

Shape ShortsLegs() {
  const Shape leg = Limb({{0.482f, 0.04f},
                          {0.475f, 0.102f},
                          {0.54f, 0.102f},
                          {0.6f, 0.1f},
                          {0.66f, 0.096f},
                          {0.72f, 0.078f}},
                         12);
  // They lean together under the shirt, without crossing to the other side.
  const Shape right = leg.Deformed([](Vec3 at) {
    const float rise = SmoothStep(0.47f, 0.72f, at.y);
    return Vec3(std::max(at.x + 0.108f - 0.028f * rise, 0.002f), at.y,
                at.z * (1.04f + 0.22f * rise));
  });
  const auto laid_out = [](const Shape& shape, float row, float direction) {
    return shape.Mapped([=](const Vertex& vertex) {
      return Vec2(415 + direction * 600 * (vertex.uv.x - 0.5f),
                  row + (vertex.position.y - kShortsNumberY) * 780) /
             kShortsGrid;
    });
  };
  return laid_out(right, 82, 1) + laid_out(right.Scaled({-1, 1, 1}), 330, -1);
}

Shape Seat() {
  const Shape seat = Limb({{0.555f, 0}, {0.585f, 0.075f}, {0.65f, 0.108f}, {0.73f, 0.11f}}, 8);
  return Inked(seat.Scaled({1.2f, 1, 1.05f}), 0.3f).Mapped(Area(kShortsGrid, 790, 380, 990, 480));
}

Shape Socks() {
  const Shape sock = Limb({{0.08f, 0.047f},
                           {0.15f, 0.049f},
                           {0.235f, 0.066f, -0.004f},
                           {0.295f, 0.067f},
                           {0.325f, 0.07f, 0.004f},
                           {0.33f, 0.05f, 0.004f}},
                          10);
  return AsRightLeg(sock).Mapped(Area(kShortsGrid, 790, 30, 990, 340)).WithMirrorX();
}

// A pattern gives the signed distance to the second colour.
float Plain(Vec3) { return 1; }
float Sash(Vec3 at) { return abs(at.y - 0.92f - at.x * 1.15f) - 0.068f; }
float Stripes(Vec3 at) {
  return std::max(Bands(at.x + 0.048f, 0.096f, 0.048f), abs(at.x) - 0.168f);
}
float Hoops(Vec3 at) { return Bands(at.y - 0.74f, 0.125f, 0.058f); }
float Halves(Vec3 at) { return at.x; }
float Chevron(Vec3 at) { return abs(at.y - 0.875f - abs(at.x) * 0.7f) - 0.045f; }
float Pinstripes(Vec3 at) {
  return std::max(Bands(at.x + 0.028f, 0.056f, 0.007f), abs(at.x) - 0.16f);
}
float ChestBand(Vec3 at) { return abs(at.y - 0.93f) - 0.045f; }
float Shoulders(Vec3 at) { return 1.09f - at.y - std::max(abs(at.x) - 0.13f, 0.f) * 1.6f; }
float Diamonds(Vec3 at) {
  return Bands(at.x, 0.11f, 0) + 0.7f * Bands(at.y - 0.77f, 0.155f, 0) - 0.04f;
}
float Zigzag(Vec3 at) { return abs(abs(at.y - 0.83f - Bands(at.x, 0.1f, 0)) - 0.045f) - 0.022f; }
float Checks(Vec3 at) {
  const float across = Bands(at.x + 0.045f, 0.18f, 0.09f), up = Bands(at.y - 0.7f, 0.18f, 0.09f);
  return std::min(std::max(across, up), std::max(-across, -up));
}

struct Kit {
  const char* name;
  float (*pattern)(Vec3);
  uint32_t shirt, second, trim, shorts, shorts_trim, socks, socks_trim;
  // A bold pattern would drown the number.
  bool plain_back = true;
};

constexpr Kit kKits[] = {
    {"Royal", Plain, 0x1f5fe0, 0xffffff, 0xffffff, 0xfbfbf7, 0x1f5fe0, 0x1f5fe0, 0xffffff},
    {"Ember", Sash, 0xe03131, 0xffffff, 0xffffff, 0xe03131, 0xffffff, 0xe03131, 0xffffff},
    {"Hornet", Stripes, 0xffd21f, 0x1d1f2b, 0x1d1f2b, 0x1d1f2b, 0xffd21f, 0xffd21f, 0x1d1f2b},
    {"Forest", Hoops, 0x12803c, 0xffffff, 0xffffff, 0xfbfbf7, 0x12803c, 0xfbfbf7, 0x12803c},
    {"Violet", Halves, 0x7b3fe4, 0x4c1d95, 0xffffff, 0x4c1d95, 0xb794ff, 0x7b3fe4, 0xffffff, false},
    {"Tangerine", Chevron, 0xff7a1a, 0x14213d, 0x14213d, 0x14213d, 0xff7a1a, 0xff7a1a, 0x14213d},
    {"Chalk", Pinstripes, 0xf5f5f0, 0xd62839, 0xd62839, 0xd62839, 0xffffff, 0xf5f5f0, 0xd62839,
     false},
    {"Midnight", ChestBand, 0x15171f, 0xf2c14e, 0xf2c14e, 0x15171f, 0xf2c14e, 0x15171f, 0xf2c14e},
    {"Sand", Shoulders, 0xe9d8b4, 0x6b4423, 0x6b4423, 0x6b4423, 0xe9d8b4, 0xe9d8b4, 0x6b4423,
     false},
    {"Flamingo", Diamonds, 0xffa3c7, 0xffffff, 0x1d1f2b, 0x1d1f2b, 0xffa3c7, 0xffa3c7, 0x1d1f2b},
    {"Mint", Zigzag, 0xaef0dc, 0x0f5f5c, 0x0f5f5c, 0x0f5f5c, 0xaef0dc, 0xaef0dc, 0x0f5f5c},
    {"Slate", Checks, 0x6b7686, 0x4a5361, 0xffffff, 0x2b313b, 0xffffff, 0x4a5361, 0xffffff, false},
};

// A shield with a star, over the heart.
Color WithCrest(Color cloth, Vec3 at) {
  const Vec2 from(at.x + 0.092f, at.y - 1.035f);
  const float taper = engine::Square(std::max(0.008f - from.y, 0.f)) * 13;
  const float shield = std::max(abs(from.x) + taper - 0.03f, from.y - 0.032f);
  cloth = Over(Over(cloth, kGold, shield), Color::Hex(0x14213d), shield + 0.006f);
  return Over(cloth, kWhite, StarDistance(from - Vec2(0, 0.002f), 0.018f));
}

Color TorsoColor(const Kit& kit, Vec3 at) {
  const Color trim = Color::Hex(kit.trim);
  const float pattern = kit.plain_back && at.z < 0 ? Plain(at) : kit.pattern(at);
  Color cloth = Over(Color::Hex(kit.shirt), Color::Hex(kit.second), pattern);
  cloth = Over(cloth, trim, at.y - 0.678f);
  if (at.z < 0) return cloth;
  return WithCrest(Over(cloth, trim, (1.095f + abs(at.x) * 0.95f - at.y) * 0.7f), at);
}

Color SleeveColor(const Kit& kit, Vec3 at) {
  const bool patterned = kit.pattern == Halves || kit.pattern == Shoulders || kit.pattern == Hoops;
  const Color cloth =
      Over(Color::Hex(kit.shirt), Color::Hex(kit.second), patterned ? kit.pattern(at) : 1);
  const float from_cuff = engine::Dot(kCuff - Vec3(abs(at.x), at.y, 0), kDownSleeve);
  const bool contrasts = kit.pattern != Shoulders;
  return Over(cloth, Color::Hex(contrasts ? kit.trim : kit.shirt), from_cuff - 0.026f);
}

Bitmap ShirtTexture(const Kit& kit) {
  // Twice the size that it has in a player's atlas, which smooths the printed number.
  return Dye(1024, 1024)
      .Paint(Torso(), [&](Vec3 at) { return TorsoColor(kit, at); })
      .Paint(Sleeves(), [&](Vec3 at) { return SleeveColor(kit, at); })
      .Paint(Collar(), [&](Vec3) { return Color::Hex(kit.trim); })
      .Finish(Color::Hex(kit.shirt));
}

Bitmap ShortsTexture(const Kit& kit) {
  const Color cloth = Color::Hex(kit.shorts);
  const auto piped = [&](Vec3 at) {
    const float side_stripe = std::max(abs(at.z) - 0.018f, 0.12f - abs(at.x));
    return Over(cloth, Color::Hex(kit.shorts_trim), std::min(side_stripe, at.y - 0.489f));
  };
  const auto banded = [&](Vec3 at) {
    return Over(Color::Hex(kit.socks), Color::Hex(kit.socks_trim),
                std::min(0.3f - at.y, abs(at.y - 0.275f) - 0.007f));
  };
  return Dye(1024, 512).Paint(ShortsLegs(), piped).Paint(Socks(), banded).Finish(cloth);
}

Bitmap Digit(int digit) {
  return DrawSvg(SvgDocument(
      96, 192,
      fmt::format(R"svg(<text transform="translate(48 184) scale(.92 1)" font-size="250" )svg"
                  R"(font-family="Bebas Neue" font-weight="bold" text-anchor="middle" )"
                  R"(fill="#fff">{}</text>)",
                  digit)));
}

void Kits(Plan& plan) {
  AddItemJob(plan, "Shirt", "model", [](const Rig& rig, Shelf& shelf) {
    shelf.Model("Shirt", rig.Glb(rig.OnTrunk(Torso() + Collar()) + rig.OnArms(Sleeves())));
  });
  AddItemJob(plan, "Shorts", "model", [](const Rig& rig, Shelf& shelf) {
    shelf.Model("Shorts", rig.Glb(rig.OnLegs(ShortsLegs() + Socks()) + rig.OnTrunk(Seat())));
  });
  AddItemJob(plan, "JerseyNumer", "digits", [](const Rig&, Shelf& shelf) {
    for (int digit = 0; digit < 10; ++digit) {
      shelf.Texture(fmt::format("numbers_{}", digit), Digit(digit));
    }
  });
  for (const Kit& kit : kKits) {
    AddItemJob(plan, "Shirt", kit.name, [kit](const Rig&, Shelf& shelf) {
      const Exhibit shirt{Torso() + Sleeves() + Collar(), ShirtTexture(kit)};
      shelf.Texture(kit.name, shirt.texture);
      shelf.Icon(kit.name, DrawIcon({shirt}, 10, 4));
    });
    AddItemJob(plan, "Shorts", kit.name, [kit](const Rig&, Shelf& shelf) {
      const Exhibit shorts{ShortsLegs() + Seat(), ShortsTexture(kit)};
      shelf.Texture(kit.name, shorts.texture);
      shelf.Icon(kit.name, DrawIcon({shorts}, 22, 0));
    });
  }
}
BAKE_STEP(Kits);

}  // namespace
}  // namespace bake::players
