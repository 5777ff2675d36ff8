// The attack props and the pitch's hazards. Each stands on its origin, and is larger than life so
// that it reads from the match camera.

#include <fmt/format.h>

#include "bake/bake.h"
#include "bake/kit/model_file.h"
#include "engine/core/random.h"

namespace bake {
namespace {

using engine::Lerp;
using Profile = std::vector<Vec2>;

constexpr Color Hex(uint32_t rgb) { return Color::Hex(rgb); }
// Without an outline.
constexpr Color Detail(uint32_t rgb) { return Hex(rgb).WithAlpha(0); }

Shape BananaPeel() {
  constexpr Color kSkin = Hex(0xffd91f), kFlesh = Hex(0xfff3b8), kTip = Hex(0x6b4218);
  // Painted before Around, while z still runs along this one flap. It starts at a height of 0.34,
  // dips to 0.04 and curls up again to 0.12 at the tip.
  const Shape flap = Loft(Spline(std::vector<Section>{{{0, 0.34f, 0.02f}, {0.05f, 0.04f}},
                                                      {{0, 0.15f, 0.13f}, {0.11f, 0.04f}},
                                                      {{0, 0.04f, 0.3f}, {0.13f, 0.035f}},
                                                      {{0, 0.05f, 0.46f}, {0.08f, 0.03f}},
                                                      {{0, 0.12f, 0.58f}, {0, 0}}},
                                 3),
                          8)
                         .Painted([&](const Vertex& v) {
                           // Normals that point down get the flesh colour: all of it at -0.6 and
                           // below, none from -0.1 up.
                           const Color side =
                               Lerp(kFlesh, kSkin, SmoothStep(-0.6f, -0.1f, v.normal.y));
                           return Lerp(side, kTip, SmoothStep(0.5f, 0.56f, v.position.z));
                         });
  const Shape stalk = Loft(Spline(std::vector<Section>{{{0, 0.12f, 0}, Vec2(0.12f)},
                                                       {{0, 0.33f, 0}, Vec2(0.115f)},
                                                       {{0.04f, 0.5f, 0}, Vec2(0.055f)},
                                                       {{0.1f, 0.61f, 0}, Vec2(0.04f)},
                                                       {{0.115f, 0.63f, 0}, Vec2(0)}},
                                  3),
                           10)
                          .Painted([&](const Vertex& v) {
                            return Lerp(kSkin, kTip, SmoothStep(0.52f, 0.56f, v.position.y));
                          });
  return flap.Around(4) + stalk;
}

Shape LandMine() {
  Shape mine = Lathe({{0, 0}, {0.56f, 0}, {0.58f, 0.1f}, {0.52f, 0.16f}, {0.36f, 0.2f}}, 24)
                   .Painted(Hex(0x2b2e3b));
  // Follows the body's profile slightly outside it, so that the two surfaces don't fight for the
  // same depth.
  const Shape stripes =
      Lathe({{0.585f, 0.02f}, {0.59f, 0.105f}, {0.525f, 0.168f}, {0.38f, 0.205f}}, 24);
  // Keeps the odd ones among twelve sectors of 30 degrees. A negative odd sector leaves -1, which
  // also counts as true, so the stripes would alternate for negative yaws too.
  mine += stripes.Where([](Vec3 at) { return engine::FloorToInt(engine::YawOf(at) / 30) % 2; })
              .Painted(Detail(0xffd21f));
  mine += Sphere(0.39f, 20).Scaled({1, 0.55f, 1}).Moved({0, 0.16f, 0}).Painted(Hex(0x59627a));
  // The first move sets the spike's distance from the pivot, the turn tips it outwards, and the
  // second move lifts it. Its origin lands about 0.25 out and 0.26 up before the six copies are
  // made.
  mine += Cone(0.06f, 0, 0.2f, 8)
              .Smoothed()
              .Moved({0, 0.3f, 0})
              .Turned({55, 0, 0})
              .Moved({0, 0.09f, 0})
              .Around(6)
              .Painted(Hex(0xd9dee8));
  return mine + Sphere(0.14f, 14).Moved({0, 0.36f, 0}).Painted(Hex(0xff2f2f));
}

// Takes its side's colour from a palette: the left half of the texture, with white on the right.
Shape Saucer() {
  // Each point is the middle of its half, as far as it can be from the border where filtering
  // would mix the two colours.
  constexpr Vec2 kTeam(0.25f, 0.5f), kPlain(0.75f, 0.5f);
  const Shape hull = Lathe(Spline(Profile{{0, -0.3f},
                                          {0.8f, -0.3f},
                                          {1.45f, -0.08f},
                                          {1.5f, 0.04f},
                                          {1.1f, 0.24f},
                                          {0.5f, 0.38f}},
                                  3),
                           28);
  const Shape fin =
      Extrude({{0.7f, 0.3f}, {1.3f, 0.1f}, {1.25f, 0.34f}, {1, 0.46f}}, 0.07f).Smoothed();
  // These parts are mapped to white, so their paint shows as it is. The eight lamps are 45 degrees
  // apart; turning them by half a step puts them between the fins' directions.
  const Shape trim =
      Torus(1.48f, 0.085f, 28, 6).Painted(Hex(0xe6ebf5)) +
      Torus(0.68f, 0.08f, 20, 6).Moved({0, 0.36f, 0}).Painted(Hex(0xe6ebf5)) +
      Torus(0.55f, 0.1f, 16, 6).Moved({0, -0.33f, 0}).Painted(Hex(0xfff2a0)) +
      fin.Around(4).Painted(Hex(0xe6ebf5)) +
      Sphere(0.12f, 10)
          .Moved({0, 0.2f, 1.12f})
          .Around(8)
          .Turned({0, 22.5f, 0})
          .Painted(Hex(0xffe93d)) +
      Sphere(0.64f, 20).Scaled({1, 0.95f, 1}).Moved({0, 0.36f, 0}).Painted([](const Vertex& v) {
        // Pale where the dome faces up and deeper in colour towards its sides.
        return Lerp(Hex(0x39c8e8), Hex(0xd8fbff), v.normal.y);
      }) +
      Rod({0, 0.9f, 0}, {0, 1.3f, 0}, 0.02f).Painted(Hex(0xe6ebf5)) +
      Sphere(0.08f, 8).Moved({0, 1.33f, 0}).Painted(Hex(0xffe93d));
  return hull.Mapped(kTeam) + trim.Mapped(kPlain);
}

// From the saucer at the origin down to a circle of one metre's radius, one metre below.
Shape Beam() { return Lathe({{1, -1}, {0.55f, -0.5f}, {0.09f, 0}}, 40); }

// Strikes the origin from one metre along z, and is wide enough to be stretched to six.
Shape Bolt() {
  // A closed outline, up one edge and down the other, with the striking point at the origin and
  // the far end at y = 1.
  const Profile zigzag = {{0, 0},          {0.1f, 0.3f},   {0.035f, 0.28f}, {0.15f, 0.62f},
                          {0.07f, 0.6f},   {0.16f, 1},     {0.02f, 1},      {-0.05f, 0.52f},
                          {0.03f, 0.545f}, {-0.06f, 0.2f}, {0.01f, 0.22f}};
  const Shape blade = Extrude(zigzag, 0.012f).Painted([](const Vertex& v) {
    return Lerp(Hex(0xffffff), Hex(0xffe23d), SmoothStep(0, 0.5f, v.position.y));
  });
  // Two blades crossed at right angles, so that one still shows when the other is seen edge-on.
  // The scale spreads x from -0.06..0.16 to -0.3..0.8 without touching the length. The turn that
  // lays y along z comes last, because the paint and the scale both count on the length being
  // along y.
  return (blade + blade.Turned({0, 90, 0})).Scaled({5, 1, 5}).Turned({90, 0, 0});
}

Shape Crystal(float radius, float height) {
  // Widest at 72 percent of its height, so a crystal 1 high swells up to 0.72 and then narrows to
  // its tip.
  return Lathe({{0, 0}, {radius * 0.75f, 0}, {radius, height * 0.72f}, {0, height}}, 5).Faceted();
}

// Fills a goal's mouth, which lies along z.
Shape IceWall() {
  // The fixed seed repeats the same sequence in every bake. All the pieces draw from it in turn,
  // so an added draw reshapes whatever comes after it.
  engine::Random random(5);
  const auto slab = [&](float side) {
    return Sheet(12, 5,
                 [&](float u, float v) {
                   // The rim stays at x = 0, so the two slabs meet there without a gap although
                   // each has its own jolts.
                   const bool rim = u == 0 || u == 1 || v == 0 || v == 1;
                   const Vec3 jolt{random.Range(0.1f, 0.42f), random.Range(-0.15f, 0.15f),
                                   random.Range(-0.17f, 0.17f)};
                   return Vec3(0, v * 2.6f, (u - 0.5f) * 6.2f) + (rim ? Vec3(0) : jolt);
                 })
        .Faceted()
        .Scaled({side, 1, 1});
  };
  Shape wall = slab(1);
  wall += slab(-1);
  for (int i = 0; i < 26; ++i) {
    // Dividing by 25 puts the first of 26 crystals at -3.1 and the last at 3.1, on alternate sides
    // of the wall.
    const float z = Lerp(-3.1f, 3.1f, i / 25.f), side = i % 2 ? 1 : -1;
    // Grows towards the posts: at the middle the height stays close to 0.7 to 1.3, while at the
    // ends, where the square is 1, it can reach 3.
    const float height =
        random.Range(0.7f, 1.3f) + 1.7f * engine::Square(z / 3.1f) * random.Value();
    // Leans towards the nearer post, by 9.3 degrees at the ends, and away from the slabs. Sinking
    // it by 0.05 helps to bury the tilted base.
    wall += Crystal(0.16f + height * 0.1f, height)
                .Turned({z * 3, 0, -side * random.Range(6.f, 24.f)})
                .Moved({side * 0.3f, -0.05f, z});
    if (i % 2) wall += Crystal(0.2f, random.Range(0.35f, 0.8f)).Moved({0, 2.45f, z});
  }
  return wall;
}

// About a metre long, round its centre.
Shape Shard() {
  // Runs from -0.45 to 0.55, with the blunter end up, and is flattened along z.
  return Lathe({{0, -0.45f}, {0.3f, -0.1f}, {0.24f, 0.2f}, {0, 0.55f}}, 4)
      .Faceted()
      .Scaled({1, 1, 0.6f});
}

Shape Funnel() {
  // Neither end of the profile touches the axis, so the funnel is open at the top and bottom.
  return Lathe(Spline(Profile{{0.18f, 0}, {0.4f, 1}, {0.7f, 2.2f}, {1.25f, 3.4f}, {2.1f, 4.4f}}, 4),
               24);
}

// Faces -z.
Shape Skull() {
  const Shape eye = Sphere(0.075f, 10).Scaled({1, 1.15f, 0.5f}).Moved({0.095f, -0.01f, -0.2f});
  const Shape bone = Rod({-0.36f, 0, 0}, {0.36f, 0, 0}, 0.035f) +
                     Sphere(0.052f, 8).Moved({0.37f, 0.035f, 0}).WithMirrorX() +
                     Sphere(0.052f, 8).Moved({0.37f, -0.035f, 0}).WithMirrorX();
  // Mirroring the bone after its 35 degree tilt makes the crossed pair, which sits behind the face
  // at z = 0.1.
  const Shape ivory = Sphere(0.24f, 16).Scaled({1, 0.92f, 0.95f}) +
                      RoundedBox({0.26f, 0.18f, 0.22f}, 0.05f, 2).Moved({0, -0.2f, -0.06f}) +
                      bone.Turned({0, 0, 35}).WithMirrorX().Moved({0, -0.08f, 0.1f});
  // Eyes, nose and teeth line are not cut out: they are dark pieces that stand slightly proud of
  // the ivory. Without an outline of their own they read as hollows.
  const Shape holes = eye.WithMirrorX() + Sphere(0.028f, 6).Moved({0, -0.11f, -0.19f}) +
                      Box({0.014f, 0.08f, 0.02f}).Moved({0.04f, -0.25f, -0.168f}).WithMirrorX();
  return ivory.Painted(Hex(0xf2ffe0)) + holes.Painted(Detail(0x3d1463));
}

void Props(Plan& plan) {
  plan.AddJob("props", "", [](Output& output) {
    // The model refers to its material by path, so props that name the same one, such as the ice
    // wall and the shard, share it.
    const auto write = [&](std::string_view name, const Shape& shape, std::string_view material) {
      output.Write(fmt::format("Props/Models/{}.glb", name),
                   Glb(shape, {fmt::format("Props/Materials/{}", material)}));
    };
    write("Banana", BananaPeel(), "Glossy");
    write("LandMine", LandMine(), "Glossy");
    write("Saucer", Saucer(), "BlueSaucer");
    write("Beam", Beam(), "BlueBeam");
    write("Bolt", Bolt(), "Bolt");
    write("IceWall", IceWall(), "Ice");
    write("Shard", Shard(), "Ice");
    write("Funnel", Funnel(), "Whirlwind");
    write("Skull", Skull(), "Glossy");
  });
}
BAKE_STEP(Props);

}  // namespace
}  // namespace bake
