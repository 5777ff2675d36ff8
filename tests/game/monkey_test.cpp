// A seeded monkey uses the whole game with every device, while the server comes and goes. It fails
// on any counted failure, on a screen that stays blocked or that nothing changes any more, and on a
// menu whose arrows leave a keyboard or pad user with nothing selected.
//
//   SOCCER_MONKEY_INPUTS  how many inputs in each edition
//   SOCCER_MONKEY_SEED    of the first visit; a failure names the seed that repeats it
//   SOCCER_MONKEY_VISIT   inputs in each visit, 2000 unless set
//   SOCCER_MONKEY_RESTARTS  0 to keep the game running through a whole visit
//
// In the gallery it also inspects each window that it finds.

#include "support/monkey.h"

namespace soccer::test {
namespace {

constexpr int kInputsAVisit = 2000;

int Setting(const char* name, int usual) {
  const char* value = std::getenv(name);
  return value ? std::stoi(value) : usual;
}

class MonkeyPlays : public testing::TestWithParam<std::string> {};

TEST_P(MonkeyPlays, WithoutAFailureOrABlockedScreen) {
  const int inputs = Setting("SOCCER_MONKEY_INPUTS", 400);
  std::set<std::string> windows_seen;
  int seed = Setting("SOCCER_MONKEY_SEED", 1);
  const int visit = Setting("SOCCER_MONKEY_VISIT", kInputsAVisit);
  const Monkey::Options options{.restarts = Setting("SOCCER_MONKEY_RESTARTS", 1) != 0};
  for (int done = 0; done < inputs; done += visit, ++seed) {
    // Printed at once, for the sake of a crash.
    fmt::print(stderr, "SOCCER_MONKEY_SEED={}\n", seed);
    const std::optional<std::string> problem =
        Monkey(GetParam(), seed, windows_seen, options).Play(std::min(visit, inputs - done));
    ASSERT_FALSE(problem) << *problem;
  }
  fmt::print("{} windows seen\n", windows_seen.size());
  EXPECT_GT(windows_seen.size(), 1u) << "the monkey got nowhere";
}

INSTANTIATE_TEST_SUITE_P(Edition, MonkeyPlays,
                         testing::Values("desktop", "phone", "developer", "broadcaster"),
                         [](const auto& edition) { return edition.param; });

}  // namespace
}  // namespace soccer::test
