#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace soccer::test {

// The address sanitizer's allocator keeps much of what is freed: under it, the web server's
// password guessing test grows the server by some 350 MB, and by under 1 MB without it.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOCCER_UNDER_ADDRESS_SANITIZER
#endif
#endif
#ifdef SOCCER_UNDER_ADDRESS_SANITIZER
constexpr bool kIsMemoryTelling = false;
#else
constexpr bool kIsMemoryTelling = true;
#endif

// How soon a normal call must be answered while the server is under attack. The sanitizers make
// the server several times slower, and the other tests running beside it slower still.
#ifdef SOCCER_UNDER_ADDRESS_SANITIZER
constexpr std::chrono::seconds kPromptly{10};
#else
constexpr std::chrono::seconds kPromptly{3};
#endif

// The real `soccer-server` program, on ports of its own choosing; killed when destroyed, and when
// the thread that started it ends, as the test program does when it crashes.
class ServerProcess {
 public:
  explicit ServerProcess(const std::filesystem::path& data,
                         const std::vector<std::string>& settings = {});
  ServerProcess(const ServerProcess&) = delete;
  ~ServerProcess();

  // Returns the wait status, or -1 when it has not ended a while later and had to be killed.
  int End(int signal);
  double ResidentMegabytes() const;
  // The most it has held in memory at once since it started.
  double PeakResidentMegabytes() const;
  // What it has read from files since it started, the system's cache included.
  double MegabytesRead() const;
  // The processor time of all its threads since it started, or of those with the name `thread`,
  // the system's work for them included.
  double ProcessorSeconds(const std::string& thread = {}) const;

  int port = 0;
  int realtime_port = 0;
  int realtime_udp_port = 0;
  int rendezvous_port = 0;
  int rendezvous_udp_port = 0;
  int master_port = 0;

 private:
  pid_t id_ = 0;
  FILE* output_;
};

}  // namespace soccer::test
