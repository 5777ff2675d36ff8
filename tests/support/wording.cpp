/*
 * Links English texts with their shown translations through the game's localization rows. PhraseOf
 * cuts a translation at its value slots, Phrases keeps the results by language, and ReadBack fits
 * a shown text to the pieces. Without SOCCER_LANGUAGE the list stays empty, so no translation is
 * found.
 */
#include "support/wording.h"

#include <cstdlib>
#include <regex>

#include "engine/canvas/text/markup.h"
#include "foundation/localization.h"
#include "gamedata/table_rows.h"

namespace soccer::test {
namespace {

// There is one piece more than there are slots, and a piece may be empty: "{0} beats {1}!" gives
// "", " beats " and "!".
struct Phrase {
  std::string english;
  // The translation is pieces[0], slots[0], pieces[1]...
  std::vector<std::string> pieces;
  std::vector<std::string> slots;
};

Phrase PhraseOf(const Language& row) {
  static const std::regex kSlot(R"(\{\d\})");
  Phrase phrase{engine::StripMarkup(row.EN)};
  std::string rest = engine::StripMarkup(Localization::GetText(row.KEY));
  // The match points into `rest`, so the piece and the slot are copied out before `rest` is
  // replaced.
  for (std::smatch slot; std::regex_search(rest, slot, kSlot); rest = slot.suffix()) {
    phrase.pieces.push_back(slot.prefix());
    phrase.slots.push_back(slot.str());
  }
  phrase.pieces.push_back(rest);
  return phrase;
}

const std::vector<Phrase>& Phrases() {
  static std::map<LocalizationType, std::vector<Phrase>> by_language;
  std::vector<Phrase>& phrases = by_language[*Localization::currentLocalizationType];
  if (phrases.empty() && std::getenv("SOCCER_LANGUAGE")) {
    for (const auto& [key, row] : Localization::GetDicDataFromDataBase()) {
      phrases.push_back(PhraseOf(row));
    }
    // Texts without slots go first, so that InEnglish prefers them to a pattern such as "{0}",
    // which fits any text.
    std::ranges::stable_partition(phrases, [](const Phrase& each) { return each.slots.empty(); });
  }
  return phrases;
}

// "Runde 3 von 18", read by "Runde {0} von {1}", turns "Round {0} of {1}" into "Round 3 of 18".
std::optional<std::string> ReadBack(const Phrase& phrase, std::string_view shown) {
  if (!shown.starts_with(phrase.pieces.front())) return std::nullopt;
  shown.remove_prefix(phrase.pieces.front().size());
  std::string english = phrase.english;
  for (size_t i = 0; i < phrase.slots.size(); ++i) {
    const std::string& next = phrase.pieces[i + 1];
    // A value ends where the next piece is first found; before an empty piece it takes all that is
    // left.
    const size_t end = next.empty() ? shown.size() : shown.find(next);
    if (end == shown.npos) return std::nullopt;
    english = engine::ReplaceAll(english, phrase.slots[i], shown.substr(0, end));
    shown.remove_prefix(end + next.size());
  }
  return shown.empty() ? std::optional(english) : std::nullopt;
}

}  // namespace

std::vector<std::string> WordingsOf(std::string_view english) {
  std::vector<std::string> wordings{std::string(english)};
  const std::string wanted = engine::ToLower(english);
  for (const Phrase& phrase : Phrases()) {
    // Rows that share one English text each add their wording.
    if (phrase.english.size() == wanted.size() && engine::ToLower(phrase.english) == wanted) {
      wordings.push_back(phrase.pieces.front());
    }
  }
  return wordings;
}

std::vector<std::string> EnglishFormsOf(const std::string& shown) {
  std::vector<std::string> forms;
  for (const Phrase& phrase : Phrases()) {
    if (auto english = ReadBack(phrase, shown)) forms.push_back(*std::move(english));
  }
  return forms;
}

std::string InEnglish(const std::string& shown) {
  const std::vector<std::string> forms = EnglishFormsOf(shown);
  return forms.empty() ? shown : forms.front();
}

}  // namespace soccer::test
