/*
 * Loads the skeleton and derives bone weights from where a vertex lies in the rest pose. The
 * constructor fills the bones and the cap's placement, which the other methods only read. Each
 * binding method starts from one bone or from TrunkAt and lets Give pass weight on to further
 * bones. Limbs must therefore be in the model's space, where AsRightArm and AsRightLeg put them,
 * before they are bound.
 */
#include "bake/players/rig.h"

#include <pugixml.hpp>
#include <stdexcept>

#include "engine/core/text.h"

namespace bake::players {
namespace {

constexpr Vec3 kShoulder{0.2f, 1.11f, 0};
constexpr float kArmSpread = 27.8f;  // degrees from the vertical
constexpr float kHipX = 0.1f;

Vec3 ReadVector(const pugi::xml_attribute& attribute) {
  Vec3 vector(0);
  int axis = 0;
  for (const std::string& word : engine::Words(attribute.value())) {
    // Missing components stay 0, so "0.5 1" reads as (0.5, 1, 0).
    vector[axis++ % 3] = engine::ParseNumber<float>(word).value();
  }
  return vector;
}

// Sockets are left out: they stray far from the body, and nothing is skinned to them.
void AddBones(const pugi::xml_node& parent_element, int parent, ModelFile& skeleton, Mat4& cap) {
  for (const pugi::xml_node element : parent_element.children("Object")) {
    const std::string name = element.attribute("name").value();
    const Vec3 position = ReadVector(element.attribute("at"));
    const engine::Quat rotation = engine::Euler(ReadVector(element.attribute("rotation")));
    // The parent is already in the skeleton, as bones are added from the root outwards. An element
    // that is neither the cap nor a bone is dropped with everything below it.
    if (name == "CapDummy") {
      cap = skeleton.PlacementOf(parent) * engine::Compose(position, rotation, Vec3(1));
    } else if (name.starts_with("Bip001") && !engine::Contains(name, "Prop")) {
      AddBones(element, skeleton.AddNode(name, parent, position, rotation), skeleton, cap);
    }
  }
}

// Hands `share` of a vertex over to another bone.
void Give(std::vector<Influence>& influences, int bone, float share) {
  // Keeps the sum at 1: from a single bone, shares of 0.5 and then 0.2 leave 0.4, 0.4 and 0.2.
  // Later bones take precedence, and a share of 1 silences the earlier ones.
  for (Influence& influence : influences) influence.weight *= 1 - share;
  influences.push_back({bone, share});
}

}  // namespace

Rig::Rig(const std::string& skeleton_xml) {
  pugi::xml_document document;
  if (const auto parsed = document.load_string(skeleton_xml.c_str()); !parsed) {
    throw std::runtime_error(parsed.description());
  }
  AddBones(document.document_element(), ModelFile::kRoot, skeleton_, cap_);
}

std::vector<Influence> Rig::TrunkAt(Vec3 at) const {
  std::vector<Influence> influences = {{Bone("Spine"), 1}};
  // The two ramps meet at 0.9 without overlapping, so at most two spine bones pull on a point. At
  // 0.82 they are Spine and Spine1, half each.
  Give(influences, Bone("Spine1"), SmoothStep(0.74f, 0.9f, at.y));
  Give(influences, Bone("Spine2"), SmoothStep(0.9f, 1.06f, at.y));
  return influences;
}

Shape Rig::OnTrunk(const Shape& shape) const {
  return shape.Weighted([&](Vec3 at) {
    std::vector<Influence> influences = TrunkAt(at);
    const float aside = std::abs(at.x);
    // The edges are reversed, so the share grows downwards, from 0 at 0.76 to 1 at 0.56. The
    // second factor cuts it to about 0.06 at x = 0, where SideBone switches sides, so that the
    // middle isn't torn apart.
    Give(influences, SideBone("Thigh", at),
         SmoothStep(0.76f, 0.56f, at.y) * SmoothStep(-0.01f, 0.06f, aside));
    Give(influences, SideBone("Clavicle", at),
         SmoothStep(1.0f, 1.12f, at.y) * SmoothStep(0.08f, 0.2f, aside));
    return influences;
  });
}

Shape Rig::OnHead(const Shape& shape) const {
  return shape.Weighted([&](Vec3 at) {
    std::vector<Influence> influences = {{Bone("Spine2"), 1}};
    Give(influences, Bone("Neck"), SmoothStep(1.14f, 1.19f, at.y));
    Give(influences, Bone("Head"), SmoothStep(1.19f, 1.215f, at.y));
    return influences;
  });
}

Shape Rig::OnArms(const Shape& shape) const {
  const Vec3 down = engine::Euler(0, 0, kArmSpread) * Vec3(0, -1, 0);
  return shape.Weighted([&](Vec3 at) {
    // Taking the absolute x folds the left arm onto the right, so one direction serves both.
    // `along` is the distance down the arm; as kElbow and kWrist are negative, adding them gives 0
    // at the joint, where the lower bone's ramp is under way.
    const Vec3 out = Vec3(std::abs(at.x), at.y, 0) - kShoulder;
    const float along = engine::Dot(out, down);
    std::vector<Influence> influences = {{SideBone("Clavicle", at), 1}};
    Give(influences, SideBone("UpperArm", at),
         SmoothStep(-0.09f, 0.02f, 0.86f * out.x - 0.5f * out.y));
    Give(influences, SideBone("Forearm", at), SmoothStep(-0.05f, 0.05f, along + kElbow));
    Give(influences, SideBone("Hand", at), SmoothStep(-0.03f, 0.02f, along + kWrist));
    return influences;
  });
}

Shape Rig::OnLegs(const Shape& shape) const {
  return shape.Weighted([&](Vec3 at) {
    std::vector<Influence> influences = TrunkAt(at);
    // Unlike in OnTrunk, the share doesn't fade towards the middle, so the inside of a leg follows
    // its thigh fully.
    Give(influences, SideBone("Thigh", at), SmoothStep(0.76f, 0.56f, at.y));
    Give(influences, SideBone("Calf", at), SmoothStep(0.06f, -0.06f, at.y - kKnee));
    Give(influences, SideBone("Foot", at), SmoothStep(0.17f, 0.09f, at.y));
    return influences;
  });
}

Shape Rig::OnFeet(const Shape& shape) const {
  return shape.Weighted([&](Vec3 at) {
    std::vector<Influence> influences = {{SideBone("Calf", at), 1}};
    // The ankle's ramp rises with distance from the leg's axis: at z = 0.2 it runs from 0.22 down
    // to 0.14, which gives more of the instep to the foot.
    Give(influences, SideBone("Foot", at), SmoothStep(0.17f, 0.09f, at.y - std::abs(at.z) / 4));
    Give(influences, SideBone("Toe0", at), SmoothStep(0.1f, 0.18f, at.z));
    return influences;
  });
}

std::string Rig::Glb(const Shape& bound) const {
  // A copy, so that the shared skeleton never gathers meshes from earlier calls.
  ModelFile model = skeleton_;
  model.AddShape("Mesh", bound, {});
  return model.Glb();
}

Shape Rig::HungOnHead(const Shape& shape) const { return shape.Transformed(glm::inverse(cap_)); }

Shape Rig::HungOnChest(const Shape& shape) const {
  const Mat4 turn = engine::Compose(Vec3(0), engine::Euler(270, 90, 0), Vec3(1));
  return shape.Transformed(glm::inverse(skeleton_.PlacementOf(Bone("Spine2")) * turn));
}

Shape AsRightArm(const Shape& hanging) {
  // Turned while the shoulder is still at the origin, then moved. A wrist 0.407 down ends near
  // (0.39, 0.75, 0).
  return hanging.Turned({0, 0, kArmSpread}).Moved(kShoulder);
}

Shape AsRightLeg(const Shape& upright) { return upright.Moved({kHipX, 0, 0}); }

}  // namespace bake::players
