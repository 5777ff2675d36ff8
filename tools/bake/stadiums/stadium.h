#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bake/bake.h"
#include "bake/kit/shape.h"
#include "engine/core/random.h"

// The three stadiums. The match camera looks along +z from (x, 15, -20 to -38), so the far side
// gets the detail and the near side stays low. Nothing may stand between x 28 and 32.
namespace bake::stadiums {

inline constexpr float kGoalLineX = 25.75f;
inline constexpr float kTouchLineZ = 13;
inline constexpr float kBoardsX = 35.94f;
inline constexpr float kBoardsZ = 14.6f;
// Below the blob shadows, which lie at -0.01.
inline constexpr float kGroundY = -0.03f;

constexpr Color Hex(uint32_t rgb) { return Color::Hex(rgb); }
constexpr Color Shade(Color color, float light) { return color * Color{light, light, light, 1}; }

inline constexpr Color kNavy = Hex(0x17265c);
inline constexpr Color kBlue = Hex(0x2f8bff);
inline constexpr Color kRed = Hex(0xf0443c);
inline constexpr Color kYellow = Hex(0xffdd12);
inline constexpr Color kChalk = Hex(0xf7f7f2);

// A stadium's shapes, by how they are drawn.
struct Stadium {
  Shape turf;
  Shape scenery;  // lit, in vertex colours
  Shape lamps;    // unlit
  Shape glow;     // halos that add their light
  Shape flags;    // cloth that flutters by its vertices' alpha
  Shape fence;    // wire mesh, mapped in cells
  Shape signs;    // mapped into the sheet of signs
  Shape crowd;
};

Stadium StreetCage();
Stadium TownGround();
Stadium Arena();

// The pitch and the ground out to the boards, in vertex colours. `mowing` gives the colour of the
// patch that is `column` bands along and `row` bands across, and `wear` how bare the goalmouths
// are.
Shape Turf(const std::function<Color(int column, int row)>& mowing, float wear);
// The ground from the boards out to `reach` metres beyond them, in steps that each have a colour.
struct GroundBand {
  float reach;
  Color color;
};
Shape Surroundings(const std::vector<GroundBand>& bands);
Shape PitchLines();
Shape GoalFrame();
// The boards' faces for one of their two textures, and what holds them up.
Shape BoardFaces(int texture);
Shape BoardBacks(Color color);
void AddCornerFlags(Stadium& stadium);

// Textures.
void WriteGrass(Output& output);
void WriteFans(Output& output);
void WriteBoards(Output& output);
void WriteSigns(Output& output);
void WriteSkies(Output& output);

// The sheet of signs holds one banner, 8 to 1, for each of these.
enum class Sign {
  kCafe,
  kPizza,
  kRecords,
  kBarber,
  kTownName,
  kArenaName,
  kHomeFans,
  kAwayFans,
  kCount
};
Shape SignPanel(Sign sign, float width);

// The sheet of fans has this many, in two rows, and the same again cheering above them.
inline constexpr int kFanColumns = 16;
inline constexpr int kFanCount = 2 * kFanColumns;
inline constexpr int kFansOfOneSide = 10;  // first the blue ones, then the red, then the rest

}  // namespace bake::stadiums
