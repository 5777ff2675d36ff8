/*
 * Turns a component's fields into voices on the current sound output. Each voice is listed with
 * the time at which it will end; the late update drops those that are over and passes on changes
 * of volume or pan for the rest. At most one listed voice is the clip, and the others are
 * one-shots, which OnDisable leaves alone.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Fully one-sided sound is unpleasant on headphones.
constexpr float kWidestPan = 0.7f;

float PanOf(const Object& source) {
  const Ref<AudioListener> listener = InstanceSlot<AudioListener>();
  // Managers and windows stand at the origin, which is no place in the world.
  if (!listener || !listener->IsRunning() || Near(source.Position(), kZero)) return 0;
  const Object& ears = listener->GetObject();
  // A source directly to the right gives 0.7, one straight ahead 0, and one halfway between about
  // 0.5. Distance plays no part.
  return kWidestPan * Dot(Normalized(source.Position() - ears.Position()), ears.Right());
}

}  // namespace

ENGINE_COMPONENT(AudioSource);
ENGINE_COMPONENT(AudioListener);

// The listener enabled last takes the slot.
void AudioListener::OnEnable() { InstanceSlot<AudioListener>() = this; }

void AudioSource::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, clip, volume, loop, play_on_enable);
}

void AudioSource::OnEnable() {
  if (play_on_enable) Play();
}

void AudioSource::OnLateUpdate() {
  std::erase_if(voices_,
                [](const Voice& voice) { return voice.end_time <= Time().SinceStartup(); });
  for (Voice& voice : voices_) {
    const VoiceMix mix = MixFor(voice.volume_scale);
    // The exchange stores the new mix and compares the old one, so the output hears of changes
    // only.
    if (std::exchange(voice.mix, mix) != mix) SoundOutput::Current().Adjust(voice.id, mix);
  }
}

void AudioSource::OnDisable() { StopClip(); }

void AudioSource::Play() {
  StopClip();
  if (clip) StartVoice(*clip, 1, false);
}

void AudioSource::PlayOneShot(const Shared<AudioClip>& shot, float volume_scale) {
  if (shot) StartVoice(*shot, volume_scale, true);
}

void AudioSource::Stop() {
  for (const Voice& voice : std::exchange(voices_, {})) SoundOutput::Current().Stop(voice.id);
}

bool AudioSource::IsPlaying() const {
  // Ended voices stay listed until the next late update, so the times are checked here too.
  return std::ranges::any_of(
      voices_, [](const Voice& voice) { return voice.end_time > Time().SinceStartup(); });
}

void AudioSource::StartVoice(const AudioClip& sound, float volume_scale, bool one_shot) {
  if (!Enabled() || !GetObject().Showing()) return;
  const bool loops = loop && !one_shot;
  const VoiceMix mix = MixFor(volume_scale);
  // A looping voice stays listed until it is stopped. One-shots ignore `loop`, since StopClip
  // would not end them.
  const float end_time = loops ? kInfinity : Time().SinceStartup() + sound.Length();
  voices_.push_back(
      {SoundOutput::Current().Start(sound, mix, loops), volume_scale, end_time, one_shot, mix});
}

void AudioSource::StopClip() {
  const auto voice = std::ranges::find(voices_, false, &Voice::one_shot);
  if (voice == voices_.end()) return;
  SoundOutput::Current().Stop(voice->id);
  voices_.erase(voice);
}

VoiceMix AudioSource::MixFor(float volume_scale) const {
  // A volume of 0.5 with a scale of 1.5 gives 0.75; a scale of 3 is cut to 1.
  return {Clamp01(Clamp01(volume) * volume_scale), PanOf(GetObject())};
}

}  // namespace engine
