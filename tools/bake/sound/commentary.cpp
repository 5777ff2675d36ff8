// Records the three commentators from assets/sound/commentary.csv, and writes their templates.

#include <map>

#include "bake/bake.h"
#include "bake/sound/instruments.h"
#include "engine/core/sheet.h"

namespace bake {
namespace {

constexpr char kSource[] = "sound/commentary.csv";
constexpr int kNumbers = 100;
constexpr float kPeak = 0.75f;
constexpr float kPause = 0.04f;  // seconds after each clip, so that joined ones do not run together

// Chinese and Japanese count alike: "two ten three". English is read from digits.
std::string Spelled(int number, const std::vector<std::string>& zero_to_ten) {
  // An empty list means that the voice can read digits by itself.
  if (zero_to_ten.empty()) return std::to_string(number);
  if (number < 10) return zero_to_ten.at(number);
  // With words for 0 to 10, 10 is "ten", 15 is "ten five", 40 is "four ten" and 23 is "two ten
  // three". Learn asks for the numbers in rising order, so a list that is too short throws at its
  // first missing word, before the unchecked lookups here can run past the end.
  return (number >= 20 ? zero_to_ten[number / 10] : "") + zero_to_ten.at(10) +
         (number % 10 != 0 ? zero_to_ten[number % 10] : "");
}

// Gathers one language's script. Learn takes the rows one by one and adds a recording job for each
// clip; WriteTemplate must come after the last row, since it copies the lists as they stand at
// that moment.
class Commentator {
 public:
  Commentator(Plan& plan, std::string language) : plan_(plan), language_(std::move(language)) {}

  // An event without special treatment here is not an error: it becomes a key in the template, and
  // further rows of the same event add alternative clips to it.
  void Learn(const std::string& event, const std::string& text, float excitement) {
    if (event == "numbers") {
      for (int number = 0; number < kNumbers; ++number) {
        // A clip's position in the list is the number it speaks, so the sheet should have a single
        // "numbers" row.
        numbers_.push_back(Record(Spelled(number, engine::Words(text)), excitement));
      }
    } else if (event == "pass") {
      passes_ += fmt::format("<Item passGroup='{}' rateCount='1'/>\n", Sentence(text, excitement));
    } else if (event == "score") {
      scores_ += fmt::format("<Item scoreGroup='{}'/>\n", Sentence(text, excitement));
    } else {
      lines_[event].push_back(Record(text, excitement));
    }
  }

  void WriteTemplate() {
    std::string events;
    for (const auto& [event, clips] : lines_) {
      events += fmt::format("<Item clipsKey='{}' clip='{}'/>\n", event, engine::Join(clips, ","));
    }
    const std::string xml = fmt::format(
        "<Object component='CommentaryManager' numbers='{0}' numbers2='{0}'>\n"
        "<Field name='listCommentaryClips'>\n{1}</Field>\n"
        "<Field name='passClips'>\n{2}</Field>\n"
        "<Field name='scoreClips'>\n{3}</Field>\n</Object>\n",
        engine::Join(numbers_, ","), events, passes_, scores_);
    const std::string file = "AssetToBundle/Audio/CommentaryManager" + language_ + ".xml";
    plan_.AddJob(file, xml, [file, xml](Output& output) { output.Write(file, xml); });
  }

 private:
  std::string Record(const std::string& text, float excitement) {
    // Clips are numbered in the order of recording, so a row inserted in the sheet renames all
    // later clips of that language. The path stays without an extension because the template lists
    // it that way.
    const std::string path =
        fmt::format("AssetToBundle/Audio/Commentary{}/{}", language_, clips_++);
    // The job holds copies of everything it uses, including the language, because the Commentator
    // lasts for only one turn of the loop in BakeCommentary.
    plan_.AddJob(path, fmt::format("{} {}", text, excitement),
                 [=, language = language_](Output& output) {
                   Wave wave = Speak(language, text, excitement);
                   wave.Normalize(kPeak);
                   wave.samples.resize(wave.samples.size() + Wave::Samples(kPause));
                   output.Write(path + ".ogg", EncodeVorbis({wave}));
                 });
    return path;
  }

  // Each '#' becomes an empty entry, where the game puts a number.
  std::string Sentence(const std::string& text, float excitement) {
    // "Now # all" gives a clip, an empty entry and another clip, joined as "first,,second".
    std::vector<std::string> entries;
    for (const std::string& words : engine::Split(text, '#')) {
      if (!engine::Trim(words).empty()) entries.push_back(Record(words, excitement));
      entries.emplace_back();
    }
    // The loop adds an empty entry after every piece, but the last piece has no '#' behind it.
    entries.pop_back();
    return engine::Join(entries, ",");
  }

  Plan& plan_;
  std::string language_;
  int clips_ = 0;
  std::map<std::string, std::vector<std::string>> lines_;
  std::vector<std::string> numbers_;
  std::string passes_, scores_;
};

void BakeCommentary(Plan& plan) {
  plan.Claim(kSource);
  const engine::Sheet sheet(kSource, plan.Read(kSource));
  // These names serve as the sheet's column headings, as the language given to Speak and as part
  // of the output paths.
  for (const char* language : {"EN", "CN", "JP"}) {
    Commentator commentator(plan, language);
    for (const auto& row : sheet.Rows()) {
      commentator.Learn(sheet.Text(row, "event"), sheet.Text(row, language),
                        sheet.Number<float>(row, "excitement"));
    }
    commentator.WriteTemplate();
  }
}
BAKE_STEP(BakeCommentary);

}  // namespace
}  // namespace bake
