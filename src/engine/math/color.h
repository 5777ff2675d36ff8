#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// sRGB channels from 0 to 1, with straight alpha.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  static constexpr Color Bytes(int r, int g, int b, int a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
  static constexpr Color Hex(uint32_t rgb) {
    return Bytes(rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255);
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  bool operator==(const Color&) const = default;
};

namespace colors {
inline constexpr Color kWhite{1, 1, 1};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kGray{0.5f, 0.5f, 0.5f};
inline constexpr Color kRed{1, 0, 0};
inline constexpr Color kGreen{0, 1, 0};
inline constexpr Color kBlue{0, 0, 1};
inline constexpr Color kYellow{1, 0.92f, 0.016f};
inline constexpr Color kClear{0, 0, 0, 0};
}  // namespace colors

Color Lerp(Color from, Color to, float t);
// "#rgb", "#rrggbb", "#rrggbbaa", three or four numbers, or a plain name such as "yellow".
std::optional<Color> ParseColor(std::string_view text);

}  // namespace engine
