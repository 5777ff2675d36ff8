#pragma once

#include <map>
#include <vector>

#include "engine/audio/audio_source.h"
#include "foundation/audio_key.h"
#include "foundation/vocabulary.h"

namespace soccer {

struct SoundsClips {
  void DescribeFields(FieldList& fields);

  ENUM_AUDIO_KEY clipsKey{};
  Shared<engine::AudioClip> clip;
};

// Plays effects by key. `audioGO` is the object that the sound comes from; it gets an audio source
// if it has none. Without one the manager's own effect source plays.
class SoundsManager : public Component {
 public:
  static constexpr char kTemplate[] = "AssetToBundle/Audio/SoundsManager";

  static SoundsManager& Instance();
  static void SetMusicOn(bool isOn);
  static void SetSoundsOn(bool isOn);

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  // Mixes with whatever is playing. Silent while effects are off.
  void PlayOneShot(ENUM_AUDIO_KEY clipKey, Ref<Object> audioGO = nullptr, float volumeScale = 1);
  // Replaces what the source was playing, whatever the settings say.
  void Play(Shared<engine::AudioClip> clip, bool isloop, Ref<Object> audioGO, float volumeScale);
  // The same, but with effects off the source is only set up, not started.
  Ref<engine::AudioSource> Play(ENUM_AUDIO_KEY clipKey, bool isloop, Ref<Object> audioGO,
                                float volumeScale);
  // For the caller to start; `delay` is scaled time.
  Sequence PlayDelay(ENUM_AUDIO_KEY clipKey, bool isloop, Ref<Object> audioGO, float volumeScale,
                     float delay);
  void StopBG(int bgID);

  static inline PerRuntime<float> bgVolumeScale{1};
  static inline PerRuntime<float> effectVolumeScale{1};
  static inline PerRuntime<bool> isSoundOn{false};
  static inline PerRuntime<bool> isMusicOn{false};

  std::vector<SoundsClips> soundsClips;
  std::map<ENUM_AUDIO_KEY, SoundsClips> dicSoundsClips;
  Ref<engine::AudioSource> m_audioSouceBG;
  Ref<engine::AudioSource> m_audioSouceBG2;
  Ref<engine::AudioSource> m_audioSouceEffect;

 private:
  Shared<engine::AudioClip> ClipOf(ENUM_AUDIO_KEY key) const;
  Ref<engine::AudioSource> SourceOn(const Ref<Object>& object) const;
  Ref<engine::AudioSource> Prepare(Shared<engine::AudioClip> clip, bool loop,
                                   const Ref<Object>& object, float volume_scale) const;
};

}  // namespace soccer
