/*
 * Gives the stadium its crowd noise, shows or hides its parts and shuffles its spectators. The
 * murmur and the roar start as loops, the roar at zero volume, and attacks then only fade the roar
 * up and down. Chants and groans are picked at random and share one object. Every sound first
 * passes the same test of the sound setting, read at creation, and of the match type.
 */
#include "match/pitch/ground.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/tween.h"
#include "foundation/sounds_manager.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/match_datas.h"
#include "match/pitch/soccer_field.h"

namespace soccer {
namespace {

constexpr float kMurmur = 0.2f;  // of the crowd's full voice

Ref<engine::AudioSource> SourceOn(Ref<Object> object) {
  return object->GetOrAddComponent<engine::AudioSource>();
}

void PlayOnce(const Shared<engine::AudioClip>& clip, Ref<Object> at, float volume) {
  if (clip) SoundsManager::Instance().Play(clip, false, at, volume);
}

void Fade(Ref<engine::AudioSource> source, float volume, float seconds) {
  // An older fade has to go first, or two tweens would write the same volume in turn.
  engine::KillTweens(source);
  engine::TweenFloat(source, source->volume, volume, seconds,
                     [source](float now) { source->volume = now; });
}

}  // namespace

ENGINE_COMPONENT(Ground);

Ground& Ground::Instance() { return *Existing(); }
Ref<Ground> Ground::Existing() { return engine::InstanceSlot<Ground>(); }

void Ground::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, groundCamera, go_ForBallEffect, go_audioOffence, go_audioChant, noiceSounds,
                ac_offence, ac_kickOff, ac_chants, ac_surpriseNoGoal, noiceVolume);
}

void Ground::OnCreate() {
  engine::InstanceSlot<Ground>() = this;
  isSoundOn = GlobalGameSettings::IsSoundsOn();
}

// Not at creation: the objects that carry the sound may not be running by then.
void Ground::OnStart() {
  if (!IsAudible()) return;
  if (noiceSounds)
    SoundsManager::Instance().Play(noiceSounds, true, GetObject(), noiceVolume * kMurmur);
  // Starts the roar unheard, because the fades change only the volume of its source and do not
  // start a clip.
  if (ac_offence) SoundsManager::Instance().Play(ac_offence, true, go_audioOffence, 0);
}

bool Ground::IsAudible() const {
  return isSoundOn && MatchDatas::Instance().matchType != protobuf::TRANNING;
}

void Ground::SetIsShowGroundCamera(bool isShow) { groundCamera->SetActive(isShow); }

void Ground::SetEnableGameObjectForEffectBall(bool isShow) {
  for (const Ref<Object>& object : go_ForBallEffect) object->SetActive(isShow);
}

void Ground::PlayAudioUpOffence(float seconds) {
  if (!IsAudible()) return;
  const Ref<engine::AudioSource> roar = SourceOn(go_audioOffence);
  // A call at full volume does nothing; one during a rise starts a new fade from the volume
  // reached so far.
  if (roar->volume != noiceVolume) Fade(roar, noiceVolume, seconds);
}

void Ground::PlayAudioDownOffence(float seconds) {
  if (!IsAudible()) return;
  const Ref<engine::AudioSource> roar = SourceOn(go_audioOffence);
  // The equality holds only after a finished rise, so a call made halfway up is dropped and the
  // roar goes on rising.
  if (roar->volume == noiceVolume) Fade(roar, 0, seconds);
}

void Ground::PlayChant() {
  // Groans play on this object too, so one test covers both.
  if (!IsAudible() || ac_chants.empty() || SourceOn(go_audioChant)->IsPlaying()) return;
  PlayOnce(DecorRandom().Pick(ac_chants), go_audioChant, noiceVolume);
}

void Ground::PlaySurpriseNoGoal() {
  if (!IsAudible() || ac_surpriseNoGoal.empty()) return;
  PlayOnce(DecorRandom().Pick(ac_surpriseNoGoal), go_audioChant, noiceVolume);
}

void Ground::PlayKickOffSound() {
  if (IsAudible()) PlayOnce(ac_kickOff, SoccerField::Instance().GetObject(), 1);
}

ENGINE_COMPONENT(AudienceSort);

void AudienceSort::OnStart() {
  const std::vector<Ref<Object>> figures = GetObject().Children();
  const int count = static_cast<int>(figures.size());
  // Each figure swaps with a later one, so with two or more none keeps its first seat. If A, B and
  // C sit in 1, 2 and 3 and C is picked both times, they end in 3, 1 and 2. A lone figure or an
  // empty parent skips the loop.
  for (int i = 0; i + 1 < count; ++i) {
    Object& other = *figures.at(DecorRandom().Range(i + 1, count));
    const Vec3 seat = figures.at(i)->LocalPosition();
    figures.at(i)->SetLocalPosition(other.LocalPosition());
    other.SetLocalPosition(seat);
  }
}

}  // namespace soccer
