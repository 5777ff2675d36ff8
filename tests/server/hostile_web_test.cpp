#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <httplib.h>
#include <openssl/err.h>
#include <openssl/ssl.h>

#include "engine/core/text.h"
#include "engine/platform/codecs.h"
#include "proto/replay.pb.h"
#include "proto/service.pb.h"
#include "server/rules/refusal.h"
#include "support/raw_connection.h"
#include "support/server_process.h"
#include "support/test_runtime.h"
#include "support/threads.h"
#include "support/web_client.h"

extern char** environ;

namespace soccer::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A TLS connection that speaks whatever it is told, trusting any certificate.
class TlsConnection {
 public:
  TlsConnection(int port, const std::string& from) : raw_(port, from), tls_(SSL_new(Context())) {
    SSL_set_fd(tls_, raw_.Socket());
  }
  TlsConnection(TlsConnection&& other) noexcept
      : raw_(std::move(other.raw_)), tls_(std::exchange(other.tls_, nullptr)) {}
  ~TlsConnection() {
    if (tls_) SSL_free(tls_);
  }

  bool Handshake() { return SSL_connect(tls_) == 1; }
  // Sends the first message of a handshake and goes no further; false when the server is gone.
  bool Hello() {
    const int flags = fcntl(raw_.Socket(), F_GETFL);
    fcntl(raw_.Socket(), F_SETFL, flags | O_NONBLOCK);
    const int done = SSL_connect(tls_);
    const bool is_waiting = done <= 0 && SSL_get_error(tls_, done) == SSL_ERROR_WANT_READ;
    fcntl(raw_.Socket(), F_SETFL, flags);
    ERR_clear_error();
    return is_waiting;
  }
  bool Send(std::string_view bytes) {
    return SSL_write(tls_, bytes.data(), static_cast<int>(bytes.size())) ==
           static_cast<int>(bytes.size());
  }
  // Up to `most` bytes of the answer; fewer when the server closed first, or was silent for 10 s.
  std::string Receive(size_t most) {
    std::string bytes;
    char chunk[4096];
    while (bytes.size() < most) {
      const int read =
          SSL_read(tls_, chunk, static_cast<int>(std::min(most - bytes.size(), sizeof chunk)));
      if (read <= 0) break;
      bytes.append(chunk, static_cast<size_t>(read));
    }
    ERR_clear_error();
    return bytes;
  }

  // False once the server has closed it, or ended it.
  bool IsOpen() const {
    pollfd ready{.fd = raw_.Socket(), .events = POLLRDHUP};
    return poll(&ready, 1, 0) == 0;
  }

 private:
  // One for all, as a client's library would keep.
  static SSL_CTX* Context() {
    static SSL_CTX* const context = SSL_CTX_new(TLS_client_method());
    return context;
  }

  RawConnection raw_;
  SSL* tls_;
};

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

// Whether the server's memory comes back to within 50 MB of `before`, as it lets go of what it
// held for the clients that left.
bool ComesBack(const ServerProcess& server, double before) {
  for (const auto until = Clock::now() + 5s; Clock::now() < until;
       std::this_thread::sleep_for(100ms)) {
    if (server.ResidentMegabytes() - before < 50) return true;
  }
  return false;
}

// Whether a login, made meanwhile, is answered promptly. Each opens another of the guest's
// sessions, and closes his oldest.
bool LoggedInSoon(const WebClient& user) {
  WebClient asker = user;
  asker.patience_seconds = static_cast<int>(kPromptly.count());
  const auto sent = Clock::now();
  const bool answered =
      asker.Call(4, 13, {{"account", user.account}, {"pwd", engine::Md5Hex("")}}).code == 0;
  return answered && Clock::now() - sent < kPromptly;
}

// What the kernel holds of the answers that the server on `port` is sending to `address`, as its
// table of TCP sockets lists them: those of the connections open, and of those the server has
// closed and the kernel still keeps (which belong to no program any more).
struct Queued {
  size_t sockets = 0;
  size_t bytes = 0;
  // Of one socket.
  size_t most = 0;
};
Queued QueuedInTheKernel(int port, const std::string& address) {
  in_addr peer{};
  inet_pton(AF_INET, address.c_str(), &peer);
  const std::string remote = fmt::format("{:08X}:", peer.s_addr);
  const std::string local = fmt::format("0100007F:{:04X}", port);
  Queued queued;
  std::ifstream table("/proc/net/tcp");
  std::string line;
  std::getline(table, line);
  while (std::getline(table, line)) {
    // sl local_address rem_address st tx_queue:rx_queue ...
    std::istringstream fields(line);
    std::string slot, from, to, state, queues;
    fields >> slot >> from >> to >> state >> queues;
    if (from != local || !to.starts_with(remote)) continue;
    const size_t sent = std::stoul(queues.substr(0, queues.find(':')), nullptr, 16);
    ++queued.sockets;
    queued.bytes += sent;
    queued.most = std::max(queued.most, sent);
  }
  return queued;
}

// The head of a call with a body of that many bytes, of which none has come yet.
std::string UploadHead(const std::string& session, size_t length) {
  return fmt::format("POST /api?c=0&f=12&s={} HTTP/1.1\r\nContent-Length: {}\r\n\r\n", session,
                     length);
}

// A whole call of `area` and `number` with that body.
std::string Request(int area, int number, const std::string& session, const std::string& body,
                    std::string_view version = "HTTP/1.1") {
  return fmt::format("POST /api?c={}&f={}&s={} {}\r\nContent-Length: {}\r\n\r\n{}", area, number,
                     session, version, body.size(), body);
}

// Everything the server sends until it closes the connection, or is silent for 10 s.
std::string EverythingSent(const RawConnection& connection) {
  std::string answer;
  char chunk[16 << 10];
  for (ssize_t read; (read = recv(connection.Socket(), chunk, sizeof chunk, 0)) > 0;) {
    answer.append(chunk, static_cast<size_t>(read));
  }
  return answer;
}

// The answer past the interim ones ("HTTP/1.1 100 Continue") that may come before it.
std::string_view FinalAnswer(std::string_view answer) {
  while (answer.starts_with("HTTP/1.1 1")) {
    const size_t end = answer.find("\r\n\r\n");
    if (end == std::string_view::npos) return {};
    answer.remove_prefix(end + 4);
  }
  return answer;
}

class HostileWeb : public testing::Test {
 protected:
  HostileWeb() {
    std::signal(SIGPIPE, SIG_IGN);
    // Thousands of connections, each an open file at both ends.
    if (rlimit files{}; getrlimit(RLIMIT_NOFILE, &files) == 0) {
      files.rlim_cur = files.rlim_max;
      setrlimit(RLIMIT_NOFILE, &files);
    }
  }

  // A match of the user's with a replay of that many bytes.
  static int MatchWithReplay(const WebClient& user, size_t bytes) {
    const int match =
        user.Call(0, 5, {{"matchType", 1}}).As<protobuf::VexaStatusCode>().statuscode();
    const std::string data = engine::Base64Encode(std::string(bytes, 'r'));
    // Storing megabytes takes a while on a busy machine, and longer under the sanitizers.
    WebClient uploader = user;
    uploader.patience_seconds = 60;
    const int code =
        uploader.Call(0, 12, {{"matchId", match}, {"fileName", "replay"}, {"data", data}}).code;
    if (code != 0) throw std::runtime_error(fmt::format("the replay was refused with {}", code));
    return match;
  }

  TempFolder folder;
};

TEST_F(HostileWeb, OverTlsSlowClientsHoldNothingAndTheUploadCapHolds) {
  const std::filesystem::path key = folder.Path() / "key.pem";
  const std::filesystem::path certificate = folder.Path() / "certificate.pem";
  WriteSelfSigned(key, certificate);
  ServerProcess server(folder.Path(), {"--tls-cert", certificate, "--tls-key", key});
  ASSERT_TRUE(AnsweredOverTlsSoon(server.port));
  const double before = server.ResidentMegabytes();
  {
    SCOPED_TRACE("heads sent a byte at a time after the handshake");
    std::vector<TlsConnection> slow;
    for (int i = 0; i < 64; ++i) {
      slow.emplace_back(server.port, "127.0.0.2");
      ASSERT_TRUE(slow.back().Handshake());
    }
    for (int byte = 0; byte < 4; ++byte) {
      for (TlsConnection& connection : slow) connection.Send(std::string(1, "GET /api"[byte]));
      EXPECT_TRUE(AnsweredOverTlsSoon(server.port));
      std::this_thread::sleep_for(1s);
    }
    // Their time is up, and each is told so.
    int timed_out = 0;
    for (TlsConnection& connection : slow) timed_out += connection.Receive(12) == "HTTP/1.1 408";
    EXPECT_EQ(timed_out, 64);
  }
  {
    SCOPED_TRACE("handshakes sent a byte at a time");
    std::vector<RawConnection> slow;
    for (int i = 0; i < 64; ++i) {
      slow.emplace_back(server.port, "127.0.0.3");
      slow.back().Send("\x16\x03\x01");
    }
    for (int byte = 0; byte < 4; ++byte) {
      for (const RawConnection& connection : slow) connection.Send(std::string(1, '\0'));
      EXPECT_TRUE(AnsweredOverTlsSoon(server.port));
      std::this_thread::sleep_for(1s);
    }
  }
  {
    SCOPED_TRACE("more uploads at once than one address may send");
    std::vector<TlsConnection> uploads;
    for (int i = 0; i < 5; ++i) {
      uploads.emplace_back(server.port, "127.0.0.4");
      ASSERT_TRUE(uploads.back().Handshake());
      uploads.back().Send(UploadHead("", 1 << 20) + "{");
    }
    EXPECT_EQ(uploads.back().Receive(12), "HTTP/1.1 503");
    // Another address may still send one.
    TlsConnection other(server.port, "127.0.0.5");
    ASSERT_TRUE(other.Handshake());
    other.Send(UploadHead("", 100 << 10) + std::string(100 << 10, ' '));
    EXPECT_EQ(other.Receive(12), "HTTP/1.1 200");
  }
  EXPECT_TRUE(AnsweredOverTlsSoon(server.port));
  if (kIsMemoryTelling) EXPECT_TRUE(ComesBack(server, before));
  EXPECT_EQ(server.End(SIGTERM), 0);
}

TEST_F(HostileWeb, SlowReadersAndSlowUploadersHoldNoThreads) {
  ServerProcess server(folder.Path());
  const WebClient user(server.port), owner(server.port, "", "127.0.0.2");
  const int match = MatchWithReplay(owner, 6'000'000);
  ASSERT_TRUE(AnsweredSoon(user));
  const double before = server.ResidentMegabytes();
  {
    SCOPED_TRACE("a large replay asked for many times, and read a byte at a time");
    const std::string body = fmt::format(R"({{"matchId":{}}})", match);
    const std::string request =
        fmt::format("POST /api?c=0&f=13&s={} HTTP/1.1\r\nContent-Length: {}\r\n\r\n{}",
                    owner.session, body.size(), body);
    std::vector<RawConnection> readers;
    for (int i = 0; i < 64; ++i) {
      readers.emplace_back(server.port, "127.0.0.2", 1024);
      readers.back().Send(request);
    }
    for (int round = 0; round < 4; ++round) {
      for (const RawConnection& reader : readers) reader.Receive(1);
      EXPECT_TRUE(AnsweredSoon(user));
      std::this_thread::sleep_for(500ms);
    }
    // Those answered are sent at the readers' pace; those that would not fit are refused.
    int sent = 0, refused = 0;
    for (const RawConnection& reader : readers) {
      // Past the "HTTP" already read.
      const std::string status = reader.Receive(8);
      sent += status == "/1.1 200";
      refused += status == "/1.1 503";
    }
    EXPECT_GT(sent, 0);
    EXPECT_EQ(sent + refused, 64);
  }
  {
    SCOPED_TRACE("uploads from many addresses, sent a byte at a time");
    std::vector<RawConnection> slow;
    for (int address = 0; address < 16; ++address) {
      for (int i = 0; i < 4; ++i) {
        slow.emplace_back(server.port, LoopbackAddress(address));
        slow.back().Send(UploadHead(owner.session, 1'000'000) + "{");
      }
    }
    for (int byte = 0; byte < 4; ++byte) {
      for (const RawConnection& connection : slow) connection.Send(" ");
      EXPECT_TRUE(AnsweredSoon(user));
      std::this_thread::sleep_for(500ms);
    }
  }
  EXPECT_TRUE(AnsweredSoon(user));
  if (kIsMemoryTelling) EXPECT_TRUE(ComesBack(server, before));
  EXPECT_EQ(server.End(SIGTERM), 0);
}

TEST_F(HostileWeb, WhatIsHeldForClientsStaysWithinTheBudget) {
  constexpr int kBudget = 64;  // megabytes
  ServerProcess server(folder.Path(), {"--memory-megabytes", std::to_string(kBudget)});
  const WebClient user(server.port);
  ASSERT_TRUE(AnsweredSoon(user));
  const double before = server.ResidentMegabytes();
  double most = before;
  const auto watch = [&] { most = std::max(most, server.ResidentMegabytes()); };
  {
    SCOPED_TRACE("replays uploaded from many addresses at once");
    std::vector<WebClient> uploaders;
    std::vector<int> matches;
    for (int address = 0; address < 16; ++address) {
      uploaders.emplace_back(server.port, "", LoopbackAddress(address));
      matches.push_back(uploaders.back()
                            .Call(0, 5, {{"matchType", 1}})
                            .As<protobuf::VexaStatusCode>()
                            .statuscode());
    }
    const nlohmann::ordered_json replay = engine::Base64Encode(std::string(2'000'000, 'r'));
    std::atomic<int> stored = 0, refused = 0;
    const auto until = Clock::now() + 6s;
    {
      TestThreads senders;
      for (int i = 0; i < 64; ++i) {
        senders.Start([&, i] {
          // A replay stored takes a while on a busy machine, and longer under the sanitizers.
          WebClient uploader = uploaders[i / 4];
          uploader.patience_seconds = 60;
          const nlohmann::ordered_json call = {
              {"matchId", matches[i / 4]}, {"fileName", "replay"}, {"data", replay}};
          while (Clock::now() < until) {
            const int code = uploader.Call(0, 12, call).code;
            stored += code == 0;
            // Told so, or cut off while still sending.
            refused += code != 0;
          }
        });
      }
      while (Clock::now() < until) {
        watch();
        EXPECT_TRUE(AnsweredSoon(user));
        std::this_thread::sleep_for(200ms);
      }
    }
    std::printf("%d replays stored, %d refused\n", stored.load(), refused.load());
    EXPECT_GT(stored, 0);
    EXPECT_GT(refused, 0);
  }
  {
    SCOPED_TRACE("bodies left unfinished from many addresses");
    std::vector<RawConnection> unfinished;
    for (int address = 0; address < 16; ++address) {
      for (int i = 0; i < 256; ++i) {
        unfinished.emplace_back(server.port, LoopbackAddress(100 + address));
        unfinished.back().Send("POST /api?c=4&f=20 HTTP/1.1\r\nContent-Length: 65536\r\n\r\n" +
                               std::string(32 << 10, ' '));
      }
      watch();
    }
    watch();
    EXPECT_TRUE(AnsweredSoon(user));
    watch();
  }
  if (kIsMemoryTelling) EXPECT_LT(most - before, kBudget);
  EXPECT_TRUE(AnsweredSoon(user));
  if (kIsMemoryTelling) EXPECT_TRUE(ComesBack(server, before));
  EXPECT_EQ(server.End(SIGTERM), 0);
}

TEST_F(HostileWeb, AFewAddressesCannotFillTheConnections) {
  ServerProcess server(folder.Path());
  const WebClient user(server.port, "", "127.0.0.100");
  ASSERT_TRUE(AnsweredSoon(user));
  const double before = server.ResidentMegabytes();
  std::vector<RawConnection> slow;
  for (int address = 0; address < 16; ++address) {
    for (int i = 0; i < 256; ++i) {
      slow.emplace_back(server.port, LoopbackAddress(address));
      slow.back().Send("G");
    }
  }
  // All 4,096 places are taken; each call of the newcomer's takes one of theirs.
  for (int call = 0; call < 3; ++call) {
    for (const RawConnection& connection : slow) connection.Send("E");
    EXPECT_TRUE(AnsweredSoon(user));
  }
  slow.clear();
  EXPECT_TRUE(AnsweredSoon(user));
  if (kIsMemoryTelling) EXPECT_TRUE(ComesBack(server, before));
  EXPECT_EQ(server.End(SIGTERM), 0);
}

// Each address keeps to its share, and the connections stay well below their total, yet together
// a few dozen addresses would hold the whole budget, were a newcomer not made room for.
TEST_F(HostileWeb, AFewDozenAddressesCannotTakeTheWholeBudget) {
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

// Six addresses, each sending one large upload slowly, within every deadline; meanwhile a player
// elsewhere stores the replay of the match he has just played.
TEST_F(HostileWeb, AFewSlowUploadsLeaveRoomForOthersReplays) {
  ServerProcess server(folder.Path());
  const WebClient player(server.port, "", "127.0.0.100");
  MatchWithReplay(player, 1'000'000);
  std::vector<RawConnection> slow;
  for (int address = 0; address < 6; ++address) {
    slow.emplace_back(server.port, LoopbackAddress(address));
    slow.back().Send(UploadHead("", address < 5 ? 9 << 20 : 2800 << 10) + "{");
  }
  for (int second = 0; second < 4; ++second) {
    for (const RawConnection& connection : slow) connection.Send(std::string(1000, ' '));
    std::this_thread::sleep_for(1s);
  }
  EXPECT_TRUE(AnsweredSoon(player));
  EXPECT_NO_THROW(MatchWithReplay(player, 1'000'000));
  slow.clear();
  EXPECT_EQ(server.End(SIGTERM), 0);
}

// A replay that has all but come is stored however many others' uploads have filled the budget
// meanwhile: those with the least of theirs sent make room for it.
TEST_F(HostileWeb, AnUploadAllButSentIsStoredWhenOthersHaveFilledTheBudget) {
  constexpr size_t kMegabyte = 1 << 20;
  ServerProcess server(folder.Path(), {"--memory-megabytes", "64"});
  const WebClient owner(server.port, "", "127.0.0.100");
  const int match =
      owner.Call(0, 5, {{"matchType", 1}}).As<protobuf::VexaStatusCode>().statuscode();
  const std::string body =
      nlohmann::ordered_json{{"matchId", match},
                             {"fileName", "replay"},
                             {"data", engine::Base64Encode(std::string(2'200'000, 'r'))}}
          .dump();
  RawConnection replay(server.port, "127.0.0.100");
  ASSERT_TRUE(
      replay.Send(UploadHead(owner.session, body.size()) + body.substr(0, body.size() - 1)));
  std::this_thread::sleep_for(500ms);

  // Uploads that stop short: four from each of a dozen addresses fill the three quarters of the
  // budget that addresses holding much may take, and one each from many more the rest.
  std::vector<RawConnection> others;
  const auto start = [&](const std::string& address, size_t sent) {
    others.emplace_back(server.port, address);
    others.back().Send(UploadHead("", 2 * kMegabyte) + std::string(sent, ' '));
  };
  for (int address = 0; address < 12; ++address) {
    for (int i = 0; i < 4; ++i) start(LoopbackAddress(address), kMegabyte);
  }
  for (int address = 12; address < 38; ++address) start(LoopbackAddress(address), 900 << 10);
  std::this_thread::sleep_for(500ms);

  ASSERT_TRUE(replay.Send(body.substr(body.size() - 1)));
  const std::string answer = replay.Receive(12);
  EXPECT_EQ(answer, "HTTP/1.1 200");
  others.clear();
  EXPECT_TRUE(AnsweredSoon(owner));
  // The replay is there to be fetched.
  EXPECT_EQ(owner.Call(0, 13, {{"matchId", match}}).code, 0);
  EXPECT_EQ(server.End(SIGTERM), 0);
}

// A request refused at its head while its body is still coming is told why, and not reset along
// with the answer for the bytes it sent that were never read.
TEST_F(HostileWeb, ARequestRefusedAtItsHeadIsToldWhy) {
  ServerProcess server(folder.Path(), {"--memory-megabytes", "64"});
  const struct {
    size_t length;
    std::string_view status;
  } cases[] = {
      {10 << 20, "HTTP/1.1 413"},  // past the largest upload
      {9 << 20, "HTTP/1.1 503"},   // more than one address may hold of this budget
  };
  for (const auto& [length, status] : cases) {
    SCOPED_TRACE(length);
    for (int round = 0; round < 4; ++round) {
      RawConnection connection(server.port, LoopbackAddress(0));
      // As a client does that sends the whole body before it reads the answer.
      EXPECT_TRUE(connection.Send(UploadHead("", length) + std::string(8 << 20, ' ')));
      EXPECT_EQ(connection.Receive(status.size()), status);
    }
  }
  EXPECT_EQ(server.End(SIGTERM), 0);
}

// Ended while many bodies are still to come, on a machine of one core, where the loop's threads
// let the connections go in any order as it is torn down.
TEST_F(HostileWeb, EndsCleanlyWhileBodiesAreOnTheirWay) {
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

// Calls for the whole of a large replay from many addresses: hung up on as soon as they are sent,
// read too slowly and asked again once cut off, or read whole. Each address has its share of the
// server's time, and the others' calls and logins are answered as if nobody else asked.
TEST_F(HostileWeb, DearCallsGetTheirAddressesShareOfTheServerAndNoMore) {
  ServerProcess server(folder.Path());
  const WebClient user(server.port, "", "127.0.0.100"), owner(server.port, "", "127.0.0.2");
  const WebClient newcomer(server.port, "", "127.0.0.101");
  const int match = MatchWithReplay(owner, 6'000'000);
  ASSERT_TRUE(AnsweredSoon(user));
  const double before = server.ResidentMegabytes();
  const std::string body = fmt::format(R"({{"matchId":{}}})", match);
  const std::string request =
      fmt::format("POST /api?c=0&f=13&s={} HTTP/1.1\r\nContent-Length: {}\r\n\r\n{}", owner.session,
                  body.size(), body);
  const auto meanwhile = [&](Clock::time_point until) {
    Clock::duration slowest_call{}, slowest_login{};
    while (Clock::now() < until) {
      const auto asked = Clock::now();
      EXPECT_TRUE(AnsweredSoon(user));
      const auto logging_in = Clock::now();
      EXPECT_TRUE(LoggedInSoon(newcomer));
      slowest_call = std::max(slowest_call, logging_in - asked);
      slowest_login = std::max(slowest_login, Clock::now() - logging_in);
      std::this_thread::sleep_for(200ms);
    }
    std::printf("the slowest call took %lld ms, the slowest login %lld ms\n",
                static_cast<long long>(slowest_call / 1ms),
                static_cast<long long>(slowest_login / 1ms));
  };
  struct HangUps {
    int addresses, per_second;
    std::chrono::seconds period;
  };
  for (const auto& [addresses, per_second, period] :
       {HangUps{1, 40, 20s}, HangUps{16, 80, 10s}, HangUps{64, 80, 10s}}) {
    SCOPED_TRACE(fmt::format("{} a second from {} addresses, hung up on", per_second, addresses));
    const auto start = Clock::now(), until = start + period;
    TestThreads asker;
    asker.Start([&, addresses, per_second] {
      for (int i = 0;; ++i) {
        const auto next = start + std::chrono::microseconds(1'000'000LL * i / per_second);
        if (next >= until) return;
        std::this_thread::sleep_until(next);
        try {
          RawConnection(server.port, LoopbackAddress(i % addresses)).Send(request);
        } catch (const std::runtime_error&) {
          // Not let in: it has as many connections as it may.
        }
      }
    });
    meanwhile(until);
  }
  {
    SCOPED_TRACE("256 slow readers from 64 addresses, asking again once cut off");
    const auto until = Clock::now() + 10s;
    TestThreads readers;
    for (int i = 0; i < 256; ++i) {
      readers.Start([&, i] {
        while (Clock::now() < until) {
          try {
            const RawConnection reader(server.port, LoopbackAddress(i % 64), 1024);
            reader.Send(request);
            // A little at a time, until the answer has all come or the server has cut it off.
            char chunk[64];
            while (Clock::now() < until && recv(reader.Socket(), chunk, sizeof chunk, 0) > 0) {
              std::this_thread::sleep_for(500ms);
            }
          } catch (const std::runtime_error&) {
            std::this_thread::sleep_for(100ms);
          }
        }
      });
    }
    meanwhile(until);
  }
  {
    SCOPED_TRACE("16 readers from one address, reading it whole");
    const auto until = Clock::now() + 10s;
    std::atomic<int> read = 0;
    {
      TestThreads readers;
      for (int i = 0; i < 16; ++i) {
        readers.Start([&] {
          WebClient reader = owner;
          reader.from = "127.0.0.3";
          reader.patience_seconds = 60;
          while (Clock::now() < until) read += reader.Call(0, 13, {{"matchId", match}}).code == 0;
        });
      }
      meanwhile(until);
    }
    std::printf("%d read whole\n", read.load());
    EXPECT_GT(read, 0);
  }
  EXPECT_TRUE(AnsweredSoon(user));
  EXPECT_TRUE(LoggedInSoon(newcomer));
  std::printf("%.0f MB before, %.0f MB at most\n", before, server.PeakResidentMegabytes());
  if (kIsMemoryTelling) {
    EXPECT_LT(server.PeakResidentMegabytes() - before, 256);
    EXPECT_TRUE(ComesBack(server, before));
  }
  EXPECT_EQ(server.End(SIGTERM), 0);
}

// A client may close its side of the connection once it has sent its request, as HTTP allows, and
// still read the answer; one that has closed the whole connection has nothing read for it.
TEST_F(HostileWeb, AHalfClosedRequestIsAnsweredAndItsUploadStored) {
  ServerProcess server(folder.Path());
  const WebClient owner(server.port, "", "127.0.0.2");
  const int match =
      owner.Call(0, 5, {{"matchType", 1}}).As<protobuf::VexaStatusCode>().statuscode();
  const std::string data = std::string(1'000'000, 'r');
  const std::string upload = nlohmann::ordered_json{
      {"matchId", match},
      {"fileName", "replay"},
      {"data", engine::Base64Encode(
                   data)}}.dump();
  const struct {
    const char* what;
    std::string request;
  } cases[] = {
      {"a call", Request(4, 20, owner.session, "")},
      {"a call of HTTP/1.0", Request(4, 20, owner.session, "", "HTTP/1.0")},
      {"a replay uploaded", Request(0, 12, owner.session, upload)},
  };
  for (const auto& [what, request] : cases) {
    SCOPED_TRACE(what);
    const RawConnection connection(server.port, "127.0.0.3");
    ASSERT_TRUE(connection.Send(request));
    ASSERT_EQ(shutdown(connection.Socket(), SHUT_WR), 0);
    const std::string answer = EverythingSent(connection);
    const std::string_view final = FinalAnswer(answer);
    EXPECT_TRUE(final.starts_with("HTTP/1.1 200")) << answer.substr(0, 200);
    EXPECT_FALSE(engine::Contains(final, "vexaErrMsg")) << answer.substr(0, 200);
    // A client of HTTP/1.0 is sent nothing but its answer.
    if (engine::Contains(request, "HTTP/1.0")) EXPECT_EQ(final.size(), answer.size());
  }
  const WebClient::Answer stored = owner.Call(0, 13, {{"matchId", match}});
  ASSERT_EQ(stored.code, 0);
  EXPECT_EQ(stored.As<protobuf::MatchReplay>().replaydata(), data);
  EXPECT_EQ(server.End(SIGTERM), 0);
}

// Calls for the whole of a large replay that are refused for want of room in the budget, or whose
// callers hang up before they are answered, read none of it.
TEST_F(HostileWeb, AReplayIsReadOnlyForACallerWhoWaitsAndHasRoomForIt) {
  constexpr size_t kMegabyte = 1 << 20;
  constexpr double kReplay = 5;  // megabytes
  ServerProcess server(folder.Path(), {"--memory-megabytes", "128"});
  const WebClient owner(server.port, "", "127.0.0.2"), user(server.port, "", "127.0.0.100");
  const WebClient newcomer(server.port, "", "127.0.0.101");
  const int match = MatchWithReplay(owner, static_cast<size_t>(kReplay * kMegabyte));
  const std::string request =
      Request(0, 13, owner.session, fmt::format(R"({{"matchId":{}}})", match));
  {
    SCOPED_TRACE("read whole, as a check of what reading costs");
    const double before = server.MegabytesRead();
    const RawConnection reader(server.port, "127.0.0.3");
    reader.Send(request);
    EXPECT_TRUE(EverythingSent(reader).starts_with("HTTP/1.1 200"));
    EXPECT_GT(server.MegabytesRead() - before, kReplay);
  }
  {
    SCOPED_TRACE("hung up on as soon as they are sent");
    const double before = server.MegabytesRead();
    for (int i = 0; i < 20; ++i) RawConnection(server.port, "127.0.0.3").Send(request);
    EXPECT_TRUE(AnsweredSoon(user));
    std::this_thread::sleep_for(1s);
    const double read = server.MegabytesRead() - before;
    std::printf("%.1f MB read for 20 calls hung up on\n", read);
    // A reader may be found gone only once a few of his replays are under way, the more so on a
    // busy machine; reading every one of them would be twenty.
    EXPECT_LT(read, 4 * kReplay);
  }
  {
    SCOPED_TRACE("refused for want of room");
    // Uploads that stop short, one from each of many addresses, each within the little that any
    // address may hold, fill all but a few megabytes of the budget.
    std::vector<RawConnection> uploads;
    for (int address = 0; address < 56; ++address) {
      uploads.emplace_back(server.port, LoopbackAddress(address));
      uploads.back().Send(UploadHead("", 4 * kMegabyte) + std::string(1900 << 10, ' '));
    }
    // Until the server has read what they sent, which the sanitizers make slower.
    std::this_thread::sleep_for(kIsMemoryTelling ? 500ms : 5s);
    const double before = server.MegabytesRead();
    int refused = 0, sent = 0;
    for (int i = 0; i < 20; ++i) {
      const RawConnection reader(server.port, "127.0.0.3");
      reader.Send(request);
      const std::string status = reader.Receive(12);
      refused += status == "HTTP/1.1 503";
      sent += status == "HTTP/1.1 200";
    }
    const double read = server.MegabytesRead() - before;
    std::printf("%d refused, %d sent; %.1f MB read\n", refused, sent, read);
    EXPECT_EQ(refused + sent, 20);
    EXPECT_GT(refused, 0);
    EXPECT_LT(read, (sent + 1) * kReplay);
    EXPECT_TRUE(AnsweredSoon(user));
    EXPECT_TRUE(LoggedInSoon(newcomer));
  }
  EXPECT_TRUE(AnsweredSoon(user));
  EXPECT_EQ(server.End(SIGTERM), 0);
}

// 64 addresses hold the budget with as many uploads each as one address may send at once, none of
// which they finish, opening another as soon as one is cut off; meanwhile a player elsewhere
// uploads the replays of his matches, one after another. Each is stored, or at worst refused with
// a clear answer, and none is cut off.
TEST_F(HostileWeb, APlayersReplaysAreStoredWhileUnfinishedUploadsHoldTheBudget) {
  constexpr int kReplays = 20;
  ServerProcess server(folder.Path());
  const WebClient player(server.port, "", "127.0.0.100"), user(server.port, "", "127.0.0.101");
  ASSERT_TRUE(AnsweredSoon(user));
  const double before = server.ResidentMegabytes();
  std::atomic<bool> done = false;
  std::atomic<int> opened = 0;
  TestThreads crowd;
  for (int i = 0; i < 64 * 4; ++i) {
    crowd.Start([&, i] {
      while (!done) {
        try {
          const RawConnection upload(server.port, LoopbackAddress(i % 64));
          if (!upload.Send(UploadHead("", 8 << 20) + std::string(1 << 20, ' '))) continue;
          ++opened;
          // A little more now and then, within the body's time, until the server cuts it off.
          for (const auto until = Clock::now() + 25s; !done && Clock::now() < until;) {
            std::this_thread::sleep_for(500ms);
            pollfd closed{.fd = upload.Socket(), .events = POLLRDHUP};
            if (poll(&closed, 1, 0) != 0 || !upload.Send(std::string(4096, ' '))) break;
          }
        } catch (const std::runtime_error&) {
          std::this_thread::sleep_for(100ms);
        }
      }
    });
  }
  std::this_thread::sleep_for(3s);
  int stored = 0, refused = 0, cut = 0;
  double most = before;
  const std::string replay = engine::Base64Encode(std::string(1'000'000, 'r'));
  for (int i = 0; i < kReplays; ++i) {
    const int match =
        player.Call(0, 5, {{"matchType", 1}}).As<protobuf::VexaStatusCode>().statuscode();
    WebClient uploader = player;
    uploader.patience_seconds = 60;
    const int code =
        uploader.Call(0, 12, {{"matchId", match}, {"fileName", "replay"}, {"data", replay}}).code;
    stored += code == 0;
    cut += code == -1;
    refused += code != 0 && code != -1;
    EXPECT_TRUE(AnsweredSoon(user));
    most = std::max(most, server.ResidentMegabytes());
  }
  done = true;
  crowd.Join();
  std::printf("%d uploads opened by the crowd; of %d replays, %d stored, %d refused, %d cut off\n",
              opened.load(), kReplays, stored, refused, cut);
  EXPECT_GT(opened, 64 * 4);
  EXPECT_EQ(cut, 0);
  EXPECT_EQ(stored, kReplays);
  EXPECT_TRUE(AnsweredSoon(user));
  if (kIsMemoryTelling) EXPECT_LT(most - before, 256);
  EXPECT_EQ(server.End(SIGTERM), 0);
}

// Many addresses each send one large upload, and fill the budget with it as far as one that holds
// much may; a player then sends his one replay, slowly, while they ask for more. His is stored:
// none of theirs, however much further on, takes its room.
TEST_F(HostileWeb, APlayersUploadIsNotCutOffForAddressesThatHoldMore) {
  ServerProcess server(folder.Path(), {"--memory-megabytes", "128"});
  const WebClient player(server.port, "", "127.0.0.100");
  const int match =
      player.Call(0, 5, {{"matchType", 1}}).As<protobuf::VexaStatusCode>().statuscode();
  const std::string body =
      nlohmann::ordered_json{{"matchId", match},
                             {"fileName", "replay"},
                             {"data", engine::Base64Encode(std::string(1 << 20, 'r'))}}
          .dump();
  const std::string request = Request(0, 12, player.session, body);
  // Each crowd's upload is told when the server stops taking more.
  const auto sending = [](const RawConnection& connection) {
    const timeval patience{.tv_sec = 2, .tv_usec = 0};
    setsockopt(connection.Socket(), SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
  };
  std::vector<RawConnection> crowd;
  for (int address = 0; address < 60; ++address) {
    crowd.emplace_back(server.port, fmt::format("127.0.2.{}", 1 + address));
    sending(crowd.back());
    crowd.back().Send(UploadHead("", 8 << 20) + std::string(5 << 19, ' '));
  }
  std::this_thread::sleep_for(3s);
  const RawConnection upload(server.port, "127.0.0.100");
  ASSERT_TRUE(upload.Send(std::string_view(request).substr(0, request.size() / 8)));
  std::this_thread::sleep_for(1s);
  TestThreads more;
  for (const RawConnection& connection : crowd) {
    more.Start([&connection] { connection.Send(std::string(2 << 20, ' ')); });
  }
  more.Join();
  ASSERT_TRUE(upload.Send(std::string_view(request).substr(request.size() / 8)));
  const std::string answer = EverythingSent(upload);
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer.substr(0, 100);
  EXPECT_FALSE(engine::Contains(answer, "vexaErrMsg")) << answer.substr(0, 200);
  crowd.clear();
  EXPECT_EQ(player.Call(0, 13, {{"matchId", match}}).code, 0);
  EXPECT_TRUE(AnsweredSoon(player));
  EXPECT_EQ(server.End(SIGTERM), 0);
}

// Many addresses each send one large upload, side by side and a little at a time, so that none
// holds more than the little that any address may take; together they fill the whole budget. A
// player's replay is stored all the same: theirs, which hold more and have more still to come,
// give way for it.
TEST_F(HostileWeb, APlayersUploadIsStoredWhenAddressesThatHoldLittleFillTheBudget) {
  ServerProcess server(folder.Path(), {"--memory-megabytes", "128"});
  const WebClient player(server.port, "", "127.0.0.100");
  const int match =
      player.Call(0, 5, {{"matchType", 1}}).As<protobuf::VexaStatusCode>().statuscode();
  std::vector<RawConnection> crowd;
  for (int address = 0; address < 60; ++address) {
    crowd.emplace_back(server.port, fmt::format("127.0.2.{}", 1 + address));
    // Told when the server takes no more.
    const timeval patience{.tv_sec = 1, .tv_usec = 0};
    setsockopt(crowd.back().Socket(), SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    crowd.back().Send(UploadHead("", 8 << 20));
  }
  // Thirty rounds of 64 KiB each: less than a sixty-fourth of the budget for each address.
  for (int round = 0; round < 30; ++round) {
    for (const RawConnection& connection : crowd) connection.Send(std::string(64 << 10, ' '));
  }
  EXPECT_TRUE(AnsweredSoon(player));
  WebClient uploader = player;
  uploader.patience_seconds = 30;
  const std::string replay = engine::Base64Encode(std::string(1 << 20, 'r'));
  EXPECT_EQ(
      uploader.Call(0, 12, {{"matchId", match}, {"fileName", "replay"}, {"data", replay}}).code, 0);
  crowd.clear();
  EXPECT_EQ(player.Call(0, 13, {{"matchId", match}}).code, 0);
  EXPECT_EQ(server.End(SIGTERM), 0);
}

// The menus' calls of a player, each as the game makes it, and what they came to.
class MenuSession {
 public:
  static constexpr char kAccount[] = "ada", kPassword[] = "open sesame";

  explicit MenuSession(WebClient me) : me_(std::move(me)) {
    me_.patience_seconds = static_cast<int>(kPromptly.count()) + 2;
  }

  // Goes through the menus, with half a second between calls, until `until`.
  void PlayUntil(Clock::time_point until) {
    while (Clock::now() < until) {
      for (const auto& [what, call] : kSteps) {
        const auto asked = Clock::now();
        const WebClient::Answer answer = (this->*call)();
        const auto took = Clock::now() - asked;
        slowest = std::max(slowest, took);
        ++calls;
        logins += call == &MenuSession::LogIn;
        // Told to try again later is no answer for a player whom nobody else holds up.
        not_yet += answer.code == static_cast<int>(server::Code::kTooSoon);
        if (answer.code != 0 || took >= kPromptly) {
          failures.push_back(fmt::format("{}: {} after {} ms", what, answer.code, took / 1ms));
        }
        std::this_thread::sleep_for(500ms);
      }
    }
  }

  WebClient::Answer LogIn() {
    WebClient::Answer answer = me_.Call(
        4, 0,
        {{"account", kAccount}, {"password", engine::Md5Hex(kPassword)}, {"v", "1"}, {"t", 0}});
    if (answer.code == 0) {
      protobuf::PlayerInfoProtoc profile;
      const std::string_view tagged(answer.body);
      profile.ParseFromString(engine::Base64Decode(tagged.substr(1, tagged.size() - 2)));
      me_.session = profile.uuid();
    }
    return answer;
  }

  int calls = 0, logins = 0, not_yet = 0;
  Clock::duration slowest{};
  std::vector<std::string> failures;

 private:
  WebClient::Answer Profile() { return me_.Call(4, 20); }
  WebClient::Answer Market() {
    return me_.Call(3, 0, {{"pos", -1}, {"offset", 0}, {"amount", 20}});
  }
  WebClient::Answer Buy() { return me_.Call(2, 0, {{"propId", 10006}, {"amount", 1}}); }
  WebClient::Answer Rankings() { return me_.Call(4, 11, {{"rankType", 0}}); }
  WebClient::Answer StartMatch() {
    WebClient::Answer answer = me_.Call(0, 5, {{"matchType", 1}});
    if (answer.code == 0) match_ = answer.As<protobuf::VexaStatusCode>().statuscode();
    return answer;
  }
  WebClient::Answer Upload() {
    static const std::string kReplay = engine::Base64Encode(std::string(1 << 20, 'r'));
    return me_.Call(0, 12, {{"matchId", match_}, {"fileName", "replay"}, {"data", kReplay}});
  }

  static constexpr std::pair<const char*, WebClient::Answer (MenuSession::*)()> kSteps[] = {
      {"log in", &MenuSession::LogIn},      {"profile", &MenuSession::Profile},
      {"market", &MenuSession::Market},     {"buy", &MenuSession::Buy},
      {"rankings", &MenuSession::Rankings}, {"start a match", &MenuSession::StartMatch},
      {"upload", &MenuSession::Upload},
  };

  WebClient me_;
  int match_ = 0;
};

// Where the player of the mixed crowd finds his orders, in a process of his own.
constexpr char kMenuPlayerOrders[] = "SOCCER_MENU_PLAYER";
constexpr char kMenuPlayerTest[] = "HostileWebPlayer.DISABLED_GoesAboutTheMenus";

// A player who goes about the menus for as long as he is told, in a process of his own, as he
// would be on his own machine; he writes what came of it where he is told.
TEST(HostileWebPlayer, DISABLED_GoesAboutTheMenus) {
  const char* orders = std::getenv(kMenuPlayerOrders);
  ASSERT_NE(orders, nullptr) << "the player is started by the test of the mixed crowd";
  std::ifstream in(orders);
  int port = 0, seconds = 0;
  std::string from, account, probe_from, probe_account, report;
  in >> port >> from >> account >> probe_from >> probe_account >> seconds >> report;
  ASSERT_TRUE(in);
  MenuSession session(WebClient(port, account, from));
  WebClient probe(port, probe_account, probe_from);
  probe.patience_seconds = static_cast<int>(kPromptly.count()) + 2;
  std::ofstream out(report);
  out << "ready\n" << std::flush;
  const auto until = Clock::now() + std::chrono::seconds(seconds);
  // Somebody else looks at his own profile twice a second meanwhile.
  std::vector<std::string> probe_failures;
  int probes = 0;
  std::thread prober([&] {
    while (Clock::now() < until) {
      const auto asked = Clock::now();
      const int code = probe.Call(4, 20).code;
      const auto took = Clock::now() - asked;
      ++probes;
      if (code != 0 || took >= kPromptly) {
        probe_failures.push_back(fmt::format("probe: {} after {} ms", code, took / 1ms));
      }
      std::this_thread::sleep_for(500ms);
    }
  });
  session.PlayUntil(until);
  prober.join();
  for (const std::string& failure : session.failures) out << "failure " << failure << "\n";
  for (const std::string& failure : probe_failures) out << "failure " << failure << "\n";
  out << "done " << session.calls << " calls, " << session.logins << " logins, " << session.not_yet
      << " told to try again, the slowest " << session.slowest / 1ms << " ms; " << probes
      << " probes\n";
}

// The player above and his prober, as guests made already, in a process of their own.
class MenuPlayer {
 public:
  MenuPlayer(const std::filesystem::path& folder, const WebClient& player, const WebClient& probe,
             std::chrono::seconds time)
      : report_(folder / "player.report") {
    const std::filesystem::path orders = folder / "player.orders";
    std::ofstream(orders) << player.port << " " << player.from << " " << player.account << " "
                          << probe.from << " " << probe.account << " " << time.count() << " "
                          << report_.string() << "\n";
    const std::string variable = fmt::format("{}={}", kMenuPlayerOrders, orders.string());
    std::vector<char*> environment{const_cast<char*>(variable.c_str())};
    for (char** line = environ; *line; ++line) environment.push_back(*line);
    environment.push_back(nullptr);
    const std::string program = std::filesystem::read_symlink("/proc/self/exe");
    const std::string filter = fmt::format("--gtest_filter={}", kMenuPlayerTest);
    const char* words[] = {program.c_str(), filter.c_str(), "--gtest_also_run_disabled_tests",
                           nullptr};
    // In a session of his own, as on a machine of his own, apart from the crowd's threads.
    posix_spawnattr_t settings;
    posix_spawnattr_init(&settings);
    posix_spawnattr_setflags(&settings, POSIX_SPAWN_SETSID);
    const int started = posix_spawn(&id_, program.c_str(), nullptr, &settings,
                                    const_cast<char**>(words), environment.data());
    posix_spawnattr_destroy(&settings);
    if (started != 0) {
      throw std::runtime_error("the player could not be started");
    }
  }
  MenuPlayer(const MenuPlayer&) = delete;
  ~MenuPlayer() {
    if (id_ == 0) return;
    kill(id_, SIGKILL);
    waitpid(id_, nullptr, 0);
  }

  // Once he has logged in, and goes about the menus from then on; false when he has not within
  // 10 s.
  bool Ready() const {
    for (const auto until = Clock::now() + 10s; Clock::now() < until;
         std::this_thread::sleep_for(10ms)) {
      std::ifstream in(report_);
      std::string line;
      if (std::getline(in, line) && line == "ready") return true;
    }
    return false;
  }

  // Once he has finished: the lines of his report, or none when he did not finish well.
  std::vector<std::string> Report() {
    int status = 0;
    waitpid(std::exchange(id_, 0), &status, 0);
    std::vector<std::string> lines;
    std::ifstream in(report_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      lines.push_back("failure: he stopped short");
    return lines;
  }

 private:
  std::filesystem::path report_;
  pid_t id_ = 0;
};

// 64 addresses, six callers each, for a minute, mixing the dearest calls there are: whole replays
// read, rankings, logins and replays uploaded. Meanwhile a player on a machine of his own goes
// about the menus, logging in, buying, starting matches and uploading their replays, and another
// looks at his profile twice a second; everything they ask is answered as if nobody else asked.
TEST_F(HostileWeb, APlayerAmidAMixedCrowdIsAnsweredAsIfItWereNotThere) {
  // Under the sanitizers a password takes several times as long to check, and the store's thread
  // is as many times slower, so the 1.5 s in which a login must have its turn would measure them.
  if (!kIsMemoryTelling)
    GTEST_SKIP() << "the sanitizers make the server too slow for a login's patience";
  constexpr auto kTime = 60s;
  ServerProcess server(folder.Path());
  const WebClient owner(server.port, "", "127.0.0.2");
  const int match = MatchWithReplay(owner, 6'000'000);
  const WebClient player(server.port, "", "127.0.0.100");
  ASSERT_EQ(
      player.Call(4, 1, {{"account", MenuSession::kAccount}, {"password", MenuSession::kPassword}})
          .code,
      0);
  const WebClient prober(server.port, "", "127.0.0.101");
  std::vector<WebClient> members;
  for (int address = 0; address < 64; ++address) {
    members.emplace_back(server.port, "",
                         fmt::format("127.0.{}.{}", 1 + address / 200, 1 + address % 200));
  }
  ASSERT_TRUE(AnsweredSoon(player));
  const double before = server.ResidentMegabytes();
  MenuPlayer menus(folder.Path(), player, prober, kTime);
  ASSERT_TRUE(menus.Ready());
  const std::string whole_replay = nlohmann::ordered_json{{"matchId", match}}.dump();
  const std::string replay = engine::Base64Encode(std::string(1'500'000, 'r'));
  std::atomic<bool> done = false;
  std::atomic<int> answered = 0, unanswered = 0;
  TestThreads crowd;
  for (int i = 0; i < 64 * 6; ++i) {
    crowd.Start([&, i] {
      LeaveTheMachineToOthers();
      WebClient member = members[i % 64];
      member.patience_seconds = 30;
      for (int round = i; !done; ++round) {
        WebClient::Answer answer;
        switch (round % 4) {
          case 0:
            answer = member.Post(0, 13, whole_replay);
            break;
          case 1:
            answer = member.Call(4, 11, {{"rankType", round % 3}});
            break;
          case 2:
            answer = member.Call(4, 13, {{"account", member.account}, {"pwd", engine::Md5Hex("")}});
            // The crowd's newest session is the one it goes on with.
            if (answer.code == 0) {
              member.session = answer.As<protobuf::PlayerInfoProtoc>().uuid();
            }
            break;
          default: {
            const WebClient::Answer started = member.Call(0, 5, {{"matchType", 1}});
            if (started.code != 0) {
              answer = started;
              break;
            }
            answer = member.Call(0, 12,
                                 {{"matchId", started.As<protobuf::VexaStatusCode>().statuscode()},
                                  {"fileName", "replay"},
                                  {"data", replay}});
          }
        }
        (answer.code == -1 ? unanswered : answered) += 1;
      }
    });
  }
  double most = before;
  for (const auto until = Clock::now() + kTime; Clock::now() < until;
       std::this_thread::sleep_for(500ms)) {
    most = std::max(most, server.ResidentMegabytes());
  }
  const std::vector<std::string> report = menus.Report();
  done = true;
  crowd.Join();
  std::vector<std::string> failures;
  std::string summary = "none";
  for (const std::string& line : report) {
    if (line.starts_with("failure")) failures.push_back(line);
    if (line.starts_with("done")) summary = line;
  }
  std::printf(
      "the crowd's calls: %d answered, %d not; the player's: %s; %.0f MB before, %.0f MB at most\n",
      answered.load(), unanswered.load(), summary.c_str(), before, most);
  EXPECT_NE(summary, "none");
  EXPECT_THAT(failures, testing::IsEmpty());
  EXPECT_GT(answered, 0);
  EXPECT_TRUE(AnsweredSoon(player));
  MenuSession after(player);
  const auto asked = Clock::now();
  EXPECT_EQ(after.LogIn().code, 0);
  EXPECT_LT(Clock::now() - asked, kPromptly);
  if (kIsMemoryTelling) EXPECT_LT(most - before, 256);
  EXPECT_EQ(server.End(SIGTERM), 0);
}

TEST_F(HostileWeb, RangesAreClampedToTheFileOrRefused) {
  std::filesystem::create_directories(folder.Path() / "downloads");
  std::ofstream(folder.Path() / "downloads" / "ten.bin") << "0123456789";
  ServerProcess server(folder.Path());
  struct Case {
    const char* range;
    int status;
    const char* content_range;
    const char* body;
  };
  const Case kCases[] = {
      {"", 200, "", "0123456789"},
      {"bytes=2-4", 206, "bytes 2-4/10", "234"},
      {"bytes=9-", 206, "bytes 9-9/10", "9"},
      {"bytes=5-100", 206, "bytes 5-9/10", "56789"},
      {"bytes=-3", 206, "bytes 7-9/10", "789"},
      {"bytes=-30", 206, "bytes 0-9/10", "0123456789"},
      {"bytes=10-", 416, "bytes */10", ""},
      {"bytes=11-", 416, "bytes */10", ""},
      {"bytes=10-20", 416, "bytes */10", ""},
      {"bytes=-0", 416, "bytes */10", ""},
      {"bytes=0-1,3-4", 416, "bytes */10", ""},
      // Not a range we understand, which HTTP says to ignore.
      {"bytes=4-2", 200, "", "0123456789"},
      {"lines=1-2", 200, "", "0123456789"},
  };
  httplib::Client client("127.0.0.1", server.port);
  for (const auto& [range, status, content_range, body] : kCases) {
    SCOPED_TRACE(range);
    httplib::Headers headers;
    if (*range) headers.emplace("Range", range);
    const auto answer = client.Get("/streamingassets/ten.bin", headers);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, status);
    EXPECT_EQ(answer->get_header_value("Content-Range"), content_range);
    EXPECT_EQ(answer->get_header_value("Content-Length"), std::to_string(std::strlen(body)));
    EXPECT_EQ(answer->body, body);
  }
  EXPECT_EQ(server.End(SIGTERM), 0);
}

// Readers that ask for a large file and take none of it, while their systems go on acknowledging
// what comes: 64 from as many addresses, and 24 from one, four at a time (as many as one address
// may download at once). Each is cut off at the stall limit, and none may leave the rest of its
// answer queued in the kernel, which every program on the machine shares.
TEST_F(HostileWeb, ReadersCutOffLeaveNothingOfTheirAnswersInTheKernel) {
  // What the kernel may hold of one connection's answer, and of one address's.
  constexpr size_t kMostOfAConnection = 256 << 10;
  constexpr size_t kMostOfAnAddress = 64 << 20;
  std::filesystem::create_directories(folder.Path() / "downloads");
  {
    std::ofstream(folder.Path() / "downloads" / "big.bin");
  }
  // Sparse: it costs the disk nothing.
  std::filesystem::resize_file(folder.Path() / "downloads" / "big.bin", 64 << 20);
  ServerProcess server(folder.Path());
  const WebClient user(server.port, "", "127.0.0.100");
  ASSERT_TRUE(AnsweredSoon(user));
  const double before = server.ResidentMegabytes();
  double most_resident = before;
  Queued most_queued;

  const std::string one = LoopbackAddress(200);
  std::vector<std::string> addresses;
  for (int address = 0; address < 64; ++address) addresses.push_back(LoopbackAddress(address));
  const auto watch = [&] {
    most_resident = std::max(most_resident, server.ResidentMegabytes());
    for (const std::string& address : addresses) {
      const Queued queued = QueuedInTheKernel(server.port, address);
      most_queued.bytes = std::max(most_queued.bytes, queued.bytes);
      most_queued.most = std::max(most_queued.most, queued.most);
    }
    EXPECT_TRUE(AnsweredSoon(user));
  };
  addresses.push_back(one);
  // A small window, so that the reader's own system takes little of the answer.
  std::vector<RawConnection> readers;
  const auto ask = [&](const std::string& address) {
    readers.emplace_back(server.port, address, 4096);
    readers.back().Send("GET /streamingassets/big.bin HTTP/1.1\r\n\r\n");
  };
  // Whether none of the address's connections is still open on the server: all were cut off.
  const auto all_cut = [&](const std::string& address) {
    std::ifstream table("/proc/net/tcp");
    in_addr peer{};
    inet_pton(AF_INET, address.c_str(), &peer);
    const std::string remote = fmt::format("{:08X}:", peer.s_addr);
    const std::string local = fmt::format("0100007F:{:04X}", server.port);
    for (std::string line; std::getline(table, line);) {
      std::istringstream fields(line);
      std::string slot, from, to, state;
      fields >> slot >> from >> to >> state;
      // 01: established.
      if (from == local && to.starts_with(remote) && state == "01") return false;
    }
    return true;
  };
  for (int address = 0; address < 64; ++address) ask(addresses[address]);
  for (int round = 0; round < 6; ++round) {
    for (int i = 0; i < 4; ++i) ask(one);
    std::this_thread::sleep_for(1s);
    // Cut off at the stall limit, 10 s after the reader's window closed, or more on a busy machine.
    for (const auto until = Clock::now() + 30s; Clock::now() < until && !all_cut(one);) {
      watch();
      std::this_thread::sleep_for(500ms);
    }
    ASSERT_TRUE(all_cut(one)) << "in round " << round;
  }
  for (const auto until = Clock::now() + 30s;
       Clock::now() < until && !std::ranges::all_of(addresses, all_cut);) {
    watch();
    std::this_thread::sleep_for(500ms);
  }
  watch();
  // The readers are still there, and still acknowledge; the server has let go of them all.
  size_t left = 0, sockets = 0;
  for (const std::string& address : addresses) {
    const Queued queued = QueuedInTheKernel(server.port, address);
    left += queued.bytes;
    sockets += queued.sockets;
  }
  std::printf(
      "at most %zu bytes queued for one address, %zu for one connection; "
      "%zu bytes left in %zu sockets once cut off\n",
      most_queued.bytes, most_queued.most, left, sockets);
  EXPECT_LE(most_queued.most, kMostOfAConnection);
  EXPECT_LE(most_queued.bytes, kMostOfAnAddress);
  EXPECT_EQ(left, 0U);
  if (kIsMemoryTelling) EXPECT_LT(most_resident - before, 256);
  readers.clear();
  EXPECT_TRUE(AnsweredSoon(user));
  EXPECT_EQ(server.End(SIGTERM), 0);
}

// 250 addresses, each holding 17 TLS connections and saying nothing, opening another as soon as
// the server closes one: more than the server holds at once, and more than its budget holds of
// what a TLS connection costs. First each stops its handshake after its first message, where the
// server holds the most for it; then each finishes its handshake and says nothing more.
TEST_F(HostileWeb, IdleTlsConnectionsStayWithinTheBudget) {
  constexpr int kBudget = 256;  // megabytes, the default
  // Crowds of ten addresses. Under the sanitizers, which make every handshake several times dearer
  // and where memory is not measured, a third of the crowd stands for it: the whole of it starves
  // the machine there rather than the server.
  constexpr int kCrowds = kIsMemoryTelling ? 25 : 8;
  const std::filesystem::path key = folder.Path() / "key.pem";
  const std::filesystem::path certificate = folder.Path() / "certificate.pem";
  WriteSelfSigned(key, certificate);
  // Given longer than their 5 s to send a head, so that the crowd holds them all on a busy machine.
  ServerProcess server(folder.Path(),
                       {"--tls-cert", certificate, "--tls-key", key, "--web-head-seconds", "30"});
  ASSERT_TRUE(AnsweredOverTlsSoon(server.port));
  const double before = server.ResidentMegabytes();
  for (const bool is_finished : {false, true}) {
    SCOPED_TRACE(is_finished ? "handshakes finished" : "handshakes stopped after their start");
    double most = before;
    std::atomic<bool> done = false;
    std::atomic<int> opened = 0;
    {
      TestThreads crowd;
      for (int part = 0; part < kCrowds; ++part) {
        crowd.Start([&, part] {
          std::vector<std::vector<std::unique_ptr<TlsConnection>>> held(10);
          while (!done) {
            for (int address = 0; address < 10 && !done; ++address) {
              std::erase_if(held[address],
                            [](const auto& connection) { return !connection->IsOpen(); });
              try {
                while (held[address].size() < 17 && !done) {
                  auto connection = std::make_unique<TlsConnection>(
                      server.port, LoopbackAddress(part * 10 + address));
                  if (!(is_finished ? connection->Handshake() : connection->Hello())) break;
                  ++opened;
                  held[address].push_back(std::move(connection));
                }
              } catch (const std::runtime_error&) {
                // Not let in: tried again on the next round.
              }
            }
            std::this_thread::sleep_for(1s);
          }
        });
      }
      for (const auto until = Clock::now() + 20s; Clock::now() < until;) {
        most = std::max(most, server.ResidentMegabytes());
        EXPECT_TRUE(AnsweredOverTlsSoon(server.port));
        std::this_thread::sleep_for(300ms);
      }
      done = true;
    }
    std::printf("%d connections opened; the server grew by %.0f MB at most\n", opened.load(),
                most - before);
    EXPECT_GT(opened, kCrowds * 120);
    if (kIsMemoryTelling) EXPECT_LT(most - before, kBudget);
    EXPECT_TRUE(AnsweredOverTlsSoon(server.port));
  }
  if (kIsMemoryTelling) EXPECT_TRUE(ComesBack(server, before));
  EXPECT_EQ(server.End(SIGTERM), 0);
}

}  // namespace
}  // namespace soccer::test
