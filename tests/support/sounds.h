/*
 * Builds a small WAV file in memory, for tests that need a sound of known length but no audible
 * content.
 */
#pragma once

#include <cstdint>
#include <string>

namespace soccer::test {

// A WAV file of 8-bit mono silence.
inline std::string SilentWav(float seconds) {
  constexpr uint32_t kRate = 8000;
  const auto samples = static_cast<uint32_t>(seconds * kRate);
  const auto word = [](uint32_t value) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(value >> shift);
    return bytes;
  };
  // The size after "RIFF" counts what follows it, 36 bytes of header and the samples: half a
  // second is 4000 samples, so 4036. Two words pack a pair of 16-bit fields, low half first: PCM
  // and one channel, then one byte a sample and 8 bits. Samples of 8 bits are unsigned, so silence
  // is the middle, 0x80.
  return "RIFF" + word(36 + samples) + "WAVEfmt " + word(16) + word(0x0001'0001) + word(kRate) +
         word(kRate) + word(0x0008'0001) + "data" + word(samples) + std::string(samples, '\x80');
}

}  // namespace soccer::test
