// The three trophies, each standing on its origin and about 0.75 m tall, and the podium.

#include "bake/bake.h"
#include "bake/kit/model_file.h"

namespace bake {
namespace {

using Profile = std::vector<Vec2>;
using Path = std::vector<Vec3>;

constexpr Color kGold = Color::Hex(0xffc21f);
constexpr Color kSilver = Color::Hex(0xdfe6f2);
constexpr Color kEbony = Color::Hex(0x2a2333);

// Profile points are radius then height. The gold band clears the ebony side by about 4 mm: at
// height 0.055 the ebony is 0.128 wide and the band 0.132, so the two surfaces never coincide.
Shape Foot() {
  return Lathe({{0, 0}, {0.15f, 0}, {0.15f, 0.03f}, {0.13f, 0.04f}, {0.12f, 0.12f}, {0, 0.125f}},
               24)
             .Painted(kEbony) +
         Lathe({{0.132f, 0.055f}, {0.126f, 0.1f}}, 24).Painted(kGold.WithAlpha(0));
}

// Both tails start at the knot, and the small sphere covers the place where they join. The middle
// section shifts by the full sway and the end by 0.6 of it, so a tail swings out and curls part of
// the way back.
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
  // The body starts at radius 0.1 and height 0.12, just under the foot's top surface, so no gap
  // shows. It ends at (0.2, 0.58), the very point where the lid starts, and the torus of the same
  // radius and height hides that seam. Move all three together.
  const Profile body = {{0.1f, 0.12f},  {0.04f, 0.17f}, {0.03f, 0.24f}, {0.05f, 0.28f},
                        {0.14f, 0.36f}, {0.18f, 0.5f},  {0.2f, 0.58f}};
  const Profile lid = {{0.2f, 0.58f}, {0.13f, 0.63f}, {0.04f, 0.67f}, {0.015f, 0.71f}};
  // Both ends lie slightly inside the bowl's wall, which is about 0.185 wide at height 0.52, so
  // the ends of the tube stay hidden. The mirror in X makes the second handle.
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
  // After the lip at height 0.76 the profile turns inward and down to the axis at 0.68, which
  // gives the flute a sunken mouth instead of a flat top.
  const Profile body = {{0.1f, 0.12f}, {0.035f, 0.18f}, {0.06f, 0.3f},  {0.11f, 0.5f},
                        {0.1f, 0.64f}, {0.15f, 0.76f},  {0.11f, 0.73f}, {0, 0.68f}};
  Shape wing;
  // Four feathers, each shorter, lower and more tilted than the one before: half-lengths run from
  // 0.17 to 0.104 and angles from -24 to -63 degrees. Moving a feather up by its half-length
  // before turning it makes it pivot on its root; turned first, it would spin about its middle.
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
    // The stem winds 200 degrees while it closes in on the axis: halfway up it is 0.045 out at
    // height 0.2525. It ends at 0.385 on the axis, inside the bottom of the hoop's ring, where the
    // three copies meet.
    stem.push_back(engine::Euler(0, 200 * t, 0) * Vec3(0.06f * (1 - t * t), 0.12f + 0.265f * t, 0));
  }
  const Shape hoop = Torus(0.2f, 0.026f, 32).Turned({90, 0, 0}).Moved({0, 0.58f, 0});
  Shape star;
  const Profile outline = Star(5, 0.175f, 0.08f);
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec3 peak(0, 0, -0.06f);
    // Repeating the peak collapses the quad into a triangle from one outline edge to the peak. The
    // modulo joins the last point to the first, and the mirror in Z later adds the back half.
    star += Quad({outline[i], 0}, peak, peak, {outline[(i + 1) % outline.size()], 0});
  }
  return Foot() + (Tube(stem, 0.02f).Around(3) + hoop).Painted(kSilver) +
         star.Faceted().WithMirrorZ().Moved({0, 0.58f, 0}).Painted(kGold.WithAlpha(0));
}

// The winners stand 0.4 m up. Their name hangs at z = 2, 3.4 m up and 8 by 1.6 m.
Shape Podium() {
  constexpr Color kNavy = Color::Hex(0x1b2f8a), kCarpet = Color::Hex(0xd8303c);
  const auto star = [](float radius) { return Extrude(Star(5, radius, radius * 0.45f), 0.06f); };
  // Layers are kept a few millimetres apart so that they do not flicker: the carpet lies at 0.405
  // over a deck at 0.4, and the gold band stops at 0.39 while standing 4 cm proud of the sides and
  // front.
  Shape stage =
      Box({-4, 0, -1.7f}, {4, 0.4f, 2.3f}).Painted(kNavy) +
      Box({-4.04f, 0.33f, -1.74f}, {4.04f, 0.39f, 2.3f}).Painted(kGold) +
      Box({-1.6f, 0, -2.2f}, {1.6f, 0.2f, -1.7f}).Painted(kCarpet) +
      Ground(3.2f, 4).Moved({0, 0.405f, 0.3f}).Painted(kCarpet) +
      Ground(3.2f, 7).Moved({0, 0, -5.7f}).Painted(kCarpet) +
      Ground(0.12f, 7).Moved({1.66f, 0, -5.7f}).WithMirrorX().Painted(kGold) +
      star(0.11f).Repeated(4, {0.55f, 0, 0}).Moved({2, 0.16f, -1.7f}).WithMirrorX().Painted(kGold) +
      Cone(0.3f, 0.24f, 0.3f, 16).Moved({0, 0.4f, -1.25f}).Painted(kSilver) +
      Cone(0.16f, 0.24f, 0.5f, 10).Moved({4.4f, 0, -1.2f}).WithMirrorX().Painted(kEbony);

  // A sunburst behind the team.
  constexpr int kRays = 15;
  const Vec3 sun(0, 0.4f, 2.15f);
  // Directions sweep from 90 to -90 degrees and are stretched until they meet a frame 4.1 to each
  // side and 3.8 high. Ray 0 is level and reaches 4.1; ray 7 is 6 degrees off upright and reaches
  // about 3.82, which is exactly the top edge.
  const auto rim = [&](int ray) {
    const Vec3 out = engine::Euler(0, 0, 90 - 180.f * ray / kRays) * engine::kUp;
    return sun + out / std::max(std::abs(out.x) / 4.1f, out.y / 3.8f);
  };
  for (int ray = 0; ray < kRays; ++ray) {
    // The repeated centre makes a triangle. Neighbours share a rim point, so no gap opens between
    // them.
    stage += Quad(sun, rim(ray), rim(ray + 1), sun)
                 .Painted(ray % 2 ? Color::Hex(0x2f62e8) : Color::Hex(0x4c94ff));
  }
  stage += Box({-4.1f, 0, 2.2f}, {4.1f, 4.3f, 2.35f}).Painted(kNavy);
  // The backing for the name: its front at z = 2.05 is 5 cm behind the letters, and it reaches 10
  // cm above and below their 1.6 m.
  stage += Box({-4.15f, 2.5f, 2.05f}, {4.15f, 4.3f, 2.2f}).Painted(kGold);
  const Shape pillar = Cylinder(0.22f, 4.4f).Painted(kSilver) +
                       Sphere(0.32f, 12).Moved({0, 4.6f, 0}).Painted(kGold) +
                       Cylinder(0.3f, 0.5f).Painted(kGold);
  const Shape crown =
      star(0.6f).Moved({0, 4.85f, 2.1f}) + star(0.38f).Moved({1.15f, 4.65f, 2.1f}).WithMirrorX();
  return stage + pillar.Moved({4.3f, 0, 2.1f}).WithMirrorX() + crown.Painted(kGold);
}

void Trophies(Plan& plan) {
  plan.AddJob("trophies", "", [](Output& output) {
    output.Write("Props/Models/Podium.glb", Glb(Podium(), {"Props/Materials/Stage"}));
    const Look metal{"Props/Materials/Metal"};
    output.Write("Props/Models/Cup1.glb", Glb(Chalice(), metal));
    output.Write("Props/Models/Cup2.glb", Glb(WingedVase(), metal));
    output.Write("Props/Models/Cup3.glb", Glb(StarHoop(), metal));
  });
}
BAKE_STEP(Trophies);

}  // namespace
}  // namespace bake
