// Every fuzz target takes its seeds and the inputs that fuzzing kept, which includes whatever once
// broke it.

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "fuzz/targets.h"

namespace soccer::fuzz {
namespace {

// A target without a folder gives an empty list and so runs on its seeds alone.
std::vector<std::filesystem::path> KeptInputs(std::string_view target) {
  const std::filesystem::path folder =
      std::filesystem::path(SOCCER_PROJECT) / "tests/fuzz/corpus" / target;
  std::vector<std::filesystem::path> files;
  if (std::filesystem::is_directory(folder)) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
  }
  // Directories list files in no fixed order, and targets keep state between inputs, so sorting
  // makes a failure repeatable.
  std::ranges::sort(files);
  return files;
}

std::string Contents(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  return bytes.str();
}

class Corpus : public testing::TestWithParam<const char*> {
 protected:
  // Targets keep runtimes and servers in globals; dropping them after each test lets the next
  // target start afresh.
  ~Corpus() override { EndTargets(); }
};

// There are no expectations here: a target fails by aborting in Broken or by letting an exception
// out.
TEST_P(Corpus, TakesEveryKeptInputAndSeedWithoutBreaking) {
  const Target& target = *FindTarget(GetParam());
  for (const std::string& seed : target.seeds()) target.run(seed);
  for (const std::filesystem::path& file : KeptInputs(target.name)) {
    SCOPED_TRACE(file.string());
    target.run(Contents(file));
  }
}

// Each name must be one that FindTarget knows, since its result is dereferenced unchecked. A new
// target is not run here until its name is added.
INSTANTIATE_TEST_SUITE_P(Fuzz, Corpus,
                         testing::Values("replay", "csv", "markup", "frame", "profile", "season",
                                         "server", "commands", "settings", "model", "picture",
                                         "controller", "template", "archive", "services", "peers",
                                         "sound", "web"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace soccer::fuzz
