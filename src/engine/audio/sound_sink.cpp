/*
 * Keeps the voice counter, play history and optional sink of each runtime; voices are numbered and
 * remembered even with no sink attached.
 */
#include "engine/audio/sound_sink.h"

#include "engine/core/loaded_assets.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

[[maybe_unused]] const bool kSoundsForget =
    AddAssetCache([] { return SoundOutput::Current().ForgetUnused(); });

}  // namespace

SoundOutput& SoundOutput::Current() {
  static const PerRuntime<SoundOutput> output;
  return *output;
}

VoiceId SoundOutput::Start(const AudioClip& clip, VoiceMix mix, bool loop) {
  constexpr size_t kLongestHistory = 4096;
  // At 4096 entries the oldest 2048 go together, so the cost of shifting the rest is paid once per
  // 2048 sounds.
  if (history_.size() == kLongestHistory) {
    history_.erase(history_.begin(), history_.begin() + kLongestHistory / 2);
  }
  history_.push_back({clip.Path(), mix.volume, loop});
  ++last_voice_;
  if (sink_) sink_->Start(last_voice_, clip, mix, loop);
  return last_voice_;
}

void SoundOutput::Adjust(VoiceId voice, VoiceMix mix) {
  if (sink_) sink_->Adjust(voice, mix);
}

void SoundOutput::Stop(VoiceId voice) {
  if (sink_) sink_->Stop(voice);
}

}  // namespace engine
