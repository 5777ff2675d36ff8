/*
 * Turns the project's assets into the resource folder. Steps enter themselves in a list through
 * RegisterStep; Bake runs their plans one after another on the main thread, and these claim
 * sources and queue jobs and finishers. Worker threads then take each job's output from the cache
 * or run it, and unclaimed sources are copied unchanged. Only if nothing has failed are leftover
 * files removed, after which the finishers run on the output folder.
 */
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include <fmt/format.h>
#include <openssl/sha.h>
#include <CLI/CLI.hpp>

#include "bake/bake.h"
#include "engine/core/resources.h"

namespace bake {
namespace {

namespace fs = std::filesystem;

// The file's path below tools/bake serves both for error messages and for finding the code that
// the step's cache keys depend on.
struct Step {
  std::string source_file;
  void (*plan)(Plan&);
};

// The list is created on the first call, so a registration during static initialisation finds it
// ready whichever source file is initialised first.
std::vector<Step>& Steps() {
  static std::vector<Step> steps;
  return steps;
}

// The first 16 bytes of the SHA-256, as 32 hex digits, which also serve as a file name in the
// cache.
std::string Digest(std::string_view bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
  return fmt::format("{:02x}", fmt::join(digest, digest + 16, ""));
}

std::string ReadOrThrow(const fs::path& file) {
  std::optional<std::string> content = engine::ReadFile(file);
  if (!content) throw std::runtime_error("cannot read " + file.string());
  return std::move(*content);
}

// By rename, because other bakes may be reading the same cache.
void WriteIfChanged(const fs::path& file, std::string_view content) {
  // An unchanged file is left alone and keeps its modification time. A file that cannot be read
  // compares unequal and gets written.
  if (engine::ReadFile(file) == content) return;
  fs::create_directories(file.parent_path());
  // The thread id keeps two writers of the same file off each other's temporary. It lies beside
  // the target because a rename cannot cross file systems.
  const fs::path temporary = fmt::format("{}.{}.tmp", file.string(), gettid());
  std::ofstream stream(temporary, std::ios::binary);
  stream.write(content.data(), static_cast<std::streamsize>(content.size()));
  // Closing flushes the buffer, so a full disk shows up in the check that follows and not after
  // the rename.
  stream.close();
  if (!stream) throw std::runtime_error("cannot write " + file.string());
  fs::rename(temporary, file);
}

std::vector<std::string> FilesBelow(const fs::path& root) {
  std::vector<std::string> files = engine::FolderSource(root)->List("");
  // Sorted because the digest of a folder's code joins the files in this order; a listing in
  // another order would change the cache keys.
  std::ranges::sort(files);
  return files;
}

// A cache entry is, for each file, "name\nsize\n" and its bytes.
std::string Pack(const Output& output) {
  std::string packed;
  for (const auto& [file, content] : output.files) {
    packed += fmt::format("{}\n{}\n", file, content.size()) + content;
  }
  return packed;
}

// Gives nothing for an entry that is cut short, and RunJob then does the work again. An empty
// entry is valid: a job that wrote no files.
std::optional<Output> Unpack(std::string_view packed) {
  Output output;
  while (!packed.empty()) {
    const size_t name_end = packed.find('\n');
    const size_t size_end = packed.find('\n', name_end + 1);
    if (name_end == packed.npos || size_end == packed.npos) return std::nullopt;
    const size_t size = std::strtoull(packed.data() + name_end + 1, nullptr, 10);
    // Compares with what is left instead of adding to size_end, which a huge number could
    // overflow. For "a\n3\nabc" size_end is 3 and 7 - 3 - 1 = 3 bytes remain, just enough.
    if (size > packed.size() - size_end - 1) return std::nullopt;
    output.Write(std::string(packed.substr(0, name_end)),
                 std::string(packed.substr(size_end + 1, size)));
    packed.remove_prefix(size_end + 1 + size);
  }
  return output;
}

fs::path DefaultCache() {
  const char* cache_home = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  const fs::path base = cache_home ? cache_home
                        : home     ? fs::path(home) / ".cache"
                                   : fs::temp_directory_path();
  return base / "arcade-soccer" / "bake";
}

class Bake : public Plan {
 public:
  Bake(fs::path project, fs::path out, fs::path cache)
      : project_(std::move(project)),
        out_(std::move(out)),
        cache_(std::move(cache)),
        sources_(FilesBelow(project_ / "assets")) {}

  std::vector<std::string> Sources(std::string_view folder,
                                   std::string_view suffix) const override {
    std::string prefix(folder);
    // The slash stops the folder "players" from also matching "players2/a.svg". An empty folder
    // name matches all sources.
    if (!prefix.empty() && !prefix.ends_with('/')) prefix += '/';
    std::vector<std::string> found;
    for (const std::string& source : sources_) {
      if (source.starts_with(prefix) && source.ends_with(suffix)) found.push_back(source);
    }
    return found;
  }
  std::string Read(const std::string& source) const override {
    return ReadOrThrow(project_ / "assets" / source);
  }
  // A claimed source is not copied to the output as it is; the step that claims it makes something
  // else of it.
  void Claim(const std::string& source) override { claimed_.insert(source); }
  void AddJob(std::string name, std::string_view inputs,
              std::function<void(Output&)> work) override {
    // The key changes with the step's code, the job's name or its inputs. Whatever else the work
    // reads must therefore go into `inputs`, or an old result would be taken from the cache.
    std::string key = Digest(code_digest_ + name + '\n' + Digest(inputs));
    jobs_.push_back({std::move(name), std::move(key), std::move(work)});
  }
  void AddFinisher(std::function<std::vector<std::string>(const fs::path&)> work) override {
    finishers_.push_back(std::move(work));
  }

  // Returns whether everything was baked.
  bool Run() {
    for (const Step& step : Steps()) {
      Attempt(step.source_file, [&] {
        // Must be set before the plan runs, since AddJob mixes it into the key of each job that
        // the plan adds.
        code_digest_ = DigestOfCode(step.source_file) + DigestOfCode("kit/");
        step.plan(*this);
      });
    }
    RunJobs();
    // Comes after the plans, because until they have run it is not known which sources are
    // claimed.
    for (const std::string& source : sources_) {
      if (!claimed_.contains(source)) Attempt(source, [&] { Deliver(source, Read(source)); });
    }
    // A failed job has delivered nothing or only a part, so its good files from an earlier bake
    // would look stale and be deleted.
    if (failed_) return false;
    RemoveStaleFiles();
    for (const auto& finisher : finishers_) {
      Attempt("finishing", [&] {
        for (std::string& file : finisher(out_)) finished_.push_back(std::move(file));
      });
    }
    // The list lies beside the output folder, not in it, so that it is never taken for a resource.
    WriteIfChanged(FinishedList(), fmt::format("{}\n", fmt::join(finished_, "\n")));
    fmt::print("Baked {} files; {} of {} jobs had to run.\n", delivered_.size(), jobs_run_.load(),
               jobs_.size());
    return !failed_;
  }

 private:
  struct Job {
    std::string name;
    std::string key;
    std::function<void(Output&)> work;
  };

  // Reports an error and lets the rest go on, so one bake shows as many problems as it can.
  // Workers need it too: an exception that left a thread would end the program.
  void Attempt(const std::string& what, const std::function<void()>& work) {
    try {
      work();
    } catch (const std::exception& error) {
      fmt::print(stderr, "error: baking {}: {}\n", what, error.what());
      failed_ = true;
    }
  }

  // A step in a subfolder depends on everything in its top folder: "players/gear.cpp" digests all
  // of players/, and "kit/" all of kit/. A step without a folder depends on its own file alone.
  std::string DigestOfCode(const std::string& file) const {
    const fs::path root = project_ / "tools" / "bake";
    const size_t slash = file.find('/');
    if (slash == file.npos) return Digest(ReadOrThrow(root / file));
    const fs::path folder = root / file.substr(0, slash);
    std::string code;
    for (const std::string& member : FilesBelow(folder)) code += ReadOrThrow(folder / member);
    return Digest(code);
  }

  void RunJobs() {
    std::atomic<size_t> next = 0;
    // hardware_concurrency may return 0, hence the minimum of one. The threads are declared after
    // `next`, so they are joined before the counter they share goes away.
    std::vector<std::jthread> workers(std::max(1u, std::thread::hardware_concurrency()));
    for (std::jthread& worker : workers) {
      worker = std::jthread([&] {
        // The atomic increment hands each index to one thread. The job list must not grow while
        // this runs.
        for (size_t i = next++; i < jobs_.size(); i = next++) {
          Attempt(jobs_[i].name, [&] { RunJob(jobs_[i]); });
        }
      });
    }
  }

  void RunJob(const Job& job) {
    std::optional<Output> output;
    if (const auto cached = engine::ReadFile(cache_ / job.key)) output = Unpack(*cached);
    if (!output) {
      job.work(output.emplace());
      // Stored before delivery, so the work is not lost if delivering fails; this also replaces a
      // damaged entry.
      WriteIfChanged(cache_ / job.key, Pack(*output));
      ++jobs_run_;
    }
    for (const auto& [file, content] : output->files) Deliver(file, content);
  }

  void Deliver(const std::string& file, std::string_view content) {
    {
      // The lock covers the name check alone, and files are written outside it. That works because
      // a second delivery of the same name throws before it reaches the write.
      const std::lock_guard lock(mutex_);
      if (!delivered_.insert(file).second) throw std::runtime_error(file + " is made twice");
    }
    WriteIfChanged(out_ / file, content);
  }

  // What the finishers kept last time; it stays until they have run again.
  fs::path FinishedList() const { return out_.string() + ".finished"; }

  void RemoveStaleFiles() {
    // With a newline in front, every name in the list has one on both sides, and "a.png" cannot
    // match the end of "extra.png".
    const std::string kept = '\n' + engine::ReadFile(FinishedList()).value_or("");
    for (const std::string& file : FilesBelow(out_)) {
      if (!delivered_.contains(file) && kept.find('\n' + file + '\n') == kept.npos) {
        fs::remove(out_ / file);
      }
    }
  }

  const fs::path project_, out_, cache_;
  // Listed from project_, so it has to be declared after it.
  const std::vector<std::string> sources_;
  std::set<std::string> claimed_;
  std::string code_digest_;
  std::vector<Job> jobs_;
  std::vector<std::function<std::vector<std::string>(const fs::path&)>> finishers_;
  std::vector<std::string> finished_;
  // Guards delivered_ while the workers run; later reads happen once they have been joined.
  std::mutex mutex_;
  std::set<std::string> delivered_;
  std::atomic<int> jobs_run_ = 0;
  std::atomic<bool> failed_ = false;
};

}  // namespace

bool RegisterStep(const char* source_file, void (*step)(Plan&)) {
  constexpr std::string_view kFolder = "tools/bake/";
  const std::string file = source_file;
  // Keeps what follows the last "tools/bake/", which the path must contain:
  // "/src/tools/bake/players/gear.cpp" becomes "players/gear.cpp".
  Steps().push_back({file.substr(file.rfind(kFolder) + kFolder.size()), step});
  return true;
}

}  // namespace bake

int main(int argc, char** argv) {
  std::filesystem::path project, out, cache = bake::DefaultCache();
  CLI::App app("Bakes Arcade Soccer's assets into the resources that its programs load.");
  app.add_option("--project", project, "The folder that holds assets/ and tools/")->required();
  app.add_option("--out", out, "The resource folder; other files in it are removed")->required();
  app.add_option("--cache", cache, "Where finished jobs are kept");
  CLI11_PARSE(app, argc, argv);
  return bake::Bake(project, out, cache).Run() ? 0 : 1;
}
