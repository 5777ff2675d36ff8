#include <arpa/inet.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/resource.h>

#include <csignal>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <httplib.h>

#include "engine/core/text.h"
#include "engine/platform/codecs.h"
#include "proto/service.pb.h"
#include "support/raw_connection.h"
#include "support/server_process.h"
#include "support/test_runtime.h"
#include "support/web_client.h"

namespace soccer::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Whether a call over HTTPS from an address of its own is answered within 3 s.
bool AnsweredOverTlsSoon(int port) {
  const auto sent = Clock::now();
  httplib::SSLClient client("127.0.0.1", port);
  client.enable_server_certificate_verification(false);
  client.set_socket_options([](int socket) {
    const int yes = 1;
    setsockopt(socket, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &yes, sizeof yes);
    sockaddr_in local{.sin_family = AF_INET, .sin_port = 0};
    inet_pton(AF_INET, "127.0.0.100", &local.sin_addr);
    bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof local);
  });
  const auto answer = client.Post("/api?c=4&f=20", "{}", "application/json");
  return answer && answer->status == 200 && engine::Contains(answer->body, "vexaErrMsg") &&
         Clock::now() - sent < 3s;
}

class WebReview : public testing::Test {
 protected:
  WebReview() {
    std::signal(SIGPIPE, SIG_IGN);
    if (rlimit files{}; getrlimit(RLIMIT_NOFILE, &files) == 0) {
      files.rlim_cur = files.rlim_max;
      setrlimit(RLIMIT_NOFILE, &files);
    }
  }

  TempFolder folder;
};

// Each address keeps to its share, and the connections stay well below their total, yet together
// a few dozen addresses hold the whole budget, and a newcomer finds none of it left.
TEST_F(WebReview, AFewDozenAddressesCannotTakeTheWholeBudget) {
  const std::filesystem::path key = folder.Path() / "key.pem";
  const std::filesystem::path certificate = folder.Path() / "certificate.pem";
  WriteSelfSigned(key, certificate);
  ServerProcess server(folder.Path(), {"--tls-cert", certificate, "--tls-key", key});
  ASSERT_TRUE(AnsweredOverTlsSoon(server.port));
  {
    // Connected, and silent: each held until the handshake's time is up.
    std::vector<RawConnection> silent;
    for (int address = 0; address < 34; ++address) {
      for (int i = 0; i < (address < 9 ? 256 : 49); ++i) {
        silent.emplace_back(server.port, LoopbackAddress(address));
      }
    }
    EXPECT_LT(silent.size(), 4096U);
    EXPECT_TRUE(AnsweredOverTlsSoon(server.port));
  }
  EXPECT_TRUE(AnsweredOverTlsSoon(server.port));
  EXPECT_EQ(server.End(SIGTERM), 0);
}

// Ended while uploads are on their way, and calls wait for their bodies, on a machine of one core
// such as a small rented one: the server started here shares the test's one.
TEST_F(WebReview, EndsCleanlyWhileBodiesAreOnTheirWay) {
  cpu_set_t all, one;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &all)) {
      CPU_SET(cpu, &one);
      break;
    }
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  struct Restore {
    cpu_set_t all;
    ~Restore() { sched_setaffinity(0, sizeof all, &all); }
  } restore{all};
  for (int round = 0; round < 48; ++round) {
    ServerProcess server(folder.Path());
    const WebClient user(server.port);
    std::vector<RawConnection> waiting;
    for (int address = 0; address < 16; ++address) {
      for (int i = 0; i < 64; ++i) {
        waiting.emplace_back(server.port, LoopbackAddress(address));
        waiting.back().Send(fmt::format("POST /api?c=0&f=12 HTTP/1.1\r\nContent-Length: {}\r\n\r\n",
                                        i < 4 ? 9 << 20 : 65536));
      }
    }
    ASSERT_TRUE(AnsweredSoon(user));
    ASSERT_EQ(server.End(SIGTERM), 0) << "in round " << round;
  }
}

// Stores a replay of that many bytes for a match of the user's; the answer's code.
int UploadReplay(const WebClient& user, size_t bytes) {
  const int match = user.Call(0, 5, {{"matchType", 1}}).As<protobuf::VexaStatusCode>().statuscode();
  const std::string data = engine::Base64Encode(std::string(bytes, 'r'));
  return user.Call(0, 12, {{"matchId", match}, {"fileName", "replay"}, {"data", data}}).code;
}

// Six addresses, each sending one large upload slowly, within every deadline; meanwhile a player
// elsewhere stores the replay of the match he has just played.
TEST_F(WebReview, AFewSlowUploadsLeaveRoomForOthersReplays) {
  ServerProcess server(folder.Path());
  const WebClient player(server.port, "", "127.0.0.100");
  ASSERT_EQ(UploadReplay(player, 1'000'000), 0);
  std::vector<RawConnection> slow;
  for (int address = 0; address < 6; ++address) {
    slow.emplace_back(server.port, LoopbackAddress(address));
    slow.back().Send(fmt::format("POST /api?c=0&f=12 HTTP/1.1\r\nContent-Length: {}\r\n\r\n{{",
                                 address < 5 ? 9 << 20 : 2800 << 10));
  }
  for (int second = 0; second < 4; ++second) {
    for (const RawConnection& connection : slow) connection.Send(std::string(1000, ' '));
    std::this_thread::sleep_for(1s);
  }
  EXPECT_TRUE(AnsweredSoon(player));
  EXPECT_EQ(UploadReplay(player, 1'000'000), 0);
  slow.clear();
  EXPECT_EQ(server.End(SIGTERM), 0);
}

}  // namespace
}  // namespace soccer::test
