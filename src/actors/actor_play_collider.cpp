/*
 * Tracks which triggers around the ball carrier are blocked by bodies tagged "Player" and may send
 * him through a free one. A child's enter event marks it blocked and calls its parent, which rolls
 * against a chance set by the AI level and hands the carrier a target through PointAt. A single
 * ring is shared and moves to a new carrier by SetKeepBallPlayer, which must come before the first
 * contact that leads to a move.
 */
#include "actors/actor_play_collider.h"

#include "actors/actor_controller_ex.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "match/match_manager.h"

namespace soccer {
namespace {

constexpr float kStepThroughGap = 1.5f;  // metres

int ReactionChance(ENUM_GAMEDIFICULT level) {
  switch (level) {
    case ENUM_GAMEDIFICULT::easy:
    case ENUM_GAMEDIFICULT::rookie:
      return 10;
    case ENUM_GAMEDIFICULT::normal:
      return 50;
    case ENUM_GAMEDIFICULT::hard:
      return 100;
  }
  // Any other level never reacts.
  return 0;
}

bool IsBody(const Ref<engine::Collider>& collider) {
  return collider->GetObject().Tag() == "Player";
}

}  // namespace

ENGINE_COMPONENT(ActorPlayColliderParent);

ActorPlayColliderParent& ActorPlayColliderParent::Instance() {
  Ref<ActorPlayColliderParent>& ring = engine::InstanceSlot<ActorPlayColliderParent>();
  if (!ring) {
    ring = engine::Spawn("NotToBundle/Prefabs/HoldBallCollider")
               ->GetComponent<ActorPlayColliderParent>();
  }
  return *ring;
}

void ActorPlayColliderParent::OnStart() {
  for (const Ref<Object>& object : GetObject().Children()) {
    listColliderChild.push_back(object->AddComponent<ActorPlayColliderChild>());
    // The child calls back through this link on contact.
    listColliderChild.back()->actorColliderParent = this;
  }
  randomMax = ReactionChance(MatchManager::aiLevel());
}

void ActorPlayColliderParent::SetKeepBallPlayer(const Ref<ZOR_ActorControllerEX>& player) {
  keepBallPlayer = player;
  GetObject().SetParent(player->GetObject(), Keep::kLocal);
}

void ActorPlayColliderParent::GetNewMovePosition() {
  // With randomMax at 10, a roll of 9 goes on and a roll of 10 stops. At the initial 0 no roll
  // passes.
  if (GameRandom().Range(0, 100) >= randomMax) return;
  if (lastEmptyColliderChild && !lastEmptyColliderChild->isCollidBody) {
    return PointAt(lastEmptyColliderChild);
  }
  for (const Ref<ActorPlayColliderChild>& gap : listColliderChild) {
    if (gap->isCollidBody) continue;
    lastEmptyColliderChild = gap;
    PointAt(gap);
  }
}

void ActorPlayColliderParent::PointAt(const Ref<ActorPlayColliderChild>& gap) {
  const Vec3 point = gap->GetObject().Position();
  // A gap 1 m from the carrier gives a target 2.5 m from him on the same line.
  keepBallPlayer->SetTmpMovePoint(point +
                                  kStepThroughGap * Normalized(point - keepBallPlayer->Position()));
}

void ActorPlayColliderChild::OnTriggerEnter(Ref<engine::Collider> other) {
  if (!IsBody(other)) return;
  isCollidBody = true;
  actorColliderParent->GetNewMovePosition();
}

void ActorPlayColliderChild::OnTriggerExit(Ref<engine::Collider> other) {
  if (IsBody(other)) isCollidBody = false;
}

}  // namespace soccer
