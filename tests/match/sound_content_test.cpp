/*
 * Checks the packed sound clips and, when the gallery is wanted, draws their spectrograms. Peaks
 * are measured straight from the Vorbis stream, while the drawing first decodes a clip to one
 * channel, transforms a window of it for each column of pixels and colours the result by level.
 * The remaining checks compare the sound and commentary tables with their enums. Each test that
 * reads resources creates a TestRuntime first.
 */
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <complex>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>

#include "engine/core/resources.h"
#include "engine/scene/template.h"
#include "foundation/sounds_manager.h"
#include "match/commentary_manager.h"
#include "support/pictures.h"
#include "support/test_runtime.h"

namespace soccer::test {
namespace {

// Gives the largest absolute sample over all channels, where 1 is full scale. A file that cannot
// be opened gives 0, which the caller's lower limit then reports as silence.
float PeakOf(const std::string& file) {
  OggVorbis_File sound;
  if (ov_fopen((engine::Resources::PackedFolder() / file).c_str(), &sound) != 0) return 0;
  float peak = 0;
  float** channels = nullptr;
  // The count is per channel; 0 means the end and a negative value an error, and both end the
  // loop. The buffers belong to the library and hold until the next read.
  for (long count; (count = ov_read_float(&sound, &channels, 4096, nullptr)) > 0;) {
    for (int channel = 0; channel < ov_info(&sound, -1)->channels; ++channel) {
      for (long i = 0; i < count; ++i) peak = std::max(peak, std::abs(channels[channel][i]));
    }
  }
  ov_clear(&sound);
  return peak;
}

// No samples and a rate of 0 stand for a file that could not be opened, so the rate must not be
// divided by before the length is checked.
struct Samples {
  std::vector<float> mono;  // the loudest channel at each instant
  int rate = 0;
};

Samples Decode(const std::string& file) {
  Samples samples;
  OggVorbis_File sound;
  if (ov_fopen((engine::Resources::PackedFolder() / file).c_str(), &sound) != 0) return samples;
  samples.rate = static_cast<int>(ov_info(&sound, -1)->rate);
  float** channels = nullptr;
  for (long count; (count = ov_read_float(&sound, &channels, 4096, nullptr)) > 0;) {
    for (long i = 0; i < count; ++i) {
      float loudest = 0;
      for (int channel = 0; channel < ov_info(&sound, -1)->channels; ++channel) {
        // Keeps the sign of the loudest channel: 0.3 and -0.8 give -0.8. An average would let
        // channels of opposite phase cancel out.
        if (std::abs(channels[channel][i]) > std::abs(loudest)) loudest = channels[channel][i];
      }
      samples.mono.push_back(loudest);
    }
  }
  ov_clear(&sound);
  return samples;
}

// A forward fast Fourier transform in place, without scaling. The number of values must be a power
// of two.
void Transform(std::vector<std::complex<float>>& values) {
  const size_t n = values.size();
  // Puts the values in bit-reversed order, with j counting from the top bit down: for eight
  // values, i = 1, 2, 3 gives j = 4, 2, 6. The test i < j swaps each pair once, as a second swap
  // would undo the first.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(values[i], values[j]);
  }
  // Joins neighbouring transforms of half the length into one, from pairs up to the whole. The
  // factor turn moves round the circle by one step for each k.
  for (size_t length = 2; length <= n; length <<= 1) {
    const float angle = -2 * std::numbers::pi_v<float> / static_cast<float>(length);
    const std::complex<float> step(std::cos(angle), std::sin(angle));
    for (size_t start = 0; start < n; start += length) {
      std::complex<float> turn(1);
      for (size_t k = 0; k < length / 2; ++k, turn *= step) {
        const std::complex<float> a = values[start + k];
        const std::complex<float> b = values[start + k + length / 2] * turn;
        values[start + k] = a + b;
        values[start + k + length / 2] = a - b;
      }
    }
  }
}

Color Heat(float level) {  // 0 is -80 dB, 1 is full scale
  constexpr Color kStops[] = {{0.03f, 0.03f, 0.1f},
                              {0.35f, 0.05f, 0.5f},
                              {0.9f, 0.3f, 0.15f},
                              {1, 0.85f, 0.3f},
                              {1, 1, 0.9f}};
  const float at = Clamp(level, 0.f, 1.f) * 4;
  // Level 0.6 lies at 2.4, so it mixes stops 2 and 3 with t = 0.4. Level 1 lies at 4 and is held
  // to stop 3 with t = 1, which keeps stop + 1 inside the table.
  const int stop = std::min(3, static_cast<int>(at));
  const float t = at - static_cast<float>(stop);
  const Color& a = kStops[stop];
  const Color& b = kStops[stop + 1];
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// A band of a contact sheet: the clip's spectrum over time on a scale of pitch from 40 Hz to
// 16 kHz, stretched to the sheet's width, over a strip of its level that turns red where it clips.
void DrawBand(const Samples& samples, engine::Bitmap& sheet, int top) {
  // The window must be a power of two for Transform. The rows and the level strip together reach
  // 71 pixels from top, within the 74 that the caller gives each band.
  constexpr int kWindow = 512, kRows = 64;
  const int width = sheet.Width();
  const size_t length = samples.mono.size();
  std::vector<std::complex<float>> values(kWindow);
  for (int x = 0; x < width && length > 0; ++x) {
    const long middle = static_cast<long>(length * (x + 0.5) / width);
    float peak = 0;
    const long from = static_cast<long>(length * x / width);
    // A clip with fewer samples than the sheet has columns still gets one sample per column.
    const long to = std::max(from + 1, static_cast<long>(length * (x + 1) / width));
    // The peak is taken from all the column's samples and not from the window: ten seconds at
    // 44100 Hz give 551 samples a column, more than the 512 transformed, and a clipped one between
    // two windows must still show.
    for (long i = from; i < to && i < static_cast<long>(length); ++i) {
      peak = std::max(peak, std::abs(samples.mono[i]));
    }
    for (int i = 0; i < kWindow; ++i) {
      const long at = middle - kWindow / 2 + i;
      // Fades the window out at both ends, so that cutting the sound there does not smear it over
      // all pitches. Places before the start or after the end of the clip count as silence.
      const float hann = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * i / kWindow);
      values[i] = at >= 0 && at < static_cast<long>(length) ? samples.mono[at] * hann : 0.f;
    }
    Transform(values);
    for (int row = 0; row < kRows; ++row) {
      // Equal steps of rows are equal ratios of pitch: row 0 is 40 Hz and row 63 is 40 * 400 =
      // 16000 Hz.
      const float hertz = 40 * std::pow(400.f, row / float(kRows - 1));
      // At 44100 Hz, 1000 Hz falls in bin 12. At 22050 Hz, 16000 Hz would be bin 372, past the
      // useful half of the transform, and is held to 255.
      const int bin = std::min(kWindow / 2 - 1, RoundToInt(hertz * kWindow / samples.rate));
      // A full-scale sine reaches a quarter of the window's length after the fading, so this
      // division brings it to 1, or 0 dB.
      const float magnitude = std::abs(values[bin]) / (kWindow / 4.f);
      // The floor keeps the logarithm from zero; it is -120 dB, which Heat clamps to its darkest
      // colour.
      const float decibels = 20 * std::log10(std::max(magnitude, 1e-6f));
      sheet.SetPixel(x, top - kRows + row, Heat((decibels + 80) / 80));
    }
    const Color level = peak >= 0.99f  ? Color{1, 0, 0}
                        : peak < 0.01f ? Color{0.15f, 0.15f, 0.15f}
                                       : Color{0.2f, 0.4f + 0.6f * peak, 0.3f};
    for (int y = 0; y < 6; ++y) sheet.SetPixel(x, top - kRows - 2 - y, level);
  }
}

TEST(SoundContent, SpectrogramsForTheGallery) {
  if (!GalleryWanted()) GTEST_SKIP() << "only for the gallery";
  TestRuntime runtime;
  std::map<std::string, std::vector<std::string>> folders;
  for (const std::string& file : engine::Resources::Instance().List("AssetToBundle/Audio")) {
    if (file.ends_with(".ogg")) folders[file.substr(0, file.rfind('/'))].push_back(file);
  }
  constexpr int kBand = 74, kPerSheet = 20;
  for (const auto& [folder, files] : folders) {
    // The sheet's name carries the index of its first file: 45 clips give 000, 020 and 040, the
    // last with five bands.
    for (size_t first = 0; first < files.size(); first += kPerSheet) {
      const int bands = static_cast<int>(std::min<size_t>(kPerSheet, files.size() - first));
      engine::Bitmap sheet(800, bands * kBand, {0, 0, 0, 255});
      for (int band = 0; band < bands; ++band) {
        DrawBand(Decode(files[first + band]), sheet, sheet.Height() - band * kBand);
      }
      // Drops everything up to and including "Audio/", and the slashes left become underscores so
      // that the name makes no further folders.
      std::string name = folder.substr(folder.rfind("Audio") + 6);
      std::ranges::replace(name, '/', '_');
      const std::string sheetName = fmt::format("sounds/{}_{:03}", name, first);
      SaveToGallery(sheetName, engine::Texture(std::move(sheet)));
      // The bands carry no labels, so a text file beside the picture lists the clips in the order
      // of the bands.
      std::ofstream index(std::filesystem::path(std::getenv("SOCCER_GALLERY")) /
                          (sheetName + ".txt"));
      for (int band = 0; band < bands; ++band) index << files[first + band] << "\n";
    }
  }
}

TEST(SoundContent, NoClipIsSilentOrClipped) {
  TestRuntime runtime;
  int clips = 0;
  for (const std::string& file : engine::Resources::Instance().List("AssetToBundle/Audio")) {
    if (!file.ends_with(".ogg")) continue;
    const float peak = PeakOf(file);
    EXPECT_TRUE(peak > 0.1f && peak < 1) << file << " peaks at " << peak;
    ++clips;
  }
  // An empty listing would otherwise pass without a single clip checked.
  EXPECT_GT(clips, 0);
}

TEST(SoundContent, EveryKeyEventAndPieceHasAClip) {
  TestRuntime runtime;
  for (const ENUM_AUDIO_KEY key : engine::EnumValues<ENUM_AUDIO_KEY>()) {
    EXPECT_GT(SoundsManager::Instance().dicSoundsClips[key].clip->Length(), 0.02f) << EnumName(key);
  }
  for (int piece = 0; piece < 6; ++piece) {
    EXPECT_GT(engine::AudioClip::Load(fmt::format("AssetToBundle/Audio/BG/BG{}", piece))->Length(),
              30);
  }
  for (const std::string language : {"EN", "CN", "JP"}) {
    const auto voice = engine::LoadTemplate("AssetToBundle/Audio/CommentaryManager" + language)
                           ->GetComponent<CommentaryManager>();
    for (const EnumCommentaryKey event : engine::EnumValues<EnumCommentaryKey>()) {
      // Exactly one entry per event: a missing one and a duplicate both fail.
      EXPECT_EQ(std::ranges::count(voice->listCommentaryClips, event, &CommentaryClips::clipsKey),
                1)
          << language << EnumName(event);
    }
    EXPECT_EQ(voice->numbers2.size(), 100u);
    for (const PassClips& sentence : voice->passClips) {
      // An entry equal to a default VoiceClip is an empty place in the sentence. A pass sentence
      // has one and a score sentence two, so an extra one points to a clip that was not filled in.
      EXPECT_EQ(std::ranges::count(sentence.passGroup, VoiceClip()), 1) << language;
    }
    for (const ScoreClips& sentence : voice->scoreClips) {
      EXPECT_EQ(std::ranges::count(sentence.scoreGroup, VoiceClip()), 2) << language;
    }
  }
}

}  // namespace
}  // namespace soccer::test
