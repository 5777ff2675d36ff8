/*
 * Markup is read in one pass into characters that each carry their own style. `ReadOne` takes an
 * entity, a tag or a single character from the front; `Apply` lets a tag change the current style,
 * and `Add` stamps that style on what follows. A tag that is not understood stays visible as text.
 * `StripMarkup` uses the same reader, so it agrees with what is laid out.
 */
#include "engine/canvas/text/markup.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "engine/core/text.h"

namespace engine {
namespace {

constexpr float kLargestSize = 300;  // A tag in a mail must not ask for a glyph of a megapixel.

std::string_view Unquoted(std::string_view value) {
  const bool quoted = value.size() >= 2 && (value.front() == '\'' || value.front() == '"') &&
                      value.back() == value.front();
  return quoted ? value.substr(1, value.size() - 2) : value;
}

std::optional<Color> TagColor(std::string_view value) {
  static const std::map<std::string_view, std::string_view> kNamed = {
      {"black", "#000000"},  {"blue", "#2f8cff"}, {"cyan", "#00ffff"},  {"gray", "#808080"},
      {"green", "#22c55e"},  {"grey", "#808080"}, {"lime", "#00ff00"},  {"orange", "#ffa500"},
      {"purple", "#a56bff"}, {"red", "#f0453a"},  {"white", "#ffffff"}, {"yellow", "#ffff00"}};
  if (const auto named = kNamed.find(value); named != kNamed.end()) value = named->second;
  return ParseColor(value);
}

float TagSize(std::string_view value) {
  float size = 0;
  // Reads the number at the front and leaves 0 if there is none: "20px" gives 20, and "1e9" gives
  // 1, as exponents are not accepted.
  std::from_chars(value.begin(), value.end(), size, std::chars_format::fixed);
  return size > 0 ? std::min(size, kLargestSize) : 0;
}

class MarkupReader {
 public:
  std::vector<StyledChar> Read(std::u32string_view text) {
    for (size_t at = 0; at < text.size();) at += ReadOne(text.substr(at), static_cast<int>(at));
    return std::move(chars_);
  }

 private:
  // Returns how many characters it used.
  size_t ReadOne(std::u32string_view rest, int source) {
    // The entity becomes one character whose source is the place of its "&", so sources can skip
    // numbers.
    if (rest.starts_with(U"&lt;")) return Add('<', source), 4;
    if (rest.starts_with(U"&amp;")) return Add('&', source), 5;
    if (rest.front() == '<') {
      // Stops at either bracket: in "a < b <b>c" the first "<" meets another "<" and stays text,
      // while the real tag is still read.
      const size_t close = rest.find_first_of(U"<>", 1);
      if (close != rest.npos && rest[close] == '>' &&
          Apply(EncodeUtf8(rest.substr(1, close - 1)), source)) {
        return close + 1;
      }
    }
    Add(rest.front(), source);
    return 1;
  }

  bool Apply(std::string_view tag, int source) {
    if (tag.starts_with("color=")) {
      const auto color = TagColor(Unquoted(tag.substr(6)));
      // An unreadable colour repeats the current one, so that its closing tag has an entry of its
      // own to remove.
      colors_.push_back(color ? color : colors_.back());
    } else if (tag.starts_with("size=")) {
      sizes_.push_back(TagSize(Unquoted(tag.substr(5))));
    } else if (tag == "/color") {
      // The bottom entry stays, because `Add` reads the back; a stray closing tag does nothing.
      if (colors_.size() > 1) colors_.pop_back();
    } else if (tag == "/size") {
      if (sizes_.size() > 1) sizes_.pop_back();
    } else if (tag == "b" || tag == "/b") {
      // A flag and not a stack: one "</b>" ends any number of "<b>".
      bold_ = tag == "b";
    } else if (tag.starts_with("quad ")) {
      Add(U'\uFFFC', source);
      chars_.back().quad = true;
      if (const size_t size = tag.find(" size="); size != tag.npos) {
        chars_.back().size = TagSize(tag.substr(size + 6));
      }
    } else {
      // Italic tags are swallowed without effect.
      return tag == "i" || tag == "/i";
    }
    return true;
  }

  void Add(char32_t code, int source) {
    chars_.push_back({code, source, colors_.back(), sizes_.back(), bold_, false});
  }

  std::vector<StyledChar> chars_;
  std::vector<std::optional<Color>> colors_{std::nullopt};
  std::vector<float> sizes_{0};
  bool bold_ = false;
};

}  // namespace

std::vector<StyledChar> ParseMarkup(std::string_view text) {
  return MarkupReader().Read(DecodeUtf8(text));
}

std::vector<StyledChar> WithoutMarkup(std::string_view text) {
  std::vector<StyledChar> chars;
  for (const char32_t code : DecodeUtf8(text)) {
    chars.push_back({code, static_cast<int>(chars.size()), std::nullopt, 0, false, false});
  }
  return chars;
}

std::string StripMarkup(std::string_view text) {
  std::u32string plain;
  for (const StyledChar& c : ParseMarkup(text)) {
    if (!c.quad) plain += c.code;
  }
  return EncodeUtf8(plain);
}

std::string Literal(std::string_view typed) {
  // The ampersand goes first; otherwise "<" would become "&lt;" and then "&amp;lt;", and be shown
  // as "&lt;".
  return ReplaceAll(ReplaceAll(typed, "&", "&amp;"), "<", "&lt;");
}

}  // namespace engine
