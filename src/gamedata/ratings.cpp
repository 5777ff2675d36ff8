/*
 * Turns a player's ten attributes into a rating, averages ratings into team ratings, and maps
 * ratings to rank keys and colours. A player's rating takes one path: base attributes or zeros are
 * the start, boosts may be added, WeightedSum clamps and weighs the values by position, and talent
 * caps the overall and base ratings. BaseAttributes, Weights and AddBoost share one attribute
 * order and must change together.
 */
#include "gamedata/ratings.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <numeric>

#include "engine/math/math.h"
#include "foundation/vorm_debug.h"
#include "gamedata/const_value.h"
#include "gamedata/shop_datas.h"

namespace soccer::GameCommonTool {
namespace {

using protobuf::Equipment;
using Player = protobuf::SOCCER_PLAERR_INFO;

// Ten numbers, in the order in which they are summed: float addition depends on it.
using Attributes = std::array<int64_t, 10>;
constexpr int64_t kBestAttribute = 100;

Attributes BaseAttributes(const Player& p) {
  return {p.basevelocity(),     p.basedribblevelocity(), p.baseshotpower(), p.baseshotaccuracy(),
          p.basepassaccuracy(), p.baseresisthitting(),   p.basejumppower(), p.basegk(),
          p.basehitting(),      p.basesatamina()};
}

// Entry i must belong to the same attribute as entry i of BaseAttributes, because WeightedSum
// pairs them by index alone.
Attributes Weights(const Player& player) {
  const AbilityWeight& w = ShopDatas::DicAbilityWeight().at(std::to_string(player.position()));
  return {w.velocityWeight, w.velocityDribbleWeight, w.shotPowerWeight, w.shotAccWeight,
          w.passAccWeight,  w.beHitWeight,           w.jumpWeight,      w.defenceWeight,
          w.hitWeight,      w.staminaWeight};
}

void AddBoost(const Equipment& item, Attributes& values) {
  // In the rating a hitting boost counts as jumping; on the pitch it does improve hitting.
  const auto type =
      item.boosttype() == Equipment::HITTING ? Equipment::JUMP_POWER : item.boosttype();
  // The boost type doubles as an index, with VELOCITY at 0, so its numbering has to follow
  // Attributes. A type outside the ten slots makes at() throw.
  if (type != Equipment::NONE) values.at(type - Equipment::VELOCITY) += item.boostvalue();
}

int WeightedSum(const Attributes& values, const Player& player) {
  const Attributes weights = Weights(player);
  float sum = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    // Clamping comes after the boosts, so 95 with a boost of 10 counts as 100. Weights are
    // percentages: 80 at weight 20 adds 16.
    const auto value = static_cast<float>(std::clamp<int64_t>(values[i], 0, kBestAttribute));
    sum += value * static_cast<float>(weights[i]) * 0.01f;
  }
  return engine::ToInt(sum);
}

int MeanOfBest(std::vector<int> ratings, int count) {
  if (count <= 0) return 0;
  std::ranges::sort(ratings, std::greater());
  // Drops the weakest ratings, or pads a short list with zeros: four players at 80 with a count of
  // 6 give 320 / 6 = 53.
  ratings.resize(count);
  return static_cast<int>(std::accumulate(ratings.begin(), ratings.end(), int64_t{0}) / count);
}

std::vector<int> RatingsOf(const PlayerList& players) {
  std::vector<int> ratings;
  for (const SharedPlayer& player : players) ratings.push_back(GetPlayerAllAbility(*player));
  return ratings;
}

}  // namespace

int GetPlayerAllAbility(const Player& player) {
  return GetPlayerAllAbility(player, ShopDatas::GetBoostEquipments(player.list_boostequipment()));
}

int GetPlayerAllAbility(const Player& player, const std::vector<Equipment>& boosts) {
  Attributes values = BaseAttributes(player);
  for (const Equipment& item : boosts) AddBoost(item, values);
  return std::min(WeightedSum(values, player), player.talent());
}

int GetPlayerBaseAbility(const Player& player) {
  const Attributes values = BaseAttributes(player);
  const int sum = WeightedSum(values, player);
  VormDebug::Log("{} allAbility:{} playerInfo.talent:{}", fmt::join(values, " "), sum,
                 player.talent());
  return std::min(sum, player.talent());
}

int GetPlayerBoostAbility(const Player& player) {
  return GetPlayerBoostAbility(player, ShopDatas::GetBoostEquipments(player.list_boostequipment()));
}

// Starting from zeros, the clamp sees the boost alone: 10 on an attribute of 95 counts in full
// here, but only 5 of it raises the overall rating.
int GetPlayerBoostAbility(const Player& player, const std::vector<Equipment>& boosts) {
  Attributes values{};
  for (const Equipment& item : boosts) {
    // Gloves that boost GK add nothing for an outfield player; gloves with another boost still
    // count.
    const bool forKeepers =
        item.proptype() == Equipment::Gloves && item.boosttype() == Equipment::GK;
    if (!forKeepers || player.position() == protobuf::GK) AddBoost(item, values);
  }
  return WeightedSum(values, player);
}

int GetTeamAbility(const UserTeamInfo& team) {
  return MeanOfBest(RatingsOf(team.players), ConstValue::Instance().soccer_need_player_num);
}

int GetTeamAbility(const protobuf::UserTeamInfo& team) {
  std::vector<int> ratings;
  for (const Player& player : team.players()) ratings.push_back(GetPlayerAllAbility(player));
  return MeanOfBest(std::move(ratings), ConstValue::Instance().soccer_need_player_num);
}

// The side's own size is the count, so nothing is padded: players at 80 and 70 make 75 here, but
// 25 as a squad of six.
int GetTeamAbility(const PlayerList& side) {
  return MeanOfBest(RatingsOf(side), static_cast<int>(side.size()));
}

std::string GetPlayerLevelKey(const Player& player) {
  // Equipment never changes the rank. Each bound opens the higher one: 74 is still professional,
  // 75 a star.
  const int rating = GetPlayerBaseAbility(player);
  if (rating < 60) return "菜鸟";      // rookie
  if (rating < 75) return "职业选手";  // professional
  if (rating < 90) return "球星";      // star
  if (rating < 98) return "超级球星";  // superstar
  if (rating < 105) return "传奇";     // legend
  return rating == 105 ? "神话" : "";  // myth
}

engine::Color GetAbilityColor(int rating) {
  // The ratings at which the scale shows each of its colours unmixed.
  constexpr std::array kStops{60, 80, 90, 95};
  const auto& colors = ConstValue::Instance().colorAllAbility;
  if (rating <= kStops.front()) return colors.at(0);
  for (size_t i = 1; i < kStops.size(); ++i) {
    if (rating > kStops[i]) continue;
    // For 85 the stops are 80 and 90, so the blend is 0.5 between colours 1 and 2.
    const float blend = static_cast<float>(rating - kStops[i - 1]) / (kStops[i] - kStops[i - 1]);
    return engine::Lerp(colors.at(i - 1), colors.at(i), blend);
  }
  return colors.at(kStops.size() - 1);
}

int GetLevelUpNeedExp(int nextLevel) {
  constexpr int kFlatUpTo = 60;
  const ConstValue& constants = ConstValue::Instance();
  // Levels up to 61 all count as one step and cost the same; level 65 counts as five.
  const auto steps = static_cast<float>(std::max(kFlatUpTo + 1, nextLevel) - kFlatUpTo);
  return engine::FloorToInt(constants.levelUpFactorA + constants.levelUpFactorB * steps);
}

}  // namespace soccer::GameCommonTool
