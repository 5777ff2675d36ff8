#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/math/math.h"
#include "engine/render/bitmap.h"

// Textures from vector art or from a formula. Write one with `bitmap.EncodePng()`.
namespace bake {

// Draws an SVG document to fill the given size, or at its own. Throws when it is malformed.
engine::Bitmap DrawSvg(std::string_view svg, int width = 0, int height = 0);

// Wraps SVG elements in a document of that size.
std::string SvgDocument(int width, int height, std::string_view body);
// "#rrggbb".
std::string SvgColor(engine::Color color);

// Asks for the colour at each pixel's centre; (0, 0) is the bottom left and (1, 1) the top right.
engine::Bitmap DrawFormula(int width, int height,
                           const std::function<engine::Color(engine::Vec2)>& color);

// Smooth noise from 0 to 1 with `cells` bumps each way over the unit square, which it tiles.
float Noise(engine::Vec2 point, int cells, int seed = 0);

}  // namespace bake
