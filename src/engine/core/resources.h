#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An asset path without its extension: the one form in which paths and window keys are compared.
std::string AssetKey(std::string_view path);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

// Files by relative path, extension included: a folder, an archive, or a test's strings.
class ResourceSource {
 public:
  virtual ~ResourceSource() = default;
  virtual bool Has(const std::string& file) const = 0;
  virtual std::optional<std::string> Read(const std::string& file) const = 0;
  // The paths of all files below `folder`.
  virtual std::vector<std::string> List(const std::string& folder) const = 0;
};

std::shared_ptr<ResourceSource> FolderSource(std::filesystem::path root);

// The runtime's read-only files: the baked resources, and whatever is mounted over them.
class Resources {
 public:
  Resources();
  static Resources& Instance();
  // "../share/arcade-soccer" from the running program's folder.
  static std::filesystem::path PackedFolder();

  // Later mounts hide earlier ones.
  void Mount(std::shared_ptr<ResourceSource> source);
  void Unmount(const std::shared_ptr<ResourceSource>& source);
  // Lays one file over all others.
  void AddFile(std::string file, std::string content);

  bool Has(std::string_view file) const;
  std::optional<std::string> Read(std::string_view file) const;
  // The file that is `asset_path` with its extension, if any, replaced by one of `extensions`:
  // `Locate("Sounds/kick.mp3", {".ogg", ".wav"})`.
  std::optional<std::string> Locate(std::string_view asset_path,
                                    std::initializer_list<std::string_view> extensions) const;
  // Sorted paths of all files below `folder`.
  std::vector<std::string> List(std::string_view folder) const;

 private:
  class Overlay;
  std::vector<std::shared_ptr<ResourceSource>> sources_;
  std::shared_ptr<Overlay> overlay_;
};

}  // namespace engine
