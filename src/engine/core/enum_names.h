#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Declares an `enum class` whose names can be printed, parsed and used in templates. Use it at
// namespace scope; explicit values must be integer literals:
//   ENGINE_ENUM(Side, left, right, both = 10);
#define ENGINE_ENUM(Type, ...)                                                          \
  enum class Type : int { __VA_ARGS__ };                                                \
  [[maybe_unused]] constexpr const char* EnumDeclaration(Type) { return #__VA_ARGS__; } \
  static_assert(true)

namespace engine {

template <class E>
concept NamedEnum = requires(E value) { EnumDeclaration(value); };

using EnumEntries = std::vector<std::pair<std::string, int>>;
EnumEntries ParseEnumDeclaration(std::string_view declaration);

template <NamedEnum E>
const EnumEntries& EntriesOf() {
  static const EnumEntries entries = ParseEnumDeclaration(EnumDeclaration(E()));
  return entries;
}

// The enumerator's name, or the number for a value that has none.
template <NamedEnum E>
std::string EnumName(E value) {
  for (const auto& [name, number] : EntriesOf<E>()) {
    if (number == static_cast<int>(value)) return name;
  }
  return std::to_string(static_cast<int>(value));
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text) {
  for (const auto& [name, number] : EntriesOf<E>()) {
    if (name == text) return static_cast<E>(number);
  }
  return std::nullopt;
}

template <NamedEnum E>
std::vector<E> EnumValues() {
  std::vector<E> values;
  for (const auto& entry : EntriesOf<E>()) values.push_back(static_cast<E>(entry.second));
  return values;
}

}  // namespace engine
