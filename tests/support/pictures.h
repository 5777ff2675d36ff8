#pragma once

#include <string>

#include "engine/core/shared.h"
#include "engine/render/texture.h"

namespace soccer::test {

// Lets the current runtime draw, off screen and only when a picture is asked for.
void AttachPictures(int width = 1280, int height = 720);

// Whether the tests run for the gallery: SOCCER_GALLERY names the folder that takes the pictures.
bool GalleryWanted();
// Saves NAME.png there, when it is wanted.
void SaveToGallery(const std::string& name, const engine::Texture& picture);

// Draws the screen, and offers the picture to the gallery.
engine::Shared<engine::Texture> TakePicture(const std::string& name);

}  // namespace soccer::test
