// Arms, legs and heads, in each skin.

#include <fmt/format.h>

#include "bake/kit/picture.h"
#include "bake/players/wardrobe.h"

namespace bake::players {
namespace {

using engine::kDegToRad;

constexpr int kFaces = 6;
constexpr Vec3 kHeadRadii{0.238f, 0.238f, 0.228f};
constexpr float kFaceSpan = 0.512f;        // metres across a face's texture: a millimetre a pixel
constexpr Vec2 kFlushedSkin{0.2f, 0.95f};  // a swatch of redder skin, above the face

// Two short sections past the tip round it off, the last with no radius to close it. The root
// stays open and has to be sunk in the palm.
Shape Finger(Vec3 root, Vec3 knuckle, Vec3 tip, float radius) {
  const Vec3 onward = Normalized(tip - knuckle);
  return Loft({{root, Vec2(radius)},
               {knuckle, Vec2(radius * 1.05f)},
               {tip, Vec2(radius * 0.9f)},
               {tip + onward * radius * 0.6f, Vec2(radius * 0.55f)},
               {tip + onward * radius * 0.8f, Vec2(0)}},
              6);
}

// The rings run from just below the wrist up towards the shoulder. `build` scales the radii alone,
// so slim and sturdy arms keep the same joints.
Shape Arm(float build) {
  return Limb({{kWrist - 0.012f, 0.036f * build},
               {kWrist + 0.03f, 0.038f * build},
               {kElbow - 0.06f, 0.051f * build, -0.005f},
               {kElbow, 0.047f * build, -0.01f},
               {kElbow + 0.06f, 0.053f * build, -0.005f},
               {-0.07f, 0.052f * build}},
              8);
}

// Only what shows between shorts and socks.
Shape Leg(float build) {
  return Limb({{kKnee - 0.1f, 0.054f * build},
               {kKnee - 0.045f, 0.059f * build, 0.005f},
               {kKnee, 0.066f * build, 0.012f},
               {kKnee + 0.05f, 0.069f * build, 0.008f},
               {0.55f, 0.08f * build}},
              10);
}

Shape Limbs(const Rig& rig, bool girl, bool hands) {
  const float build = girl ? 0.9f : 1;
  Shape arm = Arm(build);
  // The variant without hands leaves room for gloves, whose model contains a hand of its own.
  if (hands) arm += Hand(0);
  const Shape limbs =
      rig.OnArms(AsRightArm(arm).WithMirrorX()) + rig.OnLegs(AsRightLeg(Leg(build)).WithMirrorX());
  // The skin textures are one flat colour, so a single texture point does for the whole mesh.
  return limbs.Mapped(Vec2(0.5f));
}

// A ball for a skull, drawn forwards and in to a chin.
Vec3 SkullPoint(float around, float up, float jaw) {
  // Both angles are in degrees: `around` is 0 at the face, towards +z, and `up` goes from -90
  // under the chin to 90 at the crown.
  const float a = around * kDegToRad, e = up * kDegToRad;
  const float low = std::max(-std::sin(e), 0.f);
  // An exponent below 1 keeps the head wide for longer, so a smaller `jaw` is a broader one: 60
  // degrees down, 0.72 leaves 0.61 of the girth and 0.85 leaves 0.55. The cosine is held at 0
  // because rounding can make it slightly negative at the poles, and its power would not be a
  // number.
  const float girth = std::pow(std::max(std::cos(e), 0.f), e < 0 ? jaw : 0.92f);
  Vec3 point = Vec3(std::sin(a) * girth, std::sin(e), std::cos(a) * girth) * kHeadRadii;
  point.x *= 1 - 0.1f * low * low;
  // At the very bottom `low` is 1 and the point ends 4 cm in front of the centre, which makes the
  // chin.
  point.z = point.z * (1 - 0.2f * low * low) + 0.04f * low * low;
  return kHeadCenter + point;
}

Shape Ear() {
  const Shape ear = Sphere(1, 8).Scaled({0.034f, 0.052f, 0.022f}).Turned({0, 22, -12});
  return Inked(ear, 0.7f).Moved(kHeadCenter + Vec3(0.243f, -0.035f, 0)).Mapped(kFlushedSkin);
}

Shape Nose(float size) {
  const Shape nose = Sphere(size, 8).Scaled({1.15f, 0.85f, 1});
  return Inked(nose, 0).Moved(kHeadCenter + Vec3(0, -0.07f, 0.218f)).Mapped(kFlushedSkin);
}

Shape Neck() {
  return Limb({{1.13f, 0.074f}, {1.19f, 0.062f}, {1.27f, 0.066f}}, 8)
      .Mapped(kFlushedSkin)
      .Painted(Color{0.9f, 0.86f, 0.86f});
}

// The face's drawing less its group with the id "beard", if it has one.
std::string WithoutBeard(std::string svg) {
  // Expects the id as the first attribute, and the group ends at the first closing tag, so the
  // beard must not hold groups of its own. The 4 added below is the length of that tag.
  const size_t start = svg.find("<g id=\"beard\"");
  if (start == std::string::npos) return svg;
  const size_t end = svg.find("</g>", start);
  if (end == std::string::npos) throw std::runtime_error("An unclosed beard in a face");
  return svg.erase(start, end + 4 - start);
}

void Bodies(Plan& plan) {
  AddItemJob(plan, "Body", "limbs", [](const Rig& rig, Shelf& shelf) {
    for (const bool girl : {false, true}) {
      const std::string name = girl ? "GirlLegAndArm" : "BoyLegAndArm";
      shelf.Model(name, rig.Glb(Limbs(rig, girl, true)));
      shelf.Model(name + "NoHands", rig.Glb(Limbs(rig, girl, false)));
    }
    for (const Skin& skin : kSkins) {
      shelf.Texture(fmt::format("Skin_{}", skin.name),
                    Bitmap(128, 128, engine::Rgba8::From(skin.color)));
    }
  });
  AddItemJob(plan, "Head", "models", [](const Rig& rig, Shelf& shelf) {
    shelf.Model("BoyHead", rig.Glb(rig.OnHead(Head(false) + Neck())));
    shelf.Model("GirlHead", rig.Glb(rig.OnHead(Head(true) + Neck())));
  });
  for (int number = 1; number <= kFaces; ++number) {
    const std::string name = fmt::format("Face{}", number);
    const std::string source = fmt::format("players/{}.svg", name);
    // The drawing is read while planning and handed to the job as its input, so editing the SVG
    // makes the job run again.
    const std::string svg = plan.Read(source);
    plan.Claim(source);
    const std::string smooth = WithoutBeard(svg);
    // Captures copies, because the job runs long after this turn of the loop has ended.
    const auto paint = [=](const Rig&, Shelf& shelf) {
      for (const Skin& skin : kSkins) {
        shelf.Texture(fmt::format("{}_{}", name, skin.name), Face(svg, skin.color));
        // A girl's head wears the same face with no facial hair.
        shelf.Texture(fmt::format("Girl{}_{}", name, skin.name), Face(smooth, skin.color));
      }
      shelf.Icon(name, DrawIcon({{Head(false), Face(svg, kSkins[0].color)}}, 8, 0));
    };
    AddItemJob(plan, "Head", name, paint, svg);
  }
}
BAKE_STEP(Bodies);

}  // namespace

// `puff` is the padding in metres, 0 for a bare hand and 0.016 for a glove. The left half of the
// texture holds four strips for the fingers and thumb, the right half the palm.
Shape Hand(float puff) {
  const float thick = 0.0205f + puff * 0.5f;
  const auto strip = [](int index) {
    // Strips are an eighth wide with a gap between them: number 2 runs from 0.265 to 0.36 and
    // number 3 starts at 0.39, so colours do not bleed across.
    return Rect{{index * 0.125f + 0.015f, 0.04f}, {index * 0.125f + 0.11f, 0.96f}};
  };
  Shape hand = Loft({{{-0.004f, -0.108f, 0}, Vec2(0)},
                     {{-0.002f, -0.095f, 0}, Vec2(0.024f, 0.055f) + puff, 0.3f},
                     {{0, -0.05f, 0}, Vec2(0.033f, 0.057f) + puff, 0.2f},
                     {{0, 0.004f, 0}, Vec2(0.033f, 0.037f) + puff}},
                    8)
                   .Mapped(Rect{{0.52f, 0.04f}, {0.98f, 0.96f}});
  for (int i = 0; i < 3; ++i) {
    // Padding also spreads the fingers, or thicker ones would merge: they are 37 mm apart at the
    // root when bare and about 48 mm in a glove. The middle one reaches 8 mm further.
    const float z = (i - 1) * (0.037f + puff * 0.7f), reach = (i == 1 ? 0.008f : 0) + puff * 1.6f;
    const Shape finger = Finger({0, -0.08f, z}, {-0.006f, -0.122f - reach, z * 1.08f},
                                {-0.034f + puff, -0.146f - reach * 1.5f, z * 1.1f}, thick);
    hand += Inked(finger, 0.55f).Mapped(strip(i));
  }
  const Shape thumb = Finger({-0.008f, -0.03f, 0.025f}, {-0.022f, -0.052f, 0.066f + puff},
                             {-0.036f, -0.084f, 0.08f + 2 * puff}, thick);
  // Modelled with the wrist at the origin and moved last, so the scaling does not shift the wrist.
  return (hand + Inked(thumb, 0.55f).Mapped(strip(3)))
      .Scaled({1.1f, 1.05f, 1.1f})
      .Moved({0, kWrist, 0});
}

// A point `lift` metres off the skull, measured away from the head's centre. It follows the jaw of
// Head(false); above ear level the two heads have the same shape.
Vec3 Scalp(float around, float up, float lift) {
  const Vec3 point = SkullPoint(around, up, 0.72f);
  return point + Normalized(point - kHeadCenter) * lift;
}

Shape Head(bool girl) {
  // The columns crowd towards the face, where the outline is looked at.
  const auto around = [](float u) { return (0.5f - u) * (300 + 120 * std::abs(0.5f - u)); };
  // `around` goes from 180 degrees at u = 0 through 0 at the face to -180 at u = 1. The columns
  // beside the face are 15.3 degrees from it, where even spacing would give 18.
  const Shape skull = Sheet(20, 12, [&](float u, float v) {
    return SkullPoint(around(u), v * 180 - 90, girl ? 0.85f : 0.72f);
  });
  const Shape face = skull.Mapped([&](const Vertex& vertex) {
    // Sideways the drawing is wrapped along the curve of the head, as arc length; upwards it is
    // projected straight.
    const Vec2 metres(-around(vertex.uv.x) * kDegToRad * kHeadRadii.z,
                      vertex.position.y - kHeadCenter.y);
    // From about 59 degrees off the face the sides and back repeat the texture's margin, so
    // drawings should leave that margin plain. The limit of 0.86 stays clear of the flushed
    // swatch, which starts at 0.9.
    return glm::clamp(0.5f + metres / kFaceSpan, Vec2(0.04f), Vec2(0.96f, 0.86f));
  });
  // Lit as if flatter than it is, so that no shadow cuts across the features.
  const Shape lit = face.Edited([](Vertex& vertex) {
    vertex.normal =
        Normalized(vertex.normal + Vec3(0, 0.25f, 0.6f) * SmoothStep(0, 0.55f, vertex.normal.z));
  });
  return lit + Ear().WithMirrorX() + Nose(girl ? 0.021f : 0.026f);
}

Bitmap Face(const std::string& svg, Color skin) {
  Bitmap face = DrawSvg(svg);
  const Color flushed = skin * Color{1, 0.9f, 0.87f};
  for (int y = 0; y < face.Height(); ++y) {
    for (int x = 0; x < face.Width(); ++x) {
      const Vec2 uv = Vec2(x, y) / Vec2(face.Width(), face.Height());
      const bool swatch =
          std::abs(uv.y - kFlushedSkin.y) < 0.05f && std::abs(uv.x - kFlushedSkin.x) < 0.1f;
      const Color ink = face.Pixel(x, y);
      // Where the drawing is transparent the skin shows through, and the result is opaque
      // throughout. The swatch is far larger than the single point that ears, nose and neck use,
      // so filtering finds the same colour around it.
      face.SetPixel(x, y, Lerp(swatch ? flushed : skin, ink, ink.a).WithAlpha(1));
    }
  }
  return face;
}

}  // namespace bake::players
