#pragma once

#include <string>
#include <vector>

namespace bake {

// Sound being made: one channel of samples from -1 to 1.
struct Wave {
  static constexpr int kRate = 44100;
  static size_t Samples(float seconds) { return static_cast<size_t>(seconds * kRate); }

  // Grows to hold it.
  void Mix(const Wave& other, float at_seconds = 0, float gain = 1);
  // Played faster and higher by `speed`.
  Wave Resampled(double speed) const;
  float Peak() const;
  void Scale(float gain);
  void Normalize(float peak);
  // Drops what is below `silence` of the peak at both ends, and fades them so that neither clicks.
  void Trim(float silence = 0.002f);
  // Adds the echoes of a stadium; `wet` is their level.
  void Reverberate(float wet);
  // Makes it `seconds` long by laying what comes after over its start.
  void Wrap(float seconds);
  // The same for a steady sound, which is cross-faded.
  void Loop(float seconds);

  std::vector<float> samples;
};

// A resonant band-pass filter that may be retuned at any sample.
class Resonator {
 public:
  void Tune(float hertz, float sharpness);
  float operator()(float input);

 private:
  float tangent_ = 0, damping_ = 1, band_ = 0, low_ = 0;
};

// An Ogg Vorbis file of one or two channels of equal length.
std::string EncodeVorbis(const std::vector<Wave>& channels);

}  // namespace bake
