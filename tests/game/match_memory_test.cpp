// What a match leaves behind on the graphics device once the player is back in the menus.

#include <memory>

#include "engine/render/camera.h"
#include "engine/render/device.h"
#include "engine/render/material.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "foundation/windows/window_keys.h"
#include "match/match_manager.h"
#include "match/pitch/soccer_field.h"
#include "support/match.h"
#include "support/pictures.h"

namespace soccer::test {
namespace {

using engine::Texture;

engine::DeviceMemory DrawnAndHeld() {
  engine::Screen::Instance().Capture();
  return engine::Screen::Instance().Gpu().Held();
}

// The share of the picture that is grass: green above red and blue.
double GrassIn(const Texture& picture) {
  int grass = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const engine::Color color = picture.Pixel(x, y);
      grass += color.g > color.r && color.g > color.b;
    }
  }
  return 1.0 * grass / (picture.Width() * picture.Height());
}

// The big screens show the match camera's view of the pitch from the opening on, drawn at the size
// it was taken: no smaller copies, and no pixels in memory besides the device's.
TEST(MatchMemory, TheKickOffPhotoShowsThePitchFromTheDeviceAlone) {
  Game game({.start = Start::kEmpty, .pictures = true});
  KickOff(game, {.user_plays = false});
  const SoccerField& field = SoccerField::Instance();
  const Shared<Texture> photo = field.tvMat->MainTexture();
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->Width(), field.tvTex->Width());
  EXPECT_EQ(photo->Height(), field.tvTex->Height());
  EXPECT_FALSE(photo->mipmaps);

  // Seen from the stands, as at the ceremony.
  field.goPitch->SetActive(true);
  const Ref<engine::Camera> viewer = Object::Create("Viewer")->AddComponent<engine::Camera>();
  viewer->GetObject().SetPosition({-22, 8, 2});
  viewer->GetObject().LookAt({-33, 8, 16});
  viewer->field_of_view = 40;
  viewer->depth = 9;
  SaveToGallery("match-big-screen", *engine::Screen::Instance().Capture());
  EXPECT_FALSE(photo->HoldsPixels()) << "drawn, so on the device alone";
  EXPECT_GT(GrassIn(*photo), 0.3) << "read back from the device, it shows the pitch";
}

// Once the match is over and the menus are back, the device holds no more than the menus did
// before it: the pitch's pictures, its photo and its targets are gone.
TEST(MatchMemory, BackInTheMenusNothingOfTheMatchStaysOnTheDevice) {
  Game game({.start = Start::kEmpty, .pictures = true});
  game.Open(kMainMenuWindow);
  game.Run(3s);
  const engine::DeviceMemory menus = DrawnAndHeld();

  KickOff(game, {.pitch = 3, .user_plays = false}).Run(5s);
  const engine::DeviceMemory match = DrawnAndHeld();
  const std::weak_ptr<Texture> photo = SoccerField::Instance().tvMat->MainTexture().Pointer();
  ZOR_UIManager::SendMessageToWindow(kMatchWindow, WndMessaeID::UIMatch_比赛中途逃跑);
  game.Run(4s);
  ASSERT_FALSE(MatchManager::Existing());
  const engine::DeviceMemory after = DrawnAndHeld();

  EXPECT_GT(match.texture_bytes, menus.texture_bytes + 20'000'000) << "the pitch was drawn";
  EXPECT_TRUE(photo.expired());
  // The menus may have drawn a few more glyphs in the meantime.
  constexpr long kGlyphPages = 2 * 1024 * 1024;
  EXPECT_LE(after.texture_bytes, menus.texture_bytes + kGlyphPages);
  EXPECT_LE(after.renderbuffer_bytes, menus.renderbuffer_bytes);
}

}  // namespace
}  // namespace soccer::test
