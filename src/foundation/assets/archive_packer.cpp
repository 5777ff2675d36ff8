/*
 * Builds the archives, their manifest and the update list from a folder of resources. Files are
 * first grouped in memory by archive, then packed, optionally encrypted, and written one by one.
 * The manifest and the update list grow along the way, so they are written after the archives they
 * describe.
 */
#include "foundation/assets/archive_packer.h"

#include <map>

#include <fmt/format.h>

#include "engine/platform/archive.h"
#include "engine/platform/codecs.h"
#include "engine/platform/files.h"
#include "foundation/assets/assets_factory.h"
#include "foundation/assets/resource_manager.h"

namespace soccer {
namespace {

namespace fs = std::filesystem;
using Entries = std::map<std::string, std::string>;

// Maps from archive name to entry name to bytes. Both levels are sorted, so the packing order does
// not depend on how the files were listed.
std::map<std::string, Entries> GatherArchives(const fs::path& resources) {
  std::map<std::string, Entries> archives;
  const auto source = engine::FolderSource(resources);
  for (const std::string& file : source->List("AssetToBundle")) {
    const std::string name = ZORResourceManager::ArchiveOf(file);
    // An empty name means that the file belongs to no archive.
    if (name.empty()) continue;
    archives[name][ZORResourceManager::FullName(file)] = engine::ReadFileOrThrow(resources / file);
  }
  return archives;
}

std::string KeyOf(const fs::path& resources) {
  constexpr size_t kRandomBytes = 16;  // As hexadecimal text, a 32-byte key.
  const fs::path file = resources / kArchiveKeyAsset;
  // An existing key is kept, so packing again uses the same one.
  if (!fs::exists(file)) engine::WriteFileAtomically(file, engine::RandomHex(kRandomBytes));
  return engine::ReadFileOrThrow(file);
}

}  // namespace

std::vector<std::string> PackArchives(const fs::path& resources, bool encrypt) {
  const std::string folder = AssetsFactory::GetBuildFolderName();
  const std::string key = encrypt ? KeyOf(resources) : "";
  std::vector<std::string> written;
  std::string update_list;
  const auto ship = [&](const std::string& name, const std::string& bytes) {
    // `emplace_back` returns the stored path, so the path reported is the very one written.
    engine::WriteFileAtomically(resources / written.emplace_back(folder + "/" + name), bytes);
    update_list += fmt::format("/{}|{}|{}\n", name, engine::Md5Hex(bytes), bytes.size());
  };

  engine::ArchiveManifest manifest;
  for (const auto& [name, entries] : GatherArchives(resources)) {
    const std::string plain = engine::Archive::Pack(entries);
    // This hash is of the plain archive, while the update list has the hash and size of the bytes
    // as shipped. With encryption the two differ.
    manifest.archives.push_back({name, engine::Md5Hex(plain), {}});
    ship(name, encrypt ? engine::AesEncrypt(plain, key) : plain);
  }
  // The manifest takes the folder's own name, as in `asset_Android/asset_Android`, and stays
  // unencrypted.
  ship(folder, manifest.Pack());

  // Not through `ship`, since the list cannot contain its own hash.
  engine::WriteFileAtomically(resources / written.emplace_back(folder + "files.txt"), update_list);
  if (encrypt) written.push_back(kArchiveKeyAsset);
  return written;
}

}  // namespace soccer
