#pragma once

#include <string>
#include <string_view>

#include "bake/kit/shape.h"
#include "engine/render/model.h"

namespace bake {

using Look = engine::Model::Look;

// A model on its way to a ".glb" resource.
//
//   ModelFile model;
//   const int hip = model.AddNode("Hip", ModelFile::kRoot, {0, 0.8f, 0});
//   model.AddShape("Body", body.BoundTo(hip), {"Materials/Toon", "Textures/Body"});
//   output.Write("Models/Body.glb", model.Glb());
class ModelFile {
 public:
  static constexpr int kRoot = -1;

  // Adds a bone or a socket, placed relative to its parent, and returns its number.
  int AddNode(std::string name, int parent = kRoot, Vec3 position = Vec3(0),
              engine::Quat rotation = engine::kNoRotation);
  // A rigid shape is in its parent's space. A skinned one is in the model's space, around the nodes
  // as they stand, and is bound to all nodes added so far that have no shape.
  int AddShape(std::string name, const Shape& shape, Look look, int parent = kRoot,
               Vec3 position = Vec3(0));

  // One rigid mesh with a part, and so a material, for each shape.
  int AddParts(std::string name, const std::vector<std::pair<Shape, Look>>& parts);

  // Throws when there is no such node.
  int NodeNamed(std::string_view name) const;
  // From a node's space to the model's.
  Mat4 PlacementOf(int node) const;

  std::string Glb() const;

 private:
  engine::Model model_;
};

// A model of one shape.
std::string Glb(const Shape& shape, Look look);

}  // namespace bake
