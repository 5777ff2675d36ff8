// Packs the asset archives, for a build configuration that reads them.
#include <stdexcept>

#include <pugixml.hpp>

#include "bake.h"
#include "engine/scene/fields.h"
#include "foundation/assets/archive_packer.h"
#include "foundation/game_preferences.h"

namespace {

using soccer::EnumResourceFrom;

// A missing attribute reads as "0" and is parsed just as a written value is. A missing file throws
// in `Read`, before the XML check.
EnumResourceFrom ConfiguredSource(const bake::Plan& plan) {
  pugi::xml_document configuration;
  if (!configuration.load_string(plan.Read("GamePreferences.xml").c_str())) {
    throw std::runtime_error("GamePreferences.xml is not XML");
  }
  EnumResourceFrom source{};
  engine::ParseValue(configuration.document_element().attribute("resourceFrom").as_string("0"),
                     source);
  return source;
}

void PlanArchives(bake::Plan& plan) {
  const EnumResourceFrom source = ConfiguredSource(plan);
  if (source == EnumResourceFrom::LocalResourcesPath) return;
  // The lambda runs after this function has returned, so it holds `source` by value. It packs what
  // the jobs have written, so it cannot be a job itself.
  plan.AddFinisher([source](const std::filesystem::path& resources) {
    return soccer::PackArchives(resources, source == EnumResourceFrom::LocalAssetsBundle);
  });
}

}  // namespace

BAKE_STEP(PlanArchives);
