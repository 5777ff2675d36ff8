/*
 * Turns match events, passes and scores into speech on a single audio source. A request finds the
 * commentator through the instance slot that OnCreate fills, draws a line or sentence at random,
 * and hands it to SpeakSentence, which plays the first clip at once and the others by timed
 * callbacks. Whether he is speaking is judged by f_lastEndCommentaryTime alone, not by asking the
 * audio source, so whatever starts speech has to go through SpeakSentence to keep that time right.
 */
#include "match/commentary_manager.h"

#include <algorithm>

#include "ball/match_ball.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "foundation/vorm_debug.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/match_datas.h"
#include "match/match_manager.h"

namespace soccer {
namespace {

const char* VoiceOf(LocalizationType language) {
  switch (language) {
    case LocalizationType::ZHS:
    case LocalizationType::ZHT:
      return "AssetToBundle/Audio/CommentaryManagerCN";
    case LocalizationType::JP:
      return "AssetToBundle/Audio/CommentaryManagerJP";
    default:
      return "AssetToBundle/Audio/CommentaryManagerEN";
  }
}

bool IsTraining() { return MatchDatas::Instance().matchType == protobuf::TRANNING; }

// A number without a clip gives an empty one, and both callers then say nothing. With 11 clips, 10
// is the highest number that can be spoken.
VoiceClip Numeral(const std::vector<VoiceClip>& clips, int number) {
  return number >= 0 && number < std::ssize(clips) ? clips.at(number) : nullptr;
}

}  // namespace

ENGINE_COMPONENT(CommentaryManager);

void CommentaryClips::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, clipsKey, clip); }
void PassClips::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, passGroup, rateCount); }
void ScoreClips::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, scoreGroup); }

void CommentaryManager::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, listCommentaryClips, numbers, numbers2, passClips, scoreClips);
}

Ref<CommentaryManager> CommentaryManager::Existing() {
  return engine::InstanceSlot<CommentaryManager>();
}

void CommentaryManager::InitCommentary() {
  // A match does well enough without him.
  if (const Ref<Object> voice = engine::LoadTemplate(VoiceOf(GlobalGameSettings::LanguageType()))) {
    Instantiate(voice, MatchManager::Instance().Root());
  }
}

void CommentaryManager::OnCreate() {
  engine::InstanceSlot<CommentaryManager>() = this;
  isOpenCommentary = GlobalGameSettings::IsCommentaryOn();
  audioSource = GetObject().GetOrAddComponent<engine::AudioSource>();
  audioSource->SetEnabled(isOpenCommentary);
}

void CommentaryManager::PlayOneShot(EnumCommentaryKey clipKey, bool isCanInterrupt) {
  // Only the log needs a ball; the line is spoken without one.
  if (const auto match = MatchManager::Existing(); match && match->ballBase) {
    VormDebug::Log("PlayOneShot{}  {}", EnumName(clipKey),
                   protobuf::Enum_BallState_Name(match->ballBase->BallState));
  }
  const Ref<CommentaryManager> self = Existing();
  // SpeakCurrentEvent uses the result of LinesFor untested, so an event without lines must never
  // become the current one.
  if (!self || !self->LinesFor(clipKey)) return;

  // Stored before the speaking test, so even a request that is dropped replaces the event that a
  // queued callback will speak.
  self->currentCommentaryKey = clipKey;
  if (!self->IsSpeaking()) return self->SpeakCurrentEvent();
  if (isCanInterrupt) {
    // Waits out the rest of the running speech. The callback reads the key when it fires, not now.
    self->CallAfter(self->f_lastEndCommentaryTime - Time().Now(),
                    [self] { self->SpeakCurrentEvent(); });
  }
}

void CommentaryManager::PlayPassNumber(int playerNum) {
  const Ref<CommentaryManager> self = Existing();
  // DrawPassSentence needs at least one sentence, since it falls back to the first.
  if (!self || IsTraining() || self->IsSpeaking() || self->passClips.empty()) return;
  const VoiceClip shirt = Numeral(self->numbers2, playerNum);
  if (!shirt) return;
  // Every gap of a pass sentence is the receiver's number.
  const std::vector<VoiceClip>& sentence = self->DrawPassSentence().passGroup;
  // One copy for each gap: a sentence with two gaps and shirt 7 gets two clips of 7.
  const std::vector<VoiceClip> fillers(std::ranges::count(sentence, nullptr), shirt);
  self->SpeakSentence(sentence, fillers);
}

void CommentaryManager::PlayScoreNumber(int score1, int score2) {
  const Ref<CommentaryManager> self = Existing();
  if (!self || IsTraining() || self->IsSpeaking() || self->scoreClips.empty()) return;
  // Both numbers need a clip, or half a score would be read out.
  const VoiceClip score[] = {Numeral(self->numbers, score1), Numeral(self->numbers, score2)};
  if (score[0] && score[1])
    self->SpeakSentence(DecorRandom().Pick(self->scoreClips).scoreGroup, score);
}

CommentaryClips* CommentaryManager::LinesFor(EnumCommentaryKey key) {
  const auto found = std::ranges::find(listCommentaryClips, key, &CommentaryClips::clipsKey);
  // A list without clips counts as missing, which keeps the remainder in SpeakCurrentEvent from
  // dividing by zero.
  return found == listCommentaryClips.end() || found->clip.empty() ? nullptr : &*found;
}

bool CommentaryManager::IsSpeaking() const { return Time().Now() < f_lastEndCommentaryTime; }

const PassClips& CommentaryManager::DrawPassSentence() const {
  int weight = 0;
  for (const PassClips& sentence : passClips) weight += sentence.rateCount;
  // With weights 2 and 3, a draw of 2 drops to 0 and takes the first sentence; a draw of 3 drops
  // to 1, then to -2, and takes the second. If all weights are 0, the first is taken.
  int draw = DecorRandom().Range(0, weight + 1);
  for (const PassClips& sentence : passClips) {
    draw -= sentence.rateCount;
    if (draw <= 0) return sentence;
  }
  return passClips.front();
}

void CommentaryManager::SpeakCurrentEvent() {
  if (IsTraining()) return;
  CommentaryClips& lines = *LinesFor(currentCommentaryKey);
  const int count = static_cast<int>(lines.clip.size());
  int index = DecorRandom().Range(0, count);
  // Avoids the same line twice running: with three lines, drawing 2 after 2 gives 0. A single line
  // has to repeat, and the initial -1 matches no draw.
  if (index == lines.i_lastIndex) index = (index + 1) % count;
  lines.i_lastIndex = index;
  SpeakSentence({lines.clip.at(index)}, {});
}

void CommentaryManager::SpeakSentence(const std::vector<VoiceClip>& sentence,
                                      std::span<const VoiceClip> fillers) {
  // Clips of 1, 0.5 and 1.2 seconds start at 0, 1 and 1.5, and the speech ends at 2.7.
  float offset = 0;
  size_t filled = 0;
  for (VoiceClip word : sentence) {
    if (!word && filled < fillers.size()) word = fillers[filled++];
    // A gap left over when the fillers run out is skipped and takes no time.
    if (!word) continue;
    if (offset == 0) {
      Say(word);
    } else {
      // The word is captured by value because the loop variable is gone when the callback runs.
      CallAfter(offset, [this, word] { Say(word); });
    }
    offset += word->Length();
  }
  // When no word was spoken this is the present moment, so he counts as silent at once.
  f_lastEndCommentaryTime = Time().Now() + offset;
}

void CommentaryManager::Say(const VoiceClip& clip) {
  currentClip = audioSource->clip = clip;
  audioSource->Play();
}

}  // namespace soccer
