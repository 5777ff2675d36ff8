#pragma once

#include <vector>

#include "engine/animation/animator_parameter.h"

namespace soccer {

// Every name of ZOR_AnimParamKey, with its kind and its value at rest.
std::vector<engine::AnimatorParameter> PlayerParameters();

}  // namespace soccer
