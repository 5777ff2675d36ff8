/*
 * Runs the storm from its delayed start to its end and reports the players it catches. PlayStorm
 * starts a sequence that waits, switches on effects and sound, and hands the path to the animator.
 * From there the animator leads: Anim_Storm turns the collider on when a path state begins and
 * calls StopStorm near its end. The shared flag isPlay ties these together, and OnTriggerEnter
 * sends a hit without moving the player itself.
 */
#include "match/hazards/storm.h"

#include "actors/actor_controller_ex.h"
#include "actors/player_behaviour_manager.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/particles.h"
#include "engine/scene/fields.h"
#include "engine/scene/tween.h"
#include "foundation/sounds_manager.h"
#include "gamedata/global_game_settings.h"
#include "match/hazards/contact.h"
#include "net/protobuf/wire_vector.h"
#include "proto/props.pb.h"

namespace soccer {
namespace {

constexpr float kFadeTime = 1;        // seconds
constexpr float kSettleTime = 3;      // seconds
constexpr float kBlowsOutAt = 0.85f;  // of its path

// On the states of the storm's paths.
class Anim_Storm : public engine::StateBehaviour {
 public:
  void OnEnter(engine::Animator& animator, const engine::StateInfo&) override {
    storm = animator.GetObject().GetComponent<Storm>();
    // Uses up the request on entry, so that the same path number does not linger in the animator.
    animator.SetInteger("ActionType", 0);
    // A state entered after the storm was stopped leaves the collider and shadow off.
    storm->SetEnableCollider(storm->isPlay);
  }
  void OnUpdate(engine::Animator&, const engine::StateInfo& state) override {
    // Holds on each update past 85% of the path; StopStorm ignores the repeats. The false lets the
    // animation run out by itself.
    if (state.normalized_time > kBlowsOutAt) storm->StopStorm(false);
  }

 private:
  Ref<Storm> storm;
};
ENGINE_STATE_BEHAVIOUR(Anim_Storm);

bool IsKicking(const ZOR_ActorControllerEX& player) {
  using enum ENUM_ANIM;
  return player.currentActionName == pass || player.currentActionName == shooting ||
         player.preActionName == readyPass || player.preActionName == readyShoot;
}

}  // namespace

ENGINE_COMPONENT(Storm);

void Storm::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, goShadow); }

void Storm::OnCreate() {
  psArray = GetObject().GetComponentsInChildren<engine::ParticleSystem>(Hidden::kInclude);
  animator = GetObject().GetComponent<engine::Animator>();
  capsuleCollider = GetObject().GetComponent<engine::CapsuleCollider>();
  audioSource = GetObject().GetOrAddComponent<engine::AudioSource>();
  SetEnableCollider(false);
  for (const auto& particles : psArray) particles->Stop();
}

void Storm::PlayStorm(int id, float delay) { Start(SetOff(id, delay)); }

Sequence Storm::SetOff(int id, float delay) {
  // The delay is waited at least once, then again in full while another storm runs. With a delay
  // of 0.1 the check repeats every 0.1 seconds.
  do {
    co_await Seconds(delay);
  } while (isPlay);

  if (GlobalGameSettings::IsSoundsOn()) {
    SoundsManager::Instance().Play(ENUM_AUDIO_KEY::storm1, true, GetObject(), 0);
    FadeSound(1);
  }
  // Ends sequences still pending here, above all DelayStopAnim of the previous storm, whose "Stop"
  // would otherwise cut into this one.
  StopSequences();
  isPlay = true;
  for (const auto& particles : psArray) particles->Play();
  animator->Play("OrigState");
  animator->SetInteger("ActionType", id);
}

void Storm::StopStorm(bool isSetAction) {
  // Only the first call for a running storm gets through, so a late or repeated stop does not
  // restart the sound's fade.
  if (!std::exchange(isPlay, false)) return;
  for (const auto& particles : psArray) particles->Stop();
  SetEnableCollider(false);
  FadeSound(0);
  if (isSetAction) Start(DelayStopAnim(kSettleTime));
}

Sequence Storm::DelayStopAnim(float time) {
  co_await Seconds(time);
  animator->SetTrigger("Stop");
}

void Storm::SetEnableCollider(bool isEnable) {
  capsuleCollider->SetEnabled(isEnable);
  goShadow->SetActive(isEnable);
}

void Storm::FadeSound(float volume) {
  // A fade still running would go on writing the volume against the new one. The new fade starts
  // from the present volume, so there is no jump.
  engine::KillTweens(audioSource);
  engine::TweenFloat(audioSource, audioSource->volume, volume, kFadeTime,
                     [source = audioSource](float now) { source->volume = now; });
}

void Storm::OnTriggerEnter(Ref<engine::Collider> other) {
  const Ref<ZOR_ActorControllerEX> player = PlayerInPlay(other);
  // Only the device that drives the player reports him, which keeps several devices from sending
  // the same hit. Players already hit, or bracing for a hit, are passed over.
  if (!player || !player->IsDrivenHere() || player->isCurrentPropProtect ||
      player->currentActionName == ENUM_ANIM::BeHiting ||
      player->preActionName == ENUM_ANIM::ReadyHitByAttack) {
    return;
  }
  protobuf::STORM_HIT_PLAYER hit;
  hit.set_hitplayerid(player->playerID);
  hit.set_ishadball(player->HadBall());
  hit.set_hitorfalldownstate(IsKicking(*player) ? protobuf::BeHitAfterBallOut
                                                : protobuf::NoneWithoutBall);
  *hit.mutable_v3_downforward() = CommonTool::ToVector3EXWithoutY(player->Forward());
  PlayerBehaviourManager::SendCommondHitByStorm(player, hit);
}

}  // namespace soccer
