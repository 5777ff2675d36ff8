// The canvas is tested here because its element kinds take their parts from the theme.

#include "engine/canvas/dropdown.h"
#include "engine/canvas/stick.h"
#include "engine/canvas/text/text_layout.h"
#include "engine/render/screen.h"
#include "toolkit_fixture.h"

namespace soccer::test {
namespace {

using engine::Rect;
using Canvas = Toolkit;

// Adds the errors of both corners, so a rectangle of the wrong size fails as surely as one in the
// wrong place.
void ExpectPixels(const Rect& actual, const Rect& expected) {
  EXPECT_LT(Distance(actual.min, expected.min) + Distance(actual.max, expected.max), 0.05f)
      << fmt::format("{} {} to {} {}", actual.min.x, actual.min.y, actual.max.x, actual.max.y);
}

// A page's body runs from (40, 60) to (1240, 628).
TEST_F(Canvas, AttributesAndLayoutsPlaceRectangles) {
  // In the row, padding leaves 460 across. The inactive panel takes neither width nor gap, so 460
  // - 100 - 2 * 10 = 340 is shared 1 to 3, as 85 and 255. In the grid, three columns share 320 -
  // 20, giving cells 100 wide; five panels need two rows, so the fitted height is 50 + 10 + 50 =
  // 110.
  Show(R"(<Panel name="corner" anchor="bottom-right" at="-10 20" size="100 50"/>
    <Panel name="bar" anchor="top" height="30" margin="5 10"/>
    <Row anchor="bottom-left" size="500 40" gap="10" padding="0 20">
      <Panel name="fixed" size="100 20"/> <Panel active="false" width="70"/>
      <Panel name="one" flex="1"/> <Panel name="three" flex="3"/>
    </Row>
    <Grid name="grid" anchor="top-left" width="320" fit="height" columns="3" cell="0 50" gap="10">
      <Panel/><Panel/><Panel/><Panel/><Panel name="fifth"/>
    </Grid>)");
  // Y grows upwards: the bar's top is 628 - 5 = 623, while the corner panel's bottom is 60 + 20 =
  // 80.
  const std::pair<const char*, Rect> cases[] = {
      {"corner", {{1130, 80}, {1230, 130}}}, {"bar", {{50, 593}, {1230, 623}}},
      {"fixed", {{60, 70}, {160, 90}}},      {"one", {{170, 60}, {255, 100}}},
      {"three", {{265, 60}, {520, 100}}},    {"grid", {{40, 518}, {360, 628}}},
      {"fifth", {{150, 518}, {250, 568}}}};
  for (const auto& [name, pixels] : cases) {
    SCOPED_TRACE(name);
    ExpectPixels(Find<LayoutRect>(name)->ScreenRect(), pixels);
  }
  // The width decides the scale here: 2560 / 1280 is 2, less than 1600 / 720. The corner panel
  // doubles to 200 by 100, and the spare height goes above it, as it hangs from the bottom.
  engine::Screen::Instance().SetMode(2560, 1600, false);
  runtime.RunFrames(1);
  ExpectPixels(Find<LayoutRect>("corner")->ScreenRect(), {{2260, 160}, {2460, 260}});
}

TEST_F(Canvas, ReparentingKeepsEitherTheAnchoredOrTheWorldPlace) {
  const Ref<Object> page = Show(
      R"(<Panel name="a" anchor="bottom-left" size="200"><Panel name="child" margin="10"/></Panel>
                                   <Panel name="b" anchor="bottom-right" size="400"/>)");
  const Ref<LayoutRect> child = Find<LayoutRect>("child");
  // One world unit is 72 canvas units, so the left offset goes from the margin's 10 to 82.
  child->GetObject().SetPosition(child->GetObject().Position() + kRight);
  EXPECT_NEAR(child->OffsetMin().x, 10 + 72, 0.01f);
  // The offsets are kept and measured from the new parent, which spans 840 to 1240: the left edge
  // is 840 + 82 = 922, the right one 1240 - 10 + 72 = 1302.
  child->GetObject().SetParent(page->FindDeep("b"), Keep::kLocal);
  ExpectPixels(child->ScreenRect(), {{922, 70}, {1302, 450}});
  // This time the offsets are worked out anew, so the same pixels are expected although the parent
  // is smaller and elsewhere.
  child->GetObject().SetParent(page->FindDeep("a"), Keep::kWorld);
  ExpectPixels(child->ScreenRect(), {{922, 70}, {1302, 450}});
}

TEST_F(Canvas, MarkupIsReadAndTypedTextIsNot) {
  // Four spellings of one colour: bare name, quoted name, hex without alpha and hex with it. The
  // letter after the closing tag must carry no colour at all, which is different from carrying
  // white.
  for (const char* tag : {"yellow", "'yellow'", "#ffff00", "#ffff00ff"}) {
    const auto chars = engine::ParseMarkup(fmt::format("<color={}>a</color>b", tag));
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars[0].color, (Color{1, 1, 0, 1})) << tag;
    EXPECT_FALSE(chars[1].color);
  }
  // A tag that is not known, or a bracket followed by a space, is ordinary text and stays.
  EXPECT_EQ(engine::StripMarkup("1 < 2 <size=25>球</size> <what>"), "1 < 2 球 <what>");
  // The sample mixes a real tag, an unclosed one and an entity that looks escaped already. Literal
  // has to protect all three, or stripping would not give back what was typed.
  const std::string typed = "<color=red>&lt; <quad name=x size=9 width=1 />";
  EXPECT_EQ(engine::StripMarkup(Literal(typed)), typed);
}

TEST_F(Canvas, TextWrapsThenShrinksThenIsCut) {
  engine::TextStyle style{.size = 20, .wrap = true};
  // Counts lines by the last glyph's line, so the text must not be empty. A zero in the area means
  // no limit in that direction.
  const auto lines = [&](std::string_view text, Vec2 area) {
    return engine::LayOutText(text, style, area).glyphs.back().line + 1;
  };
  EXPECT_EQ(lines("goal goal goal", {60, 0}), 3);
  // These characters may break without a space. At size 20 a width of 41 holds two of them, so six
  // make three lines. The next case shows that an empty line counts too.
  EXPECT_EQ(lines("足球足球足球", {41, 0}), 3);
  EXPECT_EQ(lines("a\n\nb", {0, 0}), 3);
  // An option to type stays whole, where a word with a hyphen inside may break after it.
  const auto kick_line = [&](std::string_view text) {
    const float width = engine::LayOutText(text.substr(0, text.find("off")), style, {0, 0}).size.x;
    const auto glyphs = engine::LayOutText(text, style, {width + 1, 0}).glyphs;
    return std::ranges::find(glyphs, U'k', &engine::PlacedGlyph::code)->line;
  };
  EXPECT_EQ(kick_line("go --kick-off"), 1);
  EXPECT_EQ(kick_line("go kick-off"), 0);

  style.wrap = false;
  // Natural width is measured at size 20 with no limit. Four fifths of it asks for size 16, which
  // is granted whole; two fifths would ask for size 8, and there the text ends in an ellipsis
  // instead.
  const float natural = engine::LayOutText("Harbour City", style, {0, 0}).size.x;
  const auto shrunk = engine::LayOutText("Harbour City", style, {natural * 0.8f, 30});
  EXPECT_EQ(shrunk.font_size, 16);
  EXPECT_FALSE(shrunk.cut);
  const auto cut = engine::LayOutText("Harbour City", style, {natural * 0.4f, 30});
  EXPECT_EQ(cut.glyphs.back().code, U'…');
  EXPECT_LE(cut.size.x, natural * 0.4f + 0.5f);
}

TEST_F(Canvas, KeysFollowTheLanguageUntilCodeSetsText) {
  Show(R"(<Text name="kept" text="CANCEL"/><Text name="set" text="CANCEL"/>)");
  // Setting text from code cuts the tie to the key, so the language change below must leave the
  // score alone.
  Find<Text>("set")->SetText("3 - 0");
  *Localization::currentLocalizationType = LocalizationType::GER;
  CommonTool::UpdateAllTextToCurrentLanguage();
  EXPECT_EQ(Find<Text>("kept")->GetText(), "Abbrechen");
  EXPECT_EQ(Find<Text>("set")->GetText(), "3 - 0");
}

TEST_F(Canvas, InspectionFindsBadTextAndCoveredControls) {
  const Ref<Object> page = Show(R"(<Text anchor="top" size="40 20" value="Much too long"/>
    <Text anchor="left" value="One"/><Text anchor="left" value="Two"/>
    <Button name="under" value="Go"/><Panel color="ink" size="300"/>)");
  // The two problems are the text too long for its 40 by 20 box and the pair "One" and "Two" drawn
  // on the same spot. The panel comes after the button in the markup and so lies over it, which
  // leaves no point to click.
  EXPECT_EQ(engine::ScreenProblems().size(), 2u);
  EXPECT_FALSE(engine::ReachablePoint(engine::FindControl("GO")->GetObject()));
}

TEST_F(Canvas, FocusMovesSkipsAndScrollsIntoView) {
  Show(
      R"(<Include src="Common/List" name="list" anchor="left" size="400 200"><Include slot="item" src="Common/ListRow"/></Include>
          <Button name="dead" interactable="false"/><Button name="side" anchor="right"/>)");
  const Ref<ItemList> list = Find<ItemList>("list");
  EXPECT_TRUE(Shows("Nothing here yet"));
  for (int i = 0; i < 12; ++i) list->Add()->SetName(std::to_string(i));
  list->Select();
  // S and the down arrow take turns, as both must move down. Eleven presses lead from row 0 to row
  // 11.
  for (int i = 0; i < 11; ++i) Press(i % 2 ? Key::DownArrow : Key::S);
  runtime.Run(0.5);
  EXPECT_FALSE(Shows("Nothing here yet"));
  EXPECT_EQ(Focused(), "11");
  EXPECT_TRUE(RectOf(list)->ScreenRect().Contains(PlaceOf("11")));
  // A scroll position of 0 is the bottom and 1 the top, so the last row is fully scrolled to.
  EXPECT_NEAR(Find<ScrollView>("list")->Position().y, 0, 0.01f);
  // The disabled button cannot take the focus, so the move to the right lands on "side".
  Press(PadButton::kRight);
  EXPECT_EQ(Focused(), "side");
}

TEST_F(Canvas, KeysScrollATextThatHoldsNoControl) {
  Show(
      R"(<ScrollView name="view" size="300 100"><Panel anchor="top" height="200"/></ScrollView><Button anchor="bottom"/>)");
  EXPECT_EQ(Find<ScrollView>("view")->Position().y, 1);
  // The panel is 200 high in a view of 100, and two presses cover the 100 that is hidden.
  Press(Key::DownArrow);
  Press(Key::DownArrow);
  EXPECT_EQ(Find<ScrollView>("view")->Position().y, 0);
}

TEST_F(Canvas, DraggingAListScrollsItAndClicksNothing) {
  Show(
      R"(<Include src="Common/List" name="list" size="400 200"><Include slot="item" src="Common/ListRow"/></Include>)");
  int clicks = 0;
  for (int i = 0; i < 12; ++i)
    Find<ItemList>("list")->Add<Button>()->on_click.Add(Owner::Nobody(), [&] { ++clicks; });
  runtime.RunFrames(1);
  // Starts 50 below the middle of a list 200 high. Dragging up by 124 moves the content by as
  // much, and the release over a row must not count as a click.
  const Vec2 start = PlaceOf("list") - Vec2(0, 50);
  Drag(start, start + Vec2(0, 124));
  EXPECT_NEAR(RectOf(Find<ItemList>("list")->Content())->AnchoredPosition().y, 124, 0.1f);
  EXPECT_EQ(clicks, 0);
  ClickAt(start);
  EXPECT_EQ(clicks, 1);
  // This point is 174 below the middle, while the view ends at 100.
  ClickAt(start - Vec2(0, 124));  // A row lies there, but outside the view.
  EXPECT_EQ(clicks, 1);
}

TEST_F(Canvas, TabsTellTheOneSwitchedOnLast) {
  Show(R"(<Include src="Common/TabStrip" name="tabs">
            <Toggle name="a" style="tab" value="A" on="true"/><Toggle name="b" style="tab" value="B"/></Include>)");
  std::string told;
  for (const std::string name : {"a", "b"}) {
    Find<Toggle>(name)->on_change.Add(Owner::Nobody(),
                                      [&told, name](bool on) { told += name + (on ? "+" : "-"); });
  }
  // The old tab reports off before the new one reports on, giving "a-b+". Clicking B again adds
  // nothing, and E steps past the last tab round to the first, adding "b-a+".
  Find<Toggle>("b")->SetOn(true);
  Click("B");
  Press(Key::E);
  EXPECT_EQ(told, "a-b+b-a+");
  Click("KeyHint");
  runtime.RunFrames(2);
  EXPECT_EQ(Find<TabStrip>("tabs")->Current(), 1);
}

TEST_F(Canvas, FieldsEditCharactersAndKeepTheKeysToThemselves) {
  Show(
      R"(<Column><TextInput name="name" limit="4"/><TextInput name="pin" content="digits"/></Column>)");
  const Ref<TextInput> name = Find<TextInput>("name");
  const auto type = [&](const char* text) {
    Devices().FeedText(text);
    runtime.RunFrames(1);
  };
  // The limit counts characters, not bytes, so four of the six typed are kept. The unfinished tag
  // is shown as plain text.
  type("足球<b>x");
  EXPECT_EQ(name->label->PlainText(), "足球<b");
  // Two steps left put the caret after the second character, which Backspace removes. S then
  // neither moves the focus down nor adds a letter, since text arrives through FeedText alone.
  Press(Key::LeftArrow);
  Press(Key::LeftArrow);
  Press(Key::Backspace);
  Press(Key::S);
  EXPECT_EQ(name->GetText(), "足<b");
  EXPECT_EQ(Focused(), "name");

  Press(Key::Tab);
  // A field for digits drops the letter, leaving "12" to submit.
  type("1a2");
  std::string submitted;
  Find<TextInput>("pin")->on_submit.Add(name, [&](const std::string& text) { submitted += text; });
  Press(Key::Return);
  EXPECT_EQ(submitted, "12");
  EXPECT_FALSE(TextInput::AnyEditing());
}

TEST_F(Canvas, DropdownAndSliderWorkByPad) {
  Show(
      R"(<Column gap="10"><Dropdown name="modes" options="a, b, c"/><Slider name="amount" max-value="10"/></Column>)");
  // South opens the list, Down goes to "b", South picks it and closes. With the list closed, Down
  // moves on to the slider, and Right raises it from 0 to 1.
  for (const PadButton button : {PadButton::kSouth, PadButton::kDown, PadButton::kSouth,
                                 PadButton::kDown, PadButton::kRight})
    Press(button);
  EXPECT_EQ(Find<Dropdown>("modes")->Value(), 1);
  EXPECT_FALSE(Find<Dropdown>("modes")->IsOpen());
  EXPECT_EQ(Find<Slider>("amount")->Value(), 1);
  // The middle of a slider from 0 to 10 is 5.
  ClickAt(PlaceOf("amount"));
  EXPECT_NEAR(Find<Slider>("amount")->Value(), 5, 0.01f);
}

TEST_F(Canvas, AFloatingStickCentresOnItsOwnFinger) {
  Show(
      R"(<Stick name="stick" color="clear" follows-finger="true"><Panel id="background" size="200"><Panel id="handle" size="50"/></Panel></Stick>)");
  // Finger 0 lands at 300 and so sets the centre there; its move to 350 is 50 out of a radius of
  // 100, hence 0.5. Finger 1 comes second and must not steer or shift the centre.
  for (const auto& [finger, x] : {std::pair(0, 300), {1, 900}, {0, 350}, {1, 500}}) {
    Devices().FeedTouch(finger, Vec2(x, 200), true);
    runtime.RunFrames(1);
  }
  EXPECT_LT(Distance(Find<engine::Stick>("stick")->Direction(), Vec2(0.5f, 0)), 0.01f);
  Devices().FeedTouch(0, {350, 200}, false);
  runtime.RunFrames(1);
  EXPECT_EQ(Find<engine::Stick>("stick")->Direction(), Vec2(0));
}

TEST_F(Canvas, AWorldCanvasIsSeenByTheCameraAndHiddenByWhatIsInFront) {
  AttachPictures();
  // At a scale of 0.01 the canvas is 4 by 1 world units around the origin. The cube stands one
  // unit nearer the camera and to the right, so the left pixel below shows the red panel and the
  // right one the blue cube.
  Define("Stage", R"(<Object><Camera background="#000" at="0 0 -10"/>
    <Canvas world-space="true" size="400 100" scale="0.01"><Panel color="#f00"/><Text value="Moreno" anchor="top"/></Canvas>
    <Mesh mesh="Meshes/Cube" at="1 0 -1"><Material shader="Unlit" _Color="#00f"/></Mesh></Object>)");
  engine::Spawn("Stage");
  runtime.RunFrames(1);
  const auto picture = engine::Screen::Instance().Capture();
  EXPECT_EQ(picture->Pixel(560, 350), engine::colors::kRed);
  EXPECT_EQ(picture->Pixel(705, 350), engine::colors::kBlue);
}

}  // namespace
}  // namespace soccer::test
