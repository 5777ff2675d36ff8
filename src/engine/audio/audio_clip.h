#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/shared.h"

namespace engine {

// A recorded sound. A resource: an Ogg Vorbis or WAV file. It stays encoded until a device plays
// it.
class AudioClip {
 public:
  // Loaded once in a runtime. A missing clip is reported and gives an empty result.
  static Shared<AudioClip> Load(std::string_view asset_path);

  // Throws `std::invalid_argument` when the bytes are neither format.
  AudioClip(std::string path, std::string bytes);

  // Without its extension.
  const std::string& Path() const { return path_; }
  // Seconds.
  float Length() const { return length_; }
  const std::shared_ptr<const std::string>& Bytes() const { return bytes_; }

 private:
  std::string path_;
  std::shared_ptr<const std::string> bytes_;
  float length_;
};

}  // namespace engine
