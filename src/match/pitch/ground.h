#pragma once

#include <vector>

#include "foundation/vocabulary.h"

namespace engine {
class AudioClip;
}

namespace soccer {

// The stadium round the pitch: its opening view and its crowd. The crowd is silent in training, and
// when sound was off as the stadium loaded.
class Ground : public Component {
 public:
  // Throws when no stadium is loaded.
  static Ground& Instance();
  static Ref<Ground> Existing();

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnStart() override;

  void SetIsShowGroundCamera(bool isShow);
  // Hides the stadium for a magic shot, and brings it back.
  void SetEnableGameObjectForEffectBall(bool isShow);

  // The roar that follows an attack. It only dies down once it has fully risen.
  void PlayAudioUpOffence(float seconds);
  void PlayAudioDownOffence(float seconds);
  // Nothing while the crowd is still singing or groaning.
  void PlayChant();
  void PlaySurpriseNoGoal();
  void PlayKickOffSound();

  Ref<Object> groundCamera;
  std::vector<Ref<Object>> go_ForBallEffect;
  Ref<Object> go_audioOffence, go_audioChant;
  Shared<engine::AudioClip> noiceSounds, ac_offence, ac_kickOff;
  std::vector<Shared<engine::AudioClip>> ac_chants, ac_surpriseNoGoal;
  float noiceVolume = 1;
  bool isSoundOn = false;

 private:
  bool IsAudible() const;
};

// On the parent of a crowd's figures: seats them differently in every match.
class AudienceSort : public Component {
 public:
  void OnStart() override;
};

}  // namespace soccer
