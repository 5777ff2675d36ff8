/*
 * Looks files up by relative path in a stack of sources, where the first one that has a file
 * answers. The in-memory overlay stays at the front, mounts follow with the newest first, and the
 * packed folder starts out last. Read and Locate both rest on this order, while List merges the
 * paths of all sources.
 */
#include "engine/core/resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <ranges>

#include "engine/core/runtime.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class Folder : public ResourceSource {
 public:
  explicit Folder(fs::path root) : root_(std::move(root)) {}

  bool Has(const std::string& file) const override {
    std::error_code error;
    return StaysInside(file) && fs::is_regular_file(root_ / file, error);
  }
  std::optional<std::string> Read(const std::string& file) const override {
    return StaysInside(file) ? ReadFile(root_ / file) : std::nullopt;
  }
  std::vector<std::string> List(const std::string& folder) const override {
    std::vector<std::string> files;
    std::error_code error;
    if (!StaysInside(folder)) return files;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : fs::recursive_directory_iterator(root_ / folder, error)) {
      // Paths are made relative to the root again, so that they can be passed back to Read.
      if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(root_));
    }
    return files;
  }

 private:
  // Asset paths can come from records that other people wrote.
  static bool StaysInside(const fs::path& path) {
    // An absolute path would replace the root when joined to it, and a ".." part could climb out
    // of it. Whole parts are compared, so a name such as "a..b.png" is accepted.
    return path.is_relative() && std::ranges::find(path, "..") == path.end();
  }

  fs::path root_;
};

}  // namespace

class Resources::Overlay : public ResourceSource {
 public:
  bool Has(const std::string& file) const override { return files.contains(file); }
  std::optional<std::string> Read(const std::string& file) const override {
    return Has(file) ? std::optional(files.at(file)) : std::nullopt;
  }
  std::vector<std::string> List(const std::string& folder) const override {
    std::vector<std::string> found;
    for (const auto& [file, content] : files) {
      // The added slash keeps "Sound" from matching "Sounds/kick.ogg". An empty folder lists
      // everything.
      if (folder.empty() || file.starts_with(folder + '/')) found.push_back(file);
    }
    return found;
  }

  std::map<std::string, std::string> files;
};

std::string AssetKey(std::string_view path) {
  // A leading dot starts a name, not an extension.
  const size_t dot = path.find_last_of("./");
  // The search stops at a slash too, so a dot in a folder's name is left alone: "v1.2/kick" stays
  // whole, and "v1.2/kick.mp3" becomes "v1.2/kick".
  return std::string(dot != path.npos && dot > 0 && path[dot] == '.' ? path.substr(0, dot) : path);
}

std::optional<std::string> ReadFile(const fs::path& file) {
  std::error_code error;
  const uintmax_t size = fs::file_size(file, error);
  if (error) return std::nullopt;
  std::ifstream stream(file, std::ios::binary);
  std::string content(size, '\0');
  // A file that cannot be opened, or has become shorter since its size was taken, gives nothing
  // rather than partial content. An empty file gives an empty string.
  if (!stream.read(content.data(), static_cast<std::streamsize>(size))) return std::nullopt;
  return content;
}

std::shared_ptr<ResourceSource> FolderSource(fs::path root) {
  return std::make_shared<Folder>(std::move(root));
}

Resources::Resources() : overlay_(std::make_shared<Overlay>()) {
  sources_ = {overlay_, FolderSource(PackedFolder())};
}

Resources& Resources::Instance() { return Single<Resources>(); }

fs::path Resources::PackedFolder() {
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "share/arcade-soccer";
}

void Resources::Mount(std::shared_ptr<ResourceSource> source) {
  // Place 0 belongs to the overlay, so files from AddFile stay above every mount.
  sources_.insert(sources_.begin() + 1, std::move(source));
}

void Resources::Unmount(const std::shared_ptr<ResourceSource>& source) {
  std::erase(sources_, source);
}

void Resources::AddFile(std::string file, std::string content) {
  overlay_->files.insert_or_assign(std::move(file), std::move(content));
}

bool Resources::Has(std::string_view file) const {
  const std::string path(file);
  return std::ranges::any_of(sources_, [&](const auto& source) { return source->Has(path); });
}

std::optional<std::string> Resources::Read(std::string_view file) const {
  const std::string path(file);
  for (const auto& source : sources_) {
    // The first source that has the file decides the result, even if its read then fails.
    if (source->Has(path)) return source->Read(path);
  }
  return std::nullopt;
}

std::optional<std::string> Resources::Locate(
    std::string_view asset_path, std::initializer_list<std::string_view> extensions) const {
  for (const std::string_view extension : extensions) {
    // Extensions are tried in the caller's order across all sources: with {".ogg", ".wav"}, a
    // packed ".ogg" wins over a mounted ".wav".
    std::string file = AssetKey(asset_path).append(extension);
    if (Has(file)) return file;
  }
  return std::nullopt;
}

std::vector<std::string> Resources::List(std::string_view folder) const {
  // The overlay adds a slash of its own, so "Sounds/" would otherwise be matched as "Sounds//".
  if (folder.ends_with('/')) folder.remove_suffix(1);
  std::vector<std::string> files;
  for (const auto& source : sources_) {
    std::ranges::move(source->List(std::string(folder)), std::back_inserter(files));
  }
  std::ranges::sort(files);
  // Drops paths that several sources share; this needs the sort above, since only neighbouring
  // duplicates are removed.
  files.erase(std::unique(files.begin(), files.end()), files.end());
  return files;
}

}  // namespace engine
