/*
 * Turns a string into glyphs with positions. `Shape` makes pieces measured at the style's own
 * size, `BreakLines` groups them into lines, and `Typesetter` tries smaller sizes, cuts what still
 * does not fit and places the rest. Shrinking never shapes again: it changes one scale, by which
 * the room is divided while fitting and the pieces are multiplied when placed. A `Line` only views
 * pieces that `Typesetter` owns, so their storage must stay put until `Place` has run.
 */
#include "engine/canvas/text/text_layout.h"

#include <algorithm>
#include <limits>
#include <span>

#include "engine/canvas/text/markup.h"

namespace engine {
namespace {

constexpr float kSlack = 0.5f;        // Units by which a text may exceed its area unnoticed.
constexpr float kCapHeight = 0.715f;  // Lines are centred on their capitals, which looks level.
constexpr float kFallbackInHeading = 0.8f;  // Wide glyphs would dwarf the condensed capitals.
constexpr float kDefaultShrink = 0.65f;

// A shaped glyph at the style's own size.
struct Piece {
  StyledChar character;
  Face face = Face::kBody;
  uint32_t id = 0;
  float size = 0;
  float line_size = 0;
  float advance = 0;
  Vec2 offset{0, 0};
};

struct Line {
  std::span<const Piece> pieces;
  float width = 0;
  float size = 0;
};

// Hangul syllables start at 0xAC00 and are left out, so Korean breaks at its spaces, while kana
// and full-width forms may break between any two characters that `MayBreakBetween` does not hold
// together.
bool IsIdeograph(char32_t c) {
  return (c >= 0x2E80 && c < 0xAC00) || (c >= 0xF900 && c < 0xFFF0) || c == 0xFFFC;
}

// A word that begins with a hyphen, such as an option to type or a negative number, is never broken
// at its own hyphens.
bool MayBreakBetween(char32_t word_start, char32_t before, char32_t after) {
  // The space is in this list so that a run of spaces stays whole at the end of the line before,
  // where `MakeLine` leaves it out of the width.
  constexpr std::u32string_view kNeverFirst =
      U" ,.!?:;)，。！？：；、）」』】》…ーっゃゅょッャュョ";
  constexpr std::u32string_view kNeverLast = U"(（「『【《";
  if (kNeverFirst.find(after) != kNeverFirst.npos || kNeverLast.find(before) != kNeverLast.npos)
    return false;
  return before == ' ' || (before == '-' && word_start != '-') || IsIdeograph(before) ||
         IsIdeograph(after);
}

std::vector<Piece> Shape(const std::vector<StyledChar>& chars, const TextStyle& style) {
  FontLibrary& fonts = FontLibrary::Instance();
  // Control characters are shaped as spaces, but the piece keeps the original code, by which
  // `BreakLines` still finds the '\n'.
  const auto shown = [](const StyledChar& c) { return c.code < ' ' ? U' ' : c.code; };
  const auto face_of = [&](const StyledChar& c) {
    const Font font = c.bold && style.font == Font::kBody ? Font::kBold : style.font;
    return fonts.FaceFor(font, c.quad ? U' ' : shown(c));
  };
  std::vector<Piece> pieces;
  for (size_t begin = 0; begin < chars.size();) {
    const Face face = face_of(chars[begin]);
    // Holds exactly one code for each character, so an index into the run plus `begin` is an index
    // into `chars`.
    std::u32string run;
    for (size_t i = begin; i < chars.size() && face_of(chars[i]) == face; ++i) {
      run += chars[i].quad ? U' ' : shown(chars[i]);
    }
    const bool fallback = style.font == Font::kHeading && face != Face::kHeading;
    for (const ShapedGlyph& glyph : fonts.Shape(face, run)) {
      const StyledChar& c = chars.at(begin + glyph.character);
      const float line_size = c.size > 0 ? c.size : style.size;
      const float size = fallback && !c.quad ? line_size * kFallbackInHeading : line_size;
      const float tracking = face == Face::kHeading ? 0.035f : 0;
      // In units of the font size: a quad is as wide as it is high, and a control character takes
      // no room.
      const float advance = c.quad ? 1 : c.code < ' ' ? 0 : glyph.advance + tracking;
      // Raises a smaller fallback glyph so that its middle meets that of the capitals: at 20 units
      // it is set at 16 and lifted by 4 * 0.715 / 2 = 1.43.
      const Vec2 lift(0, (line_size - size) * kCapHeight / 2);
      pieces.push_back(
          {c, face, glyph.id, size, line_size, advance * size, glyph.offset * size + lift});
    }
    begin += run.size();
  }
  return pieces;
}

Line MakeLine(std::span<const Piece> pieces, float empty_size) {
  Line line{pieces, 0, pieces.empty() ? empty_size : 0};
  float pen = 0;
  for (const Piece& piece : pieces) {
    pen += piece.advance;
    // The width ends with the last visible character, so trailing spaces neither make a line too
    // wide nor shift it when it is aligned.
    if (piece.character.code > ' ') line.width = pen;
    line.size = std::max(line.size, piece.line_size);
  }
  return line;
}

std::vector<Line> BreakLines(std::span<const Piece> pieces, float width, float empty_size) {
  std::vector<Line> lines;
  size_t begin = 0, last_break = 0;
  float pen = 0;
  const auto end_line = [&](size_t end) {
    lines.push_back(MakeLine(pieces.subspan(begin, end - begin), empty_size));
    begin = last_break = end;
    pen = 0;
  };
  char32_t word_start = 0;
  for (size_t i = 0; i < pieces.size();) {
    const char32_t code = pieces[i].character.code;
    const char32_t before = i > 0 ? pieces[i - 1].character.code : U' ';
    // A word starts after a space, a control character or an ideograph; a hyphen inside it does
    // not start a new one.
    if (before <= ' ' || IsIdeograph(before)) word_start = code;
    if (i > begin && MayBreakBetween(word_start, before, code)) last_break = i;
    pen += pieces[i].advance;
    // Without a permitted break the word is split at this piece. `i > begin` leaves at least one
    // piece on each line, so the loop advances even if a single glyph is wider than the area.
    if (code > ' ' && pen > width && i > begin) {
      end_line(last_break > begin ? last_break : i);
      // The pieces carried over to the new line are measured again from its start.
      i = begin;
    } else if (++i; code == '\n') {
      end_line(i);
    }
  }
  // An empty text still gets one line, with the height of the style's size. A final '\n' closes
  // its own line and adds no empty one after it.
  if (begin < pieces.size() || lines.empty()) end_line(pieces.size());
  return lines;
}

class Typesetter {
 public:
  Typesetter(const TextStyle& style, Vec2 area) : style_(style), area_(area) {}

  TextLayout Set(std::string_view text) {
    pieces_ = Shape(style_.markup ? ParseMarkup(text) : WithoutMarkup(text), style_);
    const float smallest = style_.overflow       ? style_.size
                           : style_.min_size > 0 ? style_.min_size
                                                 : style_.size * kDefaultShrink;
    float size = style_.size;
    // Goes down one unit at a time and ends exactly on the smallest size: from 18 with the default
    // limit it tries 17, 16 and so on to 12, then 11.7. With `overflow` the smallest is the full
    // size, so nothing shrinks.
    for (Break(size); !Fits() && size > smallest; Break(size)) size = std::max(smallest, size - 1);
    layout_.font_size = size;
    if (!style_.overflow && !Fits()) Cut();
    Place();
    return std::move(layout_);
  }

 private:
  float Room(int axis) const {
    // The room in unscaled units, to compare with unscaled pieces: 100 units at half size hold
    // (100 + 0.5) / 0.5 = 201.
    return area_[axis] > 0 ? (area_[axis] + kSlack) / scale_ : std::numeric_limits<float>::max();
  }

  float Pitch() const {
    return style_.line_spacing * (style_.font == Font::kHeading ? 1.05f : 1.35f);
  }

  void Break(float size) {
    scale_ = style_.size > 0 ? size / style_.size : 1;
    lines_ =
        BreakLines(pieces_, style_.wrap ? Room(0) : std::numeric_limits<float>::max(), style_.size);
  }

  Vec2 Extent() const {
    Vec2 extent(0, 0);
    for (const Line& line : lines_)
      extent = {std::max(extent.x, line.width), extent.y + line.size * Pitch()};
    return extent;
  }

  // One line is never too tall: its box holds more air than ink.
  bool Fits() const {
    return Extent().x <= Room(0) && (lines_.size() == 1 || Extent().y <= Room(1));
  }

  void Cut() {
    layout_.cut = true;
    const size_t all = lines_.size();
    while (lines_.size() > 1 && Extent().y > Room(1)) lines_.pop_back();
    const Piece ellipsis = Shape(WithoutMarkup("…"), style_).at(0);
    for (Line& line : lines_) {
      // A line that fits stays whole, unless it is now the last because lines below it were
      // dropped.
      if (line.width <= Room(0) && (&line != &lines_.back() || lines_.size() == all)) continue;
      while (!line.pieces.empty() && line.width + ellipsis.advance > Room(0)) {
        line = MakeLine(line.pieces.first(line.pieces.size() - 1), style_.size);
      }
      // `lines_` points into these inner vectors. Growing the outer vector moves them without
      // moving their elements, so earlier lines stay valid; the new line is made only after the
      // push that may reallocate its own.
      auto& shortened = cut_lines_.emplace_back(line.pieces.begin(), line.pieces.end());
      shortened.push_back(ellipsis);
      // The ellipsis stands for no character of the text.
      shortened.back().character.source = -1;
      line = MakeLine(shortened, style_.size);
    }
  }

  void Place() {
    layout_.size = Extent() * scale_;
    const Vec2 area(area_.x > 0 ? area_.x : layout_.size.x, area_.y > 0 ? area_.y : layout_.size.y);
    const Vec2 align = FractionOf(style_.align);
    // With y up, the top is zero or below for a text that fits: 40 units centred in 100 start at
    // -(100 - 40) * 0.5 = -30. A taller text makes it positive and spills over on both sides.
    float top = -(area.y - layout_.size.y) * (1 - align.y);
    for (int number = 0; const Line& line : lines_) {
      const float height = line.size * Pitch() * scale_;
      const float middle = top - height / 2;
      const float baseline = middle - line.size * scale_ * kCapHeight / 2;
      float pen = (area.x - line.width * scale_) * align.x;
      for (const Piece& piece : line.pieces) {
        const float advance = piece.advance * scale_;
        const float half = (piece.character.quad ? piece.size : line.size) * scale_ / 2;
        layout_.glyphs.push_back({piece.face, piece.id, piece.character.code,
                                  piece.character.source, number, piece.size * scale_,
                                  Vec2(pen, baseline) + piece.offset * scale_,
                                  Rect{{pen, middle - half}, {pen + advance, middle + half}},
                                  piece.character.color, piece.character.quad});
        pen += advance;
      }
      top -= height;
      ++number;
    }
  }

  // A reference, so the style must outlive the typesetter.
  const TextStyle& style_;
  Vec2 area_;
  float scale_ = 1;
  std::vector<Piece> pieces_;
  std::vector<std::vector<Piece>> cut_lines_;
  std::vector<Line> lines_;
  TextLayout layout_;
};

}  // namespace

TextLayout LayOutText(std::string_view text, const TextStyle& style, Vec2 area) {
  return Typesetter(style, area).Set(text);
}

}  // namespace engine
