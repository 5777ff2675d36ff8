#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The number by which an animator knows a state or a parameter. Replays store it: never change it.
constexpr std::int32_t HashName(std::string_view name) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return static_cast<std::int32_t>(hash);
}

// A name with its hash, so that a constant is hashed while compiling. It does not own the text.
struct AnimatorKey {
  constexpr AnimatorKey(std::string_view text) : name(text), hash(HashName(text)) {}
  constexpr AnimatorKey(const char* text) : AnimatorKey(std::string_view(text)) {}
  AnimatorKey(const std::string& text) : AnimatorKey(std::string_view(text)) {}

  std::string_view name;
  std::int32_t hash;
};

}  // namespace engine
