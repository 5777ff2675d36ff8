// From starting the game to its first picture, as a player waits for it: the real `soccer`, with
// its built-in server, under SDL's offscreen driver. A library loaded beside it tells when the
// first picture with anything on it is shown. At most 1 s, on the first start ever and after.

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "support/test_runtime.h"

extern char** environ;

namespace soccer::test {
namespace {

namespace fs = std::filesystem;

int64_t MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// The game started with that data folder, and ended when this is.
class StartedGame {
 public:
  StartedGame(const fs::path& data_folder, int report_to) {
    const fs::path programs = fs::read_symlink("/proc/self/exe").parent_path();
    std::vector<std::string> environment{
        "SDL_VIDEODRIVER=offscreen",
        "SDL_AUDIODRIVER=dummy",
        "LD_PRELOAD=" + (programs / "first-picture.so").string(),
        "FIRST_PICTURE_FD=" + std::to_string(report_to),
    };
    for (char** line = environ; *line; ++line) {
      const std::string_view text(*line);
      if (!text.starts_with("SDL_") && !text.starts_with("LD_PRELOAD=")) {
        environment.emplace_back(text);
      }
    }
    std::vector<char*> env;
    for (std::string& line : environment) env.push_back(line.data());
    env.push_back(nullptr);

    std::string program = (programs / "soccer").string(), option = "--data-dir",
                folder = data_folder.string();
    std::vector<char*> arguments{program.data(), option.data(), folder.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, arguments.data(), env.data()) != 0) {
      pid_ = 0;
    }
    posix_spawn_file_actions_destroy(&actions);
  }
  StartedGame(const StartedGame&) = delete;

  // As a window manager closes it; it saves and quits.
  ~StartedGame() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    for (int waited = 0; waited < 200; ++waited) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
      usleep(50'000);
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }

  bool Started() const { return pid_ > 0; }

 private:
  pid_t pid_ = 0;
};

// The time from starting the game to its first picture, or nothing when none came within a minute.
std::optional<double> SecondsToFirstPicture(const fs::path& data_folder) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
  const int report_to = fcntl(ends[1], F_DUPFD, 3);  // This copy stays open in the game.
  std::optional<double> seconds;
  {
    const int64_t start = MonotonicNanoseconds();
    const StartedGame game(data_folder, report_to);
    close(report_to);
    close(ends[1]);
    pollfd told{ends[0], POLLIN, 0};
    int64_t shown = 0;
    if (game.Started() && poll(&told, 1, 60'000) == 1 &&
        read(ends[0], &shown, sizeof shown) == sizeof shown) {
      seconds = static_cast<double>(shown - start) / 1e9;
    }
  }
  close(ends[0]);
  return seconds;
}

void StartToFirstPicture(benchmark::State& state) {
  const bool again = state.range(0) != 0;
  const TempFolder folder;
  const fs::path data = folder.Path() / "data";
  if (again) SecondsToFirstPicture(data);  // The first start makes the data folder.
  for (auto _ : state) {
    if (!again) fs::remove_all(data);
    const std::optional<double> seconds = SecondsToFirstPicture(data);
    if (!seconds) return state.SkipWithError("no picture within a minute");
    state.SetIterationTime(*seconds);
  }
}
BENCHMARK(StartToFirstPicture)
    ->ArgName("again")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace soccer::test
