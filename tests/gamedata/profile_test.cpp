/*
 * Checks the user's profile from login to the local cache. Replies are written as protobuf text:
 * Reply turns one into the bytes that addUserData takes, and Parse makes the records for the
 * smaller updates. A recording host stands in for the rest of the game and notes the session, the
 * notices and the props spent. The fixture installs that host and sets the clock before it logs
 * in, because the login passes the session on and the time checks count from it.
 */
#include <google/protobuf/text_format.h>

#include "engine/platform/files.h"
#include "engine/platform/machine.h"
#include "fixture.h"
#include "foundation/localization.h"
#include "gamedata/game_data_host.h"
#include "gamedata/global_game_settings.h"

namespace soccer {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// A misspelt field fails the test here, but the record is still returned and the test runs on with
// what was read.
template <class Record>
Record Parse(const std::string& text) {
  Record record;
  EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &record));
  return record;
}

std::string Reply(const std::string& text) {
  return CommonTool::GetBytesFromObj(Parse<protobuf::PlayerInfoProtoc>(text));
}

// The squad is deliberately plain: ids 1 to 4 in an order that no line-up uses, with values left
// out where a test needs the default.
const char kLogin[] = R"(
  userid: 7  nickname: "Rovers"  uuid: "s3cret"  goldcoins: 120  silvercoins: 70  totalCount: 1
  serverTime: 990
  dailyGameInfo { CUPRound: 4  teamAbility: 70 }
  userAttackPropLevel { shieldLv: 5 }
  userTeamInfo {
    players { playerID: 1  position: CB  restPhysical: 2  maxPhysical: 5  stamina: 40 }
    players { playerID: 2  position: CM  stamina: 50 }
    players { playerID: 3  position: GK }
    players { playerID: 4  position: CF }
  }
  itemList { items { id: 50  itemId: 10006  quantity: 2 } }
  mailList { mailList { id: 9 } }
  achieveList { achieveList { achieveId: 1002 } }
)";

struct RecordingHost : GameDataHost {
  void SetSessionId(const std::string& id) override { session = id; }
  void ShowNotice(const std::string& text, float) override { notices.push_back(text); }
  bool IsReplayRunning() override { return replay; }
  // Succeeds before it returns, so a prop is already used up when the next launch is tried.
  void RequestUseProp(uint64_t recordId, std::function<void()> onSuccess) override {
    spent.push_back(recordId);
    onSuccess();
  }

  std::string session;
  std::vector<std::string> notices;
  std::vector<uint64_t> spent;
  bool replay = false;
};

std::vector<uint64_t> IdsOf(const PlayerList& players) {
  std::vector<uint64_t> ids;
  for (const SharedPlayer& player : players) ids.push_back(player->playerid());
  return ids;
}

class Profile : public test::GameDataTest {
 protected:
  Profile() {
    auto owned = std::make_unique<RecordingHost>();
    // Taken before the move, which leaves the unique pointer empty.
    host = owned.get();
    GameDataHost::Install(std::move(owned));
    *Localization::currentLocalizationType = LocalizationType::EN;
    SetTime(1000s);
    User().addUserData(Reply(kLogin));
  }

  static void SetTime(std::chrono::milliseconds unixTime) {
    Time().SetCalendar(engine::Clock::CalendarTime(unixTime));
  }
  std::filesystem::path CacheFile() { return runtime->DataFolder() / "localUserInfo.bytes"; }

  // Owned by GameDataHost once installed; this only points at it.
  RecordingHost* host;
};

TEST_F(Profile, ALoginReplyFillsIt) {
  EXPECT_EQ(host->session, "s3cret");
  EXPECT_EQ(User().str_myNick, "Rovers");
  EXPECT_EQ(User().GoldCoins, 120u);
  EXPECT_EQ(User().loginDays, 4);
  // The clock stands at 1000 but the reply said 990, and the server's time is the one that counts.
  EXPECT_EQ(User().serverTimeNow(), 990u);
  EXPECT_FALSE(User().isVip);
  EXPECT_TRUE(User().myMailDict.contains(9));
  // The dictionary and the squad share one object, so an update through either shows in both.
  EXPECT_EQ(User().myPlayerDict.at(1), User().userTeamInfo.players.at(0));
  EXPECT_EQ(User().GetAttackPropNumFromPropId(10006), 2);
  // Level 5 is the shield's last. The reply says nothing of the banana, so it starts at level 1
  // and its next is 2.
  EXPECT_FALSE(User().userAttackPropManager.CanUpdate(protobuf::SHIELD));
  EXPECT_EQ(User().userAttackPropManager.GetNextAttackProp(protobuf::BANANA)->level, 2);
}

TEST_F(Profile, ABadReplyChangesNothingAndABareOneEmptiesIt) {
  // Offline first, so that the last check can tell whether the failed reply switched the mode.
  User().SetOnlineMode(0);
  // The bytes end in the middle of a field. Decoding has to finish before anything is stored, or
  // the four players would be lost.
  EXPECT_THROW(User().addUserData("\x12\x05Ro"), DecodeError);
  EXPECT_EQ(User().myPlayerDict.size(), 4u);
  EXPECT_FALSE(User().IsOnlineMode());

  // A good reply replaces the profile and is not merged into it: whatever it leaves out is
  // emptied, and the shield falls from 5 back to 1.
  User().addUserData(Reply("userid: 8"));
  EXPECT_TRUE(User().myPlayerDict.empty() && User().myItemDict.empty() &&
              User().myMailDict.empty());
  EXPECT_EQ(User().userAttackPropManager.GetAttackProp(protobuf::SHIELD).level, 1);
}

TEST_F(Profile, ARefreshTakesOnlyStaminaFromPlayers) {
  // The refresh carries no position, and that must not wipe the one held. Player 99 isn't in the
  // squad and is not added.
  User().refreshUserFrequentUpdateData(Parse<protobuf::PlayerInfoProtoc>(
      "userTeamInfo { players { playerID: 1 stamina: 90 } players { playerID: 99 } }"));
  EXPECT_EQ(User().myPlayerDict.at(1)->stamina(), 90);
  EXPECT_EQ(User().myPlayerDict.at(1)->position(), protobuf::CB);
  EXPECT_EQ(User().myPlayerDict.size(), 4u);
}

TEST_F(Profile, NewShirtNumbersReachOnlyTheSquadsPlayers) {
  User().updatePlayerNumber(Parse<protobuf::UserTeamInfo>(
      "players { playerID: 2 playerNumber: 9 } players { playerID: 99 playerNumber: 10 }"));
  EXPECT_EQ(User().myPlayerDict.at(2)->playernumber(), 9);
  EXPECT_EQ(User().myPlayerDict.size(), 4u);
}

TEST_F(Profile, TheDesktopEditionIsAlwaysVip) {
  struct Case {
    ENUM_SDK_PLATFORM edition;
    int replied;
    bool vip;
  };
  for (const auto& [edition, replied, vip] : {Case{ENUM_SDK_PLATFORM::_google, 0, false},
                                              {ENUM_SDK_PLATFORM::_google, -1, false},
                                              {ENUM_SDK_PLATFORM::_google, 2, true},
                                              {ENUM_SDK_PLATFORM::_steam, 0, true}}) {
    // On the phone edition only a positive reply means VIP, so 0 and -1 both fail; the desktop
    // edition doesn't look at the reply.
    GamePreferences::Instance().enumPlatform = edition;
    User().refreshUserFrequentUpdateData(
        Parse<protobuf::PlayerInfoProtoc>(fmt::format("isVip: {}", replied)));
    EXPECT_EQ(User().isVip, vip) << replied;
  }
}

TEST_F(Profile, TrainingKeepsACopyOfTheSquadBefore) {
  User().updatePlayerExp(Parse<UserGlobalInfo::Player>("playerID: 1 baseGK: 61 baseGKExp: 3"));
  EXPECT_EQ(User().userTeamInfo.players.at(0)->basegkexp(), 3);
  // The copy has to be of the players themselves. Copied pointers would show the new 61 here as
  // well, and there would be nothing to compare with.
  EXPECT_EQ(User().myPlayerOldDict.at(1)->basegk(), 0);
}

TEST_F(Profile, FirstDrinksCountAtOnceAndRefreshEveryone) {
  User().addItem(Parse<protobuf::MyItem>("id: 51 itemId: 10001 quantity: 3"));
  EXPECT_EQ(User().GetAttackPropNumFromPropId(10001), 3);
  // The record says how many are left, not how many were drunk: 3 becomes 2.
  User().useItem(Parse<protobuf::MyItem>("id: 51 itemId: 10001 quantity: 2"), 1);
  EXPECT_EQ(User().GetAttackPropNumFromPropId(10001), 2);
  // Rest rises from 2 to the player's own maximum of 5, and the stamina of player 2 goes from 50
  // to 100.
  EXPECT_EQ(User().myPlayerDict.at(1)->restphysical(), 5);
  EXPECT_EQ(User().myPlayerDict.at(2)->stamina(), 100);
}

TEST_F(Profile, VipCardsStartOrExtendThePeriod) {
  engine::Resources::Instance().AddFile("AssetToBundle/Documents/CSV/ShopList.csv",
                                        "\r\r5,5,vip;,,0,7,0,FREE,VIPCard,NONE,,,,ALL,\r");
  // Reads the list again, so that the card is known before it is used.
  ShopDatas::LoadEquipmentList();
  const auto card = Parse<protobuf::MyItem>("id: 52 itemId: 5");
  User().addItem(card);
  User().useItem(card);
  User().useItem(card);
  EXPECT_TRUE(User().isVip);
  // Each card is worth 7 days. The first counts from the clock's 1000 and the second from the end
  // of the first, so using both at once loses nothing.
  EXPECT_EQ(User().vipOverDueTime, 1000u + 14 * 86400);
}

TEST_F(Profile, PropsAreSpentOnlyInLiveMatchesWhileLoggedIn) {
  // Each launch up to the check fails for one reason of its own: a replay, being offline, a prop
  // not owned, and no match played yet. The state is put right between them so that no reason
  // hides another.
  host->replay = true;
  User().UseAttackProp(protobuf::BANANA);
  host->replay = false;
  User().SetOnlineMode(0);
  User().UseAttackProp(protobuf::BANANA);
  User().SetOnlineMode(1);
  User().UseAttackProp(protobuf::SHIELD);  // not owned
  User().totalCount = 0;                   // the very first match
  User().UseAttackProp(protobuf::BANANA);
  EXPECT_THAT(host->spent, IsEmpty());

  User().totalCount = 1;

  for (int launch = 0; launch < 3; ++launch) User().UseAttackProp(protobuf::BANANA);
  // Two were owned, so the third launch asks for nothing. The host is given the record's id, 50,
  // and not the item's, 10006.
  EXPECT_THAT(host->spent, ElementsAre(50, 50));
}

TEST_F(Profile, AnnouncesRatingChangesAndAchievements) {
  // The login already gave 70, so the first call changes nothing and is not announced.
  for (const int rating : {70, 68, 70}) User().SetTeamAbility(rating);
  User().updateAchievement(Parse<protobuf::MyAchievement>("achieveId: 1002 isFinish: 1"));
  EXPECT_THAT(host->notices,
              ElementsAre(HasSubstr("<color='red'>-2</color>"),
                          HasSubstr("<color='green'>+2</color>"), HasSubstr("Top of the Table")));
  // True only while a finished achievement still has its reward waiting.
  EXPECT_TRUE(User().checkHaveAchievementFinish());
  User().updateAchievementAlreadyReward(1002);
  EXPECT_FALSE(User().checkHaveAchievementFinish());
}

TEST_F(Profile, PitchesWithoutAPriceAreOpen) {
  EXPECT_TRUE(User().checkSceneUnlock(0));
  EXPECT_TRUE(User().checkSceneUnlock(3));  // has no pack
  // This pitch has a price, so it stays closed until it is unlocked.
  EXPECT_FALSE(User().checkSceneUnlock(2));
  User().unlockScene(2);
  EXPECT_TRUE(User().checkSceneUnlock(2));
}

TEST_F(Profile, PenaltyAndLoginRunOut) {
  EXPECT_EQ(User().getEscapeTimeLeft(), 0);
  User().setMatchEscapeTime();
  // The penalty lasts 30 seconds, and halves round to the even number: 18.5 and 17.5 both give 18.
  // Once it is over the result stays at 0 and doesn't turn negative.
  for (const auto& [elapsed, left] : {std::pair(11500ms, 18), {12500ms, 18}, {30200ms, 0}}) {
    SetTime(1000s + elapsed);
    EXPECT_EQ(User().getEscapeTimeLeft(), left);
  }
  // A login lasts a full day: exactly 24 hours is still good, and half a second more is not.
  SetTime(1000s + 24h);
  EXPECT_FALSE(User().checkNeedRelogin());
  SetTime(1000s + 24h + 500ms);
  EXPECT_TRUE(User().checkNeedRelogin());
}

TEST_F(Profile, EachFormationKeepsItsOwnLineUp) {
  EXPECT_THAT(IdsOf(User().myLineupOrder()), ElementsAre(3, 2, 1, 4));
  EXPECT_THAT(IdsOf(User().myLineupOrderForFreeKick()), ElementsAre(3, 4, 1, 2));
  // Player 99 doesn't exist; the saved order is read back without him.
  User().saveMyLindeUpOrder({3, 1, 99, 2, 4});
  // Saving goes to the formation in use, so this second order must not touch the first.
  GlobalGameSettings::SetFormationSettings(protobuf::FM_1_3_1);
  User().saveMyLindeUpOrder({3, 2, 4, 1});
  GlobalGameSettings::SetFormationSettings(protobuf::FM_2_1_2);
  EXPECT_THAT(IdsOf(User().myLineupOrder()), ElementsAre(3, 1, 2, 4));

  User().addPlayer(Parse<UserGlobalInfo::Player>("playerID: 5"));
  EXPECT_TRUE(User().removePlayer(1));
  // The order in use follows the changes: player 1 drops out and the new player 5 joins at the
  // end.
  EXPECT_THAT(IdsOf(User().myLineupOrder()), ElementsAre(3, 2, 4, 5));

  // This order has not heard of the signing, so it gives way to the team's own.
  GlobalGameSettings::SetFormationSettings(protobuf::FM_1_3_1);
  EXPECT_THAT(IdsOf(User().myLineupOrder()), ElementsAre(3, 4, 2, 5));
}

TEST_F(Profile, APlayerBroughtAgainIsUpdatedAndListedOnce) {
  User().addPlayer(Parse<UserGlobalInfo::Player>("playerID: 2  position: CF  stamina: 70"));
  // He keeps his place in the list, and the dictionary still points at the same object as the
  // squad.
  EXPECT_THAT(IdsOf(User().userTeamInfo.players), ElementsAre(1, 2, 3, 4));
  EXPECT_EQ(User().myPlayerDict.at(2), User().userTeamInfo.players.at(1));
  EXPECT_EQ(User().myPlayerDict.at(2)->stamina(), 70);
}

TEST_F(Profile, TheCacheRestoresTheSessionWithoutHoldingIt) {
  ProfileCache::Save(Reply(kLogin));
  EXPECT_THAT(engine::ReadFile(CacheFile()).value(), Not(HasSubstr("s3cret")));
  // Cleared so that the session checked below can only have come from the cache.
  host->session = "";
  StartOffline();
  EXPECT_EQ(User().myUserId, 7);
  EXPECT_EQ(host->session, "s3cret");

  // The session is tied to the machine's name: under another name the same file still loads, but
  // gives an empty session.
  engine::Machine::Current().server_name = "elsewhere";
  StartOffline();
  EXPECT_EQ(host->session, "");
}

TEST_F(Profile, ACutOrChangedCacheIsKeptAsideAndThePlayerToldWhileAnOlderOneStillReads) {
  ProfileCache::Save(Reply(kLogin));
  const std::string good = engine::ReadFile(CacheFile()).value();
  std::vector<std::string> damaged;
  // Every possible cut, from an empty file to one that lacks just its last byte.
  for (size_t length = 0; length < good.size(); ++length) damaged.push_back(good.substr(0, length));
  // A bit of every byte, each time another.
  for (size_t byte = 0; byte < good.size(); ++byte) {
    std::string& flipped = damaged.emplace_back(good);
    // The bit moves on with the byte and starts over after eight: byte 0 has bit 0 changed, byte 9
    // has bit 1.
    flipped[byte] = static_cast<char>(flipped[byte] ^ (1 << byte % 8));
  }
  const std::filesystem::path aside = CacheFile().string() + ".damaged";
  for (size_t i = 0; i < damaged.size(); ++i) {
    engine::WriteFileAtomically(CacheFile(), damaged[i]);
    StartOffline();
    // User 7 would mean that the damaged file was believed. It stops at the first such case, as
    // there are many.
    ASSERT_NE(User().myUserId, 7) << "case " << i;
    EXPECT_EQ(engine::ReadFile(aside), damaged[i]) << "case " << i;
    // Removed each time, so that the next case can't pass on the copy left by this one.
    std::filesystem::remove(aside);
  }
  std::filesystem::remove(CacheFile());
  std::filesystem::create_directory(CacheFile());  // a folder in its place
  StartOffline();
  EXPECT_NE(User().myUserId, 7);
  EXPECT_TRUE(std::filesystem::is_directory(aside));
  std::filesystem::remove(aside);
  // The notice waits for a frame, and all the failures so far add up to a single one.
  runtime.RunFrames(1);
  EXPECT_THAT(host->notices, ElementsAre(HasSubstr("Log in online to fetch it again")));

  // As an earlier game kept it.
  engine::WriteFileAtomically(CacheFile(), Reply("userid: 7  nickname: 'Rovers'"));
  StartOffline();
  EXPECT_EQ(User().myUserId, 7);
  runtime.RunFrames(1);
  EXPECT_THAT(host->notices, testing::SizeIs(1));
}

TEST_F(Profile, AnUnusableCacheGivesWayToALastingStarter) {
  std::set<int> ids;
  // The first can't be decoded; the second can, but has no user id.
  for (const std::string& damaged : {std::string("\x12\x05Ro"), Reply("nickname: 'nobody'")}) {
    engine::WriteFileAtomically(CacheFile(), damaged);
    StartOffline();
    const int id = User().myUserId;
    // Each starter gets an id of its own. The second start finds the same id, so the starter was
    // saved and not made up again.
    EXPECT_TRUE(ids.insert(id).second);
    StartOffline();
    EXPECT_EQ(User().myUserId, id);
    EXPECT_EQ(User().myPlayerDict.size(), 6u);

    const std::filesystem::directory_iterator files(runtime->DataFolder());
    // The unusable file must survive byte for byte under some name; the test doesn't care which.
    EXPECT_TRUE(std::any_of(begin(files), end(files), [&](const auto& file) {
      return file.is_regular_file() && engine::ReadFile(file) == damaged;
    }));
  }
}

}  // namespace
}  // namespace soccer
