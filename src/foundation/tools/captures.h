#pragma once

#include <cstdint>
#include <filesystem>

#include "foundation/vocabulary.h"

namespace engine {
class Camera;
class RenderTarget;
class Texture;
}  // namespace engine

namespace soccer::CommonTool {

// The folder of the players' portraits; made when missing.
std::filesystem::path GetCaptureSavePath();
void ClearAllCaptureTMP();
void ClearCatureTMP(int64_t playerId);

// Draws the camera's view now, and leaves it drawing to the screen.
Shared<engine::Texture> CapturePhotoFromCamera(Ref<engine::Camera> camera,
                                               Shared<engine::RenderTarget> target);
Shared<engine::Texture> CapturePhotoFromCamera(Ref<engine::Camera> camera, engine::Rect rect);

// Saves the trophy picture, which the second call reads back; empty when there is none.
Shared<engine::Texture> CaptureScreenAsTexture(Ref<engine::Camera> camera);
Shared<engine::Texture> GetChampshipsScreenShot();

}  // namespace soccer::CommonTool
