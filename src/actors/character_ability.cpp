/*
 * Adds item boosts to a character's base ratings and, separately, logs a table of trial prices
 * from two curves set on a component.
 */
#include "actors/character_ability.h"

#include "engine/scene/fields.h"
#include "foundation/vorm_debug.h"
#include "proto/items.pb.h"

namespace soccer {

CharacterFinalAbility CharacterFinalAbility::GetFinalAbility(
    const CharacterBaseAbility& baseAbility, const std::vector<protobuf::Equipment>& listProps) {
  using protobuf::Equipment;
  CharacterFinalAbility total{baseAbility.defaultSpeed, baseAbility.defaultJump,
                              baseAbility.defaultShoot};
  // Boosts of one type add up, so speed items of 3 and 2 give 5 more; other boost types are passed
  // over.
  for (const Equipment& item : listProps) {
    if (item.boosttype() == Equipment::VELOCITY) total.speed += item.boostvalue();
    if (item.boosttype() == Equipment::JUMP_POWER) total.jump += item.boostvalue();
    if (item.boosttype() == Equipment::SHOT_ACCURACY) total.shoot += item.boostvalue();
  }
  return total;
}

ENGINE_COMPONENT(CharacterPrice);

void CharacterPrice::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, levelCurve, potentialCurve);
}

void CharacterPrice::OnPanel(engine::Panel& panel) {
  if (panel.Button({100, 100, 100, 100}, " 获得价格")) LogPrices();
}

float CharacterPrice::PriceOf(int level, int potential) const {
  // Curve values of 0.5 and 0.3 make a price of 8000.
  return (levelCurve.Evaluate(level / 100.f) + potentialCurve.Evaluate(potential / 100.f)) * 10000;
}

void CharacterPrice::LogPrices() const {
  for (int level = 75; level <= 100; level += 5) {
    // Potential starts above the level, so level 75 gives five rows, 95 gives one and 100 none: 15
    // in all.
    for (int potential = level + 5; potential <= 100; potential += 5) {
      const float price = PriceOf(level, potential);
      VormDebug::Log("等级：{}  潜力:{}  价值金币：{}  大约人民币:{}", level, potential, price,
                     price * 0.1f);
    }
  }
}

}  // namespace soccer
