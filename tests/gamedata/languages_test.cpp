// Every text is there in all seven languages, and every key that the project names is a text.

#include <regex>
#include <set>

#include "engine/canvas/text/font_library.h"
#include "engine/core/sheet.h"
#include "fixture.h"
#include "foundation/localization.h"

namespace soccer {
namespace {

namespace fs = std::filesystem;
using Languages = test::GameDataTest;

// The languages that a player can choose, with the column of each and whose Chinese characters it
// draws.
struct Form {
  const char* column;
  std::string Language::* text;
  engine::HanStyle han;
};
constexpr Form kForms[] = {{"EN", &Language::EN, engine::HanStyle::kSimplified},
                           {"ZHS", &Language::ZHS, engine::HanStyle::kSimplified},
                           {"ZHT", &Language::ZHT, engine::HanStyle::kTraditional},
                           {"JP", &Language::JP, engine::HanStyle::kJapanese},
                           {"GER", &Language::GER, engine::HanStyle::kSimplified},
                           {"ES", &Language::ES, engine::HanStyle::kSimplified},
                           {"KR", &Language::KR, engine::HanStyle::kKorean}};

std::set<std::string> Matches(const std::string& text, const std::regex& pattern, int group = 0) {
  return {std::sregex_token_iterator(text.begin(), text.end(), pattern, group), {}};
}

std::vector<fs::path> FilesOf(std::string_view folder, std::string_view extension) {
  std::vector<fs::path> files;
  for (const auto& file : fs::recursive_directory_iterator(fs::path(SOCCER_PROJECT) / folder)) {
    if (file.path().extension() == extension) files.push_back(file);
  }
  EXPECT_FALSE(files.empty()) << folder;
  return files;
}

// The quoted words that follow one of `openings`, each of which ends in the quote.
void ExpectKeysAfter(const std::vector<std::string>& openings, const fs::path& file) {
  const std::string text = engine::ReadFile(file).value();
  for (const std::string& opening : openings) {
    for (size_t at = text.find(opening); at != text.npos; at = text.find(opening, at + 1)) {
      const size_t start = at + opening.size();
      const size_t end = text.find('"', start);
      const std::string key = text.substr(start, end - start);
      const bool is_put_together = key.find_first_of("${") != key.npos || key.starts_with('#') ||
                                   text.compare(end, 3, "\" +") == 0;
      if (key.empty() || is_put_together) continue;
      EXPECT_TRUE(Localization::CheckHaveText(key)) << key << " in " << file;
    }
  }
}

// Checked in the sources, because the bake gives a blank form the English one.
TEST_F(Languages, EveryTextHasSevenFormsWithTheSamePlaceholdersAndMarkup) {
  const std::regex slots(R"(\{\d+[^}]*\}|<[^>]*>)");
  int texts = 0;
  for (const fs::path& file : FilesOf("assets/language", ".csv")) {
    // Club names stay the same in every language.
    const bool are_names = file.filename() == "team_names.csv";
    const engine::Sheet sheet(file, engine::ReadFile(file).value());
    for (const engine::Sheet::Row& row : sheet.Rows()) {
      ++texts;
      const std::string& key = sheet.Text(row, "KEY");
      EXPECT_TRUE(Localization::CheckHaveText(key)) << key << " was not baked";
      const std::set<std::string> in_english = Matches(sheet.Text(row, "EN"), slots);
      for (const Form& form : kForms) {
        const std::string& text = sheet.Text(row, form.column);
        if (are_names && text.empty()) continue;
        EXPECT_FALSE(text.empty()) << key << " has no " << form.column << " in " << file;
        EXPECT_EQ(Matches(text, slots), in_english) << key << " in " << form.column << ": " << text;
      }
    }
  }
  EXPECT_GT(texts, 500);
}

// The heading font falls back to bold, and the Chinese characters take the forms of the language.
TEST_F(Languages, TheFontsHaveEveryCharacterInTheFormsOfItsLanguage) {
  engine::FontLibrary& fonts = engine::FontLibrary::Instance();
  for (const Form& form : kForms) {
    std::set<char32_t> characters;
    for (const auto& [key, row] : Localization::GetDicDataFromDataBase()) {
      for (const char32_t character : engine::DecodeUtf8(row.*form.text)) {
        if (character > ' ') characters.insert(character);
      }
    }
    fonts.SetHanStyle(form.han);
    for (const char32_t character : characters) {
      const std::u32string run(1, character);
      for (const engine::Font font :
           {engine::Font::kBody, engine::Font::kBold, engine::Font::kHeading}) {
        EXPECT_NE(fonts.Shape(fonts.FaceFor(font, character), run).at(0).id, 0u)
            << form.column << ": " << engine::EncodeUtf8(run);
      }
    }
  }
}

// The bake keeps the first of two, so the other's screen would show words meant for somewhere else.
TEST_F(Languages, NoKeyHasTwoMeanings) {
  std::map<std::string, std::string> english;
  for (const fs::path& file : FilesOf("assets/language", ".csv")) {
    const engine::Sheet sheet(file, engine::ReadFile(file).value());
    for (const engine::Sheet::Row& row : sheet.Rows()) {
      const auto [first, is_new] = english.emplace(sheet.Text(row, "KEY"), sheet.Text(row, "EN"));
      EXPECT_EQ(first->second, sheet.Text(row, "EN")) << first->first << " in " << file;
    }
  }
}

TEST_F(Languages, TemplatesNameOnlyKeysThatExist) {
  std::vector<std::string> openings;
  for (const char* attribute :
       {"text", "title", "caption", "label", "placeholder", "empty", "on_text", "off_text",
        "titleLangeuageKey", "TitleKEY", "localizationKey"}) {
    openings.push_back(fmt::format(" {}=\"", attribute));
  }
  for (const fs::path& file : FilesOf("assets", ".xml")) {
    const bool is_spoken = file.parent_path().filename() == "sound";
    if (!is_spoken) ExpectKeysAfter(openings, file);
  }
}

// Keys that are put together, or kept in variables, are counted failures when they are looked up.
TEST_F(Languages, CodeNamesOnlyKeysThatExist) {
  std::vector<std::string> openings;
  for (const char* call : {"GetText", "Localization::Format", "SetKey", "SetLocalizationKey",
                           "ShowMessageBox", "ShowMessageBoxWithoutButton", "ShowTips",
                           "ShowPopNotice", "ShowWaitingBox", "onCallBackError"}) {
    openings.push_back(fmt::format("{}(\"", call));
    openings.push_back(fmt::format("{}({{\"", call));
  }
  for (const fs::path& file : FilesOf("src", ".cpp")) ExpectKeysAfter(openings, file);
}

}  // namespace
}  // namespace soccer
