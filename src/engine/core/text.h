#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

// UTF-8 text, handled without the locale.
namespace engine {

std::string_view Trim(std::string_view text);
// Keeps empty pieces; an empty text gives one.
std::vector<std::string> Split(std::string_view text, char separator);
// The pieces between runs of white space.
std::vector<std::string> Words(std::string_view text);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
bool Contains(std::string_view text, std::string_view piece);
// These change ASCII letters only.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

// Malformed bytes decode to U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
int CharacterCount(std::string_view text);
// Counted in characters, and clipped to the text.
std::string Substring(std::string_view text, size_t first, size_t count = std::string::npos);

// Empty unless all of `text`, but for surrounding space, is a number that fits `T`.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  text = Trim(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Fills "{0}", "{1}"... of a pattern known only at run time, such as a translated text. "{{" and
// "}}" are braces. Throws `std::invalid_argument` for a placeholder without a value.
std::string FillPlaceholders(std::string_view pattern, const std::vector<std::string>& values);
template <class... Args>
std::string Fill(std::string_view pattern, const Args&... values) {
  return FillPlaceholders(pattern, {fmt::to_string(values)...});
}

}  // namespace engine
