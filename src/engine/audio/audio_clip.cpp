/*
 * Loads sounds by path, shares them within a runtime and finds their length from the encoded bytes
 * without decoding them. Load tries the map before it reads a file, and the constructor measures
 * what was read, so a clip cannot exist without a length. Header numbers pass through one
 * bounds-checked reader, and bytes that cannot be measured end in an exception.
 */
#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/loaded_assets.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

PerRuntime<std::unordered_map<std::string, Shared<AudioClip>>> loaded_clips;

// A sound still playing holds its bytes itself.
[[maybe_unused]] const bool kClipsForget = AddAssetCache([] {
  // A count of 1 means that the map alone still holds the clip.
  return std::erase_if(*loaded_clips,
                       [](const auto& entry) { return entry.second.Pointer().use_count() == 1; });
});

[[noreturn]] void Refuse() { throw std::invalid_argument("not an Ogg Vorbis or WAV sound"); }

uint32_t LittleEndian(std::string_view bytes, size_t at) {
  // Subtracting after the first test avoids `at + 4`, which could wrap around for a huge offset.
  if (at > bytes.size() || bytes.size() - at < 4) Refuse();
  uint32_t value = 0;
  // Goes from the highest byte down: 44 AC 00 00 in hexadecimal gives 0xAC44, which is 44100.
  for (size_t i = 4; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

float Ratio(uint32_t amount, uint32_t per_second) {
  if (per_second == 0) Refuse();
  return static_cast<float>(static_cast<double>(amount) / per_second);
}

// The first packet has the sample rate, and the last page counts the samples up to its end.
float OggLength(std::string_view bytes) {
  constexpr size_t kRateOffset = 12;
  constexpr size_t kSampleCountOffset = 6;
  const size_t header = bytes.find("\x01vorbis");
  // The length is given because the text contains a zero byte, where a plain literal would end.
  const size_t last_page = bytes.rfind(std::string_view("OggS\0", 5));
  if (header == bytes.npos || last_page == bytes.npos) Refuse();
  return Ratio(LittleEndian(bytes, last_page + kSampleCountOffset),
               LittleEndian(bytes, header + kRateOffset));
}

float WavLength(std::string_view bytes) {
  constexpr size_t kFirstChunk = 12;
  constexpr size_t kChunkHeader = 8;
  constexpr size_t kByteRateOffset = 16;
  uint32_t byte_rate = 0;
  for (size_t chunk = kFirstChunk;;) {
    const uint32_t size = LittleEndian(bytes, chunk + 4);
    const std::string_view name = bytes.substr(chunk, 4);
    // Data that comes before any format chunk leaves the rate at 0, which Ratio refuses.
    if (name == "data") return Ratio(size, byte_rate);
    if (name == "fmt ") byte_rate = LittleEndian(bytes, chunk + kByteRateOffset);
    // Chunks are padded to an even size: one of 5 bytes takes 8 + 5 + 1 = 14. Running past the end
    // without finding data is refused by LittleEndian.
    chunk += kChunkHeader + size + size % 2;
  }
}

float LengthOf(std::string_view bytes) {
  if (bytes.starts_with("OggS")) return OggLength(bytes);
  if (bytes.starts_with("RIFF")) return WavLength(bytes);
  Refuse();
}

}  // namespace

// The length is measured from the stored bytes, so `bytes_` must stay declared before `length_`.
AudioClip::AudioClip(std::string path, std::string bytes)
    : path_(std::move(path)),
      bytes_(std::make_shared<const std::string>(std::move(bytes))),
      length_(LengthOf(*bytes_)) {}

Shared<AudioClip> AudioClip::Load(std::string_view asset_path) {
  const std::string key = AssetKey(asset_path);
  if (const auto found = loaded_clips->find(key); found != loaded_clips->end()) {
    return found->second;
  }

  const auto file = Resources::Instance().Locate(asset_path, {".ogg", ".wav"});
  auto bytes = file ? Resources::Instance().Read(*file) : std::nullopt;
  if (!bytes) {
    ReportMissing("sound", asset_path);
    return nullptr;
  }
  // The clip is built before the map gains its entry, so refused bytes leave nothing behind.
  return (*loaded_clips)[key] = MakeShared<AudioClip>(key, std::move(*bytes));
}

}  // namespace engine
