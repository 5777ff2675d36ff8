#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// `soccer-bake` turns the text sources in assets/ into the resources that the programs load. Each
// step looks at the sources and adds jobs; the jobs run in parallel, and their results are cached
// by content. A source that no step claims is copied as it is.
namespace bake {

// What one job makes.
class Output {
 public:
  // `file` is relative to the resource folder.
  void Write(std::string file, std::string content) {
    files.emplace_back(std::move(file), std::move(content));
  }
  std::vector<std::pair<std::string, std::string>> files;
};

class Plan {
 public:
  virtual ~Plan() = default;

  // Sorted paths, relative to assets/, of the sources below `folder` that end in `suffix`.
  virtual std::vector<std::string> Sources(std::string_view folder,
                                           std::string_view suffix = "") const = 0;
  // Throws when the source is missing. Safe inside a job.
  virtual std::string Read(const std::string& source) const = 0;
  // Keeps a source out of the resources.
  virtual void Claim(const std::string& source) = 0;

  // Adds a job, which runs on any thread and reports a failure by throwing. It is skipped when the
  // cache has a result for the same name, `inputs` and code. `inputs` must hold (the text of)
  // everything the job reads. Its code is the step's own file or, for a step in a sub-folder of
  // tools/bake, that whole folder, and always tools/bake/kit.
  virtual void AddJob(std::string name, std::string_view inputs,
                      std::function<void(Output&)> work) = 0;
  // Runs after all jobs, every time, on the finished resource folder. It returns the relative
  // paths of the files that it keeps there.
  virtual void AddFinisher(
      std::function<std::vector<std::string>(const std::filesystem::path& resources)> work) = 0;
};

bool RegisterStep(const char* source_file, void (*step)(Plan&));

}  // namespace bake

// Makes `void Function(bake::Plan&)` a step of the bake.
#define BAKE_STEP(Function)                                  \
  [[maybe_unused]] static const bool kRegistered##Function = \
      ::bake::RegisterStep(__FILE__, Function)
