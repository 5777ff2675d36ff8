#include <SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <tuple>

#include "engine/render/surface.h"

namespace engine {
namespace {

[[noreturn]] void FailWithSdlError(const std::string& what) {
  throw std::runtime_error(what + ": " + SDL_GetError());
}

// SDL's video, for as long as a window needs it.
struct VideoSystem {
  VideoSystem() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) FailWithSdlError("no display");
  }
  ~VideoSystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

// SDL falls back to a driver that shows nothing; a player would wait for a window for ever.
void RefuseInvisibleFallback() {
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    throw std::runtime_error("no display: the game needs X11 or Wayland");
  }
}

class WindowSurface final : public Surface {
 public:
  WindowSurface(const std::string& title, int width, int height) {
    RefuseInvisibleFallback();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
      SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // Pictures arrive finished.
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE));
    if (!window_) FailWithSdlError("cannot open a window with OpenGL ES 3");
    SDL_SetWindowMinimumSize(window_.get(), 480, 270);
    context_.reset(SDL_GL_CreateContext(window_.get()));
    if (!context_) FailWithSdlError("no OpenGL ES 3");
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  }

  void MakeCurrent() override { SDL_GL_MakeCurrent(window_.get(), context_.get()); }
  bool Visible() const override { return true; }

  DisplayMode Mode() const override {
    DisplayMode mode;
    SDL_GL_GetDrawableSize(window_.get(), &mode.width, &mode.height);
    return mode;
  }

  std::vector<DisplayMode> Modes() const override {
    const int display = SDL_GetWindowDisplayIndex(window_.get());
    std::vector<DisplayMode> modes;
    for (int i = 0; i < SDL_GetNumDisplayModes(display); ++i) {
      SDL_DisplayMode mode;
      if (SDL_GetDisplayMode(display, i, &mode) == 0) {
        modes.push_back({mode.w, mode.h, mode.refresh_rate});
      }
    }
    std::ranges::sort(modes, {}, [](const DisplayMode& mode) {
      return std::tuple(mode.width, mode.height, mode.refresh_rate);
    });
    modes.erase(std::unique(modes.begin(), modes.end()), modes.end());
    return modes;
  }

  void SetMode(int width, int height, bool full_screen) override {
    // Full screen keeps the desktop's own mode: switching it would rearrange the player's windows.
    SDL_SetWindowFullscreen(window_.get(), full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (full_screen) return;
    SDL_SetWindowSize(window_.get(), width, height);
    SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }

  void Swap() override { SDL_GL_SwapWindow(window_.get()); }

 private:
  VideoSystem video_;
  std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window_{nullptr, SDL_DestroyWindow};
  std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> context_{nullptr, SDL_GL_DeleteContext};
};

// Opened once for the process and shared by all its contexts.
EGLDisplay SurfacelessDisplay() {
  static const EGLDisplay display = [] {
    if (!epoxy_has_egl() || !epoxy_has_egl_extension(nullptr, "EGL_MESA_platform_surfaceless")) {
      return EGL_NO_DISPLAY;
    }
    const EGLDisplay opened =
        eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    return eglInitialize(opened, nullptr, nullptr) ? opened : EGL_NO_DISPLAY;
  }();
  if (display == EGL_NO_DISPLAY) throw std::runtime_error("no EGL driver draws without a display");
  return display;
}

class OffscreenSurface final : public Surface {
 public:
  OffscreenSurface(int width, int height) : mode_{width, height} {
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    eglBindAPI(EGL_OPENGL_ES_API);
    context_ = eglCreateContext(display_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context_ == EGL_NO_CONTEXT) throw std::runtime_error("no OpenGL ES 3");
  }
  ~OffscreenSurface() override {
    if (eglGetCurrentContext() == context_) {
      eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    eglDestroyContext(display_, context_);
  }

  void MakeCurrent() override {
    if (eglGetCurrentContext() == context_) return;
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
  }
  bool Visible() const override { return false; }
  DisplayMode Mode() const override { return mode_; }
  std::vector<DisplayMode> Modes() const override { return {}; }
  void SetMode(int width, int height, bool) override { mode_ = {width, height}; }
  // A window cannot show a picture that is still being drawn, so its swap waits for it, and with
  // the software renderer the next picture then starts from nothing. This surface goes further and
  // finishes what was drawn each time the device is taken up, so that the off-screen pictures of a
  // frame (the kick-off photo, the portraits) are not held beside the screen's either: were the
  // driver let to draw while the next work is made, it would hold both at once, and the textures
  // that both use, long after the game has let go of them.
  void Swap() override { glFinish(); }
  void Settle() override { glFinish(); }

 private:
  EGLDisplay display_ = SurfacelessDisplay();
  EGLContext context_;
  DisplayMode mode_;
};

}  // namespace

std::unique_ptr<Surface> OpenWindow(const std::string& title, int width, int height) {
  return std::make_unique<WindowSurface>(title, width, height);
}

std::unique_ptr<Surface> OpenOffscreen(int width, int height) {
  return std::make_unique<OffscreenSurface>(width, height);
}

}  // namespace engine
