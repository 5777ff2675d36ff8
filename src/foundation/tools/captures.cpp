/*
 * Turns camera views into textures and keeps pictures in the persistent data folder. Each capture
 * ends in the overload that takes a render target; the one with a rect supplies a target of that
 * size, and the screen capture builds on it and writes a PNG. Portraits are cleared by player or
 * all together, while the trophy picture is a single file that the next capture replaces.
 */
#include "foundation/tools/captures.h"

#include "engine/platform/files.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "foundation/tools/folders.h"
#include "foundation/vorm_debug.h"

namespace soccer::CommonTool {
namespace {

namespace fs = std::filesystem;
using engine::RenderTarget;
using engine::Texture;

fs::path CaptureFolder() { return PersistentDataPath() / "CapturePath"; }
fs::path TrophyPicture() { return PersistentDataPath() / "champships.png"; }

}  // namespace

fs::path GetCaptureSavePath() { return engine::UsableFolder(CaptureFolder()); }

// The portraits are only kept to save taking them again: one that will not go costs nothing more.
void ClearAllCaptureTMP() {
  std::error_code error;
  // With an error code, nothing is thrown for a failed removal, and a folder that does not exist
  // is no error.
  fs::remove_all(CaptureFolder(), error);
  if (error) VormDebug::LogWarning("The portraits stay: {}", error.message());
}

void ClearCatureTMP(int64_t playerId) {
  // Player 42 has "CapturePath/42.png".
  const fs::path portrait = CaptureFolder() / fmt::format("{}.png", playerId);
  std::error_code error;
  fs::remove(portrait, error);
  if (error) VormDebug::LogWarning("{} stays: {}", portrait.string(), error.message());
}

Shared<Texture> CapturePhotoFromCamera(Ref<engine::Camera> camera, Shared<RenderTarget> target) {
  camera->Render(*target);
  // This clears any target the camera had before the call as well, so a caller that needs one must
  // set it again.
  camera->target = nullptr;
  const Shared<Texture> photo = target->ReadBack();
  // Shown at about the size it was taken, so smaller copies of it would only take memory.
  photo->mipmaps = false;
  return photo;
}

Shared<Texture> CapturePhotoFromCamera(Ref<engine::Camera> camera, engine::Rect rect) {
  static const PerRuntime<Shared<RenderTarget>> rtTmp;
  Shared<RenderTarget>& target = *rtTmp;
  const int width = ToInt(rect.Width());
  const int height = ToInt(rect.Height());
  // The target is kept between calls and made anew only when the size changes; alternating between
  // two sizes makes one each time.
  if (!target || target->Width() != width || target->Height() != height) {
    target = MakeShared<RenderTarget>(width, height);
  }
  return CapturePhotoFromCamera(camera, target);
}

Shared<Texture> CaptureScreenAsTexture(Ref<engine::Camera> camera) {
  const auto picture =
      CapturePhotoFromCamera(camera, engine::Rect{Vec2(0), engine::Screen::Instance().Size()});
  engine::WriteFileAtomically(TrophyPicture(), picture->EncodePng());
  VormDebug::Log("file write to:{}", TrophyPicture().string());
  return picture;
}

Shared<Texture> GetChampshipsScreenShot() {
  if (const auto bytes = engine::ReadFile(TrophyPicture())) return Texture::FromPng(*bytes);
  VormDebug::Log("champships img is null");
  return nullptr;
}

}  // namespace soccer::CommonTool
