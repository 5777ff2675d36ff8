/*
 * Edits mono sounds held as plain vectors of float samples, filters a signal one sample at a time,
 * and packs finished channels into an Ogg Vorbis file in memory. Times come in seconds and are cut
 * to whole samples at one fixed rate. Most edits work in place, while resampling returns a new
 * sound. Nothing here clips, so sums may leave the range -1 to 1 until the level is brought down
 * again.
 */
#include "bake/sound/wave.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/math/math.h"

namespace bake {
namespace {

// On the encoder's scale from -0.1 to 1, where more means a larger file.
constexpr float kVorbisQuality = 0.3f;

}  // namespace

void Wave::Mix(const Wave& other, float at_seconds, float gain) {
  const size_t start = Samples(at_seconds);
  // The gap before a late start is filled with zeros, which is silence.
  samples.resize(std::max(samples.size(), start + other.samples.size()));
  for (size_t i = 0; i < other.samples.size(); ++i) samples[start + i] += other.samples[i] * gain;
}

Wave Wave::Resampled(double speed) const {
  Wave result;
  // The curve needs one sample before the position and two after it, so fewer than four samples
  // give an empty result. `speed` must be positive, or the position would never reach the end.
  for (double at = 1; at + 2 < static_cast<double>(samples.size()); at += speed) {
    const float* p = &samples[static_cast<size_t>(at) - 1];
    const auto t = static_cast<float>(at - std::floor(at));
    // Catmull-Rom.
    const float cubic = 3 * (p[1] - p[2]) + p[3] - p[0];
    const float square = 2 * p[0] - 5 * p[1] + 4 * p[2] - p[3];
    // Gives exactly p[1] at t = 0 and p[2] at t = 1, so neighbouring pieces of the curve meet.
    result.samples.push_back(p[1] + t * (p[2] - p[0] + t * (square + t * cubic)) / 2);
  }
  return result;
}

float Wave::Peak() const {
  float peak = 0;
  for (const float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

void Wave::Scale(float gain) {
  for (float& sample : samples) sample *= gain;
}

void Wave::Normalize(float peak) {
  // Also thrown for an empty sound, whose peak is 0; the division below needs another value.
  if (Peak() == 0) throw std::runtime_error("the sound is silent");
  Scale(peak / Peak());
}

void Wave::Trim(float silence) {
  const auto audible = [floor = Peak() * silence](float sample) {
    return std::abs(sample) > floor;
  };
  // base() lies just past the last audible sample. In a silent sound nothing exceeds the floor of
  // 0, so everything goes.
  samples.erase(std::find_if(samples.rbegin(), samples.rend(), audible).base(), samples.end());
  samples.erase(samples.begin(), std::ranges::find_if(samples, audible));
  const auto fade_in = static_cast<float>(Samples(0.001f));
  const auto fade_out = static_cast<float>(Samples(0.01f));
  for (size_t i = 0; i < samples.size(); ++i) {
    // The lower ramp wins where the two overlap in a short sound. The first and last samples
    // become exactly 0.
    samples[i] *= std::min({1.f, i / fade_in, (samples.size() - 1 - i) / fade_out});
  }
}

// Parallel feedback delays that lose their treble, then all-pass delays that smear them.
void Wave::Reverberate(float wet) {
  if (wet == 0) return;
  // Room for the echoes to die away: 1.6 s is 70560 samples, or 21 rounds of the longest delay,
  // and 0.74 to the power of 21 is below 0.002.
  samples.resize(samples.size() + Samples(1.6f));
  std::vector<float> echoes(samples.size());
  for (const size_t delay : {1687, 1913, 2237, 2531, 2909, 3319}) {
    std::vector<float> line(delay);
    float dulled = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
      // Holds what was written `delay` samples ago, and must be read before it is overwritten.
      float& slot = line[i % delay];
      echoes[i] += slot / 4;
      dulled += (slot - dulled) * 0.45f;
      // The factor must stay below 1, or the echoes would never fade.
      slot = samples[i] + dulled * 0.74f;
    }
  }
  for (const size_t delay : {557, 349, 211}) {
    std::vector<float> line(delay);
    for (size_t i = 0; i < echoes.size(); ++i) {
      const float delayed = line[i % delay];
      line[i % delay] = echoes[i] + delayed * 0.6f;
      echoes[i] = delayed - line[i % delay] * 0.6f;
    }
  }
  for (size_t i = 0; i < samples.size(); ++i) samples[i] += echoes[i] * wet;
}

void Wave::Wrap(float seconds) {
  const size_t length = Samples(seconds);
  // A long tail folds over several times: with a length of 100, sample 250 lands on 50.
  for (size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
  samples.resize(length);
}

void Wave::Loop(float seconds) {
  // The first second is still swelling, and is dropped.
  const size_t lead = Samples(1), length = Samples(seconds), overlap = Samples(0.5f);
  if (samples.size() < lead + length + overlap) throw std::runtime_error("too short to loop");
  samples.erase(samples.begin(), samples.begin() + lead);
  for (size_t i = 0; i < overlap; ++i) {
    const float angle = engine::kPi / 2 * i / overlap;
    // The loop opens with what followed its end and turns into its own start, so the jump back is
    // not heard. Sine and cosine keep the power even.
    samples[i] = samples[i] * std::sin(angle) + samples[length + i] * std::cos(angle);
  }
  samples.resize(length);
}

void Resonator::Tune(float hertz, float sharpness) {
  // The tangent runs off to infinity at half the sample rate, hence the limit.
  tangent_ = std::tan(engine::kPi * std::min(hertz / Wave::kRate, 0.45f));
  damping_ = 1 / sharpness;
}

float Resonator::operator()(float input) {
  // Solves the filter's feedback within the same sample, from the state of the previous one, so
  // both states are updated afterwards.
  const float band = (band_ + tangent_ * (input - low_)) / (1 + tangent_ * (tangent_ + damping_));
  band_ = 2 * band - band_;
  low_ += 2 * tangent_ * band;
  // Brings the gain at the tuned frequency to 1, whatever the sharpness.
  return band * damping_;
}

std::string EncodeVorbis(const std::vector<Wave>& channels) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, std::ssize(channels), Wave::kRate, kVorbisQuality) != 0) {
    throw std::runtime_error("the Vorbis encoder does not start");
  }
  vorbis_comment comment;
  vorbis_dsp_state state;
  vorbis_block block;
  ogg_stream_state stream;
  vorbis_comment_init(&comment);
  vorbis_analysis_init(&state, &info);
  vorbis_block_init(&state, &block);
  ogg_stream_init(&stream, 1);

  std::string file;
  const auto write_pages = [&](int (*next)(ogg_stream_state*, ogg_page*)) {
    for (ogg_page page; next(&stream, &page) != 0;) {
      file.append(reinterpret_cast<char*>(page.header), page.header_len);
      file.append(reinterpret_cast<char*>(page.body), page.body_len);
    }
  };
  ogg_packet headers[3];
  vorbis_analysis_headerout(&state, &comment, &headers[0], &headers[1], &headers[2]);
  for (ogg_packet& header : headers) ogg_stream_packetin(&stream, &header);
  // Vorbis audio has to begin on a page of its own, after the headers.
  write_pages(ogg_stream_flush);

  // A last, empty chunk ends the stream.
  const size_t length = channels.front().samples.size();
  // 10000 samples go in as 4096, 4096, 1808 and 0; `count` starts at 1 just to enter the loop.
  for (size_t done = 0, count = 1; count > 0; done += count) {
    count = std::min<size_t>(4096, length - done);
    float** buffers = vorbis_analysis_buffer(&state, static_cast<int>(count));
    for (size_t i = 0; i < channels.size(); ++i) {
      std::copy_n(channels[i].samples.begin() + done, count, buffers[i]);
    }
    vorbis_analysis_wrote(&state, static_cast<int>(count));
    while (vorbis_analysis_blockout(&state, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      for (ogg_packet packet; vorbis_bitrate_flushpacket(&state, &packet) == 1;) {
        ogg_stream_packetin(&stream, &packet);
        write_pages(ogg_stream_pageout);
      }
    }
  }
  write_pages(ogg_stream_flush);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&state);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return file;
}

}  // namespace bake
