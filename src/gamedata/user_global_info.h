#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ordered_map.h"
#include "gamedata/user_attack_prop_manager.h"
#include "net/protobuf/team.h"
#include "proto/achievements.pb.h"
#include "proto/items.pb.h"
#include "proto/mail.pb.h"

namespace soccer {

enum class Enum_CoinsOp {
  INCREASE,
  DECREASE,  // stops at 0
  EVALUATE,  // the amount is the new total
};

// The user's profile. The server owns these values: screens call it, then copy its reply in through
// the operations here, which tell the open windows.
class UserGlobalInfo {
 public:
  using Player = protobuf::SOCCER_PLAERR_INFO;

  static UserGlobalInfo& Instance();

  // Filling.

  // Replaces the profile with an encoded PlayerInfoProtoc and switches to online mode. Throws
  // DecodeError, and then changes nothing.
  void addUserData(std::string_view bytes);
  // Takes over what changes while the game is idle: VIP state, mail, stamina, the server's clock.
  void refreshUserFrequentUpdateData(const protobuf::PlayerInfoProtoc& reply);
  void clearUserData();
  // 1 while logged in, 0 when playing from the cached profile.
  void SetOnlineMode(int mode);
  bool IsOnlineMode() const;

  // Coins, identity and counters.

  void SetGoldCoin(uint64_t amount, Enum_CoinsOp op);
  void SetSilverCoin(uint64_t amount, Enum_CoinsOp op);
  void SetNickName(std::string name);
  // Like SetNickName, without telling the main menu.
  void SetTeamName(std::string name);
  void SetTeamIcon(std::string icon, std::string frame);
  void SetVip(int value);
  void SetVipOverDueTime(uint64_t time);
  // Announces the gain or loss.
  void SetTeamAbility(int newAbility);
  void SetMainCourtLevel(int level) { mainCourtLevel = level; }
  void AddWinCount();  // counts the match too
  void AddTotalCount() { ++totalCount; }
  void unlockScene(int index);
  bool checkSceneUnlock(int index) const;

  // Items.

  // Adds the record, or takes the quantity of one already owned.
  void addItem(const protobuf::MyItem& item);
  // Applies the server's reply to using an item, on the given player if any.
  void useItem(const protobuf::MyItem& item, std::optional<uint64_t> playerId = {});
  // Spends a launched prop on the server, unless this is a replay or the user is offline.
  void UseAttackProp(protobuf::ENUM_ATTACK_PROP_TYPE propType);
  // How many of a prop or energy drink the user owns.
  int GetAttackPropNumFromPropId(int itemId) const;
  void takeOffEquip(uint64_t playerId);
  // Notes which record holds each ball, drink and prop.
  void UpdatePrimaryId();

  // Players. The updates throw for a player who is not in the team.

  // A new signing, who also joins the saved line-up.
  void addPlayer(const Player& player);
  void addPlayer(const google::protobuf::RepeatedPtrField<Player>& players);
  bool removePlayer(uint64_t playerId);
  void updatePlayerLastTrainingTime(const Player& player);
  // Attributes, experience and stamina, after saving the squad in myPlayerOldDict.
  void updatePlayerExp(const Player& player);
  // Attributes and height.
  void updatePlayerAbility(const Player& player);
  void updatePlayerNumber(const protobuf::UserTeamInfo& team);
  void updatePlayerSkill(uint64_t playerId, uint64_t skill);
  void updatePlayerCelebrateSkill(uint64_t playerId, int skill);

  // Achievements.

  void updateAchievement(const protobuf::MyAchievement& item);
  void updateAchievementAlreadyReward(int achieveId);
  // Whether a reward is waiting to be collected.
  bool checkHaveAchievementFinish() const;

  // Time, and progress kept on this device.

  uint64_t serverTimeNow() const;  // Unix seconds
  // Whether more than a day has passed since the last fill or refresh.
  bool checkNeedRelogin() const;
  // Starts the penalty for walking out of an online match.
  void setMatchEscapeTime();
  int getEscapeTimeLeft();  // seconds
  int getNewbeeGuideProgress() const;
  void setNewbeeGuideProgress(int progress);

  // Line-ups, saved for each formation and once for free kicks. Without a saved order the keeper
  // (and for free kicks a striker) moves to the front of the team list itself.

  PlayerList myLineupOrder();
  PlayerList myLineupOrderForFreeKick();
  // The saved order's ids; saves the team's own order when there is none.
  std::vector<std::string> myLineupOrderString();
  bool isMainPlayer(uint64_t playerId);
  bool isMainPlayerForFreeKick(uint64_t playerId);
  void saveMyLindeUpOrder(const std::vector<uint64_t>& ids);
  void saveMyLindeUpOrderForFreeKick(const std::vector<uint64_t>& ids);
  void addIdToOrderCache(uint64_t id);
  void removeIdFromOrderCache(uint64_t id);

  int myUserId = 0;
  std::string str_myNick;  // also the team's name
  std::string myTeamIcon;
  std::string myTeamIconFrame;
  uint64_t GoldCoins = 0;
  uint64_t SilverCoins = 0;
  bool isVip = false;
  uint64_t vipOverDueTime = 0;  // Unix seconds
  float vipDiscount = 0;        // price factor

  UserTeamInfo userTeamInfo;                                   // only its players are filled
  engine::OrderedMap<uint64_t, SharedPlayer> myPlayerDict;     // the same players, by id
  engine::OrderedMap<uint64_t, SharedPlayer> myPlayerOldDict;  // copies, from before training
  engine::OrderedMap<uint64_t, engine::Shared<protobuf::MyItem>> myItemDict;  // by record id
  engine::OrderedMap<uint64_t, protobuf::MailInfo> myMailDict;
  engine::OrderedMap<int, protobuf::MyAchievement> myAchievementDict;
  UserAttackPropManager userAttackPropManager;

  int teamAbility = 0;
  int myBallId = 0;  // 0: none chosen
  int homeGameClothId = 0;
  int awayGameClothId = 0;
  int mainCourtLevel = 0;
  int sceneLockStatus = 0;  // a bit for each unlocked pitch
  int corpsId = 0;          // the club, or 0
  int appliedCorpsId = 0;   // the club asked to join since the login, that has not answered; or 0

  int winCount = 0;
  int totalCount = 0;
  int careerCheckpoint = 0;
  int cupMatchRound = 0;
  int vtq = 0;              // online points
  int nameChangeCount = 0;  // renames left
  int loginDays = 0;
  bool isDailyFirstLogin = false;

  int timeDifferenceToServer = 0;   // local minus server, seconds
  uint64_t lastMatchStartTime = 0;  // on the server's clock

  // Adverts and sharing.
  bool isPay = false;
  std::string firstAd;  // the network to try first
  int playAdsMatchNum = 0;
  int adCoins = 0;
  int shareCoins = 0;
  int uploadReplayCoins = 0;
  uint64_t lastAdRewardTime = 0;
  uint64_t lastSnsShareRewardTime = 0;

 private:
  void TakeCounters(const protobuf::PlayerInfoProtoc& reply);
  // Sets the clock difference and restarts the day until the next login.
  void NoteContactWithServer(uint64_t serverTime);
  void Enlist(const Player& player);
  void ExtendVip(int days);
  void RestoreEnergy(int amount, std::optional<uint64_t> playerId);
};

}  // namespace soccer
