/*
 * Launches the props and hazards of a match and follows each from its start to its end: whom it
 * hits, what it reports and whether it clears up after itself. Props are launched straight through
 * blue's managers, with a launch message that names the player and the time it ends. Hits come out
 * as commands on the bus, which the fixture has disabled, so they stay there to be counted and
 * decoded. Several tests rely on exact waits, so a changed duration in a prop shows up here.
 */
#include "actors/commands/payload.h"
#include "actors/player_behaviour_manager.h"
#include "engine/scene/scene.h"
#include "gamedata/game_data_host.h"
#include "gamedata/user_global_info.h"
#include "match/hazards/land_mine.h"
#include "match/hazards/storm.h"
#include "match/pitch_fixture.h"
#include "match/props/attack_prop_team_manager.h"
#include "net/protobuf/codec.h"
#include "net/protobuf/wire_vector.h"

namespace soccer::test {
namespace {

using enum Enum_CommondID;
using Ids = std::vector<Enum_CommondID>;

class Props : public OnPitch {
 protected:
  // `me` and `mate` are member initialisers, so both players and the ball are in place before this
  // body sets up the props.
  Props() {
    Match().isCurrentLottoryMode = true;
    Match().recordReplayManager.IsRecordGame = true;  // so that commands carry their bytes
    Match().matchState = ENUM_MATCH_STATE::matching;
    Match().InitTeamAttackProp();
    Match().scenePropItemManager.InitPropItems();
  }

  static AttackPropTeamManager& Blue() { return *Match().blue_attackManager; }
  static protobuf::PropLaunchInfoBase Launch(uint64_t playerID, float seconds, float range = 0) {
    protobuf::PropLaunchInfoBase launch;
    launch.set_l_launchplayerid(playerID);
    // The end is a point in match time and not a duration, so a launch has to be made at the
    // moment it is used.
    launch.set_f_destorytime(Match().Now() + seconds);
    launch.set_f_range(range);
    return launch;
  }
  template <class Payload>
  static Payload LastSent() {
    // Index 0 is the newest command, and at() throws if nothing is queued. The bytes carry no type
    // that is checked here, so a test first confirms the command's id and then names the matching
    // payload.
    return CommonTool::GetLocalObjFromBytes<Payload>(
        PlayerBehaviourManager::Instance().list_behaviourCommonds.at(0).record.data());
  }

  Ref<ZOR_ActorControllerEX> me = AddPlayer(1, false, {-10, 0, 0});
  Ref<ZOR_ActorControllerEX> mate = AddPlayer(2, false, {-10, 0, 8});
};

TEST_F(Props, LaunchesComeOutOfTheSharedStock) {
  const auto shields = MakeShared<protobuf::PropAttackAbility>();
  shields->set_proptype(protobuf::SHIELD);
  shields->set_propammount(1);
  Blue().SetListPropAbility({shields});
  runtime.RunFrames(1);
  EXPECT_TRUE(Blue().CheckIsCanLaunchProp(protobuf::SHIELD));
  EXPECT_FALSE(Blue().CheckIsCanLaunchProp(protobuf::THUNDER));

  Blue().shieldManager->LaunchElements(Launch(1, 5));
  // The launch is taken off the very object that was handed in, not off a copy.
  EXPECT_EQ(shields->propammount(), 0);
  EXPECT_FALSE(Blue().CheckIsCanLaunchProp(protobuf::SHIELD));
}

// One time for every prop in stock, each within a gap of its even share of the match; past five
// props the gaps stay those of five, so the last times fall near or after the final whistle.
TEST_F(Props, TheAIPlansOneLaunchForEveryPropInStock) {
  struct Case {
    int amount;
    float gap;  // game seconds
  };
  // The gap is 5400 divided by one more than the stock, which counts as five at most: 5400 / 4 =
  // 1350 for three props and 5400 / 6 = 900 for five or eight. With eight, the last launch falls
  // between 6300 and 8100.
  for (const Case c : {Case{0, 5400}, Case{3, 1350}, Case{5, 900}, Case{8, 900}}) {
    const auto thunder = MakeShared<protobuf::PropAttackAbility>();
    thunder->set_proptype(protobuf::THUNDER);
    thunder->set_propammount(c.amount);
    Blue().SetListPropAbility({thunder});
    const std::vector<float>& plan = Blue().dicPropLaunchTimeForAI.at(protobuf::THUNDER);
    ASSERT_EQ(plan.size(), static_cast<size_t>(c.amount));
    for (size_t i = 0; i < plan.size(); ++i) {
      EXPECT_GE(plan[i], i * c.gap) << c.amount << " " << i;
      EXPECT_LE(plan[i], (i + 2) * c.gap) << c.amount << " " << i;
    }
  }
}

// Asks nothing of a server: every item it is told to spend is spent.
struct SpendingHost : GameDataHost {
  void RequestUseProp(uint64_t recordId, std::function<void()> onSuccess) override {
    spent.push_back(recordId);
    // Answers at once, so the item is already used up when the launch returns.
    onSuccess();
  }
  std::vector<uint64_t> spent;
};

// Only the launches of the user's own players cost him an item: not those of a team mate whom
// another device plays, not the other side's, and none in a replay.
TEST_F(Props, OnlyThisDevicesLaunchesSpendTheUsersItems) {
  auto owned = std::make_unique<SpendingHost>();
  // Taken before the pointer is moved away. The object itself stays where it is, so the reference
  // holds for as long as the host is installed.
  const SpendingHost& host = *owned;
  GameDataHost::Install(std::move(owned));
  UserGlobalInfo& user = UserGlobalInfo::Instance();
  user.SetOnlineMode(1);
  user.totalCount = 5;
  protobuf::MyItem shields;
  shields.set_id(70);
  // The item is tied to the shield by its shop id, while 70 is the id of the record, which is what
  // the host is asked to spend.
  shields.set_itemid(user.userAttackPropManager.GetAttackProp(protobuf::SHIELD).shoppropid);
  shields.set_quantity(5);
  user.addItem(shields);
  Match().listMyPlayers = {me};
  const auto rival = AddPlayer(11, true, {10, 0, 0});
  // AddPlayer does not register players with the bus, and a command names its player only by id.
  for (const auto& player : {me, mate, rival}) {
    PlayerBehaviourManager::AddActorController(player->playerID, player);
  }
  // As the command arrives, from this device or another.
  const auto launch = [](const Ref<ZOR_ActorControllerEX>& launcher) {
    protobuf::PropLaunchInfoBase shield = Launch(launcher->playerID, 5);
    shield.set_proptype(protobuf::SHIELD);
    protobuf::ActorBehaviourCommond record;
    record.set_commondid(static_cast<int>(command::LaunchPropBase.id));
    record.set_playerid(launcher->playerID);
    record.set_data(EncodePayload(shield));
    PlayerBehaviourManager::EnqueueActorCommand({.record = record});
    // The bus does not run by itself in this fixture, so the queue is worked off by hand. It must
    // end up empty, or the command was not carried out.
    PlayerBehaviourManager::Instance().CheckExecuteQueueCommond();
    ASSERT_TRUE(Queued().empty());
  };

  launch(me);
  EXPECT_THAT(host.spent, testing::ElementsAre(70));
  launch(mate);
  launch(rival);
  Match().recordReplayManager.IsReplayGame = true;
  launch(me);
  EXPECT_THAT(host.spent, testing::ElementsAre(70));
  EXPECT_EQ(user.myItemDict.at(70)->quantity(), 4);
}

TEST_F(Props, AShieldProtectsOnePlayerUntilItIsHitOrRunsOut) {
  Blue().shieldManager->LaunchElements(Launch(1, 2));
  EXPECT_TRUE(me->isCurrentPropProtect);
  // The second launch takes the shield away from the first player, though his time has not run
  // out.
  Blue().shieldManager->LaunchElements(Launch(2, 2));
  EXPECT_FALSE(me->isCurrentPropProtect);
  EXPECT_TRUE(mate->isCurrentPropProtect);
  Blue().shieldManager->PlayHitShield();
  EXPECT_FALSE(mate->isCurrentPropProtect);

  Blue().shieldManager->LaunchElements(Launch(1, 2));
  runtime.Run(1.9);
  EXPECT_TRUE(me->isCurrentPropProtect);
  runtime.Run(1);
  EXPECT_FALSE(me->isCurrentPropProtect);
  EXPECT_FALSE(Blue().shieldManager->arrayPropElement.at(0)->GetObject().Active());
}

TEST_F(Props, AnIceDoorReopensTheGoalItClosedEvenAfterAChangeOfEnds) {
  Blue().iceDoorManager->LaunchElements(Launch(1, 2));
  EXPECT_TRUE(Field().goalGate_Left->isIceProtect);
  // The door closed the left goal, which blue defended at launch. After the change of ends the
  // player points to the other goal, so the door has to remember its own.
  me->defenceGoal = Field().goalGate_Right;
  runtime.Run(3.5);
  EXPECT_FALSE(Field().goalGate_Left->isIceProtect);
  EXPECT_FALSE(Blue().iceDoorManager->arrayPropElement.at(0)->GetObject().Active());
}

TEST_F(Props, APeelSparesItsThrowerInFlightAndIsReportedOnce) {
  protobuf::LIST_LAUNCH_BANANA_INFO launch;
  protobuf::PropLaunchInfoBanana& peel = *launch.add_listproplaunchbanana();
  peel.set_l_launchplayerid(1);
  peel.set_index(77);
  // Match time, well after the end of this test, so the peel does not run out while it is needed.
  peel.set_f_destorytime(20);
  *peel.mutable_vec3orig() = CommonTool::ToVector3EX(me->Position());
  *peel.mutable_vec3target() = CommonTool::ToVector3EX({-13, 0, 0});
  Blue().bananaManager->LaunchElements(launch);
  runtime.Run(1);
  // The peel has set off from the thrower's own position without counting as a hit on him.
  EXPECT_EQ(Queued(), Ids{});

  me->SetPosition({-13, 0, 0});
  // He stays on the peel for half a second, yet only one hit may be queued.
  runtime.Run(0.5);
  ASSERT_EQ(Queued(), Ids{HitByBanana});
  EXPECT_EQ(LastSent<protobuf::BANANA_THUNDER_HIT_PLAYER>().i_propindex(), 77);
}

TEST_F(Props, TheSaucerChargesThenStrikesAWholeSideInItsBeam) {
  // The six stand from x = -5 to 5 at z = 1, at most about 5.1 from the centre and so within the
  // range of 6. They are struck in spite of their protection.
  for (int i = 0; i < 6; ++i) AddPlayer(11 + i, true, {-5 + 2.f * i, 0, 1})->SetIsPropProtect(true);
  const auto saucer = Blue().ufoThunderManger;
  saucer->LaunchElements(Launch(1, 6, 6));
  runtime.Run(1.9);
  EXPECT_EQ(Queued(), Ids{});
  runtime.Run(1);
  ASSERT_EQ(Queued(), Ids{HitByThunder});

  const auto strike = LastSent<protobuf::THUNDER_HIT_PLAYERS>();
  ASSERT_EQ(strike.listhitplayers_size(), 6);
  // Seven bolts for six players: the last index wraps round to the first player.
  for (int i = 0; i < 7; ++i) saucer->ThunderHit(i, strike.listhitplayers(i % 6));
  for (const auto& bolt : saucer->arrayPropElement) EXPECT_TRUE(bolt->GetObject().Showing());
  runtime.Run(2);
  // 4.9 seconds after the launch, and so before the 6 it was given: the strike ends the saucer's
  // visit early.
  EXPECT_FALSE(saucer->go_UFOThunder->Active());
}

TEST_F(Props, AMineThrowsWhatIsNearItAndEveryNewMineCanBeReported) {
  LandMine& mine = *Match().scenePropItemManager.landMine;
  Match().ballBase->GetObject().SetPosition({-13, 0.5f, 0});
  mine.SetLandMine(1, me->Position());
  runtime.Run(0.5);
  ASSERT_EQ(Queued(), Ids{HitByLandMine});
  const auto blast = LastSent<protobuf::LANDMIN_HIT_PARAM>();
  ASSERT_EQ(blast.playerinfo_size(), 1);
  EXPECT_EQ(blast.playerinfo(0).l_hitplayerid(), 1u);
  // The ball lies on the -x side of the mine and is thrown further that way.
  EXPECT_EQ(blast.v3_velocity().x(), -4);

  mine.PlayExplossionEffect();
  runtime.RunFrames(2);
  // A mine reports one blast only, so setting it anew has to make it ready to report again.
  mine.SetLandMine(2, mate->Position());
  runtime.Run(0.5);
  EXPECT_EQ(Queued(), Ids(2, HitByLandMine));
}

TEST_F(Props, AStormCrossesItsHalfCatchesAPlayerAndBlowsOut) {
  Storm& storm = *Match().scenePropItemManager.storm;
  me->SetPosition({-17, 0, 5});
  storm.PlayStorm(Storm::kLeftHalf, 0.2f);
  runtime.Run(4);
  EXPECT_TRUE(storm.isPlay);
  EXPECT_LT(storm.GetObject().Position().x, 0);
  EXPECT_EQ(Queued(), Ids{PlayerHitByStorm});

  // Called while the first storm is still up. Five seconds later it is still in the left half, and
  // only after that does it appear in the right one.
  storm.PlayStorm(Storm::kRightHalf, 0.2f);
  runtime.Run(5);
  EXPECT_LT(storm.GetObject().Position().x, 0);
  runtime.Run(8);
  EXPECT_GT(storm.GetObject().Position().x, 0);
  runtime.Run(15);
  EXPECT_FALSE(storm.isPlay);
}

TEST_F(Props, TheHostSendsOneHazardAndWaitsForIt) {
  runtime.Run(59, 0.1);
  EXPECT_EQ(Queued(), Ids{});
  // Nobody carries out the queued command, so the hazard never appears. The host must still not
  // send a second one in all this time.
  runtime.Run(200, 0.1);
  EXPECT_EQ(Queued(), Ids{SceneProp});
}

TEST_F(Props, LeavingWithASaucerAloftLeavesNothingBehind) {
  Blue().ufoThunderManger->LaunchElements(Launch(1, 6, 6));
  runtime.Run(1);
  Match().deleteAllMatchGameObject();
  DestroyNow(Match().GetObject());
  runtime.RunFrames(3);
  EXPECT_FALSE(MatchManager::Existing());
  // Hidden objects are included, since props that are switched off would otherwise outlive the
  // match unseen.
  EXPECT_FALSE(engine::Scene::Instance().Find<AttackPropElementBase>(Hidden::kInclude));
  EXPECT_FALSE(engine::Scene::Instance().Find<engine::Collider>(Hidden::kInclude));
}

}  // namespace
}  // namespace soccer::test
