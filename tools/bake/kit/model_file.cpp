/*
 * Collects nodes and shapes in an engine model and turns that model into the bytes of a binary
 * glTF file. A node's number is its index in the list, and the file keeps the same order, so
 * parents, bones and skins can refer to nodes by number throughout. glTF is right-handed and the
 * engine left-handed, so everything spatial is mirrored in x on the way out: positions, normals,
 * rotations, bind poses and the order of each triangle's corners. These must change together, or
 * the model comes out inside out or its skin comes apart.
 */
#include "bake/kit/model_file.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace bake {
namespace {

using engine::MirrorX;
using engine::Model;

// Converts the whole model in the constructor; `Bytes` then only serialises it. All vertex, index
// and skin data share one buffer, cut up by views and accessors.
class Writer {
 public:
  explicit Writer(const Model& model) {
    file_.asset.version = "2.0";
    file_.buffers.emplace_back();
    file_.scenes.emplace_back();
    file_.defaultScene = 0;
    for (const Model::Node& node : model.nodes) AddNode(node);
  }

  std::string Bytes() {
    std::ostringstream bytes;
    // The two flags turn pretty printing off and the binary container on.
    if (!tinygltf::TinyGLTF().WriteGltfSceneToStream(&file_, bytes, false, true)) {
      throw std::runtime_error("cannot write a model");
    }
    return bytes.str();
  }

 private:
  // Stores what `pick` makes of each item, and returns the accessor's number.
  template <class Item, class Pick>
  int Store(const std::vector<Item>& items, int type, int component, Pick pick) {
    // The bytes of each picked value go into the buffer unchanged, so its type must have exactly
    // the layout that `type` and `component` describe, without padding.
    std::vector<unsigned char>& data = file_.buffers[0].data;
    tinygltf::BufferView& view = file_.bufferViews.emplace_back();
    view.buffer = 0;
    view.byteOffset = data.size();
    for (const Item& item : items) {
      const auto value = pick(item);
      const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
      data.insert(data.end(), bytes, bytes + sizeof value);
    }
    view.byteLength = data.size() - view.byteOffset;

    tinygltf::Accessor& accessor = file_.accessors.emplace_back();
    accessor.bufferView = static_cast<int>(file_.bufferViews.size()) - 1;
    accessor.type = type;
    accessor.componentType = component;
    // Only colours are stored as unsigned bytes, and 255 must read back as 1. Joints and indices
    // have to stay whole numbers.
    accessor.normalized = component == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    accessor.count = items.size();
    return static_cast<int>(file_.accessors.size()) - 1;
  }

  int AddMaterial(const Look& look) {
    tinygltf::Material& material = file_.materials.emplace_back();
    material.name = look.material;
    material.pbrMetallicRoughness.baseColorFactor = {look.color.r, look.color.g, look.color.b,
                                                     look.color.a};
    material.pbrMetallicRoughness.metallicFactor = 0;
    // The texture is stored by name in the extras, not as a glTF image, so a reader has to look
    // for it there.
    if (!look.texture.empty()) {
      material.extras =
          tinygltf::Value(tinygltf::Value::Object{{"texture", tinygltf::Value(look.texture)}});
    }
    return static_cast<int>(file_.materials.size()) - 1;
  }

  // The parts share one set of vertex attributes; each has its own indices and material.
  int AddMesh(const engine::Mesh& mesh, const std::vector<Look>& looks) {
    constexpr int kFloat = TINYGLTF_COMPONENT_TYPE_FLOAT;
    tinygltf::Primitive primitive;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    auto& attributes = primitive.attributes;
    attributes["POSITION"] = Store(mesh.vertices, TINYGLTF_TYPE_VEC3, kFloat,
                                   [](const Vertex& v) { return MirrorX(v.position); });
    const auto [min, max] = mesh.LocalBounds();
    // Negating x swaps its bounds: a mesh from x = -1 to 3 is written from -3 to 1. `back()` is
    // the position accessor only until the next `Store`.
    file_.accessors.back().minValues = {-max.x, min.y, min.z};
    file_.accessors.back().maxValues = {-min.x, max.y, max.z};
    attributes["NORMAL"] = Store(mesh.vertices, TINYGLTF_TYPE_VEC3, kFloat,
                                 [](const Vertex& v) { return MirrorX(v.normal); });
    attributes["TEXCOORD_0"] = Store(mesh.vertices, TINYGLTF_TYPE_VEC2, kFloat,
                                     [](const Vertex& v) { return engine::FlipV(v.uv); });
    attributes["COLOR_0"] =
        Store(mesh.vertices, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
              [](const Vertex& v) { return v.color; });
    if (!mesh.skin.empty()) {
      attributes["JOINTS_0"] =
          Store(mesh.skin, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                [](const engine::BoneWeights& skin) { return skin.bones; });
      attributes["WEIGHTS_0"] = Store(mesh.skin, TINYGLTF_TYPE_VEC4, kFloat,
                                      [](const engine::BoneWeights& skin) { return skin.weights; });
    }

    tinygltf::Mesh& out = file_.meshes.emplace_back();
    for (int part = 0; part < mesh.PartCount(); ++part) {
      const auto first = mesh.indices.begin() + mesh.PartAt(part).first;
      std::vector<uint32_t> indices(first, first + mesh.PartAt(part).count);
      // Mirroring turns every triangle over; swapping two corners turns its front outwards again.
      for (size_t i = 0; i < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
      primitive.indices = Store(indices, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                                std::identity());
      // Throws when the mesh has more parts than the node has looks.
      primitive.material = AddMaterial(looks.at(part));
      out.primitives.push_back(primitive);
    }
    return static_cast<int>(file_.meshes.size()) - 1;
  }

  // A parent must be written before its children, since `at` throws for a node that is not there
  // yet.
  void AddNode(const Model::Node& node) {
    const int index = static_cast<int>(file_.nodes.size());
    (node.parent < 0 ? file_.scenes[0].nodes : file_.nodes.at(node.parent).children)
        .push_back(index);
    // This reference stays valid to the end, because nothing below adds another node.
    tinygltf::Node& out = file_.nodes.emplace_back();
    const Vec3 position = MirrorX(node.position);
    const engine::Quat rotation = MirrorX(node.rotation);
    out.name = node.name;
    out.translation = {position.x, position.y, position.z};
    out.rotation = {rotation.x, rotation.y, rotation.z, rotation.w};
    if (node.mesh) out.mesh = AddMesh(*node.mesh, node.looks);
    if (node.bones.empty()) return;

    out.skin = static_cast<int>(file_.skins.size());
    tinygltf::Skin& skin = file_.skins.emplace_back();
    // The joints and the bind poses must run in the same order, as `AddShape` builds them: the
    // vertices' joint numbers index both.
    skin.joints = node.bones;
    skin.inverseBindMatrices =
        Store(node.mesh->bind_poses, TINYGLTF_TYPE_MAT4, TINYGLTF_COMPONENT_TYPE_FLOAT,
              [](const Mat4& pose) { return MirrorX(pose); });
  }

  tinygltf::Model file_;
};

}  // namespace

int ModelFile::AddNode(std::string name, int parent, Vec3 position, engine::Quat rotation) {
  model_.nodes.push_back({std::move(name), parent, position, rotation});
  return static_cast<int>(model_.nodes.size()) - 1;
}

// The vertices of a skinned shape name their bones by node number. This rewrites them as positions
// in the node's own bone list, which is what the file needs.
int ModelFile::AddShape(std::string name, const Shape& shape, Look look, int parent,
                        Vec3 position) {
  if (shape.mesh.indices.empty()) throw std::invalid_argument("the shape " + name + " is empty");
  const int index = AddNode(std::move(name), parent, position);
  Model::Node& node = model_.nodes.back();
  // The node gets its own copy of the mesh, so the bind poses and renumbered bones do not reach
  // the caller's shape.
  node.mesh = engine::MakeShared<engine::Mesh>(shape.mesh);
  node.looks = {std::move(look)};
  if (shape.mesh.skin.empty()) return index;

  // Nodes with a mesh are no bones and leave gaps in the numbering. If node 2 of 0 to 3 is a mesh,
  // the bones are {0, 1, 3}, and an influence of node 3 becomes entry 2.
  for (int bone = 0; bone < index; ++bone) {
    if (model_.nodes[bone].mesh) continue;
    node.bones.push_back(bone);
    // Takes a vertex from the model's space to the bone's, so that bones in their starting pose
    // leave the shape as it was modelled.
    node.mesh->bind_poses.push_back(glm::inverse(PlacementOf(bone)));
  }
  for (engine::BoneWeights& skin : node.mesh->skin) {
    for (uint16_t& bone : skin.bones) {
      // Slots without weight are looked up as well, so they too must name a real bone;
      // `Shape::Weighted` sees to that.
      const auto entry = std::ranges::find(node.bones, bone);
      if (entry == node.bones.end()) throw std::invalid_argument(node.name + " follows no bone");
      bone = static_cast<uint16_t>(entry - node.bones.begin());
    }
  }
  return index;
}

int ModelFile::AddParts(std::string name, const std::vector<std::pair<Shape, Look>>& parts) {
  Shape whole;
  std::vector<Look> looks;
  for (const auto& [shape, look] : parts) {
    // The part is recorded before its indices are added, so the current size is where it starts.
    // Shapes of 36 and 6 indices give parts at 0 and 36.
    whole.mesh.parts.push_back({static_cast<uint32_t>(whole.mesh.indices.size()),
                                static_cast<uint32_t>(shape.mesh.indices.size())});
    whole += shape;
    looks.push_back(look);
  }
  const int index = AddShape(std::move(name), whole, {});
  // Replaces the single empty look that `AddShape` needed; the node it added is still the last
  // one.
  model_.nodes.back().looks = std::move(looks);
  return index;
}

// Names need not be unique; the first node added under the name wins.
int ModelFile::NodeNamed(std::string_view name) const {
  const auto found = std::ranges::find(model_.nodes, name, &Model::Node::name);
  if (found == model_.nodes.end()) throw std::invalid_argument("no node " + std::string(name));
  return static_cast<int>(found - model_.nodes.begin());
}

Mat4 ModelFile::PlacementOf(int index) const {
  if (index == kRoot) return Mat4(1);
  const Model::Node& node = model_.nodes.at(index);
  // Works up to the root, applying the node's own placement first and its parents' after it.
  return PlacementOf(node.parent) * engine::Compose(node.position, node.rotation, node.scale);
}

// Each call converts the model afresh and leaves it unchanged, so more can be added afterwards.
std::string ModelFile::Glb() const { return Writer(model_).Bytes(); }

std::string Glb(const Shape& shape, Look look) {
  ModelFile model;
  model.AddShape("Mesh", shape, std::move(look));
  return model.Glb();
}

}  // namespace bake
