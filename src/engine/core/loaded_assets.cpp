#include "engine/core/loaded_assets.h"

#include <malloc.h>

#include <utility>
#include <vector>

#include "engine/core/runtime.h"

namespace engine {
namespace {

std::vector<ForgetUnusedAssets>& Caches() {
  static std::vector<ForgetUnusedAssets> caches;
  return caches;
}

PerRuntime<bool> unload_due{false};
PerRuntime<bool> trim_due{false};

// The allocator would otherwise keep the freed pages for later.
void GiveMemoryBack() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

#ifdef __GLIBC__
// Large blocks (pictures, sounds, the graphics device's copies of them) get pages of their own,
// which go back to the system as soon as the block is freed. Left to itself, the allocator raises
// that size to that of each such block freed, up to 32 MB, and the pictures loaded after the first
// match are then carved from its pools, which they leave full of holes when they go.
constexpr int kOwnPagesFrom = 256 * 1024;
[[maybe_unused]] const bool kLargeBlocksApart = mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom) == 1;
#endif

}  // namespace

bool AddAssetCache(ForgetUnusedAssets forget) {
  Caches().push_back(forget);
  return true;
}

size_t UnloadUnusedAssets() {
  size_t all = 0;
  for (size_t forgotten = 1; forgotten > 0; all += forgotten) {
    forgotten = 0;
    for (const ForgetUnusedAssets forget : Caches()) forgotten += forget();
  }
  *unload_due = false;
  if (all > 0) {
    GiveMemoryBack();
    // The graphics device frees its copies of the textures and meshes when it next draws.
    *trim_due = true;
  }
  return all;
}

void UnloadUnusedAssetsSoon() { *unload_due = true; }

void UnloadDueAssets() {
  if (*unload_due) {
    UnloadUnusedAssets();
  } else if (std::exchange(*trim_due, false)) {
    GiveMemoryBack();
  }
}

}  // namespace engine
