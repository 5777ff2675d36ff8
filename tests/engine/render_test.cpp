/*
 * Tests what the engine draws, mostly by rendering small scenes and checking single pixels, and
 * what its graphics device keeps in memory. SpawnXml and Square turn short pieces of XML into
 * objects, and the Drawing fixture adds a runtime, a picture of 64 by 64 and a camera. ColorAt
 * takes a new capture whenever it is called, so it is a draw as well as a reading: textures reach
 * the device through it, and the order of such calls matters in the tests that look at memory.
 * Tests without the fixture attach no pictures and cover camera arithmetic, damaged files and
 * shared materials.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include "engine/canvas/text/glyph_atlas.h"
#include "engine/core/loaded_assets.h"
#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/render/device.h"
#include "engine/render/lines.h"
#include "engine/render/model.h"
#include "engine/render/particles.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "support/pictures.h"
#include "support/test_runtime.h"

namespace engine {
namespace {

using soccer::test::AttachPictures;
using soccer::test::SaveToGallery;
using soccer::test::TestRuntime;

// Compares red, green and blue and ignores alpha. The distance allowed, 0.03, is a little under 8
// steps of 255, enough for rounding and blending.
MATCHER_P(IsAbout, color, "") {
  *result_listener << fmt::format("is {:.2f} {:.2f} {:.2f}", arg.r, arg.g, arg.b);
  return Distance(Vec3(arg.r, arg.g, arg.b), Vec3(color.r, color.g, color.b)) < 0.03f;
}

Ref<Object> SpawnXml(const std::string& children) {
  // The name comes from the content, so the same XML gives the same template. Two objects spawned
  // from equal text therefore share its materials, which the test of own materials relies on.
  const std::string name = fmt::format("Test/{}", std::hash<std::string>()(children));
  Resources::Instance().AddFile(name + ".xml", "<Object>" + children + "</Object>");
  return Spawn(name);
}

// The Unlit shader shows the material's colour as it is, so the expected pixels need no lighting
// worked in. The attributes go to the mesh, the material text to its material.
std::string Square(std::string_view attributes, std::string_view material) {
  return fmt::format(R"(<Mesh mesh="Meshes/Quad" {}><Material shader="Unlit" {}/></Mesh>)",
                     attributes, material);
}

// A camera at z = -5 that sees x and y from -2 to 2, in a picture of 64 by 64.
class Drawing : public testing::Test {
 protected:
  // The runtime, a member, exists before this body runs; the pictures are attached before the
  // camera is spawned.
  Drawing() {
    AttachPictures(64, 64);
    camera_ = SpawnXml(R"(<Camera at="0 0 -5" orthographic="true" orthographic-size="2"
                                  background="#000"/>)")
                  ->GetComponentInChildren<Camera>();
  }

  // Four units across 64 pixels make 16 pixels a unit, with the origin at 32: the world point (1,
  // -1) is read at pixel (48, 16).
  Color ColorAt(Vec3 world) {
    const Vec3 pixel = camera_->WorldToScreen(world);
    return Screen::Instance().Capture()->Pixel(ToInt(pixel.x), ToInt(pixel.y));
  }

  TestRuntime runtime_;
  Ref<Camera> camera_;
};

TEST(Camera, ConvertsBetweenWorldAndScreenWithoutPictures) {
  TestRuntime runtime;
  const Ref<Camera> camera =
      SpawnXml(R"(<Camera at="1 2 3" rotation="0 90 0" field-of-view="90"/>)")
          ->GetComponentInChildren<Camera>();
  // Facing +x, -z is to the right; at 10 m the picture is 20 m high, so a metre is 36 pixels.
  const Vec3 world(11, 7, -7), screen(640 + 360, 360 + 180, 10);
  // From the camera the point lies 10 ahead, 10 to the right and 5 up, which is 360 and 180 pixels
  // from the centre of a picture of 1280 by 720. The third number is the distance ahead.
  EXPECT_LT(Distance(camera->WorldToScreen(world), screen), 0.01f);
  EXPECT_LT(Distance(camera->ScreenToWorld(screen), world), 0.001f);
  // The offset (10, 5, -10) has a length of 15, which gives the direction (2, 1, -2) / 3.
  EXPECT_LT(Distance(camera->ScreenRay(screen).direction, Vec3(2, 1, -2) / 3.f), 0.001f);
  // This point is 6 metres behind the camera, which shows as a negative distance.
  EXPECT_LT(camera->WorldToScreen({-5, 2, 3}).z, 0);
  EXPECT_EQ(camera->Photograph(30, 20)->Width(), 30);
}

TEST(Camera, TheMainOneIsWhicheverIsShowing) {
  TestRuntime runtime;
  const Ref<Object> rig =
      SpawnXml(R"(<Camera name="a" tag="MainCamera"/> <Camera name="top" depth="5"/>
                                      <Camera name="b" tag="MainCamera" active="false"/>)");
  // The tag outweighs the depth: "a" is chosen although "top" has the greater one.
  EXPECT_EQ(Camera::Main()->GetObject().Name(), "a");
  rig->Find("a")->SetActive(false);
  // Neither tagged camera is showing now, so the choice falls back to one without the tag.
  EXPECT_EQ(Camera::Main()->GetObject().Name(), "top");
  rig->Find("b")->SetActive(true);
  // The choice follows the change at once, with no frame run in between.
  EXPECT_EQ(Camera::Main()->GetObject().Name(), "b");
  DestroyNow(rig);
  EXPECT_FALSE(Camera::Main());
}

TEST_F(Drawing, LookingAlongZShowsPlusXOnTheRightAndYUp) {
  // The fixture's camera is orthographic; this test looks through perspective, where a mirrored
  // axis would show just as well.
  camera_->orthographic = false;
  SpawnXml(Square(R"(at="1.5 1.5 0")", R"(_Color="red")"));
  const Shared<Texture> picture = Screen::Instance().Capture();
  // Pixel rows count from the bottom, so (48, 48) is in the upper right quarter.
  EXPECT_THAT(picture->Pixel(48, 48), IsAbout(colors::kRed));
  EXPECT_THAT(picture->Pixel(16, 48), IsAbout(colors::kBlack));
  EXPECT_THAT(picture->Pixel(48, 16), IsAbout(colors::kBlack));
}

TEST_F(Drawing, MaterialsAndPlacementDecideWhatCoversABlueWall) {
  // The wall stands one unit behind the squares and fills the view, so blue is what remains
  // wherever a square is not drawn.
  SpawnXml(Square(R"(at="0 0 1" scale="9")", R"(_Color="0 0 1")"));
  // A mask of 1 lets through layer 0 alone, which is why the square on layer 3 stays unseen.
  camera_->culling_mask = 1;
  // Alpha blending at 0.25 gives 0.25 red over 0.75 blue; additive adds half the red to the full
  // blue; the cutout drops a pixel whose alpha is 0.4. At z = 2 a square is behind the wall and
  // shows only without the depth test. Turned by 180 degrees it shows its back, which is drawn
  // only when two-sided, whereas mirroring by a negative scale keeps the front visible.
  const struct {
    std::string_view attributes, material;
    Color expected;
  } cases[] = {
      {"", R"(_Color="red")", colors::kRed},
      {R"(tint="0.5 1 0")", "", {0.5f, 1, 0}},
      {"", R"(blend="alpha" _TintColor="1 0 0 0.25")", {0.25f, 0, 0.75f}},
      {"", R"(blend="additive" _Color="1 0 0 0.5")", {0.5f, 0, 1}},
      {"", R"(blend="cutout" _Color="1 0 0 0.4")", colors::kBlue},
      {R"(at="0 0 2")", "", colors::kBlue},
      {R"(at="0 0 2")", R"(depth-test="false")", colors::kWhite},
      {R"(rotation="0 180 0")", "", colors::kBlue},
      {R"(rotation="0 180 0")", R"(two-sided="true")", colors::kWhite},
      {R"(scale="-1 1 1")", "", colors::kWhite},
      {R"(layer="3")", "", colors::kBlue},
      {R"(active="false")", "", colors::kBlue},
  };
  for (const auto& [attributes, material, expected] : cases) {
    const Ref<Object> square = SpawnXml(Square(attributes, material));
    EXPECT_THAT(ColorAt(kZero), IsAbout(expected)) << attributes << material;
    // Destroyed at once, so that the next case again starts from the bare wall.
    DestroyNow(square);
  }
}

TEST_F(Drawing, ATextureKeepsItsCornersThroughPngAndShowsLaterEdits) {
  Texture original(2, 2);
  // Pixel (0, 0) is the lower left corner, as the check at (-1, -1) shows; a flip in encoding or
  // decoding would swap the corners.
  original.SetPixel(0, 0, colors::kRed);
  original.SetPixel(1, 1, colors::kGreen);
  const Shared<Texture> texture = Texture::FromPng(original.EncodePng());
  // Without smoothing a sample takes one texel whole; with it the four colours would run into each
  // other at this size.
  texture->smooth = false;
  SpawnXml(Square(R"(scale="4")", ""))
      ->GetComponentInChildren<Renderer>()
      ->OwnMaterial()
      ->SetMainTexture(texture);
  EXPECT_THAT(ColorAt({-1, -1, 0}), IsAbout(colors::kRed));
  EXPECT_THAT(ColorAt({1, 1, 0}), IsAbout(colors::kGreen));
  // The texture is already on the device, so the edit has to mark it for another upload.
  texture->SetPixel(1, 1, colors::kBlue);
  EXPECT_THAT(ColorAt({1, 1, 0}), IsAbout(colors::kBlue));
  // A PNG that was cut off gives an empty result and no exception.
  EXPECT_FALSE(Texture::FromPng(original.EncodePng().substr(0, 50)));
}

// A file's pixels are on the device and in the file, so memory need not hold them a third time.
TEST_F(Drawing, ATextureLetsGoOfPixelsThatItCanFindAgainOnceTheyAreDrawn) {
  Texture original(2, 2);
  original.SetPixel(0, 0, colors::kRed);
  original.SetPixel(1, 1, colors::kGreen);
  // Coming from a resource is what allows the texture to drop its pixels: they can be decoded
  // again whenever something asks.
  Resources::Instance().AddFile("Test/Checks.png", original.EncodePng());
  const Shared<Texture> texture = Texture::Load("Test/Checks");
  texture->smooth = false;
  SpawnXml(Square(R"(scale="4")", ""))
      ->GetComponentInChildren<Renderer>()
      ->OwnMaterial()
      ->SetMainTexture(texture);
  EXPECT_TRUE(texture->HoldsPixels()) << "before it is drawn";
  // This draw uploads the texture, and the upload is the moment at which the copy in memory goes.
  EXPECT_THAT(ColorAt({1, 1, 0}), IsAbout(colors::kGreen));
  EXPECT_FALSE(texture->HoldsPixels());
  // The size is known without the pixels.
  EXPECT_EQ(texture->Width(), 2);

  // Whatever reads it, a copy included, sees the file's pixels, and the device keeps its own.
  EXPECT_THAT(Texture(*texture).Pixel(1, 1), IsAbout(colors::kGreen));
  EXPECT_THAT(texture->Pixel(0, 0), IsAbout(colors::kRed));
  EXPECT_THAT(ColorAt({-1, -1, 0}), IsAbout(colors::kRed));

  // Once edited it is no longer the file's picture, so it keeps its pixels after the upload.
  texture->SetPixel(1, 1, colors::kBlue);
  EXPECT_THAT(ColorAt({1, 1, 0}), IsAbout(colors::kBlue));
  EXPECT_TRUE(texture->HoldsPixels());
  EXPECT_THAT(texture->Pixel(1, 1), IsAbout(colors::kBlue));

  // A picture made in memory that need not keep its pixels reads them back from the device.
  texture->keep_pixels = false;
  texture->SetPixel(0, 1, colors::kGreen);
  EXPECT_THAT(ColorAt({-1, 1, 0}), IsAbout(colors::kGreen));
  EXPECT_FALSE(texture->HoldsPixels());
  // Neither green nor blue is in the file, so both prove that the device was read and not the
  // file.
  EXPECT_THAT(texture->Pixel(0, 1), IsAbout(colors::kGreen));
  EXPECT_THAT(texture->Pixel(0, 0), IsAbout(colors::kRed));
  EXPECT_THAT(texture->Pixel(1, 1), IsAbout(colors::kBlue));
}

// Glyphs go onto the newest page only, so the full ones are only drawn from then on.
TEST_F(Drawing, AFullPageOfGlyphsLivesOnlyOnTheDevice) {
  GlyphAtlas& atlas = Single<GlyphAtlas>();
  Device& device = Screen::Instance().Gpu();
  // Asks for one glyph after another until one lands on a page, passing over those that give none.
  // The counter lives in the lambda and goes on between calls, so no glyph is asked for twice and
  // each call adds a new one.
  auto add = [&, id = 1u]() mutable {
    for (;;) {
      if (GlyphAtlas::Entry entry = atlas.Get(Face::kBody, id++, 300, 0, 0); entry.page)
        return entry;
    }
  };
  const Shared<Texture> first = add().page;
  // Binding uploads the page. It is still the newest, so it must keep its pixels for the glyphs to
  // come.
  device.Bind(*first, 0);
  EXPECT_TRUE(first->HoldsPixels()) << "it still takes glyphs";

  Shared<Texture> next;
  // Adds glyphs until one goes to another page, which means that the first is full.
  while ((next = add().page) == first) {
  }
  // The glyphs added since the last draw reach the device with the next.
  const std::string full = first->EncodePng();
  EXPECT_TRUE(first->HoldsPixels());
  // The page is full and its last glyphs are now uploaded, so nothing needs the copy in memory any
  // more.
  device.Bind(*first, 0);
  EXPECT_FALSE(first->HoldsPixels());
  EXPECT_EQ(first->EncodePng(), full) << "read back from the device";
  device.Bind(*next, 0);
  EXPECT_TRUE(next->HoldsPixels());

  // One drawn since its last glyph lets go as soon as the next page begins.
  for (Shared<Texture> page = next; page == next; page = add().page) device.Bind(*page, 0);
  // The loop draws the page after each of its glyphs, so it was already up to date when the
  // following page began and needed no further draw to let go.
  EXPECT_FALSE(next->HoldsPixels());
}

// A page of glyphs holds coverage alone, so the device keeps one byte a texel of it.
TEST_F(Drawing, CoverageTakesAByteATexelAndIsDrawnAsWhiteOfThatAlpha) {
  // White with an alpha of zero: only the alpha is kept on the device, and reading it back fills
  // in white, so the comparison below holds for white pixels alone.
  Bitmap pixels(2, 2, {255, 255, 255, 0});
  pixels.SetPixel(0, 0, colors::kWhite);
  pixels.SetPixel(1, 1, colors::kWhite.WithAlpha(0.5f));
  const Shared<Texture> coverage = MakeShared<Texture>(pixels);
  coverage->coverage_only = true;
  coverage->smooth = coverage->mipmaps = false;
  SpawnXml(Square(R"(scale="4")", R"(blend="alpha" _Color="red")"))
      ->GetComponentInChildren<Renderer>()
      ->OwnMaterial()
      ->SetMainTexture(coverage);
  EXPECT_THAT(ColorAt({-1, -1, 0}), IsAbout(colors::kRed));
  // Half coverage of red over the black background gives half red.
  EXPECT_THAT(ColorAt({1, 1, 0}), IsAbout(Color{0.5f, 0, 0}));
  EXPECT_THAT(ColorAt({1, -1, 0}), IsAbout(colors::kBlack));

  Device& device = Screen::Instance().Gpu();
  EXPECT_EQ(device.ReadBack(*coverage).EncodePng(), pixels.EncodePng());
  const long before = device.Held().texture_bytes;
  Texture page(64, 32);
  page.coverage_only = true;
  page.mipmaps = false;
  device.Bind(page, 0);
  // 64 by 32 texels make 2048 bytes. Mipmaps are off, as their smaller levels would add to that.
  EXPECT_EQ(device.Held().texture_bytes - before, 64 * 32);
}

TEST_F(Drawing, WhatIsOutOfSightIsNotDrawnAndInstancesAreOneDraw) {
  // One square is far to the right of the view, the other at z = -9, behind the camera at -5.
  SpawnXml(Square(R"(at="9 0 0")", "") + Square(R"(at="0 0 -9")", ""));
  const auto copies = Object::Create("Copies")->AddComponent<InstancedRenderer>();
  copies->mesh = Mesh::Load("Meshes/Quad");
  copies->SetMaterial(MakeShared<Material>("Unlit"));
  copies->instances = {{Compose({-1, 0, 0}, kNoRotation, kOne), {255, 0, 0, 255}},
                       {Compose({1, 0, 0}, kNoRotation, kOne), {0, 255, 0, 255}}};
  EXPECT_THAT(ColorAt({-1, 0, 0}), IsAbout(colors::kRed));
  // Counts the draws of the last capture: the two instances go together as one, and the two hidden
  // squares add none.
  EXPECT_EQ(Screen::Instance().Gpu().DrawCount(), 1);
  EXPECT_THAT(ColorAt({1, 0, 0}), IsAbout(colors::kGreen));
}

TEST(Rendering, APictureHasNoMoreSamplesThanAskedForOfThoseTheDeviceOffers) {
  struct Case {
    std::vector<int> offered;
    int asked;
    int used;
  };
  // The highest number offered that is not above the one asked for is used, and one where there is
  // none: of 8, 4 and 2, asking for 3 gives 2.
  const Case cases[] = {{{8, 4, 2}, 2, 2},
                        {{8, 4, 2}, 3, 2},
                        {{8, 4, 2}, 16, 8},
                        {{8, 4, 2}, 1, 1},
                        // A device that offers only four draws a level that asks for two with one.
                        {{4}, 2, 1},
                        {{4}, 4, 4},
                        {{}, 4, 1}};
  for (const Case& one : cases) {
    EXPECT_EQ(SamplesWithin(one.offered, one.asked), one.used)
        << one.asked << " of " << one.offered.size();
  }
}

TEST_F(Drawing, ShadowsFallAlongTheLightAtHigherQualities) {
  const Ref<Object> scene = SpawnXml(
      R"(<Light rotation="0 45 0" color="#fff" sky="#333" ground="#333" shadow-area="8 8 6"/>
         <Mesh name="Box" mesh="Meshes/Cube" at="-1 0 -2" scale="0.5" cast-shadows="true"/>
         <Mesh mesh="Meshes/Quad" scale="9"><Material receive-shadows="true"/></Mesh>)");
  const Color lit{0.907f, 0.907f, 0.907f};  // 0.2 of ambient light, and the sun at 45 degrees
  const Color shade{0.2f, 0.2f, 0.2f};
  // The light moves as far along x as along z. From the box at x = -1, z = -2 it reaches the wall
  // at z = 0 after 2 units, so the shadow falls at x = 1.
  EXPECT_THAT(ColorAt({1, 0, 0}), IsAbout(shade));
  EXPECT_THAT(ColorAt({1, 1, 0}), IsAbout(lit));

  // The shadow goes with its caster, and leaves nothing behind.
  scene->Find("Box")->SetPosition({-2, 1, -2});
  // The box is now at x = -2 and one unit higher, which by the same rule puts its shadow at (0,
  // 1).
  EXPECT_THAT(ColorAt({0, 1, 0}), IsAbout(shade));
  EXPECT_THAT(ColorAt({1, 0, 0}), IsAbout(lit));
  for (const int level : {2, 3, Screen::kHighestQuality}) {
    Screen::Instance().SetQualityLevel(level);
    EXPECT_THAT(ColorAt({0, 1, 0}), IsAbout(shade)) << level;
    EXPECT_THAT(ColorAt({1, 0, 0}), IsAbout(lit)) << level;
  }
  // Back down, the shadow map and the samples are let go of, and come back with the quality.
  Screen::Instance().SetQualityLevel(0);
  // The lowest level draws no shadows, so the spot that was dark is lit.
  EXPECT_THAT(ColorAt({0, 1, 0}), IsAbout(lit));
  Screen::Instance().SetQualityLevel(Screen::kHighestQuality);
  EXPECT_THAT(ColorAt({0, 1, 0}), IsAbout(shade));
  EXPECT_THAT(ColorAt({1, 0, 0}), IsAbout(lit));
}

// An effect that turns colours into their opposites, easy to recognise in a pixel. It looks its
// shader up by name when applied, so AddInvertShader has to run before the first draw.
class Invert : public ImageEffect {
  void Apply(const RenderTarget& source, const RenderTarget& destination) override {
    const Material material("Invert");
    Blit(source, destination, &material);
  }
};

void AddInvertShader() {
  // The text serves for both stages, told apart by VERTEX. Nothing in these tests sets _White, so
  // its initial value of 1.0 has to reach the shader for the colours to come out right.
  Resources::Instance().AddFile("Shaders/Invert.glsl", R"(
uniform sampler2D _Source;
uniform float _White = 1.0;
varying vec2 v_uv;
#ifdef VERTEX
void main() { v_uv = a_uv; Place(a_position); }
#else
void main() { Emit(vec4(_White - texture(_Source, v_uv).rgb, 1.0)); }
#endif)");
}

TEST_F(Drawing, ACameraFillsItsTargetThroughItsEffects) {
  AddInvertShader();
  SpawnXml(Square(R"(at="1 1 0" scale="2")", R"(_Color="red")"));
  camera_->GetObject().AddComponent<Invert>();
  camera_->target = MakeShared<RenderTarget>(16, 16);
  // With a target of its own, the camera no longer draws to the screen, which stays black.
  EXPECT_THAT(Screen::Instance().Capture()->Pixel(48, 48), IsAbout(colors::kBlack));
  // The target has 4 pixels a unit, so (12, 12) is the world point (1, 1) inside the square. Red
  // becomes cyan there, and the black background white at (4, 4).
  EXPECT_THAT(camera_->target->ReadBack()->Pixel(12, 12), IsAbout(Color{0, 1, 1}));
  EXPECT_THAT(camera_->target->ReadBack()->Pixel(4, 4), IsAbout(colors::kWhite));
}

TEST_F(Drawing, TwoRuntimesKeepTheirOwnPictures) {
  SpawnXml(Square("", R"(_Color="red")"));
  EXPECT_THAT(ColorAt(kZero), IsAbout(colors::kRed));
  {
    // The inner runtime takes over as the current one, with its own screen, and gives way to the
    // outer again at the end of the block.
    TestRuntime other;
    AttachPictures(8, 8);
    SpawnXml(R"(<Camera background="0 1 0"/>)");
    EXPECT_THAT(Screen::Instance().Capture()->Pixel(4, 4), IsAbout(colors::kGreen));
  }
  // The outer scene must draw as before: neither the green camera nor the end of the other device
  // may touch it.
  EXPECT_THAT(ColorAt(kZero), IsAbout(colors::kRed));
}

TEST_F(Drawing, ParticlesBurstDieAndPlayAgainAndTrailsFade) {
  const Ref<Object> effects = SpawnXml(R"(
      <Particles looping="false" duration="0.1" burst="7" lifetime="0.5" speed="0" size="1"
                 colors="red"><Material shader="Unlit"/></Particles>
      <Trail at="-2 1 0" seconds="0.2" start-width="0.5" end-width="0.5"><Material shader="Unlit"/></Trail>)");
  const auto particles = effects->GetComponentInChildren<ParticleSystem>();
  runtime_.RunFrames(2);
  // The jump from x = -2 to 2 at a height of 1 leaves a strip through (0, 1), which is where the
  // trail is looked for.
  effects->GetComponentInChildren<TrailRenderer>()->GetObject().SetPosition({2, 1, 0});
  runtime_.RunFrames(1);
  EXPECT_THAT(ColorAt(kZero), IsAbout(colors::kRed));
  EXPECT_THAT(ColorAt(kUp), IsAbout(colors::kWhite));
  // 0.6 seconds are longer than a particle's life of 0.5 and the trail's 0.2. As the burst does
  // not loop, nothing follows.
  runtime_.Run(0.6);
  EXPECT_THAT(ColorAt(kZero), IsAbout(colors::kBlack));
  EXPECT_THAT(ColorAt(kUp), IsAbout(colors::kBlack));
  particles->Play();
  runtime_.Run(0.3);
  // Playing again gives one new burst of 7, all still alive after 0.3 seconds. Particles left from
  // the first run or a second burst would raise the number.
  EXPECT_EQ(particles->ParticleCount(), 7);
}

// A skeleton of two bones up the y axis, with a square on the one named.
Ref<SkinnedMeshRenderer> Figure(bool upper_first, const std::string& carrier, float height) {
  const Ref<Object> root = Object::Create("Figure");
  const Ref<Object> lower = Object::Create("Lower", root), upper = Object::Create("Upper", lower);
  upper->SetLocalPosition({0, 0.5f, 0});
  const auto skin = root->AddComponent<SkinnedMeshRenderer>();
  // The order of the bones can differ between pieces, so a merge that matched them by index and
  // not by name would hang the squares on the wrong bones.
  skin->bones = upper_first ? std::vector{upper, lower} : std::vector{lower, upper};
  // The quad is a shared asset and is changed below, so the figure works on a copy.
  skin->mesh = MakeShared<Mesh>(*Mesh::Load("Meshes/Quad"));
  for (const auto& bone : skin->bones)
    skin->mesh->bind_poses.push_back(glm::inverse(bone->WorldMatrix()));
  // The square is moved up within the mesh, not by its object, so the height stays in the vertices
  // when pieces are merged.
  for (Vertex& vertex : skin->mesh->vertices) {
    vertex.position.y += height;
    // Ties the vertex to the bone that bears the carrier's name: index 1 if it is second in the
    // list, otherwise 0.
    skin->mesh->skin.push_back({{static_cast<uint16_t>(skin->bones[1]->Name() == carrier)}});
  }
  return skin;
}

TEST_F(Drawing, MergedPiecesFollowTheirBonesByNameInOneDraw) {
  const auto plain = [](int side, Color color) {
    return MakeShared<Texture>(Bitmap(side, side, Rgba8::From(color)));
  };
  const Atlas atlas = PackAtlas({plain(64, colors::kRed), plain(32, colors::kGreen)}, 64);
  const SkinnedPiece pieces[] = {{Figure(false, "Lower", 0), atlas.areas[0]},
                                 {Figure(true, "Upper", 1.5f), atlas.areas[1]}};
  const auto whole = Figure(false, "Lower", 0);
  MergeSkinnedMeshes(*whole, pieces, true);
  // The pieces are gone before anything is drawn, so whatever shows must come from the merged
  // mesh.
  for (const SkinnedPiece& piece : pieces) DestroyNow(piece.renderer->GetObject());
  whole->SetMaterial(MakeShared<Material>("Unlit"));
  whole->SharedMaterial()->SetMainTexture(atlas.texture);

  EXPECT_THAT(ColorAt({0, 1.5f, 0}), IsAbout(colors::kGreen));
  EXPECT_EQ(Screen::Instance().Gpu().DrawCount(), 1);
  // The upper bone sits at (0, 0.5). A point one unit above it swings by -90 degrees to one unit
  // on its right, from (0, 1.5) to (1, 0.5).
  whole->GetObject().FindDeep("Upper")->SetLocalEulerAngles({0, 0, -90});
  EXPECT_THAT(ColorAt({0, 1.5f, 0}), IsAbout(colors::kBlack));
  EXPECT_THAT(ColorAt({1, 0.5f, 0}), IsAbout(colors::kGreen));
  // The red square hangs on the lower bone and must not follow the upper.
  EXPECT_THAT(ColorAt(kZero), IsAbout(colors::kRed));
}

// The bake's mascot holds its right arm out along +x, from a shoulder at (0.3, 1).
TEST_F(Drawing, ABakedFigureKeepsItsHandednessAndBends) {
  const Ref<Object> figure = Spawn("Meshes/Mascot");
  const Ref<Object> arm = figure->FindDeep("RightArm");
  EXPECT_LT(Distance(arm->Position(), {0.3f, 1, 0}), 1e-5f);
  // The point lies on the outstretched right arm; in a mirrored import the shoulder checked above
  // would be at a negative x.
  EXPECT_THAT(ColorAt({0.85f, 1, 0}), testing::Not(IsAbout(colors::kBlack)));
  arm->SetLocalEulerAngles({0, 0, 60});
  // Raised by 60 degrees, the arm leaves the spot where it was, while the other arm still covers
  // its own.
  EXPECT_THAT(ColorAt({0.85f, 1, 0}), IsAbout(colors::kBlack));
  EXPECT_THAT(ColorAt({-0.85f, 1, 0}), testing::Not(IsAbout(colors::kBlack)));

  // Five photographs side by side, with the arm going from -60 to 60 degrees in steps of 30 and
  // the chest from -16 to 16 in steps of 8. The strip is saved to be looked at; nothing is
  // asserted about it.
  Bitmap strip(5 * 400, 400);
  camera_->orthographic_size = 1.05f;
  camera_->background = Color::Hex(0x9fd4ff);
  camera_->GetObject().SetPosition({0, 0.9f, -5});
  for (int frame = 0; frame < 5; ++frame) {
    arm->SetLocalEulerAngles({0, 0, 30.f * frame - 60});
    figure->FindDeep("Chest")->SetLocalEulerAngles({0, 0, 8.f * frame - 16});
    strip.Paste(camera_->Photograph(400, 400)->Pixels(), 400 * frame, 0);
  }
  SaveToGallery("engine/skinned_figure", Texture(strip));
}

TEST(Rendering, BrokenContentIsRefused) {
  TestRuntime runtime;
  const std::string cube = Resources::Instance().Read("Meshes/Cube.glb").value();
  EXPECT_THROW(Model::FromGlb(cube.substr(0, cube.size() / 2)), std::runtime_error);
  for (const char* xml : {R"(<Model src="Nowhere"/>)", R"(<Mesh material="Nowhere"/>)",
                          R"(<Mesh><Material _MainTex="Nowhere"/></Mesh>)",
                          R"(<Mesh><Material shiny="true"/></Mesh>)"}) {
    // One name serves the whole list, each text replacing the one before, so a failure prints the
    // XML to tell the cases apart.
    Resources::Instance().AddFile("Broken.xml", xml);
    EXPECT_THROW(LoadTemplate("Broken"), TemplateError) << xml;
  }
}

// The same picture file, its header claiming another size.
std::string ClaimingSize(std::string png, uint32_t width, uint32_t height) {
  for (int i = 0; i < 4; ++i) {
    // PNG keeps the width at byte 16 and the height at byte 20, highest byte first: 16384 is
    // written as 00 00 40 00.
    png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
    png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
  }
  const auto* header = reinterpret_cast<const Bytef*>(png.data() + 12);
  // The chunk's checksum covers its 4 bytes of type and 13 of data, from byte 12 on, and stands at
  // byte 29. Without a matching sum the file would be refused for that, and the claimed size would
  // go untested.
  const auto sum = static_cast<uint32_t>(crc32(0, header, 17));
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<char>(sum >> (24 - 8 * i));
  return png;
}

// Linux gives this peak in kilobytes, and it only ever rises, so the reading to compare with has
// to be taken after the test's own pictures are made.
long PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

// A picture file is believed only as far as the bytes that it holds: a few that claim the largest
// picture take no more memory than they could unpack to, while a real picture, however well it
// packs, still reads.
TEST(Rendering, APictureClaimingMorePixelsThanItHoldsIsRefusedBeforeTakingMemory) {
  const std::string small = Bitmap(64, 64, {1, 2, 3, 4}).EncodePng();
  const long before = PeakMegabytes();
  // The largest claim would need 1 GiB at 4 bytes a pixel. The narrow ones claim 16384 pixels,
  // four times the 4096 that the file holds.
  for (const auto& [width, height] : {std::pair(16384u, 16384u), {16384u, 1u}, {1u, 16384u}}) {
    EXPECT_FALSE(Bitmap::DecodePng(ClaimingSize(small, width, height))) << width << "x" << height;
  }
  EXPECT_LT(PeakMegabytes() - before, 64) << "megabytes taken for pictures that were not there";

  for (const int side : {1, 64, 2048}) {
    // A side of 2048 in a single colour unpacks to 16 MiB from very few bytes, so a check that
    // distrusts strong compression too much would fail here.
    const std::optional<Bitmap> read = Bitmap::DecodePng(Bitmap(side, side, {}).EncodePng());
    ASSERT_TRUE(read) << side;
    EXPECT_EQ(read->Width(), side);
  }
  EXPECT_FALSE(Bitmap::DecodePng(small.substr(0, small.size() - 20)));
}

// A binary glTF file of nodes alone, each the only child of the one before.
std::string ChainOfNodes(int count) {
  std::string nodes;
  // A count of 3 gives nodes whose children are [1] and [2], followed by the empty node that the
  // text below adds. Doubled braces stand for single ones in the format string.
  for (int i = 0; i + 1 < count; ++i) nodes += fmt::format(R"({{"children":[{}]}},)", i + 1);
  std::string json = fmt::format(
      R"({{"asset":{{"version":"2.0"}},"scenes":[{{"nodes":[0]}}],"nodes":[{}{{}}]}})", nodes);
  // A chunk of a binary glTF file has to end on a multiple of four bytes, and JSON is filled up
  // with spaces.
  json.resize((json.size() + 3) / 4 * 4, ' ');
  const auto word = [](uint32_t value) { return std::string(reinterpret_cast<char*>(&value), 4); };
  // The total length counts 12 bytes of file header and 8 of chunk header before the JSON, which
  // makes the 20.
  return "glTF" + word(2) + word(static_cast<uint32_t>(20 + json.size())) +
         word(static_cast<uint32_t>(json.size())) + word(0x4E4F534A) + json;
}

// However deep a file claims its nodes to be, it is read or refused, never the end of the game.
TEST(Rendering, NodesNestedBeyondAnySkeletonAreRefused) {
  // 256 nodes in a chain are the deepest that is accepted and 257 the first refused. 200,000 would
  // exhaust the stack of a reader that recursed without a limit.
  EXPECT_EQ(Model::FromGlb(ChainOfNodes(256)).nodes.size(), 256u);
  for (const int depth : {257, 200'000}) {
    EXPECT_THROW(Model::FromGlb(ChainOfNodes(depth)), std::runtime_error) << depth;
  }
}

// A scene that replaces another lets go, once its frame is over, of the textures, materials and
// templates that only the old one used; what both use stays, and whatever comes back is read again
// as it was.
TEST_F(Drawing, AReplacedSceneLetsGoOfWhatOnlyItUsed) {
  const auto add_scene = [](const std::string& name, std::string_view children) {
    Resources::Instance().AddFile("Scenes/" + name + ".xml",
                                  fmt::format("<Scene>{}</Scene>", children));
  };
  const auto square = [](std::string_view at, std::string_view texture) {
    return Square(fmt::format(R"(at="{}" scale="2")", at),
                  fmt::format(R"(_MainTex="Test/{}")", texture));
  };
  Resources::Instance().AddFile("Test/Red.png",
                                Bitmap(2, 2, Rgba8::From(colors::kRed)).EncodePng());
  Resources::Instance().AddFile("Test/Blue.png",
                                Bitmap(2, 2, Rgba8::From(colors::kBlue)).EncodePng());
  Resources::Instance().AddFile("Test/Piece.xml",
                                "<Object>" + square("0 0 0", "Blue") + "</Object>");
  add_scene("Both", square("-1 0 0", "Red") + square("1 0 0", "Blue"));
  add_scene("BlueOnly", square("1 0 0", "Blue"));
  // ColorAt looks through the fixture's camera, so it has to survive the scenes that are replaced
  // below.
  camera_->GetObject().Root()->KeepAcrossScenes();

  Scene::Instance().LoadNow("Both");
  EXPECT_THAT(ColorAt({-1, 0, 0}), IsAbout(colors::kRed));
  // Weak pointers watch the textures without keeping them; a shared one would itself count as a
  // user.
  const std::weak_ptr<Texture> red = Texture::Find("Test/Red").Pointer();
  const std::weak_ptr<Texture> blue = Texture::Find("Test/Blue").Pointer();
  // A template spawned and destroyed leaves its prototype; one that someone refers to stays.
  DestroyNow(Spawn("Test/Piece"));
  add_scene("Kept", "");
  // Holding this reference is what keeps the template: no object spawned from it is in the scene.
  const Ref<Object> kept = LoadTemplate("Scenes/Kept");
  runtime_.RunFrames(1);
  EXPECT_FALSE(red.expired()) << "nothing has closed yet";

  Scene::Instance().LoadNow("BlueOnly");
  // Loading alone does not let go of anything yet; that is done by the end of the frame that
  // follows.
  runtime_.RunFrames(1);
  EXPECT_TRUE(red.expired()) << "only the old scene used it";
  EXPECT_TRUE(kept);
  EXPECT_FALSE(blue.expired()) << "the new scene uses it";
  EXPECT_THAT(ColorAt({1, 0, 0}), IsAbout(colors::kBlue));
  EXPECT_THAT(ColorAt({-1, 0, 0}), IsAbout(colors::kBlack));

  Scene::Instance().LoadNow("Both");
  runtime_.RunFrames(1);
  EXPECT_THAT(ColorAt({-1, 0, 0}), IsAbout(colors::kRed)) << "loaded again";
  EXPECT_THAT(ColorAt({1, 0, 0}), IsAbout(colors::kBlue));
  // Compares the objects themselves and not their pixels: a blue texture that had been dropped and
  // read again would be another one.
  EXPECT_EQ(Texture::Find("Test/Blue").Pointer(), blue.lock()) << "kept throughout";
}

// A scene that replaces another takes with it, once its frame is over, what the device kept only
// for the old one: the shaders of its materials, the shadow map and the copy that the camera's
// effects read from. A shader that a hidden object may still draw with stays, and the old scene
// loaded again looks as it did.
TEST_F(Drawing, AReplacedSceneTakesWhatOnlyItDrewWithOffTheDevice) {
  AddInvertShader();
  // Both shaders have the same text but separate names, and the counts below expect a program for
  // each.
  for (const char* shader : {"Glow", "Spare"}) {
    Resources::Instance().AddFile(fmt::format("Shaders/{}.glsl", shader), R"(
uniform vec4 _Color = vec4(1, 1, 1, 1);
#ifdef VERTEX
void main() { Place(WorldPosition()); }
#else
void main() { Emit(_Color); }
#endif)");
  }
  const auto square = [](std::string_view shader, std::string_view at, std::string_view more) {
    return fmt::format(R"(<Mesh mesh="Meshes/Quad" at="{}" scale="0.5" {}>
                            <Material shader="{}" _Color="#0f0"/></Mesh>)",
                       at, more, shader);
  };
  const auto add_scene = [](const std::string& name, std::string_view children) {
    Resources::Instance().AddFile("Scenes/" + name + ".xml",
                                  fmt::format("<Scene>{}</Scene>", children));
  };
  add_scene("Sunny",
            R"(<Light rotation="0 45 0" color="#fff" sky="#333" ground="#333" shadow-area="8 8 6"/>
               <Mesh mesh="Meshes/Cube" at="-1 0 -2" scale="0.5" cast-shadows="true"/>
               <Mesh mesh="Meshes/Quad" scale="9"><Material receive-shadows="true"/></Mesh>)" +
                square("Glow", "1.5 1.5 -0.1", "") + square("Spare", "-1.5 1.5 -0.1", ""));
  add_scene("Plain", square("Unlit", "0 0 0", ""));
  camera_->GetObject().Root()->KeepAcrossScenes();
  const Ref<Invert> invert = camera_->GetObject().AddComponent<Invert>();
  Device& device = Screen::Instance().Gpu();
  // The three points lie in the box's shadow, on the glowing square and on the lit wall. Each is a
  // fresh draw, so calling this also brings back whatever the device had dropped.
  const auto look = [&] {
    return std::vector<Color>{ColorAt({1, 0, 0}), ColorAt({1.5f, 1.5f, 0}), ColorAt({1, 1, 0})};
  };

  Scene::Instance().LoadNow("Sunny");
  runtime_.RunFrames(1);
  const std::vector<Color> sunny = look();
  // The shade of 0.2 becomes 0.8 when inverted.
  EXPECT_THAT(sunny[0], IsAbout(Color{0.8f, 0.8f, 0.8f})) << "in the shadow, inverted";
  EXPECT_THAT(sunny[1], IsAbout(Color{1, 0, 1})) << "glowing green, inverted";
  const DeviceMemory before = device.Held();

  // The effect has to be off, or the camera would go on needing the copy and its depth buffer.
  invert->SetEnabled(false);
  Scene::Instance().LoadNow("Plain");
  // An inactive object is not drawn, but may be at any time, so its material still counts as using
  // Spare.
  const Ref<Object> hidden = SpawnXml(square("Spare", "1 1 0", R"(active="false")"));
  EXPECT_THAT(ColorAt({0, 0, 0}), IsAbout(colors::kGreen));
  runtime_.RunFrames(1);
  const DeviceMemory after = device.Held();
  EXPECT_EQ(after.textures, before.textures - 2) << "the shadow map and the effect's copy";
  EXPECT_EQ(after.renderbuffers, before.renderbuffers - 1) << "the copy's depth";
  // Both lit ones, Glow and Invert go, the plain square's Unlit comes, and Spare stays for the
  // hidden square.
  EXPECT_EQ(after.programs, before.programs - 3);
  DestroyNow(hidden);
  ColorAt({0, 0, 0});
  // Called directly, as no scene is replaced at this point. With the hidden square gone, Spare
  // goes as the last shader of the old scene.
  UnloadUnusedAssets();
  EXPECT_EQ(device.Held().programs, before.programs - 4) << "nothing may draw with Spare now";

  invert->SetEnabled(true);
  Scene::Instance().LoadNow("Sunny");
  runtime_.RunFrames(1);
  // The colours have to be equal to the bit here, not merely close as with IsAbout.
  EXPECT_EQ(look(), sunny) << "loaded again";
  EXPECT_EQ(device.Held().textures, before.textures);
}

// A target that nothing draws into any more keeps its picture, but not the buffers behind it,
// which come back when it is drawn again.
TEST_F(Drawing, AnIdleTargetKeepsItsPictureButNotItsBuffers) {
  SpawnXml(Square(R"(at="1 1 0" scale="2")", R"(_Color="red")"));
  const Ref<Camera> second = SpawnXml(R"(<Camera at="0 0 -5" orthographic="true"
                                                 orthographic-size="2" background="#00f"/>)")
                                 ->GetComponentInChildren<Camera>();
  second->target = MakeShared<RenderTarget>(16, 16);
  Device& device = Screen::Instance().Gpu();
  // A first draw fills the target and creates its buffers, so that the count taken next includes
  // them.
  ColorAt(kZero);
  const DeviceMemory drawing = device.Held();
  second->SetEnabled(false);
  // Draws once more without the second camera, so that its target has really gone unused before
  // the unloading.
  ColorAt(kZero);
  UnloadUnusedAssets();
  EXPECT_EQ(device.Held().renderbuffers, drawing.renderbuffers - 1) << "its depth";
  EXPECT_EQ(device.Held().textures, drawing.textures);
  // The camera is off, so this picture can only be the one drawn before the depth buffer went.
  EXPECT_THAT(second->target->ReadBack()->Pixel(12, 12), IsAbout(colors::kRed));
  EXPECT_THAT(second->target->ReadBack()->Pixel(4, 4), IsAbout(colors::kBlue));

  second->SetEnabled(true);
  ColorAt(kZero);
  // Drawing into the target again has to create its depth buffer anew, back to the count from the
  // start.
  EXPECT_EQ(device.Held().renderbuffers, drawing.renderbuffers);
  EXPECT_THAT(second->target->ReadBack()->Pixel(12, 12), IsAbout(colors::kRed));
}

TEST(Rendering, AnOwnMaterialLeavesTheSharedOneAlone) {
  TestRuntime runtime;
  // Both objects are spawned from this one text, hence from one template, and so begin with the
  // same material.
  const std::string square = Square("", R"(_Color="red")");
  const auto first = SpawnXml(square)->GetComponentInChildren<Renderer>();
  const auto second = SpawnXml(square)->GetComponentInChildren<Renderer>();
  const Shared<Material> own = first->OwnMaterial();
  own->SetColor("_Color", colors::kBlue);
  // The copy is made once: asking again returns the same one, so colours set earlier are not lost.
  EXPECT_EQ(first->OwnMaterial(), own);
  // The second object still sees the template's red, which it would not if the blue had gone into
  // the shared material.
  EXPECT_EQ(second->SharedMaterial()->GetColor(), colors::kRed);
}

}  // namespace
}  // namespace engine
