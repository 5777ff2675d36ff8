/*
 * Lets a test draw off screen and keep what it drew. A test attaches the screen once, then takes
 * pictures by name; each comes back to the test and is also written out as a PNG when the
 * environment names a gallery folder.
 */
#include "support/pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/render/screen.h"

namespace soccer::test {
namespace {

const char* GalleryFolder() { return std::getenv("SOCCER_GALLERY"); }

}  // namespace

void AttachPictures(int width, int height) {
  engine::Screen& screen = engine::Screen::Instance();
  screen.Attach(engine::OpenOffscreen(width, height));
  screen.draw_every_frame = false;
}

bool GalleryWanted() { return GalleryFolder() != nullptr; }

void SaveToGallery(const std::string& name, const engine::Texture& picture) {
  if (!GalleryWanted()) return;
  const std::filesystem::path file = std::filesystem::path(GalleryFolder()) / (name + ".png");
  // A name may hold slashes: "menu/shop" becomes menu/shop.png, whose folder has to exist before
  // the stream can open the file.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  // Flushed inside the check, since a write that failed only when the stream was destroyed would
  // go unnoticed.
  EXPECT_TRUE(out << picture.EncodePng() << std::flush) << "cannot write " << file;
}

engine::Shared<engine::Texture> TakePicture(const std::string& name) {
  const engine::Shared<engine::Texture> picture = engine::Screen::Instance().Capture();
  SaveToGallery(name, *picture);
  return picture;
}

}  // namespace soccer::test
