#include <future>
#include <thread>

#include <gmock/gmock.h>

#include "server/cost.h"
#include "server/web/workers.h"

namespace soccer::test {
namespace {

using server::web::Workers;
using namespace std::chrono_literals;

// One worker, so that the order in which it takes the calls waiting is the order they are answered.
class WebWorkers : public testing::Test {
 protected:
  // A call of `address` that costs the server `cost` of its time, and holds its worker `held`
  // longer, waiting for something that costs nothing.
  struct Asked {
    std::string address;
    std::chrono::nanoseconds cost;
    std::chrono::nanoseconds held{0};
  };

  // Notes, when answered, who made the call.
  Workers::Job Call(const Asked& asked, Workers::Kind kind) {
    return {.address = asked.address,
            .kind = kind,
            .is_wanted = [] { return true; },
            .work =
                [this, asked] {
                  server::SpendForThisThread(asked.cost);
                  std::this_thread::sleep_for(asked.held);
                  const std::lock_guard lock(mutex);
                  answered.push_back(asked.address);
                },
            .refuse = [] {}};
  }

  // Holds the worker with a call of an address of its own until the calls added meanwhile are all
  // waiting, then lets them be answered and waits for them.
  void Answer(const std::vector<Asked>& calls, Workers::Kind kind = Workers::Kind::kCall) {
    std::promise<void> holding, release;
    std::future<void> held = holding.get_future();
    std::shared_future<void> released = release.get_future().share();
    ASSERT_TRUE(workers.Add({.address = "gate",
                             .is_wanted = [] { return true; },
                             .work =
                                 [&] {
                                   holding.set_value();
                                   released.wait();
                                 },
                             .refuse = [] {}}));
    held.wait();
    for (const Asked& asked : calls) ASSERT_TRUE(workers.Add(Call(asked, kind)));
    release.set_value();
    for (;;) {
      {
        const std::lock_guard lock(mutex);
        if (answered.size() >= expected + calls.size()) break;
      }
      std::this_thread::sleep_for(1ms);
    }
    expected += calls.size();
  }

  std::vector<std::string> Answered() {
    const std::lock_guard lock(mutex);
    return answered;
  }

  std::mutex mutex;
  std::vector<std::string> answered;
  size_t expected = 0;
  Workers workers{{.threads = 1}};
};

TEST_F(WebWorkers, AnAddressThatHasHadMuchMoreWaitsAndAlikeOnesAreServedInTurn) {
  struct Case {
    std::chrono::nanoseconds first_cost, second_cost;
    std::vector<std::string> then;
  };
  // Both addresses have had one call answered, "a" first; each then asks again, "a" first.
  for (const Case& c : {
           // A call that happened to take a millisecond longer keeps its caller's turn.
           Case{2ms, 1ms, {"a", "b"}},
           Case{3ms, 1500us, {"a", "b"}},
           // One that has had tens of milliseconds more waits for the other.
           Case{50ms, 1ms, {"b", "a"}},
           Case{20ms, 500us, {"b", "a"}},
       }) {
    SCOPED_TRACE(testing::Message()
                 << "costs " << c.first_cost.count() << " and " << c.second_cost.count() << " ns");
    answered.clear();
    expected = 0;
    // Fresh addresses, so that what earlier cases cost counts for nothing.
    const std::string a = "a" + std::to_string(c.first_cost.count());
    const std::string b = "b" + std::to_string(c.first_cost.count());
    Answer({{a, c.first_cost}, {b, c.second_cost}});
    Answer({{a, c.first_cost}, {b, c.second_cost}});
    std::vector<std::string> then;
    for (const std::string& who : c.then) then.push_back(who == "a" ? a : b);
    EXPECT_THAT(Answered(), testing::ElementsAre(a, b, then[0], then[1]));
  }
}

// What a login cost, hashing, counts against its address's next logins, not against its other
// calls, which wait for another part of the server.
TEST_F(WebWorkers, ADearLoginCostsItsAddressNothingOfItsTurnAtOtherCalls) {
  Answer({{"b", 1ms}});
  Answer({{"a", 50ms}}, Workers::Kind::kPassword);
  Answer({{"a", 1ms}, {"b", 1ms}});
  Answer({{"b", 1ms}}, Workers::Kind::kPassword);
  Answer({{"a", 1ms}, {"b", 1ms}}, Workers::Kind::kPassword);
  EXPECT_THAT(Answered(), testing::ElementsAre("b", "a", "a", "b", "b", "b", "a"));
}

// A login that hashes nothing but waits long for something else, as a guest's waits for a busy
// store, holds its turn as long as one whose password is checked, and costs its address as much:
// a crowd of such logins does not go ahead of a player's again and again.
TEST_F(WebWorkers, ALoginCostsAsLongAsItHoldsItsTurn) {
  Answer({{"a", 0ms, 40ms}, {"b", 2ms}}, Workers::Kind::kPassword);
  Answer({{"a", 1ms}, {"b", 1ms}}, Workers::Kind::kPassword);
  EXPECT_THAT(Answered(), testing::ElementsAre("a", "b", "b", "a"));
}

// A login that held its turn far longer than anybody's lately, as a password checked on a busy
// machine does, costs its address no more than twice as much: he who logs in now and then does not
// go behind an address that logs in more, and more dearly.
TEST_F(WebWorkers, ALoginHeldLongByASlowServerCostsNoMoreThanTwiceAnybodys) {
  Answer({{"b", 30ms}, {"c", 30ms}}, Workers::Kind::kPassword);
  Answer({{"a", 0ms, 300ms}}, Workers::Kind::kPassword);
  Answer({{"b", 100ms}}, Workers::Kind::kPassword);
  Answer({{"a", 1ms}, {"b", 1ms}}, Workers::Kind::kPassword);
  EXPECT_THAT(Answered(), testing::ElementsAre("b", "c", "a", "b", "a", "b"));
}

// A login still holding its turn has cost its address as long as it has held it so far, more than
// what its address's logins were known to cost: that address's next does not go before another's
// whose logins cost a little more.
TEST_F(WebWorkers, ALoginStillHoldingItsTurnCountsForAsLongAsItHasHeldIt) {
  Workers two({.threads = 2, .password_turns = 2});
  const auto wait_for = [this](size_t count) {
    while (Answered().size() < count) std::this_thread::sleep_for(1ms);
  };
  ASSERT_TRUE(two.Add(Call({"a", 0ms}, Workers::Kind::kPassword)));
  ASSERT_TRUE(two.Add(Call({"b", 5ms}, Workers::Kind::kPassword)));
  wait_for(2);
  ASSERT_TRUE(two.Add(Call({"a", 0ms, 200ms}, Workers::Kind::kPassword)));
  std::promise<void> holding, release;
  std::shared_future<void> released = release.get_future().share();
  ASSERT_TRUE(two.Add({.address = "gate",
                       .is_wanted = [] { return true; },
                       .work =
                           [&] {
                             holding.set_value();
                             released.wait();
                           },
                       .refuse = [] {}}));
  holding.get_future().wait();
  ASSERT_TRUE(two.Add(Call({"a", 0ms}, Workers::Kind::kPassword)));
  ASSERT_TRUE(two.Add(Call({"b", 5ms}, Workers::Kind::kPassword)));
  std::this_thread::sleep_for(50ms);
  release.set_value();
  wait_for(5);
  EXPECT_THAT(Answered(), testing::ElementsAre(testing::_, testing::_, "b", "a", "a"));
}

}  // namespace
}  // namespace soccer::test
