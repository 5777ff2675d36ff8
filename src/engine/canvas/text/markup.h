#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace engine {

// One character of a text with the look that the tags around it give it.
struct StyledChar {
  char32_t code = 0;
  int source = 0;              // Its position in the marked-up text, in characters.
  std::optional<Color> color;  // Empty: the text's own colour.
  float size = 0;              // Zero: the text's own size.
  bool bold = false;
  bool quad = false;  // An empty square of `size` that a picture is laid over.
};

// Reads <color=…>, <size=…>, <b>, <i> and <quad … size=… />, and the entities &lt; and &amp;.
// Anything else in angle brackets is ordinary text.
std::vector<StyledChar> ParseMarkup(std::string_view text);

// Every character as it stands.
std::vector<StyledChar> WithoutMarkup(std::string_view text);

// What a reader sees of a marked-up text.
std::string StripMarkup(std::string_view text);

// Makes text that a person typed safe to put into markup: it shows exactly as typed.
std::string Literal(std::string_view typed);

}  // namespace engine
