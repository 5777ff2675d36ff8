// What the game may know and ask of the machine it runs on.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class SystemLanguage {
  kEnglish,
  kChineseSimplified,
  kChineseTraditional,
  kJapanese,
  kKorean,
  kGerman,
  kSpanish,
  kFrench,
  kItalian,
  kOther,
};

// From a locale name such as "de_AT.UTF-8" or "zh-Hant".
SystemLanguage LanguageOfLocale(std::string_view locale);
std::string_view LanguageName(SystemLanguage language);

enum class Reachability { kNone, kMobileData, kLocalNetwork };

// On its own it is a quiet stand-in that only remembers what it was asked. The program that
// a person runs connects it to the desktop.
class Machine {
 public:
  struct Desktop {
    std::function<std::string()> read_clipboard;
    std::function<void(const std::string&)> write_clipboard;
    std::function<bool(const std::string&)> open_link;
  };

  // The current runtime's.
  static Machine& Current();

  // "Linux"; part of the download server's paths.
  static std::string_view PlatformName();

  void Attach(Desktop desktop) { desktop_ = std::move(desktop); }

  std::string Clipboard() const;
  void SetClipboard(const std::string& text);

  // Shows a web page in the browser. Refuses anything but a plain http or https address.
  bool OpenLink(const std::string& url);
  const std::vector<std::string>& OpenedLinks() const { return opened_links_; }

  SystemLanguage language = SystemLanguage::kEnglish;
  Reachability reachability = Reachability::kNone;
  // Names the server in use, for keys and file names that must differ between servers. Letters,
  // digits, '.', '-' and '_' only; empty for the embedded one.
  std::string server_name;

  // Wishes that the host carries out each frame, as far as they apply to it.
  bool pointer_visible = true;
  bool keep_screen_awake = false;
  bool landscape_only = false;

 private:
  Desktop desktop_;
  std::string clipboard_;
  std::vector<std::string> opened_links_;
};

}  // namespace engine
