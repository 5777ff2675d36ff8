/*
 * Converts binary glTF into the engine's model. The loader parses the bytes and passes images to
 * KeepImage, which decodes them straight into the model. Reader then walks the scene's trees,
 * giving each node a place in the model and appending its primitives through Numbers, which reads
 * accessors as floats. Skins are bound last, because their joints can lie anywhere in the trees.
 * Positions, normals, rotations and bind poses are mirrored along x on the way, and v coordinates
 * are flipped.
 */
#include <tiny_gltf.h>

#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <numeric>
#include <stdexcept>

#include "engine/core/text.h"
#include "engine/render/model.h"

namespace engine {
namespace {

template <class T>
float ReadAs(const unsigned char* bytes, bool normalized) {
  T value;
  // Copied rather than cast, since the bytes need not be aligned for T.
  std::memcpy(&value, bytes, sizeof value);
  // Normalised integers map their largest value to 1: a byte of 255 reads as 1, and 51 as 0.2.
  return normalized ? static_cast<float>(value) / static_cast<float>(std::numeric_limits<T>::max())
                    : static_cast<float>(value);
}

// One accessor's numbers as floats, whatever their stored type.
class Numbers {
 public:
  // Stands for an attribute that the file lacks: no values, and a width of 1 so that Count gives 0
  // without dividing by zero.
  Numbers() = default;
  Numbers(const tinygltf::Model& file, int index) {
    const tinygltf::Accessor& accessor = file.accessors.at(index);
    const tinygltf::BufferView& view = file.bufferViews.at(accessor.bufferView);
    const std::vector<unsigned char>& bytes = file.buffers.at(view.buffer).data;
    const int size = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    const int stride = accessor.ByteStride(view);
    width_ = tinygltf::GetNumComponentsInType(accessor.type);
    // Offsets of the view and of the accessor add up. Items lie `stride` bytes apart, which is
    // more than their own size when attributes are interleaved.
    const size_t start = view.byteOffset + accessor.byteOffset;
    // The last item needs only its own size, not a full stride: three packed vectors of three
    // floats need 2 * 12 + 12 = 36 bytes. A count of zero is refused first, because `count - 1`
    // would wrap.
    if (stride <= 0 || accessor.count == 0 || accessor.count > bytes.size() ||
        start + (accessor.count - 1) * stride + width_ * size > bytes.size()) {
      throw std::runtime_error("an accessor lies outside its buffer");
    }
    values_.resize(accessor.count * width_);
    float* out = values_.data();
    for (size_t i = 0; i < accessor.count; ++i) {
      const unsigned char* item = bytes.data() + start + i * stride;
      for (int k = 0; k < width_; ++k) *out++ = Read(item + k * size, accessor);
    }
  }

  size_t Count() const { return values_.size() / width_; }
  const float* Item(size_t index) const { return &values_.at(index * width_); }
  int Width() const { return width_; }
  // Components that the file lacks keep those of `fallback`.
  Vec4 At(size_t index, Vec4 fallback = Vec4(0)) const {
    // A colour of three numbers with a fallback of ones keeps an alpha of 1. Past the end of a
    // present accessor, Item throws instead of using the fallback.
    if (!values_.empty()) std::copy_n(Item(index), std::min(width_, 4), &fallback.x);
    return fallback;
  }

 private:
  static float Read(const unsigned char* bytes, const tinygltf::Accessor& accessor) {
    switch (accessor.componentType) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT:
        return ReadAs<float>(bytes, false);
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return ReadAs<uint8_t>(bytes, accessor.normalized);
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        return ReadAs<uint16_t>(bytes, accessor.normalized);
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        return ReadAs<uint32_t>(bytes, false);
    }
    throw std::runtime_error("an accessor has a signed type");
  }

  std::vector<float> values_;
  int width_ = 1;
};

// Adds one primitive to the mesh as a further part, with its own vertices at the end of the shared
// list.
void AppendPrimitive(const tinygltf::Model& file, const tinygltf::Primitive& primitive,
                     Mesh& mesh) {
  if (primitive.mode != TINYGLTF_MODE_TRIANGLES)
    throw std::runtime_error("a mesh is not triangles");
  const auto attribute = [&](const char* name) {
    const auto found = primitive.attributes.find(name);
    return found == primitive.attributes.end() ? Numbers() : Numbers(file, found->second);
  };
  const Numbers positions = attribute("POSITION"), normals = attribute("NORMAL"),
                uvs = attribute("TEXCOORD_0"), colors = attribute("COLOR_0"),
                joints = attribute("JOINTS_0"), weights = attribute("WEIGHTS_0");
  // The primitive's indices count from its own first vertex, so they are shifted: after 24 earlier
  // vertices, index 2 becomes 26.
  const auto first = static_cast<uint32_t>(mesh.vertices.size());
  for (size_t i = 0; i < positions.Count(); ++i) {
    const Vec4 color = colors.At(i, Vec4(1));
    mesh.vertices.push_back({MirrorX(Vec3(positions.At(i))),
                             MirrorX(Vec3(normals.At(i, Vec4(kUp, 0)))), FlipV(uvs.At(i)),
                             Rgba8::From({color.r, color.g, color.b, color.a})});
    if (joints.Count() == 0) continue;
    const Vec4 joint = joints.At(i), weight = weights.At(i);
    BoneWeights& skin = mesh.skin.emplace_back();
    for (int slot = 0; slot < 4; ++slot) {
      // These number the skin's joints, not the file's nodes; BindSkins fills `bones` in that same
      // order.
      skin.bones[slot] = static_cast<uint16_t>(ToInt(joint[slot]));
      skin.weights[slot] = weight[slot];
    }
  }

  const Numbers order = primitive.indices >= 0 ? Numbers(file, primitive.indices) : Numbers();
  // Rounds down to whole triangles: 8 indices give 6. Without an index list, the vertices are
  // taken in order.
  const size_t count = (primitive.indices >= 0 ? order.Count() : positions.Count()) / 3 * 3;
  const auto index_at = [&](size_t i) {
    const size_t index = primitive.indices >= 0 ? ToInt(*order.Item(i)) : i;
    if (index >= positions.Count()) throw std::runtime_error("an index has no vertex");
    return first + static_cast<uint32_t>(index);
  };
  // Must come before the triangles are added, while the size of `indices` is still where this part
  // starts.
  mesh.parts.push_back({static_cast<uint32_t>(mesh.indices.size()), static_cast<uint32_t>(count)});
  // Mirroring turns each triangle over, so its order is reversed.
  for (size_t i = 0; i < count; i += 3) {
    mesh.AddTriangle(index_at(i), index_at(i + 2), index_at(i + 1));
  }
}

Model::Look LookOf(const tinygltf::Model& file, int index) {
  // A primitive without a material gets the default look, which still has to be added so that
  // looks and parts match one to one.
  if (index < 0) return {};
  const tinygltf::Material& material = file.materials.at(index);
  const tinygltf::PbrMetallicRoughness& surface = material.pbrMetallicRoughness;
  const Vec4 color = glm::make_vec4(surface.baseColorFactor.data());
  Model::Look look{material.name, "", {color.r, color.g, color.b, color.a}};
  // A texture path in the material's extras wins over the texture inside the file.
  if (material.extras.Has("texture")) {
    look.texture = material.extras.Get("texture").Get<std::string>();
  } else if (surface.baseColorTexture.index >= 0) {
    // The number is that of the image, not of the texture entry, and matches the slot that
    // KeepImage filled.
    look.texture = fmt::format("#{}", file.textures.at(surface.baseColorTexture.index).source);
  }
  return look;
}

void ReadPlacement(const tinygltf::Node& source, Model::Node& node) {
  if (source.translation.size() == 3) node.position = glm::make_vec3(source.translation.data());
  if (source.scale.size() == 3) node.scale = glm::make_vec3(source.scale.data());
  // glTF stores x, y, z, w, while the constructor takes w first.
  if (const auto& q = source.rotation; q.size() == 4) node.rotation = Quat(q[3], q[0], q[1], q[2]);
  if (source.matrix.size() == 16) {
    const Mat4 matrix = glm::make_mat4(source.matrix.data());
    glm::mat3 axes(matrix);
    // The length of a column is the scale along that axis, and dividing by it leaves the rotation:
    // (0, 2, 0) gives scale 2 and axis (0, 1, 0).
    for (int axis = 0; axis < 3; ++axis) axes[axis] /= node.scale[axis] = Length(axes[axis]);
    node.position = matrix[3];
    node.rotation = glm::quat_cast(axes);
  }
  // Done last, so that it covers both ways of giving a placement. Scale is the same in a mirrored
  // space.
  node.position = MirrorX(node.position);
  node.rotation = MirrorX(node.rotation);
}

// Far deeper than any skeleton; a file that claims more would only exhaust the stack.
constexpr int kDeepestNode = 256;

class Reader {
 public:
  Reader(const tinygltf::Model& file, Model& model) : file_(file), model_(model) {}

  // Adds a node before its children, so that a parent's place is always lower than theirs;
  // Model::Build depends on this.
  void AddTree(int index, int parent, int depth = 0) {
    if (depth >= kDeepestNode) throw std::runtime_error("the nodes are nested too deeply");
    const int place = static_cast<int>(model_.nodes.size());
    // Reaching a node a second time throws, which also stops a cycle.
    if (!places_.emplace(index, place).second) throw std::runtime_error("a node has two parents");
    const tinygltf::Node& source = file_.nodes.at(index);
    Model::Node& node = model_.nodes.emplace_back(Model::Node{source.name, parent});
    ReadPlacement(source, node);
    if (source.mesh >= 0) {
      // Nodes that name the same mesh get separate copies, since BindSkins adds a node's own bind
      // poses to its mesh.
      node.mesh = MakeShared<Mesh>();
      node.mesh->name = source.name;
      for (const tinygltf::Primitive& primitive : file_.meshes.at(source.mesh).primitives) {
        AppendPrimitive(file_, primitive, *node.mesh);
        node.looks.push_back(LookOf(file_, primitive.material));
      }
    }
    // `node` must not be used from here on: adding children can reallocate `model_.nodes`. `place`
    // remains valid.
    for (const int child : source.children) AddTree(child, place, depth + 1);
  }

  void BindSkins() {
    for (const auto& [index, place] : places_) {
      Model::Node& node = model_.nodes[place];
      if (file_.nodes[index].skin < 0 || !node.mesh) continue;
      const tinygltf::Skin& skin = file_.skins.at(file_.nodes[index].skin);
      const Numbers poses(file_, skin.inverseBindMatrices);
      // Each pose is read as 16 floats below, so a narrower accessor has to be refused.
      if (poses.Width() != 16) throw std::runtime_error("bind poses are not matrices");
      for (size_t i = 0; i < skin.joints.size(); ++i) {
        // Translates from the file's numbering: a joint that is node 7 in the file and was added
        // fourth becomes bone 3. A joint outside the loaded scene throws.
        node.bones.push_back(places_.at(skin.joints[i]));
        node.mesh->bind_poses.push_back(MirrorX(glm::make_mat4(poses.Item(i))));
      }
    }
  }

 private:
  const tinygltf::Model& file_;
  Model& model_;
  std::map<int, int> places_;  // the file's nodes in the model
};

bool KeepImage(tinygltf::Image*, int index, std::string* error, std::string*, int, int,
               const unsigned char* bytes, int size, void* model) {
  auto image = Bitmap::DecodePng(std::string_view(reinterpret_cast<const char*>(bytes), size));
  if (!image) {
    *error = "an image is not a PNG";
    return false;
  }
  std::vector<Bitmap>& images = static_cast<Model*>(model)->images;
  // Grows the list only when needed, so images arriving in any order keep their slots: index 2
  // first makes three.
  images.resize(std::max<size_t>(images.size(), index + 1));
  images[index] = std::move(*image);
  return true;
}

}  // namespace

Mat4 MirrorX(const Mat4& matrix) {
  Mat4 mirror(1);
  mirror[0][0] = -1;
  // Mirrors into the other space, applies the matrix and mirrors back. The mirror is its own
  // inverse, so the same product converts either way: a translation of (2, 3, 4) becomes (-2, 3,
  // 4).
  return mirror * matrix * mirror;
}

Model Model::FromGlb(std::string_view bytes) {
  Model model;
  tinygltf::Model file;
  tinygltf::TinyGLTF loader;
  // Set before loading, because the callback runs during the load and writes into `model`.
  loader.SetImageLoader(KeepImage, &model);
  std::string error, warning;
  if (!loader.LoadBinaryFromMemory(&file, &error, &warning,
                                   reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<unsigned>(bytes.size()))) {
    throw std::runtime_error("not a glTF model: " + error);
  }
  Reader reader(file, model);
  // The default scene is negative when the file names none, and then the first is used. Nodes
  // outside the chosen scene are left out.
  for (const int root : file.scenes.at(std::max(file.defaultScene, 0)).nodes) {
    reader.AddTree(root, -1);
  }
  reader.BindSkins();
  return model;
}

}  // namespace engine
