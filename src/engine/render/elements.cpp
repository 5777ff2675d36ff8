// The template elements that draw.

#include "engine/render/camera.h"
#include "engine/render/lines.h"
#include "engine/render/model.h"
#include "engine/render/particles.h"
#include "engine/scene/template.h"

namespace engine {
namespace {

// The `material` attribute, then the <Material> children.
std::vector<Shared<Material>> TakeMaterials(TemplateElement& element) {
  std::vector<Shared<Material>> materials;
  if (const std::optional<std::string> path = element.Take("material")) {
    materials.push_back(Material::Find(*path));
    if (!materials.back()) element.Refuse("there is no material \"" + *path + '"');
  }
  // The predicate both collects and removes: a <Material> child is read while still intact, then
  // dropped from the children. The order of the children becomes the order of the material slots.
  std::erase_if(element.children, [&](const TemplateElement& child) {
    if (child.kind == "Material") materials.push_back(Material::FromElement(child));
    return child.kind == "Material";
  });
  return materials;
}

// Falls back to a default material because DrawList::Add skips a renderer that has none.
template <class T>
void BeginRenderer(Object& object, TemplateElement& element) {
  const Ref<T> renderer = object.AddComponent<T>();
  renderer->materials = TakeMaterials(element);
  if (renderer->materials.empty()) renderer->SetMaterial(MakeShared<Material>());
}

// For components that take nothing from their element, which stays untouched.
template <class T>
void BeginComponent(Object& object, TemplateElement&) {
  object.AddComponent<T>();
}

// Builds the model first, since the loop below can only change renderers that already exist.
void BeginModel(Object& object, TemplateElement& element) {
  const std::string path = element.Take("src").value_or("");
  const Model* model = FindModel(path);
  if (!model) element.Refuse("there is no model \"" + path + '"');
  model->Build(object);

  const std::vector<Shared<Material>> materials = TakeMaterials(element);
  const Color tint = element.TakeAs<Color>("tint").value_or(Color());
  const bool cast_shadows = element.TakeAs<bool>("cast-shadows").value_or(false);
  for (const Ref<Renderer>& renderer : object.GetComponentsInChildren<Renderer>(Hidden::kInclude)) {
    // Without materials of its own the element keeps the model's. Otherwise every renderer gets
    // the whole list, and part n of its mesh uses slot n.
    if (!materials.empty()) renderer->materials = materials;
    // Tint and shadows are overwritten even when the attributes are absent: then the tint is
    // Color() and nothing casts.
    renderer->tint = tint;
    renderer->cast_shadows = cast_shadows;
  }
}

// The array exists for its initialisers, which register the kinds while the program's static
// objects are set up.
[[maybe_unused]] const bool kRegistered[] = {
    RegisterElementKind("Camera", {BeginComponent<Camera>}),
    RegisterElementKind("Light", {BeginComponent<Light>}),
    RegisterElementKind("Mesh", {BeginRenderer<MeshRenderer>}),
    RegisterElementKind("Particles", {BeginRenderer<ParticleSystem>}),
    RegisterElementKind("Line", {BeginRenderer<LineRenderer>}),
    RegisterElementKind("Trail", {BeginRenderer<TrailRenderer>}),
    RegisterElementKind("Model", {BeginModel}),
    RegisterTemplateFormat(
        ".glb", [](Object& root, const std::string& file) { FindModel(file)->Build(root); }),
};

}  // namespace
}  // namespace engine
