#include "support/server_process.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>

#include <fmt/format.h>

namespace soccer::test {
ServerProcess::ServerProcess(const std::filesystem::path& data,
                             const std::vector<std::string>& settings) {
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("no pipe");
  const std::string program =
      std::filesystem::read_symlink("/proc/self/exe").replace_filename("soccer-server");
  std::vector<const char*> arguments = {
      program.c_str(), "--data-dir", data.c_str(),        "--web-port", "0", "--realtime-port", "0",
      "--master-port", "0",          "--rendezvous-port", "0"};
  for (const std::string& setting : settings) arguments.push_back(setting.c_str());
  arguments.push_back(nullptr);
  // The server dies with the test program however that ends, a crash too: one left behind would
  // hold the output open that ctest reads, and ctest would wait on it until its time-out. Between
  // the fork and the start of the server only what is safe in a program with threads is done.
  const pid_t tests = getpid();
  id_ = fork();
  if (id_ == 0) {
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != tests) _exit(127);
    // A session of its own, as a server on a machine of its own would be: the system shares the
    // processor between sessions first, so the clients that a test starts in its own process,
    // hundreds of threads busy at once, do not take the server's share as well as their own.
    setsid();
    dup2(ends[1], STDOUT_FILENO);
    close(ends[0]);
    close(ends[1]);
    execv(program.c_str(), const_cast<char**>(arguments.data()));
    _exit(127);
  }
  if (id_ < 0) {
    id_ = 0;
    close(ends[0]);
    close(ends[1]);
    throw std::runtime_error("the server could not be started");
  }
  close(ends[1]);
  output_ = fdopen(ends[0], "r");
  // It names its services one a line, the web server first.
  char line[512];
  for (int services = 0; services < 4 && std::fgets(line, sizeof line, output_); ++services) {
    if (std::sscanf(line, "web: http://127.0.0.1:%d/api?", &port) != 1)
      std::sscanf(line, "web: https://127.0.0.1:%d/api?", &port);
    std::sscanf(line, "realtime: %*[^:]:%d (UDP %d", &realtime_port, &realtime_udp_port);
    std::sscanf(line, "rendezvous: %*[^:]:%d (UDP %d", &rendezvous_port, &rendezvous_udp_port);
    std::sscanf(line, "master: %*[^:]:%d", &master_port);
  }
  if (port == 0 || realtime_port == 0 || rendezvous_port == 0) {
    kill(id_, SIGKILL);
    waitpid(id_, nullptr, 0);
    id_ = 0;
    std::fclose(output_);
    throw std::runtime_error("the server did not start");
  }
}

ServerProcess::~ServerProcess() {
  if (id_ != 0) {
    kill(id_, SIGKILL);
    waitpid(id_, nullptr, 0);
  }
  std::fclose(output_);
}

int ServerProcess::End(int signal) {
  constexpr auto kPatience = std::chrono::seconds(10);
  kill(id_, signal);
  int status = 0;
  for (const auto start = std::chrono::steady_clock::now();
       std::chrono::steady_clock::now() - start < kPatience;
       std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
    if (waitpid(id_, &status, WNOHANG) == id_) {
      id_ = 0;
      return status;
    }
  }
  kill(id_, SIGKILL);
  waitpid(std::exchange(id_, 0), &status, 0);
  return -1;
}

namespace {

double Megabytes(pid_t process, std::string_view field) {
  std::ifstream status(fmt::format("/proc/{}/status", process));
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field)) return std::stod(line.substr(field.size())) / 1024;
  }
  throw std::runtime_error("the server has no memory");
}

}  // namespace

double ServerProcess::ResidentMegabytes() const { return Megabytes(id_, "VmRSS:"); }

double ServerProcess::PeakResidentMegabytes() const { return Megabytes(id_, "VmHWM:"); }

double ServerProcess::MegabytesRead() const {
  std::ifstream counts(fmt::format("/proc/{}/io", id_));
  for (std::string line; std::getline(counts, line);) {
    if (line.starts_with("rchar:")) return std::stod(line.substr(6)) / (1 << 20);
  }
  throw std::runtime_error("the server's reading is not counted");
}

double ServerProcess::ProcessorSeconds(const std::string& thread) const {
  // After the name, which may hold spaces, come the state and then fields 4 onwards; the user and
  // system times are fields 14 and 15, in clock ticks.
  const auto ticks = [](const std::filesystem::path& stat_file) {
    std::ifstream stat(stat_file);
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    double sum = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number) {
      if (number >= 14) sum += std::stod(field);
    }
    return sum;
  };
  const std::filesystem::path process = fmt::format("/proc/{}", id_);
  double sum = 0;
  if (thread.empty()) {
    sum = ticks(process / "stat");
  } else {
    for (const auto& task : std::filesystem::directory_iterator(process / "task")) {
      std::ifstream name(task.path() / "comm");
      std::string named;
      if (std::getline(name, named) && named == thread) sum += ticks(task.path() / "stat");
    }
  }
  return sum / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace soccer::test
