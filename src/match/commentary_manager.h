#pragma once

#include <span>
#include <vector>

#include "foundation/vocabulary.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace soccer {

// clang-format off
ENGINE_ENUM(EnumCommentaryKey,
  比赛开场白 = 0,         // the match opens
  进球 = 1,               // goal
  射门 = 2,               // shot
  球中门柱 = 3,           // off the post
  守门员扑到球 = 4,       // the keeper catches
  守门员扑出球 = 5,       // the keeper parries
  断球 = 6,               // ball won
  球出界 = 7,             // out over the touch line
  球被射出底线 = 8,       // shot wide
  角球 = 9,               // corner
  球门球 = 10,            // goal kick
  下半场开始 = 11,        // the second half starts
  加时赛开始 = 12,        // extra time starts
  比赛结束 = 13,          // match over
  获得冠军 = 14,          // champions
  中场时间到 = 15,        // half time
  全场时间到进加时 = 16,  // on to extra time
  加时绝杀获胜 = 17,      // won in extra time
  加时被绝杀 = 18,        // lost in extra time
  大脚开球 = 19           // a long goal kick
);
// clang-format on

using VoiceClip = Shared<engine::AudioClip>;

// The lines for one event.
struct CommentaryClips {
  void DescribeFields(FieldList& fields);

  EnumCommentaryKey clipsKey{};
  std::vector<VoiceClip> clip;
  int i_lastIndex = -1;
};

// A sentence about a pass. An empty entry stands for the shirt number.
struct PassClips {
  void DescribeFields(FieldList& fields);

  std::vector<VoiceClip> passGroup;
  int rateCount = 0;  // its weight in the draw
};

// A sentence that gives the score. Its first two empty entries stand for the two numbers.
struct ScoreClips {
  void DescribeFields(FieldList& fields);

  std::vector<VoiceClip> scoreGroup;
};

// The commentator of the running match. He never talks over himself, and keeps quiet in training.
// The static operations do nothing when there is no commentator.
class CommentaryManager : public Component {
 public:
  static Ref<CommentaryManager> Existing();
  // Loads the voice of the user's language; it goes with the match.
  static void InitCommentary();
  // Speaks a line for the event. While another is playing, `isCanInterrupt` queues it; otherwise
  // it is dropped.
  static void PlayOneShot(EnumCommentaryKey clipKey, bool isCanInterrupt);
  // Names the receiver of a pass by his shirt number.
  static void PlayPassNumber(int playerNum);
  static void PlayScoreNumber(int score1, int score2);

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  std::vector<CommentaryClips> listCommentaryClips;  // the first list of an event holds
  std::vector<VoiceClip> numbers;                    // scores, by value
  std::vector<VoiceClip> numbers2;                   // shirt numbers, by value
  std::vector<PassClips> passClips;
  std::vector<ScoreClips> scoreClips;

  bool isOpenCommentary = false;  // off, he still keeps his timing but is not heard
  Ref<engine::AudioSource> audioSource;
  VoiceClip currentClip;
  EnumCommentaryKey currentCommentaryKey{};  // the event last asked for
  float f_lastEndCommentaryTime = 0;         // scaled time at which he falls silent

 private:
  CommentaryClips* LinesFor(EnumCommentaryKey key);
  bool IsSpeaking() const;
  const PassClips& DrawPassSentence() const;
  void SpeakCurrentEvent();
  void SpeakSentence(const std::vector<VoiceClip>& sentence, std::span<const VoiceClip> fillers);
  void Say(const VoiceClip& clip);
};

}  // namespace soccer
