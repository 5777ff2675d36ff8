/*
 * Loads model files once and builds their node trees into scene objects. FindModel parses a file
 * on first use and hands out a pointer into the cache; Mesh::Load takes the first mesh from there.
 * Build works in two passes, objects first and renderers second, because a skinned mesh may name
 * bones that come later in the node list. MaterialFor then chooses a material for each look.
 */
#include "engine/render/model.h"

#include <unordered_map>

#include "engine/core/loaded_assets.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/text.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"

namespace engine {
namespace {

PerRuntime<std::unordered_map<std::string, Model>> loaded_models;

// A model whose meshes only it holds is read again when it is next asked for. The textures of its
// file are copied into every use, so they hold nothing.
[[maybe_unused]] const bool kModelsForget = AddAssetCache([] {
  return std::erase_if(*loaded_models, [](const auto& entry) {
    // One mesh in use elsewhere keeps the whole model. Nodes without a mesh have a count of 0 and
    // hold nothing.
    return std::ranges::all_of(entry.second.nodes, [](const Model::Node& node) {
      return node.mesh.Pointer().use_count() <= 1;
    });
  });
});

Shared<Material> MaterialFor(const Model& model, const Model::Look& look) {
  const Shared<Material> named = look.material.empty() ? nullptr : Material::Find(look.material);
  // An artist's own material names have no folder, and need no resource.
  if (!named && Contains(look.material, "/")) ReportMissing("material", look.material);
  // White is the default colour and means that none was given. With nothing to override, the
  // shared resource itself is used; otherwise a copy is changed, so other users of the resource
  // are unaffected.
  if (named && look.texture.empty() && look.color == Color()) return named;

  const Shared<Material> material = named ? MakeShared<Material>(*named) : MakeShared<Material>();
  if (look.color != Color()) material->SetColor("_Color", look.color);
  if (look.texture.starts_with('#')) {
    // "#2" takes the model's third image. Text that is not a number, or a number with no image,
    // throws.
    const size_t image = ParseNumber<size_t>(look.texture.substr(1)).value();
    material->SetMainTexture(MakeShared<Texture>(model.images.at(image)));
  } else if (!look.texture.empty()) {
    material->SetMainTexture(Texture::Load(look.texture));
  }
  return material;
}

Ref<Renderer> AddRenderer(Object& object, const Model::Node& node,
                          const std::vector<Ref<Object>>& objects) {
  if (node.bones.empty()) {
    const auto rigid = object.AddComponent<MeshRenderer>();
    rigid->mesh = node.mesh;
    return rigid;
  }
  const auto skinned = object.AddComponent<SkinnedMeshRenderer>();
  skinned->mesh = node.mesh;
  // The order must stay that of the mesh's bind poses, since vertices refer to bones by their
  // place in this list.
  for (const int bone : node.bones) skinned->bones.push_back(objects.at(bone));
  return skinned;
}

}  // namespace

void Model::Build(Object& root) const {
  // Only a node without any placement of its own can merge with the root; otherwise a child is
  // needed to carry the placement.
  const bool lone = nodes.size() == 1 && nodes[0].position == kZero &&
                    nodes[0].rotation == kNoRotation && nodes[0].scale == kOne;
  std::vector<Ref<Object>> objects;
  for (const Node& node : nodes) {
    if (lone) {
      objects.emplace_back(root);
      break;
    }
    // A parent always stands before its children in `nodes`, so its object exists by now.
    const Ref<Object> object =
        Object::Create(node.name, node.parent < 0 ? Ref(&root) : objects.at(node.parent));
    object->SetLayer(root.Layer());
    object->SetLocalPosition(node.position);
    object->SetLocalRotation(node.rotation);
    object->SetLocalScale(node.scale);
    objects.push_back(object);
  }
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (!nodes[i].mesh) continue;
    const Ref<Renderer> renderer = AddRenderer(*objects[i], nodes[i], objects);
    // One material for each look, in the order of the mesh's parts.
    for (const Look& look : nodes[i].looks) renderer->materials.push_back(MaterialFor(*this, look));
  }
}

const Model* FindModel(std::string_view asset_path) {
  const std::optional<std::string> file = Resources::Instance().Locate(asset_path, {".glb"});
  if (!file) return nullptr;
  auto loaded = loaded_models->find(*file);
  if (loaded == loaded_models->end()) {
    Model model = Model::FromGlb(Resources::Instance().Read(*file).value_or(""));
    // Parsing comes first, so a file that throws is not cached. The map keeps its elements in
    // place, so pointers given out earlier survive this insertion.
    loaded = loaded_models->emplace(*file, std::move(model)).first;
  }
  return &loaded->second;
}

Shared<Mesh> Mesh::Load(std::string_view asset_path) {
  if (const Model* model = FindModel(asset_path)) {
    // The node's own position, rotation and scale are not applied to the mesh.
    for (const Model::Node& node : model->nodes) {
      if (node.mesh) return node.mesh;
    }
  }
  ReportMissing("mesh", asset_path);
  return nullptr;
}

}  // namespace engine
