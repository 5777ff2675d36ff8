/*
 * Looks up texts by key in the language table and puts them on screen in the current language. The
 * table is read once into a map that `GetText` and `CheckHaveText` share. A `Localization`
 * component writes its text when it is created or its key changes; after a change of language
 * `UpdateAllTextToCurrentLanguage` must be called to rewrite them all.
 */
#include "foundation/localization.h"

#include <set>

#include "engine/canvas/text.h"
#include "engine/platform/files.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "foundation/tools/folders.h"
#include "foundation/vorm_debug.h"
#include "gamedata/data_tables.h"

namespace soccer {
namespace {

using Column = std::string Language::*;

// French and Italian have no column in use.
constexpr std::pair<LocalizationType, Column> kColumns[] = {
    {LocalizationType::EN, &Language::EN},   {LocalizationType::ZHS, &Language::ZHS},
    {LocalizationType::ZHT, &Language::ZHT}, {LocalizationType::JP, &Language::JP},
    {LocalizationType::KR, &Language::KR},   {LocalizationType::ES, &Language::ES},
    {LocalizationType::GER, &Language::GER}};

std::string InCurrentLanguage(const Language& row) {
  for (const auto& [language, column] : kColumns) {
    if (language == *Localization::currentLocalizationType) return row.*column;
  }
  // A language without a column shows as empty text, and no missing key is reported.
  return "";
}

void ReportMissingKey(const std::string& key) {
  static const PerRuntime<std::set<std::string>> notExistKey;
  const std::string message = "找不到这个key：" + key;
  VormDebug::LogError(message);
  // The log gets every miss, but the report and the file get each key once per runtime.
  if (!notExistKey->insert(key).second) return;
  engine::ReportMissing("text", key);
  engine::AppendToFile(CommonTool::PersistentDataPath() / "localization_err.txt", message + "\r\n");
}

// Covers the accented letters of German and Spanish too.
std::string UpperCase(std::string_view text) {
  std::u32string letters = engine::DecodeUtf8(engine::ToUpper(text));
  for (char32_t& letter : letters) {
    // Capitals lie 32 places below their small letters here, so é (U+00E9) becomes É (U+00C9). The
    // division sign sits in the same range and would turn into a multiplication sign.
    if (letter >= U'à' && letter <= U'þ' && letter != U'÷') letter -= U'à' - U'À';
  }
  return engine::EncodeUtf8(letters);
}

engine::HanStyle HanStyleOf(LocalizationType language) {
  switch (language) {
    case LocalizationType::ZHT:
      return engine::HanStyle::kTraditional;
    case LocalizationType::JP:
      return engine::HanStyle::kJapanese;
    case LocalizationType::KR:
      return engine::HanStyle::kKorean;
    default:
      return engine::HanStyle::kSimplified;
  }
}

}  // namespace

const OrderedMap<std::string, Language>& Localization::GetDicDataFromDataBase() {
  static const PerRuntime<OrderedMap<std::string, Language>> dic_LocalizationData;
  auto& texts = *dic_LocalizationData;
  // An empty map counts as not loaded, so after a failed attempt the next call tries again.
  if (!texts.empty()) return texts;

  TXDataManager& store = EasyDataManager::Instance().dataManager;
  if (store.TableCount() == 0) store.Load();
  const auto table = store.GetList<Language>();
  if (!table) return texts;
  for (auto [id, row] : *table) {
    for (const auto& [language, column] : kColumns) {
      // The table spells a line break as a backslash and an "n"; this makes it a real one.
      row.*column = engine::ReplaceAll(row.*column, "\\n", "\n");
    }
    // The first row with a key wins. Later ones are logged and dropped, or dropped quietly if
    // their key is empty.
    if (!texts.TryAdd(row.KEY, row) && !row.KEY.empty()) {
      VormDebug::LogError("相同的Key: {}", row.KEY);
    }
  }
  return texts;
}

std::string Localization::GetText(std::string_view key, bool isToUpper) {
  std::string text(key);
  if (const Language* row = GetDicDataFromDataBase().Find(text)) {
    // An unknown key keeps `text` as it was, so the key itself appears on screen.
    text = InCurrentLanguage(*row);
  } else if (!key.empty()) {
    ReportMissingKey(text);
  }
  return isToUpper ? UpperCase(text) : text;
}

bool Localization::CheckHaveText(std::string_view key) {
  // Unlike `GetText`, this does not report a missing key.
  return GetDicDataFromDataBase().contains(std::string(key));
}

ENGINE_COMPONENT(Localization);

void Localization::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, localizationKey, isToUpper);
}

void Localization::OnCreate() {
  text = GetObject().GetComponent<engine::Text>();
  UpdataLocalizationUI();
}

void Localization::SetLocalizationKey(std::string key) {
  localizationKey = std::move(key);
  UpdataLocalizationUI();
}

void Localization::UpdataLocalizationUI() {
  // An object without a text component is left alone.
  if (text) text->SetText(GetText(localizationKey, isToUpper));
}

void CommonTool::UpdateAllTextToCurrentLanguage() {
  // The translator reads the current language at each call, so that must be set before this
  // function runs.
  engine::SetTranslator([](const std::string& key) { return Localization::GetText(key); });
  engine::RefreshTranslations(HanStyleOf(*Localization::currentLocalizationType));
  // Hidden texts are included because showing them later does not by itself rewrite them.
  for (const auto& text : engine::Scene::Instance().FindAll<Localization>(Hidden::kInclude)) {
    text->UpdataLocalizationUI();
  }
  (*Localization::onLanguageApplied)();
}

}  // namespace soccer
