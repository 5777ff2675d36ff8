// The sheet of spectators. Each is drawn in a cell of 128 by 256 with his feet at the bottom.

#include <fmt/format.h>

#include "bake/kit/picture.h"
#include "bake/stadiums/stadium.h"

namespace bake::stadiums {
namespace {

using fmt::format;

constexpr Color kSkins[] = {Hex(0xffd3ae), Hex(0xf2b98a), Hex(0xc98a5b), Hex(0x8a5636),
                            Hex(0xffdcc0)};
constexpr Color kHairs[] = {Hex(0x2b1d16), Hex(0x5a351c), Hex(0xe0b04c), Hex(0x17161c),
                            Hex(0xb5501f), Hex(0x3a2618), Hex(0xb9bcc4)};
constexpr Color kPlainShirts[] = {kChalk,        Hex(0xf7c932), Hex(0x2c3a66), Hex(0x38a37c),
                                  Hex(0x8a93ad), Hex(0xf28c38), Hex(0x3b3f52), Hex(0xe9e2d0)};
constexpr Color kTrousers[] = {Hex(0x2c3f73), Hex(0x33363f), Hex(0x4a6499), Hex(0x8c7a58)};

// Hair and hats, round a head at (64, 84). {0} is the hair's colour and {1} the team's.
constexpr std::string_view kHeadwear[] = {
    R"(<path d="M36 84C30 44 98 44 92 84C88 72 80 66 64 68C50 66 40 72 36 84Z" fill="{0}"/>)",
    R"(<path d="M36 82L34 60L44 62L48 48L58 56L66 45L73 56L84 50L85 62L94 62L92 82C80 66 48 66 36 82Z" fill="{0}"/>)",
    R"(<path d="M36 76C36 44 92 44 92 76Z" fill="{1}"/><rect x="32" y="70" width="64" height="9" rx="4" fill="#f7f7f2"/>)",
    R"(<path d="M31 116C22 36 106 36 97 116L87 112C92 84 82 76 72 66C60 78 36 76 41 112Z" fill="{0}"/>)",
    R"(<path d="M37 86C14 70 34 38 64 40C94 38 114 70 91 86C86 66 42 66 37 86Z" fill="{0}"/>)",
    R"(<path d="M36 76C36 42 92 42 92 76Z" fill="{1}"/><circle cx="64" cy="46" r="8" fill="#f7f7f2"/>)",
    R"(<circle cx="64" cy="48" r="12" fill="{0}"/><path d="M36 88C28 44 100 44 92 88C86 74 74 72 64 64C54 72 42 74 36 88Z" fill="{0}"/>)",
};

// What is printed on a supporter's shirt.
constexpr std::string_view kPatterns[] = {
    "",
    R"(<path d="M52 114V182M76 114V182" stroke="#f7f7f2" stroke-width="9"/>)",
    R"(<path d="M38 144H90" stroke="#f7f7f2" stroke-width="14"/>)",
    R"(<path d="M44 114Q64 128 84 114M76 120V160" stroke="#ffdd12" stroke-width="10" fill="none"/>)",
};

// An open path drawn as one thick stroke, with round ends that hide the joints.
std::string Limb(std::string_view path, Color color, int width) {
  return format(R"(<path d="{}" stroke="{}" stroke-width="{}" stroke-linecap="round" )"
                R"(stroke-linejoin="round" fill="none"/>)",
                path, SvgColor(color), width);
}

std::string Mirrored(const std::string& half) {
  // Sends x to 128 - x, about the middle of the cell: a leg at 53 gets its twin at 75.
  return format(R"svg({0}<g transform="matrix(-1 0 0 1 128 0)">{0}</g>)svg", half);
}

std::string Fan(int index, bool cheering) {
  // Indices come in three runs: blue supporters, red supporters, then neutral spectators in plain
  // shirts. PickFan chooses by the same runs, so the two must change together.
  const bool supporter = index < 2 * kFansOfOneSide;
  const Color team = index < kFansOfOneSide ? Hex(0x2b76e8) : Hex(0xe23d38);
  // One supporter in three wears a darker shirt, so that a block of them is not one flat colour.
  const Color shirt = supporter ? Shade(team, index % 3 ? 1.f : 0.78f)
                                : kPlainShirts[index % std::size(kPlainShirts)];
  // Skin, hair, hat and trousers step through lists of different lengths at different rates, which
  // keeps the same combination from coming round soon. Here indices 0 to 4 give skins 0, 3, 1, 4,
  // 2.
  const Color skin = kSkins[index * 3 % std::size(kSkins)];

  // Later shapes cover earlier ones, so the order matters: legs, arms, shirt, then the head with
  // its face and hair.
  std::string svg = Mirrored(Limb("M53 180L51 238", kTrousers[index % std::size(kTrousers)], 21) +
                             Limb("M43 247H54", Hex(0x23242e), 13));
  // The sleeve follows the bare arm and covers its upper part.
  const std::string arm =
      cheering ? Limb("M40 126L20 98L19 54", skin, 14) + Limb("M42 128L28 109", shirt, 19)
               : Limb("M38 128L27 156L33 180", skin, 14) +
                     Limb("M39 126L31 146", Shade(shirt, 0.85f), 19);
  svg += Mirrored(arm);
  svg += format(R"(<path d="M38 186V130Q38 110 64 110Q90 110 90 130V186Z" fill="{}"/>)",
                SvgColor(shirt));
  // The first pattern is empty, so every fourth supporter has a plain shirt.
  if (supporter) svg += kPatterns[index % std::size(kPatterns)];
  // Shapes without a fill are black in SVG; at low opacity they shade the hem and the neck.
  svg += R"(<path d="M38 186V168Q64 176 90 160V186Z" opacity="0.16"/>)"
         R"(<ellipse cx="64" cy="114" rx="20" ry="8" opacity="0.2"/>)";
  svg += format(R"(<ellipse cx="64" cy="84" rx="28" ry="29" fill="{}"/>)", SvgColor(skin));
  svg += Mirrored(R"(<ellipse cx="53" cy="87" rx="3.4" ry="4.6" fill="#231a20"/>)");
  svg += cheering ? R"(<ellipse cx="64" cy="101" rx="8" ry="7" fill="#7a2230"/>)"
                  : Limb("M57 100Q64 105 71 100", Hex(0x7a3a30), 3);
  // The headwear is picked while running, so its format string cannot be checked at compile time.
  // A hat takes the shade of the shirt, also on a neutral spectator. Entries that leave out {0} or
  // {1} are fine, since unused arguments are ignored.
  svg += format(fmt::runtime(kHeadwear[index % std::size(kHeadwear)]),
                SvgColor(kHairs[index * 2 / 3 % std::size(kHairs)]), SvgColor(Shade(shirt, 0.9f)));
  // A scarf stretched between the raised hands: white dashes over a band in the team's colour make
  // the stripes.
  if (cheering && supporter && index % 3 == 0) {
    svg +=
        Limb("M16 42Q64 22 112 42", team, 18) +
        R"(<path d="M16 42Q64 22 112 42" stroke="#f7f7f2" stroke-width="18" stroke-dasharray="14" fill="none"/>)";
  }
  return svg;
}

}  // namespace

void WriteFans(Output& output) {
  std::string sheet;
  // The first half of the cells holds the fans at rest, and the second half the same fans
  // cheering, so a fan's two pictures are kFanCount cells apart.
  for (int cell = 0; cell < 2 * kFanCount; ++cell) {
    sheet += format(R"svg(<g transform="translate({} {})">{}</g>)svg", cell % kFanColumns * 128,
                    (3 - cell / kFanColumns) * 256, Fan(cell % kFanCount, cell >= kFanCount));
  }
  // Laid out at 2048 by 1024 and drawn at three quarters of that, which leaves 96 by 192 pixels
  // for a cell.
  engine::Bitmap fans = DrawSvg(SvgDocument(2048, 1024, sheet), 1536, 768);
  fans.BleedEdges(24);
  output.Write("Stadiums/Textures/Fans.png", fans.EncodePng());
}

}  // namespace bake::stadiums
