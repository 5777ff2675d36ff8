#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/mesh.h"

// Modelling in code. Shapes are values: make one, move and paint copies of it, and add them up.
//
//   const Shape leg = Cylinder(0.03f, 0.45f).Moved({0.2f, 0, 0});
//   const Shape stool = leg.Around(3).Painted(kOak) + Cylinder(0.25f, 0.05f).Moved({0, 0.45f, 0});
//
// Units are metres and degrees, in the game's left-handed space.
namespace bake {

using engine::Color;
using engine::Mat4;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;
using engine::Vertex;

// A bone's share of a vertex. `bone` is a node of the model; the shares need not sum to one.
struct Influence {
  int bone;
  float weight;
};

class [[nodiscard]] Shape {
 public:
  engine::Mesh mesh;

  Shape& operator+=(const Shape& other);
  friend Shape operator+(Shape a, const Shape& b) { return std::move(a += b); }

  Shape Transformed(const Mat4& matrix) const;
  Shape Moved(Vec3 offset) const;
  // Pitch, yaw and roll, about the origin.
  Shape Turned(Vec3 degrees) const;
  Shape Scaled(Vec3 factors) const;
  Shape Scaled(float factor) const { return Scaled(Vec3(factor)); }
  // Itself and its reflection in x, or in z.
  Shape WithMirrorX() const { return *this + Scaled({-1, 1, 1}); }
  Shape WithMirrorZ() const { return *this + Scaled({1, 1, -1}); }
  // `count` copies, evenly round the y axis.
  Shape Around(int count) const;
  // `count` copies, each `step` on from the last.
  Shape Repeated(int count, Vec3 step) const;
  // Moves every vertex, and smooths the normals anew.
  Shape Deformed(const std::function<Vec3(Vec3)>& move) const;
  Shape Edited(const std::function<void(Vertex&)>& edit) const;
  // Only the triangles whose centres pass.
  Shape Where(const std::function<bool(Vec3)>& keep) const;

  // Vertex colours multiply the texture. On a toon shape alpha scales the outline.
  Shape Painted(Color color) const;
  Shape Painted(const std::function<Color(const Vertex&)>& color) const;
  // Squeezes the texture coordinates from the unit square into `area`.
  Shape Mapped(Rect area) const;
  // Takes the colour of one point of the texture all over.
  Shape Mapped(Vec2 point) const { return Mapped(Rect{point, point}); }
  Shape Mapped(const std::function<Vec2(const Vertex&)>& uv) const;

  // Shares normals between vertices that meet at less than `crease` degrees; outlines need 180.
  Shape Smoothed(float crease = 180) const;
  Shape Faceted() const;
  Shape InsideOut() const;
  Shape TwoSided() const { return *this + InsideOut(); }

  // Skinning. Every shape that is added to a skinned one needs bones too.
  Shape BoundTo(int bone) const;
  // Keeps the four strongest influences.
  Shape Weighted(const std::function<std::vector<Influence>(Vec3)>& influences) const;
};

// The general surface: a grid of `columns` by `rows` cells over (u, v) from 0 to 1, which are also
// its texture coordinates. Its front is the side from which u runs right and v up. Seams are
// smooth.
Shape Sheet(int columns, int rows, const std::function<Vec3(float u, float v)>& point);

// Seen from the front: bottom left, top left, top right, bottom right.
Shape Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);
// Upright, centred, facing -z.
Shape Panel(float width, float height);
// Flat, centred, facing up.
Shape Ground(float width, float depth, int columns = 1, int rows = 1);
// Flat, facing up; u runs round and v outwards.
Shape Ring(float inner_radius, float outer_radius, int sides = 32);

// These are centred on the origin.
Shape Box(Vec3 size);
Shape Box(Vec3 min, Vec3 max);
Shape RoundedBox(Vec3 size, float radius, int steps = 3);
// u runs round from the back (-z) through +x, the front (+z, at 0.5) and -x; v runs up.
Shape Sphere(float radius, int sides = 16);
Shape Torus(float radius, float thickness, int sides = 24, int tube_sides = 8);

// These stand on the origin.
Shape Cylinder(float radius, float height, int sides = 12);
Shape Cone(float bottom_radius, float top_radius, float height, int sides = 12);
// Turns a profile of (radius, height) points, from the bottom up, round the y axis. Mapped as a
// sphere is, with v in even steps from point to point.
Shape Lathe(const std::vector<Vec2>& profile, int sides = 16);

// A cross-section of a limb or a hull: an ellipse, or with more `squareness` a rounded box.
struct Section {
  Vec3 center;
  Vec2 radii;            // for an upright loft, along x and z
  float squareness = 0;  // 0 to 1
};
// Skins sections that stand square to the line through their centres. Mapped as a lathe is. A
// first or last section with zero radii closes that end.
Shape Loft(const std::vector<Section>& sections, int sides = 12);
// Open at both ends.
Shape Tube(const std::vector<Vec3>& path, float radius, int sides = 8);
Shape Rod(Vec3 from, Vec3 to, float radius, int sides = 6);
// An outline in the xy plane, which must not cross itself, made `depth` thick about z = 0.
Shape Extrude(std::vector<Vec2> outline, float depth);

// A smooth curve through the points, with `steps` pieces between each two.
std::vector<Vec2> Spline(const std::vector<Vec2>& points, int steps = 4);
std::vector<Vec3> Spline(const std::vector<Vec3>& points, int steps = 4);
std::vector<Section> Spline(const std::vector<Section>& sections, int steps = 4);
// The outline of a star that points up.
std::vector<Vec2> Star(int points, float outer_radius, float inner_radius);

// 0 before `from`, 1 after `to`, and smooth between; for weights and gradients.
float SmoothStep(float from, float to, float value);

}  // namespace bake
