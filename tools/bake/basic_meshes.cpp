#include "bake.h"
#include "kit/model_file.h"

namespace bake {
namespace {

void BasicMeshes(Plan& plan) {
  plan.AddJob("basic meshes", "", [](Output& output) {
    output.Write("Meshes/Cube.glb", Glb(Box(Vec3(1)), {}));
    output.Write("Meshes/Sphere.glb", Glb(Sphere(0.5f, 24), {}));
    output.Write("Meshes/Cylinder.glb", Glb(Cylinder(0.5f, 1, 24).Moved({0, -0.5f, 0}), {}));
    output.Write("Meshes/Quad.glb", Glb(Panel(1, 1), {}));
    output.Write("Meshes/Ground.glb", Glb(Ground(1, 1), {}));
  });
}
BAKE_STEP(BasicMeshes);

}  // namespace
}  // namespace bake
