/*
 * Gives renderers their materials, their bounds in the world and the mesh to draw. The skinned
 * kind bends its mesh on the processor: Geometry makes one matrix for each bind pose, blends up to
 * four for each vertex and writes the result to a mesh of its own, in the space that Placement
 * leads out of. MergeSkinnedMeshes joins several such renderers into one; throughout, a bone and
 * its bind pose share one index.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/render/drawing.h"
#include "engine/scene/fields.h"

namespace engine {
namespace {

// The top three rows of a matrix, which is all that a bone needs.
struct BoneMatrix {
  float m[12];

  static BoneMatrix From(const Mat4& matrix) {
    BoneMatrix bone;
    // Mat4 is indexed by column first, so i = 7 reads column 3, row 1: the shift along y, which
    // Apply adds as m[7].
    for (int i = 0; i < 12; ++i) bone.m[i] = matrix[i % 4][i / 4];
    return bone;
  }

  // With w 1 a point is moved too, with w 0 a normal is only turned and scaled. `to` must not be
  // `from`, whose x is read again after the first line writes.
  void Apply(const Vec3& from, float w, Vec3& to) const {
    to.x = m[0] * from.x + m[1] * from.y + m[2] * from.z + m[3] * w;
    to.y = m[4] * from.x + m[5] * from.y + m[6] * from.z + m[7] * w;
    to.z = m[8] * from.x + m[9] * from.y + m[10] * from.z + m[11] * w;
  }
};

BoneMatrix Blended(const std::vector<BoneMatrix>& palette, const BoneWeights& skin) {
  BoneMatrix sum{};
  for (int slot = 0; slot < 4; ++slot) {
    const float weight = skin.weights[slot];
    // An empty slot's bone number is never looked up. The sum is not divided by the total, so
    // weights must add up to 1.
    if (weight == 0) continue;
    const float* bone = palette.at(skin.bones[slot]).m;
    for (int i = 0; i < 12; ++i) sum.m[i] += bone[i] * weight;
  }
  return sum;
}

// The bone of that name under `root`, looking past the pieces' own skeletons.
Ref<Object> FindBone(Object& root, const Object& like, std::span<const SkinnedPiece> pieces) {
  const auto belongs_to_piece = [&](const Ref<Object>& bone) {
    return std::ranges::any_of(pieces, [&](const SkinnedPiece& piece) {
      return std::ranges::count(piece.renderer->bones, bone) > 0;
    });
  };
  for (const Ref<Object>& object : root.Tree(Hidden::kInclude)) {
    if (object->Name() == like.Name() && !belongs_to_piece(object)) return object;
  }
  throw std::runtime_error(root.Path() + " has no bone \"" + like.Name() + '"');
}

}  // namespace

ENGINE_COMPONENT(MeshRenderer);
ENGINE_COMPONENT(InstancedRenderer);
ENGINE_COMPONENT(SkinnedMeshRenderer);

Shared<Material> Renderer::SharedMaterial() const {
  return materials.empty() ? nullptr : materials.front();
}

Shared<Material> Renderer::OwnMaterial(int index) {
  if (materials.empty()) materials.emplace_back();
  own_materials_.resize(materials.size());
  Shared<Material>& material = materials.at(index);
  // Copies again when another material has been put in this slot since; otherwise repeated calls
  // return the same copy.
  if (!material || material != own_materials_[index]) {
    material = material ? MakeShared<Material>(*material) : MakeShared<Material>();
    own_materials_[index] = material;
  }
  return material;
}

Mat4 Renderer::Placement() const { return GetObject().WorldMatrix(); }

void Renderer::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, materials, tint, cast_shadows);
}

void Renderer::OnEnable() { Running<Renderer>::Add(this); }
void Renderer::OnDisable() { Running<Renderer>::Remove(this); }

Bounds MeshRenderer::WorldBounds() const {
  return mesh ? mesh->LocalBounds().Transformed(Placement()) : Bounds();
}

void MeshRenderer::DescribeFields(FieldList& fields) {
  Renderer::DescribeFields(fields);
  ENGINE_FIELDS(fields, mesh);
}

Bounds InstancedRenderer::WorldBounds() const {
  Bounds all;
  // Without vertices there is no box, and its corners must not be taken for points.
  if (!mesh || mesh->vertices.empty()) return all;
  for (const MeshInstance& instance : instances) {
    const Bounds one = mesh->LocalBounds().Transformed(instance.placement);
    all.Include(one.min);
    all.Include(one.max);
  }
  return all.Transformed(Placement());
}

void InstancedRenderer::DescribeFields(FieldList& fields) {
  Renderer::DescribeFields(fields);
  ENGINE_FIELDS(fields, mesh, instances);
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
  if (!mesh) return {};
  Bounds joints;
  for (const Ref<Object>& bone : bones) {
    if (bone) joints.Include(bone->Position());
  }
  // A figure of 1 by 2 by 2 has a diagonal of 3, so the joints' box grows by 1.5.
  const Bounds at_rest = mesh->LocalBounds().Transformed(Placement());
  // No flesh lies further from a joint than half the figure's size.
  return joints.Empty() ? at_rest : joints.Grown(Length(at_rest.Size()) / 2);
}

const Mesh* SkinnedMeshRenderer::Geometry(const Mat4&) {
  if (!mesh || mesh->skin.size() != mesh->vertices.size()) return mesh.Get();

  const Mat4 from_world = glm::inverse(Placement());
  std::vector<BoneMatrix> palette;
  palette.reserve(mesh->bind_poses.size());
  for (size_t i = 0; i < mesh->bind_poses.size(); ++i) {
    // The product below reads from the right: mesh to bone at rest, bone to world, world back to
    // this object, since Placement leads out to the world again. A bone that is missing or gone
    // leaves its vertices at rest.
    const bool alive = i < bones.size() && bones[i];
    palette.push_back(BoneMatrix::From(
        alive ? from_world * bones[i]->WorldMatrix() * mesh->bind_poses[i] : Mat4(1)));
  }

  // What bending leaves alone is copied once, and after that only when the mesh is another.
  const bool same = posed_from_ == mesh.Get() && posed_.vertices.size() == mesh->vertices.size() &&
                    posed_.indices.size() == mesh->indices.size();
  if (!same) {
    posed_.vertices = mesh->vertices;
    posed_.indices = mesh->indices;
    posed_.parts = mesh->parts;
    posed_from_ = mesh.Get();
  }
  const Vertex* rest = mesh->vertices.data();
  const BoneWeights* skin = mesh->skin.data();
  for (Vertex& vertex : posed_.vertices) {
    const BoneMatrix bone = Blended(palette, *skin++);
    bone.Apply(rest->position, 1, vertex.position);
    bone.Apply(rest->normal, 0, vertex.normal);
    ++rest;
  }
  same ? posed_.VerticesMoved() : posed_.Changed();
  return &posed_;
}

void SkinnedMeshRenderer::DescribeFields(FieldList& fields) {
  Renderer::DescribeFields(fields);
  ENGINE_FIELDS(fields, mesh, bones);
}

void MergeSkinnedMeshes(SkinnedMeshRenderer& whole, std::span<const SkinnedPiece> pieces,
                        bool one_part) {
  const Shared<Mesh> merged = MakeShared<Mesh>();
  std::vector<Ref<Object>> bones;

  // Pieces made on one skeleton share their entries.
  const auto entry_for = [&](const Object& like, const Mat4& bind_pose) {
    for (size_t i = 0; i < bones.size(); ++i) {
      // The name alone does not do: a bone bound in two poses needs two entries, as each bind pose
      // belongs to its own index.
      if (bones[i]->Name() == like.Name() && merged->bind_poses[i] == bind_pose) return i;
    }
    const Ref<Object> bone = FindBone(whole.GetObject(), like, pieces);
    bone->SetLocalPosition(like.LocalPosition());
    bone->SetLocalRotation(like.LocalRotation());
    bones.push_back(bone);
    merged->bind_poses.push_back(bind_pose);
    return bones.size() - 1;
  };

  for (const SkinnedPiece& piece : pieces) {
    const Mesh& mesh = *piece.renderer->mesh;
    std::vector<uint16_t> entries;
    for (size_t i = 0; i < mesh.bind_poses.size(); ++i) {
      entries.push_back(entry_for(*piece.renderer->bones.at(i), mesh.bind_poses[i]));
    }
    if (!one_part) {
      // The start is the count of indices so far, so this must come before the piece's own are
      // added.
      merged->parts.push_back({static_cast<uint32_t>(merged->indices.size()),
                               static_cast<uint32_t>(mesh.indices.size())});
    }
    const auto first_vertex = static_cast<uint32_t>(merged->vertices.size());
    // After 100 vertices of earlier pieces, index 3 becomes 103.
    for (const uint32_t index : mesh.indices) merged->indices.push_back(first_vertex + index);
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
      Vertex& vertex = merged->vertices.emplace_back(mesh.vertices[i]);
      // In an area from (0.5, 0) to (1, 0.5), the point (0.5, 1) lands on (0.75, 0.5).
      vertex.uv = piece.uv_area.min + vertex.uv * piece.uv_area.Size();
      for (uint16_t& bone : merged->skin.emplace_back(mesh.skin.at(i)).bones) {
        bone = entries.at(bone);
      }
    }
  }
  // Set last: if a bone is missing, `whole` keeps its old mesh and bones, though bones found
  // earlier have already taken their new pose.
  whole.mesh = merged;
  whole.bones = std::move(bones);
}

}  // namespace engine
