/*
 * Drives single widgets with simulated mouse, keys and pad, and checks what they report and where
 * they come to rest. Typically a test puts a widget on a page through Show, gathers its callbacks
 * in a string or list, feeds gestures and compares the whole record, so that a missing or doubled
 * call shows up as well as a wrong one. The waits between gestures matter, since a widget has to
 * settle before the next gesture starts from its resting place.
 */
#include <gmock/gmock.h>

#include "gamedata/match_datas.h"
#include "toolkit_fixture.h"
#include "ui/toolkit/controls/button_ex.h"
#include "ui/toolkit/controls/drag_and_drop.h"
#include "ui/toolkit/controls/gestures.h"
#include "ui/toolkit/controls/key_icons.h"
#include "ui/toolkit/controls/pickers.h"
#include "ui/toolkit/controls/steam_items.h"
#include "ui/toolkit/cross_platform_joy_stick.h"
#include "ui/toolkit/effects/coin_flight.h"
#include "ui/toolkit/effects/small_animations.h"
#include "ui/toolkit/widgets/rich_text.h"
#include "ui/toolkit/widgets/team_widgets.h"
#include "ui/toolkit/widgets/ui_color.h"

namespace soccer::test {
namespace {

using Widgets = Toolkit;

TEST_F(Widgets, ACarouselTurnsOnceForEachGesture) {
  Show(R"(<Include src="Common/Picker" name="picker" component="OtherMumChoice" spread="50"/>)");
  const Ref<OtherMumChoice> picker = Find<OtherMumChoice>("picker");
  std::string chosen;
  picker->SetCallBackChoiceChange(
      [&](const WindowArg& datum, int) { chosen += datum.As<std::string>(); });
  picker->InitAllItems(std::vector<std::string>{"a", "b", "c", "d"}, 0);
  const Vec2 middle = PlaceOf("picker");
  // so_far is the whole record of choices since the start. It must not be empty, as its last
  // letter is the one that the centre item has to show.
  const auto expect_rest = [&](const std::string& so_far) {
    runtime.Run(1.5);
    EXPECT_EQ(chosen, so_far);
    EXPECT_EQ(picker->go_SampleItem->LocalPosition().x, 0);
    EXPECT_EQ(picker->go_SampleItem->GetComponentInChildren<Text>()->GetText(),
              so_far.substr(so_far.size() - 1));
  };
  // With a spread of 50 the halfway point is 25 pixels: 20 springs back and 30 turns to b. The
  // pointer rests before each release, which keeps speed out of it.
  Drag(middle, middle - Vec2(20, 0), false, 1);
  expect_rest("a");
  Drag(middle, middle - Vec2(30, 0), false, 1);
  expect_rest("ab");
  // Twenty pixels were too few for the slow drag above, but a flick over the same distance turns
  // the carousel back to a.
  Drag(middle, middle + Vec2(20, 0), true, 2);
  expect_rest("aba");
  // The row wraps, so three clicks to the left from a give d, c and b. They come without a wait
  // for the turns between them, and none may be lost.
  for (int i = 0; i < 3; ++i) ClickAt(PlaceOf("buttonLeft"));
  expect_rest("abadcb");
  // The left arrow key goes the opposite way to the left button: b is followed by c.
  Press(Key::LeftArrow);
  expect_rest("abadcbc");
  // A stick held to the right brings the left neighbour every 10 frames, from the first.
  Devices().FeedPadConnection("Xbox pad", true);
  Devices().FeedPadAxis(engine::PadAxis::kLeftX, 1);
  // One turn in 10 frames makes six in 60, so c is followed by b, a, d, c, b and a.
  runtime.RunFrames(60);
  Devices().FeedPadAxis(engine::PadAxis::kLeftX, 0);
  expect_rest("abadcbcbadcba");
  // With dragging switched off the buttons still work, here from index 0 to 1. The four items have
  // the indexes 0 to 3, so 4 is the first one out of range.
  picker->DisableDrag();
  Click("buttonRight");
  EXPECT_EQ(picker->GetCurrentItemIndex(), 1);
  EXPECT_THROW(picker->SetCurrentChoice(4, false), std::out_of_range);
}

TEST_F(Widgets, DroppingSwapsUnlessVetoed) {
  Show(
      R"(<Panel anchor="left" size="100"><Panel name="a" color="good" component="ZOR_DragAndDropBase"/></Panel>
          <Panel anchor="right" size="100"><Panel name="b" color="bad" component="ZOR_DragAndDropBase"/></Panel>)");
  const Vec2 left = PlaceOf("a"), right = PlaceOf("b");
  std::string asked;
  ZOR_DragAndDropBase::AddDropEndListener(Owner::Nobody(),
                                          [&](Ref<Object> dragged, Ref<Object> target) {
                                            // The one-letter names let the record double as a
                                            // counter. After the first drop it is ab, length 2,
                                            // and the swap is refused; after the second it is
                                            // abab, length 4, and the swap is allowed.
                                            asked += dragged->Name() + target->Name();
                                            return asked.size() > 2;
                                          });
  Drag(left, right);
  EXPECT_LT(Distance(PlaceOf("a"), left), 0.1f);
  // Refused, the target goes back to its size though the pointer still rests on it.
  EXPECT_NEAR(Find<LayoutRect>("b")->ScreenRect().Width(), 100, 0.1f);
  Drag(left, right);
  EXPECT_EQ(asked, "abab");
  // Distances cannot be negative, so one small sum proves that both elements changed places.
  EXPECT_LT(Distance(PlaceOf("a"), right) + Distance(PlaceOf("b"), left), 0.1f);
  EXPECT_NEAR(Find<LayoutRect>("b")->ScreenRect().Width(), 100, 0.1f);
  EXPECT_FALSE(engine::FindVisible("a(Clone)"));
}

// Only a drag element can be dropped, so only one swells the element that it is dragged over: a
// drag that something else took, such as a turn of a figure, passes over it as over anything.
TEST_F(Widgets, OnlyADragElementMakesTheOneUnderItSwell) {
  Show(
      R"(<Panel anchor="left" size="100"><Panel name="a" color="good" component="ZOR_DragAndDropBase"/></Panel>
          <Panel name="b" size="100" color="bad" component="ZOR_DragAndDropBase"/>
          <Panel anchor="right" size="100" name="turn" color="panel" component="OtherDragRotateCharacter"/>)");
  const Object& b = Find<LayoutRect>("b")->GetObject();
  // The same kind of path is walked twice, first from the drag element and then from the rotating
  // one, so the kind of drag makes the difference between scale 1.2 and 1.
  for (const auto& [from, swells] : {std::pair("a", true), std::pair("turn", false)}) {
    const Vec2 start = PlaceOf(from), over = PlaceOf("b");
    MoveTo(start);
    Hold(true);
    for (int i = 1; i <= 10; ++i) MoveTo(Lerp(start, over, static_cast<float>(i) / 10));
    EXPECT_EQ(b.LocalScale().x, swells ? 1.2f : 1.f) << from;
    // Going back before letting go keeps the drop away from b, so nothing is swapped and b must
    // shrink merely because the drag has left it.
    MoveTo(start);
    Hold(false);
    EXPECT_EQ(b.LocalScale().x, 1.f) << from;
  }
}

TEST_F(Widgets, LinksAnswerOnEachOfTheirLinesButNotWhenTyped) {
  Show(R"(<Text name="mail" component="OtherLinkImageText" style="body" size="130 200"/>)");
  const Ref<OtherLinkImageText> mail = Find<OtherLinkImageText>("mail");
  std::string clicked;
  mail->onHrefClick.Add(mail, [&](const std::string& target) { clicked += target + ";"; });
  // At a width of 130 the second link breaks over two lines. The last tag has a space in its
  // target and is not taken as a link, which leaves two of the three.
  const std::string text =
      "<a href=uid7>足球</a> or <a href=cup>the summer cup</a> <quad name=goldCoinIcon size=20 "
      "width=1 /> <a href=a b>x</a>";
  mail->SetText(text);
  runtime.RunFrames(1);
  // The text is 200 high, so a point 95 from its centre lies 5 inside the border. No link is
  // there, and the click must add nothing to clicked.
  ClickAt(PlaceOf("mail") + Vec2(0, 95));
  const auto links = mail->m_HrefInfos;
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(std::pair(links[0].startIndex, links[0].endIndex), std::pair(56, 63));
  ASSERT_EQ(links[1].boxes.size(), 2u);
  EXPECT_EQ(mail->m_ImagesPool.at(0)->sprite.Name(), "goldCoinIcon");
  // The boxes are relative to the centre of the text. Both parts of the broken link are clicked,
  // and each must report cup once.
  for (const engine::Rect& box : links[1].boxes) ClickAt(PlaceOf("mail") + box.Center());
  EXPECT_EQ(clicked, "cup;cup;");

  // Set as a literal, the same string keeps its tags as visible characters. The links go, while
  // the image object stays in the pool, merely disabled.
  mail->SetLiteral(text);
  runtime.RunFrames(1);
  EXPECT_TRUE(mail->m_HrefInfos.empty());
  EXPECT_FALSE(mail->m_ImagesPool.at(0)->Enabled());
  EXPECT_EQ(mail->PlainText(), text);
}

// Writes one letter per frame for the state of the ButtonEX on the same object. The state's number
// is the index into the four letters, so the enumeration has to keep the order down, stay, up,
// idle.
class StateRecorder : public Component {
 public:
  void OnUpdate() override {
    states += "DSU-"[static_cast<int>(GetObject().GetComponent<ButtonEX>()->buttonState)];
  }
  std::string states;
};

TEST_F(Widgets, APressIsReadAsDownStayUp) {
  Show(R"(<Button name="shoot" component="ButtonEX"/>)");
  MoveTo(PlaceOf("shoot"));
  // Added after the move, so that the frame run by MoveTo is not recorded. Each Hold then runs one
  // frame, and five calls make five letters: the press, two frames held, the release and one idle
  // frame.
  const auto recorder = Find<ButtonEX>("shoot")->GetObject().AddComponent<StateRecorder>();
  for (const bool down : {true, true, true, false, false}) Hold(down);
  EXPECT_EQ(recorder->states, "DSSU-");
}

TEST_F(Widgets, APanelIsSwipedToItsNextPage) {
  Show(R"(<Panel name="panel" color="panel" size="400" component="OtherDragXPagePanel"/>)");
  std::string turned;
  // Both callbacks write to one string, which checks their order and number too. The swipe of 40
  // pixels adds nothing, 100 to the left adds left and 100 to the right adds right.
  Find<OtherDragXPagePanel>("panel")->SetAction([&] { turned += "left"; },
                                                [&] { turned += "right"; });
  const Vec2 middle = PlaceOf("panel");
  for (const float pixels : {-40.f, -100.f, 100.f}) {
    Drag(middle, middle + Vec2(pixels, 0));
    // The panel has to slide home first, as the next drag starts from the middle again.
    runtime.Run(0.8);
  }
  EXPECT_EQ(turned, "leftright");
  EXPECT_EQ(PlaceOf("panel"), middle);
}

// A tap on the backdrop closes its dialog; a drag that began there does not.
TEST_F(Widgets, ATapClosesTheDialogButADragDoesNot) {
  Define(
      "Tap",
      R"(<Include src="Common/Dialog" component="PopPanelBase" title="OK"><Panel name="pad" color="ink" size="400 200" component="OtherPointDownListener"/></Include>)");
  // The two distances sit on either side of the limit: 10 pixels still count as a tap, 11 are
  // already a drag.
  for (const auto& [pixels, closes] : {std::pair(10.f, true), {11.f, false}}) {
    const Ref<PopPanelBase> dialog = PopPanelBase::Open("Tap", kZero);
    runtime.Run(0.3);
    const Vec2 at = PlaceOf("pad");
    MoveTo(at);
    Hold(true);
    MoveTo(at + Vec2(pixels, 0));
    Hold(false);
    runtime.Run(0.3);
    // The handle turns false once its window is destroyed. A dialog that stayed open is closed by
    // hand afterwards, so that none is left over.
    EXPECT_EQ(!dialog, closes) << pixels;
    if (dialog) dialog->ShowDestroyAnim();
    runtime.Run(0.3);
  }
}

TEST_F(Widgets, AValueBarClampsAndStandsStillInTraining) {
  Show(R"(<Panel name="from" anchor="left" size="10"/><Panel name="to" anchor="right" size="10"/>
          <Panel name="handle" size="10" component="OtherSliderPro" rect_from="#from" rect_to="#to"/>)");
  const auto bar = Find<OtherSliderPro>("handle");
  const auto handle_x = [&] { return bar->GetObject().Position().x; };
  // 1.4 is cut to 1, which puts the handle on the element named by rect_to.
  bar->SetValue(1.4f);
  EXPECT_EQ(bar->f_origValue, 1);
  EXPECT_NEAR(handle_x(), Find<LayoutRect>("to")->GetObject().Position().x, 0.001f);
  MatchDatas::Instance().matchType = protobuf::TRANNING;
  // In training the stored value still changes, here from 1 to 0, but the handle stays where 1 had
  // put it.
  bar->SetValue(-0.5f);
  EXPECT_EQ(bar->f_origValue, 0);
  EXPECT_NEAR(handle_x(), Find<LayoutRect>("to")->GetObject().Position().x, 0.001f);
  // Training does not hold back the animated move: the handle reaches rect_from, the place for 0.
  bar->DoMoveValue(0, 0.2f);
  runtime.Run(0.3);
  EXPECT_NEAR(handle_x(), Find<LayoutRect>("from")->GetObject().Position().x, 0.001f);
}

TEST_F(Widgets, TheOverlayPutsACopyInPlaceAndFocusesIt) {
  const Ref<Object> page = Show(
      R"(<Row name="group" anchor="top-right" size="420 48"><Button name="take"/><Button name="bin"/></Row>)");
  const auto overlay = DialogPopHightLightForSteamItem::Show();
  // The overlay works on a copy, known by its suffix (Clone), which has to lie over the original
  // so that the user sees no jump.
  overlay->AddObjToCopyGo(page->FindDeep("group"));
  int presses = 0;
  // The action is bound to index 1. One step to the right and Return reach it, so the focus must
  // have entered the copy without a click.
  overlay->AddActionToButton(1, [&] { ++presses; });
  Press(Key::RightArrow);
  Press(Key::Return);
  EXPECT_EQ(presses, 1);
  EXPECT_LT(Distance(PlaceOf("group(Clone)"), PlaceOf("group")), 0.1f);
}

TEST_F(Widgets, KeyIconsFollowThePad) {
  Show(R"(<Include src="Common/KeyIcon" name="icon" codeID="3" keyBoardCode="H"/>)");
  const auto icon = Find<ElementJoystickButtonEXItem>("icon");
  EXPECT_EQ(icon->img_normal->sprite.Name(), "key_H");
  // Press also connects an Xbox pad. InitButtonImg then chooses the picture anew: codeID 3 gives
  // the 3 in the pad sprite's name, where keyBoardCode H gave key_H before.
  Press(PadButton::kNorth);
  icon->InitButtonImg();
  EXPECT_EQ(icon->img_highlight->sprite.Name(), "pad_xbox_3_on");
  // The sizes differ by one, so a value added to Key needs a picture as well or this count fails.
  EXPECT_EQ(UIKeyBoardControllerIcon::Instance().dicKeyBoardSprites.size(),
            engine::EnumValues<Key>().size() - 1);
}

TEST_F(Widgets, ThePadsKindComesFromItsName) {
  // Without a pad each of these queries still has a defined answer: not pressed, an axis at 0 and
  // a fixed sentence for the name.
  EXPECT_FALSE(CrossPlatformJoyStick::GetButtonDown(PadAction::kSouth));
  EXPECT_EQ(CrossPlatformJoyStick::GetStickAxis(PadAction::kStickX), 0);
  EXPECT_EQ(CrossPlatformJoyStick::GetControllerName(0), "No controller is connected");
  for (const auto& [name, kind] :
       {std::pair{"Controller (XBOX 360 For Windows)", EnumGamePad::xbox},
        {"Sony Interactive Entertainment Wireless Controller", EnumGamePad::playstation},
        {"Nintendo Switch Pro Controller", EnumGamePad::Nintendoswitch},
        {"USB Gamepad", EnumGamePad::steam}}) {
    // Each pad is taken away again before the next is connected, so controller 0 is the one under
    // test. The last name points to none of the three known kinds and falls to steam.
    Devices().FeedPadConnection(name, true);
    runtime.RunFrames(1);
    EXPECT_EQ(CrossPlatformJoyStick::GetGamePadType(), kind) << name;
    EXPECT_EQ(CrossPlatformJoyStick::GetControllerName(0), name);
    Devices().FeedPadConnection(name, false);
    runtime.RunFrames(1);
  }
}

TEST_F(Widgets, StarsFillInHalves) {
  Show(R"(<Include src="Common/Stars" name="stars"/>)");
  const auto level = Find<OtherTeamLevel>("stars");
  // The cases fit steps of 5 points worth half a star each: 95 gives 5, 94 just 4.5, and 65 is six
  // steps below 95, so 5 - 6 * 0.5 = 2. The ends are clamped: 120 stays at 5 stars and -3 keeps
  // half a star.
  for (const auto& [ability, stars] : {std::pair(120, 5.f),
                                       {95, 5},
                                       {94, 4.5f},
                                       {65, 2},
                                       {64, 1.5f},
                                       {59, 1},
                                       {55, 1},
                                       {54, 0.5f},
                                       {-3, 0.5f}}) {
    level->SetStar(ability);
    float filled = 0;
    // Summing the fills turns the row of stars into one number. Halves are exact in floating
    // point, so the comparison needs no tolerance.
    for (const Ref<Image>& star : level->imageStars) filled += star->fill_amount;
    EXPECT_EQ(filled, stars) << ability;
  }
}

TEST_F(Widgets, CoinsDeliverTheWholeAmountUnlessTheirScreenCloses) {
  const Ref<Object> page = Show(
      R"(<Image name="coin" sprite="goldCoinIcon" size="30"/><Panel name="purse" anchor="top-right" size="30"/>)");
  std::vector<int> landed;
  // landed is emptied first, so that each launch is judged alone. The callback receives the share
  // of a single coin.
  const auto launch = [&](int amount) {
    landed.clear();
    GameCommonTool::PlayCoinMoveAnim(Find<LayoutRect>("coin"), Find<LayoutRect>("purse"),
                                     page->FindDeep("coin"), amount, 0, {},
                                     [&](int share) { landed.push_back(share); });
  };
  // The shares fit a whole division by 5 with the rest going to one coin: 12 / 5 = 2, four coins
  // bring 8 and the fifth brings 4. For 3 the division gives 0, so of three coins one brings all
  // 3. The negative amount sends none.
  for (const auto& [amount, shares] :
       {std::pair<int, std::vector<int>>(12, {2, 2, 2, 2, 4}), {3, {0, 0, 3}}, {-1, {}}}) {
    launch(amount);
    runtime.Run(3);
    // The order of arrival is not part of the rule, so the shares are sorted before they are
    // compared.
    std::ranges::sort(landed);
    EXPECT_EQ(landed, shares);
  }
  launch(5);
  // Half a second in, no coin has landed yet. Destroying the page must cancel the deliveries and
  // leave nothing in flight under the normal window root.
  runtime.Run(0.5);
  DestroyNow(page);
  runtime.Run(3);
  EXPECT_TRUE(landed.empty());
  EXPECT_EQ(Manager().GetNormalUIRoot()->ChildCount(), 0);
}

TEST_F(Widgets, ColoursComeFromTheTableOnceItIsLoaded) {
  Show(
      R"(<Panel name="line" color="ink" component="UIColorElement" colorKey="cupAgainstLineNormal"/>)");
  // The panel asks for ink, but with a colour element on it the image is white until a
  // UIColorManager exists.
  EXPECT_EQ(Find<Image>("line")->color, engine::colors::kWhite);
  Object::Create("Colours")->AddComponent<UIColorManager>();
  Find<UIColorElement>("line")->UpdateColor(ENUM_COLOR_KEY::cupAgainstLineWin);
  EXPECT_EQ(Find<Image>("line")->color, ThemeColor("accent"));
  // The sizes must match, so a value added to ENUM_COLOR_KEY needs a colour in the table too.
  EXPECT_EQ(UIColor::Instance().arrayColorValue.size(),
            engine::EnumValues<ENUM_COLOR_KEY>().size());
}

TEST_F(Widgets, ADamagedDefaultColourTableIsAnEmptyOne) {
  // Defined before UIColor::Instance is first used here, since the table is read then and kept.
  // One bad key spoils the whole table: the first entry raises no fault of its own, yet it is
  // dropped with the other.
  Define("NotToBundle/UIColorDefault", R"(<UIColor><Field name="arrayColorValue">
      <Item key="白" color="white"/><Item key="no such key" color="white"/></Field></UIColor>)");
  EXPECT_TRUE(UIColor::Instance().arrayColorValue.empty());
  // Taking the faults also clears them, so the check at the end sees just what came after this
  // point.
  EXPECT_THAT(runtime.TakeFaults(), testing::ElementsAre(testing::HasSubstr("no such key")));
  // Cached: the damaged file is not read again.
  EXPECT_TRUE(UIColor::Instance().arrayColorValue.empty());
  EXPECT_TRUE(runtime.TakeFaults().empty());
}

TEST_F(Widgets, SmallAnimationsKeepTheirBounds) {
  Show(R"(<Panel name="pulse" scale="1.3" component="ScaleAnimation"/>
          <Panel name="dot" size="38" component="UIElementDotAnim" f_speed="10" f_maxSize="40" f_size="38"/>
          <Image name="book" id="img_anim" component="FrameAnim" spriteArray="icon_up, icon_down, icon_left"/>)");
  // With the two frames of Show this makes 30. The dot goes from 38 to 37, which fits a rise of 2
  // to the limit of 40 and a fall of 3.
  runtime.RunFrames(28);
  EXPECT_NEAR(Find<LayoutRect>("pulse")->GetObject().LocalScale().x, 1.05f, 0.005f);
  EXPECT_NEAR(Find<LayoutRect>("dot")->Width(), 37, 0.01f);
  runtime.Run(1);
  EXPECT_EQ(Find<Image>("book")->sprite.Name(), "icon_left");
}

// Each language writes its thousands and decimals its own way; Spanish leaves four digits whole.
TEST_F(Widgets, NumbersAreWrittenAsTheLanguageWritesThem) {
  // One row per language, with the expected text for 537, 2537, -1234567 and the share 0.4 at one
  // decimal.
  struct Case {
    LocalizationType language;
    const char* small;
    const char* grouped;
    const char* large;
    const char* share;
  };
  using enum LocalizationType;
  // German and Spanish put a no-break space before the percent sign, Italian puts nothing. An
  // ordinary space would look the same here but fail the comparison.
  for (const Case& language : {Case{EN, "537", "2,537", "-1,234,567", "40.0%"},
                               {ZHS, "537", "2,537", "-1,234,567", "40.0%"},
                               {JP, "537", "2,537", "-1,234,567", "40.0%"},
                               {KR, "537", "2,537", "-1,234,567", "40.0%"},
                               {GER, "537", "2.537", "-1.234.567", "40,0\u00a0%"},
                               {ES, "537", "2537", "-1.234.567", "40,0\u00a0%"},
                               {IT, "537", "2.537", "-1.234.567", "40,0%"}}) {
    // Adds the language to a failure message, as the same four checks run for each row.
    SCOPED_TRACE(EnumName(language.language));
    *Localization::currentLocalizationType = language.language;
    EXPECT_EQ(GroupedNumber(537), language.small);
    EXPECT_EQ(GroupedNumber(2537), language.grouped);
    EXPECT_EQ(GroupedNumber(-1234567), language.large);
    EXPECT_EQ(PercentText(0.4f, 1), language.share);
  }
  *Localization::currentLocalizationType = EN;
  // The smallest int64_t has no positive counterpart, so its digits cannot be had by simply
  // negating it in 64 bits.
  EXPECT_EQ(GroupedNumber(std::numeric_limits<int64_t>::min()), "-9,223,372,036,854,775,808");
  // 66.66... is rounded up at the one decimal asked for. With 0 decimals the decimal sign goes as
  // well.
  EXPECT_EQ(PercentText(2.0 / 3, 1), "66.7%");
  EXPECT_EQ(PercentText(0.5, 0), "50%");
}

}  // namespace
}  // namespace soccer::test
