// Texts and lists: merges the language files into one table, and gives the positional CSV files the
// line ends that their reader needs.

#include <set>

#include "bake/bake.h"
#include "engine/core/sheet.h"

namespace {

using engine::Sheet;

std::string MergeTopics(const bake::Plan& plan, const std::vector<std::string>& topics) {
  // The table also has FRE, PORT and ITA, which no language setting reaches.
  std::string table = "ID,KEY,EN,ZHS,ZHT,JP,GER,ES,KR,FRE,PORT,ITA\n";
  std::set<std::string> keys;
  for (const std::string& topic : topics) {
    const Sheet sheet(topic, plan.Read(topic));
    for (const Sheet::Row& row : sheet.Rows()) {
      const std::string& key = sheet.Text(row, "KEY");
      if (key.empty()) sheet.Refuse(row.line, "a text without a key");
      if (!keys.insert(key).second) continue;

      std::vector<std::string> cells{std::to_string(keys.size()), key};
      for (const char* language : {"EN", "ZHS", "ZHT", "JP", "GER", "ES", "KR"}) {
        const std::string& text = sheet.Text(row, language);
        cells.push_back(text.empty() ? sheet.Text(row, "EN") : text);
      }
      table += Sheet::FormatRow(cells);
    }
  }
  return table;
}

void BakeLanguage(bake::Plan& plan) {
  const std::vector<std::string> topics = plan.Sources("language", ".csv");
  std::string inputs;
  for (const std::string& topic : topics) {
    plan.Claim(topic);
    inputs += plan.Read(topic);
  }
  plan.AddJob("language table", inputs, [&plan, topics](bake::Output& output) {
    output.Write("AssetToBundle/Documents/TabrixDate/Language.csv", MergeTopics(plan, topics));
  });
}

void BakeLists(bake::Plan& plan) {
  for (const std::string& list : plan.Sources("AssetToBundle/Documents/CSV", ".csv")) {
    plan.Claim(list);
    std::string text = engine::ReplaceAll(plan.Read(list), "\r", "");
    if (!text.ends_with('\n')) text += '\n';
    plan.AddJob(list, text, [list, text](bake::Output& output) {
      output.Write(list, engine::ReplaceAll(text, "\n", "\r\n"));
    });
  }
}

}  // namespace

BAKE_STEP(BakeLanguage);
BAKE_STEP(BakeLists);
