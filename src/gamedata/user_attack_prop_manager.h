#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "gamedata/table_rows.h"
#include "proto/enums.pb.h"

namespace protobuf {
class UserAttackPropLevel;
}

namespace soccer {

// The user's level of each attack prop, as a row of the upgrade table, and which owned record holds
// each stackable item.
class UserAttackPropManager {
 public:
  using PropType = protobuf::ENUM_ATTACK_PROP_TYPE;

  // Throws for a level that the table lacks.
  void SetAttackProp(const protobuf::UserAttackPropLevel& levels);
  bool CanUpdate(PropType propType) const { return GetNextAttackProp(propType) != nullptr; }
  // Moves one level, if the table has it.
  void UpdateAttackProp(PropType propType, bool downGrade = false);

  const PropUpdatePack& GetAttackProp(PropType propType) const;
  const PropUpdatePack& GetAttackProp(int propId) const;
  // Null at the top level.
  const PropUpdatePack* GetNextAttackProp(PropType propType) const;
  // Throws when the table has no such row.
  static const PropUpdatePack& GetPropUpdatePack(const std::string& proptype, int level);
  // The row of one prop at the level that `levels` gives it, as for a bot.
  static const PropUpdatePack& GetPropUpdatePack(PropType propType,
                                                 const protobuf::UserAttackPropLevel& levels);

  // The prop that a catalogue id stands for; logs and gives NONE for any other item.
  static PropType GetEnumValueFromPropId(int propId);

  void SetPrimaryId(int propId, uint64_t primaryId) { dictPropIdToPrimaryId[propId] = primaryId; }
  // The owned record of a catalogue item, or 0.
  uint64_t GetPrimaryIdFromPropId(int propId) const;
  void ForgetPrimaryIds() { dictPropIdToPrimaryId.clear(); }

 private:
  std::map<PropType, PropUpdatePack> dictMyAttackProp;
  std::map<int, uint64_t> dictPropIdToPrimaryId;
};

}  // namespace soccer
