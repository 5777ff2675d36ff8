/*
 * Reads and packs zip archives with libzip, and keeps the manifest of a set of archives as JSON
 * inside an archive of its own. Open and FromBytes produce an open handle, which the lookups and
 * Read use until the destructor discards it. Packing runs the other way: entries become in-memory
 * sources, closing the archive writes them to an output source, and the bytes are read back from
 * there.
 */
#include "engine/platform/archive.h"

#include <zip.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/platform/codecs.h"

namespace engine {
namespace {

constexpr char kManifestEntry[] = "AssetBundleManifest";
constexpr time_t kFixedDate = 946'728'000;  // Noon of 1 January 2000.

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;

// The source only points at the bytes, and the 0 tells libzip not to free them, so they must
// outlive whatever reads from it.
Source MemorySource(std::string_view bytes) {
  Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free);
  if (!source) throw ArchiveError("out of memory");
  return source;
}

// The archive holds a reference of its own to the source.
zip_t* OpenSource(const Source& source, int flags) {
  zip_t* archive = zip_open_from_source(source.get(), flags, nullptr);
  if (!archive) throw ArchiveError("not an archive");
  // Opening took over the caller's reference, which the Source will still free, hence one more. A
  // failed open takes none, so this has to follow the check.
  zip_source_keep(source.get());
  return archive;
}

// Call it only after zip_close has written the archive into the source.
std::string ReadAll(const Source& source) {
  zip_stat_t status;
  if (zip_source_stat(source.get(), &status) < 0 || zip_source_open(source.get()) < 0) {
    throw ArchiveError("cannot read the packed archive back");
  }
  std::string bytes(status.size, '\0');
  zip_source_read(source.get(), bytes.data(), bytes.size());
  zip_source_close(source.get());
  return bytes;
}

}  // namespace

std::shared_ptr<Archive> Archive::Open(const std::filesystem::path& file) {
  std::shared_ptr<Archive> archive(new Archive);
  archive->zip_ = zip_open(file.c_str(), ZIP_RDONLY, nullptr);
  if (!archive->zip_) throw ArchiveError(file.string() + " is not an archive");
  return archive;
}

std::shared_ptr<Archive> Archive::FromBytes(std::string bytes) {
  std::shared_ptr<Archive> archive(new Archive);
  // The bytes move in first because the source points into `bytes_`, not into the parameter.
  archive->bytes_ = std::move(bytes);
  archive->zip_ = OpenSource(MemorySource(archive->bytes_), ZIP_RDONLY);
  return archive;
}

std::string Archive::Pack(const std::map<std::string, std::string>& entries) {
  const Source output = MemorySource({});
  std::unique_ptr<zip_t, decltype(&zip_discard)> archive(OpenSource(output, ZIP_TRUNCATE),
                                                         zip_discard);
  for (const auto& [name, bytes] : entries) {
    // The source points into the map's string, which has to stay alive until zip_close reads it.
    // Once zip_file_add succeeds the archive owns the source, so the guard lets go to avoid a
    // second free.
    Source source = MemorySource(bytes);
    const auto index = zip_file_add(archive.get(), name.c_str(), source.get(), ZIP_FL_ENC_UTF_8);
    if (index < 0) throw ArchiveError(zip_strerror(archive.get()));
    (void)source.release();
    // Without a fixed date, the time of packing would end up in the bytes.
    zip_file_set_mtime(archive.get(), static_cast<zip_uint64_t>(index), kFixedDate, 0);
    zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
  }
  // A successful close frees the handle, so the guard releases it afterwards. A failed close
  // leaves it for zip_discard.
  if (zip_close(archive.get()) < 0) throw ArchiveError(zip_strerror(archive.get()));
  (void)archive.release();
  return ReadAll(output);
}

Archive::~Archive() {
  if (zip_) zip_discard(zip_);
}

std::vector<std::string> Archive::Names() const {
  std::vector<std::string> names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip_, 0); ++i) {
    if (const char* name = zip_get_name(zip_, static_cast<zip_uint64_t>(i), 0)) {
      names.emplace_back(name);
    }
  }
  return names;
}

bool Archive::Has(const std::string& name) const {
  return zip_name_locate(zip_, name.c_str(), 0) >= 0;
}

std::optional<std::string> Archive::Read(const std::string& name) const {
  zip_stat_t status;
  if (zip_stat(zip_, name.c_str(), 0, &status) < 0) return std::nullopt;
  if (status.size > kDefaultUnpackLimit) throw ArchiveError(name + " is too large");

  const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
      zip_fopen_index(zip_, status.index, 0), zip_fclose);
  if (!file) throw ArchiveError(name + " is damaged");
  // The size is only what the archive says, so the bytes grow as they unpack: a few that claim a
  // large entry take no more memory than they hold. The checksum is only compared on reaching the
  // end, so reading goes on until then.
  constexpr size_t kChunk = 64 << 10;
  std::string bytes;
  for (;;) {
    const size_t start = bytes.size();
    // Asks for up to one byte more than the claimed size, so an overlong entry shows itself and
    // `wanted` is never 0. For a size of 100,000 the requests are 65,536, then 34,465, which
    // yields 34,464, then 1, which yields 0 and ends the loop.
    const size_t wanted = std::min(kChunk, status.size + 1 - start);
    bytes.resize(start + wanted);
    const zip_int64_t read = zip_fread(file.get(), bytes.data() + start, wanted);
    if (read < 0 || start + static_cast<size_t>(read) > status.size) {
      throw ArchiveError(name + " is damaged");
    }
    bytes.resize(start + static_cast<size_t>(read));
    if (read == 0) break;
  }
  // The loop catches an entry that runs too long; this catches one that ends early.
  if (bytes.size() != status.size) throw ArchiveError(name + " is damaged");
  return bytes;
}

// Reading requires all three fields: a missing one throws, and FromArchive turns that into
// ArchiveError.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ArchiveManifest::Entry, name, hash, dependencies)

ArchiveManifest ArchiveManifest::FromArchive(const Archive& archive) {
  const auto text = archive.Read(kManifestEntry);
  if (!text) throw ArchiveError("the archive holds no manifest");
  try {
    return {nlohmann::json::parse(*text).get<std::vector<Entry>>()};
  } catch (const nlohmann::json::exception& error) {
    throw ArchiveError(std::string("damaged manifest: ") + error.what());
  }
}

std::string ArchiveManifest::Pack() const {
  return Archive::Pack({{kManifestEntry, nlohmann::json(archives).dump(2)}});
}

const ArchiveManifest::Entry* ArchiveManifest::Find(std::string_view name) const {
  // The first of any duplicates wins. The pointer goes into `archives`, so changing that vector
  // can invalidate it.
  const auto found = std::ranges::find(archives, name, &Entry::name);
  return found == archives.end() ? nullptr : &*found;
}

// `reached` is both the queue and the set of names seen, so cycles end. If a needs b and c, and b
// needs c and a, it grows from [a] to [a, b, c], and dropping the start leaves [b, c]. A name
// without an entry is still listed, but leads no further.
std::vector<std::string> ArchiveManifest::AllDependencies(std::string_view name) const {
  std::vector<std::string> reached{std::string(name)};
  for (size_t next = 0; next < reached.size(); ++next) {
    const Entry* entry = Find(reached[next]);
    if (!entry) continue;
    for (const std::string& dependency : entry->dependencies) {
      if (std::ranges::find(reached, dependency) == reached.end()) reached.push_back(dependency);
    }
  }
  reached.erase(reached.begin());
  return reached;
}

std::vector<std::string> ArchiveManifest::ArchivesWithVariants() const {
  std::vector<std::string> names;
  for (const Entry& entry : archives) {
    if (entry.name.find('.') != std::string::npos) names.push_back(entry.name);
  }
  return names;
}

}  // namespace engine
