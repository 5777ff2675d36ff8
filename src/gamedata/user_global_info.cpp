// Filling the profile, and its coins, identity, items and achievements.

#include "gamedata/user_global_info.h"

#include <algorithm>

#include "foundation/analytics.h"
#include "foundation/game_preferences.h"
#include "foundation/localization.h"
#include "foundation/vorm_debug.h"
#include "foundation/windows/ui_manager.h"
#include "foundation/windows/window_keys.h"
#include "gamedata/const_value.h"
#include "gamedata/game_data_host.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/shop_datas.h"
#include "net/protobuf/codec.h"
#include "proto/profile.pb.h"

namespace soccer {
namespace {

using protobuf::Equipment;

constexpr char kAchievementsWindow[] = "NotToBundle/UI/HomePage/HomePage_Achievement";
constexpr char kMyItemsWindow[] = "NotToBundle/UI/HomePage/HomePage_MyItems";
constexpr int kOnline = 1;
// Pitches are numbered 0 to 3, one bit each in sceneLockStatus.
constexpr int kScenes = 4;
constexpr uint64_t kSecondsInDay = 86400;

void TellMainMenu(WndMessaeID message, const WindowArgs& args = {}) {
  ZOR_UIManager::SendMessageToWindow(kMainMenuWindow, message, args);
}

void ShowNotice(const std::string& text) {
  constexpr float kSeconds = 3.5f;
  GameDataHost::Instance().ShowNotice(text, kSeconds);
}

// The totals are unsigned, so a decrease takes off at most what is held: 100 minus 150 gives 0
// instead of wrapping round to a huge number.
uint64_t Apply(Enum_CoinsOp op, uint64_t held, uint64_t amount) {
  switch (op) {
    case Enum_CoinsOp::INCREASE:
      return held + amount;
    case Enum_CoinsOp::DECREASE:
      return held - std::min(held, amount);
    case Enum_CoinsOp::EVALUATE:
      return amount;
  }
  return held;
}

// Pitch 2 gives 1 << 2 = 4. The range check comes first, as a negative shift count would be
// undefined.
int SceneBit(int index) {
  if (index < 0 || index >= kScenes) throw std::out_of_range(fmt::format("No pitch {}", index));
  return 1 << index;
}

// The kinds of item that the game looks up by catalogue id.
bool HasPrimaryId(const Equipment& item) {
  return item.proptype() == Equipment::Ball || item.proptype() == Equipment::EnergyDrinks ||
         item.proptype() == Equipment::AttackProp;
}

}  // namespace

UserGlobalInfo& UserGlobalInfo::Instance() { return engine::Single<UserGlobalInfo>(); }

void UserGlobalInfo::SetOnlineMode(int mode) { GlobalGameSettings::SetOnlineMode(mode); }

bool UserGlobalInfo::IsOnlineMode() const { return GlobalGameSettings::OnlineMode() == kOnline; }

// The team list and myPlayerDict share their player objects, so both are emptied together. Coins,
// names and counters keep their values until addUserData overwrites them.
void UserGlobalInfo::clearUserData() {
  userTeamInfo.players.clear();
  myPlayerDict.clear();
  myItemDict.clear();
  myMailDict.clear();
  myAchievementDict.clear();
  userAttackPropManager.ForgetPrimaryIds();
  SetOnlineMode(kOnline);
}

void UserGlobalInfo::addUserData(std::string_view bytes) {
  // Decoding comes ahead of clearUserData, so that an exception leaves the old profile whole.
  const auto reply = CommonTool::GetLocalObjFromBytes<protobuf::PlayerInfoProtoc>(bytes);
  clearUserData();

  GameDataHost::Instance().SetSessionId(reply.uuid());
  myUserId = reply.userid();
  VormDebug::Log("myUserId: {}", myUserId);
  GA_Manager::SetUserId(std::to_string(myUserId));
  SetNickName(reply.nickname());
  SetTeamIcon(reply.teamicon(), reply.teamiconframe());
  SetSilverCoin(reply.silvercoins(), Enum_CoinsOp::EVALUATE);
  SetGoldCoin(reply.goldcoins(), Enum_CoinsOp::EVALUATE);
  TakeCounters(reply);
  // myPlayerDict is still empty at this point, so the stamina loop in there finds nobody; the
  // players added next bring their own stamina.
  refreshUserFrequentUpdateData(reply);

  // The list overload leaves the saved line-up alone. Adding these players one by one through the
  // other overload would append their ids to the saved order at each login.
  addPlayer(reply.userteaminfo().players());
  for (const auto& item : reply.itemlist().items()) {
    myItemDict.Set(item.id(), MakeShared<protobuf::MyItem>(item));
  }
  for (const auto& achievement : reply.achievelist().achievelist()) {
    myAchievementDict.Set(achievement.achieveid(), achievement);
  }
  // Needs myItemDict filled, as it walks the owned records to map catalogue ids to record ids.
  UpdatePrimaryId();
  // This can throw for a level that the table lacks; by then the rest of the profile is in place.
  userAttackPropManager.SetAttackProp(reply.userattackproplevel());
}

// Copies the values that only a full fill brings; refreshUserFrequentUpdateData leaves them as
// they are.
void UserGlobalInfo::TakeCounters(const protobuf::PlayerInfoProtoc& reply) {
  myBallId = reply.ballid();
  winCount = reply.wincount();
  totalCount = reply.totalcount();
  careerCheckpoint = reply.checkpointnum();
  firstAd = reply.firstad();
  corpsId = reply.corpsid();
  appliedCorpsId = 0;
  playAdsMatchNum = reply.playadsmatchnum();
  homeGameClothId = reply.homegameclothid();
  awayGameClothId = reply.awaygameclothid();
  mainCourtLevel = reply.courtlevel();

  const protobuf::UserDailyInfo& daily = reply.dailygameinfo();
  nameChangeCount = daily.namechangeleft();
  // Assigned directly, since SetTeamAbility would announce the difference from the previous value
  // as a gain or loss at login.
  teamAbility = daily.teamability();
  // The reply has one field for both.
  loginDays = cupMatchRound = daily.cupround();
  lastAdRewardTime = daily.lastadplaytime();
  lastSnsShareRewardTime = daily.lastsharetime();
}

void UserGlobalInfo::refreshUserFrequentUpdateData(const protobuf::PlayerInfoProtoc& reply) {
  // On desktop the user counts as VIP whatever the reply says.
  SetVip(GamePreferences::Instance().IsDesktop() ? 1 : reply.isvip());
  SetVipOverDueTime(reply.vipoverduetime());
  vipDiscount = ConstValue::Instance().vipDiscount;

  const protobuf::UserDailyInfo& daily = reply.dailygameinfo();
  adCoins = reply.adcoins();
  shareCoins = daily.snssharecoins();
  uploadReplayCoins = daily.videosharecoins();
  sceneLockStatus = daily.scencelockstatus();
  vtq = daily.vtq();
  NoteContactWithServer(reply.servertime());

  // Mail is replaced, not merged: the map is emptied even if the reply has no mail list, and the
  // menu is sent a count only when there is one.
  myMailDict.clear();
  if (reply.has_maillist()) {
    for (const auto& mail : reply.maillist().maillist()) myMailDict.Set(mail.id(), mail);
    TellMainMenu(WndMessaeID::WndMessage_主页更新邮件数量, {std::to_string(myMailDict.size())});
  }

  isDailyFirstLogin = daily.isdailyfirstlogin();
  isPay = daily.ispay();
  VormDebug::Log("isDailyLogin:{}", isDailyFirstLogin);
  // Only stamina is taken over, and only for players already held; others in the reply are
  // skipped, not added.
  for (const Player& fresh : reply.userteaminfo().players()) {
    if (const auto player = myPlayerDict.ValueOr(fresh.playerid())) {
      player->set_stamina(fresh.stamina());
    }
  }
}

void UserGlobalInfo::SetGoldCoin(uint64_t amount, Enum_CoinsOp op) {
  // The new total is stored before the message goes out, and the message carries that total, not
  // the amount of the change.
  GoldCoins = Apply(op, GoldCoins, amount);
  TellMainMenu(WndMessaeID::WndMessage_主页更新金币显示, {GoldCoins});
}

void UserGlobalInfo::SetSilverCoin(uint64_t amount, Enum_CoinsOp op) {
  SilverCoins = Apply(op, SilverCoins, amount);
  TellMainMenu(WndMessaeID::WndMessage_主页更新银币显示, {SilverCoins});
}

void UserGlobalInfo::SetNickName(std::string name) {
  SetTeamName(std::move(name));
  // The message uses the stored name because the parameter has been moved from.
  TellMainMenu(WndMessaeID::WndMessage_主页更新昵称显示, {str_myNick});
}

void UserGlobalInfo::SetTeamName(std::string name) { str_myNick = std::move(name); }

void UserGlobalInfo::SetTeamIcon(std::string icon, std::string frame) {
  myTeamIcon = std::move(icon);
  myTeamIconFrame = std::move(frame);
  ZOR_UIManager::SendMessageToAllWindow(WndMessaeID::WndMessage_主页更新队标显示,
                                        {myTeamIcon, myTeamIconFrame});
}

void UserGlobalInfo::SetVip(int value) {
  isVip = value > 0;
  TellMainMenu(WndMessaeID::WndMessage_主页更新VIP显示);
}

void UserGlobalInfo::SetVipOverDueTime(uint64_t time) {
  // std::exchange stores the new time and hands back the one it replaces; the message carries that
  // earlier time.
  const uint64_t previous = std::exchange(vipOverDueTime, time);
  TellMainMenu(WndMessaeID::WndMessage_主页更新VIP剩余时间, {previous});
}

void UserGlobalInfo::SetTeamAbility(int newAbility) {
  // One step stores the new rating and yields the change: from 70 to 73 gives 3, shown as a green
  // +3, and from 70 to 68 a red -2. An equal rating shows nothing.
  const int change = newAbility - std::exchange(teamAbility, newAbility);
  if (change == 0) return;
  ShowNotice(Localization::Format(
      "总评变化", fmt::format("<color='{}'>{:+}</color>", change > 0 ? "green" : "red", change)));
}

// Covers both counters, so calling AddTotalCount for the same match would count it twice.
void UserGlobalInfo::AddWinCount() {
  ++winCount;
  ++totalCount;
}

// Setting a bit twice changes nothing: status 1 with pitch 2 becomes 5 and stays 5. The next
// refresh overwrites the status with the server's value.
void UserGlobalInfo::unlockScene(int index) { sceneLockStatus |= SceneBit(index); }

bool UserGlobalInfo::checkSceneUnlock(int index) const {
  // SceneBit is evaluated first, so an index outside the range throws even for a VIP. After that
  // one reason is enough: the bit is set, the pitch costs nothing, the user is VIP, or the
  // isKorvel preference is on.
  return (sceneLockStatus & SceneBit(index)) != 0 || ShopDatas::getCostBySceneId(index) == 0 ||
         isVip || GamePreferences::Instance().isKorvel;
}

void UserGlobalInfo::UpdatePrimaryId() {
  // The equipment table is keyed by the catalogue id as text. Records whose item it lacks are
  // skipped, and if two records share a catalogue id, the later one in the map is the one noted.
  for (const auto& [id, owned] : myItemDict) {
    const Equipment* item = ShopDatas::DicEquipment().Find(std::to_string(owned->itemid()));
    if (item && HasPrimaryId(*item)) userAttackPropManager.SetPrimaryId(owned->itemid(), id);
  }
}

void UserGlobalInfo::addItem(const protobuf::MyItem& item) {
  const Equipment& entry = ShopDatas::Item(item.itemid());
  if (const auto owned = myItemDict.ValueOr(item.id())) {
    // The reply's quantity is the new total, not an addition: 3 held and 5 in the reply leaves 5.
    // The record's other fields stay.
    owned->set_quantity(item.quantity());
  } else {
    myItemDict.Set(item.id(), MakeShared<protobuf::MyItem>(item));
    // Drinks and balls are counted by catalogue id too: the first one bought counts at once.
    if (HasPrimaryId(entry)) UpdatePrimaryId();
  }

  // The messages follow the update, so a window that asks for the count on hearing them gets the
  // new one.
  if (item.itemid() == ConstValue::Instance().itemEngryDrinkID) {
    TellMainMenu(WndMessaeID::WndMessage_主页更新能量饮料数量);
  }
  if (entry.proptype() == Equipment::AttackProp) {
    ZOR_UIManager::SendMessageToAllWindow(WndMessaeID::WndMessage_刷新攻击道具数量,
                                          {item.itemid(), item.quantity()});
  }
}

void UserGlobalInfo::useItem(const protobuf::MyItem& item, std::optional<uint64_t> playerId) {
  const auto owned = myItemDict.ValueOr(item.id());
  // A record that the user doesn't hold is ignored.
  if (!owned) return;
  const Equipment& entry = ShopDatas::Item(item.itemid());
  if (entry.proptype() == Equipment::Ball) {
    // Using the chosen ball again puts it away, which 0 stands for. The early return leaves the
    // ball's quantity untouched.
    myBallId = myBallId == item.itemid() ? 0 : item.itemid();
    return;
  }
  // The reply already holds what is left, so nothing is subtracted here.
  owned->set_quantity(item.quantity());
  if (entry.proptype() == Equipment::VIPCard) ExtendVip(entry.boostvalue());
  if (entry.proptype() == Equipment::EnergyDrinks) RestoreEnergy(entry.boostvalue(), playerId);
}

void UserGlobalInfo::ExtendVip(int days) {
  // A user without VIP starts counting from now; a current VIP has the days added to the existing
  // end. With 30 days the end moves by 30 * 86400 = 2592000 seconds.
  if (!isVip) vipOverDueTime = Time().UnixSeconds();
  isVip = true;
  vipOverDueTime += days * kSecondsInDay;
  ShowNotice(Localization::GetText("使用成功"));
  SetVipOverDueTime(vipOverDueTime);
}

void UserGlobalInfo::RestoreEnergy(int amount, std::optional<uint64_t> playerId) {
  if (playerId) {
    Player& drinker = *myPlayerDict.at(*playerId);
    // The gain is capped at the player's maximum: 80 plus 30 with a maximum of 100 gives 100. A
    // player id that is not in the team throws in the lookup above, before anything changes.
    drinker.set_restphysical(std::min(drinker.restphysical() + amount, drinker.maxphysical()));
  }
  // This runs with or without a chosen player and fills the stamina of the whole team. The objects
  // are shared with myPlayerDict, so lookups by id see it too.
  for (const SharedPlayer& player : userTeamInfo.players) {
    player->set_stamina(ToInt(ConstValue::Instance().maxStamina));
  }
  ZOR_UIManager::SendMessageToWindow(kMyItemsWindow, WndMessaeID::WndMessage_我的物品刷新球员信息);
  TellMainMenu(WndMessaeID::WndMessage_主页更新能量饮料数量);
  ZOR_UIManager::SendMessageToAllWindow(WndMessaeID::WndMessage_我的球队更新体力);
}

void UserGlobalInfo::UseAttackProp(protobuf::ENUM_ATTACK_PROP_TYPE propType) {
  GameDataHost& host = GameDataHost::Instance();
  // The props of the very first match are on the house.
  if (host.IsReplayRunning() || !IsOnlineMode() || totalCount < 1) return;
  // Goes from the prop type to its row, from the row's catalogue id to the owned record's id.
  // Without a record the id is 0.
  const uint64_t recordId = userAttackPropManager.GetPrimaryIdFromPropId(
      userAttackPropManager.GetAttackProp(propType).shoppropid);
  const auto owned = myItemDict.ValueOr(recordId);
  if (!owned || owned->quantity() <= 0) return;
  // The quantity drops in the callback, not when the request is made. The callback holds a share
  // of the record, which therefore outlives a clearUserData in between.
  host.RequestUseProp(recordId, [owned] {
    owned->set_quantity(owned->quantity() - 1);
    GameDataHost::Instance().CountPropUse(owned->id());
  });
}

int UserGlobalInfo::GetAttackPropNumFromPropId(int itemId) const {
  const auto owned = myItemDict.ValueOr(userAttackPropManager.GetPrimaryIdFromPropId(itemId));
  return owned ? owned->quantity() : 0;
}

void UserGlobalInfo::takeOffEquip(uint64_t playerId) {
  for (const auto& [id, item] : myItemDict) {
    // Player id 0 marks an item that nobody wears; the item itself stays owned.
    if (item->playerid() == playerId) item->set_playerid(0);
  }
}

void UserGlobalInfo::updateAchievement(const protobuf::MyAchievement& item) {
  // Stored first: the windows that hear of it ask checkHaveAchievementFinish.
  protobuf::MyAchievement& mine = myAchievementDict.at(item.achieveid());
  mine.set_isfinish(item.isfinish());
  mine.set_progress(item.progress());
  // Progress alone refreshes just the achievements window below; the notice and the red marks are
  // for a finished one.
  if (item.isfinish() == 1) {
    const AchievementPack& row = ShopDatas::DictAchievementPack().at(item.achieveid());
    ShowNotice(Localization::GetText("获得成就") + Localization::GetText(row.achieveName));
    ZOR_UIManager::SendMessageToAllWindow(WndMessaeID::WndMessage_主页更新红色标记);
  }
  ZOR_UIManager::SendMessageToWindow(kAchievementsWindow, WndMessaeID::成就榜界面_刷新成就);
}

void UserGlobalInfo::updateAchievementAlreadyReward(int achieveId) {
  // The flag is set before the message, because checkHaveAchievementFinish reads it to decide
  // whether a reward is still waiting.
  myAchievementDict.at(achieveId).set_isreceivereward(true);
  ZOR_UIManager::SendMessageToAllWindow(WndMessaeID::WndMessage_主页更新红色标记);
}

bool UserGlobalInfo::checkHaveAchievementFinish() const {
  return std::ranges::any_of(myAchievementDict, [](const auto& entry) {
    return entry.second.isfinish() == 1 && !entry.second.isreceivereward();
  });
}

}  // namespace soccer
