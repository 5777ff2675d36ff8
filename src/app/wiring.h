#pragma once

namespace soccer {

// Installs, in the current runtime, every call that goes from a lower layer up to a higher one.
void WireLayers();

}  // namespace soccer
