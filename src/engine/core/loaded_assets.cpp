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
