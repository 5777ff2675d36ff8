#pragma once

#include "bake/stadiums/stadium.h"

// The pieces that stadiums are built from. Each stands on the origin and faces -z.
namespace bake::stadiums {

using engine::Random;

// The front edge of a stand, from left to right as the pitch sees it.
struct EdgePoint {
  Vec3 position;
  Vec3 outwards;
};
using Edge = std::vector<EdgePoint>;

Edge StraightEdge(Vec3 left, Vec3 right);
// All the way round the pitch.
Edge RoundedEdge(float half_length, float half_width, float corner_radius);
// Points `spacing` apart, or a little more, along the line `out` metres behind the edge.
Edge Spaced(const Edge& edge, float out, float spacing);
// Puts a shape that faces -z at that point, facing the pitch.
Shape PlacedAt(const Shape& shape, const EdgePoint& point, float height = 0);

// Drags a profile of (metres out, height) points along the edge; it shows its left-hand side.
Shape Sweep(const Edge& edge, const std::vector<Vec2>& profile, Color color);

struct Terrace {
  Vec2 start{0, 0};  // metres behind the edge, and height, of the first row
  int rows = 6;
  Vec2 step{0.9f, 0.5f};
  Color concrete = Hex(0xb9bcc6);
  Color seats = kBlue;
  float fullness = 0.9f;
  float light = 0.92f;  // on the fans of the front row; it fades to `back_light`
  float back_light = 0.92f;
  int seats_between_aisles = 18;
  bool side_walls = true;

  Vec2 Top() const { return start + step * static_cast<float>(rows); }
};
void AddTerrace(Stadium& stadium, const Edge& edge, const Terrace& terrace, Random& random);
// People on their feet. Add those further from the pitch first.
void AddStandingFans(Stadium& stadium, const Edge& edge, Vec2 place, float fullness,
                     Random& random);
// A large flag on a pole, as fans wave them.
void AddFlag(Stadium& stadium, Vec3 foot, float height, Color field, Color stripe);
void AddBunting(Stadium& stadium, Vec3 from, Vec3 to, float sag);
void AddHalo(Stadium& stadium, const EdgePoint& at, float height, float size, Color color);

Shape Tree(float height, Color leaves, Random& random);
Shape Bush(float size, Color leaves, Random& random);
Shape Dugout(Color color);
Shape Van(Color color);
// A head of `columns` by `rows` lamps, tilted down at the pitch.
void AddFloodlight(Stadium& stadium, const EdgePoint& at, float height, int columns, int rows);

}  // namespace bake::stadiums
