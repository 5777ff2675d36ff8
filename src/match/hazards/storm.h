#pragma once

#include <vector>

#include "engine/physics/physics.h"
#include "foundation/vocabulary.h"

namespace engine {
class Animator;
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace soccer {

// A whirlwind that sweeps one half of the pitch and throws whoever it meets. Its animator carries
// it along the path, and ends it.
class Storm : public Component, public engine::ContactListener {
 public:
  // The paths, as the animator's "ActionType" knows them.
  static constexpr int kLeftHalf = 1;
  static constexpr int kRightHalf = 2;

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnTriggerEnter(Ref<engine::Collider> other) override;

  // Sets off after the delay, or once the running storm has ended.
  void PlayStorm(int id, float delay);
  // With `isSetAction` the animation is also called off, once the dust has settled.
  void StopStorm(bool isSetAction);
  void SetIsPlayAnim(bool isPlaying) { isPlay = isPlaying; }
  // The shadow goes with it.
  void SetEnableCollider(bool isEnable);

  std::vector<Ref<engine::ParticleSystem>> psArray;
  Ref<engine::AudioSource> audioSource;
  Ref<engine::Animator> animator;
  Ref<engine::CapsuleCollider> capsuleCollider;
  Ref<Object> goShadow;
  bool isPlay = false;

 private:
  Sequence SetOff(int id, float delay);
  Sequence DelayStopAnim(float time);
  void FadeSound(float volume);
};

}  // namespace soccer
