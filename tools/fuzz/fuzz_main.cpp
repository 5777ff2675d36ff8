// The libFuzzer driver: soccer-fuzz --target=NAME [libFuzzer options] [CORPUS...]
// With --seeds=FOLDER it writes the target's seeds there and stops.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <fmt/format.h>

#include "fuzz/targets.h"

namespace {

const soccer::fuzz::Target* chosen = nullptr;

void WriteSeeds(const soccer::fuzz::Target& target, const std::string& folder) {
  int number = 0;
  for (const std::string& seed : target.seeds()) {
    std::ofstream(fmt::format("{}/seed-{}", folder, number++), std::ios::binary) << seed;
  }
  std::exit(0);
}

struct TargetsEnder {
  ~TargetsEnder() { soccer::fuzz::EndTargets(); }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  std::string seeds;
  for (int i = 1; i < *argc; ++i) {
    const char* arg = (*argv)[i];
    if (std::strncmp(arg, "--target=", 9) == 0) chosen = soccer::fuzz::FindTarget(arg + 9);
    if (std::strncmp(arg, "--seeds=", 8) == 0) seeds = arg + 8;
  }
  if (!chosen) {
    std::string names;
    for (const auto& target : soccer::fuzz::Targets()) names += fmt::format(" {}", target.name);
    fmt::print(stderr, "soccer-fuzz: give --target=NAME, one of:{}\n", names);
    std::exit(2);
  }
  if (!seeds.empty()) WriteSeeds(*chosen, seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  chosen->run(std::string_view(reinterpret_cast<const char*>(data), size));
  // What the targets keep (a match between two games) must end while everything it stands on is
  // still there. At exit, the thread's own objects go first, newest first, and only then the
  // statics and what atexit was given; made after the first input, this goes before the thread
  // objects that the input made.
  thread_local const TargetsEnder ender;
  return 0;
}
