/*
 * Turns the settings of Image and TextureImage into triangles in the object's local space.
 * Image::Build depends on its order: the rectangle is snapped to pixels, then come shadow, face,
 * gradient, stripes and border, and a clockwise or anticlockwise fill cuts the result last. Most
 * helpers append to the mesh, but KeepInside and KeepSector replace its whole contents with a
 * clipped copy.
 */
#include "engine/canvas/image.h"

#include <algorithm>

#include "engine/canvas/drawing/canvas_mesh.h"
#include "engine/render/texture.h"
#include "engine/scene/fields.h"

namespace engine {

ENGINE_COMPONENT(Image);
ENGINE_COMPONENT(TextureImage);

namespace {

Rect Snapped(const CanvasMesh& mesh, const Rect& area) {
  // The far corner is snapped from the already snapped near one, so rectangles of equal size keep
  // equal size in pixels wherever they lie.
  const Vec2 min = mesh.Snap(area.min);
  // A hairline keeps its one pixel.
  const Vec2 thinnest = glm::min(glm::sign(area.Size()), Vec2(1)) / mesh.pixel_scale;
  return {min, glm::max(mesh.Snap(min + area.Size()), min + thinnest)};
}

float AspectOf(const Sprite& sprite) {
  return static_cast<float>(sprite.Picture()->Width()) /
         static_cast<float>(sprite.Picture()->Height());
}

Rect Fitted(const Rect& area, Vec2 proportions) {
  const Vec2 scale = area.Size() / proportions;
  // The smaller scale lets the whole picture fit. In an area of 200 by 100 a square picture
  // becomes 100 by 100, centered.
  const Vec2 half = proportions * std::min(scale.x, scale.y) / 2.f;
  return {area.Center() - half, area.Center() + half};
}

void AddPicture(CanvasMesh& mesh, const Rect& area, float radius, Color color, const Rect& uv) {
  if (radius <= 0) return mesh.AddQuad(area, color, uv);
  // Rounded shapes are made without a use for the picture, so the new vertices get their place in
  // it from their position; earlier vertices are left alone.
  const size_t first = mesh.vertices.size();
  mesh.AddRounded(area, radius, color);
  for (CanvasVertex& vertex : std::span(mesh.vertices).subspan(first)) {
    vertex.uv = uv.min + (vertex.position - area.min) / area.Size() * uv.Size();
  }
}

void Shade(std::span<CanvasVertex> vertices, const Rect& area, Color from, Color to,
           float degrees) {
  // Points from `from` to `to`: down at 0 degrees, right at 90. The length is the rectangle's
  // extent along that way, so its outermost corners get exactly the two colors. At 0 degrees and a
  // height of 100, the top edge gives 0.5 - 50 / 100 = 0. The result multiplies the vertex color,
  // which keeps the tint and alpha.
  const Vec2 way(std::sin(degrees * kDegToRad), -std::cos(degrees * kDegToRad));
  const float length = Dot(glm::abs(way), area.Size());
  for (CanvasVertex& vertex : vertices) {
    vertex.color =
        vertex.color * Lerp(from, to, 0.5f + Dot(way, vertex.position - area.Center()) / length);
  }
}

Rect FilledPart(Rect area, FillMode mode, float amount) {
  // Filled to 0.25 rightwards, a width of 200 loses 150 from its right side. The two round modes
  // match no line and keep the whole area.
  const Vec2 empty = area.Size() * (1 - amount);
  if (mode == FillMode::kRight) area.max.x -= empty.x;
  if (mode == FillMode::kLeft) area.min.x += empty.x;
  if (mode == FillMode::kUp) area.max.y -= empty.y;
  if (mode == FillMode::kDown) area.min.y += empty.y;
  return area;
}

void KeepInside(CanvasMesh& mesh, const Rect& area) {
  // The copy is the source for clipping while the mesh is emptied and filled again.
  const CanvasMesh whole = mesh;
  mesh.vertices.clear();
  mesh.indices.clear();
  mesh.AddClipped(whole, std::array<HalfPlane, 4>{{{{1, 0}, area.max.x},
                                                   {{-1, 0}, -area.min.x},
                                                   {{0, 1}, area.max.y},
                                                   {{0, -1}, -area.min.y}}});
}

void KeepSector(CanvasMesh& mesh, Vec2 center, float turns, float sense) {
  const CanvasMesh whole = mesh;
  mesh.vertices.clear();
  mesh.indices.clear();
  const auto before = [&](float turn, float side) {
    // Turns start at the top, and `sense` mirrors them for going anticlockwise. A `side` of -1
    // keeps what comes after the turn and 1 what comes before it.
    const Vec2 normal = Vec2(sense * std::cos(turn * 2 * kPi), -std::sin(turn * 2 * kPi)) * side;
    return HalfPlane{normal, Dot(normal, center)};
  };
  // Each half turn is convex.
  for (float start = 0; start < turns; start += 0.5f) {
    // Two half planes can bound at most half a turn, so 0.75 is cut in two passes, 0 to 0.5 and
    // 0.5 to 0.75.
    mesh.AddClipped(whole, std::array{before(start, -1), before(std::min(turns, start + 0.5f), 1)});
  }
}

void AddStripes(CanvasMesh& mesh, const Rect& area, float radius, float opacity) {
  constexpr float kWidth = 26, kPitch = 52, kSlant = 0.3f;
  const Vec2 normal = Normalized(Vec2(1, -kSlant));
  CanvasMesh shape;
  shape.pixel_scale = mesh.pixel_scale;
  shape.AddRounded(area, radius, colors::kWhite.WithAlpha(opacity));
  const float rim = 1 / mesh.pixel_scale;
  for (float left = Dot(normal, area.max) + kWidth; left > Dot(normal, area.Center()) + kWidth;
       left -= kPitch) {
    // Three bands make a stripe, with a rim one pixel wide on either side. The cuts put vertices
    // on the rims' edges, where the alpha set below runs from 0 to full.
    const std::array edges{left - rim, left, left + kWidth, left + kWidth + rim};
    const size_t first = mesh.vertices.size();
    for (int i = 0; i < 3; ++i)
      mesh.AddClipped(shape,
                      std::array<HalfPlane, 2>{{{-normal, -edges[i]}, {normal, edges[i + 1]}}});
    for (CanvasVertex& vertex : std::span(mesh.vertices).subspan(first)) {
      const float at = Dot(normal, vertex.position);
      vertex.color.a *= Clamp01(std::min(at - edges[0], edges[3] - at) / rim);
    }
  }
}

}  // namespace

void Graphic::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, color, blocks); }

void Image::DescribeFields(FieldList& fields) {
  Graphic::DescribeFields(fields);
  ENGINE_FIELDS(fields, sprite, stretch, sprite_only, fill_amount, fill_mode, radius, gradient,
                gradient_angle, border, border_color, hollow, softness, shadow, shadow_offset,
                shadow_blur, stripes);
}

// Follows from the current height, so the height has to be settled first.
float Image::PreferredWidth() const { return sprite ? GetRect().Height() * AspectOf(sprite) : 0; }

float Image::PreferredHeight(float width) const { return sprite ? width / AspectOf(sprite) : 0; }

void Image::Build(CanvasMesh& mesh) {
  Rect area = GetRect().LocalRect();
  if (fill_amount <= 0 || area.Width() <= 0 || area.Height() <= 0 || (sprite_only && !sprite))
    return;
  const float amount = Clamp01(fill_amount);
  const float opacity = Clamp01(color.a);
  const Color face{Clamp01(color.r), Clamp01(color.g), Clamp01(color.b), opacity};
  const bool round = fill_mode == FillMode::kClockwise || fill_mode == FillMode::kAnticlockwise;
  // The gradient spans the unfilled rectangle, so a half-full bar shows part of the colors instead
  // of squeezing them all in.
  const Rect whole = area;

  if (sprite) {
    const Shared<Texture> picture = sprite.Picture();
    area = Snapped(mesh, stretch ? area : Fitted(area, Vec2(picture->Width(), picture->Height())));
    mesh.Use(sprite.PictureFor(area.Size() * mesh.detail_scale));
    AddPicture(mesh, area, radius, face, {{0, 0}, {1, 1}});
    // The picture is cut after it is laid out; shrinking its area would squash it.
    if (amount < 1 && !round) KeepInside(mesh, FilledPart(area, fill_mode, amount));
  } else {
    // A bar keeps its rounded end as it fills.
    area = Snapped(mesh, FilledPart(area, fill_mode, amount));
    if (shadow.a > 0) {
      const Rect cast =
          Grown({area.min + shadow_offset, area.max + shadow_offset}, shadow_blur / 2);
      mesh.AddRounded(cast, radius + shadow_blur / 2, shadow.WithAlpha(shadow.a * opacity),
                      shadow_blur);
      // Moves the start of the face past the shadow, which the gradient then leaves alone.
      mesh.first_face_vertex = mesh.vertices.size();
    }
    hollow ? mesh.AddRing(area, radius, border, face)
           : mesh.AddRounded(area, radius, face, softness);
  }
  if (gradient.size() >= 2) {
    Shade(std::span(mesh.vertices).subspan(mesh.first_face_vertex), whole, gradient[0], gradient[1],
          gradient_angle);
  }
  if (!sprite && stripes > 0) AddStripes(mesh, area, radius, stripes * opacity);
  // Added after the gradient, so the border keeps its own color and lies over the stripes.
  if (!sprite && !hollow && border > 0)
    mesh.AddRing(area, radius, border, border_color.WithAlpha(border_color.a * opacity));
  // Comes last so that shadow, stripes and border are cut along with the face.
  if (amount < 1 && round)
    KeepSector(mesh, area.Center(), amount, fill_mode == FillMode::kClockwise ? 1 : -1);
}

void TextureImage::DescribeFields(FieldList& fields) {
  Graphic::DescribeFields(fields);
  ENGINE_FIELDS(fields, texture, radius);
  fields.Add("uv_min", uv.min);
  fields.Add("uv_max", uv.max);
}

void TextureImage::Build(CanvasMesh& mesh) {
  if (!texture) return;
  mesh.Use(texture);
  // The texture is stretched over the rectangle whatever its proportions.
  AddPicture(mesh, Snapped(mesh, GetRect().LocalRect()), radius, color, uv);
}

}  // namespace engine
