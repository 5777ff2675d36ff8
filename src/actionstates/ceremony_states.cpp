/*
 * Sets up the players' scenes after a goal and at the end of a match, mostly with one-off choices
 * on entry. Anim_Dejection runs the celebration's entry first and then sees to the ball. Only
 * Anim_GetCup works over time: Enter sets a deadline, and Update attaches the cup once it has
 * passed.
 */
#include "actionstates/ceremony_states.h"

#include <string>

#include "actionstates/state_support.h"
#include "actors/actor_dummy_points.h"
#include "foundation/sounds_manager.h"
#include "match/commentary_manager.h"
#include "match/get_cup_manager.h"

namespace soccer {

using namespace actionstates;

namespace {

// At the final whistle the ball trickles away from whoever has it.
constexpr float kTrickleLength = 0.5f;
constexpr float kTrickleTime = 1;

}  // namespace

void Anim_Celebrate::Enter(const StateInfo& state) {
  const CelebrateInfo& row = ShopDatas::DicCelebrate().at(std::to_string(state.variant));
  Player().SetMoveTsTargetPos(Local(row.playerx, 0, row.playerz), Player().Forward());
}

void Anim_Dejection::Enter(const StateInfo& state) {
  Anim_Celebrate::Enter(state);
  CheckDropTheBall();
}

void Anim_EndMatch::Enter(const StateInfo&) {
  Player().SetActionType(GameRandom().Range(0, actionCount));
  Anim().SetFloat(Key::AnimRate, GameRandom().Range(0.8f, 1.2f));
  // Only the player who has the ball sends it off, so the ball gets one such order and not one
  // from each player.
  if (Ball().playerActor == actorController) {
    Ball().MoveToTargetIdle(Local(0, 0, kTrickleLength), kTrickleTime, actorController);
  }
}

void Anim_GetCup::Enter(const StateInfo&) {
  isGetCup = false;
  f_timeToGetCup = Time().Now() + f_getCupTime;
}

void Anim_GetCup::Update(const StateInfo&) {
  if (isGetCup || Time().Now() <= f_timeToGetCup) return;
  // Set before the checks below, so a ceremony without a cup is looked up once and not every
  // frame.
  isGetCup = true;
  const Ref<GetCupManager> ceremony = GetCupManager::Existing();
  if (!ceremony || !ceremony->goCup) return;

  Object& cup = *ceremony->goCup;
  cup.SetParent(Player().actorDummyPoints->ts_propPoint1);
  // Local values count from the new parent, so they are reset after SetParent.
  cup.SetLocalPosition(kZero);
  cup.SetLocalRotation(kNoRotation);
  cup.SetLocalScale(kOne);
  ceremony->ShowParticle();
  CommentaryManager::PlayOneShot(EnumCommentaryKey::获得冠军, false);
  SoundsManager::Instance().PlayOneShot(ENUM_AUDIO_KEY::GetCupCheers, Ball().GetObject());
}

}  // namespace soccer
