/*
 * Finds a shirt's colours by its id and judges whether two shirts are too alike. The table is read
 * from an asset into one shared instance, which all lookups use. The clash test goes through the
 * same lookup, so an unknown id is judged by the first entry's colours.
 */
#include "match/pitch/team_color.h"

#include <ranges>

#include "engine/scene/template.h"
#include "foundation/vorm_debug.h"

namespace soccer {
namespace {

struct TeamColor {
  static constexpr char kPath[] = "AssetToBundle/Documents/Assets/TeamColor";

  TeamColor() {
    if (!engine::LoadSettings(kPath, *this)) engine::ReportMissing("asset", kPath);
  }
  void DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, arrayColorValue); }

  std::vector<TeamColorValue> arrayColorValue;
};

const std::vector<TeamColorValue>& Kits() { return engine::Single<TeamColor>().arrayColorValue; }

// Near enough to be the same colour across the pitch, in red, green and blue from 0 to 1.
bool LookAlike(Color a, Color b) {
  // Both sides are squared, which spares a root. Gaps of 0.2 and 0.1 in two channels give 0.05,
  // below 0.09 and so alike; 0.2 in all three gives 0.12, which is not.
  constexpr float kNearest = 0.3f;
  return Square(a.r - b.r) + Square(a.g - b.g) + Square(a.b - b.b) < Square(kNearest);
}

}  // namespace

void TeamColorValue::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, jerseykey, jerseyOffsetY, color_posPoint, color_jerseyNum, color_shortNum,
                color_shirt, color_shirtSecond);
}

const TeamColorValue& TeamColorManager::GetaTeamValueByJeyseyPropID(std::string_view jerseyID) {
  const std::vector<TeamColorValue>& kits = Kits();
  // Searching from the end lets the last of several entries with the same id win.
  for (const TeamColorValue& kit : kits | std::views::reverse) {
    if (kit.jerseykey == jerseyID) return kit;
  }
  VormDebug::LogError("读取队伍颜色信息失败：{}", jerseyID);
  // With an empty table there is no first entry, and at throws.
  return kits.at(0);
}

std::vector<std::string> TeamColorManager::AllJerseyIds() {
  std::vector<std::string> ids;
  for (const TeamColorValue& kit : Kits()) ids.push_back(kit.jerseykey);
  return ids;
}

bool TeamColorManager::IsClash(std::string_view jerseyA, std::string_view jerseyB) {
  const TeamColorValue& a = GetaTeamValueByJeyseyPropID(jerseyA);
  const TeamColorValue& b = GetaTeamValueByJeyseyPropID(jerseyB);
  return LookAlike(a.color_shirt, b.color_shirt) ||
         (LookAlike(a.color_shirt, b.color_shirtSecond) &&
          LookAlike(a.color_shirtSecond, b.color_shirt));
}

}  // namespace soccer
