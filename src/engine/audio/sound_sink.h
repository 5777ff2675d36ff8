// Where a runtime's sound goes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// One sounding copy of a clip. 0 is none.
using VoiceId = uint64_t;

struct VoiceMix {
  bool operator==(const VoiceMix&) const = default;

  float volume = 1;  // 0 to 1
  float pan = 0;     // -1 left to 1 right
};

// A sound device. It may be told about voices that have already ended.
class SoundSink {
 public:
  virtual ~SoundSink() = default;
  virtual void Start(VoiceId voice, const AudioClip& clip, VoiceMix mix, bool loop) = 0;
  virtual void Adjust(VoiceId voice, VoiceMix mix) = 0;
  virtual void Stop(VoiceId voice) = 0;
  // Once a frame.
  virtual void Update() = 0;
  // Lets go of what it made of clips that are no longer loaded and no longer sound, and says of
  // how many clips.
  virtual size_t ForgetUnused() { return 0; }
};

// The machine's sound card; empty when there is none. At most one may exist in a process.
std::unique_ptr<SoundSink> OpenSoundCard();

// Passes voices on to the sink, if one is attached, and remembers the latest for tests.
class SoundOutput {
 public:
  struct Played {
    std::string clip;  // Its asset path.
    float volume;
    bool loop;
  };

  // The current runtime's.
  static SoundOutput& Current();

  // The sink must outlive the runtime.
  void Attach(SoundSink* sink) { sink_ = sink; }

  VoiceId Start(const AudioClip& clip, VoiceMix mix, bool loop);
  void Adjust(VoiceId voice, VoiceMix mix);
  void Stop(VoiceId voice);
  size_t ForgetUnused() { return sink_ ? sink_->ForgetUnused() : 0; }

  // Oldest first.
  const std::vector<Played>& History() const { return history_; }
  void ClearHistory() { history_.clear(); }

 private:
  SoundSink* sink_ = nullptr;
  VoiceId last_voice_ = 0;
  std::vector<Played> history_;
};

}  // namespace engine
