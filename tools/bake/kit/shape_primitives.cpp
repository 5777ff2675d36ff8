/*
 * Builds the basic meshes from formulas. Most round and curved solids pass through Sheet, which
 * lays a grid of points over (u, v) and asks a callback where each belongs; Lathe and Loft supply
 * callbacks that look up a profile point or a section by row, and Sphere, Torus, Cone and Tube
 * merely prepare input for those two. Flat parts go through Quad, and Extrude fills its two ends
 * with Face. The splines return denser point lists for use as profiles, paths or sections.
 */
#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "bake/kit/shape.h"

namespace bake {
namespace {

using engine::kPi;
using engine::kUp;
using engine::Normalized;

// The point of the unit circle (x, z) at which a round shape has the texture coordinate `u`.
Vec2 Round(float u) {
  // A u of 1 becomes 0, so the last column of a closed shape lands exactly on the first and leaves
  // no crack from rounding. Round(0) is (0, -1) and Round(0.25) is (1, 0).
  const float angle = 2 * kPi * (u < 1 ? u : 0);
  return {std::sin(angle), -std::cos(angle)};
}

// Undoes Sheet's division of the row number by the row count: with 5 entries, v = 0.75 gives 3.
// Rounding absorbs the float error that truncation would turn into the row below.
size_t RowAt(float v, size_t count) { return engine::RoundToInt(v * (count - 1)); }

// The curve passes through the given points, with `steps` samples from each to the next and the
// last point added at the end: 4 points and 3 steps give 10. The end points stand in for their
// missing neighbours. An empty list makes `at` throw.
template <class T>
std::vector<T> CatmullRom(const std::vector<T>& points, int steps) {
  std::vector<T> curve;
  const int last = static_cast<int>(points.size()) - 1;
  for (int i = 0; i < last; ++i) {
    const T a = points[std::max(i - 1, 0)], b = points[i], c = points[i + 1];
    const T d = points[std::min(i + 2, last)];
    for (int step = 0; step < steps; ++step) {
      const float t = 1.f * step / steps;
      curve.push_back(
          b +
          0.5f * t * (c - a + t * (2.f * a - 5.f * b + 4.f * c - d + t * (3.f * (b - c) + d - a))));
    }
  }
  curve.push_back(points.at(last));
  return curve;
}

// Positive when a, b, c turn anticlockwise.
float Turn(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Fills an anticlockwise outline by cutting off its corners one at a time; the face looks along -z.
Shape Face(const std::vector<Vec2>& outline) {
  Shape face;
  for (const Vec2& point : outline) face.mesh.vertices.push_back({{point, 0}, {0, 0, -1}, point});
  std::vector<uint32_t> left(outline.size());
  std::iota(left.begin(), left.end(), 0);
  // After a cut the index still moves on, so cuts spread around the outline instead of fanning out
  // from one corner. Fewer than three points give no triangles.
  for (size_t i = 0, misses = 0; left.size() >= 3; i = (i + 1) % left.size()) {
    const uint32_t a = left[(i + left.size() - 1) % left.size()], b = left[i];
    const uint32_t c = left[(i + 1) % left.size()];
    // The edge from c to a is the new cut, so a point lying on it counts as inside; points on the
    // two existing edges do not block the corner.
    const auto inside = [&](uint32_t other) {
      const Vec2 p = outline[other];
      return other != a && other != b && other != c && Turn(outline[a], outline[b], p) > 0 &&
             Turn(outline[b], outline[c], p) > 0 && Turn(outline[c], outline[a], p) >= 0;
    };
    // The small tolerance lets a straight corner, whose turn is 0, be cut off too; otherwise
    // points along a straight edge could remain until the loop gave up.
    if (Turn(outline[a], outline[b], outline[c]) < -1e-9f || std::ranges::any_of(left, inside)) {
      // More misses in a row than there are corners means that a whole round found nothing to cut,
      // and without this the loop would never end.
      if (++misses > left.size()) throw std::invalid_argument("an outline crosses itself");
      continue;
    }
    // The order is a, c, b, against the outline's direction, to make the face look along -z.
    face.mesh.AddTriangle(a, c, b);
    left.erase(left.begin() + i);
    misses = 0;
  }
  return face;
}

}  // namespace

// Calls `point` once per grid vertex, with u and v from 0 to 1 inclusive, so 4 columns and 2 rows
// make 15 vertices. Both counts must be at least 1, as they are divisors. The upward normals are
// placeholders until the smoothing at the end.
Shape Sheet(int columns, int rows, const std::function<Vec3(float, float)>& point) {
  Shape sheet;
  engine::Mesh& mesh = sheet.mesh;
  for (int row = 0; row <= rows; ++row) {
    for (int column = 0; column <= columns; ++column) {
      const Vec2 uv(1.f * column / columns, 1.f * row / rows);
      mesh.vertices.push_back({point(uv.x, uv.y), kUp, uv});
    }
  }
  const auto add = [&](uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 p = mesh.vertices[a].position, q = mesh.vertices[b].position;
    const Vec3 r = mesh.vertices[c].position;
    // Where a row shrinks to a point, as at a sphere's poles, one triangle of each cell has two
    // equal corners and is dropped; the other still closes the surface.
    if (!engine::Near(p, q) && !engine::Near(q, r) && !engine::Near(r, p))
      mesh.AddTriangle(a, b, c);
  };
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      // A row holds columns + 1 vertices: with 3 columns, row 1 and column 2 give low = 6 and high
      // = 10.
      const uint32_t low = row * (columns + 1) + column, high = low + columns + 1;
      add(low, high, high + 1);
      add(low, high + 1, low + 1);
    }
  }
  return sheet.Smoothed();
}

Shape Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  Shape quad;
  quad.mesh.AddQuad({a, kUp, {0, 0}}, {b, kUp, {0, 1}}, {c, kUp, {1, 1}}, {d, kUp, {1, 0}});
  quad.mesh.ComputeNormals();
  return quad;
}

Shape Panel(float width, float height) {
  const float x = width / 2, y = height / 2;
  return Quad({-x, -y, 0}, {-x, y, 0}, {x, y, 0}, {x, -y, 0});
}

Shape Ground(float width, float depth, int columns, int rows) {
  return Sheet(columns, rows,
               [&](float u, float v) { return Vec3((u - 0.5f) * width, 0, (v - 0.5f) * depth); });
}

// A profile running outwards faces down, as in the bottom cap of Cone, so the ring is turned
// inside out to face up.
Shape Ring(float inner_radius, float outer_radius, int sides) {
  return Lathe({{inner_radius, 0}, {outer_radius, 0}}, sides).InsideOut();
}

Shape Box(Vec3 size) {
  const Shape side = Panel(1, 1).Moved({0, 0, -0.5f});
  return (side.Around(4) + side.Turned({90, 0, 0}) + side.Turned({-90, 0, 0})).Scaled(size);
}

// The absolute value lets the two corners be given in either order on any axis.
Shape Box(Vec3 min, Vec3 max) { return Box(glm::abs(max - min)).Moved((min + max) / 2.f); }

Shape RoundedBox(Vec3 size, float radius, int steps) {
  // A sphere whose eight parts are pulled apart.
  const Vec3 core = size / 2.f - radius;
  // A quarter turn has steps + 1 points because both its ends are kept: neighbouring quarters
  // repeat a direction but belong to different corners, and the gap between those two points
  // becomes a flat side.
  const int quarter = steps + 1;
  std::vector<std::pair<Vec2, Vec2>> round;  // a direction, and the corner it belongs to
  // One entry more than four quarters closes the loop: with 2 steps there are 13, and the last
  // equals the first.
  for (int i = 0; i <= 4 * quarter; ++i) {
    const int part = i / quarter % 4;
    round.emplace_back(Round((part + 1.f * (i % quarter) / steps) / 4),
                       glm::sign(Round((part + 0.5f) / 4)));
  }
  const int rows = 2 * quarter + 1;
  return Sheet(4 * quarter, rows, [&](float u, float v) {
    const int row = engine::RoundToInt(v * rows);
    // The first and last rows are the middles of the bottom and top. The rows between use the
    // first two quarters of `round`, which climb from straight down to straight up.
    if (row == 0 || row == rows) return Vec3(0, (row ? size.y : -size.y) / 2, 0);
    const auto [direction, corner] = round[RowAt(u, round.size())];
    const auto [rise, level] = round[row - 1];
    const Vec2 flat = direction * rise.x * radius + corner * Vec2(core.x, core.z);
    return Vec3(flat.x, rise.y * radius + level.y * core.y, flat.y);
  });
}

Shape Sphere(float radius, int sides) {
  std::vector<Vec2> profile;
  const int rows = std::max(sides / 2, 2);
  for (int row = 0; row <= rows; ++row) profile.push_back(Round(0.5f * row / rows) * radius);
  // The sine of pi is not quite 0 in floats; an exact 0 puts the whole top row on one point.
  profile.back().x = 0;
  return Lathe(profile, sides);
}

Shape Torus(float radius, float thickness, int sides, int tube_sides) {
  std::vector<Vec2> profile;
  for (int i = 0; i <= tube_sides; ++i) {
    profile.push_back(Vec2(radius, 0) + Round(1.f * i / tube_sides) * thickness);
  }
  return Lathe(profile, sides);
}

Shape Cylinder(float radius, float height, int sides) {
  return Cone(radius, radius, height, sides);
}

// The walls and caps are separate Lathes, each smoothed before it is added. The bottom cap runs
// outwards and the top one inwards, so that they face down and up. A radius of 0 needs no cap.
Shape Cone(float bottom_radius, float top_radius, float height, int sides) {
  Shape cone = Lathe({{bottom_radius, 0}, {top_radius, height}}, sides);
  if (bottom_radius > 0) cone += Lathe({{0, 0}, {bottom_radius, 0}}, sides);
  if (top_radius > 0) cone += Lathe({{top_radius, height}, {0, height}}, sides);
  return cone;
}

// A profile point is (distance from the axis, height), and a profile that climbs has its faces
// outside. At least two points are needed, or Sheet would get no rows.
Shape Lathe(const std::vector<Vec2>& profile, int sides) {
  return Sheet(sides, static_cast<int>(profile.size()) - 1, [&](float u, float v) {
    const Vec2 point = profile.at(RowAt(v, profile.size()));
    const Vec2 flat = Round(u) * point.x;
    return Vec3(flat.x, point.y, flat.y);
  });
}

Shape Loft(const std::vector<Section>& sections, int sides) {
  // Each section's frame is the last one's, turned no more than the line turns: nothing twists.
  std::vector<engine::Quat> frames;
  engine::Quat frame = engine::kNoRotation;
  for (size_t i = 0; i < sections.size(); ++i) {
    // The direction at a section is taken from its two neighbours, or from one at the ends.
    const Vec3 along = Normalized(sections[std::min(i + 1, sections.size() - 1)].center -
                                  sections[i > 0 ? i - 1 : 0].center);
    // Straight down has no shortest turn from straight up; keep x where it is.
    if (i == 0 && along.y < 0) frame = engine::Euler(180, 0, 0);
    // When the neighbours share a centre there is no direction, and the last frame is kept.
    if (along != Vec3(0)) frame = engine::FromToRotation(frame * kUp, along) * frame;
    frames.push_back(frame);
  }
  return Sheet(sides, static_cast<int>(sections.size()) - 1, [&](float u, float v) {
    const size_t row = RowAt(v, sections.size());
    const Section& section = sections[row];
    const Vec2 circle = Round(u);
    // Pushes the circle out to the square around it: (0.707, 0.707) becomes (1, 1), while (1, 0)
    // stays. A squareness between 0 and 1 blends the two.
    const Vec2 square = circle / std::max(std::abs(circle.x), std::abs(circle.y));
    const Vec2 flat = engine::Lerp(circle, square, section.squareness) * section.radii;
    return section.center + frames[row] * Vec3(flat.x, 0, flat.y);
  });
}

Shape Tube(const std::vector<Vec3>& path, float radius, int sides) {
  std::vector<Section> sections;
  for (const Vec3& point : path) sections.push_back({point, Vec2(radius)});
  return Loft(sections, sides);
}

Shape Rod(Vec3 from, Vec3 to, float radius, int sides) { return Tube({from, to}, radius, sides); }

Shape Extrude(std::vector<Vec2> outline, float depth) {
  float area = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    // Adds up twice the signed area. For (0, 0), (0, 1), (1, 1) it is -1, which means clockwise,
    // and Face needs the outline anticlockwise.
    area += Turn({0, 0}, outline[i], outline[(i + 1) % outline.size()]);
  }
  if (area < 0) std::ranges::reverse(outline);
  const float z = depth / 2;
  Shape solid = Face(outline).Moved({0, 0, -z}).WithMirrorZ();
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    solid += Quad({a, -z}, {b, -z}, {b, z}, {a, z});
  }
  return solid;
}

std::vector<Vec2> Spline(const std::vector<Vec2>& points, int steps) {
  return CatmullRom(points, steps);
}

std::vector<Vec3> Spline(const std::vector<Vec3>& points, int steps) {
  return CatmullRom(points, steps);
}

std::vector<Section> Spline(const std::vector<Section>& sections, int steps) {
  std::vector<Vec3> centers, forms;
  for (const Section& section : sections) {
    centers.push_back(section.center);
    forms.emplace_back(section.radii, section.squareness);
  }
  centers = CatmullRom(centers, steps);
  forms = CatmullRom(forms, steps);
  std::vector<Section> curve;
  for (size_t i = 0; i < centers.size(); ++i) {
    // The curve can swing below 0 next to a section that closes to a point: radii of 1, 0, 0, 0
    // give -0.0625 halfway between the second and third. A negative radius would turn the section
    // over.
    curve.push_back({centers[i], glm::max(Vec2(forms[i]), 0.f), forms[i].z});
  }
  return curve;
}

std::vector<Vec2> Star(int points, float outer_radius, float inner_radius) {
  std::vector<Vec2> outline;
  for (int i = 0; i < 2 * points; ++i) {
    // The minus sign puts the first tip at the top. Even corners are tips and odd ones notches, so
    // 5 points make 10 corners, 36 degrees apart.
    outline.push_back(-Round(0.5f * i / points) * (i % 2 ? inner_radius : outer_radius));
  }
  return outline;
}

}  // namespace bake
