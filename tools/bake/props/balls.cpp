// The ball's model, and a texture and a shop icon for each of its designs.

#include <fmt/format.h>

#include <algorithm>

#include "bake/bake.h"
#include "bake/kit/model_file.h"
#include "bake/kit/picture.h"

namespace bake {
namespace {

using engine::Dot;
using engine::kPi;
using engine::Lerp;
using engine::Normalized;

constexpr Color kLeather = Color::Hex(0xfafaf5);
constexpr Color kInk = Color::Hex(0x1b1d2b);

// A design gives the colour in each direction from the ball's centre.
using Design = Color (*)(Vec3);

// From 0 to 1 as `distance` passes zero, over about a texel.
float Past(float distance) { return SmoothStep(-0.008f, 0.008f, distance); }

// Gives 0.5 at -z and 0.75 at +x. The ends 0 and 1 meet at +z, so a design must repeat a whole
// number of times to close there.
float Longitude(Vec3 at) { return std::atan2(at.x, -at.z) / (2 * kPi) + 0.5f; }

// The panels of a truncated icosahedron, each as a plane's normal over its distance.
struct Panels {
  // PanelAt tells a pentagon by its index, so these planes must be added first.
  static constexpr size_t kPentagons = 12;
  std::vector<Vec3> planes;

  Panels() {
    constexpr float kPhi = 1.618034f;
    const auto add = [&](Vec3 direction, int turns, float distance) {
      for (int turn = 0; turn < turns; ++turn) {
        planes.push_back(Normalized(direction) / distance);
        direction = {direction.y, direction.z, direction.x};
      }
    };
    const Vec2 signs[] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    // Four signs times three turns make the 12 pentagons, and the next loop makes 4 * (3 + 2) = 20
    // hexagons. The corners (±1, ±1, ±1) get one turn, because cycling them would repeat planes
    // and PanelAt would see a seam all over those panels.
    for (const Vec2& s : signs) add({0, s.x, s.y * kPhi}, 3, 2.327f);
    for (const Vec2& s : signs) {
      add({0, s.x * kPhi, s.y / kPhi}, 3, 2.267f);
      for (const float z : {-1.f, 1.f}) add({s, z}, 1, 2.267f);
    }
  }
};

struct PanelHit {
  bool pentagon;
  float from_seam;
};

PanelHit PanelAt(Vec3 at) {
  static const Panels panels;
  size_t nearest = 0;
  float first = -1, second = -1;
  for (size_t i = 0; i < panels.planes.size(); ++i) {
    // The reciprocal of the distance to the plane along `at`, so the greatest reach belongs to the
    // plane struck first.
    const float reach = Dot(at, panels.planes[i]);
    // Runs before `first` changes, so that an overtaken leader becomes second: reaches of 0.3, 0.4
    // and 0.35 end as 0.4 and 0.35. On a seam the two are equal.
    second = std::max(second, std::min(first, reach));
    if (reach > first) first = reach, nearest = i;
  }
  return {nearest < Panels::kPentagons, (first - second) * 3.4f};
}

Color Classic(Vec3 at) {
  const auto [pentagon, from_seam] = PanelAt(at);
  return pentagon ? Lerp(Color::Hex(0x8a8fa0), kInk, Past(from_seam - 0.008f))
                  : Lerp(Color::Hex(0x8a8fa0), kLeather, Past(from_seam - 0.016f));
}

Color Beach(Vec3 at) {
  constexpr Color kGores[] = {Color::Hex(0xf0443c), Color::Hex(0xffd21f), Color::Hex(0x2f8bff)};
  const float around = Longitude(at) * 6;
  // Positive over the middle 66 percent of a gore. The colour index jumps at whole numbers, where
  // this is -0.34, so the leather between gores hides the jump.
  const float inside = (0.33f - std::abs(engine::Repeat(around, 1) - 0.5f)) * 2;
  const Color gore = Lerp(kLeather, kGores[engine::FloorToInt(around) % 3], Past(inside));
  return Lerp(gore, kLeather, Past(std::abs(at.y) - 0.95f));
}

// Six sides of three strips each, and a lace.
Color Retro(Vec3 at) {
  const Vec3 size = glm::abs(at);
  // Projects the ball onto a cube: the largest component picks the side, and dividing the other
  // two by it gives coordinates from -1 to 1 on that side.
  const int side = size.x > size.y && size.x > size.z ? 0 : size.y > size.z ? 1 : 2;
  const float across = at[(side + 1) % 3] / size[side], along = at[(side + 2) % 3] / size[side];
  const float from_seam = std::min({std::abs(std::abs(across) - 0.3f),
                                    (1 - std::abs(across)) * 0.6f, (1 - std::abs(along)) * 0.6f});
  const Color hide =
      Lerp(Color::Hex(0xb2652a), Color::Hex(0xd98d45), SmoothStep(0, 0.25f, from_seam));
  // Rungs 0.1 thick, centred on multiples of 0.2, which makes five within the limits, on the -z
  // side alone.
  const bool lace = side == 2 && at.z < 0 && std::abs(across) < 0.2f && std::abs(along) < 0.5f &&
                    engine::Repeat(along + 0.05f, 0.2f) < 0.1f;
  return lace ? Color::Hex(0xfff0d0) : Lerp(Color::Hex(0x5c3015), hide, Past(from_seam - 0.02f));
}

Color Melon(Vec3 at) {
  // Depends on height alone, so the stripes waver together and all nine still close round the
  // ball.
  const float ragged = 0.07f * std::sin(at.y * 19) + 0.04f * std::sin(at.y * 43 + 1);
  const float stripe = std::abs(engine::Repeat(Longitude(at) * 9 + ragged, 1) - 0.5f);
  const Color rind =
      Lerp(Color::Hex(0x14592b), Color::Hex(0xc4ee7a), SmoothStep(0.18f, 0.22f, stripe));
  return Lerp(rind, Color::Hex(0x8a6a2c), Past(std::abs(at.y) - 0.992f));
}

Color Galaxy(Vec3 at) {
  const auto [pentagon, from_seam] = PanelAt(at);
  const float nebula = 0.5f + 0.5f * std::sin(at.x * 3 + std::sin(at.y * 4) * 1.5f + at.z * 2);
  const Color space = Lerp(Color::Hex(0x231a7a), Color::Hex(0xc23fe0), nebula * nebula);
  // Cuts space into cubes a seventh wide, each with one chance of a star at its centre. As cell.x
  // spans 15 values, fewer than 17, no two pairs of x and z share a number. The radius of 0.24
  // keeps a star within its cube.
  const Vec3 cell = glm::floor(at * 7.f);
  const bool star = Noise(Vec2(cell.x + cell.z * 17, cell.y) / 64.f, 64) > 0.45f &&
                    engine::Distance(at * 7.f, cell + 0.5f) < 0.24f;
  const Color panel = pentagon ? Color::Hex(0xffd75e) : star ? kLeather : space;
  return Lerp(Color::Hex(0x6df2ff), panel, Past(from_seam - 0.024f));
}

engine::Bitmap Wrap(Design design) {
  return DrawFormula(512, 256, [&](Vec2 uv) {
    // Has to agree with the way Sphere is mapped. (0.25, 0.5) gives +x, and uv.y runs from the
    // bottom pole to the top.
    const float around = 2 * kPi * uv.x, up = kPi * uv.y;
    return design(
        {std::sin(around) * std::sin(up), -std::cos(up), -std::cos(around) * std::sin(up)});
  });
}

engine::Bitmap Icon(Design design) {
  const engine::Quat tilt = engine::Euler(24, 14, 20);
  const Vec3 to_light = Normalized(Vec3(-0.45f, 0.6f, -0.65f));
  const engine::Bitmap large = DrawFormula(768, 768, [&](Vec2 uv) {
    const Vec2 flat = (uv - 0.5f) / 0.41f;
    const float radius = engine::Length(flat);
    // Outside the ball lies a ring of ink, then clear pixels of the same colour. Returning here
    // also keeps the root below from going negative.
    if (radius >= 1) return kInk.WithAlpha(radius < 1.055f);
    const Vec3 normal(flat, -std::sqrt(1 - radius * radius));
    const float lit = Dot(normal, to_light);
    const Color shade = Lerp(Color{0.68f, 0.71f, 0.84f}, Color(), SmoothStep(0.2f, 0.26f, lit));
    // The design is looked up with the tilted normal but lit with the untilted one, so the tilt
    // turns the pattern and not the light.
    return Lerp(design(tilt * normal) * shade, Color(), 0.45f * SmoothStep(0.955f, 0.965f, lit));
  });
  return large.Resized(256, 256);
}

void Balls(Plan& plan) {
  plan.AddJob("ball", "", [](Output& output) {
    // The model names the Classic texture by path, so the design of that name below must keep it.
    output.Write("AssetToBundle/ShopAssets/Models/Ball/Ball.glb",
                 Glb(Sphere(0.125f, 24), {"NotToBundle/Materials/Skin",
                                          "AssetToBundle/ShopAssets/Textures/Ball/Classic"}));
  });
  const std::pair<std::string, Design> designs[] = {{"Classic", Classic},
                                                    {"Beach", Beach},
                                                    {"Retro", Retro},
                                                    {"Melon", Melon},
                                                    {"Galaxy", Galaxy}};
  for (const auto& entry : designs) {
    // The entry is copied, as `designs` is gone once this function returns.
    plan.AddJob(entry.first + " ball", "", [entry](Output& output) {
      const auto& [name, design] = entry;
      output.Write(fmt::format("AssetToBundle/ShopAssets/Textures/Ball/{}.png", name),
                   Wrap(design).EncodePng());
      output.Write(fmt::format("sprites/Shop/Ball_{}.png", name), Icon(design).EncodePng());
    });
  }
}
BAKE_STEP(Balls);

}  // namespace
}  // namespace bake
