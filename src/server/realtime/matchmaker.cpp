/*
 * Keeps a list of open searches, each with one host and at most one guest whose wishes are equal.
 * A queued member joins an open search or starts his own; the match begins once a search has both
 * a guest and the host's id, in whichever order they come. A check on the board's tick fails hosts
 * that send no id and orders a robot for those left alone. Every path that starts a match hands
 * the pair to the rooms and then erases the search.
 */
#include "server/realtime/matchmaker.h"

#include <algorithm>

#include "server/rules/squad.h"
#include "server/store/world.h"

namespace soccer::server {
namespace {

constexpr int kHardAi = 2;
constexpr double kHostIdLimit = 10, kWaitForPerson = 15;  // seconds
constexpr int kRobotsToChooseFrom = 5;

void TellQueueSize(const Member& member, int size) {
  member.Tell(Commands::SECONDARY_ID_ZONE_LEVEL_MATCHING, {{"lv", kHardAi}, {"size", size}});
}

// Takes the bots nearest in ability and lets `turn` choose among them, so successive searches meet
// different ones: with five rows, turn 7 picks row 2. The modulo uses the rows found, so fewer
// bots also work.
std::optional<Robot> FindRobot(World& world, int ability, int turn) {
  const auto rows =
      world.database.All("SELECT id FROM users WHERE is_bot ORDER BY ABS(ability - ?), id LIMIT ?",
                         ability, kRobotsToChooseFrom);
  if (rows.empty()) return std::nullopt;
  const Profile bot = PublicProfile(world, *world.FindUser(rows[turn % rows.size()].Int(0)));
  return Robot{ParticipantOf(bot), TeamOf(bot)};
}

}  // namespace

protobuf::RoomPlayerInfoProtoc ParticipantOf(const protobuf::PlayerInfoProtoc& profile) {
  protobuf::RoomPlayerInfoProtoc who;
  who.set_userid(profile.userid());
  who.set_nickname(profile.nickname());
  who.set_teamability(profile.dailygameinfo().teamability());
  who.set_courtlevel(profile.courtlevel());
  who.set_icon(profile.teamicon() + "|" + profile.teamiconframe());
  return who;
}

Matchmaker::Matchmaker(Switchboard& board, Rooms& rooms) : board_(board), rooms_(rooms) {
  board.OnTick([this] { CheckWaits(); });
}

void Matchmaker::Queue(Member& member, const NetObject& request) {
  const bool is_free_kick = request.GetOr("isFreeKick", false);
  // A duel has no props: the prop choice that the client sends along is the one it keeps for
  // ordinary matches, and must not keep two friends who both want a duel apart.
  const Wish wish{request.Get<std::string>("v"), request.Get<int>("num"), request.GetOr("area", 0),
                  !is_free_kick && request.GetOr("isLottery", false), is_free_kick};
  // Must come before `Enter`, which could otherwise find the member's own open search and make him
  // his own guest.
  Remove(member);
  rooms_.Leave(member);
  Enter(member, wish);
}

void Matchmaker::Enter(Member& member, const Wish& wish) {
  const auto search = std::ranges::find_if(
      searches_, [&](const Search& other) { return other.wish == wish && !other.guest; });
  // New searches go to the back of the list, so the one found is the oldest that fits.
  if (search == searches_.end()) {
    searches_.push_back({++last_id_, wish, board_.Now(), &member});
    return TellQueueSize(member, 1);
  }
  search->guest = &member;
  TellQueueSize(member, 2);
  search->host->Tell(Commands::SECONDARY_ID_ZONE_LEVEL_MATCHING_PLAYER_CHANGE, {{"num", 2}});
  // May erase the search, so `search` must not be used after this.
  StartIfComplete(search);
}

void Matchmaker::TakeHostId(Member& member, const NetObject& request) {
  const int64_t host_id = request.Get<int64_t>("hostId");
  const auto search = std::ranges::find(searches_, &member, &Search::host);
  if (search == searches_.end()) return;
  search->host_id = host_id;
  StartIfComplete(search);
}

void Matchmaker::StartIfComplete(Searches::iterator search) {
  if (!search->guest || !search->host_id) return;
  rooms_.Pair({.players_a_side = search->wish.players_a_side,
               .has_props = search->wish.has_props,
               .host_id = *search->host_id},
              *search->host, *search->guest);
  searches_.erase(search);
}

void Matchmaker::Cancel(Member& member, const NetObject&) {
  Remove(member);
  // Pairing passes settings without a name, so a named room, or one already playing, is not left
  // by a cancel.
  if (member.room && member.room->settings.name.empty() && !member.room->is_playing) {
    rooms_.Leave(member);
  }
  member.Tell(Commands::SECONDARY_ID_ZONE_LEVEL_MATCHING_CANCEL);
}

void Matchmaker::Remove(Member& member) {
  const auto search = std::ranges::find_if(
      searches_, [&](const Search& any) { return any.host == &member || any.guest == &member; });
  if (search == searches_.end()) return;
  if (search->guest == &member) {
    // The host keeps his id and his starting time, so his wait goes on rather than beginning anew.
    search->guest = nullptr;
    search->host->Tell(Commands::SECONDARY_ID_ZONE_LEVEL_MATCHING_PLAYER_CHANGE, {{"num", 1}});
    return;
  }
  // Copied because erasing destroys the search, while its guest still has to be queued again. He
  // may join another search at once, or becomes a host with a fresh wait who must send his own id.
  const Search ended = *search;
  searches_.erase(search);
  if (ended.guest) Enter(*ended.guest, ended.wish);
}

void Matchmaker::Fail(Member& host) {
  Remove(host);
  host.Tell(Commands::SECONDARY_ID_ZONE_LEVEL_MATCHING_FAIL);
}

void Matchmaker::CheckWaits() {
  // Failing a host erases his search and may append one for his guest, so it waits until the walk
  // is over.
  std::vector<Member*> silent_hosts;
  for (Search& search : searches_) {
    const double waited = board_.Now() - search.since;
    if (!search.host_id && waited > kHostIdLimit) {
      // This branch comes first, so a search that reaches the robot has a host id, and no guest,
      // since both together would have started the match. At 12 seconds a host without an id
      // fails; one with an id waits on until past 15.
      silent_hosts.push_back(search.host);
    } else if (waited > kWaitForPerson && !search.robot_ordered) {
      OrderRobot(search);
    }
  }
  for (Member* host : silent_hosts) Fail(*host);
}

void Matchmaker::OrderRobot(Search& search) {
  // Set before asking, so that later ticks don't order a second robot while the answer is pending.
  search.robot_ordered = true;
  const int ability = search.host->who.teamability();
  board_.Ask<Robot>(
      [ability, id = search.id](World& world) { return FindRobot(world, ability, id); },
      [this, id = search.id](std::optional<Robot> robot) {
        // A person may have come meanwhile, or the user may have gone.
        const auto waiting = std::ranges::find(searches_, id, &Search::id);
        if (waiting == searches_.end()) return;
        if (!robot) return Fail(*waiting->host);
        rooms_.Pair(
            {.players_a_side = waiting->wish.players_a_side, .has_props = waiting->wish.has_props},
            *waiting->host, std::move(*robot));
        searches_.erase(waiting);
      });
}

}  // namespace soccer::server
