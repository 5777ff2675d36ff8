// The transfer market, and looking at other people's players and standings.

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "gamedata/const_value.h"
#include "gamedata/ratings.h"
#include "gamedata/shop_datas.h"
#include "server/rules/calls.h"
#include "server/rules/founding.h"
#include "server/rules/squad.h"

namespace soccer::server {
namespace {

// Browse writes this value out as a plain 0 in its ORDER BY, so the two must change together.
constexpr int kHouse = 0;  // the seller of the players that the server itself lists
constexpr int kHousePlayers = 60;
constexpr int kWeakestHousePlayer = 62, kBestHousePlayer = 92;
constexpr int kLargestPage = 100;
constexpr int kRelistWait = 300;        // seconds after withdrawing a player
constexpr int kFairSaleWait = 30 * 60;  // seconds until a bot pays a fair price
constexpr int kRankingLength = 50;

// Gold; it doubles with every seven points of rating.
int FairPrice(const Player& player) {
  // With a lowest price of 100, rating 60 costs 100, 67 costs 200, and 64 comes to 148, rounded
  // down to 145. The max keeps ratings below 60, and the rounding to fives, from going under the
  // lowest price.
  const int rating = GameCommonTool::GetPlayerBaseAbility(player);
  const int lowest = ConstValue::Instance().i_minCreatePlayer;
  return std::max(lowest, static_cast<int>(lowest * std::exp2((rating - 60) / 7.0)) / 5 * 5);
}

int HighestPrice(const Player& player) {
  const std::map<std::string, int> caps = {{"菜鸟", 300},      {"职业选手", 1500}, {"球星", 5000},
                                           {"超级球星", 7000}, {"传奇", 20000},    {"神话", 30000}};
  // A level key without an entry gets 5000, the same cap as 球星, so a renamed level would change
  // its cap without any error.
  const auto cap = caps.find(GameCommonTool::GetPlayerLevelKey(player));
  return cap == caps.end() ? 5000 : cap->second;
}

// The mark and the price are set on the caller's player before he is serialised, so both his own
// record and the stored one carry them.
void List(World& world, int seller, Player& player, int price) {
  player.set_istransfer(true);
  player.set_price(price);
  player.set_pricetype(protobuf::GOLDCOIN);
  world.database.Run(
      "INSERT INTO listings (player, seller, position, listed, record) VALUES (?, ?, ?, ?, ?)",
      player.playerid(), seller, player.position(), world.Now(), Blob{player.SerializeAsString()});
}

// Wipes the price from the player passed in, so a caller that still needs it must read it first.
void Unlist(World& world, Player& player) {
  player.clear_istransfer();
  player.clear_price();
  world.database.Run("DELETE FROM listings WHERE player = ?", player.playerid());
}

// A name for a player of the house's own: a first name and a surname of the names table, put
// together as no row of it has them, so that no squad founded from the table has the name, and
// that neither any other player on the market nor one of the buyer's has it.
std::string HouseName(World& world, const Profile* buyer) {
  std::set<std::string> taken;
  std::set<std::string> firsts, surnames;
  for (const PlayerName& row : ShopDatas::ListPlayerName()) {
    taken.insert(row.name);
    // The split is at the first space, so "A B C" gives the first name "A" and the surname "B C".
    // A name without a space gives no parts but still counts as taken.
    if (const size_t space = row.name.find(' '); space != std::string::npos) {
      firsts.insert(row.name.substr(0, space));
      surnames.insert(row.name.substr(space + 1));
    }
  }
  for (const auto& row : world.database.All("SELECT record FROM listings"))
    taken.insert(CommonTool::GetLocalObjFromBytes<Player>(row.Bytes(0)).nickname());
  if (buyer) {
    for (const Player& player : buyer->userteaminfo().players()) taken.insert(player.nickname());
  }
  std::vector<std::string> free;
  for (const std::string& first : firsts) {
    for (const std::string& surname : surnames) {
      if (std::string name = first + ' ' + surname; !taken.contains(name))
        free.push_back(std::move(name));
    }
  }
  // Once every combination is taken the result is an empty string, which ListHousePlayer passes on
  // as the name.
  return free.empty() ? std::string() : engine::GameRandom().Pick(free);
}

void ListHousePlayer(World& world, protobuf::Enum_PLAYER_POSITION position,
                     const Profile* buyer = nullptr) {
  const int rating = engine::GameRandom().Range(kWeakestHousePlayer, kBestHousePlayer + 1);
  Player player = InventPlayer(world, position, rating, HouseName(world, buyer));
  // The price is worked out from the finished player and not from the rating drawn above.
  List(world, kHouse, player, FairPrice(player));
}

// A user's listed player goes on playing and training, so his own record is the current one.
Player Listed(World& world, int seller, const std::string& record) {
  const auto player = CommonTool::GetLocalObjFromBytes<Player>(record);
  if (seller == kHouse) return player;
  // Only the id is used from the stored record. The caller gets a copy of the owner's player, with
  // his present price and abilities.
  return OwnedPlayer(*world.FindUser(seller)->mutable_profile(), player.playerid());
}

// The player is taken by value because SellToBots passes a reference into the seller's own squad,
// and the mail still needs the name and price after Release. The seller's gold travels as the
// mail's attachment and is not credited here.
void CompleteSale(World& world, Profile& seller, Player sold, const std::string& buyer) {
  Release(world, seller, sold.playerid());
  SendMail(world, seller, Translated("mail_sold_title"),
           Translated("mail_sold", {sold.nickname(), buyer, std::to_string(sold.price())}),
           {Reward(protobuf::MailAttachment::GOLDCOIN, sold.price())});
}

Reply Browse(const Call& call) {
  Database& database = call.world.database;
  // -1 asks for every position, as the test ?1 < 0 in both queries then lets all rows through.
  const int position = call.params["pos"].Int(-1, protobuf::Enum_PLAYER_POSITION_MAX);
  const int offset = call.params["offset"].Int();
  protobuf::TransferMarketPlayers page;
  // Other users' players first, or nobody would ever scroll down to them; the user's own are on
  // his team page, and are not for him to sign.
  for (const auto& row : database.All(
           "SELECT seller, record FROM listings WHERE (?1 < 0 OR position = ?1) AND seller != ?4 "
           "ORDER BY seller = 0, place LIMIT ?2 OFFSET ?3",
           position, call.params["amount"].Int(1, kLargestPage), offset, call.UserId())) {
    *page.add_players() = Listed(call.world, row.Int(0), row.Bytes(1));
  }
  // The total of all matching listings, not of this page. Its WHERE must stay the same as the one
  // above, or the total will not fit the pages.
  page.set_amount(database
                      .One("SELECT COUNT(*) FROM listings WHERE (?1 < 0 OR position = ?1) "
                           "AND seller != ?2",
                           position, call.UserId())
                      ->Int(0));
  page.set_startoffset(offset);
  page.set_requesttime(call.world.Now());
  return page;
}

Reply Offer(const Call& call) {
  Profile& profile = call.Profile();
  Player& player = OwnedPlayer(profile, call.params["playerId"].Id());
  Require(!player.istransfer(), Code::kAlreadyDone);
  RequireSpare(profile, player);
  const int price = call.params["price"].Int();
  const int lowest = ConstValue::Instance().i_minCreatePlayer, highest = HighestPrice(player);
  Require(price >= lowest && price <= highest, Code::kBadAskingPrice,
          fmt::format("{}-{}", lowest, highest));
  // Withdrawn at 1000 and offered again at 1100, a player is refused with 200 seconds left to
  // wait. A user who has never withdrawn anyone has a time of 0 and passes.
  const int64_t wait = call.user.last_withdrawal_time() + kRelistWait - call.world.Now();
  Require(wait <= 0, Code::kRelistTooSoon, std::to_string(wait));
  // Comes before List, so that the stored record is made without the equipment. All the checks are
  // done by now, so a refused offer changes nothing.
  TakeOffEquipment(profile, player);
  List(call.world, call.UserId(), player, price);
  return PlayerResult(profile, player);
}

Reply Withdraw(const Call& call) {
  Player& player = OwnedPlayer(call.Profile(), call.params["playerId"].Id());
  Require(player.istransfer(), Code::kAlreadyDone);
  Unlist(call.world, player);
  // The time is kept for the user and not for the player, so withdrawing one player delays offers
  // of all his others.
  call.user.set_last_withdrawal_time(call.world.Now());
  return player;
}

Reply Sign(const Call& call) {
  World& world = call.world;
  const auto listing = world.database.One("SELECT seller, record FROM listings WHERE player = ?",
                                          call.params["playerId"].Id());
  Require(listing.has_value(), Code::kAlreadySold);
  const int seller = listing->Int(0);
  Require(seller != call.UserId(), Code::kOwnPlayer);
  // A copy, so the price and position stay readable after CompleteSale has taken the player from
  // the seller.
  Player player = Listed(world, seller, listing->Bytes(1));
  Charge(call.Profile(), Gold(player.price()));
  if (seller == kHouse) {
    // A replacement for the same position keeps the house's stock level. The bought player's
    // listing is still there at this point, so HouseName will not give his name to the
    // replacement.
    ListHousePlayer(world, player.position(), &call.Profile());
  } else {
    CompleteSale(world, *world.FindUser(seller)->mutable_profile(), player,
                 call.Profile().nickname());
  }
  // Must follow the charge and the sale, which read the price, and precede Enlist, so that the
  // player joins the buyer's squad without a transfer mark or price.
  Unlist(world, player);
  return PlayerResult(call.Profile(), Enlist(world, call.Profile(), player));
}

Reply LookAtPlayer(const Call& call) {
  Database& database = call.world.database;
  const uint64_t id = call.params["playerId"].Id();
  // Owned players are looked for first, so a user's listed player is shown from his current
  // record.
  if (const auto owner = database.One("SELECT user FROM owners WHERE player = ?", id)) {
    return OwnedPlayer(*call.world.FindUser(owner->Int(0))->mutable_profile(), id);
  }
  const auto listing = database.One("SELECT record FROM listings WHERE player = ?", id);
  Require(listing.has_value(), Code::kNoSuchPlayer);
  // No owner was found, so the listing is read as one of the house's and its stored record is
  // returned as it is.
  return Listed(call.world, kHouse, listing->Bytes(0));
}

Reply LookAtUser(const Call& call) {
  const User* user =
      call.world.FindUser(call.params[call.params.Has("botId") ? "botId" : "userId"].Int());
  Require(user, Code::kNoSuchUser);
  return PublicProfile(call.world, *user);
}

Reply Ranking(const Call& call) {
  // The bounds matter because the kind is used as an index into the figures below.
  const int kind = call.params["rankType"].Int(0, protobuf::MATCH_DATA_RANK::Enum_RankType_MAX);
  const Rankings& rankings = call.world.CurrentRankings();
  const Rankings::Figures mine = *call.world.StoredFigures(call.UserId());
  protobuf::MATCH_DATA_RANKList ranking;
  ranking.set_updatetime(call.world.Now());
  ranking.set_mydata(mine[kind].value_or(0));
  ranking.set_myrank(rankings.PlaceOf(kind, call.UserId(), mine));
  for (const Rankings::Entry& leader : rankings.Leaders(kind, kRankingLength)) {
    const Profile& profile = call.world.FindUser(leader.id)->profile();
    protobuf::MATCH_DATA_RANK& entry = *ranking.add_listdata();
    entry.set_userid(profile.userid());
    entry.set_nickname(profile.nickname());
    entry.set_icon(profile.teamicon());
    entry.set_iconframe(profile.teamiconframe());
    entry.set_isvip(profile.isvip());
    entry.set_data(leader.value.value_or(0));
  }
  return ranking;
}

// The constant exists so that AddRoutes runs while the program's static data is set up; its value
// is not used. LookAtUser serves two routes.
[[maybe_unused]] const bool kListed = AddRoutes({
    {3, 0, Browse},
    {3, 1, Offer},
    {3, 2, Sign},
    {3, 4, Withdraw},
    {3, 5, LookAtPlayer},
    {3, 6, LookAtUser},
    {4, 11, Ranking},
    {4, 18, LookAtUser},
});

}  // namespace

void StockMarket(World& world) {
  for (int i = 0; i < kHousePlayers; ++i) {
    // The remainder walks through the positions in turn, so their numbers differ by one at most.
    // No buyer is passed, so names are checked against the table and the market alone.
    ListHousePlayer(world, static_cast<protobuf::Enum_PLAYER_POSITION>(
                               i % protobuf::Enum_PLAYER_POSITION_ARRAYSIZE));
  }
}

void SellToBots(World& world, User& seller) {
  Profile& profile = *seller.mutable_profile();
  for (const auto& row : world.database.All("SELECT player, listed FROM listings WHERE seller = ?",
                                            profile.userid())) {
    const Player& player = OwnedPlayer(profile, row.Number(0));
    // Twice the fair price takes sixteen times as long.
    const double greed = std::max(0.5, 1.0 * player.price() / FairPrice(player));
    // At the fair price the wait is 1800 seconds, and at twice the price 1800 * 16 = 28800, or
    // eight hours. Greed stops at 0.5, so the shortest wait is 112.5 seconds however low the
    // price.
    if (static_cast<double>(world.Now() - row.Number(1)) < kFairSaleWait * std::pow(greed, 4))
      continue;
    // The bot lends only its name to the seller's mail: it is not charged here and the player is
    // not enlisted in its squad.
    const auto bots = world.database.All("SELECT nickname FROM users WHERE is_bot ORDER BY id");
    CompleteSale(world, profile, player, engine::GameRandom().Pick(bots).Bytes(0));
  }
}

}  // namespace soccer::server
