#pragma once

#include <vector>

#include "engine/physics/physics.h"
#include "foundation/vocabulary.h"

namespace soccer {

class ActorPlayColliderChild;
class ZOR_ActorControllerEX;

// A ring of triggers around the player on the ball, which points him at a gap when he is crowded.
class ActorPlayColliderParent : public Component {
 public:
  static ActorPlayColliderParent& Instance();

  void OnStart() override;

  void SetKeepBallPlayer(const Ref<ZOR_ActorControllerEX>& player);
  void GetNewMovePosition();

  Ref<ZOR_ActorControllerEX> keepBallPlayer;
  Ref<ActorPlayColliderChild> lastEmptyColliderChild;
  int randomMax = 0;  // per cent chance of reacting
  std::vector<Ref<ActorPlayColliderChild>> listColliderChild;

 private:
  void PointAt(const Ref<ActorPlayColliderChild>& gap);
};

// One trigger of the ring.
class ActorPlayColliderChild : public Component, public engine::ContactListener {
 public:
  void OnTriggerEnter(Ref<engine::Collider> other) override;
  void OnTriggerExit(Ref<engine::Collider> other) override;

  bool isCollidBody = false;
  Ref<ActorPlayColliderParent> actorColliderParent;
};

}  // namespace soccer
