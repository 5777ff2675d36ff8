// Loaded into the game with LD_PRELOAD, it tells when the first picture that shows anything reaches
// the screen. At that picture's swap it writes the monotonic clock in nanoseconds, eight bytes, to
// the file descriptor that FIRST_PICTURE_FD names, and then stays out of the way. It asks SDL for
// everything it needs, so the game is not changed for it.

#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

using SwapWindow = void (*)(void* window);
using DrawableSize = void (*)(void* window, int* width, int* height);
using ProcAddress = void* (*)(const char* name);
using GetIntegerv = void (*)(unsigned name, int* value);
using BindFramebuffer = void (*)(unsigned target, unsigned framebuffer);
using ReadPixels = void (*)(int x, int y, int width, int height, unsigned format, unsigned type,
                            void* pixels);

constexpr unsigned kReadFramebuffer = 0x8CA8, kReadFramebufferBinding = 0x8CAA;
constexpr unsigned kRgba = 0x1908, kUnsignedByte = 0x1401;

template <class Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Whether the picture about to be shown holds more than one colour.
bool ShowsAnything(void* window) {
  int width = 0, height = 0;
  Next<DrawableSize>("SDL_GL_GetDrawableSize")(window, &width, &height);
  const auto gl = Next<ProcAddress>("SDL_GL_GetProcAddress");
  const auto get = reinterpret_cast<GetIntegerv>(gl("glGetIntegerv"));
  const auto bind = reinterpret_cast<BindFramebuffer>(gl("glBindFramebuffer"));
  const auto read = reinterpret_cast<ReadPixels>(gl("glReadPixels"));
  if (!get || !bind || !read || width <= 0 || height <= 0) return true;

  int bound = 0;
  get(kReadFramebufferBinding, &bound);
  bind(kReadFramebuffer, 0);
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  read(0, 0, width, height, kRgba, kUnsignedByte, pixels.data());
  bind(kReadFramebuffer, static_cast<unsigned>(bound));
  for (const uint32_t pixel : pixels) {
    if (pixel != pixels.front()) return true;
  }
  return false;
}

}  // namespace

extern "C" void SDL_GL_SwapWindow(void* window) {
  static const SwapWindow swap = Next<SwapWindow>("SDL_GL_SwapWindow");
  static bool told = false;
  if (!told) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* descriptor = std::getenv("FIRST_PICTURE_FD");
    if (!descriptor || ShowsAnything(window)) {
      told = true;
      const int64_t nanoseconds = int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
      // Unheard, the bench gives up waiting and says so.
      if (descriptor) [[maybe_unused]]
        const auto sent = write(std::atoi(descriptor), &nanoseconds, sizeof nanoseconds);
    }
  }
  swap(window);
}
