// The player on the ball: when he hurdles, shoots and passes, and where he dribbles.

#include "actionstates/action_ids.h"
#include "ai/player/player_state.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "match/pitch/pos_point.h"
#include "match/tools/geometry.h"
#include "match/tools/scene_tools.h"

namespace soccer::ai {
namespace {

// Which way across the pitch a dribble leans. Up is +z.
enum class Drift { Down, Up, Neutral };

using Link = Ref<PosPoint> PosPoint::*;
using LinkOrder = std::array<Link, 8>;

// Each name is a pointer to a link member, so AddNewHotSpot can walk a table of directions and
// read that link from whichever point it stands on.
constexpr Link kW = &PosPoint::LeftLinkPP, kE = &PosPoint::RightLinkPP;
constexpr Link kN = &PosPoint::upLinkPP, kS = &PosPoint::downLinkPP;
constexpr Link kNW = &PosPoint::LeftUpLinkPP, kNE = &PosPoint::RightUpLinkPP;
constexpr Link kSW = &PosPoint::LeftDownLinkpp, kSE = &PosPoint::RightDownLinkpp;

// The order in which a dribbler tries the grid's links, by drift. East is +x and north +z.
constexpr LinkOrder kAttackingEast[] = {{kSE, kE, kS, kSW, kNE, kNW, kN, kW},
                                        {kNE, kN, kE, kNW, kW, kSE, kSW, kS},
                                        {kE, kNE, kSE, kN, kS, kNW, kSW, kW}};
// Rows are picked by the numeric value of Drift, so they must stay in the order Down, Up, Neutral.
// Only the Neutral row mirrors its eastward twin exactly; the other two rank some links
// differently, so swapping east and west does not turn one table into the other.
constexpr LinkOrder kAttackingWest[] = {{kSW, kS, kW, kE, kSE, kNW, kNE, kN},
                                        {kNW, kW, kN, kSW, kNE, kE, kSE, kS},
                                        {kW, kNW, kSW, kN, kS, kNE, kSE, kE}};

// He only asks for passes and shots: his action state sends them.
class AIP_KeepBallOffenceMove : public AIP_OffenceBase {
  // Distances are metres.
  static constexpr float kMagicShotRange = 20;
  static constexpr float kLeastScoreToShoot = 60;
  static constexpr float kPassGain = 30;  // points by which a receiver must be better placed
  static constexpr float kLongPass = 20;
  static constexpr float kSecondsBetweenJumps = 2;
  static constexpr float kSecondsBetweenSteps = 0.1f;
  // TakeNextSpot adds a point for the one it takes, so the path stays near this length but shrinks
  // when no neighbour is open.
  static constexpr int kPathLength = 3;
  static constexpr float kCutInRange = 20;  // from the goal
  static constexpr float kSwerveRange = 4.5f;
  static constexpr float kSwerveLimitZ = 7;
  static constexpr float kSprintLimitZ = 10;
  static constexpr float kRoomToSprint = 5;
  // Compared with squared lengths: 5 keeps opponents at least about 2.24 m away from a point.
  static constexpr float kSqrRoomAtPoint = 5;

  void OnEnter() override {
    AIP_OffenceBase::OnEnter();
    ourTeam->SetClostBallPlayer(playerBase);
    isPass = isShoot = false;
    playerBase->UpdateAIShootMinDistance();
    if (IsAIsDecision()) {
      InitGetHotSpotMovePosition();
      SetEnableMoveState();
      playerBase->GetPosScore(playerBase);
    }
    // Read once per entry, so a change of difficulty takes effect the next time he enters the
    // state.
    SetCheckIntervals();
  }

  // The path and the target live on the player, not in this state, so they would outlast it if
  // they were not emptied here.
  void OnExit() override {
    Path().clear();
    playerBase->SetCurrentMoveTargetSpot({});
  }

  // The shot comes before the pass because Shoot sets isShoot, which makes MayAskForKick refuse a
  // pass in the same frame. The dribble does not look at these flags, so a pending kick alone does
  // not stop it.
  void LateUpdate() override {
    if (!IsAIsDecision() || IsBallOutByOurWhistle()) return;
    CheckJumpWithBall();
    CheckShootBall();
    CheckPassBall();
    CheckMoveToNextSpot();
    CheckPropLaunchBanana();
  }

  bool IsAIsDecision() const {
    return !IsMovementOff() && !playerBase->CheckIsMainPlayer() && IsUnderAI();
  }

  bool IsUndecided() const { return !isPass && !isShoot && CanPlayBall(playerBase); }

  bool MayAskForKick() const {
    return IsUndecided() && !Actor()->passControlInfo.isAISendPass &&
           !Actor()->shootControlInfo.isAISendShoot;
  }

  void SetCheckIntervals() {
    switch (Match().currentDifficulty) {
      case Enum_GameDifficulty::超易:
        f_checkPassDeltaTime = UserGlobalInfo::Instance().totalCount < 2 ? 3 : 1.06f;
        f_checkShootDeltaTime = 1.05f;
        break;
      case Enum_GameDifficulty::容易:
        f_checkPassDeltaTime = 0.26f;
        f_checkShootDeltaTime = 0.25f;
        break;
      default:
        f_checkPassDeltaTime = 0.06f;
        f_checkShootDeltaTime = 0.05f;
    }
  }

  void CheckJumpWithBall() {
    constexpr float kHighestBall = 0.4f, kTackleRange = 3;
    if (!IsUndecided() || BallPosition().y > kHighestBall) return;
    if (Now() - f_lastJumpTime < kSecondsBetweenJumps) return;

    const DistanceClostOpponent& nearest = playerBase->distanceClostOpponent;
    if (!nearest.playerBase || nearest.distance >= kTackleRange) return;
    const ZOR_ActorControllerEX& opponent = *nearest.playerBase->playerAnimBase;
    if (opponent.currentActionName != ENUM_ANIM::Tackle &&
        opponent.preActionName != ENUM_ANIM::readyForTackle) {
      return;
    }

    // Noted before the draw, so a failed draw also costs him the two seconds. Drawn afresh in each
    // frame, a chance of 10 in 100 would grow to about 65 in 100 within ten frames.
    f_lastJumpTime = Now();
    // The draw must reach 100 less his percentage: with 30 he jumps on 70 or more.
    if (GameRandom().Range(0, 100) >= 100 - JumpPercent()) SendJump();
  }

  // The table is indexed by the numeric value of the difficulty, and at() throws outside its five
  // entries, so a new difficulty needs an entry here.
  int JumpPercent() const {
    static constexpr std::array kByDifficulty{10, 30, 50, 70, 85};
    return IsOnUserSide() ? 50 : kByDifficulty.at(static_cast<int>(Match().currentDifficulty));
  }

  void SendJump() const {
    const JumpWithBallInfo& row = ShopDatas::DicJumpWithBall().at(kJumpWithBallId);
    // The landing point is laid out along his last ordered move, which may differ from where he
    // faces; the facing stands in when there is no such move. The forward fields below carry the
    // facing in either case.
    const auto& lastMove = Actor()->lastMoveDada;
    const Vec3 heading = lastMove ? ToVector3(lastMove->forward()) : Actor()->Forward();

    protobuf::MoveTargetData jump;
    jump.set_moveactionid(kMoveActionStart);
    jump.set_f_animrate(1);
    *jump.mutable_currentpos() = ToVector3EX(Position());
    *jump.mutable_forward() = *jump.mutable_lastforward() = ToVector3EX(Actor()->Forward());
    *jump.mutable_targetpos() = ToVector3EX(GameCommonTool::GetWorldPointByLocalDeltaPosition(
        Position(), heading, {row.playerx, 0, row.playerz}));
    Bus::SendCommondJumpWithBall(Actor(), jump, kJumpWithBallId);
  }

  void CheckShootBall() {
    if (!MayAskForKick() || Now() - f_lastShootTime < f_checkShootDeltaTime) return;
    f_lastShootTime = Now();

    const PlayerPosScore& place = playerBase->playerPosScore;
    // The magic shot is tested first and ignores his score. After that, a keeper who is down is
    // reason enough from any distance. Otherwise both score and distance must fit, and
    // f_currentMinShootDistance acts as an upper bound: with 18 there, a score of 61 shoots from
    // 17 m but not from 19 m, and a score of 60 not at all.
    if (ourTeam->is_canShootMagicBall && DepthToTheirGoal(*Actor()) < kMagicShotRange) {
      Shoot(EnumShootType::暴力射门);
    } else if (IsKeeperDown(Opponents()) ||
               (place.f_posScore > kLeastScoreToShoot &&
                place.f_disToGoal < playerBase->f_currentMinShootDistance)) {
      Shoot(EnumShootType::直接射门);
    }
  }

  void Shoot(EnumShootType type) {
    isShoot = true;
    Actor()->shootControlInfo.SetShootData(type);
  }

  void CheckPassBall() {
    // With the keeper down CheckShootBall will shoot, but perhaps not until its interval has
    // passed. Returning here keeps him from passing the chance away in the meantime.
    if (!MayAskForKick() || IsKeeperDown(Opponents())) return;
    if (Now() - f_lastCheckPassTime < f_checkPassDeltaTime) return;
    f_lastCheckPassTime = Now();

    if (playerBase->IsGoalKeeper()) {
      Actor()->passControlInfo.SetPassData(protobuf::PASS_TYPE_LONG_PASS,
                                           ourTeam->GetFarTeammate(playerBase)->playerAnimBase);
    } else if (const auto receiver = PickReceiver()) {
      VormDebug::Log("获得可传球对象：{}  score:{}  本人:{}", receiver->playerID,
                     receiver->playerPosScore.f_posScore, playerBase->playerPosScore.f_posScore);
      isPass = true;
      Actor()->passControlInfo.SetPassData(PassTypeFor(receiver), receiver->playerAnimBase);
      VormDebug::Log("{}   playerID:{}接传球:{}  {}", EnumName(Actor()->currentActionName),
                     receiver->playerID, receiver->playerPosScore.f_posScore, Now());
    }
  }

  // Scores the whole side, himself included. The man farthest forward never passes.
  Ref<AIPlayerBase> PickReceiver() const {
    Ref<AIPlayerBase> best, foremost = playerBase;
    float bestScore = -100;
    // He is the yardstick himself, and the comparison is strict, so a team mate level with him
    // does not count as farther forward.
    float leastToGoal = playerBase->playerPosScore.f_disToGoal;
    for (const auto& player : ourTeam->listMyTeamPlayer) {
      if (player->IsGoalKeeper()) continue;
      const PlayerPosScore& place = player->GetPosScore(playerBase);
      if (place.f_posScore > bestScore) {
        bestScore = place.f_posScore;
        best = player;
      }
      if (place.f_disToGoal < leastToGoal) {
        leastToGoal = place.f_disToGoal;
        foremost = player;
      }
    }
    ourTeam->SetPlayerClostToOffenceGoal(foremost);
    // The gain must exceed 30: from 40 points he passes to a man with 71 but not to one with 70.
    // The receiver need not be the foremost man, who only settles whether a pass is considered.
    const bool isWorthIt = bestScore - playerBase->playerPosScore.f_posScore > kPassGain;
    return foremost != playerBase && isWorthIt ? best : nullptr;
  }

  protobuf::Enum_PassType PassTypeFor(const Ref<AIPlayerBase>& receiver) const {
    // Distance is tested first, so a through pass is only considered for a receiver within 20 m.
    if (DistanceBetween(playerBase, receiver) > kLongPass) return protobuf::PASS_TYPE_LONG_PASS;
    return playerBase->CheckCanThroughPass(receiver->playerAnimBase)
               ? protobuf::PASS_TYPE_THROUGH_SHORT_PASS
               : protobuf::PASS_TYPE_SHORT_PASS;
  }

  // Hands out the player's own list, which is why const methods here can still change the path.
  std::vector<Ref<PosPoint>>& Path() const { return playerBase->list_movePosPoints; }

  void SetEnableMoveState() const {
    Order().fmoveSpeed = Ability().GetTargetSpeedRateForWithBall(false);
    Order().iMoveType = kMoveTypeNormal;
    Order().isRun = true;
  }

  void CheckMoveToNextSpot() {
    if (Now() - f_nextGetMovePointTime < kSecondsBetweenSteps) return;
    // This return comes before the time is noted, so he can plan again in the first frame in which
    // he may play the ball.
    if (!CanPlayBall(playerBase)) return DropPath();
    // Despite its name, the field holds the time of the latest step; the next one is due 0.1
    // seconds later.
    f_nextGetMovePointTime = Now();

    const Ref<PosPoint> here = playerBase->GetNowClostPosPoint();
    if (HasReachedTarget(here) && !TakeNextSpot()) return;

    // There is a target by now: HasReachedTarget returns true without one, and TakeNextSpot sets
    // one whenever it succeeds.
    const Vec3 target = playerBase->currentMoveTargetSpot->Position();
    Order().vec3_faceForward = Normalized(target - here->Position());
    Order().isSprint = MaySprint(target, Order().vec3_faceForward);
    Order().isControlByAI = true;
  }

  void DropPath() const {
    if (Path().empty()) return;
    Path().clear();
    VormDebug::Log("{} {} dribble path dropped {}", EnumName(Actor()->currentActionName),
                   playerBase->playerID, Now());
  }

  bool HasReachedTarget(const Ref<PosPoint>& here) const {
    const auto& target = playerBase->currentMoveTargetSpot;
    if (!target || target == here) return true;
    // A target also counts as reached once the point after it is nearer, so he does not turn back
    // for one he has run past. With the target 3 m away and the next point 2 m away, 4 < 9 moves
    // him on.
    return !Path().empty() && SqrLength(Path().front()->Position() - Position()) <
                                  SqrLength(target->Position() - Position());
  }

  // False when he is hemmed in.
  bool TakeNextSpot() const {
    // Opponents have moved since the path was planned, so its first point is tested again. Later
    // points wait for their own turn, and one blocked point at the front replaces the whole path.
    if (Path().empty() || !CheckPointCanArrive(Path().front())) InitGetHotSpotMovePosition();
    if (Path().empty()) return false;

    // This refers into the path's vector. AddNewHotSpot below may make the vector reallocate, so
    // do not use it after that call.
    const Ref<PosPoint>& next = Path().front();
    playerBase->SetCurrentMoveTargetSpot(next);
    const Vec3 spot = next->Position();
    VormDebug::Log("{} {} dribbles to ({}, {}, {}) {}", EnumName(Actor()->currentActionName),
                   playerBase->playerID, spot.x, spot.y, spot.z, Now());
    GameCommonTool::ShowTestPoint(spot, engine::colors::kRed, 1, "p", 0.3f);
    playerBase->GetClostOpponentDistance(kFresh);
    // Extend first, then erase: when the path holds a single point, erasing first would leave
    // back() with an empty vector.
    AddNewHotSpot(Path().back());
    Path().erase(Path().begin());
    return true;
  }

  bool MaySprint(Vec3 target, Vec3 heading) const {
    // The product is positive only when he is heading outwards on the target's side. For a target
    // at z = 11, a heading with z = 0.5 rules out the sprint, while z = -0.5 does not.
    const bool isNearingTouchLine = std::abs(target.z) > kSprintLimitZ && target.z * heading.z > 0;
    return !isNearingTouchLine &&
           (IsOnUserSide() || Match().currentDifficulty != Enum_GameDifficulty::超易) &&
           playerBase->CheckNoPlayerObstacle(heading, kRoomToSprint, true);
  }

  void InitGetHotSpotMovePosition() const {
    Path().clear();
    if (const auto nearest = playerBase->GetClostOpponentDistance(kFresh);
        !nearest || !nearest->playerBase) {
      VormDebug::Log("aaaaaaaaa");
    }
    Ref<PosPoint> point = Field().GetClostPosPoint(Position());
    if (!point) VormDebug::Log("错误，获得ppClost为空");
    // Each point grows from the one before it, and the starting point is not stored. An empty
    // result ends the loop, so the path may be short or empty.
    for (int i = 0; i < kPathLength && point; ++i) point = AddNewHotSpot(point);
    // Without a target HasReachedTarget returns true, which makes the next step take the first
    // point of the new path.
    playerBase->SetCurrentMoveTargetSpot({});
  }

  // Appends the best open neighbour of a point to the path, and returns it if there is one.
  Ref<PosPoint> AddNewHotSpot(Ref<PosPoint> from) const {
    const bool isEastward = ourTeam->isOffenceLeftToRight;
    // Judged from where he stands now, not from the point being extended, so a path planned in one
    // go leans by his present position throughout.
    const Drift drift = ChooseDrift();
    // Unhurried and going east, he passes over the northern links half of the time.
    const bool skipsNorth = !CoinToss() && isEastward && drift == Drift::Neutral;

    for (const Link link :
         (isEastward ? kAttackingEast : kAttackingWest)[static_cast<int>(drift)]) {
      if (skipsNorth && IsOneOf(link, kNW, kN, kNE)) continue;
      if (const Ref<PosPoint>& next = (*from).*link; CheckPointCanArrive(next)) {
        Path().push_back(next);
        GameCommonTool::ShowTestPoint(next->Position(), engine::colors::kWhite, 1, "p", 0.3f);
        return next;
      }
    }
    return {};
  }

  // Near the goal he cuts inside; farther out he swerves away from whoever closes him down.
  Drift ChooseDrift() const {
    const auto nearest = playerBase->GetClostOpponentDistance(kFresh);
    const float toGoal = DistanceToTheirGoal(playerBase);
    const float z = Position().z;
    // The middle of the pitch is z = 0, so at z = -6 he leans up and at z = 6 down, whatever the
    // opponents do.
    if (toGoal < kCutInRange) return z < 0 ? Drift::Up : Drift::Down;
    if (toGoal == kCutInRange || !nearest || nearest->distance >= kSwerveRange) {
      return Drift::Neutral;
    }
    if (PositionOf(nearest->playerBase).z < z) {
      return z > -kSwerveLimitZ ? Drift::Up : Drift::Neutral;
    }
    return z < kSwerveLimitZ ? Drift::Down : Drift::Neutral;
  }

  bool CheckPointCanArrive(const Ref<PosPoint>& point) const {
    // An empty link is refused too, so callers may pass the links of a point at the grid's edge
    // unchecked.
    return point && std::ranges::none_of(Opponents().listMyTeamPlayer, [&](const auto& opponent) {
             return SqrLength(PositionOf(opponent) - point->Position()) < kSqrRoomAtPoint;
           });
  }

  // Drops peels for an opponent on his heels.
  void CheckPropLaunchBanana() const {
    constexpr float kOnHisHeels = 3;
    if (!CanLaunch(*ourTeam, protobuf::BANANA)) return;
    if (Actor()->currentActionName != ENUM_ANIM::drible_run) return;
    const auto chaser = Opponents().GetClosetToBallPlayer(false);
    if (!chaser) return;

    const float goalX = Actor()->ts_offenseGoal->Position().x;
    // The chaser must be farther from the goal than he is, hence behind him. At a depth of 30 m, a
    // chaser 32 m from the goal along x and 2 m away from him passes both tests.
    if (std::abs(goalX - PositionOf(chaser).x) > DepthToTheirGoal(*Actor()) &&
        SqrLength(PositionOf(chaser) - Position()) < Square(kOnHisHeels)) {
      Bus::SendCommondLaunchPropBanana(Actor());
    }
  }

  // A decision holds until the state is entered anew.
  bool isPass = false;
  bool isShoot = false;

  // Match times, kept from one possession to the next.
  float f_nextGetMovePointTime = 0;
  // OnEnter leaves these times alone, so losing and regaining the ball does not cut a wait short.
  float f_lastJumpTime = 0;
  float f_lastCheckPassTime = 0;
  float f_lastShootTime = 0;

  float f_checkPassDeltaTime = 0;
  float f_checkShootDeltaTime = 0;
};

}  // namespace

void AddBallHolderStates(AIPlayerBase& player) {
  // One class serves both the dribble and the jump with the ball, so a change to its checks
  // affects both states.
  Register<AIP_KeepBallOffenceMove>(player, Key::P_持球进攻移动);
  Register<AIP_KeepBallOffenceMove>(player, Key::P_带球跳);
}

}  // namespace soccer::ai
