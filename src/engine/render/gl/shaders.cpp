/*
 * Keeps the GLSL of the built-in shaders and puts together the source for a shader name. Each text
 * holds both stages, divided by VERTEX, and does not compile alone: Program puts the version, the
 * stage, the defines and the prelude in front and cuts out the uniforms' initial values. Defines
 * such as SHADOWS, TEXTURED or CUTOUT choose the variant, so one text serves several programs.
 */
#include "engine/render/gl/shaders.h"

#include <stdexcept>

#include "engine/core/resources.h"
#include "engine/core/text.h"

namespace engine {
namespace {

// `varying` becomes `out` or `in` by stage, so one declaration outside the stage blocks serves
// both. A mat4 attribute takes four locations, 4 to 7, which is why a_tint sits at 8.
// u_sun_direction points away from the sun, hence the minus: straight down, it lights an upward
// normal fully. v_shadow is not divided by w, so u_world_to_shadow must leave w at 1. Emit tests
// the alpha for CUTOUT before OPAQUE overwrites it with 1.
constexpr std::string_view kPrelude = R"glsl(
precision highp float;
precision highp int;

uniform mat4 u_model;
uniform mat4 u_view_projection;
uniform mat4 u_projection;
uniform vec3 u_eye;
uniform vec4 u_tint;
uniform float u_time;
uniform vec2 u_viewport;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
uniform vec3 u_sky_color;
uniform vec3 u_ground_color;

vec3 Ambient(vec3 normal) { return mix(u_ground_color, u_sky_color, normal.y * 0.5 + 0.5); }
vec3 Sunlight(vec3 normal) { return u_sun_color * max(dot(normal, -u_sun_direction), 0.0); }

#ifdef VERTEX
#define varying out
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;

#ifdef INSTANCED
layout(location = 4) in mat4 a_placement;
layout(location = 8) in vec4 a_tint;
mat4 Model() { return u_model * a_placement; }
vec4 Tint() { return u_tint * a_tint; }
#else
mat4 Model() { return u_model; }
vec4 Tint() { return u_tint; }
#endif

vec3 WorldPosition() { return (Model() * vec4(a_position, 1.0)).xyz; }
vec3 WorldNormal() { return normalize(mat3(Model()) * a_normal); }

#ifdef SHADOWS
uniform mat4 u_world_to_shadow;
out vec3 v_shadow;
#endif

void Place(vec3 world) {
  gl_Position = u_view_projection * vec4(world, 1.0);
#ifdef SHADOWS
  v_shadow = (u_world_to_shadow * vec4(world, 1.0)).xyz;
#endif
}

#else
#define varying in
out vec4 o_color;

#ifdef SHADOWS
uniform highp sampler2DShadow u_shadow_map;
in vec3 v_shadow;
float Sunlit() { return texture(u_shadow_map, vec3(v_shadow.xy, min(v_shadow.z, 1.0))); }
#else
float Sunlit() { return 1.0; }
#endif

void Emit(vec4 color) {
#ifdef CUTOUT
  if (color.a < 0.5) discard;
#endif
#ifdef OPAQUE
  color.a = 1.0;
#endif
  o_color = color;
}
#endif
)glsl";

// Shared by Toon, Lit and Unlit.
constexpr std::string_view kAlbedo = R"glsl(
uniform vec4 _Color = vec4(1);
uniform vec4 _TintColor = vec4(1);
uniform vec4 _EmissionColor;
uniform vec2 _MainTexOffset;
uniform sampler2D _MainTex;
varying vec4 v_color;
#ifdef TEXTURED
varying vec2 v_uv;
#endif

#ifdef VERTEX
void PassAlbedo() {
  v_color = a_color * Tint() * _Color * _TintColor;
#ifdef TEXTURED
  v_uv = a_uv + _MainTexOffset;
#endif
}
#else
vec4 Albedo() {
#ifdef TEXTURED
  return texture(_MainTex, v_uv) * v_color;
#else
  return v_color;
#endif
}
#endif
)glsl";

// The emission is added with zero alpha, so a glowing surface keeps the alpha that Emit tests: at
// 0.3 it is still cut out.
constexpr std::string_view kUnlit = R"glsl(
#ifdef VERTEX
void main() {
  PassAlbedo();
  Place(WorldPosition());
}
#else
void main() { Emit(Albedo() + vec4(_EmissionColor.rgb, 0.0)); }
#endif
)glsl";

// Lit at the vertices: scenery covers many pixels and has few of them.
constexpr std::string_view kLit = R"glsl(
#ifdef SHADOWS
varying vec3 v_in_shade;
#endif

#ifdef VERTEX
void main() {
  PassAlbedo();
  vec3 normal = WorldNormal();
  vec3 light = Ambient(normal) + Sunlight(normal);
  v_color.rgb *= light;
#ifdef SHADOWS
  v_in_shade = Ambient(normal) / max(light, 0.001);
#endif
  Place(WorldPosition());
}
#else
void main() {
  vec4 color = Albedo();
#ifdef SHADOWS
  color.rgb *= mix(v_in_shade, vec3(1.0), Sunlit());
#endif
  Emit(color + vec4(_EmissionColor.rgb, 0.0));
}
#endif
)glsl";

// Two tones with a narrow edge between them, a rim of light, and a highlight on glossy things.
constexpr std::string_view kToon = R"glsl(
uniform float _Rim = 0.16;
uniform float _Gloss = 0.0;
varying vec3 v_normal;
varying vec3 v_to_eye;

#ifdef VERTEX
void main() {
  PassAlbedo();
  vec3 world = WorldPosition();
  v_normal = WorldNormal();
  v_to_eye = normalize(u_eye - world);
  Place(world);
}
#else
void main() {
  vec4 color = Albedo();
  vec3 normal = normalize(v_normal);
  float facing = dot(normal, -u_sun_direction);
  float lit = smoothstep(0.0, 0.14, facing);
  vec3 light = mix(Ambient(normal), u_sky_color, 0.6) * 1.1 + u_sun_color * lit * (0.5 + 0.2 * facing);
  float rim = smoothstep(0.55, 0.8, 1.0 - dot(normal, v_to_eye)) * (0.5 + 0.5 * normal.y);
  float glint = smoothstep(0.955, 0.975, dot(normal, normalize(v_to_eye - u_sun_direction)));
  color.rgb = color.rgb * light + rim * _Rim + glint * _Gloss + _EmissionColor.rgb;
  Emit(color);
}
#endif
)glsl";

// The shape swollen along its normals, of which only the far side is drawn. A vertex's alpha thins
// the line. It stays between one and three pixels of a 720-line picture, near or far.
constexpr std::string_view kOutline = R"glsl(
uniform float u_outline;
uniform vec4 _OutlineColor = vec4(0.07, 0.06, 0.12, 1);

#ifdef VERTEX
void main() {
  vec3 world = WorldPosition();
  float depth = abs((u_view_projection * vec4(world, 1.0)).w);
  float pixel = depth / (u_projection[1][1] * 360.0);
  float width = clamp(u_outline * length(Model()[1].xyz), pixel, 3.0 * pixel);
  Place(world + WorldNormal() * width * a_color.a);
}
#else
void main() { Emit(_OutlineColor); }
#endif
)glsl";

// Writes no colour, only the depth that rasterising leaves behind. It never calls Emit, so CUTOUT
// makes no holes here.
constexpr std::string_view kDepth = R"glsl(
#ifdef VERTEX
void main() { Place(WorldPosition()); }
#else
void main() {}
#endif
)glsl";

}  // namespace

std::string_view ShaderPrelude() { return kPrelude; }

// Built-in names are tried first, so a resource called "Shaders/Lit.glsl" is never read. The
// prelude is not part of the result.
std::string ShaderSource(std::string_view name) {
  // kAlbedo has to come first, because GLSL wants PassAlbedo and Albedo declared before main calls
  // them.
  if (name == "Toon") return std::string(kAlbedo).append(kToon);
  // Lit's vertex colour already holds the full light, and v_in_shade is the share left without the
  // sun. With ambient 0.3 and sun 0.6 the light is 0.9 and the share a third, so full shadow
  // brings the colour back to 0.3.
  if (name == "Lit") return std::string(kAlbedo).append(kLit);
  if (name == "Unlit") return std::string(kAlbedo).append(kUnlit);
  // Needs no kAlbedo, having its own colour. At depth 10 with u_projection[1][1] of 2, a pixel is
  // 10 / 720, about 0.014, so a width of 0.03 stands; at depth 30 a pixel is about 0.042 and the
  // width grows to that.
  if (name == "Outline") return std::string(kOutline);
  if (name == "Depth") return std::string(kDepth);
  // Has no main, so it is of use only to a file that includes it and writes its own.
  if (name == "Albedo") return std::string(kAlbedo);

  const auto file = Resources::Instance().Read(fmt::format("Shaders/{}.glsl", name));
  if (!file) throw std::runtime_error(fmt::format("there is no shader \"{}\"", name));
  std::string source;
  for (const std::string& line : Split(*file, '\n')) {
    // Goes through ShaderSource again, so an include may name a built-in or a file with includes
    // of its own, and a missing one throws under its own name. The directive must start its line.
    // Initial values in the included text work too, as Program cuts them out of the finished
    // source, whose lines are also the ones its messages count.
    source += line.starts_with("#include ") ? ShaderSource(Split(line, '"').at(1)) : line;
    source += '\n';
  }
  return source;
}

}  // namespace engine
