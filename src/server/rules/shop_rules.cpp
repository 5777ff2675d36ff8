// The shop, items, mail, and the rewards that can be claimed.

#include <algorithm>
#include <cmath>

#include "engine/core/text.h"
#include "gamedata/const_value.h"
#include "gamedata/shop_datas.h"
#include "server/rules/calls.h"
#include "server/rules/quotas.h"
#include "server/rules/squad.h"

namespace soccer::server {
namespace {

using protobuf::Equipment;
using protobuf::MailInfo;
using protobuf::MyItem;

constexpr int kSilverPerGold = 10;
constexpr int kLargestPurchase = 9999;
constexpr int kMostItemRecords = 500;
constexpr int kPostage = 10;  // silver
constexpr int kLongestMail = 500;
constexpr int kLargestRewardMultiple = 2;

// No call names the edition, and the desktop one shows every user the discount on these.
Price Discounted(const Equipment& item) {
  // Rounded down: 15 at a factor of 0.5 costs 7.
  const float price = ConstValue::Instance().vipDiscount * static_cast<float>(item.price());
  return {item.pricetype(), static_cast<int64_t>(std::floor(price))};
}

protobuf::MyItemList ItemsWithPurse(const Profile& profile, const std::vector<MyItem>& records) {
  auto reply = WithPurse(protobuf::MyItemList(), profile);
  reply.mutable_items()->Add(records.begin(), records.end());
  return reply;
}

Reply Buy(const Call& call) {
  Profile& profile = call.Profile();
  const int id = call.params["propId"].Int();
  const int amount = call.params["amount"].Int(1, kLargestPurchase);
  const Equipment& item = CatalogueItem(id);
  Require(item.pricetype() != protobuf::FREE, Code::kNotAllowed);
  if (IsWearable(item)) {
    // `amount` counts against the limit as that many records: with 498 held, 2 more pass and 3
    // don't.
    Require(profile.itemlist().items_size() + amount <= kMostItemRecords, Code::kLimitReached);
  } else if (item.proptype() == Equipment::Ball) {
    const bool owned = std::ranges::count(profile.itemlist().items(), id, &MyItem::itemid) > 0;
    Require(!owned && amount == 1, Code::kAlreadyDone);
  }
  const Price each = item.proptype() == Equipment::EnergyDrinks
                         ? Discounted(item)
                         : Price{item.pricetype(), item.price()};
  Charge(profile, {each.type, each.amount * amount});
  return ItemsWithPurse(profile, GiveItem(call.world, profile, id, amount));
}

Reply Items(const Call& call) { return WithPurse(call.Profile().itemlist(), call.Profile()); }

Reply Exchange(const Call& call) {
  // Held in 64 bits because the largest `num`, 2,147,483,647, times ten no longer fits an `int`. 3
  // gold give 30 silver.
  const int64_t gold = call.params["num"].Int(1);
  Charge(call.Profile(), Gold(gold));
  Credit(call.Profile(), Silver(gold * kSilverPerGold));
  return PurseOf(call.Profile());
}

Reply Renew(const Call& call) {
  MyItem& record = OwnedItem(call.Profile(), call.params["pid"].Id());
  const Equipment& item = CatalogueItem(record.itemid());
  Require(item.timelimit() > 0, Code::kNotAllowed);
  Charge(call.Profile(), Discounted(item));
  // An end that can't be read counts as 0, which makes the renewal start now. Otherwise it starts
  // from the later of the two: with 2 days left, 7 more make 9, and an item that ran out last week
  // gets 7 from today.
  const int64_t ends = engine::ParseNumber<int64_t>(record.overduetime()).value_or(0);
  record.set_overduetime(
      std::to_string(std::max(ends, call.world.Now()) + item.timelimit() * World::kSecondsInDay));
  return ItemsWithPurse(call.Profile(), {record});
}

Reply Discard(const Call& call) {
  Profile& profile = call.Profile();
  // A copy, since the record is erased below and still has to be the reply.
  const MyItem record = OwnedItem(profile, call.params["pid"].Id());
  const Equipment& item = CatalogueItem(record.itemid());
  Require(IsWearable(item) || item.proptype() == Equipment::Ball, Code::kNotAllowed);
  // Everything that refers to the item is cleared before it goes: the ball in play and the
  // wearer's equipment list.
  if (profile.ballid() == record.itemid()) profile.clear_ballid();
  if (Player* wearer = FindPlayer(profile, record.playerid())) {
    auto& worn = *wearer->mutable_list_boostequipment();
    worn.erase(std::remove(worn.begin(), worn.end(), item.propid()), worn.end());
  }
  auto& items = *profile.mutable_itemlist()->mutable_items();
  items.erase(std::ranges::find(items, record.id(), &MyItem::id));
  Rate(profile);
  return record;
}

// Any drink refreshes the whole squad; the player who drinks it also gets energy back.
void Drink(Profile& profile, int amount, Player* drinker) {
  MyItem& drinks = Drinks(profile);
  UseUp(drinks, amount);
  if (drinker) {
    const int energy = drinker->restphysical() + CatalogueItem(drinks.itemid()).boostvalue();
    // Energy stops at the player's maximum: 4 of 5 with a boost of 3 gives 5.
    drinker->set_restphysical(std::min(energy, drinker->maxphysical()));
  }
  for (Player& player : *profile.mutable_userteaminfo()->mutable_players()) {
    player.set_stamina(static_cast<int>(ConstValue::Instance().maxStamina));
  }
}

Reply Use(const Call& call) {
  Profile& profile = call.Profile();
  MyItem& record = OwnedItem(profile, call.params["id"].Id());
  const int amount = call.params["amount"].Int(1);
  // `paramext` has to be there for every kind of item, though only drinks read it.
  const Params extras = call.params["paramext"];
  switch (CatalogueItem(record.itemid()).proptype()) {
    case Equipment::Ball:
      // Using the ball in play again puts it away, as id 0 stands for none.
      profile.set_ballid(profile.ballid() == record.itemid() ? 0 : record.itemid());
      break;
    case Equipment::EnergyDrinks:
      // Without a `playerId` the drink still refreshes the squad, but nobody gets energy.
      Drink(profile, amount,
            extras.Has("playerId") ? &OwnedPlayer(profile, extras["playerId"].Id()) : nullptr);
      break;
    case Equipment::AttackProp:
      UseUp(record, amount);
      break;
    default:
      throw Refusal(Code::kNotAllowed);
  }
  return record;
}

Reply GiveDrink(const Call& call) {
  Drink(call.Profile(), 1, &OwnedPlayer(call.Profile(), call.params["playerId"].Id()));
  return Drinks(call.Profile());
}

Repeated<MailInfo>& Mailbox(const Call& call) {
  return *call.Profile().mutable_maillist()->mutable_maillist();
}

// Removes the mail and returns a copy of it, so a second call with the same id finds nothing and
// its attachments can't be granted twice.
MailInfo TakeMail(const Call& call) {
  const auto found = std::ranges::find(Mailbox(call), call.params["id"].Id(), &MailInfo::id);
  Require(found != Mailbox(call).end(), Code::kNotFound);
  MailInfo mail = *found;
  Mailbox(call).erase(found);
  return mail;
}

Reply Mails(const Call& call) { return call.Profile().maillist(); }

Reply TakeAttachments(const Call& call) {
  MailInfo mail = TakeMail(call);
  // `Grant` is handed the mail's own attachment list to write to, so the loop walks the old
  // entries, moved out and leaving that list empty. Looping over the list itself would mean
  // changing it while reading it.
  for (const auto& reward : std::exchange(*mail.mutable_attachment(), {})) {
    Grant(call.world, call.Profile(), reward, *mail.mutable_attachment());
  }
  return mail;
}

// Attachments that were not taken are sent back in the reply but not granted.
Reply DeleteMail(const Call& call) { return TakeMail(call); }

Reply DeleteReadMail(const Call& call) {
  Repeated<MailInfo>& mails = Mailbox(call);
  // Goes by attachments, not by whether a mail was opened: one without any is dropped, one that
  // still holds some stays.
  mails.erase(std::remove_if(mails.begin(), mails.end(),
                             [](const MailInfo& mail) { return mail.attachment().empty(); }),
              mails.end());
  return {};
}

Reply Feedback(const Call& call) {
  const auto sent =
      call.world.database.One("SELECT count(*) FROM feedback WHERE user = ?", call.UserId());
  // Counts all the user's rows in `feedback`, not just today's; the daily quota comes with
  // `TakeStorage`.
  Require(sent->Int(0) < call.limits.feedback_per_user, Code::kLimitReached);
  const std::string title = CleanText(call.params["title"], kLongestMail);
  const std::string content = CleanText(call.params["content"], kLongestMail);
  TakeStorage(call, Storage::kFeedback, static_cast<int64_t>(title.size() + content.size()));
  call.world.database.Run("INSERT INTO feedback VALUES (?, ?, ?, ?)", call.UserId(),
                          call.world.Now(), title, content);
  return {};
}

Reply MailUser(const Call& call) {
  User* receiver = call.world.FindUser(call.params["toUserId"].Int());
  Require(receiver, Code::kNoSuchUser);
  // Postage is taken before the content is checked; a refusal there undoes the whole call and with
  // it the charge.
  Charge(call.Profile(), Silver(kPostage));
  SendMail(call.world, *receiver->mutable_profile(),
           Translated("mail_from", {call.Profile().nickname()}),
           CleanText(call.params["content"], kLongestMail));
  return PurseOf(call.Profile());
}

// The game names the day too, but the server keeps the calendar.
Reply DailyReward(const Call& call) {
  OwnProfile(call.world, call.user);
  protobuf::UserDailyInfo& daily = *call.Profile().mutable_dailygameinfo();
  Require(daily.isdailyfirstlogin(), Code::kAlreadyDone);
  daily.set_isdailyfirstlogin(false);
  call.user.set_last_reward_day(call.world.Today());

  const auto& days = call.params["steam"].Flag() ? ShopDatas::DictDailyRewardPackForSteam()
                                                 : ShopDatas::DictDailyRewardPack();
  // The table's keys start at 1 and the rounds wrap: of 7 days, round 0 gives day 1, round 6 day 7
  // and round 7 day 1 again.
  const DailyRewardPack& day = days.at(daily.cupround() % static_cast<int>(days.size()) + 1);
  const int multiple =
      call.params.Has("multiple") ? call.params["multiple"].Int(1, kLargestRewardMultiple) : 1;
  protobuf::MailAttachment::Enum_AttachmentType type{};
  protobuf::MailAttachment::Enum_AttachmentType_Parse(day.attachmentType, &type);
  // An equipment reward is named by its item; for the others the attachment type itself is the
  // kind.
  const int kind = type == protobuf::MailAttachment::EQUIPMENT ? day.propId : type;
  MailInfo reply;
  Grant(call.world, call.Profile(), Reward(kind, day.amount * multiple),
        *reply.mutable_attachment());
  return reply;
}

Reply AchievementReward(const Call& call) {
  const int id = call.params["achievementId"].Int();
  auto& list = *call.Profile().mutable_achievelist()->mutable_achievelist();
  const auto mine = std::ranges::find(list, id, &protobuf::MyAchievement::achieveid);
  Require(mine != list.end() && mine->isfinish() == 1, Code::kNotEarned);
  Require(!mine->isreceivereward(), Code::kAlreadyDone);
  mine->set_isreceivereward(true);

  // The text is kind and amount around a star, so "3*50" is 50 of kind 3. `at(1)` throws when
  // there is no amount.
  const auto reward = engine::Split(ShopDatas::DictAchievementPack().at(id).reward, '*');
  protobuf::AchievementRewardResult reply;
  reply.set_achieveid(id);
  Grant(call.world, call.Profile(), Reward(std::stoi(reward[0]), std::stoi(reward.at(1))),
        *reply.mutable_attachment());
  return reply;
}

// `diamonds` carries the seconds until it can be claimed again.
Reply TimedReward(const Call& call, uint64_t last_time, int interval, int gold) {
  // Callers pass the time they read before storing the new one. With a last time of 1000 and an
  // interval of 600 the reward is open from 1600 on.
  Require(call.world.Now() >= static_cast<int64_t>(last_time) + interval, Code::kTooSoon);
  Credit(call.Profile(), Gold(gold));
  Profile reply = PurseOf(call.Profile());
  reply.set_diamonds(interval);
  return reply;
}

Reply AdvertReward(const Call& call) {
  protobuf::UserDailyInfo& daily = *call.Profile().mutable_dailygameinfo();
  // Read before the next line overwrites it, or the claim would be measured from now. If
  // `TimedReward` refuses, the new time is undone with the call, so asking too soon doesn't
  // restart the wait.
  const uint64_t last_time = daily.lastadplaytime();
  daily.set_lastadplaytime(call.world.Now());
  return TimedReward(call, last_time, ConstValue::Instance().adRewardInterval,
                     call.Profile().adcoins());
}

Reply ShareReward(const Call& call) {
  protobuf::UserDailyInfo& daily = *call.Profile().mutable_dailygameinfo();
  const uint64_t last_time = daily.lastsharetime();
  daily.set_lastsharetime(call.world.Now());
  return TimedReward(call, last_time, ConstValue::Instance().snsShareRewardInterval,
                     daily.snssharecoins());
}

Reply VideoReward(const Call& call) {
  // Goes by the calendar day, not an interval: a video late one evening doesn't hold up one the
  // next morning.
  Require(call.user.last_video_day() < call.world.Today(), Code::kTooSoon);
  call.user.set_last_video_day(call.world.Today());
  Credit(call.Profile(), Gold(call.Profile().dailygameinfo().videosharecoins()));
  return PurseOf(call.Profile());
}

// The handlers are local to this namespace, so this table is how calls reach them; a new one must
// be added here. Registration happens while the program's statics are set up, and the constant
// exists only to make it run.
[[maybe_unused]] const bool kListed = AddRoutes({
    {1, 0, Mails},
    {1, 1, TakeAttachments},
    {1, 2, DeleteMail},
    {1, 3, DeleteReadMail},
    {1, 5, Feedback},
    {1, 6, MailUser},
    {2, 0, Buy},
    {2, 1, Items},
    {2, 2, Exchange},
    {2, 3, Renew},
    {2, 4, Discard},
    {2, 7, Use},
    {2, 8, GiveDrink},
    {4, 15, AdvertReward},
    {4, 16, ShareReward},
    {4, 19, VideoReward},
    {4, 21, DailyReward},
    {5, 2, AchievementReward},
});

}  // namespace
}  // namespace soccer::server
