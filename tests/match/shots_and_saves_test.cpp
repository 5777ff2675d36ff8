#include "actors/actor_ability.h"
#include "gamedata/const_value.h"
#include "match/pitch/goal_gate.h"
#include "match/pitch_fixture.h"
#include "match/tools/keeper_saves.h"
#include "match/tools/kicks.h"

namespace soccer::test {
namespace {

using GameCommonTool::GetGoalKeeperSaveCatchInfo;
using GameCommonTool::GetShootTarget;

class ShotAim : public OnPitch {};

// However wide a shot strays, a low aim stays low and a high one high, a central one stays within a
// metre of the middle, and none goes into the ground.
TEST_F(ShotAim, AScatteredShotKeepsTheCharacterOfItsAim) {
  const float ground = ConstValue::Instance().f_radiusBall;
  for (const Vec3& aim : {Vec3(25.75f, 0.5f, 0), Vec3(25.75f, 2, 0.1f), Vec3(25.75f, 1, -2.5f)}) {
    for (int shot = 0; shot < 300; ++shot) {
      const Vec3 target = GetShootTarget({}, aim, 1, 5);
      if (aim.y > 1) EXPECT_GE(target.y, 0.7f) << aim.y;
      if (aim.y <= 1) EXPECT_LE(target.y, 1) << aim.y;
      if (std::abs(aim.z) < 0.2f) EXPECT_LE(std::abs(target.z), 1) << aim.z;
      EXPECT_GE(target.y, ground);
      EXPECT_EQ(target.x, aim.x);
    }
  }
}

// From straight in front of the goal, an aim on the line is driven low beyond it.
TEST_F(ShotAim, AShotFromInFrontOfTheGoalIsDrivenLowThroughTheLine) {
  const auto shooter = AddPlayer(1, false, {20, 0, 1});
  shooter->ts_offenseGoal = Field().goalGate_Right->GetObject();
  const float goalX = Field().goalGate_Right->Position().x;
  const Vec3 target = GetShootTarget(shooter, {goalX + 0.5f, 1.5f, 1}, 1, 0);
  EXPECT_FLOAT_EQ(target.x, goalX + 2.5f);
  EXPECT_FLOAT_EQ(target.y, 0.45f);
  shooter->m_transform->SetPosition({20, 0, 4});  // wide of the posts
  EXPECT_FLOAT_EQ(GetShootTarget(shooter, {goalX + 0.5f, 1.5f, 1}, 1, 0).x, goalX + 0.5f);
}

// Red keeps the goal at +x; the user plays red, so no beginner's rule applies.
class KeeperSave : public OnPitch {
 protected:
  KeeperSave() {
    Match().IsMeRedTeam = true;
    Match().currentDifficulty = Enum_GameDifficulty::普通;
    keeper->ts_defenceGoal = Field().goalGate_Right->GetObject();
    Match().ballBase->m_transform->SetPosition({10, 0.15f, 0});
  }

  // How many of `shots` from `length` metres the keeper, standing `offLine` metres in front of
  // his line, holds.
  int Held(bool isGloved, float offLine, float length, int shots) {
    keeper->actorAbility->is_haveBoostGlove = isGloved;
    const float goalX = Field().goalGate_Right->Position().x;
    keeper->m_transform->SetPosition({goalX - offLine, 0, 0});
    const Vec3 hitPoint = keeper->Position() + Vec3(0, 1.2f, 1);
    int held = 0;
    for (int shot = 0; shot < shots; ++shot) {
      // Time enough to react, so that only the catch and the parry are in play.
      const auto save = GetGoalKeeperSaveCatchInfo(length, 0.3f, false, keeper, hitPoint,
                                                   Match().Now() + 5, 1, false);
      held += save->saveballstate() == protobuf::SaveBall;
    }
    return held;
  }

  Ref<ZOR_ActorControllerEX> keeper = AddPlayer(1, true, {22, 0, 0});
};

TEST_F(KeeperSave, GlovesHoldLongShotsAndAnyKeeperMayHoldOneFromMidRange) {
  constexpr int kShots = 200;
  struct Case {
    bool isGloved;
    float offLine;
    float length;
    int least, most;
  };
  const Case cases[] = {
      {true, 3, 15, kShots, kShots},    // gloved, off his line, a long shot: always held
      {true, 1, 15, 0, 0},              // on his line the gloves do not help
      {false, 3, 15, 0, 0},             // bare hands parry a long shot
      {false, 3, 10, 20, kShots - 20},  // from mid-range by his catch rate, gloves or not
      {true, 1, 10, 20, kShots - 20},
      {false, 3, 5, 0, 0},  // close in he can only parry
  };
  for (const Case& c : cases) {
    const int held = Held(c.isGloved, c.offLine, c.length, kShots);
    EXPECT_GE(held, c.least) << c.isGloved << " " << c.offLine << " " << c.length;
    EXPECT_LE(held, c.most) << c.isGloved << " " << c.offLine << " " << c.length;
  }
}

}  // namespace
}  // namespace soccer::test
