// What animator controller files can animate on the canvas.

#include "engine/animation/clip.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/object.h"

namespace engine {
namespace {

void SetAlpha(Object& target, Vec3 value) {
  target.GetOrAddComponent<CanvasGroup>()->alpha = value.x;
}

[[maybe_unused]] const bool kAlphaIsAnimated = RegisterAnimatedProperty("alpha", {SetAlpha});

}  // namespace
}  // namespace engine
