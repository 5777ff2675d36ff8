#include <poll.h>
#include <sys/socket.h>

#include <csignal>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/platform/codecs.h"
#include "engine/transport/byte_budget.h"
#include "proto/profile.pb.h"
#include "server/rules/attempts.h"
#include "server/rules/password_hashing.h"
#include "server/rules/refusal.h"
#include "server/store/secrets.h"
#include "support/raw_connection.h"
#include "support/server_process.h"
#include "support/test_runtime.h"
#include "support/threads.h"
#include "support/web_client.h"

namespace soccer::test {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using server::Code;
using server::kPasswordHashMemory;
using server::PasswordHashing;

constexpr int kTooSoon = static_cast<int>(Code::kTooSoon);
constexpr int kWrongLogin = static_cast<int>(Code::kWrongLogin);

// The same user coming from another address.
WebClient From(const WebClient& client, const std::string& address) {
  WebClient moved = client;
  moved.from = address;
  return moved;
}

WebClient::Answer LogIn(const WebClient& client, const std::string& account,
                        const std::string& password) {
  return client.Call(4, 13, {{"account", account}, {"pwd", engine::Md5Hex(password)}});
}

// The seconds that a refusal names, such as how long a login must still wait.
int SecondsNamed(const WebClient::Answer& answer) {
  return std::stoi(Json::parse(answer.body).at("msg").get<std::string>());
}

// Runs `attack(i)` over and over on each of that many threads for a while, and meanwhile checks
// that `user`'s calls are answered soon.
void Attack(int threads, std::chrono::seconds period, const WebClient& user,
            const std::function<void(int)>& attack) {
  const auto until = std::chrono::steady_clock::now() + period;
  TestThreads attackers;
  for (int i = 0; i < threads; ++i) {
    attackers.Start([&, i] {
      while (std::chrono::steady_clock::now() < until) attack(i);
    });
  }
  while (std::chrono::steady_clock::now() < until) {
    EXPECT_TRUE(AnsweredSoon(user));
    std::this_thread::sleep_for(200ms);
  }
}

class HostileAccounts : public testing::Test {
 protected:
  HostileAccounts() { std::signal(SIGPIPE, SIG_IGN); }

  TempFolder folder;
};

TEST_F(HostileAccounts, ConvertingAGuestWithoutASessionHashesNothing) {
  ServerProcess server(folder.Path());
  const WebClient user(server.port);
  ASSERT_TRUE(AnsweredSoon(user));
  const double before = server.ResidentMegabytes();

  std::atomic<int> calls = 0, expired = 0;
  std::atomic<int64_t> slowest = 0;  // milliseconds
  Attack(64, 3s, user, [&](int i) {
    WebClient stranger = From(user, LoopbackAddress(i));
    stranger.session = fmt::format("{:032x}", i);
    const auto sent = std::chrono::steady_clock::now();
    const int code =
        stranger.Call(4, 24, {{"account", fmt::format("taker{}", i)}, {"password", "secret"}}).code;
    const int64_t took = (std::chrono::steady_clock::now() - sent) / 1ms;
    for (int64_t known = slowest; took > known && !slowest.compare_exchange_weak(known, took);) {
    }
    ++calls;
    expired += code == static_cast<int>(Code::kSessionExpired);
  });
  std::printf("%d calls, the slowest answered in %lld ms; %.0f MB before, %.0f MB at most\n",
              calls.load(), static_cast<long long>(slowest.load()), before,
              server.PeakResidentMegabytes());
  EXPECT_GT(calls, 0);
  EXPECT_EQ(expired, calls);
  EXPECT_LT(slowest, 3000);
  EXPECT_TRUE(AnsweredSoon(user));
  if (kIsMemoryTelling) {
    EXPECT_LT(server.PeakResidentMegabytes() - before, 50);
    EXPECT_LT(server.ResidentMegabytes() - before, 50);
  }
  EXPECT_EQ(server.End(SIGTERM), 0);
}

TEST_F(HostileAccounts, HashesAskedForAllAtOnceTakeTurnsWithinTheBudget) {
  constexpr int kBudget = 128;  // megabytes
  constexpr int kNamed = 16;
  ServerProcess server(folder.Path(), {"--memory-megabytes", std::to_string(kBudget)});
  const WebClient user(server.port);
  ASSERT_EQ(user.Call(4, 1, {{"account", "ada"}, {"password", "open sesame"}}).code, 0);
  // Users of named accounts, each logged in from an address of his own.
  std::vector<WebClient> named;
  for (int i = 0; i < kNamed; ++i) {
    WebClient& one = named.emplace_back(From(user, LoopbackAddress(100 + i)));
    const std::string account = fmt::format("named{}", i);
    ASSERT_EQ(one.Call(4, 1, {{"account", account}, {"password", "first"}}).code, 0);
    one.session = LogIn(one, account, "first").As<protobuf::PlayerInfoProtoc>().uuid();
  }
  std::array<std::string, kNamed> passwords;
  passwords.fill("first");
  ASSERT_TRUE(AnsweredSoon(user));
  const double before = server.ResidentMegabytes();

  // Each kind of call that hashes, from many addresses.
  std::atomic<int> registered = 0, changed = 0, logged_in = 0, busy = 0, other = 0;
  std::array<int, kNamed> registers{};
  // Long enough for every kind to have had turns at the one place, on a busy machine too.
  Attack(16 + kNamed + 64, 8s, user, [&](int i) {
    int code = 0;
    if (i < 16) {
      const WebClient registrar = From(user, LoopbackAddress(200 + i));
      code = registrar
                 .Call(4, 1,
                       {{"account", fmt::format("new{}-{}", i, registers[i]++)},
                        {"password", "secret"}})
                 .code;
      registered += code == 0;
    } else if (i < 16 + kNamed) {
      const int n = i - 16;
      const std::string next = passwords[n] == "first" ? "second" : "first";
      code = named[n].Call(4, 22, {{"oldPass", passwords[n]}, {"newPass", next}}).code;
      if (code == 0) passwords[n] = next;
      changed += code == 0;
    } else {
      code = LogIn(From(user, LoopbackAddress(300 + i)), "ada", "open sesame").code;
      logged_in += code == 0;
    }
    busy += code == kTooSoon;
    // An address may make its hour's share of accounts.
    other += code != 0 && code != kTooSoon && code != static_cast<int>(Code::kLimitReached);
  });
  EXPECT_GT(registered, 0);
  EXPECT_GT(changed, 0);
  EXPECT_GT(logged_in, 0);
  EXPECT_EQ(other, 0);
  std::printf(
      "%d registered, %d passwords changed, %d logged in, %d refused as busy; %.0f MB before, "
      "%.0f MB at most\n",
      registered.load(), changed.load(), logged_in.load(), busy.load(), before,
      server.PeakResidentMegabytes());
  EXPECT_TRUE(AnsweredSoon(user));
  if (kIsMemoryTelling) {
    EXPECT_LT(server.PeakResidentMegabytes() - before, kBudget);
    EXPECT_LT(server.ResidentMegabytes() - before, 50);
  }
  EXPECT_EQ(server.End(SIGTERM), 0);
}

TEST_F(HostileAccounts, ARegistrationTooBusyToHashCostsTheAddressNoneOfItsHoursShare) {
  // Too small a budget ever to hold a hash's memory: every password waits, and is refused as busy.
  ServerProcess server(folder.Path(),
                       {"--memory-megabytes", "8", "--accounts-per-address-per-hour", "2"});
  const WebClient user(server.port);
  ASSERT_TRUE(AnsweredSoon(user));
  const WebClient registrar = From(user, LoopbackAddress(7));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(
        registrar.Call(4, 1, {{"account", fmt::format("new{}", i)}, {"password", "secret"}}).code,
        kTooSoon)
        << i;
  }
  EXPECT_TRUE(AnsweredSoon(user));
  EXPECT_EQ(server.End(SIGTERM), 0);
}

TEST_F(HostileAccounts, AStrangerGuessingWheneverHisWaitRunsOutNeverLocksTheOwnerOut) {
  // Waits of 1, 2 and 4 s, none long enough for a quiet spell to forgive the stranger.
  ServerProcess server(folder.Path(), {"--logins-before-delay", "2", "--login-delay-seconds", "1",
                                       "--longest-login-delay-seconds", "60"});
  const WebClient user(server.port);
  ASSERT_EQ(user.Call(4, 1, {{"account", "ada"}, {"password", "open sesame"}}).code, 0);
  const WebClient stranger = From(user, LoopbackAddress(1)), owner = From(user, LoopbackAddress(2));
  const auto guess = [&](int n) { return LogIn(stranger, "ada", fmt::format("guess{}", n)); };

  // Until he is told to wait.
  int guesses = 0;
  while (guess(guesses).code == kWrongLogin) ++guesses;
  // More only where checking a password takes longer than the first wait, as under the sanitizers.
  EXPECT_GE(guesses, 2);
  int waits = 0;
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(LogIn(owner, "ada", "open sesame").code, 0) << "after guess " << guesses;
    WebClient::Answer answer = guess(guesses);
    for (; answer.code == kTooSoon; answer = guess(guesses)) {
      ++waits;
      std::this_thread::sleep_for(std::chrono::seconds(SecondsNamed(answer)));
    }
    EXPECT_EQ(answer.code, kWrongLogin);
    ++guesses;
  }
  EXPECT_EQ(LogIn(owner, "ada", "open sesame").code, 0) << "after guess " << guesses;
  // The stranger was slowed all along, at least once the waits were longer than the owner's login.
  EXPECT_GE(waits, 2);
  EXPECT_TRUE(AnsweredSoon(user));
  EXPECT_EQ(server.End(SIGTERM), 0);
}

TEST_F(HostileAccounts, GuessingOneAccountFromManyAddressesIsSlowedPastAHigherCount) {
  constexpr int kAddresses = 16, kFree = 20;
  // Waits long enough never to run out during the test.
  ServerProcess server(folder.Path(),
                       {"--logins-before-account-delay", std::to_string(kFree),
                        "--login-delay-seconds", "60", "--longest-login-delay-seconds", "120"});
  const WebClient user(server.port);
  ASSERT_EQ(user.Call(4, 1, {{"account", "ada"}, {"password", "open sesame"}}).code, 0);

  // Three guesses from each address, fewer than any one address may make before it waits.
  int wrong = 0, waits = 0;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < kAddresses; ++i) {
      const int code =
          LogIn(From(user, LoopbackAddress(i)), "ada", fmt::format("guess{}-{}", i, round)).code;
      wrong += code == kWrongLogin;
      waits += code == kTooSoon;
    }
  }
  EXPECT_EQ(wrong, kFree);
  EXPECT_EQ(waits, 3 * kAddresses - kFree);
  // An address that has not failed for the account is let in, the owner's included.
  EXPECT_EQ(LogIn(From(user, LoopbackAddress(kAddresses)), "ada", "guess").code, kWrongLogin);
  EXPECT_EQ(LogIn(From(user, LoopbackAddress(kAddresses + 1)), "ada", "open sesame").code, 0);
  EXPECT_EQ(LogIn(From(user, LoopbackAddress(0)), "ada", "open sesame").code, kTooSoon);
  EXPECT_TRUE(AnsweredSoon(user));
  EXPECT_EQ(server.End(SIGTERM), 0);
}

// Correct logins, all at once from 64 addresses. Those that cannot be hashed in time are told so
// soon after they came, and meanwhile the calls and logins of others are answered as if no crowd
// were there.
TEST_F(HostileAccounts, ALoginCrowdTakesNoPlaceThatOtherCallsNeed) {
  constexpr int kBudget = 256;  // megabytes, the default
  ServerProcess server(folder.Path());
  const WebClient user(server.port, "", "127.0.0.100"), newcomer(server.port, "", "127.0.0.101");
  ASSERT_EQ(user.Call(4, 1, {{"account", "ada"}, {"password", "open sesame"}}).code, 0);
  ASSERT_TRUE(AnsweredSoon(user));
  const double before = server.ResidentMegabytes();
  const std::string body = Json{{"account", "ada"}, {"pwd", engine::Md5Hex("open sesame")}}.dump();
  const std::string login =
      fmt::format("POST /api?c=4&f=13 HTTP/1.1\r\nContent-Length: {}\r\n\r\n{}", body.size(), body);
  for (const int each : {6, 4}) {
    SCOPED_TRACE(fmt::format("{} logins from each of 64 addresses", each));
    std::vector<RawConnection> crowd;
    for (int i = 0; i < 64 * each; ++i) crowd.emplace_back(server.port, LoopbackAddress(i % 64));
    const auto sent = std::chrono::steady_clock::now();
    for (const RawConnection& connection : crowd) connection.Send(login);
    std::atomic<int64_t> slowest_call = 0, slowest_login = 0;  // milliseconds
    TestThreads others;
    others.Start([&] {
      for (int i = 0; i < 10; ++i) {
        const auto called = std::chrono::steady_clock::now();
        EXPECT_TRUE(AnsweredSoon(user));
        const auto asked = std::chrono::steady_clock::now();
        // Each opens another of the guest's sessions, and closes his oldest.
        const WebClient::Answer login = LogIn(newcomer, newcomer.account, "");
        EXPECT_EQ(login.code, 0) << login.body;
        const auto answered = std::chrono::steady_clock::now();
        EXPECT_LT(answered - asked, kPromptly);
        slowest_call = std::max<int64_t>(slowest_call, (asked - called) / 1ms);
        slowest_login = std::max<int64_t>(slowest_login, (answered - asked) / 1ms);
        std::this_thread::sleep_for(200ms);
      }
    });
    // Each answer as it comes.
    std::vector<std::string> answers(crowd.size());
    std::vector<pollfd> open;
    for (const RawConnection& connection : crowd) {
      open.push_back({.fd = connection.Socket(), .events = POLLIN});
    }
    std::chrono::steady_clock::duration last{};
    for (size_t left = crowd.size(); left > 0 && poll(open.data(), open.size(), 10'000) > 0;) {
      for (size_t i = 0; i < open.size(); ++i) {
        if (open[i].fd < 0 || open[i].revents == 0) continue;
        char chunk[4096];
        const ssize_t read = recv(open[i].fd, chunk, sizeof chunk, 0);
        if (read > 0) {
          answers[i].append(chunk, static_cast<size_t>(read));
          continue;
        }
        open[i].fd = -1;
        --left;
        last = std::chrono::steady_clock::now() - sent;
      }
    }
    int in = 0, busy = 0;
    std::vector<std::string> other;
    for (const std::string& answer : answers) {
      const size_t start = answer.find("\r\n\r\n");
      const std::string_view status = std::string_view(answer).substr(0, 12);
      const std::string_view text =
          start == std::string::npos ? "" : std::string_view(answer).substr(start + 4);
      if (status != "HTTP/1.1 200" || text.empty()) {
        other.emplace_back(status);
      } else if (text.starts_with(R"({"vexaErrMsg":10030,)")) {
        ++busy;
      } else if (text.starts_with(R"({"vexaErrMsg")")) {
        other.emplace_back(text);
      } else {
        ++in;
      }
    }
    others.Join();
    std::printf(
        "%d logged in, %d refused as busy, %zu otherwise, the last answered after %lld ms; "
        "another address's slowest call took %lld ms, its slowest login %lld ms\n",
        in, busy, other.size(), static_cast<long long>(last / 1ms),
        static_cast<long long>(slowest_call.load()), static_cast<long long>(slowest_login.load()));
    EXPECT_GT(in, 0);
    EXPECT_THAT(other, testing::IsEmpty());
    // Refused within the patience of a hash, counted from when it came, and a hash's time.
    EXPECT_LT(last, PasswordHashing::kPatience + kPromptly);
  }
  EXPECT_TRUE(AnsweredSoon(user));
  if (kIsMemoryTelling) {
    EXPECT_LT(server.PeakResidentMegabytes() - before, kBudget);
    EXPECT_LT(server.ResidentMegabytes() - before, 50);
  }
  EXPECT_EQ(server.End(SIGTERM), 0);
}

TEST(PasswordHashing, WaitsForTheBudgetAndIsRefusedAsBusyWhenItDoesNotCome) {
  constexpr size_t kElsewhere = 1000;  // bytes that the rest of the server holds
  engine::ByteBudget budget(kPasswordHashMemory + kElsewhere);
  PasswordHashing hashing(&budget, 4, 500ms);
  ASSERT_TRUE(budget.Take(kElsewhere + 1));
  try {
    hashing.Hash("secret");
    ADD_FAILURE() << "hashed beyond the budget";
  } catch (const server::Refusal& refusal) {
    EXPECT_EQ(refusal.code, Code::kTooSoon);
  }
  EXPECT_EQ(budget.Held(), kElsewhere + 1);

  // Given back while it waits, the memory lets it go ahead.
  std::jthread giver([&] {
    std::this_thread::sleep_for(100ms);
    budget.Give(1);
  });
  const std::string hash = hashing.Hash("secret");
  EXPECT_TRUE(hashing.Verify(hash, "secret"));
  EXPECT_FALSE(hashing.Verify(hash, "guess"));
  EXPECT_EQ(budget.Held(), kElsewhere);
}

TEST(PasswordHashing, NoMoreRunAtOnceThanItHasPlacesAndTheRestWaitTheirTurn) {
  engine::ByteBudget budget(3 * kPasswordHashMemory);
  PasswordHashing hashing(&budget, 2, 60s);
  std::atomic<bool> done = false;
  std::atomic<size_t> most = 0;
  std::jthread watcher([&] {
    while (!done) {
      most = std::max<size_t>(most, budget.Held());
      std::this_thread::yield();
    }
  });
  std::atomic<int> hashed = 0;
  {
    TestThreads callers;
    for (int i = 0; i < 8; ++i) {
      callers.Start([&] { hashed += !hashing.Hash("secret").empty(); });
    }
  }
  done = true;
  EXPECT_EQ(hashed, 8);
  EXPECT_LE(most, 2 * kPasswordHashMemory);
  EXPECT_EQ(budget.Held(), 0u);
}

TEST(Attempts, AnAccountGivenBackFreesItsPlaceOnlyWithinItsHour) {
  server::Attempts attempts({.accounts_per_address_per_hour = 1});
  constexpr int64_t kHour = 1'800'000'000 / 3600 * 3600;
  ASSERT_TRUE(attempts.TakeAccount("127.0.0.2", kHour));
  EXPECT_FALSE(attempts.TakeAccount("127.0.0.2", kHour + 1));
  attempts.GiveBackAccount("127.0.0.2", kHour + 2);
  ASSERT_TRUE(attempts.TakeAccount("127.0.0.2", kHour + 3));
  // Given back once the next hour has begun, it frees nothing of that hour's.
  ASSERT_TRUE(attempts.TakeAccount("127.0.0.2", kHour + 3600));
  attempts.GiveBackAccount("127.0.0.2", kHour + 10);
  EXPECT_FALSE(attempts.TakeAccount("127.0.0.2", kHour + 3601));
}

TEST(Attempts, ALoginTheServerNeverCheckedCountsAsNoFailure) {
  server::Attempts attempts({.logins_before_delay = 2});
  constexpr int64_t kNow = 1'800'000'000;
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(attempts.StartLogin("ada", "127.0.0.2", kNow), 0) << i;
    attempts.LoginUnchecked("ada", "127.0.0.2");
  }
  for (int i = 0; i < 2; ++i) EXPECT_EQ(attempts.StartLogin("ada", "127.0.0.2", kNow), 0);
  EXPECT_GT(attempts.StartLogin("ada", "127.0.0.2", kNow), 0);
}

}  // namespace
}  // namespace soccer::test
