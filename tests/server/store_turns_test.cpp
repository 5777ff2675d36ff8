#include <future>

#include <gmock/gmock.h>

#include "server/cost.h"
#include "server/store/database.h"
#include "server/store/store.h"
#include "server/store/world.h"
#include "support/test_runtime.h"

namespace soccer::test {
namespace {

using namespace std::chrono_literals;
using server::CallsFor;
using server::World;

// The store's thread held until the work posted meanwhile is all waiting, so that the order it is
// then done in is the store's choice.
class StoreTurns : public testing::Test {
 protected:
  // Each notes whom it was for, and takes `each` of the thread.
  void DoneInTurn(const std::vector<std::string>& callers, std::chrono::milliseconds each) {
    std::promise<void> holding, release;
    std::shared_future<void> released = release.get_future().share();
    std::future<void> gate = store.Post([&](World&) {
      holding.set_value();
      released.wait();
    });
    holding.get_future().wait();
    std::vector<std::future<void>> done;
    for (const std::string& caller : callers) {
      const CallsFor calls(caller);
      done.push_back(store.Post([this, caller, each](World&) {
        std::this_thread::sleep_for(each);
        order.push_back(caller);
      }));
    }
    release.set_value();
    gate.get();
    for (std::future<void>& one : done) one.get();
  }

  TempFolder folder;
  server::Store store{{.folder = folder.Path(), .calendar = [] { return int64_t{1'767'225'600}; }}};
  // Only the store's thread writes it, and only while the test waits.
  std::vector<std::string> order;
};

TEST_F(StoreTurns, OneWhoAsksLittleGoesBeforeThoseWhoKeepItBusy) {
  DoneInTurn({"busy", "busy", "busy", "busy"}, 5ms);
  DoneInTurn({"busy", "busy", "busy", "rare"}, 1ms);
  EXPECT_THAT(order,
              testing::ElementsAre("busy", "busy", "busy", "busy", "rare", "busy", "busy", "busy"));
}

// Each takes turns with the other, rather than all of one's work first as it came.
TEST_F(StoreTurns, ThoseWhoKeepItBusyShareItEvenly) {
  DoneInTurn({"a", "a", "a", "b", "b", "b"}, 20ms);
  int ahead = 0, most_ahead = 0;
  for (const std::string& caller : order) {
    ahead += caller == "a" ? 1 : -1;
    most_ahead = std::max(most_ahead, std::abs(ahead));
  }
  EXPECT_EQ(most_ahead, 1) << testing::PrintToString(order);
}

// Replays committed one after another are copied from the log into the database's file while the
// store goes on, not only once it closes.
TEST(StoreLog, IsCopiedIntoTheFileWhileTheStoreGoesOn) {
  const TempFolder folder;
  server::Store store{{.folder = folder.Path(), .calendar = [] { return int64_t{1'767'225'600}; }}};
  const std::string replay(1'500'000, 'r');
  constexpr int kReplays = 20;
  for (int i = 0; i < kReplays; ++i) {
    store.Transact([&](World& world) {
      world.database.RunScript("CREATE TABLE IF NOT EXISTS kept (data BLOB)");
      world.database.Run("INSERT INTO kept VALUES (?)", server::Blob{replay});
    });
  }
  const std::filesystem::path file = folder.Path() / server::kDatabaseFile;
  // The last commit may find the copier busy, and be copied only with the next.
  constexpr uintmax_t kCopied = (kReplays - 4) * 1'500'000;
  for (const auto until = std::chrono::steady_clock::now() + 10s;
       std::filesystem::file_size(file) < kCopied && std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_GE(std::filesystem::file_size(file), kCopied);
}

}  // namespace
}  // namespace soccer::test
