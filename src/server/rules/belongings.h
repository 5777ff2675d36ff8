#pragma once

#include <string>
#include <vector>

#include "server/store/world.h"

// A user's coins, items, mail and achievements. Whatever cannot be done refuses the call.
namespace soccer::server {

using Profile = protobuf::PlayerInfoProtoc;
template <class T>
using Repeated = google::protobuf::RepeatedPtrField<T>;

struct Price {
  protobuf::Enum_PriceType type = protobuf::GOLDCOIN;
  int64_t amount = 0;
};
inline Price Gold(int64_t amount) { return {protobuf::GOLDCOIN, amount}; }
inline Price Silver(int64_t amount) { return {protobuf::SILVERCOIN, amount}; }
// From a table: "2*800" or "SILVERCOIN*800".
Price ParsePrice(const std::string& text);

void Charge(Profile& profile, Price price);
void Credit(Profile& profile, Price amount);
// A profile that holds only the two totals.
Profile PurseOf(const Profile& profile);
template <class Record>
Record WithPurse(Record reply, const Profile& profile) {
  reply.set_goldcoins(profile.goldcoins());
  reply.set_silvercoins(profile.silvercoins());
  return reply;
}

const protobuf::Equipment& CatalogueItem(int item_id);
bool IsWearable(const protobuf::Equipment& item);
protobuf::MyItem& OwnedItem(Profile& profile, uint64_t record_id);
protobuf::MyItem& Drinks(Profile& profile);
void UseUp(protobuf::MyItem& item, int amount);
// Returns the changed records. A pack gives what it holds, and each wearable is its own record.
std::vector<protobuf::MyItem> GiveItem(World& world, Profile& profile, int item_id, int amount);

// Rewards as they wait in a mail. `kind` is 1 for gold, 2 for silver, or an item id.
protobuf::MailAttachment Reward(int kind, int amount);
// Credits the reward, and adds what the game must be told to `granted`.
void Grant(World& world, Profile& profile, const protobuf::MailAttachment& reward,
           Repeated<protobuf::MailAttachment>& granted);

// A text that the game translates. No parameter but the last may hold a comma.
std::string Translated(std::string_view key, const std::vector<std::string>& parameters = {});
void SendMail(World& world, Profile& to, std::string title, std::string content,
              std::vector<protobuf::MailAttachment> attachments = {});

// Lists every achievement and brings it in line with the user's figures. Returns those that moved.
Repeated<protobuf::MyAchievement> UpdateAchievements(User& user);

// What the user himself gets at login, and the part of it that others may see.
Profile OwnProfile(World& world, User& user);
Profile PublicProfile(const World& world, const User& user);

}  // namespace soccer::server
