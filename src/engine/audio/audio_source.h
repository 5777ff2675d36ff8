#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_sink.h"
#include "engine/scene/component.h"

namespace engine {

// Plays one clip at a time, and any number of one-shots over it. Sound ignores the time scale. A
// source that is disabled or hidden starts nothing and stops its clip, but its one-shots ring out:
// a button's click must not end with its window.
class AudioSource : public Component {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnEnable() override;
  void OnLateUpdate() override;
  void OnDisable() override;

  // Starts `clip` from its beginning.
  void Play();
  // Does nothing for an empty clip.
  void PlayOneShot(const Shared<AudioClip>& shot, float volume_scale = 1);
  // One-shots too.
  void Stop();
  bool IsPlaying() const;

  Shared<AudioClip> clip;
  // From 0 to 1; also scales the one-shots, and can be changed or tweened while playing.
  float volume = 1;
  bool loop = false;
  bool play_on_enable = false;

 private:
  struct Voice {
    VoiceId id;
    float volume_scale;
    float end_time;
    bool one_shot;
    VoiceMix mix;
  };

  void StartVoice(const AudioClip& sound, float volume_scale, bool one_shot);
  void StopClip();
  VoiceMix MixFor(float volume_scale) const;

  std::vector<Voice> voices_;
};

// The ears: sources on objects to its left or right are panned that way. Put one on the match
// camera. With none showing, everything sounds from the middle.
class AudioListener : public Component {
 public:
  void OnEnable() override;
};

}  // namespace engine
