#include "actors/actor_ability.h"
#include "match/pitch/goal_gate.h"
#include "match/pitch_fixture.h"
#include "match/tools/keeper_saves.h"

namespace soccer::test {
namespace {

using GameCommonTool::GetGoalKeeperSaveCatchInfo;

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
