/*
 * Plays sounds through one manager that is kept across scenes and owns two music sources and an
 * effect source. A key becomes a clip through a map built on creation, and the clip goes to the
 * caller's object or to the effect source. One-shots use the effect volume, while the other plays
 * load the source's clip at the background volume. The switches are static flags, and their
 * setters also enable or disable the first manager's sources.
 */
#include "foundation/sounds_manager.h"

#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "foundation/windows/ui_manager.h"
#include "gamedata/global_game_settings.h"

namespace soccer {

using engine::AudioClip;
using engine::AudioSource;

ENGINE_COMPONENT(SoundsManager);

void SoundsClips::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, clipsKey, clip); }

void SoundsManager::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, soundsClips); }

SoundsManager& SoundsManager::Instance() {
  // The first manager stays for the whole run, so it must be one with clips where there are any.
  if (!engine::InstanceSlot<SoundsManager>()) {
    if (const Ref<Object> prototype = engine::LoadTemplate(kTemplate)) Instantiate(prototype);
  }
  return engine::SingleComponent<SoundsManager>("SoundsManager");
}

void SoundsManager::OnCreate() {
  GetObject().KeepAcrossScenes();
  // Must come before the setters below: they go through Instance(), which would load the template
  // again while the slot is empty.
  if (auto& instance = engine::InstanceSlot<SoundsManager>(); !instance) instance = this;

  m_audioSouceBG = GetObject().GetOrAddComponent<AudioSource>();
  // Added outright, since GetOrAddComponent would return the first music source again and both
  // would be one.
  m_audioSouceBG2 = GetObject().AddComponent<AudioSource>();
  m_audioSouceEffect = Object::Create("SoundsEffect", GetObject())->AddComponent<AudioSource>();
  // For a key listed twice, the first entry wins.
  for (const SoundsClips& entry : soundsClips) dicSoundsClips.try_emplace(entry.clipsKey, entry);

  // The setters use the sources, so these have to exist by now.
  SetMusicOn(GlobalGameSettings::IsMusicOn());
  SetSoundsOn(GlobalGameSettings::IsSoundsOn());
}

void SoundsManager::SetMusicOn(bool isOn) {
  Instance().m_audioSouceBG->SetEnabled(isOn);
  Instance().m_audioSouceBG2->SetEnabled(isOn);
  *isMusicOn = isOn;
  ZOR_UIManager::SendMessageToAllWindow(WndMessaeID::WndMessage_开启或关闭背景音乐, {isOn});
}

void SoundsManager::SetSoundsOn(bool isOn) {
  Instance().m_audioSouceEffect->SetEnabled(isOn);
  *isSoundOn = isOn;
}

void SoundsManager::PlayOneShot(ENUM_AUDIO_KEY clipKey, Ref<Object> audioGO, float volumeScale) {
  if (!*isSoundOn || (!audioGO && !m_audioSouceEffect->Enabled())) return;
  // The scales multiply: 0.5 for all effects and 0.8 for this one play at 0.4.
  SourceOn(audioGO)->PlayOneShot(ClipOf(clipKey), *effectVolumeScale * volumeScale);
}

void SoundsManager::Play(Shared<AudioClip> clip, bool isloop, Ref<Object> audioGO,
                         float volumeScale) {
  Prepare(std::move(clip), isloop, audioGO, volumeScale)->Play();
}

Ref<AudioSource> SoundsManager::Play(ENUM_AUDIO_KEY clipKey, bool isloop, Ref<Object> audioGO,
                                     float volumeScale) {
  const Ref<AudioSource> source = Prepare(ClipOf(clipKey), isloop, audioGO, volumeScale);
  if (GlobalGameSettings::IsSoundsOn()) source->Play();
  return source;
}

// The effects setting is read after the wait, so switching effects off meanwhile keeps the sound
// from starting.
Sequence SoundsManager::PlayDelay(ENUM_AUDIO_KEY clipKey, bool isloop, Ref<Object> audioGO,
                                  float volumeScale, float delay) {
  co_await Seconds(delay);
  Play(clipKey, isloop, audioGO, volumeScale);
}

void SoundsManager::StopBG(int bgID) {
  // Any ID other than 0 means the second source.
  const Ref<AudioSource> source = bgID == 0 ? m_audioSouceBG : m_audioSouceBG2;
  source->Stop();
  source->clip = nullptr;
}

Shared<AudioClip> SoundsManager::ClipOf(ENUM_AUDIO_KEY key) const {
  if (const auto found = dicSoundsClips.find(key); found != dicSoundsClips.end()) {
    return found->second.clip;
  }
  // A manager with no clips at all is a silent game, not a gap in the list.
  if (!soundsClips.empty()) engine::ReportMissing("sound", EnumName(key));
  return nullptr;
}

Ref<AudioSource> SoundsManager::SourceOn(const Ref<Object>& object) const {
  return object ? object->GetOrAddComponent<AudioSource>() : m_audioSouceEffect;
}

// Overwrites the source's loop, volume and clip. Without an object that is the shared effect
// source, so a later call replaces an earlier one's setup.
Ref<AudioSource> SoundsManager::Prepare(Shared<AudioClip> clip, bool loop,
                                        const Ref<Object>& object, float volume_scale) const {
  const Ref<AudioSource> source = SourceOn(object);
  source->loop = loop;
  source->volume = *bgVolumeScale * volume_scale;
  source->clip = std::move(clip);
  return source;
}

}  // namespace soccer
