/*
 * Checks that a source's playing time follows the clip even with no sink attached, what a sink is
 * told about looping and one-shot voices, and that the real card gives each voice a channel. The
 * middle test reads its results from a map in the fake sink, keyed by voice number.
 */
#include <map>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/scene/object.h"
#include "support/sounds.h"
#include "support/test_runtime.h"

namespace engine {
namespace {

using soccer::test::SilentWav;
using soccer::test::TestRuntime;

class FakeSink : public SoundSink {
 public:
  void Start(VoiceId voice, const AudioClip&, VoiceMix mix, bool) override { voices[voice] = mix; }
  // A voice has to be started before it is adjusted, since at() throws for an unknown one.
  // Stopping an unknown voice does nothing.
  void Adjust(VoiceId voice, VoiceMix mix) override { voices.at(voice) = mix; }
  void Stop(VoiceId voice) override { voices.erase(voice); }
  void Update() override {}

  std::map<VoiceId, VoiceMix> voices;
};

Ref<AudioSource> SourceWithClip(float seconds) {
  const Ref<AudioSource> source = Object::Create("Source")->AddComponent<AudioSource>();
  source->clip = MakeShared<AudioClip>("clip", SilentWav(seconds));
  return source;
}

TEST(AudioSource, PlaysForTheClipsLengthWithoutADeviceAndWhilePaused) {
  TestRuntime runtime;
  // A time scale of zero must not hold the clip back: it still plays at 0.45 s and has ended by
  // 0.55 s.
  Time().SetScale(0);
  const Ref<AudioSource> source = SourceWithClip(0.5f);
  source->Play();
  runtime.Run(0.45);
  EXPECT_TRUE(source->IsPlaying());
  runtime.Run(0.1);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_THROW(AudioClip("cut", SilentWav(1).substr(0, 30)), std::invalid_argument);
}

TEST(AudioSource, ALoopFollowsTheVolumeAndEndsWithItsObjectWhileOneShotsRingOut) {
  // Declared before the runtime, so the attached sink outlives it.
  FakeSink sink;
  TestRuntime runtime;
  SoundOutput::Current().Attach(&sink);
  const Ref<AudioSource> source = SourceWithClip(1);
  source->loop = true;
  source->Play();
  source->PlayOneShot(source->clip, 0.5f);
  source->volume = 0.5f;
  runtime.RunFrames(1);
  EXPECT_EQ(sink.voices.at(1).volume, 0.5f);
  // The one-shot's own 0.5 is multiplied by the source's new volume, 0.5, giving 0.25.
  EXPECT_EQ(sink.voices.at(2).volume, 0.25f);

  DestroyNow(source->GetObject());
  EXPECT_FALSE(sink.voices.contains(1));
  EXPECT_TRUE(sink.voices.contains(2));
}

TEST(SoundCard, MixesVoicesOnChannelsOfTheirOwn) {
  const std::unique_ptr<SoundSink> card = OpenSoundCard();
  ASSERT_TRUE(card);
  const AudioClip clip("clip", SilentWav(1));
  card->Start(1, clip, {}, true);
  card->Start(2, clip, {.volume = 0}, true);
  // Counts playing channels, so the voice at zero volume still takes one.
  EXPECT_EQ(Mix_Playing(-1), 2);
  card->Stop(2);
  EXPECT_EQ(Mix_Playing(-1), 1);
}

}  // namespace
}  // namespace engine
