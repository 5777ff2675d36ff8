// The menus in every language the game speaks, on a 4:3 and on a 21:9 screen: no text is cut,
// lacks a glyph, leaves the screen or runs into another.

#include "support/account.h"
#include "support/menu.h"
#include "ui/shell/page_keys.h"

namespace soccer::test {
namespace {

using engine::SystemLanguage;

struct Shape {
  const char* name;
  glm::ivec2 size;
};

constexpr std::pair<SystemLanguage, const char*> kLanguages[] = {
    {SystemLanguage::kEnglish, "en"},
    {SystemLanguage::kChineseSimplified, "zh"},
    {SystemLanguage::kChineseTraditional, "zht"},
    {SystemLanguage::kJapanese, "ja"},
    {SystemLanguage::kGerman, "de"},
    {SystemLanguage::kSpanish, "es"},
    {SystemLanguage::kKorean, "ko"}};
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
  const char* Language() const { return kLanguages[std::get<0>(GetParam())].second; }
  const Shape& ShapeOf() const { return kShapes[std::get<1>(GetParam())]; }
  std::string Named(std::string_view page) const {
    return fmt::format("fit-{}-{}-{}", Language(), ShapeOf().name,
                       page.substr(page.rfind('/') + 1));
  }
};

TEST_P(Fits, TheMenusAndTheirPages) {
  Game game({.start = Start::kEmpty,
             .server = true,
             .language = kLanguages[std::get<0>(GetParam())].first,
             .screen = ShapeOf().size});
  LogInAsGuest(game);
  OpenMenu(game);
  game.Run(1s).Picture(Named("home"));
  for (const char* tab : {"Tab1", "Tab2", "Tab3"}) game.Click(tab).Picture(Named(tab));
  game.Click("Tab0").Settle();
  for (const char* page : kPages) {
    OpenPage(game, page);
    game.Picture(Named(page));
    // Some open with a dialog over them.
    for (int i = 0; i < 3 && game.IsOpen(page); ++i) game.Press(Key::Escape).Settle();
    EXPECT_FALSE(game.IsOpen(page));
  }
}

std::string NameOf(const testing::TestParamInfo<std::tuple<int, int>>& test) {
  return fmt::format("{}_{}", kLanguages[std::get<0>(test.param)].second,
                     kShapes[std::get<1>(test.param)].name);
}

INSTANTIATE_TEST_SUITE_P(Every, Fits,
                         testing::Combine(testing::Range(0, int(std::size(kLanguages))),
                                          testing::Range(0, int(std::size(kShapes)))),
                         NameOf);

}  // namespace
}  // namespace soccer::test
