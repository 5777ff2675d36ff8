/*
 * Plays voices through SDL_mixer and shares the decoded samples between voices of the same clip
 * path. Start files a request, and Update moves it to a free channel once its samples can be had,
 * so a long decode in the background holds up only its own voices. A voice is therefore either
 * waiting or listed by channel, and Adjust and Stop look in both places.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <future>
#include <map>
#include <optional>

#include <fmt/format.h>
#include "engine/audio/sound_sink.h"
#include "engine/core/diagnostics.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
// At 44100 frames a second, 512 frames last about 12 ms.
constexpr int kBufferFrames = 512;
constexpr int kChannels = 48;
constexpr int kStopFadeMs = 30;        // Cutting a wave in mid-swing clicks.
constexpr float kLongClipSeconds = 4;  // Decoding more than this would drop a frame.

using Samples = std::shared_ptr<Mix_Chunk>;

// The stream reads the bytes in place, so they must live until decoding ends; std::async keeps its
// own copy of the pointer for that. A failed decode gives an empty result, which Sound checks.
Samples Decode(const std::shared_ptr<const std::string>& bytes) {
  SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  return {Mix_LoadWAV_RW(stream, SDL_TRUE), Mix_FreeChunk};
}

class SoundCard final : public SoundSink {
 public:
  // The audio device must already be open.
  SoundCard() { Mix_AllocateChannels(kChannels); }

  ~SoundCard() override {
    // Order matters: channels stop first, then the samples go while the mixer is still open.
    // Dropping the last future of a background decode waits for it to finish.
    Mix_HaltChannel(-1);
    waiting_.clear();
    decoded_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void Start(VoiceId voice, const AudioClip& clip, VoiceMix mix, bool loop) override {
    Decoded& decoded = decoded_[clip.Path()];
    if (!decoded.samples.valid()) {
      // A deferred decode runs on the calling thread when Sound first asks for the samples; a clip
      // of exactly 4 seconds still goes that way.
      const auto when =
          clip.Length() > kLongClipSeconds ? std::launch::async : std::launch::deferred;
      decoded.samples = std::async(when, Decode, clip.Bytes()).share();
    }
    // A clip loaded again has the same sound in new bytes.
    decoded.clip = clip.Bytes();
    waiting_[voice] = {clip.Path(), decoded.samples, mix, loop};
    // Called at once so that a short or already decoded clip starts now, not at the next update.
    Update();
  }

  void Adjust(VoiceId voice, VoiceMix mix) override {
    if (const auto found = waiting_.find(voice); found != waiting_.end()) found->second.mix = mix;
    if (const auto channel = ChannelOf(voice)) Apply(*channel, mix);
  }

  void Stop(VoiceId voice) override {
    waiting_.erase(voice);
    const auto channel = ChannelOf(voice);
    if (!channel) return;
    // The mixer does not fade a silent channel at all.
    if (Mix_FadeOutChannel(*channel, kStopFadeMs) == 0) Mix_HaltChannel(*channel);
    // The voice is forgotten while its channel may still be fading, so a later Adjust cannot reach
    // it.
    voices_.at(static_cast<size_t>(*channel)) = 0;
  }

  // A chunk that is freed stops its channels, so one still sounding or waiting to is kept.
  size_t ForgetUnused() override {
    return std::erase_if(decoded_, [this](const auto& entry) {
      const auto& [path, decoded] = entry;
      // Waiting for zero seconds asks for the state without blocking.
      if (!decoded.clip.expired() ||
          decoded.samples.wait_for(std::chrono::seconds(0)) != std::future_status::ready ||
          std::ranges::any_of(waiting_,
                              [&](const auto& wait) { return wait.second.path == path; })) {
        return false;
      }
      const Mix_Chunk* chunk = decoded.samples.get().get();
      // The mixer is asked, not `voices_`, because a fading channel has lost its voice there but
      // still needs its chunk. A channel can also name a chunk that it has finished, hence the
      // test for playing.
      for (int channel = 0; channel < kChannels; ++channel) {
        if (chunk && Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) return false;
      }
      return true;
    });
  }

  void Update() override {
    std::erase_if(waiting_, [this](const auto& entry) {
      const auto& [voice, request] = entry;
      // Only a background decode still under way gives a timeout. A deferred one passes, and is
      // decoded inside Sound.
      if (request.samples.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) {
        return false;
      }
      Sound(voice, request);
      return true;
    });
  }

 private:
  struct Decoded {
    std::weak_ptr<const std::string> clip;  // the bytes of the loaded clip
    std::shared_future<Samples> samples;
  };
  struct Request {
    std::string path;
    std::shared_future<Samples> samples;
    VoiceMix mix;
    bool loop = false;
  };

  void Sound(VoiceId voice, const Request& request) {
    const int channel = Mix_GroupAvailable(-1);
    // With all channels busy, or no samples, the voice is dropped: Update removes its request
    // either way, so it does not sound late.
    if (channel < 0 || !request.samples.get()) return;
    // The mix is set before playing so that the first samples already have it.
    Apply(channel, request.mix);
    Mix_PlayChannel(channel, request.samples.get().get(), request.loop ? -1 : 0);
    voices_.at(static_cast<size_t>(channel)) = voice;
  }

  // A voice that has ended by itself is still found until its channel is taken again.
  std::optional<int> ChannelOf(VoiceId voice) const {
    const auto found = std::ranges::find(voices_, voice);
    if (found == voices_.end()) return std::nullopt;
    return static_cast<int>(found - voices_.begin());
  }

  static void Apply(int channel, VoiceMix mix) {
    const auto level = [](float share) {
      return static_cast<Uint8>(std::lround(255 * std::clamp(share, 0.f, 1.f)));
    };
    // The share becomes a level up to 255 and then a mixer volume up to 128: 0.5 gives 128, then
    // 64.
    Mix_Volume(channel, level(mix.volume) * MIX_MAX_VOLUME / 255);
    // Panning only quietens the far side: a pan of 0.5 gives 128 on the left and, after clamping,
    // 255 on the right.
    Mix_SetPanning(channel, level(1 - mix.pan), level(1 + mix.pan));
  }

  std::map<std::string, Decoded> decoded_;
  std::map<VoiceId, Request> waiting_;  // For their samples.
  std::array<VoiceId, kChannels> voices_{};
};

}  // namespace

std::unique_ptr<SoundSink> OpenSoundCard() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    // If the mixer does not open, the subsystem is closed again here; otherwise the SoundCard's
    // destructor closes both.
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) == 0) {
      return std::make_unique<SoundCard>();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Log(LogLevel::kWarning, fmt::format("No sound: {}", SDL_GetError()));
  return nullptr;
}

}  // namespace engine
