// Asset archives: zip files of named entries, and the manifest that lists a set of them.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace engine {

class ArchiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Archive {
 public:
  // Both throw ArchiveError for anything that is not an archive. An opened file stays open.
  static std::shared_ptr<Archive> Open(const std::filesystem::path& file);
  static std::shared_ptr<Archive> FromBytes(std::string bytes);

  // The bytes of an archive of these entries. The same entries always give the same bytes.
  static std::string Pack(const std::map<std::string, std::string>& entries);

  ~Archive();
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;

  std::vector<std::string> Names() const;
  bool Has(const std::string& name) const;
  // Empty when there is no such entry. Throws ArchiveError when it is damaged.
  std::optional<std::string> Read(const std::string& name) const;

 private:
  Archive() = default;

  std::string bytes_;  // What `zip_` reads, for an archive in memory.
  zip* zip_ = nullptr;
};

struct ArchiveManifest {
  struct Entry {
    std::string name;  // "base" or, for a variant, "base.variant".
    std::string hash;  // Of the archive's plain content.
    std::vector<std::string> dependencies;
  };

  // A manifest travels as an archive of its own. Throws ArchiveError.
  static ArchiveManifest FromArchive(const Archive& archive);
  std::string Pack() const;

  const Entry* Find(std::string_view name) const;
  // Direct and indirect, each once.
  std::vector<std::string> AllDependencies(std::string_view name) const;
  std::vector<std::string> ArchivesWithVariants() const;

  std::vector<Entry> archives;
};

}  // namespace engine
