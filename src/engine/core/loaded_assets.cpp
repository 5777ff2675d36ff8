#include "engine/core/loaded_assets.h"

#include <malloc.h>

#include <vector>

#include "engine/core/runtime.h"

namespace engine {
namespace {

std::vector<ForgetUnusedAssets>& Caches() {
  static std::vector<ForgetUnusedAssets> caches;
  return caches;
}

PerRuntime<bool> unload_due{false};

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
#ifdef __GLIBC__
  // The allocator would otherwise keep the freed pages for later.
  if (all > 0) malloc_trim(0);
#endif
  return all;
}

void UnloadUnusedAssetsSoon() { *unload_due = true; }

void UnloadDueAssets() {
  if (*unload_due) UnloadUnusedAssets();
}

}  // namespace engine
