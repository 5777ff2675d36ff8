/*
 * Arms a mine, works out on this device whom and what its blast would throw, and sends that result
 * as one message. SetLandMine opens a round and resets the flags. A player's touch leads through
 * OnTriggerEnter to CheckSendExplosion, which only reports: nobody is moved there and the mine
 * stays armed. PlayExplossionEffect shows the blast and disarms the mine, and the next SetLandMine
 * makes it ready again.
 */
#include "match/hazards/land_mine.h"

#include "actors/actor_controller_ex.h"
#include "actors/player_behaviour_manager.h"
#include "ball/match_ball.h"
#include "engine/render/particles.h"
#include "engine/scene/fields.h"
#include "match/hazards/contact.h"
#include "match/match_cues.h"
#include "match/match_manager.h"
#include "match/pitch/soccer_field.h"
#include "net/protobuf/wire_vector.h"
#include "proto/props.pb.h"

namespace soccer {
namespace {

using CommonTool::ToVector3EX;

constexpr float kBlastRadius = 4;
constexpr float kBlastLag = 0.01f;  // seconds for each square metre of distance
constexpr float kHighestBallThrown = 1;
constexpr float kPlayerSpeed = 10;
constexpr float kBallSpeed = 4;
constexpr int kThrownBackwards = 101;
constexpr int kThrownForwards = 102;

void ThrowPlayer(protobuf::LANDMIN_HIT_PLAYER_INFO& thrown, ZOR_ActorControllerEX& player,
                 Vec3 away) {
  player.SetPreActionName(ENUM_ANIM::ReadyHitByAttack);
  // The animation depends on whether the push agrees with the way he faces. Facing (0, 0, 1) and
  // pushed along (0, 0, 1) gives 1, so forwards; a push exactly from the side gives 0 and counts
  // as backwards.
  thrown.set_actionid(Dot(away, player.Forward()) > 0 ? kThrownForwards : kThrownBackwards);
  *thrown.mutable_v3_pos() = ToVector3EX(player.Position());
  *thrown.mutable_v3_forward() = ToVector3EX(player.Forward());
  *thrown.mutable_v3_speedbyexplosion() = ToVector3EX(away * kPlayerSpeed);
}

// The direction is flattened before it is scaled, so the ball's ground speed is kBallSpeed at
// whatever height it lies; `upwards` alone sets the lift.
void ThrowBall(protobuf::LANDMIN_HIT_PARAM& blast, Vec3 mine, Vec3 ball, float upwards) {
  blast.set_ishadball(true);
  *blast.mutable_v3_ballpos() = ToVector3EX(ball);
  *blast.mutable_v3_velocity() =
      ToVector3EX(WithY(Normalized(Flat(ball - mine)) * kBallSpeed, upwards));
}

}  // namespace

ENGINE_COMPONENT(LandMine);

void LandMine::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, go_landmine); }

void LandMine::OnCreate() {
  psExplosions = GetObject().GetComponentsInChildren<engine::ParticleSystem>(Hidden::kInclude);
  collider = GetObject().GetComponent<engine::Collider>();
  go_landmine->SetActive(false);
  collider->SetEnabled(false);
}

void LandMine::SetLandMine(int id, Vec3 position) {
  landMineID = id;
  GetObject().SetPosition(position);
  go_landmine->SetActive(true);
  collider->SetEnabled(true);
  isCanExplosion = true;
  // Without this reset CheckSendExplosion would stay silent for the new mine.
  isSendMessageExplosion = false;
}

Vec3 LandMine::GetRandomPos() {
  const std::vector<Ref<PosPoint>>& grid = SoccerField::Instance().listPosPoint;
  return grid.at(GameRandom().Range(0, static_cast<int>(grid.size()) - 1))->Position();
}

void LandMine::OnTriggerEnter(Ref<engine::Collider> other) {
  const Ref<ZOR_ActorControllerEX> player = PlayerInPlay(other);
  if (!player || player->currentActionName == ENUM_ANIM::jumpWithBall) return;
  // A replay has its blast on record, and players braced for one that never comes would freeze.
  if (MatchManager::Instance().recordReplayManager.IsReplayGame) return;
  CheckSendExplosion(player->playerID);
}

void LandMine::CheckSendExplosion(uint64_t playerID) {
  // Tests and sets the flag in one step, so a second player who steps in before the mine is
  // disarmed sends no second blast.
  if (std::exchange(isSendMessageExplosion, true)) return;
  const MatchManager& match = MatchManager::Instance();
  const Vec3 mine = GetObject().Position();
  const Vec3 ball = match.ballBase->GetObject().Position();

  protobuf::LANDMIN_HIT_PARAM blast;
  blast.set_l_touchlandminplayer(playerID);
  for (const auto& [id, player] : match.dicPlayerAnimControl) {
    const Vec3 offset = Flat(player->Position() - mine);
    // Compares squares to spare a root: the limit is 16, and a player exactly 4 away is out of
    // reach.
    if (SqrLength(offset) >= Square(kBlastRadius) || IsTakingRestart(*player)) continue;
    protobuf::LANDMIN_HIT_PLAYER_INFO& caught = *blast.add_playerinfo();
    caught.set_l_hitplayerid(id);
    // The blast travels outwards: a player 3 away is hit 0.09 seconds from now, one 1 away after
    // 0.01.
    caught.set_f_hittime(match.Now() + SqrLength(offset) * kBlastLag);
    caught.set_isprotectshield(player->isCurrentPropProtect);
    // A shielded player is still listed, with his time and the shield flag, but gets no throw
    // data.
    if (player->isCurrentPropProtect) continue;
    ThrowPlayer(caught, *player, Normalized(offset));
    if (OwnsBall(*player)) ThrowBall(blast, mine, ball, GameRandom().Range(4.f, 7.f));
  }
  // Reached by a ball that no thrown player owned. It must be low as well as near: at a height of
  // 1 or more it passes over the blast.
  if (!blast.ishadball() && ball.y < kHighestBallThrown &&
      Length(Flat(ball - mine)) < kBlastRadius) {
    ThrowBall(blast, mine, ball, GameRandom().Range(2.5f, 4.f));
  }
  PlayerBehaviourManager::SendCommondHitByLandMine(blast);
}

void LandMine::PlayExplossionEffect() {
  isCanExplosion = false;
  PlaySound(ENUM_AUDIO_KEY::landMineExplosion, GetObject());
  go_landmine->SetActive(false);
  collider->SetEnabled(false);
  for (const auto& particles : psExplosions) particles->Play();
}

void LandMine::SetCurrentLandMineExplosion(const protobuf::LANDMIN_HIT_PARAM& explosion) {
  currentLandMinExplosion = MakeShared<protobuf::LANDMIN_HIT_PARAM>(explosion);
}

}  // namespace soccer
