#pragma once

#include <string>
#include <string_view>

#include "engine/core/text.h"
#include "foundation/vocabulary.h"
#include "gamedata/setting_types.h"

namespace engine {
class Text;
}

namespace soccer {

struct Language;

// Texts by key in the current language; as a component, it keeps its object's text showing one.
class Localization : public Component {
 public:
  // A missing key is a counted failure, and stands in for its own text.
  static std::string GetText(std::string_view key, bool isToUpper = false);
  // The key's text with "{0}", "{1}"... filled in.
  template <class... Args>
  static std::string Format(std::string_view key, const Args&... values) {
    return engine::Fill(GetText(key), values...);
  }
  static bool CheckHaveText(std::string_view key);
  static const OrderedMap<std::string, Language>& GetDicDataFromDataBase();

  // After changing it, call `CommonTool::UpdateAllTextToCurrentLanguage`.
  static inline PerRuntime<LocalizationType> currentLocalizationType{LocalizationType::ZHS};
  // Raised once every text that shows a key has taken the current language: the cue for a window
  // that writes texts itself, numbers above all, to write them again.
  static inline PerRuntime<Event<>> onLanguageApplied;

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  void SetLocalizationKey(std::string key);
  void UpdataLocalizationUI();

  std::string localizationKey;
  bool isToUpper = false;
  Ref<engine::Text> text;
};

namespace CommonTool {
// Refreshes every text that shows a key, hidden or not, then raises `onLanguageApplied`.
void UpdateAllTextToCurrentLanguage();
}  // namespace CommonTool

}  // namespace soccer
