/*
 * Checks the pitch and what is laid out on it against fixed measures: goals, lines, the grid of
 * points, cameras, the net, restart and formation layouts, the podium, kits and walls. Most of the
 * tests load a scene or spawn a prefab and compare its positions and links with numbers, while a
 * few run time to see where a ball or a camera ends up. The measures depend on one another, so
 * moving a goal or resizing the grid affects several tests.
 */
#include <optional>
#include "actors/characters_position.h"

#include <fmt/format.h>

#include "engine/core/resources.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "gamedata/match_datas.h"
#include "match/get_cup_manager.h"
#include "match/hazards/wall.h"
#include "match/main_view_choice_player_datas.h"
#include "match/pitch/formation_point_pos.h"
#include "match/pitch/team_color.h"
#include "match/pitch_fixture.h"

namespace soccer::test {
namespace {

using Pitch = OnPitch;

// Each call spawns a new copy into the current scene and leaves it there. The component is looked
// for on the prefab's root.
Ref<CharactersPosition> Layout(const std::string& name) {
  return engine::Spawn("NotToBundle/Prefabs/" + name)->GetComponent<CharactersPosition>();
}

TEST_F(Pitch, EveryGroundHasItsGoalsFacingInAndTheirPostsInOrder) {
  for (const char* scene : {"pitch1", "pitch2", "pitch3"}) {
    // Loading replaces the pitch that the fixture brought, so the field and its goals are looked
    // up anew for each scene.
    engine::Scene::Instance().LoadNow(scene);
    for (const float end : {-1.f, 1.f}) {
      const GoalGate& goal = *Field().GoalAt(end);
      EXPECT_NEAR(goal.f_maxX, end * 25.75f, 1e-4);
      // Forward points back towards the centre: -1 along x for the goal at +25.75, and +1 for the
      // other.
      EXPECT_NEAR(goal.GetObject().Forward().x, -end, 1e-4);
      EXPECT_NEAR(goal.f_minZ, -3, 1e-4);
      EXPECT_NEAR(goal.f_maxZ, 3, 1e-4);
    }
  }
  engine::Scene::Instance().LoadNow("Empty");
  // The field must go away with its scene, or later code would find a pitch that is no longer
  // there.
  EXPECT_FALSE(SoccerField::Existing());
}

TEST_F(Pitch, TheBallIsOutOnceWhollyOverALine) {
  // The limit lies 0.15 beyond the lines, about the height at which the tests lay a ball on the
  // ground. Along x that makes 25.75 + 0.15 = 25.9, with the points tried here 0.01 to either side
  // of it.
  EXPECT_FALSE(Field().CheckOutSide({25.89f, 0, -13.14f}));
  EXPECT_TRUE(Field().CheckOutSide({-25.91f, 0, 0}));
  EXPECT_TRUE(Field().CheckOutSide({0, 0, 13.16f}));
}

TEST_F(Pitch, TheGridGivesTheNearestOfItsPoints) {
  // 25 columns of 15 points, stored column by column. Column 12, row 7 is the middle one, at index
  // 187. With 2 between columns and 1.6 between rows, the grid reaches 24 and 11.2 from the
  // centre.
  ASSERT_EQ(Field().listPosPoint.size(), 375u);
  EXPECT_EQ(Field().listPosPoint.at(12 * 15 + 7)->Position(), kZero);
  for (int i = 0; i < 2000; ++i) {
    // The spots are drawn from inside the grid, where the nearest point is at most half a step
    // away: 1 along x and 0.8 along z. The extra 0.001 below allows for rounding.
    const Vec3 spot(GameRandom().Range(-24.f, 24.f), 0, GameRandom().Range(-11.2f, 11.2f));
    const Vec3 error = Field().GetClostPosPoint(spot)->Position() - spot;
    ASSERT_LE(std::abs(error.x), 1.001f);
    ASSERT_LE(std::abs(error.z), 0.801f);
  }
}

TEST_F(Pitch, GridLinksLeadToNeighboursAndNeverOffTheGrid) {
  const PosPoint& centre = *Field().GetClostPosPoint(kZero);
  EXPECT_LT(Distance(centre.RightUpLinkPP->Position(), Vec3(2, 0, 1.6f)), 1e-4);
  EXPECT_LT(Distance(centre.downLinkPP->Position(), Vec3(0, 0, -1.6f)), 1e-4);

  // The first point is the corner at (-24, -11.2), so its links may lead only right, up, or both.
  const PosPoint& corner = *Field().listPosPoint.front();
  EXPECT_TRUE(corner.RightLinkPP && corner.upLinkPP && corner.RightUpLinkPP);
  EXPECT_FALSE(corner.LeftLinkPP || corner.downLinkPP || corner.LeftUpLinkPP ||
               corner.LeftDownLinkpp || corner.RightDownLinkpp);
}

TEST_F(Pitch, EveryViewKeepsAFastBallInThePicture) {
  const Ref<Object> ball = Object::Create("Ball");
  Field().gameMainCamera->SetTarget(ball);
  // Views that are switched off are included, so all three are checked on every frame and not just
  // the one on show.
  const auto views =
      Field().gameMainCamera->GetObject().GetComponentsInChildren<engine::Camera>(Hidden::kInclude);
  ASSERT_EQ(views.size(), 3u);
  for (const Vec3& to :
       {Vec3(26, 0, -13), Vec3(26, 2, 13), Vec3(-26, 0, -13), Vec3(-26, 0, 13), Vec3(0, 0, -13)}) {
    // At 25/60 a frame the ball can cover 75 in 180 frames. The longest leg, from (26, 2, 13) to
    // (-26, 0, -13), is about 58, so the ball arrives and the cameras also get some frames with it
    // at rest. Each leg starts where the last one ended.
    for (int frame = 0; frame < 180; ++frame) {
      ball->SetPosition(MoveTowards(ball->Position(), to, 25.f / 60));
      runtime.RunFrames(1);
      for (const auto& view : views) {
        const Vec3 seen = view->WorldToViewport(ball->Position());
        ASSERT_TRUE(seen.x > 0 && seen.x < 1 && seen.y > 0 && seen.y < 1)
            << view->GetObject().Name() << " at " << seen.x << ", " << seen.y;
      }
    }
  }
}

TEST_F(Pitch, ABallShotIntoTheNetStaysThere) {
  // The player is added only because the ball comes with him.
  AddPlayer(1, false, kZero);
  MatchBall& ball = *Match().ballBase;
  for (const Vec3& velocity : {Vec3(30, 1, 0), Vec3(-25, 4, 9), Vec3(12, -3, -8)}) {
    // Starts just past the limit of 25.9, in the goal that the shot flies towards: a velocity of
    // -25 along x starts at -25.95.
    ball.GetObject().SetPosition({Sign(velocity.x) * 25.95f, 1.5f, 0});
    Field().SetIsEnableNet(true);
    ball.EnableRigidBodyEffect(velocity);
    runtime.Run(4);
    const Vec3 rest = ball.GetObject().Position();
    // The ball may neither roll back over the line nor leave through the back or the sides. The
    // 3.1 is the post at 3 with a little to spare.
    EXPECT_GT(std::abs(rest.x), 25.9f);
    EXPECT_LT(std::abs(rest.x), 28.1f);
    EXPECT_LT(std::abs(rest.z), 3.1f);
  }
}

TEST_F(Pitch, RestartLayoutsSeatSixASideAndLeaveTheTakerRoom) {
  // `taker` is the index in team 1 of the player who takes the restart. He alone may stand closer
  // to the ball than 4; all six of the other team must keep that distance.
  for (const auto& [name, taker] :
       {std::pair("CharacterPosStartBall6_6", 5), std::pair("CharacterPosServeBall", 0),
        std::pair("CharacterGoalkick", 0), std::pair("CharacterCornerKick", 5)}) {
    const Ref<CharactersPosition> layout = Layout(name);
    ASSERT_EQ(layout->tsTeam1Pos.size(), 6u) << name;
    ASSERT_EQ(layout->ts2TeamPos.size(), 6u) << name;
    for (const auto* side : {&layout->tsTeam1Pos, &layout->ts2TeamPos}) {
      for (const Ref<Object>& point : *side) {
        if (point == layout->tsTeam1Pos.at(taker)) continue;
        EXPECT_GE(Distance(point->Position(), layout->go_ballPos->Position()), 4) << point->Path();
      }
    }
  }
}

TEST_F(Pitch, FormationsRunFromKeeperToForwardAndLinkEveryPoint) {
  for (int id = 1; id <= 4; ++id) {
    const Ref<CharactersPosition> layout = Layout(fmt::format("CharacterTeamFormation{}", id));
    EXPECT_EQ(layout->positionLines.size(), 4u);
    ASSERT_EQ(layout->tsTeam1Pos.size(), 6u);
    EXPECT_EQ(layout->tsTeam1Pos.front()->GetComponent<FormationPointPos>()->formationPosition,
              protobuf::GK);
    EXPECT_EQ(layout->tsTeam1Pos.back()->GetComponent<FormationPointPos>()->formationPosition,
              protobuf::CF);
    for (const Ref<Object>& object : layout->tsTeam1Pos) {
      const auto point = object->GetComponent<FormationPointPos>();
      for (const auto& links : {point->surportingPos, point->defSurportingPos}) {
        EXPECT_FALSE(links.empty());
        // A link has to stay within its own layout, since one that led to another copy would give
        // positions from a different formation.
        for (const auto& link : links) EXPECT_TRUE(link->GetObject().IsUnder(layout->GetObject()));
      }
    }
  }
}

TEST_F(Pitch, ThePodiumHasRoomForBothSides) {
  const auto podium =
      engine::Spawn("NotToBundle/Prefabs/GetCupGround")->GetComponent<GetCupManager>();
  EXPECT_EQ(podium->tsWinPlayerPoint.size(), 6u);
  EXPECT_EQ(podium->tsLosePlayerPoint.size(), 6u);
  Field().ShowGetCupCamera(true);
  runtime.Run(12.5);
  // The comparison is exact, so after 12.5 seconds the camera must have stopped on its fourth
  // point and not merely be near it.
  EXPECT_EQ(engine::Camera::Main()->GetObject().Position(), Field().getCupCamera->posArray.at(3));
}

TEST_F(Pitch, AnUnknownShirtGetsTheFirstColours) {
  EXPECT_EQ(TeamColorManager::GetaTeamValueByJeyseyPropID("1101").color_posPoint,
            Color::Hex(0xe03131));
  EXPECT_EQ(TeamColorManager::GetaTeamValueByJeyseyPropID("7").jerseykey, "1001");
}

// Blue keeps its home jersey; red changes out of an away jersey that looks like it.
TEST_F(Pitch, TheSidesNeverWearJerseysThatLookAlike) {
  struct Case {
    const char* name;
    int blueHome, redAway, redHome, worn;
  };
  // `worn` is the jersey expected on red. The away jersey is kept if it differs enough from
  // blue's, otherwise red turns to its home jersey. In the last case red's home jersey 1101 is the
  // very one blue wears, so red ends up in 1002, which is neither of its own.
  const Case cases[] = {
      {"apart", 1100, 1001, 1101, 1001},
      {"white with red stripes against red with a white sash", 1101, 1001, 1100, 1100},
      {"yellow and black the other way round", 1102, 1002, 1103, 1103},
      {"the same jersey", 1006, 1006, 1104, 1104},
      {"both of red's look like blue's", 1101, 1001, 1101, 1002},
  };
  MatchDatas& setUp = MatchDatas::Instance();
  for (const Case& match : cases) {
    SCOPED_TRACE(match.name);
    const auto blue = MakeShared<UserTeamInfo>(), red = MakeShared<UserTeamInfo>();
    blue->homeGameClothId = match.blueHome;
    red->isRedTeam = true;
    red->awayGameClothId = match.redAway;
    red->homeGameClothId = match.redHome;
    // KitOf is given one team only, so both have to be listed here before it can compare them.
    setUp.listUserPlayerInfo = {red, blue};
    EXPECT_EQ(MainViewChoicePlayerDatas::KitOf(*blue), match.blueHome);
    EXPECT_EQ(MainViewChoicePlayerDatas::KitOf(*red), match.worn);
    const std::string worn = std::to_string(MainViewChoicePlayerDatas::KitOf(*red));
    // Asks the colour table as well, so a wrong number in `worn` cannot pass unnoticed.
    EXPECT_FALSE(TeamColorManager::IsClash(worn, std::to_string(match.blueHome)));
  }
}

// The share of a texture's pixels that are within a little of a colour.
float ShareOf(const engine::Bitmap& picture, Color color) {
  // Lets each channel be off by up to 3 steps of 255, but not by 4.
  constexpr float kNear = 3.5f / 255;
  int near = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const Color pixel = picture.Pixel(x, y);
      near += std::abs(pixel.r - color.r) < kNear && std::abs(pixel.g - color.g) < kNear &&
              std::abs(pixel.b - color.b) < kNear;
    }
  }
  return static_cast<float>(near) / static_cast<float>(picture.Width() * picture.Height());
}

// The kits as the content page gives them: the main colours of shirt and shorts where it names
// them exactly, and the colour of each number. The textures are cloth for the most part, the
// colour table tells the two sides apart by the shirt's colour, and the numbers are printed in
// the table's colours.
TEST_F(Pitch, KitsAreDrawnInTheColoursOfTheContentPage) {
  const auto& resources = engine::Resources::Instance();
  if (resources.List("AssetToBundle/ShopAssets/Textures/Shirt").empty())
    GTEST_SKIP() << "No art is baked";
  struct Kit {
    const char* id;
    const char* name;
    std::optional<uint32_t> shirt, shorts;
    uint32_t shirtNumber, shortsNumber;
  };
  constexpr uint32_t kWhite = 0xffffff, kBlack = 0x000000;
  const Kit kits[] = {
      {"1100", "Royal", 0x1f5fe0, {}, kWhite, 0x1f5fe0},
      {"1101", "Ember", 0xe03131, 0xe03131, kWhite, kWhite},
      {"1102", "Hornet", 0xffd21f, {}, kBlack, 0xffd21f},
      {"1103", "Forest", 0x12803c, {}, kWhite, 0x12803c},
      {"1104", "Violet", 0x7b3fe4, 0x4c1d95, kWhite, kWhite},
      {"1105", "Tangerine", 0xff7a1a, 0x14213d, 0x14213d, kWhite},
      {"1001", "Chalk", 0xf5f5f0, 0xd62839, 0xd62839, kWhite},
      {"1002", "Midnight", 0x15171f, 0x15171f, 0xf2c14e, 0xf2c14e},
      {"1003", "Sand", 0xe9d8b4, 0x6b4423, 0x6b4423, kWhite},
      {"1004", "Flamingo", 0xffa3c7, {}, kBlack, 0xffa3c7},
      {"1005", "Mint", 0xaef0dc, 0x0f5f5c, 0x0f5f5c, kWhite},
      {"1006", "Slate", 0x6b7686, 0x2b313b, kWhite, kWhite},
  };
  for (const Kit& kit : kits) {
    SCOPED_TRACE(kit.name);
    const auto texture = [&](const char* part) {
      const std::string path =
          fmt::format("AssetToBundle/ShopAssets/Textures/{}/{}.png", part, kit.name);
      return engine::Bitmap::DecodePng(resources.Read(path).value_or(""));
    };
    const auto shirt = texture("Shirt"), shorts = texture("Shorts");
    // Both pictures are dereferenced below, so the test has to stop here if either could not be
    // decoded.
    ASSERT_TRUE(shirt && shorts);
    const TeamColorValue& colours = TeamColorManager::GetaTeamValueByJeyseyPropID(kit.id);
    if (kit.shirt) {
      // A quarter is enough, as stripes, numbers and shading take up the rest. The colour in the
      // table, on the other hand, must match exactly.
      EXPECT_GT(ShareOf(*shirt, Color::Hex(*kit.shirt)), 0.25f);
      EXPECT_EQ(colours.color_shirt, Color::Hex(*kit.shirt));
    }
    if (kit.shorts) EXPECT_GT(ShareOf(*shorts, Color::Hex(*kit.shorts)), 0.25f);
    EXPECT_EQ(colours.color_jerseyNum, Color::Hex(kit.shirtNumber));
    EXPECT_EQ(colours.color_shortNum, Color::Hex(kit.shortsNumber));
  }
}

TEST_F(Pitch, AWallPushesOutThroughItsNearestSide) {
  const Ref<Object> box = Object::Create("Wall");
  // The wall reaches 1.5 from its centre along x and 4.5 along z. The way out ends 0.5 beyond a
  // side, at 2 or 5.
  box->SetLocalScale({3, 1, 9});
  const Ref<Wall> wall = box->AddComponent<Wall>();
  runtime.RunFrames(1);
  EXPECT_EQ(wall->NearestWayOut({-1.5f, 0, 1}), Vec3(-2, 0, 1));
  // Both long sides are equally near here, and the one at +x is taken.
  EXPECT_EQ(wall->NearestWayOut({0, 0, 1}), Vec3(2, 0, 1));
  // This point is 0.5 from the side and 0.5 from the end; the end wins, and x stays as it was.
  EXPECT_EQ(wall->NearestWayOut({1, 0, -4}), Vec3(1, 0, -5));
}

}  // namespace
}  // namespace soccer::test
