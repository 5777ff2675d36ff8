#pragma once

#include <functional>
#include <vector>

#include "bake/kit/shape.h"
#include "engine/render/bitmap.h"

namespace bake::players {

using engine::Bitmap;

// The colour at a point of a surface.
using Pattern = std::function<Color(Vec3)>;

// Paints a texture through the shapes that wear it, so that a pattern is a formula in space and
// runs on across the seams.
class Dye {
 public:
  Dye(int width, int height) : pixels_(width, height) {}

  Dye& Paint(const Shape& shape, const Pattern& pattern);
  // `ground` fills what no shape uses, which shows from far away.
  Bitmap Finish(Color ground);

 private:
  Bitmap pixels_;
};

// `ink` where `distance`, in metres, is below zero; `cloth` elsewhere.
Color Over(Color cloth, Color ink, float distance);
// Signed distances: to bands of that width round every multiple of `period`, and to a star.
float Bands(float value, float period, float width);
float StarDistance(Vec2 from_center, float radius);

struct Exhibit {
  Shape shape;
  Bitmap texture;
};

// A shop icon: the exhibits, shaded and outlined as in the game, filling a clear square. With no
// `turn` they face the viewer; a positive pitch shows their top.
Bitmap DrawIcon(const std::vector<Exhibit>& exhibits, float yaw, float pitch, float roll = 0);

}  // namespace bake::players
