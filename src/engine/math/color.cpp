/*
 * Reads colours from text and blends them. ParseColor trims its input, then tries a hex code, the
 * table of names and a list of numbers in that order; text that fits none of them gives nullopt.
 */
#include "engine/math/color.h"

#include "engine/core/text.h"
#include "engine/math/math.h"

namespace engine {
namespace {

// A name need not match the constant that sounds like it: "green" is the darker 0x008000 while
// "lime" is kGreen, and "yellow" is not kYellow. The match is case-sensitive.
constexpr std::pair<std::string_view, Color> kNamedColors[] = {
    {"white", colors::kWhite},
    {"black", colors::kBlack},
    {"gray", colors::kGray},
    {"grey", colors::kGray},
    {"red", colors::kRed},
    {"green", Color::Hex(0x008000)},
    {"lime", colors::kGreen},
    {"blue", colors::kBlue},
    {"yellow", Color::Hex(0xffff00)},
    {"orange", Color::Hex(0xffa500)},
    {"cyan", Color::Hex(0x00ffff)},
    {"magenta", Color::Hex(0xff00ff)},
    {"purple", Color::Hex(0x800080)},
    {"clear", colors::kClear},
};

std::optional<Color> ParseHex(std::string_view digits) {
  uint32_t value = 0;
  const char* end = digits.data() + digits.size();
  // A character that is no hex digit stops the parse before the end. Too many digits overflow but
  // still reach the end, and the switch then rejects them by length.
  if (std::from_chars(digits.data(), end, value, 16).ptr != end) return std::nullopt;
  switch (digits.size()) {
    case 3:
      // "#f80" gives 15 * 17 = 255, 8 * 17 = 136 and 0, the same as "#ff8800".
      return Color::Bytes((value >> 8) * 17, (value >> 4 & 15) * 17, (value & 15) * 17);
    case 6:
      return Color::Hex(value);
    case 8:
      return Color::Hex(value >> 8).WithAlpha((value & 255) / 255.f);
    default:
      return std::nullopt;
  }
}

}  // namespace

Color Lerp(Color from, Color to, float t) {
  return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t),
          Lerp(from.a, to.a, t)};
}

std::optional<Color> ParseColor(std::string_view text) {
  text = Trim(text);
  if (text.starts_with('#')) return ParseHex(text.substr(1));
  for (const auto& [name, color] : kNamedColors) {
    if (name == text) return color;
  }
  const std::vector<std::string> words = Words(text);
  if (words.size() != 3 && words.size() != 4) return std::nullopt;
  // With three numbers alpha stays 1. Channels are taken as given, without clamping.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < words.size(); ++i) {
    const std::optional<float> channel = ParseNumber<float>(words[i]);
    if (!channel) return std::nullopt;
    channels[i] = *channel;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine
