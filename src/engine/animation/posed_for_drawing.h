#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Animator;

// While one lives, the bones of every shown animator are in their pose; afterwards they are back
// at rest to the last bit, so the rules run the same with or without pictures. Hold one around
// each drawn frame and run no game code inside it. They may nest.
class PosedForDrawing {
 public:
  PosedForDrawing();
  ~PosedForDrawing();
  PosedForDrawing(const PosedForDrawing&) = delete;
  PosedForDrawing& operator=(const PosedForDrawing&) = delete;

 private:
  std::vector<Ref<Animator>> posed_;
};

}  // namespace engine
