// Hair styles: a cap that follows the scalp, and locks that grow from it.

#include "bake/kit/picture.h"
#include "bake/players/wardrobe.h"

namespace bake::players {
namespace {

// A style's texture has three columns, each running from root to tip.
constexpr Rect kLockArea{{0.04f, 0.04f}, {0.46f, 0.96f}};
constexpr Rect kCapArea{{0.54f, 0.04f}, {0.71f, 0.96f}};
constexpr Vec2 kTrinket{0.88f, 0.5f};

// How high the hair starts, in degrees, at each column of the cap from the brow to the nape.
constexpr Vec2 kHairline[] = {{0, 35}, {22, 35}, {44, 33},   {60, 22},   {70, -13}, {80, -13},
                              {86, 6}, {102, 4}, {118, -30}, {148, -48}, {180, -53}};

// Thinner than about 0.015, it lets the skull's corners through.
Shape Cap(float edge_thickness, float crown_thickness) {
  constexpr int kHalf = std::size(kHairline) - 1;
  constexpr float kRows[] = {0, 0.03f, 0.17f, 0.32f, 0.48f, 0.65f, 0.82f, 1};
  constexpr int kLast = std::size(kRows) - 1;
  const Shape cap = Sheet(2 * kHalf, kLast, [&](float u, float v) {
    const int column = kHalf - engine::RoundToInt(u * 2 * kHalf);
    const Vec2 start = kHairline[std::abs(column)];
    const float rise = kRows[engine::RoundToInt(v * kLast)];
    // The uneven columns of the hairline even out on the way up.
    const float around = Lerp(start.x, std::abs(column) * 180.f / kHalf, rise * 1.5f);
    const float lift = v == 0 ? -0.008f : Lerp(edge_thickness, crown_thickness, rise * 1.6f);
    return Scalp(around * engine::Sign(column), Lerp(start.y, 90, rise), lift);
  });
  return cap.Mapped(kCapArea);
}

// A pointed lock through three places, each (around, up, lift), lying flat to the head.
Shape Lock(Vec3 root, Vec3 middle, Vec3 tip, float width, float flatness = 0.55f) {
  constexpr float kProfile[] = {0.7f, 1, 0.85f, 0.5f, 0};
  const auto place = [](Vec3 at) { return Scalp(at.x, at.y, at.z); };
  const std::vector<Vec3> path = Spline(std::vector{place(root), place(middle), place(tip)}, 2);
  const Vec3 run = Normalized(path[4] - path[0]);
  Vec3 side = engine::Cross(run, Normalized(path[2] - kHeadCenter));
  side = Normalized(side + Vec3(1e-3f, 0, 0));
  const Shape lock = Sheet(5, 4, [&](float u, float v) {
    const int row = engine::RoundToInt(v * 4);
    const Vec3 along = Normalized(path[std::min(row + 1, 4)] - path[std::max(row - 1, 0)]);
    const Vec3 out = Normalized(engine::Cross(side, along));
    const float angle = 2 * kPi * u;
    return path[row] +
           (out * std::cos(angle) * flatness - side * std::sin(angle)) * width * kProfile[row];
  });
  return Inked(lock, 0.7f).Mapped(kLockArea);
}

// The side that is buried in the hair is left out.
Shape Puff(Vec3 center, float radius, int sides) {
  const Shape ball = Lathe({{0.8f, -0.6f}, {1, 0}, {0.72f, 0.7f}, {0, 1}}, sides)
                         .Scaled(radius)
                         .Turned({90, 0, 0});
  const Mat4 outwards =
      engine::Compose(center, engine::LookRotation(center - kHeadCenter), Vec3(1));
  return Inked(ball.Transformed(outwards), 0.7f).Mapped(kLockArea);
}

Shape Crop() {
  Shape hair = Cap(0.02f, 0.036f);
  for (int i = 0; i < 5; ++i) {
    const float around = -44 + 21.f * i;
    hair += Lock({around * 0.7f - 16, 68, 0.012f}, {around - 5, 46, 0.03f},
                 {around + 9, 25.f + i % 2 * 3, 0.012f}, 0.058f);
  }
  for (const float around : {140.f, 180.f, 220.f}) {
    hair += Lock({around, 40, 0.02f}, {around, 5, 0.036f}, {around, -34, 0.04f}, 0.085f, 0.3f);
  }
  return hair + Lock({170, 62, 0.01f}, {172, 66, 0.06f}, {180, 58, 0.11f}, 0.036f) +
         Lock({130, 70, 0.01f}, {125, 72, 0.055f}, {120, 66, 0.095f}, 0.03f);
}

Shape Spikes() {
  const auto spike = [](float around, float up, float length) {
    return Lock({around, up - 6, -0.01f}, {around, up + 1, length * 0.45f},
                {around * 1.08f, up + 8, length}, 0.066f, 0.85f);
  };
  Shape hair = Cap(0.017f, 0.026f) + spike(0, 80, 0.17f);
  for (const float around : {-52.f, -18.f, 18.f, 52.f}) hair += spike(around, 43, 0.15f);
  for (const float around : {-150.f, -85.f, 85.f, 150.f}) hair += spike(around, 58, 0.16f);
  for (const float around : {-160.f, -110.f, 110.f, 160.f}) hair += spike(around, 24, 0.12f);
  return hair;
}

Shape Quiff() {
  Shape hair = Cap(0.017f, 0.034f);
  for (int i = -2; i <= 2; ++i) {
    const float height = 0.1f - 0.018f * std::abs(i);
    hair += Lock({i * 15.f, 33, -0.005f}, {i * 17.f + 3, 47, height},
                 {i * 34.f + 24, 76.f - 5 * std::abs(i), height + 0.02f}, 0.07f, 0.8f);
  }
  const Shape swept = Lock({58, 32, 0}, {95, 36, 0.03f}, {145, 28, 0.035f}, 0.06f);
  return hair + swept.WithMirrorX();
}

Shape Curls() {
  struct Round {
    float up, first, last;
    int count;
  };
  Shape hair = Cap(0.018f, 0.035f);
  for (const auto& [up, first, last, count] :
       {Round{39, -162, 162, 10}, {66, -144, 144, 5}, {16, 105, 255, 5}, {-14, 135, 225, 3}}) {
    for (int i = 0; i < count; ++i) {
      const float around = Lerp(first, last, i / (count - 1.f));
      hair += Puff(Scalp(around, up + i % 2 * 4, 0.018f), 0.074f + i % 3 * 0.005f, 8);
    }
  }
  return hair;
}

Shape Ponytail() {
  const Vec3 knot = Scalp(180, 36, 0.025f);
  const std::vector<Section> tail = {{knot + Vec3(0, -0.02f, 0.02f), Vec2(0.03f)},
                                     {knot + Vec3(0, 0.045f, -0.08f), Vec2(0.062f)},
                                     {knot + Vec3(0, -0.05f, -0.165f), Vec2(0.078f)},
                                     {knot + Vec3(0, -0.2f, -0.15f), Vec2(0.052f)},
                                     {knot + Vec3(0, -0.33f, -0.19f), Vec2(0)}};
  const Shape band = Torus(0.042f, 0.017f, 8, 5).Turned({-52, 0, 0});
  return Cap(0.018f, 0.028f) + Loft(Spline(tail, 2), 8).Mapped(kLockArea) +
         Inked(band, 0.5f).Moved(knot + Vec3(0, 0.012f, -0.016f)).Mapped(kTrinket) +
         Lock({-22, 58, 0.012f}, {22, 38, 0.026f}, {62, 10, 0.016f}, 0.07f, 0.45f) +
         Lock({-18, 56, 0.012f}, {-46, 34, 0.024f}, {-66, 0, 0.016f}, 0.055f, 0.45f);
}

// A cloud of puffs, set evenly as seeds are in a sunflower, round a core that fills the gaps.
Shape Afro() {
  constexpr int kPuffs = 34;
  const Vec3 center = kHeadCenter + Vec3(0, 0.1f, -0.05f), radii(0.255f, 0.2f, 0.225f);
  Shape hair = Cap(0.018f, 0.02f) +
               Sphere(1.12f, 10)
                   .Scaled(radii)
                   .Moved(center)
                   .Where([](Vec3 at) { return at.y > kHeadCenter.y + 0.06f + 0.45f * at.z; })
                   .Mapped(kCapArea);
  for (int i = 0; i < kPuffs; ++i) {
    const float y = 1 - (2 * i + 1.f) / kPuffs, around = 2.39996f * i;
    const Vec3 out(std::sqrt(1 - y * y) * std::sin(around), y,
                   std::sqrt(1 - y * y) * std::cos(around));
    if (y > -0.12f + 0.58f * out.z) hair += Inked(Puff(center + out * radii, 0.108f, 8), 0.6f);
  }
  return hair;
}

// Rows from the brow over the crown, which then hang free and end in a bead.
Shape Braids() {
  constexpr int kLinks = 12;
  Shape hair = Cap(0.015f, 0.015f);
  for (int row = -2; row <= 2; ++row) {
    const float lean = row * 0.37f;
    std::vector<Section> braid;
    for (int link = 0; link <= kLinks; ++link) {
      const float angle = Lerp(0.56f, 3.3f, link / (kLinks - 3.f));
      const Vec3 over(std::sin(lean), std::sin(angle) * std::cos(lean),
                      std::cos(angle) * std::cos(lean));
      const float drop = std::max(link - (kLinks - 3), 0) * 0.058f;
      const Vec3 center = kHeadCenter + over * (link ? 0.258f : 0.225f) - Vec3(0, drop, 0);
      braid.push_back({center, Vec2(link % 2 ? 0.04f : 0.029f)});
    }
    hair += Inked(Loft(braid, 5), 0.6f).Mapped(kLockArea);
    hair += Inked(Sphere(0.034f, 6), 0.6f).Moved(braid.back().center).Mapped(kTrinket);
  }
  return hair;
}

Shape Mohawk() {
  Shape hair = Cap(0.015f, 0.015f);
  for (int i = 0; i < 7; ++i) {
    const float over = 42 + 23.f * i;  // degrees from the brow, through the crown at 90
    const auto at = [](float angle, float lift) {
      return angle <= 90 ? Vec3(0, angle, lift) : Vec3(180, 180 - angle, lift);
    };
    const float length = 0.2f - 0.016f * std::abs(i - 2);
    hair +=
        Lock(at(over - 3, -0.015f), at(over, length * 0.45f), at(over + 11, length), 0.05f, 1.4f);
  }
  return hair;
}

struct Style {
  const char* name;
  Shape (*shape)();
  uint32_t root, tip, cap, trinket;
  float icon_yaw;
};

constexpr Style kStyles[] = {
    {"Crop", Crop, 0x54321e, 0x74482a, 0x54321e, 0, 20},
    {"Spikes", Spikes, 0xd9952b, 0xffe27a, 0xcf8a28, 0, 20},
    {"Quiff", Quiff, 0x23243a, 0x4a5280, 0x23243a, 0, 30},
    {"Curls", Curls, 0xa63e14, 0xea7a2c, 0xa63e14, 0, 20},
    {"Ponytail", Ponytail, 0x5e2016, 0x963a22, 0x5e2016, 0x22d3c5, 52},
    {"Afro", Afro, 0x2a1c1a, 0x4d342b, 0x2a1c1a, 0, 20},
    {"Braids", Braids, 0x3d2a26, 0x55392e, 0x221819, 0xffd21f, 52},
    {"Mohawk", Mohawk, 0xc2185b, 0xff6f91, 0x4a3a40, 0, 48},
};

Bitmap HairTexture(const Style& style) {
  return DrawFormula(128, 64, [&](Vec2 uv) {
    const Color root = Color::Hex(style.root), tip = Color::Hex(style.tip);
    if (uv.x < 0.5f) return Lerp(root, tip, SmoothStep(0.15f, 0.85f, uv.y));
    return Color::Hex(uv.x < 0.75f ? style.cap : style.trinket);
  });
}

void Hair(Plan& plan) {
  const std::string face = plan.Read("players/Face1.svg");
  for (const Style& style : kStyles) {
    const auto make = [style, face](const Rig& rig, Shelf& shelf) {
      const Exhibit hair{style.shape(), HairTexture(style)};
      shelf.Model(style.name, Glb(rig.HungOnHead(hair.shape), {}));
      shelf.Texture(style.name, hair.texture);
      shelf.Icon(style.name,
                 DrawIcon({{Head(false), Face(face, kSkins[0].color)}, hair}, style.icon_yaw, 8));
    };
    AddItemJob(plan, "Hair", style.name, make, face);
  }
}
BAKE_STEP(Hair);

}  // namespace
}  // namespace bake::players
