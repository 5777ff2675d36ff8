/*
 * Bakes a few simple meshes and one skinned figure in a single job. The job reads no source, so
 * its inputs are empty and its cached result depends on its name and code alone. The figure's
 * bones are added before its shape, because a skinned shape binds only to nodes that already
 * exist.
 */
#include "bake/bake.h"
#include "bake/kit/model_file.h"

namespace bake {
namespace {

// The smallest skinned figure: an example for modellers, and a subject for tests.
std::string Mascot() {
  ModelFile model;
  const int hips = model.AddNode("Hips", ModelFile::kRoot, {0, 0.4f, 0});
  const int chest = model.AddNode("Chest", hips, {0, 0.3f, 0});
  // In the model's space the arms start at y = 0.4 + 0.3 + 0.3 = 1, the height along which the
  // arm's sections run.
  const int right_arm = model.AddNode("RightArm", chest, {0.3f, 0.3f, 0});
  const int left_arm = model.AddNode("LeftArm", chest, {-0.3f, 0.3f, 0});

  const std::vector<Vec2> pear = {{0, 0},        {0.3f, 0.08f},  {0.4f, 0.45f},
                                  {0.31f, 1.1f}, {0.23f, 1.48f}, {0, 1.62f}};
  const Shape eye = Sphere(0.045f).Moved({0.1f, 1.3f, -0.25f}).Painted(engine::colors::kClear);
  const Shape arm = Loft(Spline(std::vector<Section>{{{0.15f, 1, 0}, Vec2(0.1f)},
                                                     {{0.5f, 1, 0}, Vec2(0.08f)},
                                                     {{0.9f, 1, 0}, Vec2(0.12f)},
                                                     {{1, 1, 0}, Vec2(0)}}));
  const Shape body = (Lathe(Spline(pear), 24) + arm.WithMirrorX()).Painted(Color::Hex(0xffb627));
  const Shape skinned = (body + eye.WithMirrorX()).Weighted([&](Vec3 at) {
    const float upper = SmoothStep(0.4f, 0.9f, at.y);
    // `limb` never exceeds `upper`, so no share is negative, and the three sum to one. At y = 0.65
    // on the axis hips and chest get 0.5 each; beyond y = 0.9 and |x| = 0.42 the arm gets
    // everything.
    const float limb = upper * SmoothStep(0.3f, 0.42f, std::abs(at.x));
    return std::vector<Influence>{
        {hips, 1 - upper}, {chest, upper - limb}, {at.x > 0 ? right_arm : left_arm, limb}};
  });
  model.AddShape("Body", skinned, {"NotToBundle/Materials/Skin"});
  return model.Glb();
}

void BasicMeshes(Plan& plan) {
  plan.AddJob("basic meshes", "", [](Output& output) {
    output.Write("Meshes/Cube.glb", Glb(Box(Vec3(1)), {}));
    output.Write("Meshes/Sphere.glb", Glb(Sphere(0.5f, 24), {}));
    output.Write("Meshes/Cylinder.glb", Glb(Cylinder(0.5f, 1, 24).Moved({0, -0.5f, 0}), {}));
    output.Write("Meshes/Quad.glb", Glb(Panel(1, 1), {}));
    output.Write("Meshes/Ground.glb", Glb(Ground(1, 1), {}));
    output.Write("Meshes/Mascot.glb", Mascot());
  });
}
BAKE_STEP(BasicMeshes);

}  // namespace
}  // namespace bake
