// What a clip hides is cut from the triangles on the screen, as the graphics device would cut it.

#include "engine/canvas/drawing/painter.h"
#include "engine/render/device.h"
#include "engine/render/screen.h"
#include "toolkit_fixture.h"

namespace soccer::test {
namespace {

using engine::Device;
using engine::Rgba8;
using engine::Screen;

class Clipping : public Toolkit {
 protected:
  Clipping() { AttachPictures(); }

  static engine::CanvasBatch& Batch() { return engine::Single<engine::ScreenPainter>().Batch(); }

  // The picture, and how many draws it took.
  static std::pair<Shared<engine::Texture>, long> Drawn() {
    Device& device = Screen::Instance().Gpu();
    const long before = device.DrawCount();
    Shared<engine::Texture> picture = Screen::Instance().Capture();
    return {picture, device.DrawCount() - before};
  }

  // How many pixels differ, and by how much at most in any channel.
  static std::pair<int, int> Difference(const engine::Texture& a, const engine::Texture& b) {
    int pixels = 0, most = 0;
    for (int y = 0; y < a.Height(); ++y) {
      for (int x = 0; x < a.Width(); ++x) {
        const Rgba8 p = a.Pixels().Row(y)[x], q = b.Pixels().Row(y)[x];
        const int by = std::max(
            {std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
        pixels += by > 0;
        most = std::max(most, by);
      }
    }
    return {pixels, most};
  }
};

// Rows of pictures and text cut at both ends of a list; beside it, in a clipped window, a turned
// trophy, a soft card and a title cut through their edges.
constexpr char kClipped[] = R"(
  <Include src="Common/List" name="List" anchor="left" at="60 0" size="560 330">
    <Include slot="item" src="Common/ListRow">
      <Image sprite="icon_shield" color="info" size="40"/>
      <Text name="Club" style="label" value="Harbour City · 街头足球 · サッカー" flex="1"/>
      <Include src="Common/Stars"/>
    </Include>
  </Include>
  <Panel name="Window" anchor="right" at="-100 0" size="400 260" clip="true">
    <Panel style="card" softness="12" radius="24" size="240 140" anchor="top-right" at="70 50"/>
    <Image sprite="art_trophy" size="260" rotation="0 0 30" anchor="bottom-left" at="-40 -50"/>
    <Text style="title" value="Final 决赛 결승전" anchor="bottom-right" at="60 -12"/>
  </Panel>)";

TEST_F(Clipping, CutTrianglesLookAsTheDeviceCutThemInFewerDraws) {
  Show(kClipped);
  const Ref<ItemList> list = Find<ItemList>("List");
  for (int i = 0; i < 14; ++i)
    list->Add()->FindDeep("Club")->GetComponent<Text>()->SetText(
        fmt::format("{} Harbour City · 街头足球 · サッカー", i + 1));
  runtime.RunFrames(2);
  // Part way down, so that rows are cut at the top and at the bottom; on no whole unit, so that
  // the cuts fall between pixels.
  Find<ScrollView>("List")->SetVerticalPosition(0.437f);
  runtime.RunFrames(2);
  EXPECT_EQ(engine::ScreenProblems(), std::vector<std::string>());
  const auto [cut_here, draws_here] = Drawn();
  SaveToGallery("toolkit-clipped", *cut_here);

  Batch().clip_on_device = true;
  const auto [cut_by_device, draws_by_device] = Drawn();
  // Where a cut crosses a blend of colours or of texels, its new corners are rounded to whole
  // levels, which may move a pixel beside them by one.
  const auto [pixels, most] = Difference(*cut_here, *cut_by_device);
  EXPECT_LE(most, 1);
  EXPECT_LT(pixels, 1280 * 720 / 1000);
  EXPECT_LT(draws_here, draws_by_device);

  // The cuts matter: without them the rows spill out of the list and the picture out of its window.
  Batch().clip_on_device = false;
  RectOf(list)->clip = false;
  Find<LayoutRect>("Window")->clip = false;
  runtime.RunFrames(1);
  const Shared<engine::Texture> uncut = Drawn().first;
  const engine::Rect view = RectOf(list)->ScreenRect();
  const auto spilt = [&](const engine::Texture& picture) {
    int differing = 0;
    for (const float y : {view.max.y + 3, view.min.y - 3}) {
      for (int x = ToInt(view.min.x) + 20; x < ToInt(view.max.x) - 20; ++x) {
        differing += !(picture.Pixels().Row(ToInt(y))[x] == uncut->Pixels().Row(ToInt(y))[x]);
      }
    }
    return differing;
  };
  EXPECT_GT(spilt(*cut_here), 100);
  EXPECT_GT(Difference(*cut_here, *uncut).first, 2000);
}

// Small windows side by side, each cutting a red bar that is wider than itself.
TEST_F(Clipping, ManyClippedItemsOfOneLookAreOneDraw) {
  constexpr int kWindows = 10;
  std::string windows;
  for (int i = 0; i < kWindows; ++i) {
    windows += fmt::format(
        R"(<Panel clip="true" anchor="bottom-left" at="{} 300" size="{} 80">
             <Panel color="#d02020" size="160 30"/></Panel>)",
        100 + i * 110, 81 + i);
  }
  Define("Windows", "<Object><Canvas>" + windows + "</Canvas></Object>");
  engine::Spawn("Windows");
  runtime.RunFrames(1);
  const auto [cut_here, draws_here] = Drawn();
  EXPECT_EQ(Batch().parts.size(), 1u);

  Batch().clip_on_device = true;
  const auto [cut_by_device, draws_by_device] = Drawn();
  EXPECT_EQ(Batch().parts.size(), size_t{kWindows});
  EXPECT_EQ(draws_by_device - draws_here, kWindows - 1);
  EXPECT_EQ(Difference(*cut_here, *cut_by_device).first, 0);

  // A bar's ends are cut at its window's sides, which it overhangs.
  EXPECT_GT(cut_here->Pixel(180, 340).r, 0.7f);
  EXPECT_EQ(cut_here->Pixel(182, 340), cut_here->Pixel(182, 200));
}

}  // namespace
}  // namespace soccer::test
