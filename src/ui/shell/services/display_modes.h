#pragma once

#include <vector>

#include "engine/render/surface.h"

namespace soccer {

// The sizes to offer, largest first: at most `most` widths of the largest mode's shape. `modes`
// runs from the smallest, which is never offered. A display with a single mode gets the usual
// window sizes that fit it.
std::vector<engine::DisplayMode> OfferedResolutions(std::vector<engine::DisplayMode> modes,
                                                    size_t most = 6);
// The saved choice among `offered` of them.
int SavedResolutionIndex(size_t offered);

}  // namespace soccer
