/*
 * Keeps a copy of one upgrade-table row for each of five attack props and finds the rows one level
 * up or down. A level message picks the rows through a scan of the shop table by prop name and
 * level; a catalogue id is first turned into the prop's enum value. SetAttackProp has to run
 * before the getters and UpdateAttackProp, which throw std::out_of_range for a prop without an
 * entry. A separate map leads from catalogue ids to owned records and doesn't depend on the rows.
 */
#include "gamedata/user_attack_prop_manager.h"

#include "foundation/vorm_debug.h"
#include "gamedata/const_value.h"
#include "gamedata/shop_datas.h"

namespace soccer {
namespace {

// Of two rows for one level, the later counts.
const PropUpdatePack* FindRow(const std::string& proptype, int level) {
  const PropUpdatePack* found = nullptr;
  for (const auto& [id, row] : ShopDatas::DictPropUpdatePack()) {
    if (row.proptype == proptype && row.level == level) found = &row;
  }
  return found;
}

int LevelOf(protobuf::ENUM_ATTACK_PROP_TYPE propType, const protobuf::UserAttackPropLevel& levels) {
  switch (propType) {
    case protobuf::SHIELD:
      return levels.shieldlv();
    case protobuf::BANANA:
      return levels.bananalv();
    case protobuf::THUNDER:
      return levels.thunderlv();
    case protobuf::POISON:
      return levels.posionlv();
    case protobuf::ICE_DOOR:
      return levels.icedoorlv();
    case protobuf::NONE:
      break;
  }
  // NONE ends up at level 0, so GetPropUpdatePack then looks for a level 0 row named NONE.
  return 0;
}

}  // namespace

void UserAttackPropManager::SetAttackProp(const protobuf::UserAttackPropLevel& levels) {
  for (const PropType type : {protobuf::SHIELD, protobuf::BANANA, protobuf::THUNDER,
                              protobuf::POISON, protobuf::ICE_DOOR}) {
    // The row is stored first because CanUpdate reads it back from the map.
    const PropUpdatePack& row = dictMyAttackProp[type] = GetPropUpdatePack(type, levels);
    VormDebug::Log("{} level:{} canUpdate:{}", row.proptype, row.level, CanUpdate(type));
  }
}

void UserAttackPropManager::UpdateAttackProp(PropType propType, bool downGrade) {
  PropUpdatePack& current = dictMyAttackProp.at(propType);
  // From level 3 this looks for level 4, or level 2 on a downgrade; without such a row the current
  // one stays.
  const PropUpdatePack* target = FindRow(current.proptype, current.level + (downGrade ? -1 : 1));
  if (!target) return VormDebug::LogError("等级达上限或不可再降级");
  current = *target;
}

const PropUpdatePack& UserAttackPropManager::GetAttackProp(PropType propType) const {
  return dictMyAttackProp.at(propType);
}

const PropUpdatePack& UserAttackPropManager::GetAttackProp(int propId) const {
  // An id that is no attack prop becomes NONE, which has no entry in the map, so the lookup
  // throws.
  return GetAttackProp(GetEnumValueFromPropId(propId));
}

const PropUpdatePack* UserAttackPropManager::GetNextAttackProp(PropType propType) const {
  const PropUpdatePack& current = GetAttackProp(propType);
  return FindRow(current.proptype, current.level + 1);
}

const PropUpdatePack& UserAttackPropManager::GetPropUpdatePack(const std::string& proptype,
                                                               int level) {
  if (const PropUpdatePack* row = FindRow(proptype, level)) return *row;
  throw std::out_of_range(fmt::format("The prop {} has no level {}", proptype, level));
}

const PropUpdatePack& UserAttackPropManager::GetPropUpdatePack(
    PropType propType, const protobuf::UserAttackPropLevel& levels) {
  // The enum's name has to match the table's proptype text: SHIELD with a shieldlv of 2 needs a
  // row "SHIELD" at level 2.
  return GetPropUpdatePack(protobuf::ENUM_ATTACK_PROP_TYPE_Name(propType),
                           LevelOf(propType, levels));
}

UserAttackPropManager::PropType UserAttackPropManager::GetEnumValueFromPropId(int propId) {
  const ConstValue& ids = ConstValue::Instance();
  if (propId == ids.itemBananaID) return protobuf::BANANA;
  if (propId == ids.itemIceDoorID) return protobuf::ICE_DOOR;
  if (propId == ids.itemPosionID) return protobuf::POISON;
  if (propId == ids.itemShieldID) return protobuf::SHIELD;
  if (propId == ids.itemThunderID) return protobuf::THUNDER;
  VormDebug::LogError("请在构造函数中添加这个道具ID:{}", propId);
  return protobuf::NONE;
}

uint64_t UserAttackPropManager::GetPrimaryIdFromPropId(int propId) const {
  const auto found = dictPropIdToPrimaryId.find(propId);
  return found == dictPropIdToPrimaryId.end() ? 0 : found->second;
}

}  // namespace soccer
