// Boots, gloves and pads, which are part of the body; cloaks and shells, which hang on its back.

#include "bake/kit/picture.h"
#include "bake/players/wardrobe.h"

namespace bake::players {
namespace {

using std::abs;

// `motif` gives the signed distance to the accent colour.
struct Design {
  // Also the name of the texture and, for items with icons, of the icon.
  const char* name;
  // `At` mixes main and accent; `detail` is left to the texture functions, for laces, soles and
  // the like.
  uint32_t main, accent, detail;
  // Negative inside the accent. So std::min joins two motifs, std::max keeps their overlap, and
  // abs(d) - w draws a stripe 2w wide along the line where d is 0. A plain function pointer takes
  // lambdas without captures and lets the tables be constexpr.
  float (*motif)(Vec3);

  Color At(Vec3 at) const { return Over(Color::Hex(main), Color::Hex(accent), motif(at)); }
};

// The height of the flat sole. Boot, the studs and the painted edge of the sole are all measured
// from it.
constexpr float kSoleY = 0.012f;

Shape Boot() {
  // Runs from heel to toe along z, and the sections without radius close both ends.
  const Shape upper = Loft({{{0, 0.06f, -0.082f}, Vec2(0)},
                            {{0, 0.06f, -0.07f}, {0.042f, 0.05f}, 0.25f},
                            {{0, 0.06f, -0.02f}, {0.06f, 0.066f}, 0.3f},
                            {{0, 0.06f, 0.05f}, {0.064f, 0.064f}, 0.25f},
                            {{0, 0.052f, 0.12f}, {0.07f, 0.049f}, 0.3f},
                            {{0, 0.047f, 0.18f}, {0.06f, 0.042f}, 0.25f},
                            {{0, 0.043f, 0.215f}, {0.036f, 0.03f}, 0.15f},
                            {{0, 0.041f, 0.226f}, Vec2(0)}},
                           10);
  // The last ring has no radius and lies slightly lower, so the collar folds inwards and is closed
  // on top.
  const Shape ankle = Limb({{0.08f, 0.06f, -0.004f}, {0.135f, 0.058f}, {0.132f, 0}}, 8);
  // Presses whatever hangs below the sole up to it: at z = 0.05 the upper would reach down to
  // -0.004 and ends at 0.012. Upper and ankle have separate areas of the texture, with a gap
  // between.
  return upper.Deformed([](Vec3 at) { return engine::WithY(at, std::max(at.y, kSoleY)); })
             .Mapped(Rect{{0.04f, 0.04f}, {0.96f, 0.78f}}) +
         Inked(ankle, 0.6f).Mapped(Rect{{0.04f, 0.84f}, {0.96f, 0.96f}});
}

Shape Studs() {
  // The top of a stud ends 4 mm above the sole, inside the boot, so no gap can open between them.
  const Shape stud = Lathe({{0, -0.004f}, {0.011f, -0.002f}, {0.015f, kSoleY + 0.004f}}, 4);
  Shape studs;
  for (const float z : {-0.035f, 0.09f, 0.16f}) studs += stud.Moved({0.036f, 0, z}).WithMirrorX();
  // One point outside both areas that Boot uses.
  return Inked(studs, 0.4f).Mapped(Vec2(0.5f, 0.995f));
}

// The motifs work in metres on the boot, with z towards the toe and y up. The V of the first has
// its middle at 0.045 where z is 0.04 and climbs to 0.063 at z = 0 and 0.08.
constexpr Design kBoots[] = {
    {"Classic", 0x2a2d3c, 0xffffff, 0xe8e8ee,
     [](Vec3 at) { return abs(at.y - 0.045f - abs(at.z - 0.04f) * 0.45f) - 0.009f; }},
    {"Swift", 0x19d3f0, 0xfff23d, 0x14213d,
     [](Vec3 at) { return abs(at.y - 0.04f - Bands(at.z, 0.07f, 0) * 0.8f) - 0.011f; }},
    {"Velvet", 0x9b2fd6, 0xffb3e6, 0xffffff,
     [](Vec3 at) { return std::min(0.165f - at.z, at.z + 0.035f); }},
    {"Compass", 0xfbfbf7, 0x0e9f8a, 0x0b5d55,
     [](Vec3 at) {
       // A star on the side, joined with a toe cap beyond z = 0.18.
       return std::min(StarDistance({at.z - 0.03f, at.y - 0.064f}, 0.036f), 0.18f - at.z);
     }},
    {"Hammer", 0xf0442c, 0x3a3f52, 0xffc21f,
     [](Vec3 at) {
       // A toe cap beyond 0.14, joined with bands that exist only behind 0.06. Adding y to z makes
       // the bands slant.
       return std::min(0.14f - at.z, std::max(Bands(at.z + at.y, 0.05f, 0.018f), at.z - 0.06f));
     }},
    {"Golden", 0xffc629, 0xfff6cf, 0x9a6410,
     [](Vec3 at) { return StarDistance({at.z - 0.03f, at.y - 0.064f}, 0.036f); }},
};

Bitmap BootTexture(const Design& design) {
  const Color detail = Color::Hex(design.detail);
  const auto leather = [&](Vec3 at) {
    // The maximum is negative only where all four conditions hold: within 26 mm of the middle, z
    // between 0.06 and 0.14, higher than 0.07, and on a band.
    const float laces = std::max({abs(at.x) - 0.026f, abs(at.z - 0.1f) - 0.04f, 0.07f - at.y,
                                  Bands(at.z - 0.1f, 0.028f, 0.011f)});
    // The collar stays in the main colour, so that motifs meant for the upper do not run up the
    // ankle.
    const Color upper = at.y > 0.1f && at.z < 0.07f ? Color::Hex(design.main) : design.At(at);
    // The second term gives the detail colour to the lowest 12 mm above the sole as well, as its
    // edge.
    return Over(upper, detail, std::min(laces, at.y - kSoleY - 0.012f));
  };
  return Dye(256, 256).Paint(Boot(), leather).Finish(detail);
}

Shape Glove() {
  // The radius steps out from the hand to the cuff and at the end drops to 0, which closes the
  // cuff around the arm.
  const Shape cuff = Limb({{kWrist - 0.012f, 0.04f},
                           {kWrist - 0.008f, 0.058f},
                           {kWrist + 0.04f, 0.06f},
                           {kWrist + 0.042f, 0}},
                          8);
  // Hand, cuff and undersleeve share one texture: the hand has v up to 0.6, the cuff the left part
  // beyond it and the undersleeve the right. A change to one area must leave the other two free.
  return Hand(0.016f).Mapped(Rect{{0, 0}, {1, 0.6f}}) +
         cuff.Mapped(Rect{{0.04f, 0.64f}, {0.46f, 0.96f}});
}

// Long, bright undersleeves come with the gloves: they mark the keeper from across the pitch.
Shape Undersleeve() {
  // The first four rings sit at the heights of rings in Arm, with radii 6 to 8 mm larger than its
  // widest build, so the skin does not poke through.
  return Limb({{kWrist + 0.03f, 0.046f},
               {kElbow - 0.06f, 0.057f, -0.005f},
               {kElbow, 0.054f, -0.01f},
               {kElbow + 0.06f, 0.059f, -0.005f},
               {-0.1f, 0.058f}},
              8)
      .Mapped(Rect{{0.54f, 0.64f}, {0.96f, 0.96f}});
}

// Flat coordinates for motifs: x goes across the hand and y towards the fingertips, starting 62 mm
// below the wrist.
Vec2 OnBackOfHand(Vec3 at) { return {at.z, kWrist - 0.062f - at.y}; }

float Web(Vec3 at) {
  const Vec2 from = OnBackOfHand(at);
  // The angle to the nearest spoke times the distance from the centre is a length, which keeps the
  // spokes 4 mm wide all along. At 0.05 radians and 60 mm out it is 3 mm, so that point lies 1 mm
  // outside.
  const float spokes = Bands(std::atan2(from.x, from.y), kPi / 4, 0) * Length(from) - 0.002f;
  return std::min(spokes, Bands(Length(from), 0.03f, 0.004f));
}

constexpr Design kGloves[] = {
    {"Plain", 0xfbfbf7, 0xb6f000, 0xb6f000,
     [](Vec3 at) { return abs(OnBackOfHand(at).y) - 0.016f; }},
    {"Grip", 0xff8a1f, 0x1d1f2b, 0xff8a1f,
     [](Vec3 at) { return Length(Vec2(Bands(at.z, 0.036f, 0), Bands(at.y, 0.036f, 0))) - 0.009f; }},
    {"Spider", 0x6a2fd0, 0xffffff, 0x35e0d0, Web},
    {"Titan", 0x59647d, 0xffc629, 0xffc629,
     [](Vec3 at) {
       // A star on the back of the hand, joined with fingertips that start 92 mm from its centre.
       return std::min(StarDistance(OnBackOfHand(at), 0.042f), 0.092f - OnBackOfHand(at).y);
     }},
};

Bitmap GloveTexture(const Design& design) {
  const Color detail = Color::Hex(design.detail);
  // The cuff begins just below this height and is black in all designs, so motifs stop at the
  // wrist.
  const auto padded = [&](Vec3 at) { return at.y > kWrist - 0.01f ? kBlack : design.At(at); };
  return Dye(256, 256)
      .Paint(Glove(), padded)
      .Paint(Undersleeve(),
             [&](Vec3 at) { return Over(detail, kBlack, abs(at.y - kElbow) - 0.014f); })
      .Finish(detail);
}

// A plate strapped to the front of an upright limb, centred on the origin.
struct Pad {
  // Its motif is evaluated around the pad's own centre, before the pad is moved to a limb.
  Design design;
  float radius;
  float half_height;

  // The profile ends where it starts, going round a flat rectangle, so the strap is a closed band
  // 12 mm thick and half as high as the plate.
  Shape Strap(int sides) const {
    const float y = half_height * 0.5f;
    return Limb({{-y, radius - 0.012f},
                 {-y, radius},
                 {y, radius},
                 {y, radius - 0.012f},
                 {-y, radius - 0.012f}},
                sides)
        .Mapped(Rect{{0.05f, 0.05f}, {0.95f, 0.15f}});
  }

  Shape Plate(int sides) const {
    // Turning the sphere puts a pole at the front, and scaling then flattens it into a lens.
    const Shape lens =
        Sphere(1, sides).Turned({90, 0, 0}).Scaled({radius * 0.85f, half_height, 0.022f});
    // Bends the lens around the limb: 50 mm from the middle it lies 12.5 mm further back.
    return lens
        .Deformed([&](Vec3 at) { return at + Vec3(0, 0, radius + 0.004f - 5 * at.x * at.x); })
        .Mapped([&](const Vertex& vertex) {
          // Texture coordinates come from the position, not the grid, so the 40-sided plate
          // painted in File fits the 10-sided one in the model. The plate takes v from about 0.24
          // to 0.96 and leaves the strap's area free.
          return Vec2(0.5f, 0.6f) + Vec2(vertex.position) / Vec2(radius * 2, half_height * 2.8f);
        });
  }

  Shape Whole(int sides) const { return Strap(sides) + Plate(sides); }

  // `glb` is the pad already placed on the body. Texture and icon are made from a finer pad at the
  // origin, where the motif has its centre.
  void File(Shelf& shelf, std::string glb) const {
    constexpr int kIconSides = 40;
    const Bitmap texture = Dye(256, 256)
                               .Paint(Plate(kIconSides), [&](Vec3 at) { return design.At(at); })
                               .Finish(Color::Hex(design.detail));
    shelf.Model(design.name, std::move(glb));
    shelf.Texture(design.name, texture);
    shelf.Icon(design.name, DrawIcon({{Whole(kIconSides), texture}}, 26, 18, -10));
  }
};

constexpr Pad kElbowPad = {
    {"Elbow", 0xf0443c, 0xffffff, 0xe4e8f2, [](Vec3 at) { return StarDistance(at, 0.038f); }},
    0.064f,
    0.06f};
// Taking off a share of |x| bends level bands into chevrons.
constexpr Pad kShinPad = {{"Shin", 0x2f8bff, 0xffffff, 0xe4e8f2,
                           [](Vec3 at) { return Bands(at.y - abs(at.x) * 0.7f, 0.05f, 0.016f); }},
                          0.075f,
                          0.092f};
// A ring of 30 mm radius, drawn 16 mm wide.
constexpr Pad kKneePad = {{"Knee", 0xffd21f, 0x2a2d3c, 0x7c88a6,
                           [](Vec3 at) { return abs(Length(Vec2(at)) - 0.03f) - 0.008f; }},
                          0.076f,
                          0.066f};

void Pads(const Rig& rig, Shelf& shelf) {
  constexpr int kSides = 10;
  // Mirrors the elbow and shin pads to the left side after they are placed on the right; the knee
  // pad stays on the right.
  const Vec3 to_left(-1, 1, 1);
  // The plate is built facing forwards, so the elbow's is turned round to face back. That has to
  // come before the move, or it would swing around the body's axis.
  const Shape elbow =
      kElbowPad.Whole(kSides).Turned({0, 180, 0}).Moved({0, kElbow - 0.02f, -0.008f});
  const Shape shin = kShinPad.Whole(kSides).Moved({0, 0.235f, -0.003f});
  const Shape knee = kKneePad.Whole(kSides).Moved({0, kKnee + 0.012f, 0.01f});
  kElbowPad.File(shelf, rig.Glb(rig.OnArms(AsRightArm(elbow).Scaled(to_left))));
  kShinPad.File(shelf, rig.Glb(rig.OnLegs(AsRightLeg(shin).Scaled(to_left))));
  kKneePad.File(shelf, rig.Glb(rig.OnLegs(AsRightLeg(knee))));
}

// It cannot move, so it is cut as if blown back, clear of running heels.
Shape Cape() {
  const auto cloth = [](float u, float v) {
    // `fall` is 0 at the neck and 1 at the hem, the reverse of v; `across` is -1 and 1 at the side
    // edges.
    const float fall = 1 - v, across = 2 * u - 1;
    // Three waves across the cloth, which start flat at the neck and deepen towards the hem.
    const float fold = std::cos(across * 3 * kPi) * fall;
    // Half the width grows from 0.1 at the neck to 0.33 at the hem, most quickly near the top,
    // where it makes the shoulders.
    const float half_width = 0.1f + 0.23f * std::pow(fall, 0.55f);
    const float back = 0.085f + 0.085f * SmoothStep(0, 0.2f, fall) + 0.27f * fall * fall;
    // The hem curves: its middle hangs at a height of 0.528 and its corners at 0.612. It trails
    // 0.44 behind the body, less towards the sides, which wrap forwards.
    return Vec3(across * half_width,
                1.2f - fall * (0.66f - 0.06f * across * across) - 0.012f * fold,
                -back + across * across * 0.075f - 0.03f * fold);
  };
  // A second layer, 12 mm nearer the body. On the side edges and the hem it coincides with the
  // cloth, so the two are closed there; the neck stays open under the tie.
  const Shape lining = Sheet(12, 6, [&](float u, float v) {
    return cloth(u, v) + Vec3(0, 0, u > 0 && u < 1 && v > 0 ? 0.012f : 0);
  });
  const Shape tie = Torus(0.098f, 0.022f, 12, 5).Turned({12, 0, 0}).Moved({0, 1.178f, 0});
  const Shape clasp = Sphere(0.028f, 6).Moved({0, 1.15f, 0.115f});
  return (Sheet(12, 6, cloth).Mapped(Rect{{0.03f, 0.03f}, {0.97f, 0.85f}}) +
          lining.InsideOut().Mapped(Vec2(0.25f, 0.95f)))
             .Smoothed() +
         Inked(tie, 0.6f).Mapped(Vec2(0.25f, 0.95f)) +
         Inked(clasp, 0.6f).Mapped(Vec2(0.75f, 0.95f));
}

float Starfield(Vec3 at) {
  // Odd rows are shifted by 0.075, half the spacing of 0.15, so the stars are staggered; the shift
  // of an even row is a whole number of spacings and changes nothing.
  const float row = std::round(at.y / 0.12f);
  const Vec2 from(engine::Repeat(at.x + row * 0.075f, 0.15f) - 0.075f, at.y - row * 0.12f);
  return StarDistance(from, 0.036f);
}

constexpr Design kCapes[] = {
    {"Hero", 0xe0262f, 0xffd21f, 0xb0141f,
     [](Vec3 at) {
       const Vec2 from(at.x, at.y - 0.88f);
       // A star inside a ring of 125 mm radius, 16 mm wide.
       return std::min(StarDistance(from, 0.1f), abs(Length(from) - 0.125f) - 0.008f);
     }},
    {"Starry", 0x2b2a8f, 0xffe98a, 0x7b3fe4, Starfield},
};

Bitmap CapeTexture(const Design& design) {
  Bitmap texture = Dye(512, 512)
                       .Paint(Cape(), [&](Vec3 at) { return design.At(at); })
                       .Finish(Color::Hex(design.detail));
  // In a 512-pixel texture this covers u from 0.5 and v from about 0.89, which contains the
  // clasp's point (0.75, 0.95) but not that of the lining and tie at (0.25, 0.95).
  texture.Paste(Bitmap(256, 56, engine::Rgba8::From(kGold)), 256, 456);
  return texture;
}

// The middle of the shell's flat side. Placement, texture and motifs share it, so the shell can be
// moved here without spoiling its pattern.
constexpr Vec3 kShellCenter{0, 0.9f, -0.13f};

Shape OnBack(const Shape& dome) {
  // Lays the dome's axis along -z, out from the back, then stretches it by 15 percent in height.
  return dome.Turned({-90, 0, 0}).Scaled({1, 1.15f, 1}).Moved(kShellCenter);
}

Shape ShellDome() {
  const Shape dome =
      Lathe({{0.215f, 0.01f}, {0.2f, 0.075f}, {0.16f, 0.135f}, {0.09f, 0.178f}, {0, 0.192f}}, 16);
  // Projects the texture straight from behind, after placement. The dome fills about 0.05 to 0.95
  // across and 0.03 to 0.87 upwards, leaving the point at 0.97 to rim and straps.
  return OnBack(dome).Mapped([](const Vertex& vertex) {
    return Vec2(0.5f, 0.45f) + Vec2(vertex.position - kShellCenter) * Vec2(2.1f, 1.7f);
  });
}

Shape ShellRim() {
  // Starts on the axis, so the rim also closes the shell's flat side, and ends slightly inside the
  // edge of the dome, so the two overlap without a gap.
  const Shape rim = Lathe({{0, -0.02f}, {0.22f, -0.022f}, {0.245f, 0.004f}, {0.205f, 0.032f}}, 16);
  return OnBack(rim).Mapped(Vec2(0.5f, 0.97f));
}

Shape ShellStraps() {
  // One strap, over the shoulder, down the chest and back under the arm; both ends meet the shell
  // at its own z. Mirroring makes the second, and the spline turns the 6 points into 11.
  const std::vector<Vec3> path = {{0.11f, 1.12f, -0.13f},  {0.125f, 1.183f, 0},
                                  {0.125f, 1.09f, 0.125f}, {0.14f, 0.93f, 0.118f},
                                  {0.195f, 0.83f, 0},      {0.15f, 0.8f, -0.13f}};
  return Inked(Tube(Spline(path, 2), 0.016f, 4), 0.5f).WithMirrorX().Mapped(Vec2(0.5f, 0.97f));
}

// The seams between six-sided plates.
float Plates(Vec3 at) {
  const Vec2 cell(0.15f, 0.26f), from(at - kShellCenter);
  // The plates' centres form two rectangular grids, each in the middle of the other's cells. `a`
  // is the offset to the nearest centre of one, `b` to that of the other, and the shorter of them
  // belongs to the plate that holds the point.
  const Vec2 a(Bands(from.x, cell.x, 0), Bands(from.y, cell.y, 0)), b = cell / 2.f - a;
  const Vec2 nearest = Length(a) < Length(b) ? a : b;
  // The maximum measures distance as a hexagon does, from the centre to a side. Neighbouring
  // centres are 0.15 apart, so sides meet at 0.075, and drawing from 0.067 on makes seams 16 mm
  // wide.
  return 0.067f - std::max(nearest.x, nearest.x * 0.5f + nearest.y * 0.866f);
}

float Spots(Vec3 at) {
  // Folding x at the middle makes the three spots below into six, the same on both wings.
  const Vec2 from(abs(at.x), at.y - kShellCenter.y);
  float distance = std::min(from.x - 0.006f, 0.18f - from.y);
  for (const Vec2& spot : {Vec2(0.075f, 0.085f), {0.14f, -0.02f}, {0.07f, -0.125f}}) {
    distance = std::min(distance, engine::Distance(from, spot) - 0.038f);
  }
  return distance;
}

constexpr Design kShells[] = {{"Turtle", 0x4cb648, 0x1c6130, 0xf3dc8e, Plates},
                              {"Ladybird", 0xee2f35, 0x1d1f2b, 0x2a2d3c, Spots}};

void Gear(Plan& plan) {
  AddItemJob(plan, "Shoes", "all", [](const Rig& rig, Shelf& shelf) {
    const Shape boot = Boot() + Studs();
    // One model serves all the designs, which differ in texture alone.
    shelf.Model("Shoes", rig.Glb(rig.OnFeet(AsRightLeg(boot).WithMirrorX())));
    for (const Design& design : kBoots) {
      const Bitmap texture = BootTexture(design);
      shelf.Texture(design.name, texture);
      shelf.Icon(design.name, DrawIcon({{boot, texture}}, -68, 14, -14));
    }
  });
  AddItemJob(plan, "Gloves", "all", [](const Rig& rig, Shelf& shelf) {
    shelf.Model("Gloves", rig.Glb(rig.OnArms(AsRightArm(Glove() + Undersleeve()).WithMirrorX())));
    // Puts the wrist at the origin before turning, so the glove swings about it until the fingers
    // point upwards, 12 degrees off vertical.
    const Shape raised = Glove().Moved({0, -kWrist, 0}).Turned({0, -90, 0}).Turned({0, 0, 168});
    // The second glove is moved first and mirrored afterwards, so its offset in x changes sides
    // too.
    const Shape pair =
        raised.Moved({0.04f, 0, 0.1f}) + raised.Moved({0.04f, 0.02f, 0}).Scaled({-1, 1, 1});
    for (const Design& design : kGloves) {
      const Bitmap texture = GloveTexture(design);
      shelf.Texture(design.name, texture);
      shelf.Icon(design.name, DrawIcon({{pair, texture}}, 0, 0));
    }
  });
  AddItemJob(plan, "Pad", "all", Pads);
  AddItemJob(plan, "Cloak", "all", [](const Rig& rig, Shelf& shelf) {
    shelf.Model("Cloak", Glb(rig.HungOnChest(Cape()), {}));
    for (const Design& design : kCapes) {
      const Bitmap texture = CapeTexture(design);
      shelf.Texture(design.name, texture);
      shelf.Icon(design.name, DrawIcon({{Cape(), texture}}, 192, 12));
    }
  });
  AddItemJob(plan, "Shell", "all", [](const Rig& rig, Shelf& shelf) {
    // The straps are added to the worn model but left out of the icon.
    const Shape shell = ShellDome() + ShellRim();
    shelf.Model("Shell", Glb(rig.HungOnChest(shell + ShellStraps()), {}));
    for (const Design& design : kShells) {
      // Paints the dome alone; the motif does not apply to rim and straps, which sit at one point
      // of the texture outside the dome's area.
      const Bitmap texture = Dye(256, 256)
                                 .Paint(ShellDome(), [&](Vec3 at) { return design.At(at); })
                                 .Finish(Color::Hex(design.detail));
      shelf.Texture(design.name, texture);
      shelf.Icon(design.name, DrawIcon({{shell, texture}}, 202, 10));
    }
  });
}
BAKE_STEP(Gear);

}  // namespace
}  // namespace bake::players
