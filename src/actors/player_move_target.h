#pragma once

#include "foundation/vocabulary.h"

namespace soccer {

// On the marker that a player runs to. Developer builds show it green while he moves, else red.
class PlayerMoveTarget : public Component {
 public:
  void OnUpdate() override;

  void SetIsMove(bool isMoving);

  bool isMove = false;
};

}  // namespace soccer
