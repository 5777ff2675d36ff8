#pragma once

#include <span>
#include <vector>

#include "engine/core/shared.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine {

// Anything that cameras draw. In a template its element takes material="path" or holds
// <Material .../> children.
class Renderer : public Component {
 public:
  // One for each part of the mesh; the last serves any further parts. Others may share them.
  std::vector<Shared<Material>> materials;
  Color tint;
  bool cast_shadows = false;

  // The first material, or empty.
  Shared<Material> SharedMaterial() const;
  void SetMaterial(Shared<Material> material) { materials = {std::move(material)}; }
  // A material that only this renderer uses, copied from the shared one on first use.
  Shared<Material> OwnMaterial(int index = 0);

  virtual Bounds WorldBounds() const = 0;
  // What to draw for a viewer, whose x, y and z axes and position are the columns of `eye`.
  virtual const Mesh* Geometry(const Mat4& eye) = 0;
  // From the geometry's space to the world.
  virtual Mat4 Placement() const;
  virtual std::span<const MeshInstance> Instances() const { return {}; }

  void DescribeFields(FieldList& fields) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<Shared<Material>> own_materials_;
};

// <Mesh mesh="Meshes/Cube" material="Materials/Wood"/>
class MeshRenderer : public Renderer {
 public:
  Shared<Mesh> mesh;

  Bounds WorldBounds() const override;
  const Mesh* Geometry(const Mat4&) override { return mesh.Get(); }
  void DescribeFields(FieldList& fields) override;
};

// Many copies of one mesh in one draw, each with its place (in the object's space) and tint.
class InstancedRenderer : public Renderer {
 public:
  Shared<Mesh> mesh;
  std::vector<MeshInstance> instances;

  Bounds WorldBounds() const override;
  const Mesh* Geometry(const Mat4&) override { return instances.empty() ? nullptr : mesh.Get(); }
  std::span<const MeshInstance> Instances() const override { return instances; }
  void DescribeFields(FieldList& fields) override;
};

// A mesh that follows bones. It is bent only when a camera sees it, once for all its passes.
class SkinnedMeshRenderer : public Renderer {
 public:
  Shared<Mesh> mesh;
  // In the order of the mesh's bind poses.
  std::vector<Ref<Object>> bones;

  Bounds WorldBounds() const override;
  const Mesh* Geometry(const Mat4&) override;
  void DescribeFields(FieldList& fields) override;

 private:
  Mesh posed_;
  const Mesh* posed_from_ = nullptr;
};

struct SkinnedPiece {
  Ref<SkinnedMeshRenderer> renderer;
  // Where the piece's texture lies in the atlas.
  Rect uv_area{{0, 0}, {1, 1}};
};

// Gives `whole` one new mesh made of the pieces, moved by the bones of the same names under its own
// object, which take the pieces' pose. With `one_part` off each piece stays a part of its own.
// The pieces must not lie under that object's bones. Throws when a bone is missing.
void MergeSkinnedMeshes(SkinnedMeshRenderer& whole, std::span<const SkinnedPiece> pieces,
                        bool one_part);

}  // namespace engine
