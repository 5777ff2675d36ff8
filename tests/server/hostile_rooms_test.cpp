// Crowds of rooms made from a few addresses, against the real program; each address of the loopback
// network stands for one machine, each user for a guest of its own.
#include <csignal>
#include <exception>
#include <functional>
#include <list>
#include <thread>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/codecs.h"
#include "net/protobuf/net_object.h"
#include "net/protobuf/realtime_protocol.h"
#include "proto/room.pb.h"
#include "support/raw_connection.h"
#include "support/realtime_user.h"
#include "support/server_process.h"
#include "support/test_runtime.h"
#include "support/web_client.h"

namespace soccer::test {
namespace {

using namespace realtime;
using namespace std::chrono_literals;
using testing::Contains;

constexpr double kBudget = 256;  // megabytes, the server's own
// The crowd's logins are what they are made for, not what is tested: those that find the server
// busy hashing the others' passwords try again, as a user would.
constexpr Persistence kPersistence{.tries = 20, .patience = 60s};

NetObject RoomRequest(const std::string& name) {
  return {{"roomName", name},     {"pwd", ""},         {"pn", 2}, {"maxUser", 2},
          {"hostId", int64_t{0}}, {"isLottery", false}};
}

// Users of the realtime server, each a guest of the web server. They send their lag probes as the
// game does, so that the server keeps them however long a test takes.
class Users {
 public:
  explicit Users(const ServerProcess& server) : server_(server) {}

  // `each` new guests from each of `addresses`, logged in. Sixteen threads make the guests, each
  // for its own share of the addresses, few enough that none waits past its patience for the
  // store, under the sanitizers too; what stops one is thrown here, once they have all ended.
  std::vector<RealtimeUser*> LogIn(const std::vector<std::string>& addresses, int each) {
    const size_t count = addresses.size(), makers_count = std::min<size_t>(count, 16);
    std::vector<std::vector<std::string>> sessions(count);
    std::vector<std::exception_ptr> failures(makers_count);
    {
      std::vector<std::jthread> makers;
      for (size_t maker = 0; maker < makers_count; ++maker) {
        makers.emplace_back([&, maker] {
          try {
            for (size_t address = maker; address < count; address += makers_count) {
              for (int i = 0; i < each; ++i) {
                sessions[address].push_back(
                    WebClient(server_.port, "", addresses[address], false, kPersistence).session);
              }
            }
          } catch (...) {
            failures[maker] = std::current_exception();
          }
        });
      }
    }
    for (const std::exception_ptr& failure : failures) {
      if (failure) std::rethrow_exception(failure);
    }
    std::vector<RealtimeUser*> users;
    for (size_t address = 0; address < count; ++address) {
      for (const std::string& session : sessions[address]) {
        users.push_back(
            &users_.emplace_back(loop_, server_.realtime_port, session, addresses[address]));
      }
    }
    // A user who is refused or dropped will never be let in: there is no use waiting for him.
    const auto is_let_in = [](const NetObject& f) { return f.Get<int>("op") == kLogin; };
    const auto is_turned_away = [](const RealtimeUser* user) {
      return user->was_dropped || std::ranges::any_of(user->frames, [](const NetObject& f) {
               return f.Get<int>("op") == kLoginError;
             });
    };
    const auto settled = [&] {
      return std::ranges::all_of(users, [&](RealtimeUser* user) {
        return is_turned_away(user) || std::ranges::any_of(user->frames, is_let_in);
      });
    };
    const bool is_settled = Until(settled, 60s);
    const auto let_in = std::ranges::count_if(
        users, [&](RealtimeUser* user) { return std::ranges::any_of(user->frames, is_let_in); });
    if (!is_settled || let_in < std::ssize(users)) {
      throw std::runtime_error(fmt::format("{} of {} users were let in, {} turned away", let_in,
                                           users.size(),
                                           std::ranges::count_if(users, is_turned_away)));
    }
    return users;
  }

  // Each makes a room; returns how many were refused.
  int MakeRooms(const std::vector<RealtimeUser*>& users, const std::string& prefix) {
    for (size_t i = 0; i < users.size(); ++i) {
      users[i]->Ask("room.createRoom", RoomRequest(fmt::format("{} {}", prefix, i)));
    }
    int refused = 0;
    const auto answered = [&] {
      refused = 0;
      return std::ranges::all_of(users, [&](RealtimeUser* user) {
        for (const NetObject& frame : user->frames) {
          if (frame.Get<int>("op") == kCreateRoomError) {
            ++refused;
            return true;
          }
        }
        return user->room != 0;
      });
    };
    if (!Until(answered, 60s)) throw std::runtime_error("the rooms were not made");
    return refused;
  }

  // Runs the loop until `done`, for at most `patience`; returns whether it is done.
  bool Until(const std::function<bool()>& done, std::chrono::milliseconds patience) {
    for (const auto start = std::chrono::steady_clock::now();
         std::chrono::steady_clock::now() - start < patience;) {
      if (done()) return true;
      loop_.Wait(10ms);
      if (std::chrono::steady_clock::now() - last_probe_ > 5s) {
        last_probe_ = std::chrono::steady_clock::now();
        for (RealtimeUser& user : users_) user.Send({{"op", kLagProbe}});
      }
    }
    return done();
  }

  // Those who were told that the room they were in is gone.
  static bool WasEvicted(const RealtimeUser& user) {
    return std::ranges::any_of(user.frames, [](const NetObject& frame) {
      return frame.Get<int>("op") == kExtension && frame.Get<std::string>("c") == "err" &&
             frame.Get<NetObject>("p").Get<int>("code") == kRoomIsGone;
    });
  }
  static bool Holds(const RealtimeUser& user) { return user.room != 0 && !WasEvicted(user); }
  int Evicted() const { return static_cast<int>(std::ranges::count_if(users_, WasEvicted)); }

  void HangUp() { users_.clear(); }

 private:
  const ServerProcess& server_;
  engine::EventLoop loop_;
  std::list<RealtimeUser> users_;
  std::chrono::steady_clock::time_point last_probe_ = std::chrono::steady_clock::now();
};

// `count` addresses of the loopback network from `first` on, none of them 127.0.0.1 or 127.0.0.2.
std::vector<std::string> Addresses(int count, int first = 1) {
  std::vector<std::string> addresses;
  for (int n = first; n < first + count; ++n) addresses.push_back(LoopbackAddress(n));
  return addresses;
}

// The game's own calls from 127.0.0.1, which no crowd here uses.
class Newcomer {
  static constexpr char kPassword[] = "open sesame";

 public:
  explicit Newcomer(const ServerProcess& server) : web_(server.port) {
    if (WebClient(server.port).Call(4, 1, {{"account", "ada"}, {"password", kPassword}}).code) {
      throw std::runtime_error("no named account");
    }
  }

  bool IsAnsweredSoon() const { return AnsweredSoon(web_); }
  // Into a named account, whose password is hashed.
  bool LogsInSoon() const {
    const auto start = std::chrono::steady_clock::now();
    const bool answered =
        web_.Call(4, 13, {{"account", "ada"}, {"pwd", engine::Md5Hex(kPassword)}}).code == 0;
    return answered && std::chrono::steady_clock::now() - start < kPromptly;
  }

 private:
  WebClient web_;
};

// While a crowd holds its rooms, a player from elsewhere makes one, and another takes its other
// seat: having seen it in his list, when the crowd's addresses are fewer than the list shows, and
// otherwise by its number, as a friend who was told it does.
void ExpectAnHonestRoom(Users& users, bool is_listed = true) {
  const auto start = std::chrono::steady_clock::now();
  RealtimeUser& ann = *users.LogIn({"127.0.0.1"}, 1).front();
  RealtimeUser& bob = *users.LogIn({"127.0.0.2"}, 1).front();
  EXPECT_EQ(users.MakeRooms({&ann}, "Ann's"), 0);
  ASSERT_NE(ann.room, 0);
  if (is_listed) {
    bob.Ask("room.getRooms");
    std::vector<NetObject> lists;
    ASSERT_TRUE(users.Until([&] { return !(lists = bob.Take("getRooms")).empty(); }, kPromptly));
    const NetArray listed = {"Ann's 0", ann.room, 2, 1, false};
    EXPECT_THAT(lists.front().Get<NetArray>("gt"), Contains(NetValue(listed)));
  }

  bob.Join(ann.room);
  std::vector<NetObject> rosters;
  ASSERT_TRUE(users.Until([&] { return !(rosters = bob.Take("api")).empty(); }, kPromptly));
  const auto players = CommonTool::GetLocalObjectFromNetObject<protobuf::RoomPlayers>(rosters[0]);
  EXPECT_EQ(players.infos_size(), 2);
  EXPECT_EQ(bob.room, ann.room);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2 * kPromptly) << "logged in, made, joined";
}

// 120 guests from two addresses make a room each, more than the list shows.
TEST(HostileRooms, RoomsFromTwoAddressesHideNobodyElsesRoom) {
  TempFolder folder;
  ServerProcess server(folder.Path());
  Newcomer newcomer(server);
  const double before = server.ResidentMegabytes();
  {
    Users users(server);
    EXPECT_EQ(users.MakeRooms(users.LogIn(Addresses(2), 60), "Crowd's"), 0);
    EXPECT_TRUE(newcomer.IsAnsweredSoon());
    EXPECT_TRUE(newcomer.LogsInSoon());
    ExpectAnHonestRoom(users);
    if (kIsMemoryTelling) EXPECT_LT(server.ResidentMegabytes() - before, kBudget);
  }
  EXPECT_TRUE(newcomer.IsAnsweredSoon());
  EXPECT_TRUE(newcomer.LogsInSoon());
  if (kIsMemoryTelling) EXPECT_LT(server.ResidentMegabytes() - before, 50);
  EXPECT_EQ(server.End(SIGTERM), 0);
}

struct Crowd {
  const char* name;
  int addresses, each;
};
void PrintTo(const Crowd& crowd, std::ostream* out) { *out << crowd.name; }

class HostileRoomCrowds : public testing::TestWithParam<Crowd> {};

// Guests make a room each: 59 from each of 34 addresses, and one from each of 2,000, more than a
// table of 2,000 rooms would hold. Rooms never outnumber the connections that are in them, so every
// one is made, and a player from elsewhere makes one more, which a friend sees and joins.
TEST_P(HostileRoomCrowds, EveryRoomIsMadeAndAnotherBeside) {
  const Crowd& crowd_size = GetParam();
  TempFolder folder;
  ServerProcess server(folder.Path());
  Newcomer newcomer(server);
  const double before = server.ResidentMegabytes();
  {
    Users users(server);
    const std::vector<RealtimeUser*> crowd =
        users.LogIn(Addresses(crowd_size.addresses), crowd_size.each);
    EXPECT_EQ(users.MakeRooms(crowd, "Crowd's"), 0);
    EXPECT_EQ(users.Evicted(), 0);
    EXPECT_TRUE(
        std::ranges::all_of(crowd, [](const RealtimeUser* user) { return Users::Holds(*user); }));
    EXPECT_TRUE(newcomer.IsAnsweredSoon());
    EXPECT_TRUE(newcomer.LogsInSoon());

    ExpectAnHonestRoom(users, static_cast<size_t>(crowd_size.addresses) < kMostRoomsListed);
    EXPECT_EQ(users.Evicted(), 0);
    if (kIsMemoryTelling) EXPECT_LT(server.ResidentMegabytes() - before, kBudget);
  }
  EXPECT_TRUE(newcomer.IsAnsweredSoon());
  EXPECT_TRUE(newcomer.LogsInSoon());
  if (kIsMemoryTelling) EXPECT_LT(server.ResidentMegabytes() - before, 50);
  EXPECT_EQ(server.End(SIGTERM), 0);
}

INSTANTIATE_TEST_SUITE_P(Crowds, HostileRoomCrowds,
                         testing::Values(Crowd{"FromThirtyFourAddresses", 34, 59},
                                         Crowd{"FromTwoThousandAddresses", 2000, 1}),
                         [](const testing::TestParamInfo<Crowd>& info) { return info.param.name; });

}  // namespace
}  // namespace soccer::test
