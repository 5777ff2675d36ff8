// The launcher's own object is what flies; the saucer rides on it.

#include "actors/actor_controller_ex.h"
#include "actors/player_behaviour_manager.h"
#include "ball/match_ball.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "match/match_cues.h"
#include "match/match_manager.h"
#include "match/props/attack_prop_team_manager.h"
#include "match/props/launchers.h"

namespace soccer {
namespace {

// Metres.
constexpr float kArrivalHeight = 7;
constexpr float kHoverHeight = 5.5f;
constexpr float kDepartureHeight = 8;
// The hull bobs this far above and below the launcher's object.
constexpr float kBob = 0.3f;
constexpr float kBeamFoot = 0.1f;
constexpr float kBoltFoot = 0.2f;

// Degrees a second.
constexpr float kSpin = 360;
constexpr float kBeamSpin = 200;

// Seconds: it strikes no sooner than this after its launch, and no later than this before its end.
constexpr float kCharge = 2;
constexpr float kLastChance = 1;

constexpr int kStruckByLightning = 4000;

// The match clock, on which the end time of a launch is also measured.
float Now() { return MatchManager::Instance().Now(); }
Vec3 BallPosition() { return MatchManager::Instance().ballBase->GetObject().Position(); }

}  // namespace

ENGINE_COMPONENT(UFOBody);

void UFOBody::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, go_body, go_RedLight, go_BlueLight, redMat, blueMat);
}

// Runs once for each saucer, because the beam of the other colour is destroyed for good.
void UFOBody::SetIsRedTeam(bool isRed) {
  if (const auto hull = go_body->GetComponentInChildren<engine::Renderer>(Hidden::kInclude)) {
    hull->SetMaterial(isRed ? redMat : blueMat);
  }
  go_light = isRed ? go_RedLight : go_BlueLight;
  DestroyNow(isRed ? go_BlueLight : go_RedLight);
  if (const auto beam = go_light->GetComponentInChildren<engine::Renderer>(Hidden::kInclude)) {
    // Without a renderer on the beam lightMat stays empty, and UpdateLightColor then does nothing.
    lightMat = beam->OwnMaterial();
  }
}

void UFOBody::UpdateLightColor(float alpha) {
  if (lightMat) lightMat->SetColor("_TintColor", engine::colors::kWhite.WithAlpha(alpha));
}

void UFOBody::UpdateLightLaunch() {
  go_light->Rotate(kUp * kBeamSpin * Time().Delta());
  UpdateLightWaitting();
}

void UFOBody::UpdateLightWaitting() {
  // The height is set in world space every frame, because the saucer that carries the beam sinks
  // and bobs.
  go_light->SetPosition(WithY(go_light->Position(), kBeamFoot));
}

void LaunchPropManagerUFOThunder::InitPropElements() {
  FillPool("NotToBundle/AttackPropElements/Pr_thunderElement", kBolts);
  go_UFOThunder = SpawnInMatch("NotToBundle/AttackPropElements/UFOThunder", GetObject());
  ufoBody = go_UFOThunder->GetComponent<UFOBody>();
  ufoBody->SetIsRedTeam(isRedTeam);
  go_UFOThunder->SetActive(false);
}

void LaunchPropManagerUFOThunder::LaunchElements(const protobuf::PropLaunchInfoBase& launch) {
  m_launchPlayer = MatchManager::Instance().Player(launch.l_launchplayerid());
  m_propAllMananger->Spend(protobuf::THUNDER);
  // Must come before the beam is scaled, since GerRangeRate reads the range from this copy.
  infoBase = launch;
  f_launchUFOTime = Now();
  isSendHitMessage = false;
  moveState = protobuf::LAUNCH;

  go_UFOThunder->SetActive(true);
  ufoBody->go_light->SetActive(true);
  ufoBody->go_light->SetLocalScale({GerRangeRate(), 1, GerRangeRate()});
  GetObject().SetPosition(WithY(m_launchPlayer->Position(), kArrivalHeight));
  // The approach heads for where the ball was at launch. Only Hover goes on tracking it.
  vec3_target = WithY(BallPosition(), kHoverHeight);
  f_targetLocalY = kBob;
  PlaySound(ENUM_AUDIO_KEY::道具UFO发射, GetObject());
}

// The beam is drawn for a range of 6 m.
float LaunchPropManagerUFOThunder::GerRangeRate() const {
  // Each metre over or under 6 changes the width by a fifth: a range of 6 gives 1, and 8 gives
  // 1.4. A range of 0 falls back to 1.2.
  return infoBase.f_range() == 0 ? 1.2f : (infoBase.f_range() - 6) * 0.2f + 1;
}

void LaunchPropManagerUFOThunder::OnUpdate() {
  switch (moveState) {
    case protobuf::LAUNCH:
      if (Fly()) moveState = protobuf::WAITTING;
      Glow();
      ufoBody->UpdateLightLaunch();
      break;
    case protobuf::WAITTING:
      Hover();
      Glow();
      ufoBody->UpdateLightWaitting();
      if (Now() > infoBase.f_destorytime()) PlayDestroyUFO();
      // Still runs in the frame in which time ran out, so an unsent strike goes out even if one
      // long frame skipped the whole last second.
      CheckHitPlayer();
      break;
    case protobuf::DESTROY:
      // The saucer stays visible until it has climbed to its departure point, and only then
      // becomes free.
      if (!Fly()) break;
      go_UFOThunder->SetActive(false);
      moveState = protobuf::FREEZE;
      break;
    default:
      break;
  }
}

bool LaunchPropManagerUFOThunder::Fly() {
  Object& craft = GetObject();
  craft.Rotate(kUp * kSpin * Time().Delta());
  craft.SetPosition(MoveTowards(craft.Position(), vec3_target, f_moveSpeed * Time().Delta()));
  return Near(craft.Position(), vec3_target);
}

// Two motions are combined: the hull bobs in local space while the launcher's object chases the
// ball. At one metre a second the swing from 0.3 to -0.3 takes 0.6 s, and each end reached flips
// the target.
void LaunchPropManagerUFOThunder::Hover() {
  const float height =
      MoveTowards(go_UFOThunder->LocalPosition().y, f_targetLocalY, Time().Delta());
  go_UFOThunder->SetLocalPosition(kUp * height);
  if (height == f_targetLocalY) f_targetLocalY = -f_targetLocalY;
  // Keeping the craft's present height makes the chase purely horizontal.
  vec3_target = WithY(BallPosition(), GetObject().Position().y);
  Fly();
}

void LaunchPropManagerUFOThunder::Glow() {
  // The beam brightens from 0 to 0.5 over the saucer's life: launched at 10 s and ending at 20 s,
  // it has an alpha of 0.25 at 15 s.
  ufoBody->UpdateLightColor(engine::InverseLerp(f_launchUFOTime, infoBase.f_destorytime(), Now()) *
                            0.5f);
}

// Looks for victims each frame until one strike has been sent, and only on the device that drives
// the launching player, so the others do not report it too. For a launch at 10 s that ends at 20
// s, the search opens after 12 s and the last chance comes after 19 s. If the launch is short, the
// last chance overrides the charge time.
void LaunchPropManagerUFOThunder::CheckHitPlayer() {
  if (isSendHitMessage || !m_launchPlayer->IsDrivenHere()) return;
  const bool isLastChance = Now() > infoBase.f_destorytime() - kLastChance;
  if (!isLastChance && Now() <= f_launchUFOTime + kCharge) return;

  protobuf::THUNDER_HIT_PLAYERS strike;
  for (const auto& player : MatchManager::Instance().PlayersOf(!isRedTeam)) {
    // Height is left out, or the hovering saucer's own altitude would count against the range.
    const Vec3 offset = Flat(player->Position() - GetObject().Position());
    if (SqrLength(offset) >= Square(infoBase.f_range())) continue;
    protobuf::BANANA_THUNDER_HIT_PLAYER& hit = *strike.add_listhitplayers();
    hit = DescribeFall(player);
    // Has to follow the assignment above, which replaces the whole message.
    hit.set_actionid(kStruckByLightning);
  }
  strike.set_ishitnothing(strike.listhitplayers().empty());
  // An empty beam is not reported while there is time to catch someone. At the last chance it is
  // sent anyway, marked as having hit nothing.
  if (strike.ishitnothing() && !isLastChance) return;

  strike.set_l_launchplayerid(m_launchPlayer->playerID);
  isSendHitMessage = true;
  PlayerBehaviourManager::SendCommondHitByThunder(strike);
}

void LaunchPropManagerUFOThunder::ThunderHit(int index,
                                             const protobuf::BANANA_THUNDER_HIT_PLAYER& hit) {
  if (index < 0 || index >= kBolts) return;
  const MatchManager& match = MatchManager::Instance();
  const Vec3 victim = match.Player(hit.l_hitplayerid())->Position();
  // The first bolt sends the saucer away. For further bolts of the same strike this does nothing,
  // because it is already leaving.
  PlayDestroyUFO();
  auto& bolt = ElementAt<AttackPropElement_Thunder>(index);
  // The bolt leaves the launcher's object for the match root, so that it stays with its victim
  // while the saucer flies off.
  bolt.GetObject().SetParent(match.Root());
  bolt.GetObject().SetPosition(WithY(victim, kBoltFoot));
  bolt.GetObject().LookAt(ufoBody->go_body->Position());
  PlaySound(ENUM_AUDIO_KEY::道具点发射, GetObject());
  bolt.LaunchElement(hit, ufoBody->go_body);
}

void LaunchPropManagerUFOThunder::DestroyPropByDeadTime() { PlayDestroyUFO(); }

void LaunchPropManagerUFOThunder::PlayDestroyUFO() {
  // An idle saucer must not be sent flying by a stoppage, and one that is leaving keeps its first
  // target instead of climbing again.
  if (moveState == protobuf::FREEZE || moveState == protobuf::DESTROY) return;
  moveState = protobuf::DESTROY;
  ufoBody->go_light->SetActive(false);
  vec3_target = WithY(GetObject().Position(), kDepartureHeight);
}

}  // namespace soccer
