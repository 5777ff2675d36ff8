#pragma once

#include "engine/core/enum_names.h"

namespace engine {

ENGINE_ENUM(Ease, kLinear, kInSine, kOutSine, kInOutSine, kInQuad, kOutQuad, kInOutQuad, kInCubic,
            kOutCubic, kInOutCubic, kInQuart, kOutQuart, kInOutQuart, kInQuint, kOutQuint,
            kInOutQuint, kInExpo, kOutExpo, kInOutExpo, kInCirc, kOutCirc, kInOutCirc, kInElastic,
            kOutElastic, kInOutElastic, kInBack, kOutBack, kInOutBack, kInBounce, kOutBounce,
            kInOutBounce);

// Exactly 0 at `t` = 0 and 1 at `t` = 1; back and elastic overshoot in between.
float Eased(Ease ease, float t);

}  // namespace engine
