// A caged pitch between tenements, late on a summer afternoon.

#include "bake/stadiums/scenery.h"

namespace bake::stadiums {
namespace {

constexpr Color kSteel = Hex(0x2e4a57);
constexpr Color kLeaves = Hex(0x6cb840);
constexpr float kFenceHeight = 5.2f;
constexpr float kStorey = 3.1f;

// Draws one random number, and about one window in five is lit. The layers step 3 cm towards the
// viewer, from frame to glass, so that they don't flicker against each other or the wall.
Shape Window(Random& random) {
  const Color glass = random.Value() < 0.2f ? Hex(0xffd98a) : Hex(0x47628f);
  return Panel(1.4f, 1.9f).Moved({0, 0, -0.03f}).Painted(Hex(0xf6ecd9)) +
         Panel(0.52f, 1.6f).Moved({0.3f, 0, -0.06f}).WithMirrorX().Painted([&](const Vertex& v) {
           return Shade(glass, 0.8f + 0.45f * v.uv.y);
         }) +
         Quad({-0.8f, -1.05f, -0.2f}, {-0.8f, -0.92f, 0}, {0.8f, -0.92f, 0}, {0.8f, -1.05f, -0.2f})
             .Painted(kChalk);
}

Shape Awning(float width, Color color) {
  // Setting the lowest bit makes the count odd, so both ends get `color`. A width of 7.2 gives 12,
  // which becomes 13.
  const int stripes = engine::RoundToInt(width / 0.6f) | 1;
  Shape awning;
  for (int i = 0; i < stripes; ++i) {
    const float left = width * (1.f * i / stripes - 0.5f);
    awning += Sweep(StraightEdge({left, 0, 0}, {left + width / stripes, 0, 0}),
                    {{-1.1f, 1.95f}, {-1.1f, 2.2f}, {0, 2.7f}}, i % 2 ? kChalk : color);
  }
  // A sweep shows one side, but the awning is also seen from beneath.
  return awning.TwoSided();
}

// The panes stand 2 cm proud of the front, which is itself 12 cm deep. AddStreetFront hangs the
// sign 2 cm further out again, so keep these depths in step.
Shape ShopFront(float width, Color color) {
  const Shape pane = Panel(width / 3 - 0.3f, 1.9f).Painted([](const Vertex& v) {
    return engine::Lerp(Hex(0xffd58a), Hex(0x5a4660), v.uv.y);
  });
  return Box({-width / 2, 0, -0.12f}, {width / 2, 2.7f, 0}).Painted(Shade(color, 0.55f)) +
         pane.Repeated(3, {width / 3, 0, 0}).Moved({-width / 3, 1.4f, -0.14f}) +
         Awning(width, color);
}

Shape WaterTank() {
  return Cylinder(1.2f, 2, 10).Moved({0, 1.2f, 0}).Painted(Hex(0x8a5d3b)) +
         Cone(1.4f, 0, 0.9f, 10).Moved({0, 3.2f, 0}).Painted(Hex(0x55443a)) +
         Rod({1, 0, 0}, {0.9f, 1.2f, 0}, 0.08f, 4).Around(4).Painted(kSteel);
}

// The street level takes 4 m and each storey kStorey, so two storeys make 10.2 m. The number of
// random draws depends on the windows and on whether there is a tank, so changing either alters
// what is drawn after this house.
Shape Tenement(float width, int storeys, Color wall, Random& random) {
  const float height = 4 + storeys * kStorey, half = width / 2;
  Shape house = Box({-half, kGroundY, 0}, {half, height, 12}).Painted([&](const Vertex& v) {
    return Shade(wall, v.position.y > 1 ? 1.08f : 0.86f);
  });
  house += Box({-half, height - 0.2f, -0.4f}, {half, height + 0.35f, 0.3f}).Painted(Hex(0xf0e0c6));
  house += Box({-half, 3.75f, -0.15f}, {half, 3.95f, 0}).Painted(Hex(0xf0e0c6));
  // A width of 10 gives 4 bays, with windows at -3.75, -1.25, 1.25 and 3.75. A house narrower than
  // 2.4 m gets none.
  const int bays = engine::FloorToInt(width / 2.4f);
  for (int storey = 0; storey < storeys; ++storey) {
    for (int bay = 0; bay < bays; ++bay) {
      house +=
          Window(random).Moved({width * ((bay + 0.5f) / bays - 0.5f), 5.5f + storey * kStorey, 0});
    }
  }
  if (random.Value() < 0.4f) house += WaterTank().Moved({random.Range(-2.f, 2.f), height, 3});
  return house;
}

// Sets houses shoulder to shoulder by making each as wide as the gap between the first two plots.
// The edge must therefore be long enough for at least two plots, or `plots[1]` doesn't exist.
void AddStreetFront(Stadium& stadium, const Edge& edge, Random& random) {
  const Color walls[] = {Hex(0xc8603f), Hex(0xeab765), Hex(0x5fa3a8), Hex(0xa84a3c),
                         Hex(0xe9d3ae), Hex(0xd98a6c), Hex(0x7d8fbd)};
  const Color awnings[] = {Hex(0x1d8a6a), kRed, Hex(0x7b3fe4), kBlue};
  const Edge plots = Spaced(edge, 0, 10);
  const float width = engine::Distance(plots[0].position, plots[1].position);
  for (size_t i = 0; i < plots.size(); ++i) {
    // The same number picks the awning and the sign, so the awnings must not outnumber the shop
    // signs at the front of Sign.
    const size_t shop = i % std::size(awnings);
    const Shape house = Tenement(width, random.Range(2, 5), walls[i % std::size(walls)], random);
    stadium.scenery += PlacedAt(house + ShopFront(width - 2.4f, awnings[shop]), plots[i]);
    stadium.signs +=
        PlacedAt(SignPanel(static_cast<Sign>(shop), 7).Moved({0, 0, -0.16f}), plots[i], 3.2f);
  }
}

void AddFence(Stadium& stadium, Vec3 left, Vec3 right, float height) {
  constexpr float kCell = 0.3f;
  const Edge edge = StraightEdge(left, right);
  // The mesh is mapped on the diagonal, so its cells stand on their corners: 0.6 m along moves the
  // mapping by (1, 1), and 0.6 m up by (1, -1). Adding x and z serves a fence along either axis,
  // because the other coordinate is then constant; a slanting fence would stretch the cells.
  stadium.fence += Sweep(edge, {{0.3f, 0.6f}, {0.3f, height}}, kSteel).Mapped([](const Vertex& v) {
    const float along = v.position.x + v.position.z;
    return Vec2(along + v.position.y, along - v.position.y) / (kCell * 2);
  });
  const Edge posts = Spaced(edge, 0.3f, 5.5f);
  for (size_t i = 0; i < posts.size(); ++i) {
    stadium.scenery += PlacedAt(Cylinder(0.06f, height, 6), posts[i]).Painted(kSteel);
    // Bunting hangs from the post before, which the first post lacks. Fences lower than
    // kFenceHeight go without.
    if (i == 0 || height < kFenceHeight) continue;
    const Vec3 up(0, height - 0.2f, 0);
    AddBunting(stadium, posts[i - 1].position + up, posts[i].position + up, 0.6f);
  }
  // One outward direction does for both ends because the edge is straight. The 0.3 matches the
  // offset of the mesh and posts, which the rail has to meet.
  const Vec3 up = edge[0].outwards * 0.3f + Vec3(0, height, 0);
  stadium.scenery += Rod(left + up, right + up, 0.05f).Painted(kSteel);
}

// The post curves towards -z, and the shade and bulb share the offset of its tip, so move the
// three together. The bulb goes into the unlit lamps and the rest into the lit scenery.
void AddStreetLamp(Stadium& stadium, const EdgePoint& at) {
  const Shape post =
      Tube(Spline(std::vector<Vec3>{{0, 0, 0}, {0, 4, 0}, {0, 6, -0.3f}, {0, 6.4f, -1.3f}}, 3),
           0.07f, 5);
  stadium.scenery +=
      PlacedAt(post + Cone(0.4f, 0.1f, 0.3f, 8).Moved({0, 6.15f, -1.3f}), at).Painted(kSteel);
  stadium.lamps += PlacedAt(Sphere(0.2f, 8).Moved({0, 6.1f, -1.3f}), at).Painted(Hex(0xfff1c4));
}

// The soil lies 1 cm above the top of the box, as two faces at one height would flicker.
Shape Planter(Random& random) {
  return Box({-0.9f, kGroundY, -0.9f}, {0.9f, 0.45f, 0.9f}).Painted(Hex(0xb5563c)) +
         Ground(1.5f, 1.5f).Moved({0, 0.46f, 0}).Painted(Hex(0x4e3a2a)) +
         Tree(random.Range(5.2f, 6.4f), kLeaves, random);
}

void AddFarSide(Stadium& stadium, Random& random) {
  AddStreetFront(stadium, StraightEdge({-56, 0, 23}, {56, 0, 23}), random);
  const Terrace bleachers{.start = {0, 0.5f},
                          .rows = 4,
                          .step = {0.85f, 0.45f},
                          .concrete = Hex(0xd9b382),
                          .seats = Hex(0x1d8a8f),
                          .fullness = 0.85f,
                          .light = 1,
                          .back_light = 1,
                          .seats_between_aisles = 14};
  // Each stand is 13 m wide, so the middle one ends at x = 6.5 and the right one begins at 18.5.
  // The 11 m gaps below, centred on 12.5, run from 7 to 18 and fit between them.
  for (const float x : {-25.f, 0.f, 25.f}) {
    AddTerrace(stadium, StraightEdge({x - 6.5f, 0, 16.8f}, {x + 6.5f, 0, 16.8f}), bleachers,
               random);
    AddFlag(stadium, {x - 5, 1.5f, 19.6f}, 3, x > 0 ? kRed : kBlue, kChalk);
  }
  for (const float x : {-38.f, -12.5f, 12.5f, 38.f}) {
    const Edge gap = StraightEdge({x - 5.5f, 0, kBoardsZ}, {x + 5.5f, 0, kBoardsZ});
    stadium.scenery += Planter(random).Moved({x - 3.6f, 0, 19.8f});
    stadium.scenery += Van(x < 0 ? Hex(0xff8a3d) : Hex(0x39b8b0)).Moved({x + 1.8f, 0, 20.2f});
    AddStreetLamp(stadium, {{x + 5.2f, 0, 17}, engine::kForward});
    // The row further back goes in first, since the crowd is painted in the order it is added.
    AddStandingFans(stadium, gap, {3.2f, 0}, 0.3f, random);
    AddStandingFans(stadium, gap, {1.9f, 0}, 0.55f, random);
  }
}

void AddEnd(Stadium& stadium, float side, Random& random) {
  // `side` flips x and z together, which keeps the edge running left to right as the pitch sees
  // it: a half of 7 runs from z = 7 to -7 on the right, and from -7 to 7 on the left. Flipping x
  // alone would turn the edge's back to the pitch.
  const auto across = [&](float x, float half) {
    return StraightEdge({side * x, 0, side * half}, {side * x, 0, -side * half});
  };
  AddStreetFront(stadium,
                 side > 0 ? StraightEdge({46, 0, 23}, {46, 0, -48})
                          : StraightEdge({-46, 0, -48}, {-46, 0, 23}),
                 random);
  // The terrace begins at x = 38.5, behind the standing fans at about 37.3, so it has to be added
  // before them.
  AddTerrace(stadium, across(38.5f, 7),
             {.start = {0, 0.5f},
              .rows = 3,
              .concrete = Hex(0xd9b382),
              .seats = side > 0 ? kRed : kBlue,
              .light = 1,
              .back_light = 1},
             random);
  for (const float z : {-12.f, 12.f}) stadium.scenery += Planter(random).Moved({side * 42, 0, z});
  AddStandingFans(stadium, across(kBoardsX, kBoardsZ), {1.4f, 0}, 0.45f, random);
  const Edge line = across(kBoardsX, kBoardsZ);
  AddFence(stadium, line.front().position, line.back().position, kFenceHeight);
}

// The road in front of the match camera.
void AddNearSide(Stadium& stadium, Random& random) {
  // The flat layers lie 1 cm apart to avoid flicker: ground at kGroundY, then these joints and the
  // road at -0.02, then the road's dashes at -0.01.
  stadium.scenery += Ground(0.05f, 2.8f)
                         .Repeated(64, {1.4f, 0, 0})
                         .Moved({-44, -0.02f, -17.4f})
                         .Painted(Hex(0xb9a58f));
  stadium.scenery += Ground(92, 8).Moved({0, -0.02f, -23}).Painted(Hex(0x5d6172));
  stadium.scenery += Box({-46, kGroundY, -19.1f}, {46, 0.08f, -18.85f}).Painted(Hex(0xe6dfd2));
  stadium.scenery +=
      Ground(2, 0.18f).Repeated(22, {4, 0, 0}).Moved({-42, -0.01f, -23}).Painted(kYellow);
  // The vans are scaled before they are moved, so their places aren't scaled too.
  for (const float x : {-27.f, -6.f, 17.f}) {
    stadium.scenery += Van(x < -10 ? kRed
                           : x < 0 ? kYellow
                                   : kBlue)
                           .Scaled(0.85f)
                           .Moved({x, 0, -20.6f});
  }
  for (float x = -32; x < 36; x += 8) {
    stadium.scenery += Box({-1.3f, kGroundY, -0.45f}, {1.3f, 0.35f, 0.45f})
                           .Moved({x, 0, -17.6f})
                           .Painted(Hex(0xb5563c));
    for (const float dx : {-0.8f, 0.f, 0.8f}) {
      stadium.scenery += Bush(1, kLeaves, random).Moved({x + dx, 0.2f, -17.6f});
    }
  }
  // Runs from right to left in x because, seen from the pitch, that is left to right on this side.
  AddStreetFront(stadium, StraightEdge({46, 0, -48}, {-46, 0, -48}), random);
}

}  // namespace

// One generator with a fixed seed passes through the parts in turn, so each bake gives the same
// street. An extra draw, or a change in the order of the calls, alters whatever comes later.
// `scenery` is assigned, not added to, so that must happen before the parts are added. The near
// side gets no fence, as the match camera looks in from there.
Stadium StreetCage() {
  Random random(1);
  Stadium stadium;
  stadium.turf =
      Turf([](int column, int) { return column % 2 ? Hex(0x4fb84f) : Hex(0x43a848); }, 0.25f);
  stadium.scenery =
      Surroundings({{1.2f, Hex(0xb9a58f)}, {12, Hex(0xcdbba4)}, {300, Hex(0x6d6c78)}}) +
      BoardBacks(Hex(0xe3d6c2));
  AddFarSide(stadium, random);
  AddEnd(stadium, 1, random);
  AddEnd(stadium, -1, random);
  AddNearSide(stadium, random);
  AddFence(stadium, {-kBoardsX, 0, kBoardsZ}, {kBoardsX, 0, kBoardsZ}, kFenceHeight);
  return stadium;
}

}  // namespace bake::stadiums
