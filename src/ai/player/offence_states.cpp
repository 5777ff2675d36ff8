// Runs off the ball while a team mate has it.

#include "actors/hud/hud_player_cursor.h"
#include "ai/player/player_state.h"
#include "match/pitch/formation_point_pos.h"

namespace soccer::ai {
namespace {

using Support = EnumSurportOffenceType;

// Within this many metres of a line there is no room to run beyond the holder.
constexpr float kNoRoom = 7;

// The holder's neighbours in the formation show ahead of him or behind; the rest keep their places.
class AIP_OffenceMove : public AIP_OffenceBase {
  void OnEnter() override {
    // LateUpdate does not plan during a run, so an old one must not linger. Unlike the base's
    // entry this does not take control; GetNewMovePosition does.
    Order().isRun = false;
    OnReEnter();
  }

  // The role is worked out anew from the present holder. A player found in both lists ends up as
  // Back, since that test comes last.
  void OnReEnter() override {
    playerBase->surportType = Support::None;
    const auto& holder = ourTeam->playerClosestToBall;
    if (!holder) return;
    if (IsAmong(holder->formationPoint->surportingPos)) playerBase->surportType = Support::Forward;
    if (IsAmong(holder->formationPoint->defSurportingPos)) playerBase->surportType = Support::Back;
  }

  void OnExit() override { ShowSupportMark(false); }

  void LateUpdate() override {
    // The clock is asked first and so is stamped even when he is running; after a run he may wait
    // up to 0.2 s for his next plan.
    if (IsPlanDue(0.2f) && !IsMovementOff() && !Order().isRun) GetNewMovePosition();
  }

  bool IsAmong(const std::vector<Ref<FormationPointPos>>& points) const {
    return std::ranges::any_of(points, [&](const auto& at) { return at->aiPlayer == playerBase; });
  }

  Vec3 Home() const { return playerBase->formationPoint->Position(); }

  void ShowSupportMark(bool isShown) const {
    Actor()->playerCursor->SetIsShowSurportting(isShown,
                                                playerBase->surportType == Support::Forward);
  }

  void GetNewMovePosition() {
    TakeControl();
    Order().isSplitStepForStopBall = false;
    const Support role = playerBase->surportType;
    const auto& holder = ourTeam->playerClosestToBall;
    ShowSupportMark(holder && role != Support::None);

    if (role == Support::None) {
      newPos = Home();
      // Within about 1.4 m of his place, as the distance is squared.
      if (SqrLength(newPos - Position()) <= 2) return ShuffleAround(newPos);
    } else if (holder) {
      // A supporter whose holder is gone keeps the spot of his last plan, which is why it is a
      // field.
      newPos = role == Support::Back ? SpotBehind(holder) : SpotAhead(holder);
    }
    // Only logged: he is still sent there.
    if (Field().CheckOutSide(newPos)) {
      VormDebug::LogError("{}跑出去了({}, {}, {}) {}", playerBase->playerID, newPos.x, newPos.y,
                          newPos.z, static_cast<int>(role));
    }
    RunTo(newPos, role == Support::Forward);
  }

  // Across the pitch he keeps the formation's spacing from the holder: if their places are at z 10
  // and 4 and the holder is at -2, he goes to 4. In depth he is set 5 m behind, and falls back on
  // his own place if that is off the pitch.
  Vec3 SpotBehind(const Ref<AIPlayerBase>& holder) const {
    constexpr float kDrop = 5;
    Vec3 spot = PositionOf(holder) + (Home() - holder->formationPoint->Position());
    spot.x = PositionOf(holder).x + kDrop * holder->playerAnimBase->ts_offenseGoal->Forward().x;
    return Field().CheckOutSide(spot) ? Home() : spot;
  }

  Vec3 SpotAhead(const Ref<AIPlayerBase>& holder) const {
    const Vec3 from = PositionOf(holder);
    const Object& theirGoal = *Actor()->ts_offenseGoal;
    const bool keepsHisPlace = Home().z * std::abs(from.z) < 0;
    const float width = GameRandom().Range(4.f, 5.f);

    Vec3 spot = Home();
    if (std::abs(from.z) <= Field().f_outSideZ - kNoRoom) {
      // He goes to the side of the holder on which his formation place lies. With 7 m of room and
      // a width of at most 5, he stays inside the touchline.
      spot.z = from.z + (Home().z < holder->formationPoint->Position().z ? -width : width);
    } else if (!keepsHisPlace) {
      spot.z = TowardsCentre(from.z, width);
    }
    if (std::abs(from.x - theirGoal.Position().x) >= kNoRoom) {
      // At most 7 m ahead, and taken only with at least 7 m left, so he does not run past the goal
      // line.
      spot.x = from.x + Actor()->ts_defenceGoal->Forward().x * GameRandom().Range(4.f, 7.f);
    } else if (!keepsHisPlace) {
      spot.x = from.x + theirGoal.Forward().x * GameRandom().Range(2.f, 4.f);
    }
    return Flat(spot);
  }

  Vec3 newPos;
};

// Stays a short pass from the holder, and steps out from behind whoever covers him.
class AIP_OffenceSupportMove : public SupportState {
  static constexpr float kStride = 3, kNearest = 3, kFarthest = 6;

  void OnEnter() override {
    SupportState::OnEnter();
    // Fixed on entry: he goes on supporting this man even if another is now closest to the ball.
    getBallPlayer = ourTeam->playerClosestToBall;
  }

  void LateUpdate() override {
    // The clock comes last here, so a blocked frame does not use up the interval.
    if (getBallPlayer && !IsMovementOff() && IsPlanDue(0.15f)) GetNewMovePosition();
  }

  void GetNewMovePosition() const {
    const Vec3 holder = PositionOf(getBallPlayer);
    const bool dropsBack = playerBase->formationPosInMatch == protobuf::CB ||
                           DepthToTheirGoal(*getBallPlayer->playerAnimBase) < kNoRoom;
    // The stride weighs three against one for each opponent in the way, so a single one only bends
    // his path.
    Vec3 direction = AttackDirection(*ourTeam) * (dropsBack ? -kStride : kStride);
    for (const auto& opponent : ourTeam->GetPassOpponentCauseDanger(Position(), holder)) {
      direction += Normalized(Position() - PositionOf(opponent));
    }

    Vec3 spot = Position() + kStride * Normalized(direction);
    if (const float gap = Distance(spot, holder); gap < kNearest || gap > kFarthest) {
      // Keeps the bearing from the holder and changes the distance: a spot 9 m away is pulled in
      // to between 4 and 6 m.
      spot = holder + GameRandom().Range(4.f, kFarthest) * Normalized(spot - holder);
    }
    CloseInOn(spot);
  }

  Ref<AIPlayerBase> getBallPlayer;
};

}  // namespace

void AddOffenceStates(AIPlayerBase& player) {
  Register<AIP_OffenceMove>(player, Key::P_无球进攻移动);
  Register<AIP_OffenceSupportMove>(player, Key::P_无球接应进攻移动);
}

}  // namespace soccer::ai
