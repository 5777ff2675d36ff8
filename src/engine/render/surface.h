#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct DisplayMode {
  int width = 0;
  int height = 0;
  int refresh_rate = 60;

  bool operator==(const DisplayMode&) const = default;
};

// A GL context and the place where its pictures end up.
class Surface {
 public:
  virtual ~Surface() = default;

  virtual void MakeCurrent() = 0;
  // False off screen, where there is no default framebuffer to show.
  virtual bool Visible() const = 0;
  // In pixels.
  virtual DisplayMode Mode() const = 0;
  // What the display offers, smallest first.
  virtual std::vector<DisplayMode> Modes() const = 0;
  virtual void SetMode(int width, int height, bool full_screen) = 0;
  virtual void Swap() = 0;
  // Called each time the device is taken up to draw or upload: a surface that keeps no work in
  // flight waits here for what was drawn before.
  virtual void Settle() {}
};

// The desktop window. Starts SDL's video; the caller pumps the events. Throws, with one line fit
// for the player, when there is no display or no OpenGL ES 3.
std::unique_ptr<Surface> OpenWindow(const std::string& title, int width, int height);

// Draws without a display, for tests and the gallery. Throws when there is no OpenGL ES 3.
std::unique_ptr<Surface> OpenOffscreen(int width, int height);

}  // namespace engine
