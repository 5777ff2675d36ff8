/*
 * Supplies the parts from which stadiums are assembled: edges, shapes swept along or placed on
 * them, and the spectators. An edge is a row of points that each know which way is outwards, and a
 * profile gives distances outwards and up from it, so one profile serves straight and curved
 * stands alike. Functions that take a Stadium append to its parts, while the others return a Shape
 * or an Edge for the caller to place. The random generator is passed along by reference, so the
 * order of calls affects the outcome.
 */
#include "bake/stadiums/scenery.h"

#include <algorithm>

namespace bake::stadiums {
namespace {

using engine::kUp;
using engine::Lerp;
using engine::Normalized;

constexpr float kSeatWidth = 0.72f;
constexpr float kFanHeight = 2;  // of a picture, with room for raised arms

Vec3 At(const EdgePoint& point, Vec2 profile) {
  // A negative x leads inwards, towards the pitch.
  return point.position + point.outwards * profile.x + kUp * profile.y;
}

// Blue fans gather at the left end and red ones at the right.
int PickFan(float x, Random& random) {
  // Within 4 metres of the centre 30 percent are supporters, and from 30 metres outwards 75
  // percent; the rest are neutral.
  if (random.Value() > 0.3f + 0.45f * SmoothStep(4, 30, std::abs(x))) {
    return random.Range(2 * kFansOfOneSide, kFanCount);
  }
  // Evenly split at the centre, all blue beyond 16 metres to the left and all red beyond 16 to the
  // right.
  const bool red = random.Value() < SmoothStep(-16, 16, x);
  return random.Range(0, kFansOfOneSide) + (red ? kFansOfOneSide : 0);
}

// A figure with no width: the shader turns it to the camera and spreads it. The vertex colour holds
// his rhythm, his liveliness, the light on him and which side of him the vertex is.
// `hidden` is the part of him, from the feet up, that is left out.
void AddFan(Stadium& stadium, Vec3 foot, float hidden, float light, Random& random) {
  const int fan = PickFan(foot.x, random);
  const Vec2 cell(1.f / kFanColumns, 0.25f);
  // The same cell that WriteFans gives this fan, with rows counted from the bottom.
  const Vec2 origin = cell * Vec2(fan % kFanColumns, fan / kFanColumns);
  const float height = kFanHeight * random.Range(0.92f, 1.06f);
  const bool mirrored = random.Value() < 0.5f;
  // Values in braces are drawn from left to right; as plain function arguments their order would
  // be up to the compiler.
  const Color traits{random.Value(), random.Value(), light * random.Range(0.9f, 1.f)};
  const auto corner = [&](float side, float up) {
    // The lower corners have `up` equal to `hidden`, so they land on the foot itself and the
    // picture is cut at the same height. With 0.15 hidden, a fan of 2 metres rises 1.7 above his
    // foot.
    return Vertex{foot + kUp * (up - hidden) * height, kUp,
                  origin + cell * Vec2(mirrored ? 1 - side : side, up),
                  engine::Rgba8::From(traits.WithAlpha(side))};
  };
  stadium.crowd.mesh.AddQuad(corner(0, hidden), corner(0, 1), corner(1, 1), corner(1, hidden));
}

Shape SideWall(const EdgePoint& end, const Terrace& terrace) {
  const Vec2 start = terrace.start, top = terrace.Top();
  // Closes the open end of a stand from the ground to 0.7 above the slope. It has two sides
  // because the same order of corners faces opposite ways at the two ends.
  return Quad(At(end, {start.x, kGroundY}), At(end, start + Vec2(0, 0.7f)),
              At(end, top + Vec2(0, 0.7f)), At(end, {top.x, kGroundY}))
      .TwoSided()
      .Painted(terrace.concrete);
}

// A lump of leaves, darker underneath.
Shape Foliage(float radius, Color leaves, Random& random) {
  const Vec3 phase{random.Range(0.f, 6.f), random.Range(0.f, 6.f), random.Range(0.f, 6.f)};
  const Color tone = Shade(leaves, random.Range(0.9f, 1.1f));
  return Sphere(1, 10)
      .Deformed([&](Vec3 p) {
        const Vec3 wave = glm::sin(p * 4.f + phase);
        // Three waves of 0.07 move the surface by at most 21 percent, and the random phase gives
        // lumps different shapes.
        return p * (1 + 0.07f * (wave.x + wave.y + wave.z));
      })
      .Painted([&](const Vertex& v) {
        // Has to come before the scaling, while y still runs from about -1 to 1 and maps to a
        // blend from 0 to 1.
        return Lerp(tone * Color{0.55f, 0.68f, 0.75f}, tone * Color{1.15f, 1.08f, 0.9f},
                    v.position.y * 0.5f + 0.5f);
      })
      .Scaled(Vec3(1, 0.85f, 1) * radius);
}

}  // namespace

Edge StraightEdge(Vec3 left, Vec3 right) {
  // With `left` and `right` as seen from the pitch, this points away from it: going towards +x
  // gives +z.
  const Vec3 outwards = Normalized(engine::Cross(right - left, kUp));
  // In pieces, so that the part of a stand that is out of sight can be left undrawn.
  const int pieces = engine::CeilToInt(engine::Distance(left, right) / 10);
  Edge edge;
  for (int i = 0; i <= pieces; ++i) edge.push_back({Lerp(left, right, 1.f * i / pieces), outwards});
  return edge;
}

Edge RoundedEdge(float half_length, float half_width, float corner_radius) {
  const Vec3 core(half_length - corner_radius, 0, half_width - corner_radius);
  const Vec3 corners[] = {{1, 0, 1}, {1, 0, -1}, {-1, 0, -1}, {-1, 0, 1}};
  Edge edge;
  for (int side = 0; side < 4; ++side) {
    // The straights run between the corners of a smaller rectangle, pushed out by the radius. The
    // sides follow in the order +z, +x, -z, -x.
    const Vec3 from = core * corners[(side + 3) % 4], to = core * corners[side];
    const Vec3 out = engine::Euler(0, 90.f * side, 0) * engine::kForward * corner_radius;
    const Edge straight = StraightEdge(from + out, to + out);
    edge.insert(edge.end(), straight.begin(), straight.end());
    // Five directions 15 degrees apart. Those at 0 and 90 degrees are left out, as the ends of the
    // two straights supply them.
    for (int step = 1; step < 6; ++step) {
      const Vec3 outwards = engine::Euler(0, 90.f * side + 15.f * step, 0) * engine::kForward;
      edge.push_back({to + outwards * corner_radius, outwards});
    }
  }
  // Closes the ring, so that a sweep leaves no gap.
  edge.push_back(edge.front());
  return edge;
}

Edge Spaced(const Edge& edge, float out, float spacing) {
  // Lengths are measured along the shifted line rather than the edge itself, because corners grow
  // longer further out: a quarter turn of radius 7 is 11 metres, and 10 metres further out it is
  // 27.
  std::vector<float> reached = {0};
  for (size_t i = 1; i < edge.size(); ++i) {
    reached.push_back(reached.back() +
                      engine::Distance(At(edge[i - 1], {out, 0}), At(edge[i], {out, 0})));
  }
  // The spacing is stretched to fill the length: 100 metres at 15 gives 6 points, 16.7 apart, the
  // first 8.3 from the start. A short edge still gets one.
  const int count = std::max(engine::FloorToInt(reached.back() / spacing), 1);
  Edge points;
  for (int n = 0; n < count; ++n) {
    const float along = (n + 0.5f) / count * reached.back();
    // Finds the first edge point beyond this distance; the one before it starts the piece that
    // holds the new point.
    const size_t i = std::ranges::upper_bound(reached, along) - reached.begin();
    const float t = engine::InverseLerp(reached[i - 1], reached[i], along);
    points.push_back({Lerp(At(edge[i - 1], {out, 0}), At(edge[i], {out, 0}), t),
                      Normalized(Lerp(edge[i - 1].outwards, edge[i].outwards, t))});
  }
  return points;
}

Shape PlacedAt(const Shape& shape, const EdgePoint& point, float height) {
  // Turned before it is moved, since the turn is about the origin. The shape's z axis ends up
  // pointing outwards, so its -z side looks at the pitch.
  return shape.Turned({0, engine::YawOf(point.outwards), 0}).Moved(At(point, {0, height}));
}

Shape Sweep(const Edge& edge, const std::vector<Vec2>& profile, Color color) {
  Shape swept;
  for (size_t i = 1; i < edge.size(); ++i) {
    for (size_t k = 1; k < profile.size(); ++k) {
      // The order of the profile's points decides which way the faces look; reversing it turns the
      // surface inside out.
      swept += Quad(At(edge[i - 1], profile[k - 1]), At(edge[i - 1], profile[k]),
                    At(edge[i], profile[k]), At(edge[i], profile[k - 1]));
    }
  }
  return swept.Painted(color);
}

void AddTerrace(Stadium& stadium, const Edge& edge, const Terrace& terrace, Random& random) {
  const Vec2 step = terrace.step, top = terrace.Top();
  const Edge aisles = Spaced(edge, terrace.start.x, kSeatWidth * terrace.seats_between_aisles);
  const auto in_aisle = [&](Vec3 place, float out) {
    return std::ranges::any_of(aisles, [&](const EdgePoint& aisle) {
      // The aisle is first pushed out to the row being filled, as both fan out round a corner. The
      // 0.85 clears the stair's half width of 0.55 and leaves room for the neighbour's body.
      return engine::Distance(place, At(aisle, {out - terrace.start.x, 0})) < 0.85f;
    });
  };

  // From the back row down, so that in a stand facing the camera the front rows are painted over
  // those behind.
  for (int row = terrace.rows - 1; row >= 0; --row) {
    const Vec2 front = terrace.start + step * static_cast<float>(row);
    const float light = Lerp(terrace.light, terrace.back_light, 1.f * row / terrace.rows);
    const Vec2 back = front + Vec2(step.x, 0);
    stadium.scenery += Sweep(edge, {front, back}, Shade(terrace.concrete, light * 0.8f));
    stadium.scenery += Sweep(edge, {back, front + step}, Shade(terrace.seats, light));
    // Two boxes break the climb to the next row into half steps. The slight overlap and the extra
    // centimetre keep faces from lying in the same plane.
    const Shape stair =
        Box({-0.55f, 0, 0}, {0.55f, step.y / 2, step.x / 2}).Moved({0, 0, step.x / 2}) +
        Box({-0.55f, 0, step.x - 0.02f}, {0.55f, step.y + 0.01f, step.x * 1.5f});
    for (const EdgePoint& aisle : aisles) {
      // The aisles already lie at the first row's distance, so just the difference is added.
      const EdgePoint at{At(aisle, {front.x - terrace.start.x, 0}), aisle.outwards};
      stadium.scenery +=
          PlacedAt(stair, at, front.y).Painted(Shade(terrace.concrete, light * 1.1f));
    }

    const float out = front.x + step.x * 0.45f;
    Edge seats = Spaced(edge, out, kSeatWidth);
    // Those further from the match camera are painted first.
    std::ranges::stable_sort(seats, std::greater(),
                             [](const EdgePoint& s) { return s.position.z; });
    for (const EdgePoint& seat : seats) {
      if (random.Value() > terrace.fullness || in_aisle(seat.position, out)) continue;
      // A small shift along the row, so that the fans do not line up like a grid.
      const Vec3 shuffle = engine::Cross(kUp, seat.outwards) * random.Range(-0.14f, 0.14f);
      // Sunk by 0.1 with the lowest 15 percent cut off, as if the legs were behind the row in
      // front.
      AddFan(stadium, At(seat, {0, front.y - 0.1f}) + shuffle, 0.15f, light, random);
    }
  }

  const Vec2 start = terrace.start;
  stadium.scenery += Sweep(edge, {{start.x, start.y - step.y}, start}, terrace.concrete);
  // A parapet 0.9 high and 0.25 thick at the back, continued down to the ground as the outer wall.
  stadium.scenery +=
      Sweep(edge, {top, top + Vec2(0, 0.9f), top + Vec2(0.25f, 0.9f), {top.x + 0.25f, kGroundY}},
            Shade(terrace.concrete, terrace.back_light));
  // Meant for a stand with open ends; on a closed ring both walls would stand at the same spot
  // inside it.
  if (terrace.side_walls) {
    stadium.scenery += SideWall(edge.front(), terrace) + SideWall(edge.back(), terrace);
  }
}

void AddStandingFans(Stadium& stadium, const Edge& edge, Vec2 place, float fullness,
                     Random& random) {
  for (const EdgePoint& spot : Spaced(edge, place.x, kSeatWidth)) {
    // People stand about in groups.
    const float along = spot.position.x + spot.position.z + place.x * 0.7f;
    // The sine moves the chance between 0.2 and 1.8 times the fullness, so crowds and gaps
    // alternate about every 9 metres.
    if (random.Value() > fullness * (1 + 0.8f * std::sin(along * 0.7f))) continue;
    const Vec3 foot = At(spot, {random.Range(-0.2f, 0.2f), place.y + kGroundY});
    AddFan(stadium, foot, 0, 0.97f, random);
  }
}

void AddFlag(Stadium& stadium, Vec3 foot, float height, Color field, Color stripe) {
  const Vec2 size = Vec2(0.42f, 0.28f) * height;
  stadium.scenery += Rod(foot, foot + kUp * height, 0.016f + height * 0.006f).Painted(kChalk);
  for (int band = 0; band < 3; ++band) {
    const Shape cloth = Sheet(6, 1, [&](float u, float v) {
      // Bands stack upwards from the lower edge of the cloth, and band 1 is the stripe in the
      // middle.
      return foot + Vec3(u * size.x, height - size.y * (1 - (band + v) / 3), 0);
    });
    stadium.flags += cloth.Painted([&](const Vertex& vertex) {
      // The alpha holds half the distance from the pole: 0 where the cloth is fastened, and 0.67
      // at the free end of a flag 3.2 high.
      return (band == 1 ? stripe : field).WithAlpha(vertex.uv.x * size.x / 2);
    });
  }
}

void AddBunting(Stadium& stadium, Vec3 from, Vec3 to, float sag) {
  const Color colors[] = {kRed, kYellow, kBlue, kChalk};
  const int count = engine::RoundToInt(engine::Distance(from, to) / 0.55f);
  const auto along = [&](float i) {
    const float t = i / count;
    // A parabola that is 0 at both ends and hangs by exactly `sag` in the middle, where 4 * 0.5 *
    // 0.5 is 1.
    return Lerp(from, to, t) - kUp * (4 * sag * t * (1 - t));
  };
  for (int i = 0; i < count; ++i) {
    const Color color = colors[i % std::size(colors)];
    const auto point = [&](Vec3 at, float loose) {
      return Vertex{at, kUp, {}, engine::Rgba8::From(color.WithAlpha(loose))};
    };
    const Vertex tip = point(along(i + 0.5f) - kUp * 0.45f, 0.3f);
    // The tip is given twice, which folds the quad into a triangle. Its alpha of 0.3 marks it as
    // loose, against 0 along the string.
    stadium.flags.mesh.AddQuad(point(along(i), 0), point(along(i + 1), 0), tip, tip);
  }
}

void AddHalo(Stadium& stadium, const EdgePoint& at, float height, float size, Color color) {
  // Moved towards the pitch, so that the glow lies in front of the lamps.
  stadium.glow += PlacedAt(Panel(size, size).Moved({0, 0, -0.8f}), at, height).Painted(color);
}

Shape Tree(float height, Color leaves, Random& random) {
  const float crown = height * 0.27f;
  Shape tree = Lathe({{height * 0.055f, kGroundY},
                      {height * 0.035f, height * 0.12f},
                      {height * 0.028f, height * 0.6f}},
                     6)
                   .Painted(Hex(0x7a5438));
  // The trunk ends at 0.6 of the height, inside the leaves. The main lump is centred at 0.75 and
  // reaches up about 0.23 more, close to the full height.
  tree += Foliage(crown, leaves, random).Moved({0, height * 0.75f, 0});
  const float turn = random.Range(0.f, 360.f);
  for (int i = 0; i < 3; ++i) {
    // Three smaller lumps stand 120 degrees apart round the trunk, turned at random from tree to
    // tree.
    const Vec3 out = engine::Euler(0, turn + 120.f * i, 0) * Vec3(0, 0, crown * 0.7f);
    tree += Foliage(crown * random.Range(0.68f, 0.85f), leaves, random)
                .Moved(out + kUp * height * random.Range(0.5f, 0.6f));
  }
  return tree;
}

Shape Bush(float size, Color leaves, Random& random) {
  // The lump is about 0.43 of the size from centre to top, so its underside sinks into the ground.
  return Foliage(size / 2, leaves, random).Moved({0, size * 0.28f, 0});
}

Shape Dugout(Color color) {
  const Edge edge = StraightEdge({-2.6f, 0, 0}, {2.6f, 0, 0});
  const std::vector<Vec2> shell = {{0, 2.05f}, {0.7f, 2.05f}, {1.2f, 1.6f}, {1.35f, 0}};
  // The end panels reuse the outline of the shell, so they fit it if it changes; one more point on
  // the ground sets their front foot.
  std::vector<Vec2> side = shell;
  side.emplace_back(0.25f, 0);
  const Shape seat = Box({-0.24f, 0.4f, 0.55f}, {0.24f, 0.5f, 1}) +
                     Box({-0.24f, 0.5f, 0.95f}, {0.24f, 1.1f, 1.05f});
  return Sweep(edge, shell, Hex(0xcfe6f5)).TwoSided() +
         Extrude(side, 0.08f).Turned({0, -90, 0}).Moved({2.6f, 0, 0}).WithMirrorX().Painted(color) +
         Box({-2.65f, 1.9f, -0.06f}, {2.65f, 2.12f, 0.1f}).Painted(color) +
         seat.Repeated(7, {0.68f, 0, 0}).Moved({-2.04f, 0, 0}).Painted(color);
}

Shape Van(Color color) {
  const Color glass = Hex(0x2b3d5c);
  // A single wheel is modelled, and mirroring it both ways at the end gives all four.
  const Shape wheel = (Cylinder(0.4f, 0.25f, 10).Painted(Hex(0x22242c)) +
                       Cylinder(0.2f, 0.27f, 8).Painted(Hex(0xd8dce4)))
                          .Turned({-90, 0, 0})
                          .Moved({1.3f, 0.37f, -0.75f});
  return RoundedBox({4.3f, 0.95f, 1.9f}, 0.25f, 2).Moved({0, 0.8f, 0}).Painted(color) +
         RoundedBox({3.9f, 1.2f, 1.8f}, 0.3f, 2).Moved({-0.1f, 1.55f, 0}).Painted(kChalk) +
         Box({0.9f, 0.5f, 1.83f})
             .Repeated(3, {1.05f, 0, 0})
             .Moved({-1.1f, 1.58f, 0})
             .Painted(glass) +
         Box({3.93f, 0.5f, 1.25f}).Moved({-0.1f, 1.58f, 0}).Painted(glass) +
         wheel.WithMirrorX().WithMirrorZ();
}

void AddFloodlight(Stadium& stadium, const EdgePoint& at, float height, int columns, int rows) {
  constexpr float kLamp = 0.9f;
  const Vec2 size = Vec2(columns, rows) * kLamp;
  const Shape lamps = Ring(0, kLamp * 0.42f, 8)
                          .Turned({-90, 0, 0})
                          .Repeated(columns, {kLamp, 0, 0})
                          .Repeated(rows, {0, kLamp, 0})
                          .Moved({(Vec2(kLamp) - size) / 2.f, -0.22f});
  const Shape housing = Box({size + 0.2f, 0.4f}).Painted(Hex(0x4b5368));
  stadium.scenery += PlacedAt(housing.Turned({-22, 0, 0}), at, height);
  // Tilted and placed exactly like the housing, so that the two stay together.
  stadium.lamps += PlacedAt(lamps.Turned({-22, 0, 0}), at, height).Painted(Hex(0xfffbe8));
}

}  // namespace bake::stadiums
