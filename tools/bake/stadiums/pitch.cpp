// What all stadiums share: the turf, its lines, the goals and the boards.

#include <span>

#include "bake/kit/picture.h"
#include "bake/stadiums/scenery.h"

namespace bake::stadiums {
namespace {

using engine::Length;
using engine::Lerp;
using engine::WithY;

// Whole numbers of bands fit between the centre and the lines, so a border between bands falls on
// the goal line and on the touch line.
constexpr float kBandLength = kGoalLineX / 8;
constexpr float kBandWidth = kTouchLineZ / 4;
constexpr float kGrassTile = 7;  // metres that the grass texture covers

constexpr float kBoardHeight = 1.3f;
// Lower, or they would hide the ball on the near touch line.
constexpr float kNearBoardHeight = 0.7f;
constexpr int kAdvertsAcross = 3;

// Grid lines from -limit to limit: a pair close to each side of a band's border, and one between.
std::vector<float> GridLines(float band, float limit) {
  std::vector<float> lines = {-limit};
  for (int i = -20; i < 20; ++i) {
    for (const float at : {i * band + 0.04f, (i + 0.5f) * band, (i + 1) * band - 0.04f}) {
      if (std::abs(at) < limit) lines.push_back(at);
    }
  }
  lines.push_back(limit);
  return lines;
}

Color Weathered(Color grass, Vec3 at, float wear) {
  const Vec2 map(at.x / 80, at.z / 80);
  const float patches = Noise(map, 9, 1) * 0.6f + Noise(map, 23, 2) * 0.4f;
  // Some patches show even on a pitch without wear.
  grass = Lerp(grass, grass * Color{1.14f, 1.03f, 0.86f}, patches * (0.3f + wear));
  // The absolute value covers both goals at once, and shrinking z stretches the worn patch across
  // the goal mouth.
  const float from_keeper = Length(Vec2(std::abs(at.x) - 24.2f, at.z * 0.6f));
  // The edges are given in reverse, so the result is 1 close to the spot and falls to 0 further
  // out.
  const float trodden =
      SmoothStep(3.2f, 0.3f, from_keeper) + 0.6f * SmoothStep(2.4f, 0, Length(at));
  // Multiplied by the wear, so a wear of 0 leaves the goal mouths and the centre green.
  grass = Lerp(grass, Hex(0xa9ad58), trodden * wear * 0.7f);
  // Brightest in the middle, which draws the eye to the play.
  const float outwards = Length(Vec2(at.x / kBoardsX, at.z / kBoardsZ));
  const float to_boards = std::min(kBoardsX - std::abs(at.x), kBoardsZ - std::abs(at.z));
  // Two shadings combine: a broad one that darkens away from the centre, and a narrow one that
  // drops to 0.78 right at the boards.
  return Shade(grass, Lerp(1.03f, 0.9f, SmoothStep(0.3f, 1.3f, outwards)) *
                          Lerp(0.78f, 1.f, SmoothStep(0, 1.5f, to_boards)));
}

// The shader paints the middle third of the strip, and smooths its edges in the rest.
Shape Stroke(const std::vector<Vec2>& path) {
  constexpr float kReach = 0.2f;
  const int last = static_cast<int>(path.size()) - 1;
  return Sheet(last, 1, [&](float u, float v) {
    // u moves in even steps from 0 to 1, so this recovers the index of the point; rounding guards
    // against a product just below a whole number.
    const int i = engine::RoundToInt(u * last);
    // The direction is taken between the neighbours on both sides, so that the strip keeps its
    // width round a gentle bend. At the ends the point itself stands in for the missing neighbour.
    const Vec2 along = engine::Normalized(path[std::min(i + 1, last)] - path[std::max(i - 1, 0)]);
    const Vec2 point = path[i] + Vec2(-along.y, along.x) * (2 * v - 1) * kReach;
    return Vec3(point.x, 0, point.y);
  });
}

// Overshoots by half the paint's width, so that corners come out square.
Shape Line(Vec2 from, Vec2 to) {
  const Vec2 more = engine::Normalized(to - from) * 0.06f;
  return Stroke({from - more, to + more});
}

Shape Arc(Vec2 center, float radius, float from_degrees, float to_degrees) {
  // Pieces of at most 4 degrees: a full circle gets 90, a quarter 23.
  const int steps = engine::CeilToInt((to_degrees - from_degrees) / 4);
  std::vector<Vec2> path;
  for (int i = 0; i <= steps; ++i) {
    const float angle = Lerp(from_degrees, to_degrees, 1.f * i / steps) * engine::kDegToRad;
    path.push_back(center + Vec2(std::cos(angle), std::sin(angle)) * radius);
  }
  return Stroke(path);
}

// The disc takes half of the strip's width, from its painted middle to its bare edge.
Shape Spot(float x) { return Ring(0, 0.6f, 20).Mapped(Rect{{0, 0.5f}, {1, 1}}).Moved({x, 0, 0}); }

struct BoardRun {
  Vec3 left, right;
  float height;
  int panels;
};
// The order counts: BoardFaces numbers its panels through the whole list, and BoardBacks takes the
// first four runs. The near side has 24 panels where the far side has 13, because its boards are
// lower by about the same ratio, which keeps the adverts in proportion.
constexpr BoardRun kBoardRuns[] = {
    {{-kBoardsX, 0, kBoardsZ}, {kBoardsX, 0, kBoardsZ}, kBoardHeight, 13},
    {{kBoardsX, 0, kBoardsZ}, {kBoardsX, 0, -kBoardsZ}, kBoardHeight, 5},
    {{kBoardsX, 0, -kBoardsZ}, {-kBoardsX, 0, -kBoardsZ}, kNearBoardHeight, 24},
    {{-kBoardsX, 0, -kBoardsZ}, {-kBoardsX, 0, kBoardsZ}, kBoardHeight, 5},
    // The near boards' backs, which is the side that the match camera sees.
    {{-kBoardsX, 0, -kBoardsZ - 0.22f}, {kBoardsX, 0, -kBoardsZ - 0.22f}, kNearBoardHeight, 24},
};

}  // namespace

Shape Turf(const std::function<Color(int, int)>& mowing, float wear) {
  const std::vector<float> xs = GridLines(kBandLength, kBoardsX);
  const std::vector<float> zs = GridLines(kBandWidth, kBoardsZ);
  const int columns = static_cast<int>(xs.size()) - 1, rows = static_cast<int>(zs.size()) - 1;
  const Shape ground = Sheet(columns, rows, [&](float u, float v) {
    // The sheet's even steps are turned back into indices, and so into the uneven grid lines.
    return Vec3(xs[engine::RoundToInt(u * columns)], kGroundY, zs[engine::RoundToInt(v * rows)]);
  });
  // Mapped by position, so that the grass keeps its scale however unevenly the grid is spaced.
  return ground
      .Mapped([](const Vertex& v) { return Vec2(v.position.x, v.position.z) / kGrassTile; })
      .Painted([&](const Vertex& v) {
        // No inner grid line falls on a border, so rounding down puts those vertices clearly in
        // one band. The band just left of the centre is number -1, so `mowing` must cope with
        // negative numbers.
        const int column = engine::FloorToInt(v.position.x / kBandLength);
        const int row = engine::FloorToInt(v.position.z / kBandWidth);
        return Weathered(mowing(column, row), v.position, wear);
      });
}

Shape Surroundings(const std::vector<GroundBand>& bands) {
  // The corner directions are deliberately longer than 1: a reach of 12 moves a corner by 12 along
  // x and by 12 along z, so the bands keep square corners and an even width. The first point is
  // repeated to close the ring.
  const Edge boards = {{{-kBoardsX, 0, kBoardsZ}, {-1, 0, 1}},
                       {{kBoardsX, 0, kBoardsZ}, {1, 0, 1}},
                       {{kBoardsX, 0, -kBoardsZ}, {1, 0, -1}},
                       {{-kBoardsX, 0, -kBoardsZ}, {-1, 0, -1}},
                       {{-kBoardsX, 0, kBoardsZ}, {-1, 0, 1}}};
  Shape ground;
  float from = 0;
  for (const auto& [reach, color] : bands) {
    // A band starts where the previous one ended, so reaches have to be listed in rising order.
    ground += Sweep(boards, {{from, kGroundY}, {reach, kGroundY}}, color);
    from = reach;
  }
  return ground;
}

Shape PitchLines() {
  constexpr float kX = kGoalLineX, kZ = kTouchLineZ, kBoxX = 17.4f, kBoxZ = 8.2f;
  constexpr float kAreaX = 22.9f, kAreaZ = 4.8f, kSpotX = 19.9f;
  // One corner is drawn and mirrored across z to make an end, which is then mirrored across x.
  // Lines that cross an axis are added after that mirroring, or they would be laid twice.
  const Shape corner = Line({kBoxX, kBoxZ}, {kX, kBoxZ}) + Line({kAreaX, kAreaZ}, {kX, kAreaZ}) +
                       Arc({kX, kZ}, 0.9f, 180, 270);
  const Shape end = corner.WithMirrorZ() + Line({kX, -kZ}, {kX, kZ}) + Spot(kSpotX) +
                    Line({kBoxX, -kBoxZ}, {kBoxX, kBoxZ}) +
                    Line({kAreaX, -kAreaZ}, {kAreaX, kAreaZ}) +
                    Arc({kSpotX, 0}, 4.2f, 126.5f, 233.5f);
  const Shape middle = Line({0, -kZ}, {0, kZ}) + Arc({0, 0}, 4.2f, 0, 360) + Spot(0);
  return (end.WithMirrorX() + middle + Line({-kX, kZ}, {kX, kZ}).WithMirrorZ())
      .Moved({0, kGroundY + 0.01f, 0});
}

// In the goal's own space: the mouth lies along x and the net hangs towards -z.
Shape GoalFrame() {
  constexpr float kHalf = 3, kHeight = 2.5f, kFootDepth = 2, kTopDepth = 1.7f, kBend = 0.14f;
  // Rounds the corner between post and crossbar. Only the half at positive x is built, and the
  // last line mirrors it.
  const std::vector<Vec3> bend = Spline(std::vector<Vec3>{{kHalf, kHeight - kBend, 0},
                                                          {kHalf - 0.04f, kHeight - 0.04f, 0},
                                                          {kHalf - kBend, kHeight, 0}},
                                        2);
  // Post and bar get a point 2 * kBend before the corner, which confines the curve to the bend.
  std::vector<Vec3> post = {{kHalf, kGroundY, 0}, {kHalf, kHeight - 2 * kBend, 0}};
  post.insert(post.end(), bend.begin(), bend.end());
  post.insert(post.end(), {{kHalf - 2 * kBend, kHeight, 0}, {0, kHeight, 0}});

  const Vec3 heel(kHalf, 0, -kFootDepth), shoulder(kHalf, kHeight, -kTopDepth);
  const Shape stays = Rod({kHalf, 0, 0}, heel, 0.035f) + Rod(heel, {0, 0, -kFootDepth}, 0.035f) +
                      Rod(heel, shoulder, 0.035f) + Rod(shoulder, {kHalf, kHeight, 0}, 0.025f) +
                      Rod(shoulder, {0, kHeight, -kTopDepth}, 0.025f) +
                      Sphere(0.05f, 8).Moved(shoulder);
  return (Tube(post, 0.1f, 12) + stays.Painted(Hex(0xd5dbe6).WithAlpha(0))).WithMirrorX();
}

Shape BoardFaces(int texture) {
  Shape faces;
  int count = 0;
  for (const auto& [left, right, height, panels] : kBoardRuns) {
    // `count` goes up for skipped panels too. That makes the panels alternate between textures 0
    // and 1 along all the runs, so both calls together cover each panel once.
    for (int i = 0; i < panels; ++i, ++count) {
      if (count % 2 != texture) continue;
      const Vec3 a = Lerp(left, right, 1.f * i / panels), b = Lerp(left, right, (i + 1.f) / panels);
      // The inset keeps filtering from pulling in the edge of the neighbouring advert.
      const Vec2 cell(1.f / kAdvertsAcross, 1.f / 3), inset(0.002f, 0.006f);
      // Nine adverts lie in three rows of three. Panel 17 belongs to texture 1 and is its advert
      // number 8, which is column 2, row 2; the adverts start again after 18 panels.
      const Vec2 corner = cell * Vec2(count / 2 % kAdvertsAcross, count / 6 % 3);
      faces += Quad(WithY(a, kGroundY), WithY(a, height), WithY(b, height), WithY(b, kGroundY))
                   .Mapped(Rect{corner + inset, corner + cell - inset});
    }
  }
  return faces;
}

Shape BoardBacks(Color color) {
  Shape backs;
  // Leaves out the last run, which is itself a back with adverts on it.
  for (const auto& [left, right, height, panels] : std::span(kBoardRuns).first(4)) {
    backs += Sweep(StraightEdge(left, right),
                   {{-0.03f, height - 0.02f},
                    {-0.03f, height + 0.05f},
                    {0.2f, height + 0.05f},
                    {0.2f, kGroundY}},
                   color);
  }
  return backs;
}

void AddCornerFlags(Stadium& stadium) {
  for (const float x : {-kGoalLineX, kGoalLineX}) {
    for (const float z : {-kTouchLineZ, kTouchLineZ}) {
      // Moved slightly outwards, so that the pole stands clear of the painted corner.
      AddFlag(stadium, {x + engine::Sign(x) * 0.1f, kGroundY, z * 1.008f}, 1.6f, kYellow, kRed);
    }
  }
}

}  // namespace bake::stadiums
