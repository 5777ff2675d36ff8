/*
 * Turns locale names into languages through one fixed table, and keeps a Machine for each runtime
 * that passes clipboard and link requests to the functions of an attached desktop. Each of those
 * functions may be unset, and Machine then falls back on its own memory. Links are checked before
 * they are recorded or passed on.
 */
#include "engine/platform/machine.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>
#include "engine/core/diagnostics.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

struct KnownLanguage {
  SystemLanguage language;
  std::string_view code;
  std::string_view name;
};

// Both Chinese entries share "zh" and a search by code takes the first, so Simplified must stay
// ahead of Traditional.
constexpr std::array<KnownLanguage, 9> kLanguages{{
    {SystemLanguage::kEnglish, "en", "English"},
    {SystemLanguage::kChineseSimplified, "zh", "ChineseSimplified"},
    {SystemLanguage::kChineseTraditional, "zh", "ChineseTraditional"},
    {SystemLanguage::kJapanese, "ja", "Japanese"},
    {SystemLanguage::kKorean, "ko", "Korean"},
    {SystemLanguage::kGerman, "de", "German"},
    {SystemLanguage::kSpanish, "es", "Spanish"},
    {SystemLanguage::kFrench, "fr", "French"},
    {SystemLanguage::kItalian, "it", "Italian"},
}};

// Matches case-sensitively anywhere in the name: "zh-Hant" and "zh_TW.UTF-8" qualify, "zh_CN" does
// not.
bool WritesTraditionalChinese(std::string_view locale) {
  return std::ranges::any_of(std::array{"Hant", "TW", "HK", "MO"},
                             [&](const char* mark) { return locale.find(mark) != locale.npos; });
}

bool IsWebAddress(std::string_view url) {
  // Taking the byte as unsigned keeps those above 0x7f from counting as negative and being refused
  // as control characters.
  const auto blank_or_control = [](unsigned char c) { return c <= ' ' || c == 0x7f; };
  return (url.starts_with("http://") || url.starts_with("https://")) &&
         std::ranges::none_of(url, blank_or_control);
}

}  // namespace

SystemLanguage LanguageOfLocale(std::string_view locale) {
  // "de_AT.UTF-8" is cut at the '_' to "de"; a name without a separator is used whole.
  const std::string_view code = locale.substr(0, locale.find_first_of("_-.@"));
  if (code == "zh" && WritesTraditionalChinese(locale)) return SystemLanguage::kChineseTraditional;
  const auto known = std::ranges::find(kLanguages, code, &KnownLanguage::code);
  return known == kLanguages.end() ? SystemLanguage::kOther : known->language;
}

std::string_view LanguageName(SystemLanguage language) {
  const auto known = std::ranges::find(kLanguages, language, &KnownLanguage::language);
  return known == kLanguages.end() ? "Unknown" : known->name;
}

Machine& Machine::Current() {
  static const PerRuntime<Machine> machine;
  return *machine;
}

std::string_view Machine::PlatformName() { return "Linux"; }

std::string Machine::Clipboard() const {
  return desktop_.read_clipboard ? desktop_.read_clipboard() : clipboard_;
}

void Machine::SetClipboard(const std::string& text) {
  clipboard_ = text;
  if (desktop_.write_clipboard) desktop_.write_clipboard(text);
}

bool Machine::OpenLink(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log(LogLevel::kWarning, fmt::format("Not opening \"{}\": it is not a web address", url));
    return false;
  }
  // Recorded before the desktop is asked, so a link that it fails to open is listed too. With no
  // `open_link` set the answer is true.
  opened_links_.push_back(url);
  return !desktop_.open_link || desktop_.open_link(url);
}

}  // namespace engine
