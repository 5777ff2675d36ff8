// Plays assets/sound/music.xml, whose first comment explains the notation.

#include "bake/sound/instruments.h"
#include "bake/sound/xml_source.h"
#include "engine/core/text.h"

namespace bake {
namespace {

constexpr int kStepsInBar = 16;
constexpr float kLoudness = 0.14f;  // root mean square
constexpr float kCeiling = 0.8f;

// Root, third and fifth of "Am" or "Bb", from `octave` up.
std::array<int, 3> Triad(std::string name, int octave) {
  // "Am" from octave 3 gives 57, 60 and 64; "Bb" does not end in 'm', so it is major and gives 58,
  // 62 and 65.
  const bool minor = name.ends_with('m');
  if (minor) name.pop_back();
  const int root = KeyOf(name + std::to_string(octave));
  return {root, root + (minor ? 3 : 4), root + 7};
}

// Turns the parts of one piece into tracks on a shared grid of sixteenth steps. The chord list has
// one entry per bar, and so also decides how long the piece is.
class Arranger {
 public:
  explicit Arranger(pugi::xml_node piece)
      : chords_(engine::Words(piece.attribute("chords").as_string())),
        step_(60 / piece.attribute("tempo").as_float() / 4),
        swing_(piece.attribute("swing").as_float(0)) {}

  float Length() const { return step_ * kStepsInBar * Bars(); }

  Track Arrange(pugi::xml_node part) const {
    const bool drums = part.attribute("drum");
    Track track{drums ? Track::kDrums : part.attribute("program").as_int(), 110,
                part.attribute("pan").as_int(64)};
    // Bars are counted from 1 and `to` is included, so 3 to 4 becomes steps 32 up to, but not
    // including, 64.
    const int first = part.attribute("from").as_int(1) - 1,
              last = part.attribute("to").as_int(Bars());
    if (part.attribute("pattern")) {
      AddPattern(part, first * kStepsInBar, last * kStepsInBar, track);
    } else {
      AddTune(part, first * kStepsInBar, last * kStepsInBar, track);
    }
    return track;
  }

 private:
  int Bars() const { return static_cast<int>(chords_.size()); }

  void Add(pugi::xml_node part, int step, int steps, int key, Track& track) const {
    // Steps on the beat keep the full level, those halfway between beats lose 8 and the rest lose
    // 16.
    const int accent = step % 4 == 0 ? 0 : step % 2 == 0 ? -8 : -16;
    // Swing delays only the odd steps, by that fraction of a step. Each note ends a quarter of a
    // step early, so that a repeated key is let go before it is struck again.
    track.notes.push_back({(step + step % 2 * swing_) * step_, (steps - 0.25f) * step_, key,
                           part.attribute("level").as_int(90) + accent});
  }

  void AddPattern(pugi::xml_node part, int first, int end, Track& track) const {
    const std::string pattern = engine::ReplaceAll(part.attribute("pattern").as_string(), " ", "");
    for (int step = first; step < end; ++step) {
      // The pattern repeats from the part's first bar and need not be a whole bar long; the chord
      // still changes with the bar.
      const size_t place = (step - first) % pattern.size();
      const char sign = pattern[place];
      if (sign == '.' || sign == '-') continue;
      // A sign lasts for itself and the dashes behind it, so "1--." holds for 3 steps. Dashes do
      // not carry over from the pattern's end to its start.
      const auto steps = static_cast<int>(
          std::min(pattern.find_first_not_of('-', place + 1), pattern.size()) - place);
      // This also runs for drum parts, so their bars need valid chords too.
      const auto [root, third, fifth] =
          Triad(chords_.at(step / kStepsInBar), part.attribute("octave").as_int(3));
      const std::map<char, std::vector<int>> keys = {
          {'1', {root}},
          {'3', {third}},
          {'5', {fifth}},
          {'8', {root + 12}},
          {'x', {root, third, fifth}},
          {'o', {part.attribute("drum").as_int()}},
      };
      // A sign that is not in the table throws.
      for (const int key : keys.at(sign)) Add(part, step, steps, key, track);
    }
  }

  void AddTune(pugi::xml_node part, int step, int end, Track& track) const {
    const std::vector<std::string> words = engine::Words(part.text().as_string());
    // The words repeat until the part is full. Only a note's start is checked against the end, so
    // the last one may ring beyond it.
    for (size_t i = 0; step < end; ++i) {
      const std::string& word = words.at(i % words.size());
      if (word == "|") {
        // A bar line takes no time; it only checks that the notes before it add up to whole bars.
        if (step % kStepsInBar != 0)
          throw std::runtime_error(fmt::format("bar {} is not full", step / kStepsInBar + 1));
        continue;
      }
      const std::vector<std::string> note = engine::Split(word, ':');
      // "C4:4" lasts a beat; without a number, a note lasts 2 steps.
      const int steps = note.size() > 1 ? std::stoi(note[1]) : 2;
      if (note[0] != ".") Add(part, step, steps, KeyOf(note[0]), track);
      step += steps;
    }
  }

  std::vector<std::string> chords_;
  float step_;
  float swing_;
};

// Every piece is as loud as the others; the few peaks that then stand out are rounded off.
void Master(std::vector<Wave>& stereo) {
  double energy = 0;
  for (const Wave& side : stereo) {
    for (const float sample : side.samples) energy += sample * sample;
  }
  // The mean is taken over both sides together, and both get the same gain, which preserves the
  // balance between left and right.
  const auto gain =
      static_cast<float>(kLoudness / std::sqrt(energy / (2.0 * stereo[0].samples.size())));
  for (Wave& side : stereo) {
    // The tanh hardly touches quiet samples but keeps loud ones below the ceiling: after the gain,
    // 0.14 becomes about 0.139 and 0.8 about 0.61.
    for (float& sample : side.samples) sample = kCeiling * std::tanh(sample * gain / kCeiling);
  }
}

void BakeMusic(Plan& plan) {
  const auto document = ClaimXml(plan, "sound/music.xml");
  for (const pugi::xml_node piece : document->document_element().children("Piece")) {
    const std::string file =
        fmt::format("AssetToBundle/Audio/BG/{}.ogg", piece.attribute("name").as_string());
    plan.AddJob(file, TextOf(piece), [document, piece, file](Output& output) {
      const Arranger arranger(piece);
      std::vector<Track> tracks;
      for (const pugi::xml_node part : piece.children("Part"))
        tracks.push_back(arranger.Arrange(part));
      std::vector<Wave> stereo = Perform(tracks);
      // Wrap gets the length in bars, not that of the performance, which runs on while the last
      // notes ring out. It comes before Master, so that loudness is measured on the sound that is
      // written.
      for (Wave& side : stereo) side.Wrap(arranger.Length());
      Master(stereo);
      output.Write(file, EncodeVorbis(stereo));
    });
  }
}
BAKE_STEP(BakeMusic);

}  // namespace
}  // namespace bake
