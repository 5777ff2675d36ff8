#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include "engine/core/resources.h"
#include "engine/scene/template.h"
#include "foundation/sounds_manager.h"
#include "match/commentary_manager.h"
#include "support/test_runtime.h"

namespace soccer::test {
namespace {

float PeakOf(const std::string& file) {
  OggVorbis_File sound;
  if (ov_fopen((engine::Resources::PackedFolder() / file).c_str(), &sound) != 0) return 0;
  float peak = 0;
  float** channels = nullptr;
  for (long count; (count = ov_read_float(&sound, &channels, 4096, nullptr)) > 0;) {
    for (int channel = 0; channel < ov_info(&sound, -1)->channels; ++channel) {
      for (long i = 0; i < count; ++i) peak = std::max(peak, std::abs(channels[channel][i]));
    }
  }
  ov_clear(&sound);
  return peak;
}

TEST(SoundContent, NoClipIsSilentOrClipped) {
  TestRuntime runtime;
  int clips = 0;
  for (const std::string& file : engine::Resources::Instance().List("AssetToBundle/Audio")) {
    if (!file.ends_with(".ogg")) continue;
    const float peak = PeakOf(file);
    EXPECT_TRUE(peak > 0.1f && peak < 1) << file << " peaks at " << peak;
    ++clips;
  }
  EXPECT_GT(clips, 0);
}

TEST(SoundContent, EveryKeyEventAndPieceHasAClip) {
  TestRuntime runtime;
  for (const ENUM_AUDIO_KEY key : engine::EnumValues<ENUM_AUDIO_KEY>()) {
    EXPECT_GT(SoundsManager::Instance().dicSoundsClips[key].clip->Length(), 0.02f) << EnumName(key);
  }
  for (int piece = 0; piece < 6; ++piece) {
    EXPECT_GT(engine::AudioClip::Load(fmt::format("AssetToBundle/Audio/BG/BG{}", piece))->Length(),
              30);
  }
  for (const std::string language : {"EN", "CN", "JP"}) {
    const auto voice = engine::LoadTemplate("AssetToBundle/Audio/CommentaryManager" + language)
                           ->GetComponent<CommentaryManager>();
    for (const EnumCommentaryKey event : engine::EnumValues<EnumCommentaryKey>()) {
      EXPECT_EQ(std::ranges::count(voice->listCommentaryClips, event, &CommentaryClips::clipsKey),
                1)
          << language << EnumName(event);
    }
    EXPECT_EQ(voice->numbers2.size(), 100u);
    for (const PassClips& sentence : voice->passClips) {
      EXPECT_EQ(std::ranges::count(sentence.passGroup, VoiceClip()), 1) << language;
    }
    for (const ScoreClips& sentence : voice->scoreClips) {
      EXPECT_EQ(std::ranges::count(sentence.scoreGroup, VoiceClip()), 2) << language;
    }
  }
}

}  // namespace
}  // namespace soccer::test
