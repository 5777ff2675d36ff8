/*
 * Gives game code short names for the engine's encryption, hashing and gzip routines, with strings
 * serving as plain byte buffers.
 */
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/codecs.h"
#include "engine/platform/files.h"

// These throw `engine::CodecError` for damaged bytes or a wrong key, and `engine::FileError`.
namespace soccer::CommonTool {

inline std::string Encrypt(std::string_view bytes, std::string_view key) {
  return engine::AesEncrypt(bytes, key);
}
// Needs the key that the bytes were encrypted with.
inline std::string Decrypt(std::string_view bytes, std::string_view key) {
  return engine::AesDecrypt(bytes, key);
}
// Holds the whole file in memory while hashing it.
inline std::string MD5file(const std::filesystem::path& path) {
  return engine::Md5Hex(engine::ReadFileOrThrow(path));
}
inline std::string Compress(std::string_view bytes) { return engine::Gzip(bytes); }
inline std::string DeCompress(std::string_view bytes) { return engine::Gunzip(bytes); }

}  // namespace soccer::CommonTool
