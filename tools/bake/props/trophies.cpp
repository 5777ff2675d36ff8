// The three trophies, each standing on its origin and about 0.75 m tall.

#include "bake/bake.h"
#include "bake/kit/model_file.h"

namespace bake {
namespace {

using Profile = std::vector<Vec2>;
using Path = std::vector<Vec3>;

constexpr Color kGold = Color::Hex(0xffc21f);
constexpr Color kSilver = Color::Hex(0xdfe6f2);
constexpr Color kEbony = Color::Hex(0x2a2333);

Shape Foot() {
  return Lathe({{0, 0}, {0.15f, 0}, {0.15f, 0.03f}, {0.13f, 0.04f}, {0.12f, 0.12f}, {0, 0.125f}},
               24)
             .Painted(kEbony) +
         Lathe({{0.132f, 0.055f}, {0.126f, 0.1f}}, 24).Painted(kGold.WithAlpha(0));
}

Shape Ribbon(Vec3 knot, Color color) {
  const auto tail = [&](float sway) {
    return Loft(Spline(std::vector<Section>{{knot, {0.012f, 0.008f}},
                                            {knot + Vec3(sway, -0.12f, -0.02f), {0.025f, 0.005f}},
                                            {knot + Vec3(sway * 0.6f, -0.3f, 0), {0.03f, 0.005f}}}),
                6);
  };
  return (tail(0.06f) + tail(-0.01f) + Sphere(0.028f, 8).Moved(knot)).Painted(color);
}

// A golden bowl with a lid.
Shape Chalice() {
  const Profile body = {{0.1f, 0.12f},  {0.04f, 0.17f}, {0.03f, 0.24f}, {0.05f, 0.28f},
                        {0.14f, 0.36f}, {0.18f, 0.5f},  {0.2f, 0.58f}};
  const Profile lid = {{0.2f, 0.58f}, {0.13f, 0.63f}, {0.04f, 0.67f}, {0.015f, 0.71f}};
  const Path handle = {{0.17f, 0.52f, 0},
                       {0.27f, 0.57f, 0},
                       {0.31f, 0.48f, 0},
                       {0.23f, 0.38f, 0},
                       {0.11f, 0.34f, 0}};
  const Shape gold =
      Lathe(Spline(body, 3), 24) + Lathe(Spline(lid, 3), 24) +
      Torus(0.2f, 0.016f).Moved({0, 0.58f, 0}) + Torus(0.04f, 0.018f, 12).Moved({0, 0.23f, 0}) +
      Sphere(0.04f, 12).Moved({0, 0.735f, 0}) + Tube(Spline(handle), 0.018f).WithMirrorX();
  return Foot() + gold.Painted(kGold) +
         Ribbon({0.3f, 0.45f, -0.01f}, Color::Hex(0xe23d38)).WithMirrorX();
}

// A tall silver flute between a pair of wings.
Shape WingedVase() {
  const Profile body = {{0.1f, 0.12f}, {0.035f, 0.18f}, {0.06f, 0.3f},  {0.11f, 0.5f},
                        {0.1f, 0.64f}, {0.15f, 0.76f},  {0.11f, 0.73f}, {0, 0.68f}};
  Shape wing;
  for (int i = 0; i < 4; ++i) {
    const float length = 0.17f - 0.022f * i;
    wing += Sphere(1, 10)
                .Scaled({0.034f, length, 0.016f})
                .Moved({0, length, 0})
                .Turned({0, 0, -24.f - 13 * i})
                .Moved({0.09f - 0.012f * i, 0.46f - 0.05f * i, 0});
  }
  return Foot() + Lathe(Spline(body, 3), 24).Painted(kSilver) + wing.WithMirrorX().Painted(kGold) +
         Torus(0.1f, 0.016f).Moved({0, 0.63f, 0}).Painted(Color::Hex(0x2b76e8));
}

// A star in a hoop, on twisting stems.
Shape StarHoop() {
  Path stem;
  for (int i = 0; i <= 12; ++i) {
    const float t = i / 12.f;
    stem.push_back(engine::Euler(0, 200 * t, 0) *
                   Vec3(0.03f + 0.2f * engine::Square(t - 0.5f), 0.12f + 0.29f * t, 0));
  }
  const Shape hoop = Torus(0.2f, 0.026f, 32).Turned({90, 0, 0}).Moved({0, 0.58f, 0});
  Shape star;
  const Profile outline = Star(5, 0.175f, 0.08f);
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec3 peak(0, 0, -0.06f);
    star += Quad({outline[i], 0}, peak, peak, {outline[(i + 1) % outline.size()], 0});
  }
  return Foot() + (Tube(stem, 0.02f).Around(3) + hoop).Painted(kSilver) +
         star.Faceted().WithMirrorZ().Moved({0, 0.58f, 0}).Painted(kGold.WithAlpha(0));
}

void Trophies(Plan& plan) {
  plan.AddJob("trophies", "", [](Output& output) {
    const Look metal{"Props/Materials/Metal"};
    output.Write("Props/Models/Cup1.glb", Glb(Chalice(), metal));
    output.Write("Props/Models/Cup2.glb", Glb(WingedVase(), metal));
    output.Write("Props/Models/Cup3.glb", Glb(StarHoop(), metal));
  });
}
BAKE_STEP(Trophies);

}  // namespace
}  // namespace bake
