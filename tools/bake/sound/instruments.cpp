/*
 * Turns text and notes into waves with three libraries: flite for English, eSpeak NG for Chinese
 * and Japanese, and FluidSynth for music. Speak picks the engine by language and trims the result.
 * Each speech engine is set up once and keeps its settings between calls, so a mutex covers both
 * the setting and the speaking, and FromPcm then brings the samples to the common rate. Perform
 * needs no lock, because it builds a synthesiser of its own for every call; it turns the tracks
 * into one sorted list of key events and renders the sound between them.
 */
#include "bake/sound/instruments.h"

#include <espeak-ng/speak_lib.h>
#include <flite/flite.h>
#include <fluidsynth.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <stdexcept>

extern "C" cst_voice* register_cmu_us_awb(const char* folder);

namespace bake {
namespace {

constexpr char kSoundFont[] = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
constexpr int kDrumChannel = 9;
constexpr float kRingOut = 2;  // seconds

// The default comparison goes through the fields in the order of declaration, so that order is
// part of the logic. When a key is repeated without a gap, its release has to precede the new
// strike on the same sample, or it would silence the new note.
struct KeyEvent {
  size_t sample;
  int velocity;  // 0 releases, and so sorts first
  int channel;
  int key;
  auto operator<=>(const KeyEvent&) const = default;
};

Wave FromPcm(const short* pcm, size_t count, int rate) {
  Wave wave;
  for (size_t i = 0; i < count; ++i) wave.samples.push_back(pcm[i] / 32768.f);
  // The factor is a playback speed: speech recorded at half of our rate gets 0.5 and so twice as
  // many samples.
  return wave.Resampled(static_cast<double>(rate) / Wave::kRate);
}

Wave SpeakEnglish(const std::string& text, float excitement) {
  static std::mutex mutex;
  const std::lock_guard lock(mutex);
  // Runs once, under the lock; the comma makes sure that flite is initialised before the voice is
  // registered.
  static cst_voice* const voice = (flite_init(), register_cmu_us_awb(nullptr));
  // Every call sets all three features, so nothing is left over from the previous text. An
  // excitement of 1.1 raises the mean pitch from 135 to about 163 Hz and shortens the stretch from
  // 0.95 to about 0.86.
  feat_set_float(voice->features, "int_f0_target_mean", 135 * excitement * excitement);
  feat_set_float(voice->features, "int_f0_target_stddev", 26 * excitement);
  feat_set_float(voice->features, "duration_stretch", 0.95f / excitement);
  const std::unique_ptr<cst_wave, void (*)(cst_wave*)> spoken(
      flite_text_to_wave(text.c_str(), voice), delete_wave);
  return FromPcm(spoken->samples, spoken->num_samples, spoken->sample_rate);
}

Wave SpeakWithEspeak(const char* voice, const std::string& text, float excitement) {
  static std::mutex mutex;
  const std::lock_guard lock(mutex);
  // Returns the sample rate, or a negative number on failure. The voice is chosen again on each
  // call, since both languages share this one engine.
  static const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
  if (rate <= 0 || espeak_SetVoiceByName(voice) != EE_OK) {
    throw std::runtime_error(std::string("eSpeak NG has no voice ") + voice);
  }
  espeak_SetParameter(espeakRATE, static_cast<int>(175 * excitement), 0);
  espeak_SetParameter(espeakPITCH, static_cast<int>(50 * excitement * excitement), 0);
  espeak_SetParameter(espeakRANGE, 75, 0);
  // The library takes a plain function pointer, so the lambda cannot capture; the buffer travels
  // as user data instead. A null `pcm` marks the end of the speech, and returning 0 asks for more.
  espeak_SetSynthCallback([](short* pcm, int count, espeak_EVENT* events) {
    auto& all = *static_cast<std::vector<short>*>(events->user_data);
    if (pcm) all.insert(all.end(), pcm, pcm + count);
    return 0;
  });
  std::vector<short> pcm;
  // In synchronous mode this returns only after the last callback, so the local buffer is complete
  // by the next line. The size includes the terminating zero.
  espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &pcm);
  return FromPcm(pcm.data(), pcm.size(), rate);
}

}  // namespace

int KeyOf(std::string_view name) {
  // The position in this string is the semitone: C is 0, E is 4, F is 5 and B is 11.
  const size_t semitone = std::string_view("C D EF G A B").find(name.at(0));
  if (semitone == name.npos || !std::isdigit(name.back())) {
    throw std::runtime_error("not a note: " + std::string(name));
  }
  // In "C4" the second character is the octave, so neither test holds. "Bb2" gives 12 * 3 + 11 - 1
  // = 46.
  const int accidental = (name.at(1) == '#') - (name.at(1) == 'b');
  return 12 * (name.back() - '0' + 1) + static_cast<int>(semitone) + accidental;
}

std::vector<Wave> Perform(const std::vector<Track>& tracks) {
  const std::unique_ptr<fluid_settings_t, void (*)(fluid_settings_t*)> settings(
      new_fluid_settings(), delete_fluid_settings);
  fluid_settings_setnum(settings.get(), "synth.sample-rate", Wave::kRate);
  // The whole font is 140 MB; a piece needs a few of its instruments.
  fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);
  fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
  const std::unique_ptr<fluid_synth_t, void (*)(fluid_synth_t*)> owner(
      new_fluid_synth(settings.get()), delete_fluid_synth);
  fluid_synth_t* const synth = owner.get();
  if (fluid_synth_sfload(synth, kSoundFont, 0) == FLUID_FAILED) {
    throw std::runtime_error(std::string("cannot load ") + kSoundFont);
  }

  std::vector<KeyEvent> events;
  int next_channel = 0;
  for (const Track& track : tracks) {
    const bool drums = track.program == Track::kDrums;
    // Drum tracks all share channel 9, so the volume and pan of the last one hold for all of them.
    // Other tracks take channels from 0 up.
    const int channel = drums ? kDrumChannel : next_channel++;
    fluid_synth_program_change(synth, channel, drums ? 0 : track.program);
    fluid_synth_cc(synth, channel, 7, track.volume);
    fluid_synth_cc(synth, channel, 10, track.pan);
    fluid_synth_cc(synth, channel, 91, 40);  // reverberation
    for (const Note& note : track.notes) {
      events.push_back({Wave::Samples(note.start), note.velocity, channel, note.key});
      events.push_back({Wave::Samples(note.start + note.length), 0, channel, note.key});
    }
  }
  std::ranges::sort(events);

  // The last event is the latest after sorting. Without any notes, `at` throws.
  const size_t length = events.at(events.size() - 1).sample + Wave::Samples(kRingOut);
  std::vector<Wave> stereo(2, Wave{std::vector<float>(length)});
  size_t done = 0;
  const auto render_until = [&](size_t sample) {
    fluid_synth_write_float(synth, static_cast<int>(sample - done), &stereo[0].samples[done], 0, 1,
                            &stereo[1].samples[done], 0, 1);
    done = sample;
  };
  for (const KeyEvent& event : events) {
    // Sound is rendered up to the event before the event is applied, which places it on its exact
    // sample. Events on the same sample render nothing in between. A strike with velocity 0 counts
    // as a release.
    render_until(event.sample);
    fluid_synth_noteon(synth, event.channel, event.key, event.velocity);
  }
  render_until(length);
  return stereo;
}

Wave Speak(std::string_view language, const std::string& text, float excitement) {
  // Any language other than "EN" and "CN" is read as Japanese.
  Wave wave = language == "EN"
                  ? SpeakEnglish(text, excitement)
                  : SpeakWithEspeak(language == "CN" ? "cmn-latn-pinyin" : "ja", text, excitement);
  constexpr float kHiss = 0.02f;
  wave.Trim(kHiss);
  return wave;
}

}  // namespace bake
