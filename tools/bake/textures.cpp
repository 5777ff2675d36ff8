#include "bake/bake.h"
#include "bake/kit/picture.h"

namespace bake {
namespace {

// Every SVG but the sprite sheets becomes a texture of its own size, at its own path.
void Textures(Plan& plan) {
  for (const std::string& source : plan.Sources("", ".svg")) {
    if (source.starts_with("sprites/")) continue;
    plan.Claim(source);
    const std::string svg = plan.Read(source);
    plan.AddJob(source, svg, [source, svg](Output& output) {
      output.Write(std::filesystem::path(source).replace_extension(".png"),
                   DrawSvg(svg).EncodePng());
    });
  }
}
BAKE_STEP(Textures);

}  // namespace
}  // namespace bake
