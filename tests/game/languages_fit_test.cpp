// The menus in every language the game speaks, on a 4:3 and on a 21:9 screen: no text is cut,
// lacks a glyph, leaves the screen or runs into another.

#include "engine/canvas/inspection.h"
#include "engine/canvas/text.h"
#include "engine/core/text.h"
#include "support/account.h"
#include "support/menu.h"
#include "ui/shell/page_keys.h"

namespace soccer::test {
namespace {

using engine::SystemLanguage;

// Each value is a bit of its own, so a language's scripts can be joined into one mask and a
// character tested against it with a single AND.
enum Script { kLatin = 1, kHan = 2, kKana = 4, kHangul = 8 };

// The ranges don't overlap, so the order of the tests doesn't matter. The upper bounds are
// exclusive.
Script ScriptOf(char32_t c) {
  if ((c >= 0x3040 && c < 0x3100) || (c >= 0x31F0 && c < 0x3200) || (c >= 0xFF66 && c < 0xFFA0))
    return kKana;
  if ((c >= 0x1100 && c < 0x1200) || (c >= 0x3130 && c < 0x3190) || (c >= 0xAC00 && c < 0xD7B0))
    return kHangul;
  if ((c >= 0x3400 && c < 0xA000) || (c >= 0xF900 && c < 0xFB00)) return kHan;
  // Whatever no range claims counts as Latin: digits, spaces and punctuation, but also any script
  // not listed above. As each language's mask holds kLatin, such characters pass everywhere.
  return kLatin;
}

struct Shape {
  const char* name;
  glm::ivec2 size;
};

// Names of players and clubs are Latin in every language.
struct Speech {
  SystemLanguage language;
  const char* name;
  // Script bits joined with |, which gives an int. Japanese has 1 | 2 | 4 = 7.
  int scripts;
};
// The tests pick a language by its index here, and the names go into test and picture names, so
// they must stay unique.
constexpr Speech kLanguages[] = {{SystemLanguage::kEnglish, "en", kLatin},
                                 {SystemLanguage::kChineseSimplified, "zh", kLatin | kHan},
                                 {SystemLanguage::kChineseTraditional, "zht", kLatin | kHan},
                                 {SystemLanguage::kJapanese, "ja", kLatin | kHan | kKana},
                                 {SystemLanguage::kGerman, "de", kLatin},
                                 {SystemLanguage::kSpanish, "es", kLatin},
                                 {SystemLanguage::kKorean, "ko", kLatin | kHangul}};
constexpr Shape kShapes[] = {{"4x3", {1024, 768}}, {"21x9", {1680, 720}}};

constexpr const char* kPages[] = {PageKeys::kDesktopQuickMatch,
                                  PageKeys::kCareer,
                                  PageKeys::kCup,
                                  PageKeys::kLeague,
                                  PageKeys::kChampionsLeague,
                                  PageKeys::kFreeKickStart,
                                  PageKeys::kStatistics,
                                  PageKeys::kRankings,
                                  PageKeys::kAchievements,
                                  PageKeys::kReplays,
                                  PageKeys::kDesktopSettings,
                                  PageKeys::kControls,
                                  PageKeys::kFeedback};

class Fits : public testing::TestWithParam<std::tuple<int, int>> {
 protected:
  const Speech& Language() const { return kLanguages[std::get<0>(GetParam())]; }
  const Shape& ShapeOf() const { return kShapes[std::get<1>(GetParam())]; }
  // Keeps what follows the last slash of a page key. Without a slash, rfind gives npos, and npos +
  // 1 wraps to 0, so the whole name stays: "home" in English at 4:3 becomes "fit-en-4x3-home".
  std::string Named(std::string_view page) const {
    return fmt::format("fit-{}-{}-{}", Language().name, ShapeOf().name,
                       page.substr(page.rfind('/') + 1));
  }

  // The picture's checks, and no word in another language's script: an untranslated text or a
  // raw key shows in Chinese.
  void Look(Game& game, std::string_view page) const {
    game.Picture(Named(page));
    for (const Ref<engine::Text>& text : engine::VisibleTexts()) {
      // The ranges in ScriptOf are of whole code points, while a Han character takes several bytes
      // in UTF-8.
      const std::u32string shown = engine::DecodeUtf8(text->PlainText());
      // U+4E2D is kHan, 2: in English 2 & 1 is 0 and the text fails, in Japanese 2 & 7 is 2 and it
      // passes. An empty text passes.
      EXPECT_TRUE(std::ranges::all_of(
          shown, [&](char32_t c) { return (ScriptOf(c) & Language().scripts) != 0; }))
          << Named(page) << ": \"" << text->PlainText() << "\" (" << text->GetObject().Path()
          << ")";
    }
  }
};

TEST_P(Fits, TheMenusAndTheirPages) {
  Game game({.start = Start::kEmpty,
             .server = true,
             .language = Language().language,
             .screen = ShapeOf().size});
  LogInAsGuest(game);
  OpenMenu(game);
  Look(game.Run(1s), "home");
  for (const char* tab : {"Tab1", "Tab2", "Tab3"}) Look(game.Click(tab), tab);
  game.Click("Tab0").Settle();
  for (const char* page : kPages) {
    OpenPage(game, page);
    Look(game, page);
    // Some open with a dialog over them.
    for (int i = 0; i < 3 && game.IsOpen(page); ++i) game.Press(Key::Escape).Settle();
    // A page that three presses of Escape leave open fails here, but the loop still goes on to the
    // next page.
    EXPECT_FALSE(game.IsOpen(page));
  }
}

std::string NameOf(const testing::TestParamInfo<std::tuple<int, int>>& test) {
  return fmt::format("{}_{}", kLanguages[std::get<0>(test.param)].name,
                     kShapes[std::get<1>(test.param)].name);
}

// Seven languages by two shapes make 14 tests. The ranges follow the arrays' sizes, so a new entry
// is covered without a change here.
INSTANTIATE_TEST_SUITE_P(Every, Fits,
                         testing::Combine(testing::Range(0, int(std::size(kLanguages))),
                                          testing::Range(0, int(std::size(kShapes)))),
                         NameOf);

}  // namespace
}  // namespace soccer::test
