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

}  // namespace

void TeamColorValue::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, jerseykey, jerseyOffsetY, color_posPoint, color_jerseyNum, color_shortNum);
}

const TeamColorValue& TeamColorManager::GetaTeamValueByJeyseyPropID(std::string_view jerseyID) {
  const std::vector<TeamColorValue>& kits = engine::Single<TeamColor>().arrayColorValue;
  for (const TeamColorValue& kit : kits | std::views::reverse) {
    if (kit.jerseykey == jerseyID) return kit;
  }
  VormDebug::LogError("读取队伍颜色信息失败：{}", jerseyID);
  return kits.at(0);
}

}  // namespace soccer
