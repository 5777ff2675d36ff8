/*
 * Wraps POSIX file calls and std::filesystem so that a failed call surfaces as an exception
 * carrying the path and the system's message, except in AppendToFile, which answers with a bool. A
 * scope object owns each descriptor and closes it on every way out. Both writers share one write
 * loop, and UsableFolder relies on SetAside to clear the path before it creates the folder.
 * PathInside touches no disk.
 */
#include "engine/platform/files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

class Descriptor {
 public:
  explicit Descriptor(int number) : number_(number) {}
  ~Descriptor() {
    if (number_ >= 0) ::close(number_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  explicit operator bool() const { return number_ >= 0; }
  int Number() const { return number_; }

 private:
  int number_;
};

std::string Describe(std::string_view action, const fs::path& path, int error) {
  return fmt::format("cannot {} {}: {}", action, path.string(),
                     std::generic_category().message(error));
}

// One write may take fewer bytes than offered, so the rest is offered again until none is left. On
// false, errno is still that of the failed write.
bool WriteAll(const Descriptor& file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(file.Number(), bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

std::string ReadFileOrThrow(const fs::path& path) {
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file && errno == ENOENT) throw FileNotFound(Describe("read", path, ENOENT));
  if (!file) throw FileError(Describe("read", path, errno));

  std::string bytes;
  char block[64 * 1024];
  while (true) {
    const ssize_t count = ::read(file.Number(), block, sizeof block);
    if (count == 0) return bytes;
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) throw FileError(Describe("read", path, errno));
    bytes.append(block, static_cast<size_t>(count));
  }
}

void WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  std::error_code ignored;  // A folder that cannot be made fails the next call too.
  fs::create_directories(path.parent_path(), ignored);

  // Hidden, so that a write cut off by a crash leaves nothing that a folder's listing shows.
  std::string temporary =
      (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
  // Replaces the X's in place, so `temporary` then holds the real name for the rename and the
  // unlink. The file is created with mode 0600.
  const Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (!file) throw FileError(Describe("write", path, errno));
  // The data must reach the disk before the rename, or a crash could leave the final name on
  // incomplete contents.
  if (!WriteAll(file, bytes) || ::fdatasync(file.Number()) != 0 ||
      ::rename(temporary.c_str(), path.c_str()) != 0) {
    // Saved first, since unlink may overwrite errno.
    const int error = errno;
    ::unlink(temporary.c_str());
    throw FileError(Describe("write", path, error));
  }
}

bool AppendToFile(const fs::path& path, std::string_view bytes) {
  const Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
  return file && WriteAll(file, bytes);
}

fs::path SetAside(const fs::path& path) {
  fs::path aside = path.string() + ".damaged";
  // For "a.txt" the names tried are "a.txt.damaged", "a.txt.damaged2", "a.txt.damaged3" and so on.
  for (int copy = 2; fs::exists(aside); ++copy) {
    aside = fmt::format("{}.damaged{}", path.string(), copy);
  }
  if (::rename(path.c_str(), aside.c_str()) != 0) throw FileError(Describe("rename", path, errno));
  return aside;
}

void MakePrivateFolder(const fs::path& path) {
  std::error_code error;
  // True only when the folder was created here, so one that already existed keeps its permissions.
  if (fs::create_directories(path, error)) fs::permissions(path, fs::perms::owner_all, error);
  if (error) throw FileError(Describe("create", path, error.value()));
}

const fs::path& UsableFolder(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  // A dangling link counts as existing and is set aside, while a link to a folder is kept.
  if (fs::exists(status) && !fs::is_directory(fs::status(path, error))) SetAside(path);
  fs::create_directories(path, error);
  if (error) throw FileError(Describe("create", path, error.value()));
  return path;
}

std::optional<fs::path> PathInside(const fs::path& folder, std::string_view name) {
  const auto forbidden = [](unsigned char c) { return c == '\\' || c < ' '; };
  if (name.find("..") != name.npos || std::ranges::any_of(name, forbidden)) return std::nullopt;
  // Joining an absolute path would discard `folder`, so the root goes first: "/a/./b.txt" becomes
  // "a/b.txt". "a/" has no file name and is refused.
  const fs::path relative = fs::path(name).relative_path().lexically_normal();
  if (!relative.has_filename() || relative == ".") return std::nullopt;
  return folder / relative;
}

}  // namespace engine
