/*
 * Supplies quick-chat lines, menu tips and the record of window guides already seen. Chat lines
 * pass from CSV through JSON into a map, and the tips are a fixed list that callers may edit. Seen
 * guides are bits of one integer in the preferences, with DictWndFlag giving each window its bit.
 */
#include <nlohmann/json.hpp>

#include "engine/core/resources.h"
#include "engine/platform/preferences.h"
#include "foundation/vorm_debug.h"
#include "gamedata/catalogue_entry.h"
#include "gamedata/csv_reader.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/match_datas.h"
#include "gamedata/packed_files.h"
#include "gamedata/shop_datas.h"

namespace soccer::ShopDatas {
namespace {

// The user count is a template argument so that each match size has its own cache entry.
template <int kUsers>
TextMap<ChatMessage> ReadChatLines() {
  const std::string text =
      ReadPackedFile(fmt::format("AssetToBundle/Documents/CSV/ChatMessage{}P.csv", kUsers));
  // The ordered variant keeps the lines in sequence, where plain json would sort them by key.
  const auto json =
      nlohmann::ordered_json::parse(CSVReader::GetCSVToJson(text, {{"_id", {}}, {"_content", {}}}));
  TextMap<ChatMessage> lines;
  for (const auto& [key, line] : json.items()) {
    lines.Set(key, {line.value("_id", ""), line.value("_content", "")});
  }
  return lines;
}

std::vector<std::string> Tips() { return {"tips_1", "tips_2", "tips_3", "tips_4"}; }

int GuideBit(std::string_view windowKey) { return DictWndFlag().at(engine::AssetKey(windowKey)); }

std::string GuidesKey() { return LocalCacheKeys::UserKey("TextGuideShow_"); }

}  // namespace

const TextMap<ChatMessage>& ChatContentDict() {
  return MatchDatas::IsUser1V1() ? Cached<ReadChatLines<2>>() : Cached<ReadChatLines<4>>();
}

std::vector<std::string>& ListTipsPack() { return Cached<Tips>(); }

// Brings back tips that were removed from the cached list.
void LoadListTipsPack() { Reload<Tips>(); }

const TextMap<int>& DictWndFlag() {
  // The bits are stored in preferences, so existing values must keep their meaning; the next free
  // one is 32.
  static const TextMap<int> bits{
      {"NotToBundle/UI/HomePage/HomePage_MyTeam", 1},
      {"NotToBundle/UI/Pop/PopAbilityEnhance", 2},
      {"NotToBundle/UI/HomePage/HomePage_ChoicePlayer", 4},
      {"NotToBundle/UI/MainMenu/Main_OnlinePlayApple", 8},
      {"NotToBundle/UI/MainMenu/Main_HomePageDemo", 16},
  };
  return bits;
}

bool GetTextGuideShow(std::string_view windowKey) {
  const int bit = GuideBit(windowKey);
  if (!engine::Preferences::Current().Has(GuidesKey())) return false;
  const int shown = engine::Preferences::Current().GetInt(GuidesKey());
  VormDebug::Log("GetTextGuideShow:{}", shown);
  return (shown & bit) != 0;
}

void SetTextGuideShow(std::string_view windowKey) {
  const int bit = GuideBit(windowKey);
  auto& preferences = engine::Preferences::Current();
  if (!preferences.Has(GuidesKey())) return preferences.SetInt(GuidesKey(), bit);
  VormDebug::Log("SetTextGuideShow:{} {}", bit, windowKey);
  // The OR keeps guides already seen: 5 with bit 2 becomes 7.
  preferences.SetInt(GuidesKey(), preferences.GetInt(GuidesKey()) | bit);
}

}  // namespace soccer::ShopDatas
