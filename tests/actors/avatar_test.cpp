/*
 * Dresses players from shop items and checks the resulting models, textures and portraits, then
 * saves sheets of whole rows to the gallery for the eye to judge. Outfit makes the item list, the
 * factory or the studio takes it together with a callback, and the test must run the runtime
 * before the result arrives. Assemble wraps those steps for a single model. Models can be built
 * without art, which gives bones but no mesh, so tests that look at meshes or pixels call
 * AttachPictures beforehand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "actors/avatar/avatar_factory.h"
#include "actors/avatar/character_photography.h"
#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "gamedata/shop_datas.h"
#include "support/pictures.h"
#include "support/test_runtime.h"

namespace soccer {
namespace {

using AvatarFactory::Items;
using engine::SkinnedMeshRenderer;
using engine::Texture;
using protobuf::Equipment;
using ShopDatas::Item;

constexpr int kRoyal = 1100;
constexpr int kEmber = 1101;

// A kit's second half has the id of the first plus 1000, so 1100 brings 2100 along. The order is
// relied on below: the kit fills places 0 and 1, and the others follow from place 2, by default
// with the body, the face and the hair first.
Items Outfit(int kit, std::vector<int> others = {0, 101, 5000, 3001}) {
  Items items = {Item(kit), Item(kit + 1000)};
  for (const int id : others) items.push_back(Item(id));
  return items;
}

int CountPixels(const Texture& picture, const std::function<bool(Color)>& matches) {
  int count = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) count += matches(picture.Pixel(x, y));
  }
  return count;
}

// The alpha limit leaves out the transparent background of a portrait and its half-covered edges.
bool IsBlue(Color c) { return c.a > 0.9f && c.b > 0.6f && c.r < 0.3f; }
bool IsRed(Color c) { return c.a > 0.9f && c.r > 0.6f && c.g < 0.3f; }

class Avatars : public testing::Test {
 protected:
  // The callback writes to a local variable, so it has to fire within the three frames run here.
  // If no model is delivered by then, the returned reference is empty.
  Ref<Object> Assemble(const Items& items, protobuf::Enum_SKINCOLOR skin = protobuf::yellow,
                       int number = 7) {
    Ref<Object> model;
    AvatarFactory::CreateCharacterAsyn(items, skin, 1024, number,
                                       [&](Ref<Object> made) { model = made; });
    runtime.RunFrames(3);
    return model;
  }

  // GoogleTest builds the fixture afresh for each test, so a test does not inherit the objects or
  // pictures of the one before.
  test::TestRuntime runtime;
};

TEST_F(Avatars, OverlappingAssembliesAllFinishAndWithoutPicturesLoadNoArt) {
  std::vector<std::string> calls;
  for (const std::string name : {"first", "second"}) {
    // The name is captured by value because the loop's variable is gone by the time the frames
    // run, while calls outlives both assemblies.
    const auto ready = [&calls, name](Ref<Object> model) {
      calls.push_back(name);
      EXPECT_EQ(model->Position(), Vec3(0, 1000, 0));
      EXPECT_FALSE(model->Parent());
      EXPECT_EQ(model->Layer(), 8);
      EXPECT_TRUE(model->FindDeep("Bip001 Prop1"));
      EXPECT_FALSE(model->GetComponent<SkinnedMeshRenderer>()->mesh);
    };
    AvatarFactory::CreateCharacterAsyn(Outfit(kRoyal), protobuf::white, 1024, 9, ready, 8,
                                       [&calls] { calls.push_back("then"); });
  }
  runtime.RunFrames(3);
  // Both requests are made before a single frame runs, yet they finish in order, each with its two
  // callbacks together.
  EXPECT_THAT(calls, testing::ElementsAre("first", "then", "second", "then"));
  EXPECT_FALSE(Object::FindInScene("AvatarFactory"));
}

TEST_F(Avatars, APlayerIsOneDrawAndHisBonesLieTheSameWithOrWithoutPictures) {
  // This one has to be assembled before AttachPictures, as it stands for the model without art.
  const Ref<Object> bare = Assemble(Outfit(kRoyal));
  test::AttachPictures();
  const Ref<Object> model = Assemble(Outfit(kRoyal));

  const auto body = model->GetComponent<SkinnedMeshRenderer>();
  // One mesh part with one material is what makes the body a single draw.
  EXPECT_EQ(body->mesh->PartCount(), 1);
  EXPECT_EQ(body->materials.size(), 1u);
  EXPECT_EQ(body->SharedMaterial()->MainTexture()->Width(), 1024);
  EXPECT_LT(body->mesh->indices.size() / 3, 3500u) << "twelve are drawn without a graphics card";
  EXPECT_EQ(model->GetComponentsInChildren<engine::Renderer>().size(), 2u) << "body and hair";
  // The comparison starts at the first child and goes by bone name, and the matrices must be
  // exactly equal. Anything that follows a bone then behaves alike with and without art.
  for (const Ref<Object>& bone : bare->Child(0)->Tree()) {
    EXPECT_EQ(model->FindDeep(bone->Name())->WorldMatrix(), bone->WorldMatrix()) << bone->Name();
  }
}

TEST_F(Avatars, MissingArtIsReportedAndTheRestIsAssembled) {
  test::AttachPictures();
  Items items = Outfit(kRoyal, {0, 101, 5000});
  // Places 0, 2 and 4 are the shirt, the body and the hair. Each broken path must produce one
  // fault, hence three in the end, and must not keep the model from being delivered.
  items[0].set_texpath("No/Shirt");
  items[2].set_modelpath("No/Body");
  items[4].set_modelpath("No/Hair");
  const Ref<Object> model = Assemble(items);
  ASSERT_TRUE(model);
  EXPECT_TRUE(model->GetComponent<SkinnedMeshRenderer>()->mesh);
  EXPECT_EQ(runtime.TakeFaults().size(), 3u);
}

TEST_F(Avatars, SkinAndGlovesChooseTheBodysArt) {
  const auto body = [](std::vector<int> ids, protobuf::Enum_SKINCOLOR skin) {
    // Entry 2 of the content is the body's, the same place that Outfit gives to the first of the
    // other items: 0 for the boy, 1 for the girl.
    return AvatarFactory::GetAvatarSkinBodyContent(Outfit(kRoyal, ids), skin, -1, -1).at(2);
  };
  EXPECT_EQ(body({0}, protobuf::black).tex->name, "Skin_black");
  EXPECT_EQ(body({0}, protobuf::yellow).go->Name(), "BoyLegAndArm");
  EXPECT_EQ(body({1, 30001}, protobuf::yellow).go->Name(), "GirlLegAndArmNoHands");
}

TEST_F(Avatars, AGirlWearsHerFaceWithoutTheBeard) {
  const auto face = [](bool girl) {
    Items items = Outfit(kRoyal, {girl ? 1 : 0, 104});
    // Just the model's path is rewritten here, so the Girl prefix on the texture has to come from
    // GetAvatarSkinBodyContent itself.
    if (girl) items[3].set_modelpath(engine::ReplaceAll(items[3].modelpath(), "Boy", "Girl"));
    return AvatarFactory::GetAvatarSkinBodyContent(items, protobuf::black, -1, -1).at(3);
  };
  EXPECT_EQ(face(false).tex->name, "Face4_black");
  EXPECT_EQ(face(true).tex->name, "GirlFace4_black");
  EXPECT_EQ(face(true).go->Name(), "GirlHead");
}

TEST_F(Avatars, RedressingReplacesPropsAndKeepsPoints) {
  test::AttachPictures();
  const Ref<Object> model = Assemble(Outfit(kRoyal, {0, 101, 5000, 6001}));
  const Ref<Object> cap = model->FindDeep("CapDummy");
  const Ref<Object> old_hair = cap->Child(0), back = model->FindDeep("BodyPoint");
  // Moving the point off its usual place shows later whether redressing kept it or built it again.
  cap->SetLocalPosition({0, 0.3f, 0});

  Ref<Object> redressed;
  AvatarFactory::ChangeOldCharacterAsyn(model, Outfit(kEmber, {0, 101, 5001, 6101}),
                                        protobuf::white, 512, 3,
                                        [&](Ref<Object> made) { redressed = made; });
  runtime.RunFrames(3);
  EXPECT_EQ(redressed, model);
  // A reference turns false once its object is destroyed. Together with the child counts of 1 this
  // shows that props are exchanged, not piled on top of the old ones.
  EXPECT_FALSE(old_hair);
  EXPECT_EQ(cap->ChildCount(), 1);
  EXPECT_EQ(back->ChildCount(), 1);
  EXPECT_EQ(cap->LocalPosition(), Vec3(0, 0.3f, 0));
}

TEST_F(Avatars, NumbersArePrintedInTheirBlockInTheKitsColour) {
  // The corners low and high bound the block, in pixels of a 512 by 512 texture, that the ink may
  // not leave.
  struct Case {
    Equipment::Enum_ShopPropType slot;
    const char* id;
    int number;
    Vec2 low, high;
    Color ink;
  };
  const Color navy = Color::Hex(0x14213d), blue = Color::Hex(0x1f5fe0);
  for (const Case& c : {Case{Equipment::Cloth, "1105", 8, {231, 330}, {279, 390}, navy},
                        Case{Equipment::Cloth, "1105", 123, {215, 330}, {295, 390}, navy},
                        Case{Equipment::Trousers, "2100", 10, {187, 52}, {227, 112}, blue}}) {
    SCOPED_TRACE(c.number);
    const auto blank = MakeShared<Texture>(512, 512);
    const auto printed = AvatarFactory::CheckMergeNumberToTex(blank, c.slot, c.number, c.id);
    engine::Bounds inked;
    // The index runs row by row: 513 is x = 1, y = 1. Comparing with the exact ink colour leaves
    // blended edge pixels out of the bounds.
    for (int i = 0; i < 512 * 512; ++i) {
      if (printed->Pixel(i % 512, i / 512) == c.ink) inked.Include(Vec3(i % 512, i / 512, 0));
    }
    EXPECT_TRUE(glm::all(glm::greaterThanEqual(Vec2(inked.min), c.low)));
    EXPECT_TRUE(glm::all(glm::lessThanEqual(Vec2(inked.max), c.high)));
    // Without a least width, a speck inside the block would pass. For the number 8 the block is 48
    // wide, so the ink must span more than 33.6.
    EXPECT_GT(inked.Size().x, 0.7f * (c.high.x - c.low.x));
    // The number goes onto a new texture; the one passed in must stay empty, since a kit's texture
    // may serve players with other numbers.
    EXPECT_EQ(CountPixels(*blank, [](Color pixel) { return pixel.a > 0; }), 0);
  }
  // Numbers above 99 are drawn as 99, so 123 and 99 must encode to the same bytes.
  EXPECT_EQ(AvatarFactory::GetNumberTex(123)->EncodePng(),
            AvatarFactory::GetNumberTex(99)->EncodePng());
}

TEST_F(Avatars, TwoPortraitsAskedForTogetherEachShowTheRightPlayer) {
  test::AttachPictures();
  Shared<Texture> royal, ember;
  // The second portrait is requested before the first is taken. A mix-up would hand a callback the
  // other kit's colour, and a first player left standing would put blue into the second picture.
  CharacterPhotography::Instance().CaptureForCharacter(
      Outfit(kRoyal), protobuf::white, [&](Shared<Texture> picture) { royal = picture; });
  CharacterPhotography::Instance().CaptureForCharacter(
      Outfit(kEmber, {0, 103, 5005}), protobuf::black,
      [&](Shared<Texture> picture) { ember = picture; });
  runtime.Run(0.5);
  ASSERT_TRUE(royal && ember);
  test::SaveToGallery("portrait-first", *royal);
  test::SaveToGallery("portrait-second", *ember);
  EXPECT_GT(CountPixels(*royal, IsBlue), 3000);
  EXPECT_GT(CountPixels(*ember, IsRed), 3000);
  EXPECT_EQ(CountPixels(*ember, IsBlue), 0);
  EXPECT_EQ(royal->Pixel(0, royal->Height() - 1).a, 0);
}

TEST_F(Avatars, TheStudioClosesTwoSecondsAfterItsLastPicture) {
  int delivered = 0;
  // Holding a reference lets the test see the studio's end, because it turns false when the object
  // is destroyed.
  const Ref<CharacterPhotography> studio(&CharacterPhotography::Instance());
  for (int request = 0; request < 2; ++request) {
    studio->CaptureForCharacter(Outfit(kRoyal), protobuf::white,
                                [&](Shared<Texture> picture) { delivered += bool(picture); });
    // By the end of the second round 3.6 seconds have passed since the first request, so the
    // studio is still there only if the second picture put off its closing.
    runtime.Run(1.8);
    ASSERT_TRUE(studio);
  }
  EXPECT_EQ(delivered, 2);
  // This brings the time since the last request to 2.3 seconds, past the limit of two.
  runtime.Run(0.5);
  EXPECT_FALSE(studio);
}

// Stands players in a row, and photographs them from each side.
class AvatarGallery : public Avatars {
 protected:
  void SetUp() override { test::AttachPictures(); }

  void Show(const std::string& name, const std::vector<Items>& outfits,
            const Action<Object&>& pose = nullptr) {
    constexpr float kSpacing = 0.98f;
    constexpr protobuf::Enum_SKINCOLOR kSkins[] = {protobuf::yellow, protobuf::black,
                                                   protobuf::white};
    constexpr int kNumbers[] = {1, 4, 7, 10, 23, 58};
    const auto camera = Object::Create("Camera")->AddComponent<engine::Camera>();
    camera->background = Color::Hex(0x4cb050);
    // A narrow angle from 15 units away keeps the perspective slight, so players at the ends of
    // the row are seen from nearly the same side as those in the middle.
    camera->field_of_view = 8;
    camera->near_clip = 5;
    camera->GetObject().SetPosition({0, 3, -15});
    camera->GetObject().LookAt({0, 0.92f, 0});

    std::vector<Ref<Object>> row;
    for (size_t i = 0; i < outfits.size(); ++i) {
      row.push_back(Assemble(outfits[i], kSkins[i % 3], kNumbers[i % 6]));
      // Centres the row on x = 0: six players stand from -2.45 to 2.45. Dividing by 2.f makes the
      // sum a float one; in unsigned integers the places left of the middle would wrap round.
      row.back()->SetPosition({(i - (outfits.size() - 1) / 2.f) * kSpacing, 0, 0});
      Call(pose, *row.back());
    }
    engine::Bitmap sheet(1800, 1800);
    // The pictures are pasted from the top down, at 1200, 600 and 0, which fills the 1800 rows
    // exactly.
    int top = sheet.Height();
    for (const float yaw : {190.f, 120.f, 10.f}) {
      for (const Ref<Object>& player : row) player->SetEulerAngles({0, yaw, 0});
      const Shared<Texture> picture = camera->Photograph(1800, 600);
      // The background is read from a corner of the picture itself, so the count compares like
      // with like. The row must therefore leave that corner free.
      const Color grass = picture->Pixel(0, 0);
      EXPECT_GT(CountPixels(*picture, [&](Color c) { return c != grass; }), 200'000) << name;
      sheet.Paste(picture->Pixels(), 0, top -= 600);
    }
    test::SaveToGallery(name, Texture(sheet));
    // A test may call Show several times, and players or cameras left behind would still be in the
    // scene for the next sheet.
    for (const Ref<Object>& player : row) DestroyNow(player);
    DestroyNow(&camera->GetObject());
  }
};

TEST_F(AvatarGallery, ATeamAndEveryKit) {
  std::vector<Items> team, home, away;
  // The offsets run in different directions so that neighbours differ in more than their kit. The
  // remainders keep the ids in range: for i = 4 the away side gets face 101 and hair 5000.
  for (int i = 0; i < 6; ++i) {
    team.push_back(Outfit(kRoyal, {0, 101 + i, 5000 + i, 3001}));
    home.push_back(Outfit(1100 + i, {0, 106 - i, 5007 - i, 3001 + i}));
    away.push_back(Outfit(1001 + i, {1, 101 + (i + 2) % 6, 5000 + (i + 4) % 8, 3006 - i}));
  }
  team[0].push_back(Item(30001));
  Show("players-line-up", team);
  Show("players-home-kits", home);
  Show("players-away-kits", away);
}

TEST_F(AvatarGallery, GlovesPadsCloaksAndShells) {
  std::vector<Items> outfits;
  // Each list is taken by value because the common items are appended to it. The gear thus comes
  // before the body, so assembly cannot count on the body being at place 2.
  for (std::vector<int> gear : std::vector<std::vector<int>>{{30001, 6001},
                                                             {30002, 6002},
                                                             {30003, 6101},
                                                             {30004, 6102, 4001},
                                                             {4001, 4002},
                                                             {4003}}) {
    gear.insert(gear.end(), {0, 102, 5000, 3001});
    outfits.push_back(Outfit(1001, gear));
  }
  Show("players-gear", outfits);
  // Show assembles its players anew from the outfits, so the bends do not carry over. The same
  // gear is seen on bent joints, where parts that fit a straight figure may come apart.
  Show("players-bent", outfits, [](Object& player) {
    const std::pair<const char*, Vec3> bends[] = {
        {"L Thigh", {-85, 0, -10}}, {"L Calf", {100, 0, 0}},     {"R Thigh", {35, 0, 0}},
        {"R Calf", {40, 0, 0}},     {"R Foot", {35, 0, 0}},      {"Spine1", {15, 20, 0}},
        {"Head", {-20, -30, 0}},    {"R UpperArm", {0, 0, 125}}, {"L UpperArm", {45, 0, 15}},
        {"L Forearm", {-100, 0, 0}}};
    for (const auto& [bone, degrees] : bends) {
      // The angles replace the bone's local rotation instead of adding to it, and the table leaves
      // out the prefix that these bone names share.
      player.FindDeep(std::string("Bip001 ") + bone)->SetLocalEulerAngles(degrees);
    }
  });
}

}  // namespace
}  // namespace soccer
