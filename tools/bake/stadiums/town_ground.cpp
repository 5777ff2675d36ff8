// A small club's ground on the edge of town, on a bright day.

#include "bake/stadiums/scenery.h"

namespace bake::stadiums {
namespace {

constexpr Color kClubGreen = Hex(0x1c6b4a);
constexpr Color kMeadow = Hex(0x62ad48);
// The picks below pass the literal 4 as their bound, so it has to follow this array's length.
// AddBank also takes entry 2 by index for its hedges, so reordering the colours recolours them.
constexpr Color kLeaves[] = {Hex(0x4fa53e), Hex(0x76bb3f), Hex(0x3c9150), Hex(0xa8c23f)};

Color AnyLeaves(Random& random) { return kLeaves[random.Range(0, 4)]; }

// Triangle in x and y with its base on y = 0, drawn out along z. A caller that wants the ridge
// along x has to turn it, as Cottage does.
Shape Gable(float width, float height, float length) {
  return Extrude({{-width / 2, 0}, {width / 2, 0}, {0, height}}, length);
}

Shape Cottage(Random& random) {
  const Color walls[] = {Hex(0xf6ead0), Hex(0xf2c9a0), Hex(0xdfe8ee), Hex(0xf3d77e)};
  const Color roof = random.Value() < 0.7f ? Hex(0xc9513a) : Hex(0x55627d);
  // The front looks towards -z: the blue pane sits 0.03 before its chalk frame, and the whole
  // window 0.03 before the wall, so no two surfaces share a plane.
  const Shape window = Panel(1.3f, 1.4f).Painted(kChalk) +
                       Panel(1, 1.1f).Moved({0, 0, -0.03f}).Painted(Hex(0x4f76a8));
  // The roof is larger than the walls: 9.8 long over 9 wide and 8 across over 7 deep, which leaves
  // eaves of 0.4 and 0.5. Its ridge is at 5.4 + 3.2 = 8.6, so the chimney, ending at 9.4, stands
  // 0.8 clear. The windows fall at x = -2.8, 0 and 2.8, in rows 2.4 apart.
  return Box({-4.5f, kGroundY, 0}, {4.5f, 5.4f, 7}).Painted(walls[random.Range(0, 4)]) +
         Gable(8, 3.2f, 9.8f).Turned({0, 90, 0}).Moved({0, 5.4f, 3.5f}).Painted(roof) +
         Box({2, 6, 3}, {3, 9.4f, 4}).Painted(Hex(0xa9553f)) +
         window.Repeated(3, {2.8f, 0, 0}).Repeated(2, {0, 2.4f, 0}).Moved({-2.8f, 1.6f, -0.03f});
}

Shape ClockTower() {
  // The face is laid out flat, with the hands lifted 0.03 above it, then tipped upright. At z =
  // -2.55 it hangs just outside the wall at -2.5, and Around(4) puts a copy on each side.
  const Shape clock = (Ring(0, 1.3f, 16).Painted(kChalk) +
                       Ground(0.16f, 1).Moved({0, 0.03f, 0.45f}).Painted(kNavy) +
                       Ground(0.75f, 0.16f).Moved({0.3f, 0.03f, 0}).Painted(kNavy))
                          .Turned({-90, 0, 0})
                          .Moved({0, 16, -2.55f});
  // A four-sided cone serves as the roof; the 45 degree turn lines its corners up with those of
  // the square tower.
  return Box({-2.5f, 0, -2.5f}, {2.5f, 18.5f, 2.5f}).Painted(Hex(0xe3d3b4)) + clock.Around(4) +
         Cone(4.1f, 0, 8, 4)
             .Faceted()
             .Turned({0, 45, 0})
             .Moved({0, 18.5f, 0})
             .Painted(Hex(0x4d9488));
}

Shape Tent(Color color) {
  Shape tent = Rod({1.5f, 0, 1.5f}, {1.5f, 2.1f, 1.5f}, 0.05f, 4).Around(4).Painted(kChalk) +
               Box({-1.4f, 0, -1.5f}, {1.4f, 0.9f, -1.1f}).Painted(color);
  const Shape roof = Lathe({{2.3f, 1.85f}, {2.3f, 2.15f}, {0.8f, 2.9f}, {0, 3.6f}}, 12).Faceted();
  // Both passes cut from the same roof, each keeping the faces of one parity. The 30 degree
  // sectors match the lathe's 12 sides, so a stripe is one side wide: yaw 10 gives sector 0 and
  // chalk, yaw 40 gives sector 1 and the tent's colour.
  for (const bool striped : {false, true}) {
    tent += roof.Where([&](Vec3 at) {
                  return engine::FloorToInt(engine::YawOf(at) / 30) % 2 == striped;
                })
                .Painted(striped ? color : kChalk);
  }
  return tent;
}

void AddGrandstand(Stadium& stadium, Random& random) {
  constexpr float kHalf = 17, kFront = 17.6f;
  const Edge edge = StraightEdge({-kHalf, 0, kFront}, {kHalf, 0, kFront});
  const Terrace seats{.start = {0, 0.9f},
                      .rows = 9,
                      .concrete = Hex(0xe8dfcb),
                      .seats = kClubGreen,
                      .fullness = 0.88f,
                      .light = 1,
                      .back_light = 0.7f,
                      .seats_between_aisles = 15};
  AddTerrace(stadium, edge, seats, random);
  stadium.scenery += Sweep(edge, {{-0.15f, kGroundY}, {-0.15f, 1.25f}, {0, 1.25f}}, kChalk);

  // In the swept profiles x is the distance out from the edge and y the height. Taking the back
  // from the top of the terrace lets the wall and roof follow when the number of rows changes.
  const float back = seats.Top().x + 0.25f;
  // One unit longer than the stand at each end, so that the roof overhangs its sides.
  const Edge eaves = StraightEdge({-kHalf - 1, 0, kFront}, {kHalf + 1, 0, kFront});
  stadium.scenery += Sweep(edge, {seats.Top(), {back, 9}}, Hex(0x9aa89b)).TwoSided();
  stadium.scenery += Sweep(eaves, {{1, 9.2f}, {5, 11}, {back + 0.8f, 9}}, Hex(0xc9513a)).TwoSided();
  // The fascia hangs 0.02 in front of the roof's front edge and reaches from 8.4 to 9.3, which
  // hides that edge at 9.2.
  stadium.scenery += Sweep(eaves, {{0.98f, 8.4f}, {0.98f, 9.3f}}, kChalk).TwoSided();
  stadium.scenery += Gable(13, 3, 4).Moved({0, 9.2f, kFront + 2.9f}).Painted(kChalk);
  stadium.signs += SignPanel(Sign::kTownName, 11).Moved({0, 9, kFront + 0.8f});
  // Gives x = -17, -8.5, 8.5 and 17. The middle is left out because the gable and the town's name
  // are there.
  for (int i = -2; i <= 2; ++i) {
    if (i == 0) continue;
    const float x = i * kHalf / 2;
    stadium.scenery += Rod({x, 1, kFront + 1.1f}, {x, 8.5f, kFront + 1.1f}, 0.11f).Painted(kChalk);
    AddFlag(stadium, {x, 10.8f, kFront + 5}, 3.6f, i < 0 ? kBlue : kRed, kChalk);
  }
  for (const float side : {-1.f, 1.f}) {
    stadium.scenery += Dugout(side < 0 ? kBlue : kRed).Moved({side * 7, kGroundY, 15.6f});
    AddBunting(stadium, {side * 8.5f, 8.4f, kFront + 0.9f}, {side * 17, 8.4f, kFront + 0.9f}, 0.7f);
  }
}

// A grassy bank where people stand, with a hedge and trees behind it.
void AddBank(Stadium& stadium, const Edge& edge, Random& random) {
  stadium.scenery += Sweep(edge, {{0, kGroundY}, {3.6f, 1.5f}}, Hex(0x6cbb4c));
  stadium.scenery += Sweep(edge, {{3.6f, 1.5f}, {6, 1.6f}, {9, kGroundY}}, kMeadow);
  // The sweep is open at both ends, so a rounded mound closes each one. It is centred 4.5 out,
  // half the bank's depth of 9, and squashed to 0.4, so it reaches 4.5 * 0.4 = 1.8 past the end.
  for (const EdgePoint& end : {edge.front(), edge.back()}) {
    const Shape cap = Lathe({{4.5f, kGroundY}, {1, 1.5f}, {0, 1.58f}}, 12).Scaled({0.4f, 1, 1});
    stadium.scenery += PlacedAt(cap.Moved({0, 0, 4.5f}), end).Painted(kMeadow);
  }
  for (const EdgePoint& at : Spaced(edge, 5.2f, 1.5f)) {
    stadium.scenery += PlacedAt(Bush(random.Range(1.9f, 2.4f), kLeaves[2], random), at, 1.4f);
  }
  for (const EdgePoint& at : Spaced(edge, 7.5f, 5.5f)) {
    stadium.scenery += PlacedAt(Tree(random.Range(6.5f, 9.f), AnyLeaves(random), random), at);
  }
  // Rows climb the front slope, which rises to 1.5 over 3.6, hence the division by 2.4. Row 3
  // stands 3.45 out at a height of about 1.52, just short of the crest, and the crowd thins from
  // 0.75 in row 0 to 0.39 there.
  for (int row = 3; row >= 0; --row) {
    const float out = 0.3f + row * 1.05f;
    AddStandingFans(stadium, edge, {out, out / 2.4f + 0.08f}, 0.75f - 0.12f * row, random);
  }
  for (const EdgePoint& at : Spaced(edge, 2.4f, 8)) {
    AddFlag(stadium, at.position + engine::kUp, 3, at.position.x < 0 ? kBlue : kRed, kChalk);
  }
}

void AddTown(Stadium& stadium, Random& random) {
  const Edge lane = RoundedEdge(62, 50, 24);
  for (const EdgePoint& at : Spaced(lane, 0, 15)) {
    stadium.scenery += PlacedAt(Cottage(random).Turned({0, random.Range(-12.f, 12.f), 0}), at);
  }
  for (const EdgePoint& at : Spaced(lane, 14, 14)) {
    stadium.scenery += PlacedAt(Tree(random.Range(10.f, 15.f), AnyLeaves(random), random), at);
  }
  stadium.scenery += ClockTower().Moved({-44, 0, 42});
}

void AddNearSide(Stadium& stadium, Random& random) {
  const Shape picket =
      Extrude({{-0.07f, 0}, {0.07f, 0}, {0.07f, 0.8f}, {0, 0.92f}, {-0.07f, 0.8f}}, 0.03f);
  // The filter keeps the pickets' front and back faces, at z = 0.015 either way, and drops the
  // thin sides between them. The last of the 240 stands at 239 * 0.32 = 76.48, so the 76.5 rail
  // reaches it; a change to the count or the spacing needs a new rail length and offset.
  stadium.scenery +=
      (picket.Where([](Vec3 at) { return std::abs(at.z) > 0.01f; }).Repeated(240, {0.32f, 0, 0}) +
       Box({0, 0.5f, 0.02f}, {76.5f, 0.6f, 0.06f}))
          .Moved({-38.2f, kGroundY, -18.4f})
          .Painted(kChalk);
  for (float x = -36; x < 38; x += random.Range(2.f, 6.f)) {
    stadium.scenery += Bush(random.Range(1.2f, 2.f), AnyLeaves(random), random)
                           .Moved({x, 0, random.Range(-22.f, -19.5f)});
  }
}

}  // namespace

Stadium TownGround() {
  // The fixed seed gives the same ground on each bake. One generator is handed through all the
  // steps, so an added draw or a changed order of calls alters what is drawn after it.
  Random random(2);
  Stadium stadium;
  stadium.turf =
      Turf([](int column, int) { return column % 2 ? Hex(0x62c04a) : Hex(0x4dab40); }, 0.8f);
  // This assigns while the steps below append, so it has to come first.
  stadium.scenery = Surroundings({{0.7f, Hex(0x4c9a3f)}, {2.8f, Hex(0xd8c39a)}, {300, kMeadow}}) +
                    BoardBacks(kChalk);
  AddTown(stadium, random);
  AddGrandstand(stadium, random);
  AddNearSide(stadium, random);
  AddBank(stadium, StraightEdge({-36, 0, 17.5f}, {-19.5f, 0, 17.5f}), random);
  AddBank(stadium, StraightEdge({19.5f, 0, 17.5f}, {36, 0, 17.5f}), random);
  for (const float side : {-1.f, 1.f}) {
    // The ends swap with the side because an edge's direction decides which way is out; both banks
    // then rise away from the pitch.
    AddBank(stadium, StraightEdge({side * 38.8f, 0, side * 13}, {side * 38.8f, 0, side * -13}),
            random);
    stadium.scenery +=
        Tent(side < 0 ? kBlue : kRed).Turned({0, side * 40, 0}).Moved({side * 41, 0, 18.6f});
    for (const float z : {-19.f, 23.f}) {
      const Vec3 foot(side * 44, 0, z);
      stadium.scenery += Cone(0.4f, 0.18f, 19, 8).Moved(foot).Painted(Hex(0xc4cad6));
      // The pitch is centred on the origin, so the normalized foot points straight away from it.
      // The factor 0.99 brings the lamps about half a unit inwards, clear of the mast.
      AddFloodlight(stadium, {foot * 0.99f, engine::Normalized(foot)}, 19.5f, 4, 3);
    }
  }
  return stadium;
}

}  // namespace bake::stadiums
