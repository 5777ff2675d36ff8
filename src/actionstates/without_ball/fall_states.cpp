/*
 * Plays out a charge, a felling tackle or a prop hit on the player who suffers it. On entry each
 * state first calls LoseControl to drop his pending actions, then fixes his end position and the
 * match times that its clip depends on, and last settles the ball: it is spilled, given to the
 * tackler or left alone. OnMove follows the animation, and Exit restores the clip rate and clears
 * the recorded outcome.
 */
#include "actionstates/without_ball/fall_states.h"

#include "actionstates/state_support.h"
#include "foundation/sounds_manager.h"
#include "match/commentary_manager.h"
#include "proto/contact.pb.h"
#include "proto/props.pb.h"

namespace soccer {

using namespace actionstates;

namespace {

constexpr float kSpillTime = 0.5f;  // seconds that a lost ball takes to run out

// Until a won ball is the tackler's to play.
constexpr float kWinDelay = 1;
constexpr float kKeeperWinDelay = 0.4f;
constexpr float kWonBallFrames = 60;

}  // namespace

bool KnockedState::HoldsOrHasClaimedBall() const {
  return Ball().playerActor == actorController || IsReservedFor(Ball(), Player());
}

void KnockedState::LoseControl(bool givesUpClaimedPass) {
  Anim().SetFloat(Key::AnimRate, 1);
  // A trigger set just before the knock would stay pending and could start the kick or jump after
  // it.
  for (const auto& action : {Key::ShootReady, Key::PassBall, Key::JumpWithBall}) {
    Anim().ResetTrigger(action);
  }
  Player().ResetShootPassState();
  Player().playerCursor->ClearClockEvent();
  // Asked before the ball is settled, since the entering state may take it from him right after
  // this call.
  if (HoldsOrHasClaimedBall()) Match().SwitchControl1Player();

  const MatchBall& ball = Ball();
  const bool isPassForHim = ball.BallState == protobuf::passAir && ball.passData &&
                            ball.passData->l_catchplayerid() == Player().playerID;
  if (isPassForHim && (givesUpClaimedPass || !IsReservedForAnother(ball, Player()))) {
    BothTeamsChase();
  }
}

void KnockedState::Exit(const StateInfo&) {
  Anim().SetBool(Key::IsDelayCelebrate, false);
  Anim().SetFloat(Key::AnimRate, 1);
  // The next knock reads this field to decide about the ball, so an old outcome must not survive.
  Player().SetHitOrFallDownType(protobuf::NoneWithoutBall);
}

void Anim_BeHit::Enter(const StateInfo& state) {
  LoseControl(true);
  ZOR_ActorControllerEX& player = Player();
  const protobuf::BeHitParam& hit = *player.currentBeHitInfo;
  const BeHitData& row = ShopDatas::DicBeHitData().at(state.variant);
  f_animScaleStartTime = Now() + FramesToSeconds(row.KeepStateStartFrame);
  player.SetFoward(CommonTool::GetDirectionByEuler(hit.f_behitplayereuler()));
  player.SetStopTargetPos(Local(row.playerPosX, 0, row.playerPosZ));

  using namespace protobuf;
  // The command's word comes first: if it says he had the ball, the ball runs to the target it
  // names. If the outcome was recorded as without the ball but he has it here all the same, it
  // spills at its own spot on the ground.
  if (hit.ishadball() && IsOneOf(player.hitOrFallDownState, NoneWithBall, BeHitBeforeBallOut,
                                 BeFallDownBeforeBallOut)) {
    Ball().MissBall(actorController, ToVector3(hit.vec3balltarget()), kSpillTime);
  } else if (player.hitOrFallDownState == NoneWithoutBall && player.HadBall()) {
    Ball().MissBall(actorController, Flat(Ball().GetObject().Position()), kSpillTime);
  }
}

void Anim_BeHit::OnMove(const StateInfo&) {
  // Until this time the clip runs at the 1 set by LoseControl; from then on his own rate holds
  // until Exit.
  if (Now() >= f_animScaleStartTime) {
    Anim().SetFloat(Key::AnimRate, Player().actorAbility->f_speedRateForBeHit);
  }
  FollowAnimation();
}

void Anim_FallDown::Enter(const StateInfo& state) {
  LoseControl(false);
  ZOR_ActorControllerEX& player = Player();
  const FallDownInfo& row = ShopDatas::DicFallDown().at(state.variant);
  f_animScaleStartTime = Now() + FramesToSeconds(row.fallDownStartFrame);
  f_animScaleEndTime = Now() + FramesToSeconds(row.fallDownEndFrame);
  player.SetStopTargetPos(Local(row.playerPosX, 0, row.playerPosZ));

  using namespace protobuf;
  const Ref<ZOR_ActorControllerEX> tackler =
      Match().Player(player.currentFallDownInfo->tackleplayerid());
  const ENUM_HIT_FALLDOWN_STATE outcome = player.hitOrFallDownState;
  // Three endings: he had the ball and the tackler wins it; the ball comes loose and runs to the
  // tackler's contact point; or there was nothing to win, and "W" makes the tackler get up
  // empty-handed.
  if (IsOneOf(outcome, NoneWithBall, BeFallDownBeforeBallOut)) {
    GiveBallTo(tackler);
  } else if (outcome == NoneDropBall || (outcome == NoneWithoutBall && player.HadBall())) {
    Ball().MissBall(actorController, tackler->vec3_TackleBallPos, kSpillTime);
  } else {
    tackler->animator->SetFloat(Key::W, 1);
  }
}

void Anim_FallDown::GiveBallTo(const Ref<ZOR_ActorControllerEX>& tackler) {
  MatchManager& match = Match();
  // Winning the ball starts play after a kick-off, but never after a goal or a whistle.
  if (match.matchState == ENUM_MATCH_STATE::kickOff)
    match.SetMatchState(ENUM_MATCH_STATE::matching);
  tackler->SetIsMissBall(false);
  // The tackler's running clip tells whether this is a keeper's dive, which decides the move type,
  // the commentary and how soon he holds the ball.
  const bool withHands = tackler->animator->GetInteger(Key::SubActionType) == kKeeperTackleId;
  if (withHands) {
    tackler->SetMoveOrIdleActionType(kMoveTypeKeeper);
  } else {
    CommentaryManager::PlayOneShot(EnumCommentaryKey::断球, false);
  }
  MatchBall& ball = Ball();
  // Possession follows after a delay, 0.4 s for a keeper's hands and 1 s for a foot, while
  // StopBall brings the ball to the tackle point.
  ball.Start(ball.GetByPlayerDelay(tackler, withHands ? kKeeperWinDelay : kWinDelay, withHands));
  tackler->StopBall(tackler->vec3_TackleBallPos, kWonBallFrames);
  Call(match.matchEventManager.onEventBlock, tackler, actorController);
}

void Anim_FallDown::OnMove(const StateInfo&) {
  // The start counts as on the ground and the end does not: with times of 0.5 s and 1.2 s after
  // entry, his own rate holds from 0.5 up to just before 1.2. The limits are match times, so his
  // rate changes how much of the clip plays between them, not how long that lasts.
  const bool isOnGround = Now() >= f_animScaleStartTime && Now() < f_animScaleEndTime;
  Anim().SetFloat(Key::AnimRate, isOnGround ? Player().actorAbility->f_speedRateForBeHit : 1);
  FollowAnimation();
}

void Anim_FallDownBannanaThunder::Enter(const StateInfo& state) {
  LoseControl(false);
  ZOR_ActorControllerEX& player = Player();
  const FallDownInfo& row = ShopDatas::DicFallDown().at(state.variant);
  isPlayAudioFallGround = false;
  f_fallGroundTime = Now() + FramesToSeconds(row.fallDownStartFrame);
  player.SetStopTargetPos(Local(row.playerPosX, 0, row.playerPosZ));

  const protobuf::BANANA_THUNDER_HIT_PLAYER& hit = *player.currentBananaThunderFallDownInfo;
  // Either source is enough to spill the ball: the command, or what this device knows of holder
  // and reservation.
  if (!hit.ishadball() && !HoldsOrHasClaimedBall()) return;
  // Without the command's word there is no target to use, so the ball spills where he stands.
  const Vec3 target = hit.ishadball() ? ToVector3(hit.v3_balltarget()) : player.Position();
  // His claim and his AI state are cleared before the ball is let go, so that neither still ties
  // him to it.
  Ball().SetPreGetByPlayer(0, false);
  AI().TranslateState(AIStateKey::P_空闲等待);
  Ball().MissBall(actorController, target, kSpillTime);
}

void Anim_FallDownBannanaThunder::OnMove(const StateInfo&) {
  FollowAnimation();
  // Entry clears the flag, so the sound plays once in each fall, on the first move after he
  // reaches the ground.
  if (isPlayAudioFallGround || Now() <= f_fallGroundTime) return;
  isPlayAudioFallGround = true;
  SoundsManager::Instance().PlayOneShot(ENUM_AUDIO_KEY::铲球碰到1, Player().GetObject());
}

}  // namespace soccer
