/*
 * Moves coins, items, mails and achievement progress in and out of a user's profile, and builds a
 * full copy for its owner and a reduced one to show others. Charge takes coins by crediting a
 * negative amount, and Grant pays out a reward through Credit or GiveItem. Edits are made in place
 * on the profile passed in, and Charge, UseUp and GiveItem check before they edit, so a refusal
 * there leaves it as it was.
 */
#include "server/rules/belongings.h"

#include <algorithm>

#include "engine/core/text.h"
#include "gamedata/const_value.h"
#include "gamedata/shop_datas.h"
#include "server/rules/refusal.h"
#include "server/rules/squad.h"

namespace soccer::server {
namespace {

using protobuf::Equipment;
using protobuf::MailAttachment;
using protobuf::MyItem;

constexpr int64_t kMostCoins = std::numeric_limits<int>::max();
constexpr int kLargestStack = 99'999;
constexpr int kMostMails = 100;

bool Stacks(const Equipment& item) {
  return item.proptype() == Equipment::EnergyDrinks || item.proptype() == Equipment::AttackProp;
}

MyItem* FindStack(Profile& profile, int item_id) {
  auto& items = *profile.mutable_itemlist()->mutable_items();
  const auto found = std::ranges::find(items, item_id, &MyItem::itemid);
  return found == items.end() ? nullptr : &*found;
}

// The quantity is left at 0 for the caller to set. The id is the record's own, while the item id
// names a catalogue entry that several records may share.
MyItem& NewRecord(World& world, Profile& profile, int item_id) {
  MyItem& record = *profile.mutable_itemlist()->add_items();
  record.set_id(world.NextId(World::Counter::kItem));
  record.set_userid(profile.userid());
  record.set_itemid(item_id);
  return record;
}

int CheckpointsPassed(const User& user) {
  int passed = 0;
  for (const auto& area : user.career().mcheckpointlist()) passed += area.scheckpointlist_size();
  return passed;
}

// What each achievement of the table counts.
int ProgressTowards(int achievement, const User& user) {
  const protobuf::MatchStatistics& figures = user.statistics();
  const std::map<int, int> counts = {
      {1001, figures.championsleaguefpcount()},
      {1002, user.league_titles()},
      {1003, figures.wincount()},
      {1004, figures.wincount()},
      {1005, figures.totalcount()},
      {1006, figures.cupmatchfpcount()},
      {1007, figures.goal()},
      {1008, figures.goal()},
      {1009, figures.topwinningstreak()},
      {1010, figures.supershoot()},
      {1011, figures.steal()},
      {1012, CheckpointsPassed(user)},
  };
  // Throws for an id that is not listed above, so a new row in the achievement table needs an
  // entry here too, or UpdateAchievements fails.
  return counts.at(achievement);
}

// The calendar moves to its next cell on the first day after one was claimed.
void AdvanceDailyReward(const World& world, User& user) {
  protobuf::UserDailyInfo& daily = *user.mutable_profile()->mutable_dailygameinfo();
  // While the flag is set, calls return here, so a user away for five days finds the calendar one
  // cell on, not five.
  if (daily.isdailyfirstlogin() || user.last_reward_day() >= world.Today()) return;
  daily.set_isdailyfirstlogin(true);
  daily.set_cupround(daily.cupround() + 1);
}

}  // namespace

// 2*500 is 500 silver and 1*30 is 30 gold: whatever stands before the star means gold, unless it
// is 2 or SILVERCOIN. An empty text gives the default price, and one without a second part throws.
Price ParsePrice(const std::string& text) {
  if (text.empty()) return {};
  const std::vector<std::string> parts = engine::Split(text, '*');
  const int amount = engine::ParseNumber<int>(parts.at(1)).value();
  return parts[0] == "2" || parts[0] == "SILVERCOIN" ? Silver(amount) : Gold(amount);
}

void Charge(Profile& profile, Price price) {
  if (price.type == protobuf::FREE) return;
  const bool in_silver = price.type == protobuf::SILVERCOIN;
  Require(in_silver || price.type == protobuf::GOLDCOIN, Code::kNotAllowed);
  // Must come before Credit, which has no lower bound and would let the balance fall below zero.
  Require(price.amount <= (in_silver ? profile.silvercoins() : profile.goldcoins()),
          in_silver ? Code::kTooLittleSilver : Code::kTooLittleGold);
  Credit(profile, {price.type, -price.amount});
}

// The sum is made in 64 bits and then capped, so it cannot overflow: 2147483600 held and 100 added
// leave 2147483647. Types other than silver and gold change nothing.
void Credit(Profile& profile, Price amount) {
  const auto plus = [&](int held) {
    return static_cast<int>(std::min(held + amount.amount, kMostCoins));
  };
  if (amount.type == protobuf::SILVERCOIN) profile.set_silvercoins(plus(profile.silvercoins()));
  if (amount.type == protobuf::GOLDCOIN) profile.set_goldcoins(plus(profile.goldcoins()));
}

Profile PurseOf(const Profile& profile) { return WithPurse(Profile(), profile); }

const Equipment& CatalogueItem(int item_id) {
  const Equipment* item = ShopDatas::DicEquipment().Find(std::to_string(item_id));
  Require(item, Code::kNotFound);
  return *item;
}

bool IsWearable(const Equipment& item) {
  return !Stacks(item) && item.proptype() != Equipment::Ball &&
         item.proptype() != Equipment::VIPCard;
}

// Searches by the record's own id, where FindStack goes by the catalogue's. The reference points
// into the profile, so writing to it changes what the user holds.
MyItem& OwnedItem(Profile& profile, uint64_t record_id) {
  auto& items = *profile.mutable_itemlist()->mutable_items();
  const auto found = std::ranges::find(items, record_id, &MyItem::id);
  Require(found != items.end(), Code::kNotFound);
  return *found;
}

// A stack used up to 0 keeps its record and is still found here, so the quantity needs its own
// check, as UseUp makes.
MyItem& Drinks(Profile& profile) {
  MyItem* drinks = FindStack(profile, ConstValue::Instance().itemEngryDrinkID);
  Require(drinks, Code::kTooFewItems);
  return *drinks;
}

void UseUp(MyItem& item, int amount) {
  Require(item.quantity() >= amount, Code::kTooFewItems);
  item.set_quantity(item.quantity() - amount);
}

std::vector<MyItem> GiveItem(World& world, Profile& profile, int item_id, int amount) {
  const Equipment& item = CatalogueItem(item_id);
  // A description such as 1005*3 marks a pack: giving 2 of it gives 6 of item 1005, and the pack
  // itself leaves no record. The contents may be a pack again, so the table must not lead back to
  // the same item.
  if (const auto pack = engine::Split(item.descriptionkey(), '*'); pack.size() == 2) {
    return GiveItem(world, profile, std::stoi(pack[0]), std::stoi(pack[1]) * amount);
  }
  if (!IsWearable(item)) {
    MyItem* found = FindStack(profile, item_id);
    MyItem& stack = found ? *found : NewRecord(world, profile, item_id);
    // A new record starts from 0, so the same sum serves both cases. What exceeds the cap is
    // dropped: 99,990 and 20 more make 99,999.
    stack.set_quantity(std::min(stack.quantity() + amount, kLargestStack));
    return {stack};
  }
  std::vector<MyItem> records;
  for (int i = 0; i < amount; ++i) {
    MyItem& record = NewRecord(world, profile, item_id);
    record.set_quantity(1);
    records.push_back(record);
  }
  return records;
}

// The kind is a coin type or a catalogue item id in one number, so no item may have an id equal to
// either coin type.
MailAttachment Reward(int kind, int amount) {
  MailAttachment reward;
  reward.set_amount(amount);
  if (kind == MailAttachment::GOLDCOIN || kind == MailAttachment::SILVERCOIN) {
    reward.set_type(static_cast<MailAttachment::Enum_AttachmentType>(kind));
  } else {
    reward.set_type(MailAttachment::EQUIPMENT);
    reward.mutable_item()->set_itemid(kind);
    reward.mutable_item()->set_quantity(amount);
  }
  return reward;
}

void Grant(World& world, Profile& profile, const MailAttachment& reward,
           Repeated<MailAttachment>& granted) {
  if (reward.type() != MailAttachment::EQUIPMENT) {
    const bool is_gold = reward.type() == MailAttachment::GOLDCOIN;
    Credit(profile, is_gold ? Gold(reward.amount()) : Silver(reward.amount()));
    *granted.Add() = reward;
    return;
  }
  // Each record touched gets its own entry: three wearable pieces make three, while a stack makes
  // one, whose item shows the total now held.
  for (const MyItem& record : GiveItem(world, profile, reward.item().itemid(), reward.amount())) {
    MailAttachment& told = *granted.Add() = reward;
    *told.mutable_item() = record;
  }
}

std::string Translated(std::string_view key, const std::vector<std::string>& parameters) {
  return fmt::format("<key={} parameter={} />", key, engine::Join(parameters, ","));
}

void SendMail(World& world, Profile& to, std::string title, std::string content,
              std::vector<MailAttachment> attachments) {
  auto& mails = *to.mutable_maillist()->mutable_maillist();
  if (mails.size() >= kMostMails) {
    // The oldest makes room, but never one that still holds something.
    const auto empty = std::ranges::find(mails, 0, &protobuf::MailInfo::attachment_size);
    // When every mail has something attached, none is removed and the list grows past the limit.
    if (empty != mails.end()) mails.erase(empty);
  }
  protobuf::MailInfo& mail = *mails.Add();
  mail.set_id(world.NextId(World::Counter::kMail));
  mail.set_createtime(world.Now());
  mail.set_title(std::move(title));
  mail.set_content(std::move(content));
  mail.mutable_attachment()->Add(attachments.begin(), attachments.end());
}

Repeated<protobuf::MyAchievement> UpdateAchievements(User& user) {
  Repeated<protobuf::MyAchievement> moved;
  auto& list = *user.mutable_profile()->mutable_achievelist()->mutable_achievelist();
  for (const auto& [id, row] : ShopDatas::DictAchievementPack()) {
    const auto found = std::ranges::find(list, id, &protobuf::MyAchievement::achieveid);
    protobuf::MyAchievement& mine = found == list.end() ? *list.Add() : *found;
    mine.set_achieveid(id);
    const int progress = std::min(ProgressTowards(id, user), row.goal);
    // Progress only rises, and the cap at the goal keeps a finished achievement from being
    // reported again: with a goal of 50, 63 wins store 50, and the next call stops here.
    if (progress <= mine.progress()) continue;
    mine.set_progress(progress);
    mine.set_isfinish(progress == row.goal);
    *moved.Add() = mine;
  }
  return moved;
}

Profile OwnProfile(World& world, User& user) {
  AdvanceDailyReward(world, user);
  UpdateAchievements(user);
  RecoverStamina(world, *user.mutable_profile());

  // Copied only after the updates above, which are meant to stay with the user. What is set from
  // here on goes into the copy alone.
  Profile profile = user.profile();
  profile.set_servertime(world.Now());
  profile.set_wincount(user.statistics().wincount());
  profile.set_totalcount(user.statistics().totalcount());
  // Touching the field marks it as present, so an empty mail list is still sent.
  profile.mutable_maillist();
  *profile.mutable_userteaminfo() = TeamOf(profile);
  return profile;
}

// Starts from an empty profile and copies field by field, so a field added to the profile later is
// not shown until it is named here.
Profile PublicProfile(const World& world, const User& user) {
  const Profile& own = user.profile();
  Profile shown;
  shown.set_userid(own.userid());
  shown.set_nickname(own.nickname());
  shown.set_teamicon(own.teamicon());
  shown.set_teamiconframe(own.teamiconframe());
  shown.set_isvip(own.isvip());
  shown.set_checkpointstarnum(own.checkpointstarnum());
  shown.set_teamformation(own.teamformation());
  shown.set_homegameclothid(own.homegameclothid());
  shown.set_awaygameclothid(own.awaygameclothid());
  shown.set_courtlevel(own.courtlevel());
  shown.set_servertime(world.Now());
  shown.mutable_achievelist();
  shown.mutable_dailygameinfo()->set_vtq(own.dailygameinfo().vtq());
  shown.mutable_dailygameinfo()->set_teamability(own.dailygameinfo().teamability());
  *shown.mutable_userattackproplevel() = own.userattackproplevel();
  *shown.mutable_userteaminfo() = TeamOf(own);
  return shown;
}

}  // namespace soccer::server
