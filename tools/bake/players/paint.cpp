/*
 * Fills triangles with computed colours in two settings, both built on ForEachTriangle and Scan.
 * Dye lays a shape out by its texture coordinates and asks a pattern for the colour at the
 * matching point in space; Finish then fills what is left and returns the texture. DrawIcon
 * instead turns the shapes, scales them to pixels and draws them through an Easel, whose depth
 * buffer is shared by everything in the picture.
 */
#include "bake/players/paint.h"

#include <algorithm>
#include <span>

namespace bake::players {
namespace {

using engine::Dot;
using engine::Lerp;
using engine::Normalized;
using engine::Rgba8;

constexpr int kIconSide = 256;
constexpr int kOversampling = 3;
constexpr Color kInk = Color::Hex(0x14122a);

// Calls `visit(x, y, weights)` for each pixel whose centre is in the triangle.
template <class Visit>
void Scan(Vec2 a, Vec2 b, Vec2 c, const Bitmap& within, Visit visit) {
  const auto cross = [](Vec2 p, Vec2 q) { return p.x * q.y - p.y * q.x; };
  // Signed, so that dividing by it gives the same weights for either winding.
  const float area = cross(b - a, c - a);
  if (area == 0) return;
  const glm::ivec2 low = glm::max(glm::ivec2(glm::min(a, glm::min(b, c))), 0);
  const glm::ivec2 high = glm::min(glm::ivec2(glm::max(a, glm::max(b, c))),
                                   glm::ivec2(within.Width() - 1, within.Height() - 1));
  for (int y = low.y; y <= high.y; ++y) {
    for (int x = low.x; x <= high.x; ++x) {
      const Vec2 p(x + 0.5f, y + 0.5f);
      const float near_b = cross(p - a, c - a) / area, near_c = cross(b - a, p - a) / area;
      // The slack keeps cracks from opening where rounding puts a pixel centre just outside both
      // triangles on an edge; such a pixel may be visited twice.
      if (std::min({near_b, near_c, 1 - near_b - near_c}) < -1e-4f) continue;
      visit(x, y, Vec3(1 - near_b - near_c, near_b, near_c));
    }
  }
}

template <class Visit>
void ForEachTriangle(const Shape& shape, Visit visit) {
  const auto& vertices = shape.mesh.vertices;
  const auto& indices = shape.mesh.indices;
  for (size_t i = 0; i < indices.size(); i += 3) {
    visit(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]);
  }
}

Color Sample(const Bitmap& texture, Vec2 uv) {
  // Texel centres lie at halves: 0.5 across 256 texels gives 127.5, an equal mix of 127 and 128.
  // At 0 the cell is -1, so Pixel is asked for a texel one step outside.
  const Vec2 at = uv * Vec2(texture.Width(), texture.Height()) - 0.5f;
  const glm::ivec2 cell = glm::floor(at);
  const auto row = [&](int y) {
    return Lerp(texture.Pixel(cell.x, y), texture.Pixel(cell.x + 1, y), at.x - cell.x);
  };
  return Lerp(row(cell.y), row(cell.y + 1), at.y - cell.y);
}

Color Shaded(Color color, Vec3 normal) {
  const float lit = Dot(normal, Normalized(Vec3(-0.45f, 0.6f, -0.65f)));
  const Color light = Lerp(Color{0.72f, 0.72f, 0.84f}, Color(), SmoothStep(0.2f, 0.32f, lit));
  // A normal towards the viewer has z = -1 and gets no rim. One pointing straight up, (0, 1, 0),
  // gets all of it.
  const float rim = SmoothStep(0.55f, 0.8f, 1 + normal.z) * (0.5f + 0.5f * normal.y);
  return Lerp(color * light, Color(), 0.22f * rim).WithAlpha(1);
}

// A picture with depth, for shapes whose positions are in pixels.
class Easel {
 public:
  explicit Easel(int side)
      : picture_(side, side, Rgba8::From(kInk.WithAlpha(0))),
        depth_(static_cast<size_t>(side) * side, engine::kInfinity) {}

  template <class Shader>
  void Draw(const Shape& shape, Shader shader) {
    ForEachTriangle(shape, [&](const Vertex& a, const Vertex& b, const Vertex& c) {
      // Drops triangles that face away or are seen edge-on. DrawIcon's outline depends on this.
      if (engine::Cross(b.position - a.position, c.position - a.position).z >= 0) return;
      Scan(a.position, b.position, c.position, picture_, [&](int x, int y, Vec3 w) {
        const float depth = Dot(w, Vec3(a.position.z, b.position.z, c.position.z));
        float& nearest = depth_[static_cast<size_t>(y) * picture_.Width() + x];
        if (depth >= nearest) return;
        nearest = depth;
        picture_.SetPixel(x, y,
                          shader(a.uv * w.x + b.uv * w.y + c.uv * w.z,
                                 Normalized(a.normal * w.x + b.normal * w.y + c.normal * w.z)));
      });
    });
  }

  const Bitmap& Picture() const { return picture_; }

 private:
  Bitmap picture_;
  std::vector<float> depth_;
};

}  // namespace

Dye& Dye::Paint(const Shape& shape, const Pattern& pattern) {
  const Vec2 size(pixels_.Width(), pixels_.Height());
  ForEachTriangle(shape, [&](const Vertex& a, const Vertex& b, const Vertex& c) {
    Scan(a.uv * size, b.uv * size, c.uv * size, pixels_, [&](int x, int y, Vec3 w) {
      pixels_.SetPixel(x, y, pattern(a.position * w.x + b.position * w.y + c.position * w.z));
    });
  });
  return *this;
}

Bitmap Dye::Finish(Color ground) {
  // Has to come before the loop, which leaves no empty pixel to bleed into.
  pixels_.BleedEdges(6);
  for (Rgba8& pixel : std::span(pixels_.Row(0), pixels_.Width() * pixels_.Height())) {
    if (pixel == Rgba8()) pixel = Rgba8::From(ground);
    pixel.a = 255;
  }
  return pixels_;
}

Color Over(Color cloth, Color ink, float distance) {
  return Lerp(ink, cloth, SmoothStep(-0.0014f, 0.0014f, distance));
}

float Bands(float value, float period, float width) {
  // With period 1 and width 0.2, a value of 0.95 gives -0.05, inside the band round 1, and 1.5
  // gives 0.4.
  return std::abs(engine::Repeat(value + period / 2, period) - period / 2) - width / 2;
}

float StarDistance(Vec2 from_center, float radius) {
  // The angle to the nearest of five points, 0 to 36 degrees, folds the star into half a point
  // with one straight edge. The result is the distance to that edge's line: 0 at the tip, -0.39 of
  // the radius at the centre, and 0 again in the notches, about 0.46 of the radius out.
  const float off_point = Bands(std::atan2(from_center.x, from_center.y), 0.4f * engine::kPi, 0);
  const Vec2 folded = engine::Length(from_center) * Vec2(std::sin(off_point), std::cos(off_point));
  return Dot(folded - Vec2(0, radius), Vec2(0.92f, 0.39f));
}

Bitmap DrawIcon(const std::vector<Exhibit>& exhibits, float yaw, float pitch, float roll) {
  constexpr int kSide = kIconSide * kOversampling;
  constexpr float kFill = 0.86f;
  constexpr float kOutline = 0.015f * kSide;

  std::vector<Shape> turned;
  engine::Bounds bounds;
  for (const Exhibit& exhibit : exhibits) {
    // The half turn brings the front, +z, round to the viewer at -z. Yaw comes first, about the
    // shape's own axis; roll comes last, in the plane of the picture.
    turned.push_back(
        exhibit.shape.Turned({0, 180 + yaw, 0}).Turned({-pitch, 0, 0}).Turned({0, 0, roll}));
    for (const Vertex& vertex : turned.back().mesh.vertices) bounds.Include(vertex.position);
  }
  const float scale = kFill * kSide / std::max(bounds.Size().x, bounds.Size().y);

  Easel easel(kSide);
  for (size_t i = 0; i < exhibits.size(); ++i) {
    const Shape shape = turned[i].Moved(-bounds.Center()).Scaled(scale).Moved(Vec3(kSide / 2));
    const Shape hull = shape.Edited([](Vertex& vertex) {
      // A vertex's alpha scales its outline: 255 gives 11.5 pixels here, about 3.8 once shrunk by
      // three, and 0 gives none.
      vertex.position += vertex.normal * (kOutline * vertex.color.a / 255);
    });
    // Inside out, the swollen hull shows just its far side, which the shape covers except for a
    // ring round the silhouette.
    easel.Draw(hull.InsideOut(), [](Vec2, Vec3) { return kInk; });
    easel.Draw(shape, [&](Vec2 uv, Vec3 normal) {
      return Shaded(Sample(exhibits[i].texture, uv), normal);
    });
  }
  return easel.Picture().Resized(kIconSide, kIconSide);
}

}  // namespace bake::players
