// The stadiums and all that appears in them, drawn. A shader that does not compile, a missing asset
// or an effect that shows nothing fails here; how good it looks is for the gallery to tell.

#include <gtest/gtest.h>

#include "ball/match_ball.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "match/match_manager.h"
#include "match/pitch/cameras.h"
#include "match/pitch/goal_gate.h"
#include "match/pitch/goal_net.h"
#include "match/pitch/ground.h"
#include "match/pitch/soccer_field.h"
#include "support/pictures.h"
#include "support/test_runtime.h"

namespace soccer::test {
namespace {

using engine::Camera;
using engine::Spawn;
using engine::Texture;

// Both pictures must have the same size, because the bounds come from `a` alone while `b` is read
// at the same places. A pixel counts once, however slight its change.
int CountChangedPixels(const Texture& a, const Texture& b) {
  int count = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) count += a.Pixels().Row(y)[x] != b.Pixels().Row(y)[x];
  }
  return count;
}

class Looks : public testing::Test {
 protected:
  Looks() { AttachPictures(); }

  void LoadPitch(int level) { engine::Scene::Instance().LoadNow(fmt::format("pitch{}", level)); }

  Ref<Camera> AddCamera(Vec3 position, Vec3 focus, float field_of_view) {
    const Ref<Camera> camera = Object::Create("Viewer")->AddComponent<Camera>();
    // The position is set before the aim, since LookAt turns the camera from where it stands.
    camera->GetObject().SetPosition(position);
    camera->GetObject().LookAt(focus);
    camera->field_of_view = field_of_view;
    camera->depth = 9;
    return camera;
  }

  // Saves the picture, and expects `subject` to make a difference to it.
  void ExpectVisible(const std::string& name, Ref<Object> subject) {
    // No time runs between the two captures, so what differs comes from the subject alone. The
    // threshold of 500 is about 0.05 percent of the 921,600 pixels in a 1280 x 720 picture. The
    // subject is destroyed here, so a caller must not use it afterwards.
    const Shared<Texture> with = TakePicture(name);
    DestroyNow(subject);
    EXPECT_GT(CountChangedPixels(*with, *engine::Screen::Instance().Capture()), 500) << name;
  }

  TestRuntime runtime_;
};

TEST_F(Looks, EachStadiumShowsItsLinesAMovingCrowdAndNoGaps) {
  for (const int level : {1, 2, 3}) {
    SCOPED_TRACE(level);
    LoadPitch(level);
    // Paints the background of every camera magenta, so that a spot the stadium leaves uncovered
    // stays in that pure colour. All 921,600 pixels must differ from it, so a single gap fails.
    // The background is set again on each call because cameras are added between the pictures.
    const auto picture = [&](std::string_view view) {
      constexpr Color kGap{1, 0, 1};
      for (const auto& camera : Camera::All()) camera->background = kGap;
      const Shared<Texture> taken = TakePicture(fmt::format("stadiums/pitch{}_{}", level, view));
      const Texture gaps(engine::Bitmap(1280, 720, engine::Rgba8::From(kGap)));
      EXPECT_EQ(CountChangedPixels(*taken, gaps), 1280 * 720) << view;
      return taken;
    };

    runtime_.RunFrames(1);
    const Shared<Texture> first = picture("match");
    // Looks up where a point on the pitch falls in the first picture. It projects through the main
    // camera as it stands now, so it has to be used before time runs on or the views are switched.
    const auto color_at = [&](Vec3 point) {
      const Vec3 pixel = Camera::Main()->WorldToScreen(WithY(point, -0.02f));
      return first->Pixel(ToInt(pixel.x), ToInt(pixel.y));
    };
    EXPECT_GT(color_at({0, 0, -6}).r, 0.8f) << "the halfway line";
    // White paint has as much green as red, so a line at this spot would fail as surely as bare
    // ground.
    EXPECT_GT(color_at({2, 0, -6}).g, 1.5f * color_at({2, 0, -6}).r) << "the grass";
    runtime_.Run(0.3);
    // The test itself moves nothing during these 0.3 seconds, so the change has to come from the
    // scene's own motion. 10,000 pixels are about one percent of the picture.
    EXPECT_GT(CountChangedPixels(*first, *engine::Screen::Instance().Capture()), 10'000);

    SoccerField::Instance().SetEnableBallCamera(true, true);
    Ground::Instance().SetIsShowGroundCamera(true);
    runtime_.Run(1);
    picture("intro");
    SoccerField::Instance().SetEnableBallCamera(false, false);
    AddCamera({3, 4.4f, 6}, {25.75f, -2, 0}, 30);
    picture("free_kick");
  }
}

TEST_F(Looks, EveryPropShows) {
  LoadPitch(2);
  const struct {
    const char* name;
    const char* asset;
    Vec3 place;
    float height;  // of the picture, in metres
    float seconds;
  } props[] = {
      {"banana", "AttackPropElements/Pr_BananaElement", kZero, 3, 1},
      {"banana_thrown", "AttackPropElements/Pr_BananaElement", kZero, 3, 0.2f},
      {"shield", "AttackPropElements/Pr_DefensiveShield", kZero, 5, 1},
      {"poison", "AttackPropElements/Pr_poison", kZero, 7, 1},
      {"ice_door", "AttackPropElements/Pr_IceDoor", {25.75f, 0, 0}, 9, 1},
      {"storm", "Prefabs/Storm", kZero, 11, 1.5f},
      {"land_mine", "Prefabs/Landmine", kZero, 4, 5},
      {"explosion", "Prefabs/Landmine", kZero, 10, 0.25f},
      {"landing_marker", "Prefabs/BallSign", kZero, 3, 0.2f},
  };
  for (const auto& [name, asset, place, height, seconds] : props) {
    // The offset and the aim both grow with `height`, so that the picture spans about that many
    // metres at the prop. The camera stands 1.68 heights from its focus, and 2 x 1.68 x tan(16.5
    // degrees) is close to 1. For a height of 3 at the origin it stands at (-1.2, 2.4, -4.5) and
    // looks at a point 0.45 up.
    const Ref<Camera> camera =
        AddCamera(place + Vec3(-0.4f, 0.8f, -1.5f) * height, place + kUp * height * 0.15f, 33);
    const Ref<Object> prop = Spawn(fmt::format("NotToBundle/{}", asset));
    prop->SetPosition(place);
    // Parts that start switched off are included and switched on here. This comes before the
    // particles are played, because the search for those does not ask for hidden parts.
    for (const Ref<Object>& part : prop->Tree(Hidden::kInclude)) {
      part->SetActive(part->Name() != "go_rootFracture");
    }
    for (const auto& particles : prop->GetComponentsInChildren<engine::ParticleSystem>())
      particles->Play();
    runtime_.Run(seconds);
    ExpectVisible(fmt::format("props/{}", name), prop);
    // Left alive, this camera would compete with the next prop's, which has the same depth.
    DestroyNow(camera->GetObject());
  }
}

TEST_F(Looks, TheSaucerStrikes) {
  LoadPitch(3);
  const Ref<Object> saucer = Spawn("NotToBundle/AttackPropElements/UFOThunder");
  saucer->SetPosition({0, 5.5f, 0});
  saucer->Find("go_RedLight")->SetActive(false);
  saucer->Find("go_BlueLight")->SetPosition({0, 0.1f, 0});
  // The bolt hangs under the saucer, so ExpectVisible removes both at once.
  const Ref<Object> bolt = Spawn("NotToBundle/AttackPropElements/Pr_thunderElement", saucer);
  bolt->SetPosition({3, 0.2f, -2});
  bolt->LookAt(saucer->Position());
  // Stretches the body along z, the way the bolt faces, until it reaches the saucer: from (3, 0.2,
  // -2) to (0, 5.5, 0) is about 6.4.
  bolt->Find("go_mainBody")->SetLocalScale({1, 1, Distance(bolt->Position(), saucer->Position())});
  runtime_.Run(0.15);
  ExpectVisible("props/saucer", saucer);
}

TEST_F(Looks, AMagicShotLeavesATrail) {
  LoadPitch(3);
  AddCamera({0, 6, -11}, {0, 1, 0}, 33);
  const Ref<Object> fireball = Spawn("NotToBundle/Prefabs/BallEffect");
  fireball->SetActive(true);
  fireball->Find("Flight")->SetActive(true);
  // Flies the ball in 33 small steps with a frame drawn after each, since a trail needs movement
  // over several frames. The height follows a parabola: 0.38 at x = -9, with its top of 2 at x =
  // 0.
  for (float x = -9; x < 4; x += 0.4f) {
    fireball->SetPosition({x, 2 - x * x / 50, 0});
    runtime_.RunFrames(1);
  }
  ExpectVisible("props/magic_shot", fireball);
}

TEST_F(Looks, BallsAndTrophiesShow) {
  LoadPitch(2);
  AddCamera({0, 1.1f, -3}, {0, 0.3f, 0}, 26);
  const Ref<Object> shelf = Object::Create("Shelf");
  for (float x = -0.8f; const char* design : {"Classic", "Beach", "Retro", "Melon", "Galaxy"}) {
    const Ref<Object> ball = Spawn("AssetToBundle/ShopAssets/Models/Ball/Ball", shelf);
    ball->GetComponent<engine::Renderer>()->OwnMaterial()->SetMainTexture(
        Texture::Load(fmt::format("AssetToBundle/ShopAssets/Textures/Ball/{}", design)));
    // std::exchange hands over the present x and moves it on for the next ball, which sets the
    // five at -0.8, -0.4, 0, 0.4 and 0.8.
    ball->SetPosition({std::exchange(x, x + 0.4f), 0.1f, -0.5f});
  }
  for (const int cup : {1, 2, 3}) {
    Spawn(fmt::format("NotToBundle/Prefabs/Cup{}", cup), shelf)
        ->SetPosition({0.8f * (cup - 2), 0.2f, 0.3f});
  }
  ExpectVisible("props/balls_and_trophies", shelf);
}

TEST_F(Looks, ThePodiumCelebrates) {
  LoadPitch(3);
  AddCamera({0, 3.2f, -11.5f}, {0, 1.8f, 0}, 33);
  const Ref<Object> podium = Spawn("NotToBundle/Prefabs/GetCupGround");
  Spawn("NotToBundle/Prefabs/Cup1", podium->Find("tsCupPoint"));
  podium->GetComponentInChildren<engine::Text>()->SetText("Harbour Rovers");
  for (const auto& particles : podium->GetComponentsInChildren<engine::ParticleSystem>())
    particles->Play();
  runtime_.Run(2);
  ExpectVisible("stadiums/podium", podium);
}

TEST_F(Looks, TheBallBulgesTheNetWhichThenSettles) {
  LoadPitch(2);
  AddCamera({20, 4.5f, -9}, {27, 1, 0}, 30);
  MatchManager& match = MatchManager::Instance();
  match.ballBase = Spawn("NotToBundle/Prefabs/Ball")->AddComponent<MatchBall>();
  // With the ball's own behaviour switched off, only the test moves it.
  match.ballBase->SetEnabled(false);
  Object& ball = match.ballBase->GetObject();
  Spawn("AssetToBundle/ShopAssets/Models/Ball/Ball", ball);
  SoccerField::Instance().SetEnableClothSolver(true);

  const auto net = SoccerField::Instance().goalGate_Right->cloth_GoalNet->netRender;
  // Has to be read before the ball moves, as both checks below measure from it.
  const float at_rest = net->WorldBounds().max.x;
  // Pushes the ball from just in front of the goal line at 25.75 to about 28, one frame for each
  // 0.2, so that the cloth can follow.
  for (float x = 25; x < 28.1f; x += 0.2f) {
    ball.SetPosition({x, 1.3f, 0.5f});
    runtime_.RunFrames(1);
  }
  TakePicture("stadiums/net_bulging");
  EXPECT_GT(net->WorldBounds().max.x, at_rest + 0.25f);
  ball.SetPosition({26, 0.15f, 0});
  runtime_.Run(6);
  // The ball has been drawn back from the net. A tolerance of 0.1 against a bulge of at least 0.25
  // means that a net which stays stretched cannot pass.
  EXPECT_NEAR(net->WorldBounds().max.x, at_rest, 0.1f);
}

}  // namespace
}  // namespace soccer::test
