#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/shared.h"
#include "engine/math/color.h"
#include "engine/math/math.h"

namespace engine {

class Texture;

struct CanvasVertex {
  Vec2 position{0};
  Vec2 uv{0};
  Color color;
};

// The points p with Dot(normal, p) <= limit.
struct HalfPlane {
  Vec2 normal;
  float limit;
};

// The triangles of one graphic, in its local space. Edges are smoothed by a thin fading rim of
// triangles, so one plain shader draws everything, which suits a software rasteriser.
class CanvasMesh {
 public:
  // Indices from `first` to the next run use this texture, or none.
  struct Run {
    Shared<Texture> texture;
    size_t first;
  };

  std::vector<CanvasVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<Run> runs;
  // Vertices before this one are shadow or outline, which effects leave alone.
  size_t first_face_vertex = 0;

  // Pixels to a unit: as the object is scaled now, and as pictures and glyphs should be prepared.
  float pixel_scale = 1;
  float detail_scale = 1;
  // Whether a unit is exactly `detail_scale` upright pixels, and if so where the origin is.
  bool on_pixel_grid = false;
  Vec2 origin_pixel{0};

  void Clear();
  void Use(const Shared<Texture>& texture);
  // The nearest pixel corner, when on the grid.
  Vec2 Snap(Vec2 point) const;

  // Corners run top left, top right, bottom right, bottom left.
  void AddQuad(const Rect& area, Color color, const Rect& uv = {});
  // `softness` is the width of the fade inside the edge.
  void AddRounded(const Rect& area, float radius, Color color, float softness = 0);
  void AddRing(const Rect& area, float radius, float width, Color color);
  // Adds what of `shape` lies inside all the half planes.
  void AddClipped(const CanvasMesh& shape, std::span<const HalfPlane> planes);

 private:
  struct Contour {
    float inset;
    float opacity;
  };
  void AddContours(const Rect& area, float radius, Color color, std::span<const Contour> contours,
                   bool filled);
};

}  // namespace engine
