// Grass, boards, signs and skies.

#include <fmt/format.h>

#include <span>

#include "bake/kit/picture.h"
#include "bake/stadiums/stadium.h"

namespace bake::stadiums {
namespace {

using engine::Random;
using fmt::format;

// `emblem` is an index into kEmblems. The text goes into the SVG as it is, so it must not contain
// characters such as & or <.
struct Advert {
  std::string_view text;
  Color paper;
  Color ink;
  int emblem = 0;
};

// Each fills a square from -50 to 50.
constexpr std::string_view kEmblems[] = {
    "M0-50L12-16L48-15L19 6L29 40L0 20L-29 40L-19 6L-48-15L-12-16Z",    // star
    "M12-50L-32 8H-4L-12 50L32-10H4Z",                                  // bolt
    "M0-48C18-18 34-2 34 16A34 34 0 0 1-34 16C-34-2-18-18 0-48Z",       // drop
    "M-46-38H-20L12 0L-20 38H-46L-14 0ZM-8-38H18L50 0L18 38H-8L24 0Z",  // chevrons
    "M0 44C-70-6-34-62 0-22C34-62 70-6 0 44Z",                          // heart
    "M-44 34L-50-30L-22-6L0-42L22-6L50-30L44 34Z",                      // crown
};

// WriteBoardSet steps through these lists by twos, so the count must be odd; with an even count
// each texture would show just half of the list.
constexpr Advert kSponsors[] = {
    {"ARCADE SOCCER", kNavy, kChalk, 0},
    {"FAIR PLAY", kYellow, kNavy, 4},
    {"GO GO GOAL", kRed, kChalk, 3},
    {"FIZZLEPOP", Hex(0x12b5c9), kChalk, 2},
    {"VOLTWHEEL", Hex(0x1b1d29), kYellow, 1},
    {"KING NOODLEBY", Hex(0xff8a1f), kChalk, 5},
    {"ZOOMBOOT", kChalk, kRed, 3},
    {"STARHOP AIR", Hex(0x1f6fe8), kChalk, 0},
    {"PLUMBERRY", Hex(0x7b3fe4), kChalk, 4},
};
constexpr Advert kTraders[] = {
    {"MILLBROOK DAIRY", kChalk, Hex(0x1f5fb8), 2},     {"FAIR PLAY", kYellow, kNavy, 4},
    {"OTTO'S GARAGE", Hex(0xc7372f), kChalk, 1},       {"ARCADE SOCCER", kNavy, kChalk, 0},
    {"CRUMB BAKERY", Hex(0xf6e2b8), Hex(0x7a4520), 5}, {"UP THE TOWN", Hex(0x1c6b4a), kChalk, 3},
    {"GO GO GOAL", Hex(0xff8a1f), kChalk, 3},
};
constexpr Advert kGraffiti[] = {
    {"STREET KINGS", Hex(0x27336e), kYellow, 5},
    {"NUTMEG!", Hex(0xe8543f), kChalk, 1},
    {"OUR TURF", Hex(0x1aa0a6), Hex(0xffe9a8), 4},
    {"TOP BINS", Hex(0x6a3fc4), Hex(0x7dffcf), 0},
    {"PLAY ON", Hex(0xf5b82e), Hex(0xff4f7b), 3},
    {"ARCADE SOCCER", Hex(0x22252f), Hex(0x59d2ff), 0},
    {"GOLAZO", Hex(0xf06a9b), kChalk, 1},
};
// A sign's place here is its value in Sign: kTownName is 4 and shows row 4. The assertion below
// compares the counts alone, so two swapped rows would still compile.
constexpr Advert kSigns[] = {
    {"CORNER KICK CAFE", Hex(0x14503f), Hex(0xffe9b8), 4},
    {"PIZZA VOLLEY", kChalk, Hex(0xd8342c), 0},
    {"EXTRA TIME RECORDS", Hex(0x2a1b52), Hex(0xffb1e4), 1},
    {"CLEAN SHEET LAUNDRY", Hex(0xe8f4ff), Hex(0x1f5fe0), 2},
    {"MILLBROOK TOWN", Hex(0x1c6b4a), kChalk, 5},
    {"STARLIGHT ARENA", Hex(0x1c2fa8), kYellow, 0},
    {"COME ON YOU BLUES", Hex(0x2b76e8), kChalk, 0},
    {"RED AND PROUD", Hex(0xe23d38), kChalk, 4},
};
static_assert(std::size(kSigns) == static_cast<size_t>(Sign::kCount));

// Printed and Sprayed draw in these units but have 816 and 192 written into their SVG, so a change
// here must be made there too.
constexpr int kAdvertWidth = 816, kAdvertHeight = 192;

// `y` is the middle of the letters, while SVG places text by its baseline, hence the shift down by
// 0.35 of the size. At y = 94 and size 160 the baseline is 150. `paint` is a string of ready
// attributes, such as Fill returns.
std::string Lettering(std::string_view text, float x, float y, float size, std::string_view paint) {
  return format(R"(<text x="{}" y="{}" font-family="Bebas Neue" font-weight="bold" font-size="{}" )"
                R"(letter-spacing="{}" text-anchor="middle" {}>{}</text>)",
                x, y + size * 0.35f, size, size * 0.03f, paint, text);
}

// Emblems are drawn 100 units wide around their middle, so `size` is the finished width and (x, y)
// its centre.
std::string Emblem(int emblem, float x, float y, float size, Color color) {
  return format(R"svg(<path transform="translate({} {}) scale({})" d="{}" fill="{}"/>)svg", x, y,
                size / 100, kEmblems[emblem], SvgColor(color));
}

std::string Fill(Color color) { return format(R"(fill="{}")", SvgColor(color)); }

// The largest type at which the text fits.
float TypeSize(std::string_view text, float width, float height) {
  // Counts 0.41 of the type size for each character. In a space of 570 by 160, 10 characters get
  // 570 / 4.1 = 139, while 8 would get 174 and are held to 160. An empty text gets the full
  // height.
  return std::min(height, width / (text.size() * 0.41f));
}

std::string Printed(const Advert& advert) {
  const float size = TypeSize(advert.text, 570, 160);
  // Half the estimated width of the text, at 0.4 of the size per character. The emblem's centre
  // sits 76 left of where the text begins, and as the emblem reaches 48 from its centre, a gap of
  // 28 remains. Ten characters at size 139 give a half of 278 and an emblem at x = 116.
  const float half = advert.text.size() * size * 0.2f;
  return format(R"(<rect width="816" height="192" {}/>)", Fill(advert.paper)) +
         format(R"(<path d="M0 0H44L14 192H0ZM816 0V192H772L802 0Z" opacity="0.25" {}/>)",
                Fill(advert.ink)) +
         R"(<rect y="150" width="816" height="42" opacity="0.07"/>)" +
         Emblem(advert.emblem, 394 - half, 94, 96, advert.ink) +
         Lettering(advert.text, 470, 94, size, Fill(advert.ink));
}

// Paints from back to front: wall, haze, lettering, emblems, and then the brick joints, which must
// come last to show through the paint. The haze and the tilt take random draws, so a piece that
// appears twice looks different each time.
std::string Sprayed(const Advert& piece, Random& random) {
  std::string svg = format(R"(<rect width="816" height="192" {}/>)", Fill(piece.paper));
  const Color haze = engine::Lerp(piece.paper, piece.ink, 0.28f);
  for (int i = 0; i < 14; ++i) {
    const float x = random.Range(130.f, 690.f), y = random.Range(60.f, 130.f);
    svg += format(R"(<circle cx="{}" cy="{}" r="{}" {}/>)", x, y, random.Range(36.f, 74.f),
                  Fill(haze));
  }
  const float size = TypeSize(piece.text, 560, 150);
  const auto outline =
      R"(fill="#17142b" stroke="#17142b" stroke-width="20" stroke-linejoin="round")";
  // The outline is drawn twice, first shifted by (6, 7) as a shadow, then in place. The ink covers
  // the inner half of the 20-wide stroke and leaves a rim of 10.
  svg += format(R"svg(<g transform="translate(408 94) rotate({}) skewX(-10)">{}{}{}</g>)svg",
                random.Range(-3.f, 3.f), Lettering(piece.text, 6, 7, size, outline),
                Lettering(piece.text, 0, 0, size, outline),
                Lettering(piece.text, 0, 0, size, Fill(piece.ink)));
  svg +=
      Emblem(piece.emblem, 66, 80, 78, piece.ink) + Emblem(piece.emblem, 752, 112, 64, piece.ink);
  // Six courses of 32 fill the height of 192. The upright joints are a line as thick as the
  // course, dashed 3 on and 65 off, which makes bricks 68 long; odd courses start 34 later, half a
  // brick.
  for (int course = 0; course < 6; ++course) {
    svg += format(
        R"(<path d="M0 {0}H816" stroke="#000" opacity="0.12" stroke-width="3"/>)"
        R"(<path d="M{1} {2}H816" stroke="#000" opacity="0.12" stroke-width="32" stroke-dasharray="3 65"/>)",
        course * 32, course % 2 * 34, course * 32 + 16);
  }
  return svg;
}

// Two textures of three by three. Boards scroll through a column's three adverts.
void WriteBoardSet(Output& output, std::string_view name, std::span<const Advert> adverts,
                   const std::function<std::string(const Advert&)>& draw) {
  for (int texture = 0; texture < 2; ++texture) {
    std::string sheet;
    for (int cell = 0; cell < 9; ++cell) {
      // Cells fill from the bottom row up. With seven adverts, texture 0 takes 0, 2, 4, then 6, 1,
      // 3, then 5, 0, 2, so its first column scrolls through 0, 6 and 5. Adverts in a column are 6
      // places apart in the list, so a count that divides 6 or 12 would repeat one there. The
      // nested svg clips each drawing to its cell, which matters for haze that reaches past the
      // edge.
      sheet += format(R"(<svg x="{}" y="{}" width="{}" height="{}">{}</svg>)",
                      cell % 3 * kAdvertWidth, (2 - cell / 3) * kAdvertHeight, kAdvertWidth,
                      kAdvertHeight, draw(adverts[(2 * cell + texture) % adverts.size()]));
    }
    output.Write(
        format("Stadiums/Textures/{}{}.png", name, texture),
        DrawSvg(SvgDocument(3 * kAdvertWidth, 3 * kAdvertHeight, sheet), 2048, 480).EncodePng());
  }
}

// A sky is 2048 by 530; the horizon lies this far down it.
constexpr float kHorizon = 513;

// The stops fall at rows 329, 450 and 509, so the last colour is reached just above the horizon.
// The dome spans 93 degrees over 530 rows, and its 3 degrees below the horizon take 17 of them,
// which is why kHorizon is 513. The gradient's id is fixed, so use one to a sky.
std::string Gradient(Color zenith, Color middle, Color horizon) {
  return format(
      R"(<linearGradient id="air" x2="0" y2="1"><stop offset="0.62" stop-color="{}"/>)"
      R"(<stop offset="0.85" stop-color="{}"/><stop offset="0.96" stop-color="{}"/></linearGradient>)"
      R"svg(<rect width="2048" height="530" fill="url(#air)"/>)svg",
      SvgColor(zenith), SvgColor(middle), SvgColor(horizon));
}

std::string Clouds(int count, Color light, Color shade, Random& random) {
  std::string svg;
  for (int i = 0; i < count; ++i) {
    // Each cloud has its own slice of the width, which spreads them evenly. With 16 clouds the
    // centres stay between about 94 and 1954, and a cloud reaches at most 37 to either side, so
    // none is cut where the sky's ends meet.
    const float x = 70 + (i + random.Range(0.2f, 0.8f)) * 1908 / count,
                y = random.Range(415.f, 478.f);
    svg += format(
        R"svg(<g transform="translate({0} {1}) scale({2})"><path {3} d="M-60 0A12 12 0 0 1-48-16)svg"
        R"(A17 17 0 0 1-22-26A22 22 0 0 1 18-28A16 16 0 0 1 44-17A11 11 0 0 1 60 0Z"/>)"
        R"(<path d="M-60 0Q-50-9-30-5Q0-13 24-5Q48-10 60 0Z" {4}/></g>)",
        x, y, random.Range(0.3f, 0.62f), Fill(light), Fill(shade));
  }
  return svg;
}

// Buildings follow one another until they pass the right edge, where the last is cut off. Each is
// 0.5 wider than its step, to close hairline gaps. They are 200 high, enough to reach the bottom
// of the picture as long as `tallest` is under about 180.
std::string Skyline(float tallest, Color color, bool lit, Random& random) {
  std::string svg;
  for (float x = 0, width; x < 2048; x += width) {
    width = random.Range(7.f, 16.f);
    const float top = kHorizon - tallest * random.Range(0.35f, 1.f);
    svg += format(R"(<rect x="{}" y="{}" width="{}" height="200" {}/>)", x, top, width + 0.5f,
                  Fill(color));
    if (!lit) continue;
    // The windows are a dashed line up the middle: one unit lit, then a random gap.
    svg += format(
        R"(<path d="M{} {}V513" stroke="#ffd98a" stroke-width="1" stroke-dasharray="1 {}"/>)",
        x + width / 2, top + 4, random.Range(3, 9));
  }
  return svg;
}

// Steps of 8 land exactly on 2048, so the outline reaches the right edge before it closes along
// the bottom. Where the noise is 0 the hills keep 0.3 of `height`, so a range of 38 never sinks
// below 11.4 there.
std::string Hills(float height, int waves, Color color) {
  std::string outline = "M0 530";
  for (int x = 0; x <= 2048; x += 8) {
    outline += format("L{} {}", x,
                      kHorizon - height * (0.3f + 0.7f * Noise({x / 2048.f, 0}, waves, waves)));
  }
  return format(R"(<path d="{}V530Z" {}/>)", outline, Fill(color));
}

std::string Stars(Random& random) {
  std::string svg;
  for (int i = 0; i < 500; ++i) {
    // The dome's rows narrow towards the zenith and squeeze what is drawn on them. Row 200 is some
    // 55 degrees up, where a star has a little over half its width left.
    const float x = random.Range(0.f, 2048.f), y = random.Range(200.f, 450.f);
    svg += format(R"(<circle cx="{}" cy="{}" r="0.6" fill="#fff" opacity="{}"/>)", x, y,
                  random.Range(0.3f, 1.f));
  }
  return svg;
}

// Layers are painted in the order given, the furthest first, and drawn at twice the size of their
// units.
void WriteSky(Output& output, std::string_view name, std::initializer_list<std::string> layers) {
  const std::string svg = SvgDocument(2048, 530, format("{}", fmt::join(layers, "")));
  output.Write(format("Stadiums/Textures/{}.png", name), DrawSvg(svg, 4096, 1060).EncodePng());
}

}  // namespace

// Nearly white, for the turf's vertex colours to shine through.
void WriteGrass(Output& output) {
  const engine::Bitmap grass = DrawFormula(512, 512, [](Vec2 at) {
    // Doubling x makes the blades half as wide as they are long.
    const float blades = Noise({at.x * 2, at.y}, 110, 3), tufts = Noise(at, 64, 4),
                clumps = Noise(at, 17, 5);
    // The weights and the base add up to 1, so `light` reaches 1 where the three noises do. Red
    // drops between the tufts and blue on the blades, which leaves a green tint.
    const float light = 0.84f + 0.085f * blades + 0.05f * tufts + 0.025f * clumps;
    return Color{light - 0.07f * (1 - tufts), light + 0.02f, light - 0.05f * blades};
  });
  output.Write("Stadiums/Textures/Grass.png", grass.EncodePng());
}

void WriteBoards(Output& output) {
  // Only the graffiti draw from this generator, and they carry it on from cell to cell and into
  // the second texture.
  Random random(7);
  WriteBoardSet(output, "Graffiti", kGraffiti,
                [&](const Advert& piece) { return Sprayed(piece, random); });
  WriteBoardSet(output, "Traders", kTraders, Printed);
  WriteBoardSet(output, "Sponsors", kSponsors, Printed);
}

void WriteSigns(Output& output) {
  std::string sheet;
  for (int row = 0; const Advert& sign : kSigns) {
    // The first sign lies at the bottom, at y = 896, and the eighth at 0, because SignPanel counts
    // its rows upwards.
    const float y = 1024 - 128 * ++row;
    sheet += format(R"(<rect y="{}" width="1024" height="128" {}/>)", y, Fill(sign.paper)) +
             Emblem(sign.emblem, 70, y + 64, 80, sign.ink) +
             Emblem(sign.emblem, 954, y + 64, 80, sign.ink) +
             Lettering(sign.text, 512, y + 64, TypeSize(sign.text, 780, 116), Fill(sign.ink));
  }
  output.Write("Stadiums/Textures/Signs.png", DrawSvg(SvgDocument(1024, 1024, sheet)).EncodePng());
}

Shape SignPanel(Sign sign, float width) {
  const float row = static_cast<float>(sign), rows = static_cast<float>(Sign::kCount);
  // The mapping stays 0.04 of a row, about 5 of its 128 pixels, inside the banner, so that
  // filtering doesn't pull in the neighbour's colour. For kTownName it runs from 4.04 / 8 to 4.96
  // / 8.
  return Panel(width, width / 8)
      .Mapped(Rect{{0.005f, (row + 0.04f) / rows}, {0.995f, (row + 0.96f) / rows}});
}

// The three skies share one generator, so a changed draw in the evening alters the day and night
// as well. The layers stand in braces, which are evaluated from left to right; as plain function
// arguments, their draws could come in any order.
void WriteSkies(Output& output) {
  Random random(8);
  WriteSky(output, "EveningSky",
           {Gradient(Hex(0x4f7fd0), Hex(0xe9b3b0), Hex(0xffd08a)),
            Clouds(16, Hex(0xffe6cf), Hex(0xf2b0a4), random),
            Skyline(66, Hex(0xcf9fae), false, random), Skyline(46, Hex(0xa383a6), false, random)});
  // The ranges of hills get lower towards the front, so those behind still show above them.
  WriteSky(output, "DaySky",
           {Gradient(Hex(0x2f86e6), Hex(0x6fbdf7), Hex(0xd6f0ff)),
            Clouds(20, Hex(0xffffff), Hex(0xd3e5f7), random), Hills(38, 18, Hex(0x8fbfd0)),
            Hills(25, 25, Hex(0x79b58c)), Hills(13, 33, Hex(0x66ab58))});
  WriteSky(output, "NightSky",
           {Gradient(Hex(0x070b26), Hex(0x18215e), Hex(0x4a3a8c)), Stars(random),
            Skyline(52, Hex(0x141a45), true, random)});
}

}  // namespace bake::stadiums
