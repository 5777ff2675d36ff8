// Synthesises assets/sound/effects.xml, whose first comment explains the layers.

#include <map>

#include "bake/sound/instruments.h"
#include "bake/sound/xml_source.h"
#include "engine/core/random.h"
#include "engine/scene/fields.h"

namespace bake {
namespace {

using engine::kPi;
using engine::Random;

constexpr char kFolder[] = "AssetToBundle/Audio/";
constexpr float kSampleTime = 1.f / Wave::kRate;
// Pitches and filters move at this many samples' interval.
constexpr size_t kControlStep = 64;

// The fallback applies only when the attribute is absent; one that is present but blank does not
// bring it back.
std::vector<float> Numbers(pugi::xml_attribute attribute, const char* fallback) {
  std::vector<float> numbers;
  for (const std::string& word : engine::Words(attribute.as_string(fallback))) {
    engine::ParseValue(word, numbers.emplace_back());
  }
  return numbers;
}

// The value at `t`, from 0 to 1, on a path through evenly spread frequencies.
float Glide(const std::vector<float>& stops, float t) {
  // Interpolates by ratio, so that equal times cover equal musical intervals. For stops 400, 800
  // and 200 at t = 0.75, place is 1.5, and halfway from 800 to 200 is 400, not 500. At t = 1 both
  // indices stay on the last stop. The list must not be empty, and its stops must be above zero.
  const float place = engine::Clamp01(t) * static_cast<float>(stops.size() - 1);
  const size_t index = std::min(static_cast<size_t>(place), stops.size() - 1);
  const float next = stops[std::min(index + 1, stops.size() - 1)];
  return stops[index] * std::pow(next / stops[index], place - static_cast<float>(index));
}

// From -depth to depth, for a "rate depth" pair.
float Wobble(const std::vector<float>& rate_and_depth, float seconds) {
  // Callers add 1 and multiply, so the depth is a fraction: "5 0.02" sways by 2 percent either
  // way, five times a second. A list of one number throws.
  return rate_and_depth.at(1) * std::sin(2 * kPi * rate_and_depth[0] * seconds);
}

// Calls `tune(t, seconds)` now and then and `next()` for every sample.
template <class Tune, class Next>
Wave Generate(float length, Tune tune, Next next) {
  // `tune` runs before the first `next`, so steps and filters are set by the time a sample is
  // made. Both callables are taken by value, so whatever they share has to live in the caller and
  // be captured by reference.
  Wave wave{std::vector<float>(Wave::Samples(length))};
  for (size_t i = 0; i < wave.samples.size(); ++i) {
    if (i % kControlStep == 0) tune(i * kSampleTime / length, i * kSampleTime);
    wave.samples[i] = next();
  }
  return wave;
}

Wave Tone(pugi::xml_node layer, float length, Random&) {
  const std::vector<float> pitch = Numbers(layer.attribute("pitch"), "440");
  const std::vector<float> vibrato = Numbers(layer.attribute("vibrato"), "0 0");
  Wave wave;
  float level = 1;
  // Each partial is a sine at a multiple of the pitch, and each is quieter than the one before it:
  // with the default `bright`, three partials have levels 1, 0.6 and 0.36.
  for (const float ratio : Numbers(layer.attribute("partials"), "1")) {
    float phase = 0, step = 0;
    const auto tune = [&](float t, float seconds) {
      step = Glide(pitch, t) * ratio * (1 + Wobble(vibrato, seconds)) * kSampleTime;
    };
    // Phase is counted in turns and accumulated sample by sample. Computing it from the time and
    // the current pitch would make it jump, and click, whenever the pitch moves. The fmod keeps it
    // small, so that long tones lose no precision.
    wave.Mix(Generate(length, tune,
                      [&] { return std::sin(2 * kPi * (phase = std::fmod(phase + step, 1.f))); }),
             0, level);
    level *= layer.attribute("bright").as_float(0.6f);
  }
  return wave;
}

Wave Noise(pugi::xml_node layer, float length, Random& random) {
  const std::vector<float> pitch = Numbers(layer.attribute("pitch"), "1000");
  const std::vector<float> vibrato = Numbers(layer.attribute("vibrato"), "0 0");
  const float sharpness = layer.attribute("sharp").as_float(1);
  // With grains, the noise comes in that many random ticks a second: claps, crackle, shards.
  const float grain_chance = layer.attribute("grains").as_float(0) * kSampleTime;
  Resonator first, second;
  // Without grains this stays at 1 and the noise is continuous.
  float grain = grain_chance > 0 ? 0 : 1;
  const auto tune = [&](float t, float seconds) {
    for (Resonator* filter : {&first, &second}) {
      filter->Tune(Glide(pitch, t) * (1 + Wobble(vibrato, seconds)), sharpness);
    }
  };
  return Generate(length, tune, [&] {
    // A tick raises the level by a random amount, and the level then halves about every 173
    // samples. Ticks that fall close together add up.
    if (grain_chance > 0) grain = grain * 0.996f + (random.Value() < grain_chance) * random.Value();
    // The two filters are tuned alike and run in series, which cuts away more of what lies off the
    // pitch than one would.
    return second(first(random.Range(-1.f, 1.f) * grain));
  });
}

// A buzzing throat through three resonances.
Wave OneVoice(pugi::xml_node layer, float length, float height, Random& random) {
  static const std::map<char, std::array<float, 3>> kFormants = {
      {'a', {780, 1250, 2600}}, {'e', {520, 1900, 2550}}, {'i', {310, 2250, 2950}},
      {'o', {500, 860, 2500}},  {'u', {330, 760, 2400}},  {'@', {560, 1400, 2500}},
  };
  constexpr std::array kLevels = {1.f, 0.7f, 0.35f};
  const std::vector<float> pitch = Numbers(layer.attribute("pitch"), "160");
  const float breath = layer.attribute("breath").as_float(0.3f);
  // The resonances follow only the fourth root of the height, while the pitch follows all of it. A
  // person half an octave up (1.41) has formants about 9 percent higher, so the voice does not
  // sound like a recording played too fast.
  const float throat = std::pow(height, 0.25f) * random.Range(0.94f, 1.08f);
  std::array<std::vector<float>, 3> formants;
  std::string vowels = layer.attribute("vowels").as_string("a");
  // A question mark invents vowels, about five a second: a length of 0.5 gets three.
  if (vowels == "?") {
    vowels.clear();
    while (vowels.size() < length * 5) vowels += "aeiou@"[random.Range(0, 6)];
  }
  // Fills three lists side by side, one stop per vowel, which Glide then crosses evenly over the
  // length, so "ai" slides from one to the other. A letter that is not in the table throws.
  for (const char vowel : vowels) {
    for (int i = 0; i < 3; ++i) formants[i].push_back(kFormants.at(vowel)[i] * throat);
  }

  std::array<Resonator, 3> mouth;
  // The random starting phase keeps the voices of a crowd from buzzing in step.
  float phase = random.Value(), step = 0, drift = 0;
  const auto tune = [&](float t, float) {
    // A random walk with a pull back to zero: the pitch wanders a little but does not run away.
    drift = drift * 0.995f + random.Range(-0.004f, 0.004f);
    step = Glide(pitch, t) * height * (1 + drift) * kSampleTime;
    for (int i = 0; i < 3; ++i) mouth[i].Tune(Glide(formants[i], t), 6);
  };
  return Generate(length, tune, [&] {
    // The phase makes a sawtooth from -1 to 1, to which breath adds noise. One subtraction is
    // enough as long as a step is less than a whole turn, that is, while the pitch is below the
    // sample rate.
    if ((phase += step) >= 1) phase -= 1;
    const float source = 2 * phase - 1 + breath * random.Range(-1.f, 1.f);
    // Unlike the filters in Noise, these work in parallel: each hears the same source, and their
    // outputs are summed, the higher ones more softly.
    return mouth[0](source) * kLevels[0] + mouth[1](source) * kLevels[1] +
           mouth[2](source) * kLevels[2];
  });
}

// Struck and dying away, unless the layer draws its own shape.
void Shape(pugi::xml_node layer, Wave& wave) {
  engine::Curve shape;
  engine::ParseValue(layer.attribute("shape").as_string(), shape);
  const std::vector<float> tremolo = Numbers(layer.attribute("tremolo"), "0 0");
  const float attack = layer.attribute("attack").as_float(0.002f);
  const auto count = static_cast<float>(wave.samples.size());
  for (size_t i = 0; i < wave.samples.size(); ++i) {
    const float t = i / count, seconds = i * kSampleTime;
    // The built-in shape is down to about 0.08 halfway through, and the second factor brings it to
    // exactly zero at the end, where the exponential alone would stop with a click.
    const float level =
        shape.Keys().empty() ? std::exp(-4.5f * t) * (1 - t * t) : shape.Evaluate(t);
    wave.samples[i] *= level * std::min(1.f, seconds / attack) * (1 + Wobble(tremolo, seconds));
  }
}

// `count` people, each a little late and off the pitch.
Wave Crowd(pugi::xml_node layer, Random& random, const std::function<Wave(float height)>& person) {
  const int count = layer.attribute("count").as_int(1);
  // Range is in octaves, so the default for several people gives heights from about 0.73 to 1.37.
  // A lone person gets 0 for both by default, and so sounds at height 1 without delay.
  const float range = layer.attribute("range").as_float(count > 1 ? 0.45f : 0);
  const float spread = layer.attribute("spread").as_float(count > 1 ? 0.12f : 0);
  Wave crowd;
  for (int i = 0; i < count; ++i) {
    const Wave voice = person(std::exp2(random.Range(-range, range)));
    const float late = random.Range(0.f, spread);
    // The random loudness also applies to a lone person, but Synthesise normalizes the layer
    // afterwards.
    crowd.Mix(voice, late, random.Range(0.4f, 1.f));
  }
  return crowd;
}

Wave Notes(pugi::xml_node layer, float length) {
  Track track{layer.attribute("program").as_int()};
  float time = 0;
  // Words are one step apart, '+' stacks notes into a chord and "." is a rest: "C4+E4 . G4" with
  // the default step plays two notes at 0 and one at 0.2 s. `length` is that of each note, so
  // notes overlap when it exceeds the step.
  for (const std::string& chord : engine::Words(layer.attribute("notes").as_string())) {
    for (const std::string& name : engine::Split(chord, '+')) {
      if (name != ".") track.notes.push_back({time, length, KeyOf(name), 110});
    }
    time += layer.attribute("step").as_float(0.1f);
  }
  std::vector<Wave> stereo = Perform({track});
  stereo[0].Mix(stereo[1]);
  return stereo[0];
}

Wave Render(pugi::xml_node layer, Random& random) {
  const std::string kind = layer.name();
  const float length = layer.attribute("length").as_float(0.2f);
  // Notes and spoken words return without Shape, as they already have a natural rise and fall.
  if (kind == "Notes") return Notes(layer, length);
  if (kind == "Say") {
    // The word is spoken once, and every person is a resampled copy of it.
    const Wave word = Speak("EN", layer.attribute("text").as_string(), 1.1f);
    return Crowd(layer, random, [&](float height) { return word.Resampled(height); });
  }
  if (kind == "Voice") {
    return Crowd(layer, random, [&](float height) {
      Wave voice = OneVoice(layer, length, height, random);
      // Shaped before Crowd delays it, so each person has an attack of their own.
      Shape(layer, voice);
      return voice;
    });
  }
  if (kind != "Tone" && kind != "Noise") throw std::runtime_error("unknown layer " + kind);
  // Tone takes a Random that it does not use so that both functions have the same type and can be
  // chosen here.
  Wave wave = (kind == "Tone" ? Tone : Noise)(layer, length, random);
  Shape(layer, wave);
  return wave;
}

// `tuning` plays the whole recipe higher and faster, which is how variants differ.
Wave Synthesise(pugi::xml_node effect, float tuning, uint64_t seed) {
  // All layers draw from this one generator in document order. A variant therefore bakes the same
  // way each time, but a new random layer also changes the ones after it.
  Random random(seed);
  Wave mix;
  for (const pugi::xml_node layer : effect.children()) {
    for (const float start : Numbers(layer.attribute("at"), "0")) {
      // Rendered anew for every start, so that repeated noises and voices are not identical.
      Wave wave = Render(layer, random);
      // Normalizing first makes `gain` the layer's peak in the mix, however loud its raw sound
      // was.
      wave.Normalize(layer.attribute("gain").as_float(1));
      mix.Mix(wave, start);
    }
  }
  // The order matters: retuning comes before the room, so that the echo is not retuned too;
  // trimming or looping comes after it, to take in the tail; and the final peak is set last,
  // because the steps before it change the level.
  if (tuning != 1) mix = mix.Resampled(tuning);
  mix.Reverberate(effect.attribute("room").as_float(0));
  if (const pugi::xml_attribute loop = effect.attribute("loop")) {
    mix.Loop(loop.as_float());
  } else {
    mix.Trim();
  }
  mix.Normalize(effect.attribute("peak").as_float(0.6f));
  return mix;
}

void BakeEffects(Plan& plan) {
  const auto document = ClaimXml(plan, "sound/effects.xml");
  std::string entries;
  for (const pugi::xml_node effect : document->document_element().children("Effect")) {
    const std::vector<std::string> keys = engine::Words(effect.attribute("keys").as_string());
    const std::vector<float> tunings = Numbers(effect.attribute("tunings"), "1");
    for (size_t i = 0; i < tunings.size(); ++i) {
      // Variants are numbered from 1, but a sole one keeps the plain name.
      const std::string number = tunings.size() > 1 ? std::to_string(i + 1) : "";
      const std::string path =
          fmt::format("{}Effects/{}{}", kFolder, effect.attribute("name").as_string(), number);
      // The job captures `document` although its body does not mention it: an xml_node is only a
      // handle into the tree, which has to outlive it.
      plan.AddJob(path, TextOf(effect),
                  [document, effect, path, tuning = tunings[i], i](Output& output) {
                    output.Write(path + ".ogg", EncodeVorbis({Synthesise(effect, tuning, i)}));
                  });
      // Keys pair up with tunings by position, and too few of them throw. An effect without keys
      // is still baked but is left out of the list.
      if (!keys.empty())
        entries += fmt::format("<Item clipsKey='{}' clip='{}'/>\n", keys.at(i), path);
    }
  }
  plan.AddJob("sound list", entries, [entries](Output& output) {
    output.Write(std::string(kFolder) + "SoundsManager.xml",
                 "<Object component='SoundsManager'><Field name='soundsClips'>\n" + entries +
                     "</Field></Object>\n");
  });
}
BAKE_STEP(BakeEffects);

}  // namespace
}  // namespace bake
