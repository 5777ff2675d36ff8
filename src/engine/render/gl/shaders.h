#pragma once

#include <string>
#include <string_view>

namespace engine {

// What every shader starts with: the attributes, the engine's uniforms and the lighting functions.
std::string_view ShaderPrelude();

// A built-in shader, or the resource "Shaders/NAME.glsl" with its `#include "NAME"` lines filled
// in. Throws when there is neither.
std::string ShaderSource(std::string_view name);

}  // namespace engine
