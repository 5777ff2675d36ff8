/*
 * Draws whole pages of controls, a dialog, the icons and two camera effects, and saves pictures of
 * them under names that begin with "toolkit-". Most go through Picture, which lets the page settle
 * and checks it for screen problems before saving. Long markup strings describe the pages, and
 * tests find parts by the names given there, so both must change together. A few tests also read
 * pixels back, to prove that a colour or line is where it belongs.
 */
#include "engine/render/screen.h"
#include "toolkit_fixture.h"
#include "ui/toolkit/controls/pickers.h"
#include "ui/toolkit/effects/camera_effects.h"
#include "ui/toolkit/notices.h"
#include "ui/toolkit/tips.h"
#include "ui/toolkit/widgets/team_widgets.h"

namespace soccer::test {
namespace {

class ToolkitGallery : public Toolkit {
 protected:
  // Pictures have to be attached before a test shows its page, so the constructor does it for all
  // of them.
  ToolkitGallery() { AttachPictures(); }

  // A failed check does not return early, so the picture is still saved and shows what went wrong.
  // The two frames let new or resized parts be laid out first.
  Shared<engine::Texture> Picture(const std::string& name) {
    runtime.RunFrames(2);
    EXPECT_EQ(engine::ScreenProblems(), std::vector<std::string>());
    return TakePicture("toolkit-" + name);
  }
};

// The page of both the menu and the dialog test. The column's left margin of 400 leaves room for
// the model view, which is 380 wide. One tile is not interactable, so that its disabled look is in
// the picture too.
constexpr char kMenu[] = R"(
  <Panel slot="behind" style="glow" anchor="left" at="-190 -10" size="800"/>
  <Panel slot="over" style="bar" anchor="top" height="68">
    <Include src="Common/TabStrip" anchor="bottom" align="center" height="56">
      <Toggle style="tab" value="Home" on="true"/> <Toggle style="tab" value="Offline"/>
      <Toggle style="tab" value="Online"/> <Toggle style="tab" value="More"/>
    </Include>
    <Include src="Common/Counter" anchor="right" at="-176 0"/>
    <Include src="Common/Counter" icon="silverCoinIcon" anchor="right" at="-40 0"/>
  </Panel>
  <ModelView anchor="left" width="380">
    <Mesh mesh="Meshes/Cube" scale="180" rotation="25 35 0"><Material shader="Toon" _Color="#2F8CFF"/></Mesh>
  </ModelView>
  <Column margin="12 0 40 400" gap="24">
    <Row flex="3" gap="20">
      <Include src="Common/Tile" name="First" style="green" flex="3" title="SELECT" title_size="44" caption="LIST_EMPTY" icon="art_ball" icon_size="170"/>
      <Include src="Common/Tile" style="orange" flex="2" title="CONFIRM" title_size="44" icon="icon_trophy" icon_size="170"/>
    </Row>
    <Row flex="2" gap="20">
      <Include src="Common/Tile" style="blue" flex="1" title="NOTICE_BOARD" caption="LIST_EMPTY" icon="icon_globe"/>
      <Include src="Common/Tile" style="purple" flex="1" title="BACK" caption="LIST_EMPTY" icon="icon_shield"><Panel style="dot"/></Include>
      <Include src="Common/Tile" style="teal" flex="1" title="CLOSE" icon="art_trophy" interactable="false"/>
    </Row>
  </Column>
  <Include slot="over" src="Common/KeyHints">
    <Include src="Common/KeyHint" key="Return" pad="0" text="SELECT"/>
    <Include src="Common/KeyHint" key="Escape" pad="1" text="BACK"/>
    <Include src="Common/KeyIcon" keyBoardCode="Space" codeID="19" text="SWITCH_TAB"/>
  </Include>)";

// Puts the button styles and states, a table, an empty list, rich text and the setting controls on
// one page. Tags inside a value are written with &lt; because the value is itself an attribute of
// markup. The Widgets test looks up Table, Picker, Modes, Hovered and Focused by name.
constexpr char kWidgets[] = R"(
  <Column anchor="left" width="620" gap="16" margin="-60 0 0 0">
    <Row height="48" gap="16">
      <Button value="Normal" flex="1"/> <Button name="Hovered" value="Hovered" flex="1"/>
      <Button name="Focused" value="Focused" flex="1"/> <Button value="Disabled" interactable="false" flex="1"/>
    </Row>
    <Row height="48" gap="16">
      <Button style="primary" value="Play" icon="icon_play" fit="width" text-margin="0 24"/>
      <Button style="positive small" value="Buy"/> <Button style="danger small" value="Sell"/>
      <Button style="quiet small" value="Skip"/> <Button style="square" icon="icon_settings"/>
    </Row>
    <Include src="Common/List" name="Table" height="220">
      <Include slot="item" src="Common/ListRow">
        <Text name="Place" style="number" color="muted" value="1" width="24"/> <Image name="Badge" sprite="icon_shield" color="info" size="34"/>
        <Text name="Club" style="label" value="Harbour City" flex="1"/> <Include src="Common/Stars"/> <Include src="Common/PriceTag"/>
      </Include>
    </Include>
    <Row height="150" gap="16">
      <Panel style="well" flex="1"><Include src="Common/List"/></Panel>
      <Column style="card" flex="1" padding="16" gap="12">
        <Text component="OtherLinkImageText" style="body" value="Win &lt;quad name=goldCoinIcon size=22 width=1 /> &lt;b>200&lt;/b> in the &lt;a href=cup>summer cup for every club&lt;/a>."/>
        <Include src="Common/ProgressBar" amount="0.6"/>
        <Text style="title" value="Goal!" component="GradientImage" firstColor="accent" secondColor="bad"/>
      </Column>
    </Row>
    <Row height="56" gap="16">
      <Panel size="56" radius="99" color="info" fill-mode="clockwise" fill-amount="0.7"/>
      <Include src="Common/Spinner"/> <Text style="hero outlined" font-size="48" value="2 - 1"/>
    </Row>
  </Column>
  <Column anchor="right" width="520" gap="12" margin="-60 0 0 0">
    <Include src="Common/SettingRow" text="CONFIRM" icon="icon_music"><Toggle style="switch"/><Toggle style="switch" on="true"/></Include>
    <Include src="Common/SettingRow" text="SELECT" icon="icon_sound"><Slider value="0.6"/></Include>
    <Row height="44" gap="10" component="ToggleGroup">
      <Toggle style="option" value="Easy" flex="1"/><Toggle style="option" value="Normal" on="true" flex="1"/><Toggle style="option" value="Hard" flex="1"/>
    </Row>
    <Toggle style="checkbox" value="Remember me" on="true"/>
    <TextInput placeholder="LIST_EMPTY"/>
    <TextInput value="secret" content="password"/>
    <Include src="Common/Picker" name="Picker" component="OtherMumChoice" width="auto"/>
    <Dropdown name="Modes" options="1280 × 720, 1920 × 1080, 2560 × 1440" width="auto"/>
    <Text style="body" color="text" value="Sharp text: Größe, año · 街头足球 · サッカーの試合 · 축구 경기"/>
    <Text style="title" value="Final 决赛 決勝戦 결승전"/>
  </Column>)";

TEST_F(ToolkitGallery, Menu) {
  Show(kMenu);
  const auto picture = Picture("menu");
  // The tabs come earlier in the markup, yet the page starts at its first tile.
  EXPECT_EQ(Focused(), "First");
  const engine::Rect tile = Find<LayoutRect>("First")->ScreenRect();
  // Samples 30 pixels inside the tile's left edge at half its height, clear of the rounded
  // corners. Green must lead red by 0.3, so a tile drawn grey or white fails.
  const Color face = picture->Pixel(ToInt(tile.min.x + 30), ToInt(tile.Center().y));
  EXPECT_GT(face.g, face.r + 0.3f);
  // Five pixels outside the same edge lies the focus ring, whose warm colour has far more red than
  // blue.
  const Color ring = picture->Pixel(ToInt(tile.min.x - 5), ToInt(tile.Center().y));
  EXPECT_GT(ring.r, ring.b + 0.4f);

  Press(PadButton::kRight);
  // The box, the notice and the tip are all raised before time runs on, so one picture shows how
  // they lie over each other and the page.
  MessageBox::ShowMessageBox("请求超时", 2)->SetTitle("NOTICE_BOARD");
  DialogPopRightTopNoticeItem::ShowPopNoticeWithContent("Achievement unlocked: score a hat-trick");
  Tips::ShowTips("+200", {-7, 3, 0}, Tips::MOVETYPE::MOVE_TO_UP, 2)->SetColor(ThemeColor("good"));
  runtime.Run(0.6);
  Picture("message");
}

TEST_F(ToolkitGallery, Widgets) {
  Show(kWidgets);
  const std::tuple<const char*, const char*, int> kClubs[] = {
      {"Harbour City", "info", 300},       {"Red Canyon", "bad", 1500},
      {"Northern Lights", "violet", 5000}, {"Old Mill Rovers", "good", 7000},
      {"Lakeside", "gold", 20000},         {"Eastfield", "muted", 60}};
  for (int i = 0; i < std::ssize(kClubs); ++i) {
    const auto& [club, colour, price] = kClubs[i];
    const Ref<Object> row = Find<ItemList>("Table")->Add();
    row->FindDeep("Place")->GetComponent<Text>()->SetText(std::to_string(i + 1));
    row->FindDeep("Club")->GetComponent<Text>()->SetText(club);
    row->FindDeep("Badge")->GetComponent<Image>()->color = ThemeColor(colour);
    // The ratings fall by 7 a row, from 92 to 57, so the rows show different stars.
    row->GetComponentInChildren<OtherTeamLevel>()->SetStar(92 - i * 7);
    // The fourth is more than the purse holds.
    row->GetComponentInChildren<PriceTag>()->Show(protobuf::GOLDCOIN, price, i != 3);
  }
  Find<OtherMumChoice>("Picker")->InitAllItems(std::vector<std::string>{"Street", "Town", "Arena"},
                                               1);
  // The pointer rests on one button while the focus is on another, so one picture holds both
  // looks.
  MoveTo(PlaceOf("Hovered"));
  Find<Button>("Focused")->Select();
  Picture("widgets");
  // Exactly twice 1280 by 720, so the layout should stay the same and just gain detail.
  engine::Screen::Instance().SetMode(2560, 1440, false);
  Picture("widgets-1440");
  // The dropdown is pictured at the usual size again. The frames after the change matter, because
  // Click needs the place where Modes lies now.
  engine::Screen::Instance().SetMode(1280, 720, false);
  runtime.RunFrames(2);
  Click("Modes");
  // Takes the pointer away from the open dropdown to the other column, so that it hovers over none
  // of the options.
  MoveTo(PlaceOf("Hovered"));
  Picture("dropdown");
}

TEST_F(ToolkitGallery, Dialog) {
  // The notice text set next is JSON keyed by language. In a raw string its \n stays two
  // characters, which is how JSON writes a line break, and it has to be set before the board is
  // shown.
  Show(kMenu);
  *DialogPopNoticeBoardItem::NoticeBoardContent =
      R"({"EN": "<color=yellow>A new season begins!</color>\nThree stadiums are open."})";
  DialogPopNoticeBoardItem::Show();
  runtime.Run(0.4);
  Picture("dialog");
}

// Icons in pages of equal size, each of which fits the screen with its labels.
TEST_F(ToolkitGallery, Icons) {
  std::vector<std::string> names;
  for (const Sprite& sprite : ZOR_UIManager::GetAtlas("CUI2")->sprites) {
    if (sprite.Name().starts_with("icon_") || sprite.Name().starts_with("art_"))
      names.push_back(sprite.Name());
  }
  // Without names there would be no pages, and the division by pages below would be by zero.
  ASSERT_FALSE(names.empty());
  constexpr size_t kMostOnAPage = 120;
  // Both divisions round up. With 250 names, (250 + 119) / 120 gives 3 pages and (250 + 2) / 3
  // gives 84 a page, so the pages hold 84, 84 and 82 icons instead of 120, 120 and 10.
  const size_t pages = (names.size() + kMostOnAPage - 1) / kMostOnAPage;
  const size_t per_page = (names.size() + pages - 1) / pages;
  for (size_t page = 0; page < pages; ++page) {
    std::string icons;
    // The last page may be short, so its end is held to the number of names.
    for (size_t i = page * per_page; i < std::min(names.size(), (page + 1) * per_page); ++i) {
      // The label is what follows the first underscore: icon_shield is shown as "shield".
      icons += fmt::format(
          R"(<Panel><Image sprite="{}" anchor="top" size="40"/><Text value="{}" font-size="11" anchor="bottom"/></Panel>)",
          names[i], names[i].substr(names[i].find('_') + 1));
    }
    // Windows would otherwise pile up, with the icons of one page lying over those of the last.
    if (page > 0) ZOR_UIManager::DestroyAllNormalWindows();
    Show(R"(<Grid cell="80 64" gap="2 10" margin="-76 -30 -50 -20">)" + icons + "</Grid>");
    Picture(fmt::format("icons-{}", page + 1));
  }
}

TEST_F(ToolkitGallery, CameraEffects) {
  Define("Stage", R"(<Object>
    <Camera name="Eye" background="#ffffff" at="0 0 -9"/>
    <Mesh mesh="Meshes/Cube" at="3 0 0" rotation="20 30 0"><Material shader="Unlit" _Color="#2F8CFF"/></Mesh>
  </Object>)");
  const Ref<Object> eye = engine::Spawn("Stage")->Find("Eye");
  const Ref<GridEffect> grid = eye->AddComponent<GridEffect>();
  grid->xstep = grid->ystep = 16;
  // Ends the lines at half the width, which is 640 of 1280 pixels.
  grid->xmax = 0.5f;
  const auto gridded = Picture("grid-effect");
  // Row 5 lies between two horizontal lines, so it crosses just the vertical ones. Column 16 is a
  // line and 17 is background. Column 1200 is a multiple of 16 too, and is white because it lies
  // beyond 640.
  EXPECT_EQ(gridded->Pixel(16, 5).r, 0);
  EXPECT_EQ(gridded->Pixel(17, 5).r, 1);
  EXPECT_EQ(gridded->Pixel(1200, 5).r, 1);

  // The grid is switched off so that its lines do not run through the blur pictures.
  grid->SetEnabled(false);
  const Ref<MotionBlurEdge> blur = eye->AddComponent<MotionBlurEdge>();
  blur->blurAmount = 1;
  // Eight steps of 0.3 take the camera from -9 to -6.6, still short of the cube. A frame runs
  // after each step, so the effect sees steady movement and not one jump of 2.4.
  for (int i = 0; i < 8; ++i) {
    eye->SetPosition(eye->Position() + kForward * 0.3f);
    runtime.RunFrames(1);
    TakePicture("toolkit-edge-blur");
  }
  EXPECT_NEAR(blur->material->GetFloat("_AccumOrig"), 0.08f, 1e-5f);
  // A step to the side is movement too, but the speed factor must drop to 0, as it follows
  // movement along the view.
  eye->SetPosition(eye->Position() + kRight);
  runtime.RunFrames(1);
  EXPECT_EQ(blur->speedFactor, 0);
}

}  // namespace
}  // namespace soccer::test
