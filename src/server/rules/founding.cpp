/*
 * Fills a new world once and creates each new user's account. The first part sets where ids start,
 * then adds the bots, the market and the bots' clubs, in an order that matters because the clubs
 * are made up of stored bots. The second draws an id and a nickname, builds the whole profile in a
 * local `User`, and hands it to the world last. It relies on the id counters that the first part
 * has set.
 */
#include "server/rules/founding.h"

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "gamedata/const_value.h"
#include "gamedata/shop_datas.h"
#include "net/protobuf/codec.h"
#include "server/rules/params.h"
#include "server/rules/squad.h"

namespace soccer::server {
namespace {

using engine::GameRandom;

// Drawn at random, so that users of two servers can meet on a device link.
constexpr int kLowestUserBase = 100'000;
// Leaves some 147 million ids above the highest base before an `int` overflows.
constexpr int kHighestUserBase = 2'000'000'000;
// Above the ids of bots' and offline starters' players.
constexpr int64_t kLowestPlayerBase = 1'000'000'000'000;
// Users' bases that differ by one give player bases 100,000 apart, so two servers' players rarely
// share ids.
constexpr int64_t kPlayerBaseStep = 100'000;
constexpr int kFirstMatchId = 1001;
constexpr int kFirstClubId = 101;

constexpr int kStartingGold = 200;
constexpr int kStartingSilver = 2000;
constexpr int kStartingDrinks = 10;
constexpr int kStartingProps = 5;
constexpr int kStartingSquadPlaces = 12;
constexpr int kTutorialShoes = 3002;
constexpr int kHomeKit = 1100;
constexpr int kAwayKit = 1001;
constexpr int kWelcomeSilver = 500;
constexpr int kAdvertGold = 5, kShareGold = 10, kVideoGold = 5;
constexpr int kAdvertFreeMatches = 5;

// A past that suits the bot's strength, so that the rankings are worth climbing.
void AddBot(World& world, const Profile& profile) {
  User bot;
  *bot.mutable_profile() = profile;
  // A bot rated 80 has a standing of 30, so its matches are drawn from 60 to about 90 and its
  // goals from 100 to about 150. A rating of 50 or less counts as 0.
  const int standing = std::max(0, Rate(*bot.mutable_profile()) - 50);
  // The added 1 keeps the upper bound above the lower one even for a value of 0.
  const auto roughly = [](int value) { return GameRandom().Range(value * 2 / 3, value + 1); };
  protobuf::MatchStatistics& figures = *bot.mutable_statistics();
  figures.set_totalcount(roughly(standing * 3));
  figures.set_goal(roughly(standing * 5));
  figures.set_cupmatchfpcount(roughly(standing / 6));
  figures.set_championsleaguefpcount(roughly(standing / 12));
  bot.set_league_titles(roughly(standing / 9));
  bot.mutable_profile()->mutable_dailygameinfo()->set_vtq(roughly(standing * 8));
  world.AddUser(std::move(bot), true);
  // Reads from `profile`, because `bot` has been moved from.
  for (const Player& player : profile.userteaminfo().players()) {
    world.database.Run("INSERT INTO owners VALUES (?, ?)", player.playerid(), profile.userid());
  }
}

// A short name drawn at random. Once those grow scarce, a few misses lead to the long form: longer
// than a rename allows and holding the user's own id, so that nobody else can have it.
std::string FreeNickname(World& world, int user_id) {
  using namespace std::string_view_literals;
  constexpr std::array kNames = {"Rovers"sv,   "United"sv,  "Athletic"sv,
                                 "Strikers"sv, "Rangers"sv, "Dynamo"sv};
  constexpr int kShortNameDraws = 16;
  constexpr size_t kLongNumberDigits = 9;
  // The shortest names have 6 letters, so the long form has at least 6 + 1 + 9 = 16 characters. A
  // shorter name added to the list could break the rule, and then this stops the build.
  static_assert(std::ranges::min(kNames, {}, &std::string_view::size).size() + 1 +
                    kLongNumberDigits >
                kLongestNickname);
  for (int draw = 0; draw < kShortNameDraws; ++draw) {
    const std::string_view name = GameRandom().Pick(kNames);
    std::string nickname = fmt::format("{} {}", name, GameRandom().Range(10'000, 100'000));
    if (!world.IsNicknameTaken(nickname)) return nickname;
  }
  // Padded with zeros, so that a low id is long enough too: user 100000 may become "Rovers
  // 000100000".
  return fmt::format("{} {:0{}}", GameRandom().Pick(kNames), user_id, kLongNumberDigits);
}

void GiveStartingItems(World& world, Profile& profile) {
  const ConstValue& constants = ConstValue::Instance();
  GiveItem(world, profile, kTutorialShoes, 1);
  GiveItem(world, profile, constants.itemEngryDrinkID, kStartingDrinks);
  for (const int prop : {constants.itemBananaID, constants.itemIceDoorID, constants.itemPosionID,
                         constants.itemShieldID, constants.itemThunderID}) {
    GiveItem(world, profile, prop, kStartingProps);
  }
}

}  // namespace

void PrepareWorld(World& world) {
  // Decides whether anything below runs. A second run would set the counters back and add the bots
  // again.
  if (!world.Migrate()) return;
  const int base = GameRandom().Range(kLowestUserBase, kHighestUserBase);
  world.SetNextId(World::Counter::kUser, base);
  // The step is 64 bits wide, so the product is as well: the highest base gives 2 * 10^14, far
  // beyond an `int`.
  world.SetNextId(World::Counter::kPlayer, kLowestPlayerBase + base * kPlayerBaseStep);
  world.SetNextId(World::Counter::kMatch, kFirstMatchId);
  world.SetNextId(World::Counter::kClub, kFirstClubId);
  const auto bots =
      CommonTool::GetLocalObjFromBytes<protobuf::BotPlayers>(ShopDatas::PackedBotTeams());
  for (const Profile& bot : bots.bots()) AddBot(world, bot);
  StockMarket(world);
  FoundBotClubs(world);
}

User& FoundUser(World& world) {
  User user;
  Profile& profile = *user.mutable_profile();
  // Comes first, as the nickname's long form and the records below need the id.
  profile.set_userid(static_cast<int>(world.NextId(World::Counter::kUser)));
  profile.set_nickname(FreeNickname(world, profile.userid()));
  profile.set_teamicon("0");
  profile.set_teamiconframe("0");
  profile.set_goldcoins(kStartingGold);
  profile.set_silvercoins(kStartingSilver);
  profile.set_homegameclothid(kHomeKit);
  profile.set_awaygameclothid(kAwayKit);
  profile.set_courtlevel(1);
  profile.set_adcoins(kAdvertGold);
  profile.set_playadsmatchnum(kAdvertFreeMatches);
  profile.mutable_userattackproplevel()->set_userid(profile.userid());
  user.mutable_statistics()->set_userid(profile.userid());

  protobuf::UserDailyInfo& daily = *profile.mutable_dailygameinfo();
  daily.set_namechangeleft(1);
  daily.set_maxplayernum(kStartingSquadPlaces);
  daily.set_isdailyfirstlogin(true);
  daily.set_snssharecoins(kShareGold);
  daily.set_videosharecoins(kVideoGold);

  GiveStartingItems(world, profile);
  // The 500 silver waits in the mail, so the user starts with 2000 in the purse. The nickname must
  // be set by now, since the text holds it.
  SendMail(world, profile, Translated("mail_welcome_title"),
           Translated("mail_welcome", {profile.nickname()}),
           {Reward(protobuf::MailAttachment::SILVERCOIN, kWelcomeSilver)});
  // Comes after the gifts and the figures, so that the achievements are measured against the
  // finished account.
  UpdateAchievements(user);
  // `profile` and `daily` point into the local user and must not be used after this move; callers
  // get the world's own record.
  return world.AddUser(std::move(user), false);
}

}  // namespace soccer::server
