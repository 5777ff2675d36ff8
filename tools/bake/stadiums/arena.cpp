// A full two-tier bowl under floodlights.

#include <algorithm>

#include "bake/stadiums/scenery.h"

namespace bake::stadiums {
namespace {

constexpr Color kConcrete = Hex(0x6f7a9c);
constexpr Color kNight = Hex(0x121a3c);
constexpr Color kNeon = Hex(0x49d8ff);

// The match camera hangs where the near side's upper tier and roof would be.
Edge WithoutNearSide(const Edge& bowl) {
  // Takes more than the straight side. On a rounded corner with normals 15 degrees apart, those at
  // 15, 30 and 45 degrees from the near side go too (cosine 0.71 at 45), while the one at 60 stays
  // (0.5).
  const auto near = [](const EdgePoint& point) { return point.outwards.z < -0.6f; };
  const auto first = std::ranges::find_if(bowl, near);
  // The bowl is a closed ring whose last point repeats the first. The result starts behind the
  // gap, drops that repeat and goes on from the ring's beginning, so it is one unbroken line: a b
  // N N c d a becomes c d a b. The ring must not begin within the near side.
  Edge open(std::find_if_not(first, bowl.end(), near), bowl.end() - 1);
  open.insert(open.end(), bowl.begin(), first);
  return open;
}

void AddLowerTier(Stadium& stadium, const Edge& bowl, const Terrace& tier, Random& random) {
  AddTerrace(stadium, bowl, tier, random);
  // The wall before the first row. Its profile ends at {0, 1}, where the tier passed by Arena
  // starts.
  stadium.scenery += Sweep(bowl, {{-0.2f, kGroundY}, {-0.2f, 1.45f}, {0, 1.45f}, {0, 1}}, kNavy);
  stadium.lamps += Sweep(bowl, {{-0.22f, 1.3f}, {-0.22f, 1.4f}}, kNeon);
  for (const EdgePoint& at : Spaced(bowl, -0.24f, 15)) {
    // On a straight side one of the two components is 0, so their product tells the corners apart.
    const bool in_a_corner = std::abs(at.outwards.x * at.outwards.z) > 0.01f;
    // The dugouts stand at 7 and reach 2.65 further, and half a banner is 3.2, which makes 12.85.
    const bool behind_a_dugout = std::abs(at.position.x) < 13;
    if (in_a_corner || behind_a_dugout) continue;
    const Sign banner = at.position.x < 0 ? Sign::kHomeFans : Sign::kAwayFans;
    stadium.signs += PlacedAt(SignPanel(banner, 6.4f), at, 0.85f);
  }
  for (const EdgePoint& at : Spaced(WithoutNearSide(bowl), 0, 6)) {
    // One random factor scales both parts of the step, which keeps the flag's foot on the slope of
    // the stand.
    const Vec2 seat = tier.start + tier.step * random.Range(1.f, 9.f);
    const Vec3 foot = at.position + at.outwards * seat.x + engine::kUp * seat.y;
    AddFlag(stadium, foot, 3.2f, foot.x < 0 ? kBlue : kRed,
            random.Value() < 0.5f ? kChalk : kYellow);
  }
}

// The boxes between the tiers, under a ribbon of lights.
void AddBoxes(Stadium& stadium, const Edge& edge, Vec2 foot) {
  stadium.scenery += Sweep(
      edge, {foot, foot + Vec2(0, 3), foot + Vec2(-1.2f, 3), foot + Vec2(-1.2f, 4.6f)}, kNight);
  const Shape window = Panel(2.5f, 1.6f).Painted([](const Vertex& v) {
    return engine::Lerp(Hex(0xc98a4a), Hex(0xffe6ae), v.uv.y);
  });
  for (const EdgePoint& at : Spaced(edge, foot.x - 0.25f, 3))
    stadium.lamps += PlacedAt(window, at, foot.y + 1.9f);
  for (const EdgePoint& at : Spaced(edge, foot.x - 1.9f, 12.4f)) {
    // 3.8 is the middle of the upper front, which spans 3 to 4.6 above the foot.
    stadium.signs += PlacedAt(SignPanel(Sign::kArenaName, 12), at, foot.y + 3.8f);
  }
}

void AddRoof(Stadium& stadium, const Edge& edge, Vec2 top) {
  // Negative x leads towards the pitch, so the roof rises from its back to a lip 13 metres further
  // in.
  const Vec2 back = top + Vec2(0.25f, 4), lip = top + Vec2(-13, 7);
  stadium.scenery += Sweep(edge, {top, back, lip, lip + Vec2(0, 1)}, Hex(0x2b3768));
  // The top runs from lip to back, against the direction of the underside, so that its faces turn
  // the other way.
  stadium.scenery +=
      Sweep(edge, {lip + Vec2(0, 1), back + Vec2(1, 1), top + Vec2(0.3f, 0)}, Hex(0x8c97bd));
  stadium.lamps += Sweep(edge, {lip + Vec2(-0.05f, 0.75f), lip + Vec2(-0.05f, 1)}, kNeon);
  // Built with its inner end at the origin and z pointing outwards, to be placed at points along
  // the lip.
  const Shape truss =
      Rod({0, back.y - 2.5f, back.x - lip.x - 0.4f}, {0, lip.y - 0.2f, 0}, 0.16f, 4);
  for (const EdgePoint& at : Spaced(edge, lip.x, 12)) {
    stadium.scenery += PlacedAt(truss, at).Painted(Hex(0xaab4d6));
    AddFloodlight(stadium, at, lip.y - 0.9f, 5, 2);
    AddHalo(stadium, at, lip.y - 0.9f, 15, Hex(0xbfd8ff).WithAlpha(0.8f));
  }
}

}  // namespace

Stadium Arena() {
  // A fixed seed bakes the same stadium each time. The calls below share the generator, so
  // reordering them reshuffles the crowd.
  Random random(3);
  Stadium stadium;
  const auto chequers = [](int column, int row) {
    // Left of the centre the column is negative and the remainder may be -1, which still counts as
    // true, so the pattern carries on across the middle.
    return Shade(column % 2 ? Hex(0x45b656) : Hex(0x36a24c), row % 2 ? 1.025f : 0.965f);
  };
  stadium.turf = Turf(chequers, 0);
  stadium.scenery = Surroundings({{0.8f, Hex(0x1d2f6e)}, {12, Hex(0x1a2b9b)}, {300, kNight}}) +
                    BoardBacks(kNight);

  // Further back on the near side, so that no heads get into the match camera's picture.
  Edge bowl = RoundedEdge(40, 21.7f, 7);
  for (EdgePoint& point : bowl) point.position.z -= 3.3f;
  for (const float x : {-26.f, 0.f, 26.f}) {
    stadium.signs += SignPanel(Sign::kArenaName, 15).Turned({90, 0, 0}).Moved({x, 0, -17.6f});
  }
  const Terrace lower{.start = {0, 1},
                      .rows = 12,
                      .step = {0.9f, 0.46f},
                      .concrete = kConcrete,
                      .seats = kNavy,
                      .fullness = 0.97f,
                      .light = 0.9f,
                      .back_light = 0.66f,
                      .side_walls = false};
  // Overhangs the back of the lower tier by 0.9. The front of the boxes, 1.0 ahead of that back
  // and reaching up to 4.6, covers the edge.
  const Terrace upper{.start = lower.Top() + Vec2(-0.9f, 4.3f),
                      .rows = 11,
                      .step = {0.95f, 0.7f},
                      .concrete = kConcrete,
                      .seats = kNavy,
                      .fullness = 0.92f,
                      .light = 0.7f,
                      .back_light = 0.42f};
  const Edge horseshoe = WithoutNearSide(bowl);
  AddTerrace(stadium, horseshoe, upper, random);
  AddLowerTier(stadium, bowl, lower, random);
  AddBoxes(stadium, horseshoe, lower.Top() + Vec2(0.2f, 0));
  AddRoof(stadium, horseshoe, upper.Top());
  for (const float side : {-1.f, 1.f}) {
    stadium.scenery += Dugout(side < 0 ? kBlue : kRed).Moved({side * 7, kGroundY, 16.4f});
  }
  return stadium;
}

}  // namespace bake::stadiums
