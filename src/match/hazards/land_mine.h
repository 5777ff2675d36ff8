#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/physics.h"
#include "foundation/vocabulary.h"

namespace engine {
class ParticleSystem;
}
namespace protobuf {
class LANDMIN_HIT_PARAM;
}

namespace soccer {

// The one mine of a match. Any device that sees it trodden on reports the blast.
class LandMine : public Component, public engine::ContactListener {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnTriggerEnter(Ref<engine::Collider> other) override;

  // Arms it there.
  void SetLandMine(int id, Vec3 position);
  Vec3 GetRandomPos();
  // Reports who and what the blast throws, once for each mine.
  void CheckSendExplosion(uint64_t playerID);
  // Disarms it.
  void PlayExplossionEffect();
  void SetCurrentLandMineExplosion(const protobuf::LANDMIN_HIT_PARAM& explosion);

  Ref<Object> go_landmine;
  std::vector<Ref<engine::ParticleSystem>> psExplosions;
  Ref<engine::Collider> collider;
  bool isCanExplosion = false;  // armed; a report that finds this off is a duplicate
  bool isSendMessageExplosion = false;
  int landMineID = 0;
  Shared<protobuf::LANDMIN_HIT_PARAM> currentLandMinExplosion;
};

}  // namespace soccer
