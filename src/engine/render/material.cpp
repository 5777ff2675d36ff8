/*
 * Reads materials from XML and holds their uniform values. Find locates the file, looks in a cache
 * keyed by that file, and otherwise turns the XML root into a template element for FromElement,
 * which calls Find in turn for a base. Attributes that start with an underscore become uniforms,
 * and the rest set the material's own members. Colours, numbers and texture offsets share one map
 * of vectors, while textures have their own.
 */
#include "engine/render/material.h"

#include <pugixml.hpp>
#include <unordered_map>

#include "engine/core/loaded_assets.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/scene/template.h"

namespace engine {
namespace {

PerRuntime<std::unordered_map<std::string, Shared<Material>>> loaded_materials;

// A use count of 1 means that only the cache still holds the material. Dropping it makes the next
// Find read the file again.
[[maybe_unused]] const bool kMaterialsForget = AddAssetCache([] {
  return std::erase_if(*loaded_materials,
                       [](const auto& entry) { return entry.second.Pointer().use_count() == 1; });
});

std::string OffsetOf(std::string_view texture) { return std::string(texture) + "Offset"; }

// Numbers, a colour, or else the path of a texture.
void SetProperty(Material& material, const std::string& name, const std::string& text) {
  const std::vector<std::string> words = Words(text);
  if (words.empty()) return;
  if (ParseNumber<float>(words[0])) {
    // A single number fills all four components: "0.5" gives (0.5, 0.5, 0.5, 0.5).
    Vec4 value(*ParseNumber<float>(words[0]));
    // With several numbers w is 1 unless a fourth is given, and other missing components keep the
    // first number: "2 3" gives (2, 3, 2, 1). Words after the fourth are ignored.
    if (words.size() > 1) value.w = 1;
    for (size_t i = 1; i < std::min<size_t>(words.size(), 4); ++i) ParseValue(words[i], value[i]);
    material.SetVector(name, value);
  } else if (Shared<Texture> texture = Texture::Find(text)) {
    material.SetTexture(name, std::move(texture));
  } else {
    const std::optional<Color> color = ParseColor(text);
    // Text that is neither kind of colour must not get past this line, because the next one
    // dereferences the theme colour.
    if (!color && !ThemeColor(text)) ThrowBadValue(text, "numbers, a colour or a texture");
    material.SetColor(name, color ? *color : *ThemeColor(text));
  }
}

void SetAttribute(Material& material, const std::string& name, const std::string& text) {
  if (name.starts_with('_')) return SetProperty(material, name, text);
  FieldList fields;
  fields.Add("name", material.name);
  fields.Add("shader", material.shader);
  fields.Add("blend", material.blend);
  fields.Add("two-sided", material.two_sided);
  fields.Add("depth-test", material.depth_test);
  fields.Add("receive-shadows", material.receive_shadows);
  fields.Add("outline", material.outline);
  fields.Add("order", material.order);
  for (const Field& field : fields.Fields()) {
    // Both spellings work: "two_sided" is compared as "two-sided".
    if (field.name == ReplaceAll(name, "_", "-")) return field.type->parse(field.value, text);
  }
  throw std::invalid_argument("a material has no \"" + name + '"');
}

}  // namespace

Shared<Material> Material::FromElement(const TemplateElement& element) {
  const std::string* base = element.Find("base");
  const Shared<Material> original = base ? Find(*base) : nullptr;
  if (base && !original) element.Refuse("there is no material \"" + *base + '"');
  // The base comes from the shared cache, so it is copied before any attribute changes it. The
  // copy is made before the loop, so attributes override the base wherever "base" stands among
  // them.
  const Shared<Material> material = base ? MakeShared<Material>(*original) : MakeShared<Material>();
  try {
    for (const auto& [name, text] : element.attributes) {
      if (name != "base") SetAttribute(*material, name, text);
    }
  } catch (const std::invalid_argument& error) {
    // Errors from parsing a value carry no position, so they are passed on through the element.
    element.Refuse(error.what());
  }
  return material;
}

Shared<Material> Material::Find(std::string_view asset_path) {
  const std::optional<std::string> file = Resources::Instance().Locate(asset_path, {".xml"});
  if (!file) return nullptr;
  if (const auto loaded = loaded_materials->find(*file); loaded != loaded_materials->end()) {
    return loaded->second;
  }
  pugi::xml_document document;
  // A file that cannot be read counts as an empty document, which has no root and so gives null.
  // Null results are not cached.
  document.load_string(Resources::Instance().Read(*file).value_or("").c_str());
  const pugi::xml_node root = document.child("Material");
  if (!root) return nullptr;

  TemplateElement element{"Material", *file + ":1", {}, {}};
  // "Effects/Ring.xml" gives the name "Ring", put in before the file's own attributes.
  element.Set("name", std::filesystem::path(*file).stem());
  for (const pugi::xml_attribute attribute : root.attributes()) {
    element.Set(attribute.name(), attribute.value());
  }
  const Shared<Material> material = FromElement(element);
  // Stored only once it is complete, so an element that throws leaves no entry behind.
  return (*loaded_materials)[*file] = material;
}

Shared<Material> Material::Load(std::string_view asset_path) {
  const Shared<Material> material = Find(asset_path);
  if (!material) ReportMissing("material", asset_path);
  return material;
}

// The pointer leads into the map: adding other properties leaves it valid, and setting the same
// property changes the value it points to.
const Vec4* Material::FindValue(std::string_view property) const {
  const auto found = values_.find(property);
  return found == values_.end() ? nullptr : &found->second;
}

Vec4 Material::GetVector(std::string_view property) const {
  const Vec4* value = FindValue(property);
  return value ? *value : Vec4(0);
}

Color Material::GetColor(std::string_view property) const {
  const Vec4* value = FindValue(property);
  return value ? Color{value->r, value->g, value->b, value->a} : Color();
}

Shared<Texture> Material::GetTexture(std::string_view property) const {
  const auto found = textures_.find(property);
  return found == textures_.end() ? nullptr : found->second;
}

Vec2 Material::TextureOffset(std::string_view texture) const {
  return GetVector(OffsetOf(texture));
}

void Material::SetVector(std::string_view property, const Vec4& value) {
  // A colour and a vector of the same name are one entry, so the later call wins.
  values_[std::string(property)] = value;
}

void Material::SetColor(std::string_view property, const Color& color) {
  SetVector(property, {color.r, color.g, color.b, color.a});
}

void Material::SetTexture(std::string_view property, Shared<Texture> texture) {
  textures_[std::string(property)] = std::move(texture);
}

void Material::SetTextureOffset(const Vec2& offset, std::string_view texture) {
  // Kept apart from the texture itself, so replacing the texture leaves its offset in place.
  SetVector(OffsetOf(texture), Vec4(offset, 0, 0));
}

}  // namespace engine
