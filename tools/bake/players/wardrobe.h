#pragma once

#include <functional>
#include <string>

#include "bake/bake.h"
#include "bake/players/paint.h"
#include "bake/players/rig.h"

// What the steps that make players and their items have in common.
namespace bake::players {

using engine::kPi;
using engine::Length;
using engine::Lerp;
using engine::Normalized;

inline constexpr Color kWhite = Color::Hex(0xfbfbf7);
inline constexpr Color kBlack = Color::Hex(0x1d1f2b);
inline constexpr Color kGold = Color::Hex(0xf2c14e);

// Files the art of one kind of item where the catalogue looks for it.
class Shelf {
 public:
  Shelf(Output& output, std::string kind) : output_(output), kind_(std::move(kind)) {}

  void Model(const std::string& name, std::string glb);
  void Texture(const std::string& name, const Bitmap& texture);
  void Icon(const std::string& name, const Bitmap& icon);

 private:
  Output& output_;
  std::string kind_;
};

// Adds a job that makes art of that kind on the skeleton. `inputs` is whatever else it reads.
void AddItemJob(Plan& plan, const std::string& kind, const std::string& name,
                std::function<void(const Rig&, Shelf&)> work, const std::string& inputs = "");

// One round of an upright limb: its height, its radius, and how far forward its centre lies.
struct Girth {
  float y;
  float radius;
  float z = 0;
};
// From the bottom up, with level rounds; mapped as a lathe is.
Shape Limb(const std::vector<Girth>& girths, int sides);
// Scales the ink line round a shape: small things want less of it.
Shape Inked(const Shape& shape, float share);

// A right hand on a hanging arm; `puff` thickens it into a glove. Its pieces share no texels.
Shape Hand(float puff);

struct Skin {
  const char* name;
  Color color;
};
inline constexpr Skin kSkins[] = {{"yellow", Color::Hex(0xe3a66e)},
                                  {"white", Color::Hex(0xf8c9ac)},
                                  {"black", Color::Hex(0x8f5a3a)}};

inline constexpr Vec3 kHeadCenter{0, 1.455f, 0.01f};
// The scalp, `lift` metres off it: degrees round from the nose towards +x, and up from the eyes.
Vec3 Scalp(float around, float up, float lift = 0);
// With ears and nose, but no neck.
Shape Head(bool girl);
// The features of "players/FaceN.svg" on a skin.
Bitmap Face(const std::string& svg, Color skin);

}  // namespace bake::players
