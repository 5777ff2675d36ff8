/*
 * Gives a commentator a handful of one-second clips and reads from the sound output's history
 * which of them were played, and in what order. Since a line can be dropped or made to wait while
 * another is playing, the time that each test lets pass between calls decides what is heard.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_sink.h"
#include "gamedata/match_datas.h"
#include "match/commentary_manager.h"
#include "support/test_runtime.h"

namespace soccer::test {
namespace {

using enum EnumCommentaryKey;
using Lines = std::vector<std::string>;

// A second of silence: 8-bit mono at 100 samples a second.
VoiceClip Clip(std::string name) {
  using namespace std::string_literals;
  // The s suffix keeps the zero bytes of the header; a plain C string would end at the first of
  // them.
  return MakeShared<engine::AudioClip>(
      std::move(name), "RIFF\x88\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x64\0\0\0\x64\0\0\0\1\0\x08\0"s +
                           "data\x64\0\0\0"s + std::string(100, '\x80'));
}

class Commentary : public testing::Test {
 protected:
  Commentary() {
    const auto voice = Object::Create("Voice")->AddComponent<CommentaryManager>();
    voice->listCommentaryClips = {{进球, {Clip("goal")}},
                                  {射门, {Clip("a"), Clip("b"), Clip("c")}}};
    // Only 0, 1 and 2 have clips. The null slots in the two sentences below are where the numbers
    // go.
    voice->numbers = voice->numbers2 = {Clip("0"), Clip("1"), Clip("2")};
    voice->passClips = {{{nullptr, Clip("to"), nullptr}, 1}};
    voice->scoreClips = {{{nullptr, Clip("against"), nullptr}}};
  }

  static Lines Heard() {
    Lines lines;
    for (const auto& played : engine::SoundOutput::Current().History())
      lines.push_back(played.clip);
    return lines;
  }

  // Members are constructed before the constructor's body runs, so the runtime is there when the
  // body creates its object.
  TestRuntime runtime;
};

TEST_F(Commentary, QueuesWhatMattersAndDropsTheRest) {
  CommentaryManager::PlayOneShot(进球, true);
  CommentaryManager::PlayOneShot(射门, false);
  CommentaryManager::PlayPassNumber(1);
  CommentaryManager::PlayOneShot(进球, true);
  // The first goal line lasts one second. The shot and the pass sentence came during it and are
  // dropped, while the second goal line waits its turn.
  runtime.Run(0.9);
  EXPECT_EQ(Heard(), Lines{"goal"});
  runtime.Run(3);
  EXPECT_EQ(Heard(), Lines(2, "goal"));
}

TEST_F(Commentary, NeverSaysTheSameLineTwiceRunning) {
  for (int i = 0; i < 30; ++i) {
    CommentaryManager::PlayOneShot(射门, false);
    // 1.2 seconds outlast a one-second clip, so no call is dropped and all 30 are heard.
    runtime.Run(1.2, 0.1);
  }
  const Lines lines = Heard();
  EXPECT_EQ(lines.size(), 30u);
  EXPECT_EQ(std::ranges::adjacent_find(lines), lines.end());
}

TEST_F(Commentary, FillsSentencesWithTheNumbersHeKnows) {
  // There is no clip for 3, so the whole sentence is left out and does not hold up the next one.
  CommentaryManager::PlayScoreNumber(3, 0);
  CommentaryManager::PlayScoreNumber(2, 1);
  runtime.Run(3.1);
  CommentaryManager::PlayPassNumber(0);
  runtime.Run(3.1);
  EXPECT_EQ(Heard(), (Lines{"2", "against", "1", "0", "to", "0"}));
}

TEST_F(Commentary, KeepsQuietInTraining) {
  MatchDatas::SetMatchType(protobuf::TRANNING);
  CommentaryManager::PlayOneShot(进球, true);
  CommentaryManager::PlayScoreNumber(2, 1);
  EXPECT_EQ(Heard(), Lines{});
}

}  // namespace
}  // namespace soccer::test
