/*
 * Judges after each frame whether a match has got stuck, by timing how long suspicious conditions
 * last. Check records the ball's movement and then runs groups of conditions through Limit, which
 * keeps one Spell per text and subject and stores the first one to last too long. Spells are tied
 * to frame numbers, so a skipped frame restarts them. Once a stall is stored, Check returns it on
 * every later call. DescribePlay stands apart and only turns the state of play into text.
 */
#include "sim/stall_watch.h"

#include <algorithm>

#include "actors/actor_controller_ex.h"
#include "ai/ai_player_base.h"
#include "ai/ai_team_base.h"
#include "ball/ball_move_line.h"
#include "ball/match_ball.h"
#include "engine/animation/animator.h"
#include "match/match_manager.h"
#include "match/pitch/soccer_field.h"

namespace soccer::sim {
namespace {

using enum AIStateKey;

bool Among(auto value, auto... choices) { return ((value == choices) || ...); }

// Both sides must be in one of these states, so a restart by either of them suspends the checks of
// open play.
bool IsOpenPlay(const MatchManager& match) {
  const auto plays = [](const Ref<AITeamBase>& team) {
    return Among(team->currentStateKey, T_防守, T_进攻, T_追球, T_争抢高空球, T_挡射门);
  };
  return match.matchState == ENUM_MATCH_STATE::matching && plays(match.redAIT_) &&
         plays(match.blueAIT_);
}

bool EitherTeamIs(const MatchManager& match, auto... keys) {
  return Among(match.redAIT_->currentStateKey, keys...) ||
         Among(match.blueAIT_->currentStateKey, keys...);
}

float ToBall(const ZOR_ActorControllerEX& player) {
  return Length(Flat(player.Position() - player.ballBase->GetObject().Position()));
}

std::string Place(Vec3 at) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", at.x, at.y, at.z); }

}  // namespace

std::optional<std::string> StallWatch::Check(const MatchManager& match) {
  const Vec3 ball = match.ballBase->GetObject().Position();
  // The exchange returns the last frame's place and stores the new one, so from here on
  // ball_before_ holds the current place, and CheckBall reads it as such.
  ball_rests_ = Distance(std::exchange(ball_before_, ball), ball) < 1e-4f;

  if (MatchManager::IsFreeKickMatch()) {
    // The sum of the rounds is the subject, so each kick gets its own 20 seconds: going from
    // rounds 2 and 2 to 3 and 2 changes it from 4 to 5.
    Limit("a free kick does not end", 20, true,
          match.redTeamFreeKickRound + match.blueTeamFreeKickRound);
  } else {
    CheckRestarts(match);
    if (IsOpenPlay(match)) CheckOpenPlay(match);
  }
  if (MatchManager::IsMasterClientMe()) CheckBall(match);
  return stall_;
}

void StallWatch::Limit(std::string_view what, float limit, bool holds, uint64_t subject) {
  // A false condition erases nothing; its spell ends by missing a frame.
  if (!holds || stall_) return;
  const Spell fresh{Time().Now(), Time().Frame()};
  // The key keeps only a view of the text, so callers must pass string literals or text that lives
  // as long as the watch. An existing spell is left as it is.
  Spell& spell = spells_.try_emplace({what, subject}, fresh).first->second;
  // A spell last seen in frame 100 goes on in frame 101, but starts anew in frame 102.
  if (spell.last_frame < fresh.last_frame - 1) spell = fresh;
  spell.last_frame = fresh.last_frame;
  // A limit of 0 reports in the very first frame, since 0 >= 0.
  if (fresh.since - spell.since >= limit) stall_ = what;
}

void StallWatch::CheckBall(const MatchManager& match) {
  const MatchBall& ball = *match.ballBase;
  const BallMoveLine& plan = *ball.ballMoveLine;
  const Vec3 at = ball_before_;
  // One test covers three coordinates, as a NaN or an infinity in any of them leaves the sum not
  // finite.
  Limit("the ball has left the world", 0, !std::isfinite(at.x + at.y + at.z) || at.y < -1);
  Limit("the ball flies on past its plan", 2,
        Among(ball.BallState, protobuf::shootAir, protobuf::passAir, protobuf::idleEX) &&
            ball.rig_ball->is_kinematic && plan.ballJumpInfo &&
            match.Now() > plan.ballJumpInfo->f_stopTime);

  FrameHit next_hit;
  if (plan.hitPostInfo && plan.hitPostInfo->HitsFrame()) {
    next_hit = {plan.hitPostInfo->f_hitPostElapseTime, plan.hitPostInfo->vec3HitPoint};
  }
  const FrameHit last_hit = std::exchange(pending_frame_hit_, next_hit);
  // A hit counts as having happened when the plan moves on from it no more than a frame early.
  // With a hit planned for 10.00 and frames of 0.02 s, a plan changed at 9.50 drops it, while one
  // changed at 9.99 records it.
  if (last_hit.time != next_hit.time && last_hit.time != 0 &&
      last_hit.time <= match.Now() + Time().Delta()) {
    frame_hits_.push_back(last_hit);
    if (frame_hits_.size() > 3) frame_hits_.pop_front();
    // A ball can rattle between the bar and a post, or be parried back onto the frame: only the
    // same strike over and over is caught.
    const auto same_strike = [&](const FrameHit& hit) {
      return Distance(hit.point, frame_hits_.back().point) < 0.1f;
    };
    // Strikes at 10.00, 10.08 and 10.15 on one spot span 0.15 s and are reported. The limit has to
    // be 0, because this is reached only in frames that record a strike.
    Limit("the ball is caught on the frame", 0,
          frame_hits_.size() == 3 && frame_hits_.back().time - frame_hits_.front().time < 0.2f &&
              std::ranges::all_of(frame_hits_, same_strike));
  }

  if (match.matchState != ENUM_MATCH_STATE::matching || MatchManager::IsFreeKickMatch()) return;
  Limit("nobody judges a ball that is out", 2,
        match.isActiveEventBallOutOrGoal && SoccerField::Instance().CheckOutSide(at));
  Limit("the lines are not watched", 15, !match.isActiveEventBallOutOrGoal);
  // The player is the subject, so passing the reservation to another one starts a new count.
  Limit("the ball stays reserved", 4, ball.isPreGetByPlayer && IsOpenPlay(match),
        ball.uPreGetBallPlayerID);
}

void StallWatch::CheckOpenPlay(const MatchManager& match) {
  const Ref<ZOR_ActorControllerEX>& holder = match.ballBase->playerActor;
  bool is_chased = false;
  for (const auto& [id, player] : match.dicPlayerAnimControl) {
    // Every player is looked at before is_chased is used below, whoever controls him; CheckPlayer
    // is only for those under the AI.
    is_chased |= player->aiPlayer->currentStateKey == P_追球移动;
    if (player->controlState == ENUM_PLAYER_CONTROL_STATE::AI) CheckPlayer(match, *player);
  }
  // The player checks above run in every game, these two only in the master client's.
  if (!MatchManager::IsMasterClientMe()) return;
  Limit("nobody goes for a resting ball", 5, ball_rests_ && !holder && !is_chased);
  if (holder) Limit("the holder has left the ball behind", 2, ToBall(*holder) > 4);
}

void StallWatch::CheckPlayer(const MatchManager& match, const ZOR_ActorControllerEX& player) {
  const AIStateKey key = player.aiPlayer->currentStateKey;
  Limit("a chaser does not take a resting ball", 2,
        key == P_追球移动 && ball_rests_ && ToBall(player) < 1, player.playerID);
  // The range relies on the order of the enumerators: a state inserted between these two is
  // covered as well, and moving one changes what is checked.
  Limit("a first touch never comes", 5,
        (key >= P_接球移动 && key <= P_争抢高空球) || key == P_守门员检测准备扑球, player.playerID);
  // preActionName is the action to come, which DescribePlay prints as "next". The two names differ
  // until it starts.
  Limit("an action never starts", 3, player.preActionName != player.currentActionName,
        player.playerID);
  Limit("a player stays down", 8,
        Among(player.currentActionName, ENUM_ANIM::beHitByTackle, ENUM_ANIM::BeHiting),
        player.playerID);
  Limit("a player is off the ground", 6, std::abs(player.Position().y) > 0.1f, player.playerID);
  Limit("a dribbler keeps the ball for ever", 20,
        key == P_持球进攻移动 && match.ballBase->playerActor == &player, player.playerID);
}

void StallWatch::CheckRestarts(const MatchManager& match) {
  Limit("the kick-off is not taken", 5, match.matchState == ENUM_MATCH_STATE::kickOff);
  // The state is the subject, so 10 s in one state followed by 10 s in another is no stall. For
  // the kick-off the 5 s limit above strikes first.
  Limit("play does not resume", 15, match.matchState != ENUM_MATCH_STATE::matching,
        static_cast<uint64_t>(match.matchState));
  Limit("the throw-in is not taken", 12, EitherTeamIs(match, T_进攻界外球));
  Limit("the goal kick is not taken", 8, EitherTeamIs(match, T_进攻球门球));
  Limit("the corner is not taken", 8, EitherTeamIs(match, T_进攻角球));
  Limit("the keeper keeps the ball", 15, EitherTeamIs(match, T_本方守门员手抛球));
  Limit("the half does not end", 15, match.timeManager.CheckTimeToHalfTimeOrExtraTime());
}

std::string DescribePlay(const MatchManager& match) {
  const MatchBall& ball = *match.ballBase;
  // A holder of 0 means nobody, as the ids of the players begin at 100.
  std::string text =
      fmt::format("{:.2f} s, {}, {}:{}; ball {} at {}, holder {}, reserved for {}\n", match.Now(),
                  EnumName(match.matchState), match.blueTeamScore, match.redTeamScore,
                  protobuf::Enum_BallState_Name(ball.BallState), Place(ball.GetObject().Position()),
                  ball.playerActor ? ball.playerActor->playerID : 0, ball.uPreGetBallPlayerID);
  for (const bool is_red : {false, true}) {
    const AIStateKey team = match.GetOurAIT_(is_red)->currentStateKey;
    // The number is printed beside the name because CheckPlayer compares states by their order.
    text += fmt::format("  {}: {} {}\n", is_red ? "red" : "blue", static_cast<int>(team),
                        EnumName(team));
    for (const auto& player : match.PlayersOf(is_red)) {
      const AIStateKey key = player->aiPlayer->currentStateKey;
      text +=
          fmt::format("    {} {} key {} {}; {} ({}, next {}, touch {})\n", player->playerID,
                      Place(player->Position()), static_cast<int>(key), EnumName(key),
                      player->animator->CurrentState().name, EnumName(player->currentActionName),
                      EnumName(player->preActionName), EnumName(player->actionAfterGetBall));
    }
  }
  return text;
}

}  // namespace soccer::sim
