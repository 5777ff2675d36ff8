#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/enum_names.h"
#include "engine/core/shared.h"
#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace engine {

struct TemplateElement;

ENGINE_ENUM(Blend, kOpaque, kCutout, kAlpha, kAdditive, kPremultiplied);

// A shader and the values of its uniforms. Copy one with MakeShared<Material>(*other).
//
// The shaders "Toon", "Lit" and "Unlit" are built in; any other name is the resource
// "Shaders/NAME" (see docs/drawing.md). The built-in ones draw the texture `_MainTex` times the
// colours `_Color` and `_TintColor`, the vertex colour and the renderer's tint, plus
// `_EmissionColor`.
//
// A resource, whose properties are colours, one to four numbers or a texture's path:
//   <Material shader="Unlit" blend="alpha" _MainTex="Effects/Ring" _TintColor="#ffe000"/>
// With base="path" it starts as a copy of another.
class Material {
 public:
  static constexpr std::string_view kMainTexture = "_MainTex";

  explicit Material(std::string shader_name = "Lit") : shader(std::move(shader_name)) {}

  // One material for all who load it, so copy before changing. A missing one is reported.
  static Shared<Material> Load(std::string_view asset_path);
  // The same, but quietly empty when there is none.
  static Shared<Material> Find(std::string_view asset_path);
  static Shared<Material> FromElement(const TemplateElement& element);

  // A number that was never set reads as zero, a colour as white.
  float GetFloat(std::string_view property) const { return GetVector(property).x; }
  Vec4 GetVector(std::string_view property) const;
  Color GetColor(std::string_view property = "_Color") const;
  Shared<Texture> GetTexture(std::string_view property) const;
  Shared<Texture> MainTexture() const { return GetTexture(kMainTexture); }
  Vec2 TextureOffset(std::string_view texture = kMainTexture) const;

  // Also sets a uniform of type int.
  void SetFloat(std::string_view property, float value) { SetVector(property, Vec4(value)); }
  void SetVector(std::string_view property, const Vec4& value);
  void SetColor(std::string_view property, const Color& color);
  void SetTexture(std::string_view property, Shared<Texture> texture);
  void SetMainTexture(Shared<Texture> texture) { SetTexture(kMainTexture, std::move(texture)); }
  // Scrolls a texture: the shader reads it from the uniform named after it with "Offset".
  void SetTextureOffset(const Vec2& offset, std::string_view texture = kMainTexture);

  // Null when the property was never set.
  const Vec4* FindValue(std::string_view property) const;

  std::string name;
  std::string shader;
  Blend blend = Blend::kOpaque;
  bool two_sided = false;
  // Off: drawn over whatever is in front.
  bool depth_test = true;
  bool receive_shadows = false;
  // Width in metres of an ink line around the shape, in the colour `_OutlineColor`.
  float outline = 0;
  // Solid materials are drawn before see-through ones; within each kind, lower orders first.
  int order = 0;

 private:
  std::map<std::string, Vec4, std::less<>> values_;
  std::map<std::string, Shared<Texture>, std::less<>> textures_;
};

}  // namespace engine
