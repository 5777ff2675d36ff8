/*
 * Builds a linked OpenGL ES program from one source text that holds both stages, and records how
 * its uniforms are to be filled. The constructor cuts the initial values out of the source,
 * compiles the rest once per stage behind the shared prelude and links it. It then looks up the
 * engine's uniforms by table index and lists the remaining active ones with their fallbacks. A
 * failed compile or link deletes the GL program before throwing.
 */
#include "engine/render/gl/program.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <locale>
#include <map>
#include <sstream>
#include <stdexcept>

#include "engine/render/gl/shaders.h"

namespace engine {
namespace {

// Indexed by Program::Builtin, so the order must match: kEye is 3 and finds "u_eye". The assert
// below compares only the counts.
constexpr const char* kBuiltinNames[] = {
    "u_model",        "u_view_projection", "u_projection",    "u_eye",       "u_tint",
    "u_time",         "u_viewport",        "u_sun_direction", "u_sun_color", "u_sky_color",
    "u_ground_color", "u_world_to_shadow", "u_shadow_map",    "u_outline"};
static_assert(std::size(kBuiltinNames) == Program::kBuiltinCount);

// "0.5" or "vec3(1, 0, 0)"; a single number fills every component.
Vec4 ParseValue(std::string text) {
  if (const auto open = text.find('('); open != std::string::npos) text.erase(0, open + 1);
  std::ranges::replace(text, ',', ' ');
  std::istringstream numbers(text);
  numbers.imbue(std::locale::classic());
  Vec4 value(0);
  int count = 0;
  // Stops at the first thing that is not a number, such as the ")" or ";" still on the end.
  for (float number; count < 4 && numbers >> number;) value[count++] = number;
  return count == 1 ? Vec4(value.x) : value;
}

// GLSL ES has no initial values for uniforms, so they are cut out and kept here.
std::string TakeFallbacks(const std::string& source, std::map<std::string, Vec4>& fallbacks) {
  std::istringstream lines(source);
  std::string result;
  for (std::string line; std::getline(lines, line); result += line + '\n') {
    const auto equals = line.find(" = ");
    const auto end = line.find(';');
    // Without " = ", `equals` is npos, which is never below `end`, so the line passes through
    // unchanged.
    if (!line.starts_with("uniform ") || equals >= end) continue;
    // In "uniform float _Rim = 0.16;" `equals` is 18 and the last space before it is at 13, so the
    // name is the four characters from 14.
    const auto name = line.rfind(' ', equals - 1) + 1;
    fallbacks[line.substr(name, equals - name)] = ParseValue(line.substr(equals + 3));
    // Only the value goes, not the line, so the compiler's line numbers still fit the source.
    line.erase(equals, end - equals);
  }
  return result;
}

void AttachStage(GLuint program, GLenum stage, const std::string& name, const std::string& text) {
  const GLuint shader = glCreateShader(stage);
  const char* characters = text.c_str();
  glShaderSource(shader, 1, &characters, nullptr);
  glCompileShader(shader);
  glAttachShader(program, shader);
  glDeleteShader(shader);  // It goes with the program.
  GLint compiled = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled) return;
  char log[2048];
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  glDeleteProgram(program);
  throw std::runtime_error("shader " + name + ": " + log);
}

}  // namespace

Program::Program(const std::string& name, const std::string& defines, const std::string& source)
    : id_(glCreateProgram()) {
  std::map<std::string, Vec4> fallbacks;
  // The prelude tests the defines, so they come before it; "#version" must precede everything, so
  // each stage adds its own header in front.
  const std::string body =
      defines + std::string(ShaderPrelude()) + "#line 1\n" + TakeFallbacks(source, fallbacks);
  AttachStage(id_, GL_VERTEX_SHADER, name, "#version 300 es\n#define VERTEX\n" + body);
  AttachStage(id_, GL_FRAGMENT_SHADER, name, "#version 300 es\n#define FRAGMENT\n" + body);
  glLinkProgram(id_);
  GLint linked = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &linked);
  if (!linked) {
    char log[2048];
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    glDeleteProgram(id_);
    throw std::runtime_error("shader " + name + ": " + log);
  }

  // A uniform that the linker dropped gets -1, which glUniform calls ignore.
  for (int i = 0; i < kBuiltinCount; ++i)
    builtins_[i] = glGetUniformLocation(id_, kBuiltinNames[i]);
  GLint count = 0;
  glGetProgramiv(id_, GL_ACTIVE_UNIFORMS, &count);
  for (int i = 0; i < count; ++i) {
    char uniform[128];
    GLint size;
    GLenum type;
    glGetActiveUniform(id_, i, sizeof uniform, nullptr, &size, &type, uniform);
    if (std::string_view(uniform).starts_with("u_")) continue;
    const auto fallback = fallbacks.find(uniform);
    properties_.push_back({uniform, glGetUniformLocation(id_, uniform), type,
                           fallback == fallbacks.end() ? Vec4(0) : fallback->second});
  }
}

}  // namespace engine
