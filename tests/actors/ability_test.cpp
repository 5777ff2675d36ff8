/*
 * Checks how a player's record becomes the numbers a match plays by: sprint speed, strength in the
 * air, a keeper's reach and rates, celebrations and stamina. Rate feeds a record, written as
 * protobuf text, to a player of the fixture's match and returns that player's own ability, so what
 * the running clock does to it can be read through the same reference. One test instead builds the
 * players anew through InitPlayers, for either side and either list order.
 */
#include "actors/actor_ability.h"
#include "actors/fixture.h"
#include "engine/animation/animator.h"
#include "gamedata/match_datas.h"
#include "gamedata/shop_datas.h"

namespace soccer::test {
namespace {

class Ratings : public Actors {
 protected:
  // Fields absent from the text keep their protobuf defaults, so a test names just the ones it is
  // about. The tests use 1 and 2 as the user's players, 11 and 12 as their opponents.
  static ActorAbility& Rate(const std::string& record, uint64_t id = 2) {
    using protobuf::SOCCER_PLAERR_INFO;
    Player(id).InitAbilityValue(MakeShared<SOCCER_PLAERR_INFO>(Text<SOCCER_PLAERR_INFO>(record)));
    return *Player(id).actorAbility;
  }
};

TEST_F(Ratings, CurvesSpanFiftyToAHundred) {
  // Ratings outside 50 to 100 count as the nearer end: 40 gives the 5.4 of 50, and 110 gives the
  // top speed of 6.9. A rating of 75 lies halfway and gives 6.15.
  for (const auto& [rating, sprint] :
       std::vector<std::array<float, 2>>{{40, 5.4f}, {50, 5.4f}, {75, 6.15f}, {110, 6.9f}}) {
    const ActorAbility& ability = Rate(fmt::format("stamina: 100 baseVelocity: {}", rating));
    EXPECT_FLOAT_EQ(ability.GetTargetSpeedForWithoutBall(true, kMoveTypeNormal), sprint);
    EXPECT_GT(ability.f_speed_runWithoutBallSpintMin, ability.f_speed_runWithoutBallNormal);
  }
}

TEST_F(Ratings, HeightAndJumpWinTheAir) {
  EXPECT_NEAR(Rate("height: 190 baseJumpPower: 100").f_abilityForHighBall, 70, 0.001);
  // The tolerance is absolute because EXPECT_FLOAT_EQ measures in units of the last place, which
  // allows almost no error beside zero.
  EXPECT_NEAR(Rate("height: 170 baseJumpPower: 55").f_abilityForHighBall, 0, 0.001);
  const ActorAbility& header = Rate("height: 180 baseJumpPower: 80");
  EXPECT_FLOAT_EQ(header.f_ability_headShootPowerMinRate, 1.175f);
  EXPECT_FLOAT_EQ(header.f_ability_headShootPowerMaxRate, 1.94f);
}

TEST_F(Ratings, GlovesAndReachAreForKeepersOnly) {
  const auto items = ShopDatas::DicEquipment().Values();
  // The boost must be above 0, or the keeper's 100 plus boost would equal the defender's plain 100
  // and the two could not be told apart.
  const auto gloves = std::ranges::find_if(items, [](const protobuf::Equipment& item) {
    return item.proptype() == item.Gloves && item.boosttype() == item.GK && item.boostvalue() > 0;
  });
  ASSERT_NE(gloves, items.end());
  const std::string record =
      fmt::format("baseGK: 100 list_boostEquipment: '{}' ", gloves->propid());

  const ActorAbility keeper = Rate(record + "position: GK");
  EXPECT_EQ(keeper.f_ability_defence, 100 + gloves->boostvalue());
  EXPECT_TRUE(keeper.is_haveBoostGlove);
  EXPECT_FLOAT_EQ(keeper.f_distanceClostMaxGKSave, 2.1f);
  const ActorAbility defender = Rate(record + "position: CB");
  EXPECT_EQ(defender.f_ability_defence, 100);
  EXPECT_FLOAT_EQ(defender.f_distanceClostMaxGKSave, 1.4f);
}

TEST_F(Ratings, TheDifficultyBendsOnlyTheOpposingKeeper) {
  const ActorAbility& ours = Rate("baseGK: 50", 1);
  const ActorAbility& theirs = Rate("baseGK: 50", 11);
  // The difficulty changes after both players are rated, so the rates have to take it into account
  // when they are asked for. Equal ratings make our keeper the yardstick: 0.4 against 0.2.
  Match().currentDifficulty = Enum_GameDifficulty::超难;
  EXPECT_FLOAT_EQ(ours.GetGKHitOutRate(), 0.4f);
  EXPECT_FLOAT_EQ(theirs.GetGKHitOutRate(), 0.2f);
  Match().currentDifficulty = Enum_GameDifficulty::超易;
  EXPECT_FLOAT_EQ(ours.GetGKCatchRate(), 0.3f);
  EXPECT_FLOAT_EQ(theirs.GetGKCatchRate(), 0.09f);
}

TEST_F(Ratings, TheUsersPlayersCelebrateOnlyWhatTheyOwn) {
  // The number is read as a set of bits: 5 is 1 + 4, so the list holds 1 and 4.
  EXPECT_EQ(Rate("celebrateSkill: 5").listCelebrate, (std::vector{1, 4}));
  EXPECT_EQ(Rate("").GetRandomCelebrateID(), 0);
  EXPECT_EQ(Rate("", 12).listCelebrate.size(), 6);
}

// The side the user took last time must not decide who knows what: the computer's red side knows
// every celebration, and the user's players only those they own, however the teams are listed.
TEST_F(Ratings, OnlyTheComputersRedSideKnowsEveryCelebrationWhateverSideTheUserTookLastTime) {
  const size_t everyCelebration = ShopDatas::DictCelebratePack().Keys().size();
  // If the pack were empty, 0 would be expected of both sides and the comparison below would prove
  // nothing.
  ASSERT_GT(everyCelebration, 0u);
  for (const bool userIsRed : {true, false}) {
    for (const bool redListedFirst : {true, false}) {
      SCOPED_TRACE(fmt::format("user red {}, red first {}", userIsRed, redListedFirst));
      // The list is copied, so the swap below leaves the stored order alone. Its elements are
      // pointers, though, so the red flags are written into the shared team records.
      std::vector teams = MatchDatas::Instance().listUserPlayerInfo;
      for (const auto& team : teams) team->isRedTeam = (team->userId == kMe) == userIsRed;
      if (teams.at(0)->isRedTeam != redListedFirst) std::swap(teams.at(0), teams.at(1));
      // The match starts out remembering the wrong side, which InitPlayers has to correct.
      Match().IsMeRedTeam = !userIsRed;

      bool ready = false;
      Match().InitPlayers(teams, [&ready] { ready = true; });
      runtime.Run(1);
      ASSERT_TRUE(ready);
      EXPECT_EQ(Match().IsMeRedTeam, userIsRed);
      ASSERT_EQ(Match().dicPlayerAnimControl.size(), 6u);
      for (const auto& [id, player] : Match().dicPlayerAnimControl) {
        const bool isComputersRed = player->isRedTeam && !userIsRed;
        EXPECT_EQ(player->actorAbility->listCelebrate.size(), isComputersRed ? everyCelebration : 0)
            << "player " << id;
      }
    }
  }
}

TEST_F(Ratings, AHeldSprintDrainsStaminaAndSlowsThePlayer) {
  const ActorAbility& ability = Rate("stamina: 90 baseSatamina: 50 baseVelocity: 50");
  const auto sprint = [&] { return ability.GetTargetSpeedForWithoutBall(true, kMoveTypeNormal); };
  Player(2).SetRun(true);
  Player(2).animator->SetBool("IsSprint", true);
  runtime.Run(3);
  // Three seconds at 12 a second take 36, leaving 54 of 90.
  EXPECT_NEAR(ability.f_currentStamina, 90 - 3 * 12, 0.5);
  EXPECT_FLOAT_EQ(sprint(), 0.8f * 5.4f);
  // Five more seconds would take 60 from the remaining 54, so stamina has to stop at 0. The sprint
  // then still keeps 0.75 of its 5.4.
  runtime.Run(5);
  EXPECT_EQ(ability.f_currentStamina, 0);
  EXPECT_FLOAT_EQ(sprint(), 0.75f * 5.4f);

  Player(2).SetRun(false);
  runtime.Run(25, 0.1);
  // Recovery ends exactly at the record's own stamina, here 90, and not at 100.
  EXPECT_EQ(ability.f_currentStamina, 90);
}

}  // namespace
}  // namespace soccer::test
