#include "actionstates/controller/player_clips.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "actionstates/action_ids.h"
#include "foundation/vocabulary.h"
#include "gamedata/shop_datas.h"

namespace soccer::player_clips {
namespace {

using engine::Clip;
using engine::Ease;
using engine::SocketTrack;

constexpr int kAnyId = std::numeric_limits<int>::max();

// How far from the body, along the ground, each part meets the ball. Metres.
constexpr float kFootReach = 0.45f;
constexpr float kHeadReach = 0.25f;
constexpr float kArmReach = 0.55f;
constexpr float kDiveReach = 0.9f;

constexpr Vec3 kSlidingFoot{0, 0.2f, 0.75f};
constexpr Vec3 kLeadingShoulder{0, 1.1f, 0.4f};
constexpr Vec3 kSmothered{0, 0.25f, 0.6f};

// A dribbler's turn is over after this share of its clip.
constexpr float kDribbleTurnShare = 0.3f;
// A kicker has made this share of his turn when he strikes the ball.
constexpr float kTurnAtKick = 0.7f;
// A gathered ball is in his arms after this share of what is left of the clip.
constexpr float kGatherShare = 0.27f;
// A free kick is approached from the side; the body opens towards the goal.
constexpr float kFreeKickTurn = -30;

constexpr float At(int frame) { return FramesToSeconds(frame); }
Vec3 Ground(float x, float z) { return {x, 0, z}; }
Vec3 Heading(float yaw) { return AngleAxis(yaw, kUp) * kForward; }
float ShortWay(float degrees) { return engine::DeltaAngle(0, degrees); }

// The hundreds of an id give its turn: 100 is none, and each further one 45 degrees clockwise.
float TurnOf(int id) {
  const int sector = id % 1000 / 100;
  return sector == 0 ? 0 : ShortWay(45.f * static_cast<float>(sector - 1));
}

Clip Still(int frames) {
  Clip clip;
  clip.length = At(frames);
  clip.sockets = {{.position = {{0, kAtFeet}}}, {.position = {{0, kAtFeet}}}};
  return clip;
}

// Makes the touch socket the spot where the ball is at his feet once the clip has ended.
void AimTouchAtEnd(Clip& clip) {
  const Vec3 spot =
      clip.travel.At(clip.length) + AngleAxis(clip.turn.At(clip.length), kUp) * kAtFeet;
  clip.sockets[kTouchSocket] = {{{0, spot}}, SocketTrack::Space::kGround};
}

// Where the body stands when a limb of that reach meets the ball.
Vec3 StandFor(Vec3 contact, Vec3 limb_direction, float reach) {
  return Flat(contact) - limb_direction * std::min(reach, Length(Flat(contact)));
}

template <class Table, class Build>
Clips ForRows(const Table& table, int first, int last, Build build) {
  Clips clips;
  for (const auto& [key, row] : table) {
    if (row.ID >= first && row.ID <= last) clips.emplace(row.ID, build(row));
  }
  return clips;
}

Clip Dribble(const DribbleBallInfo& row) {
  Clip clip = Still(row.allFrame);
  clip.travel = {{0, kZero}, {clip.length, Ground(row.posx, row.posz)}};
  clip.turn = {{0, 0}, {clip.length * kDribbleTurnShare, ShortWay(row.euler), Ease::kInOutSine}};
  clip.events = {{0, kDribbleBySpeed, static_cast<float>(row.allFrame)}};
  AimTouchAtEnd(clip);
  return clip;
}

struct Kick {
  int frames;
  int contact_frame;
  Vec3 contact;
  float reach;
  float turn;
};

// Runs up to the ball, turning, and comes to rest at `end`.
Clip RunUp(const Kick& kick, Vec3 end) {
  Clip clip = Still(kick.frames);
  const float contact_time = At(kick.contact_frame);
  const Vec3 stand = StandFor(kick.contact, Heading(kick.turn / 2), kick.reach);
  clip.contact = {contact_time, kick.contact};
  clip.travel = {{0, kZero}, {contact_time, stand}, {clip.length, end, Ease::kOutQuad}};
  clip.turn = {{0, 0},
               {contact_time, kick.turn * kTurnAtKick, Ease::kInSine},
               {Lerp(contact_time, clip.length, 0.4f), kick.turn, Ease::kOutSine}};
  AimTouchAtEnd(clip);
  return clip;
}

Kick KickOf(const PassBallInfo& row) {
  const bool is_set_piece = row.ID >= 5000;
  return {row.allFrame,
          row.getFrame,
          {row.getx, row.gety + kAtFeet.y, row.getz},
          row.touchType > 0 ? kHeadReach : kFootReach,
          is_set_piece ? 0 : TurnOf(row.ID)};
}

// The ball is met at `contact`, and hugged by the end.
void CatchAt(Clip& clip, Vec3 contact, float contact_time) {
  clip.contact = {contact_time, contact};
  const Vec3 hands = clip.ToBody(contact, contact_time);
  clip.sockets[kHeldSocket].position = {{contact_time, hands},
                                        {clip.length, kInArms, Ease::kInOutSine}};
}

template <class Row>
Clip Lunge(const Row& row, int rest_frame, Vec3 collider) {
  Clip clip = Still(row.allFrame);
  clip.travel = {{0, kZero}, {At(rest_frame), Ground(row.playerx, row.playerz), Ease::kOutSine}};
  clip.turn = {{At(row.hitEndFrame), 0}, {clip.length, ShortWay(row.euler), Ease::kInOutSine}};
  clip.sockets[kTouchSocket].position = {{0, collider}};
  return clip;
}

}  // namespace

Clips Once(int frames, std::initializer_list<int> variants) {
  Clips clips;
  for (const int variant : variants) clips.emplace(variant, Still(frames));
  return clips;
}

Clips Looping(int frames, std::initializer_list<int> variants) {
  Clips clips = Once(frames, variants);
  for (auto& [variant, clip] : clips) clip.loops = true;
  return clips;
}

Clips Holding(int frames, Vec3 ball) {
  Clips clips = Looping(frames);
  clips.at(0).sockets[kHeldSocket].position = {{0, ball}};
  return clips;
}

Clips CupLift() {
  Clips clips = Once(270);
  clips.at(0).sockets[kHeldSocket].position = {
      {kSecondsToTakeCup, kInArms}, {kSecondsToTakeCup + 0.6f, {0, 1.85f, 0.15f}, Ease::kOutBack}};
  return clips;
}

Clips DribbleCycles() {
  return ForRows(ShopDatas::DicDribbleBall(), kDribbleJogId, kDribbleSprintId, [](const auto& row) {
    Clip clip = Dribble(row);
    clip.loops = true;
    return clip;
  });
}

Clips DribbleTurns(int first, int last) {
  return ForRows(ShopDatas::DicDribbleBall(), first, last, Dribble);
}

Clips Jumps() {
  return ForRows(ShopDatas::DicJumpWithBall(), 0, kAnyId, [](const JumpWithBallInfo& row) {
    Clip clip = Still(row.allFrame);
    clip.travel = {{0, kZero}, {clip.length, Ground(row.playerx, row.playerz)}};
    const float touch_time = At(row.touchBallFrame);
    clip.events = {{touch_time, kDribble, static_cast<float>(row.allFrame - row.touchBallFrame)}};
    AimTouchAtEnd(clip);
    // The scoop is aimed at where he meets the ball again.
    auto& keys = clip.sockets[kTouchSocket].position.keys;
    const float landing = touch_time - At(1);
    keys.front().time = landing;
    keys.insert(keys.begin(), {landing, {row.ballx, kAtFeet.y, row.ballz}});
    return clip;
  });
}

Clips Traps() {
  return ForRows(ShopDatas::DicStopBall(), 0, kFirstGatherId - 1, [](const StopBallInfo& row) {
    Clip clip = Still(row.allFrame);
    const float contact_time = At(row.passFrame);
    clip.travel = {{0, kZero},
                   {contact_time, StandFor({row.ballX, 0, row.ballZ}, kForward, kFootReach)},
                   {clip.length, Ground(row.playerPosX, row.playerPosZ), Ease::kInSine}};
    clip.turn = {{contact_time, 0},
                 {Lerp(contact_time, clip.length, 0.7f), TurnOf(row.ID), Ease::kInOutSine}};
    clip.contact = {contact_time, {row.ballX, row.ballY, row.ballZ}};
    clip.events = {{contact_time, kStopBall, static_cast<float>(row.allFrame - row.passFrame)}};
    AimTouchAtEnd(clip);
    return clip;
  });
}

Clips Gathers() {
  return ForRows(ShopDatas::DicStopBall(), kFirstGatherId, kAnyId, [](const StopBallInfo& row) {
    Clip clip = Still(row.allFrame);
    const float contact_time = At(row.passFrame);
    const Vec3 contact{row.ballX, row.ballY + kAtFeet.y, row.ballZ};
    clip.travel = {{0, kZero},
                   {contact_time, StandFor(contact, kForward, kArmReach)},
                   {clip.length, Ground(row.playerPosX, row.playerPosZ), Ease::kOutSine}};
    CatchAt(clip, contact, contact_time);
    clip.sockets[kHeldSocket].position.keys.back().time =
        Lerp(contact_time, clip.length, kGatherShare);
    return clip;
  });
}

Clips Saves() {
  return ForRows(ShopDatas::DicSaveBall(), 0, kAnyId, [](const SaveBallInfo& row) {
    Clip clip = Still(row.allFrame);
    const float contact_time = At(row.touchFrame);
    const float up_time = row.standUpFrame > row.touchFrame ? At(row.standUpFrame) : clip.length;
    const float landing_time = Lerp(contact_time, up_time, 0.5f);
    const Vec3 contact{row.x, row.y, row.z};
    const float leap = Sign(row.x) * std::max(0.f, std::abs(row.x) - kDiveReach);
    clip.travel = {{0, kZero},
                   {contact_time, Ground(leap, 0), Ease::kInSine},
                   {landing_time, Ground(row.playerx, row.playerz), Ease::kOutSine}};
    clip.turn = {{up_time, 0}, {clip.length, ShortWay(row.euler), Ease::kInOutSine}};
    CatchAt(clip, contact, contact_time);

    // A dive brings the ball down with it; on his feet the keeper draws it in at once.
    const Vec3 grounded{Sign(row.x) * kArmReach, kSmothered.y, row.z};
    const Vec3 secured = leap != 0 ? grounded : kInArms;
    auto& keys = clip.sockets[kHeldSocket].position.keys;
    keys.insert(keys.begin() + 1, {{landing_time, secured, Ease::kInOutSine}, {up_time, secured}});
    return clip;
  });
}

Clips Passes(int first, int last) {
  return ForRows(ShopDatas::DicPassBall(), first, last, [](const PassBallInfo& row) {
    return RunUp(KickOf(row), Ground(row.playerx, row.playerz));
  });
}

Clips PassesFromHands(int first, int last, Vec3 ball) {
  return ForRows(ShopDatas::DicPassBall(), first, last, [ball](const PassBallInfo& row) {
    Clip clip = RunUp(KickOf(row), Ground(row.playerx, row.playerz));
    const float release_time = At(row.passFrame);
    const Vec3 release = clip.ToBody({row.passx, row.passy + kAtFeet.y, row.passz}, release_time);
    // Only a throw-in is drawn back first.
    const Ease swing = ball == kOverhead ? Ease::kInBack : Ease::kInQuad;
    clip.sockets[kHeldSocket].position = {
        {0, ball}, {release_time * 0.4f, ball}, {release_time, release, swing}};
    return clip;
  });
}

Clips Shots(int first, int last) {
  return ForRows(ShopDatas::DicShootBall(), first, last, [](const ShootBallInfo& row) {
    const Kick kick{row.allFrame,
                    row.getFrame,
                    {row.getx, row.gety, row.getz},
                    row.shotType == 1 ? kHeadReach : kFootReach,
                    row.ID == kFreeKickShotId ? kFreeKickTurn : TurnOf(row.ID)};
    // The table gives no end: the follow-through carries him to where the ball was.
    return RunUp(kick, Flat(kick.contact));
  });
}

Clips Tackles(int first, int last) {
  return ForRows(ShopDatas::DicTackle(), first, last, [](const TackleInfo& row) {
    const int rest_frame = (2 * row.hitEndFrame + row.allFrame) / 3;
    Clip clip = Lunge(row, rest_frame, kSlidingFoot);
    if (row.ID == kKeeperTackleId) {
      clip.sockets[kHeldSocket].position = {{At(rest_frame), kSmothered},
                                            {clip.length, kInArms, Ease::kInOutSine}};
    }
    return clip;
  });
}

Clips Charges() {
  return ForRows(ShopDatas::DicAttack(), 0, kAnyId, [](const AttackInfo& row) {
    return Lunge(row, row.hitEndFrame, kLeadingShoulder);
  });
}

Clips Staggers() {
  return ForRows(ShopDatas::DicBeHitData(), 0, kAnyId, [](const BeHitData& row) {
    Clip clip = Still(row.allFrame);
    clip.travel = {{0, kZero},
                   {At(row.KeepStateStartFrame + row.keepStateLength),
                    Ground(row.playerPosX, row.playerPosZ), Ease::kOutCubic}};
    return clip;
  });
}

Clips Falls(int first, int last) {
  return ForRows(ShopDatas::DicFallDown(), first, last, [](const FallDownInfo& row) {
    Clip clip = Still(row.allFrame);
    // He slides on for a moment after he has hit the ground.
    const float rest_time = Lerp(At(row.fallDownStartFrame), At(row.fallDownEndFrame), 0.25f);
    clip.travel = {{0, kZero}, {rest_time, Ground(row.playerPosX, row.playerPosZ), Ease::kOutQuad}};
    return clip;
  });
}

Clips Celebrations() {
  return ForRows(ShopDatas::DicCelebrate(), 0, kAnyId, [](const CelebrateInfo& row) {
    Clip clip = Still(row.allFrame);
    // The run comes first, and the rest of the clip is for the flourish.
    const float arrival = clip.length * 0.45f;
    clip.travel = {{0, kZero}, {arrival, Ground(row.playerx, row.playerz), Ease::kOutSine}};
    clip.turn = {{arrival, 0}, {clip.length, ShortWay(row.euler), Ease::kInOutSine}};
    return clip;
  });
}

}  // namespace soccer::player_clips
