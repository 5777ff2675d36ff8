#pragma once

// How the catalogue keeps its collections: one for each building function in each runtime.

#include "engine/core/runtime.h"

namespace soccer::ShopDatas {

template <auto kBuild>
struct CatalogueEntry {
  decltype(kBuild()) collection;
};

template <auto kBuild>
auto& Reload() {
  return engine::Single<CatalogueEntry<kBuild>>().collection = kBuild();
}

// Builds the collection when it is empty.
template <auto kBuild>
auto& Cached() {
  auto& collection = engine::Single<CatalogueEntry<kBuild>>().collection;
  return collection.empty() ? Reload<kBuild>() : collection;
}

}  // namespace soccer::ShopDatas
