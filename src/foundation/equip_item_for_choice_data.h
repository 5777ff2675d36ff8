#pragma once

#include <string>

#include "proto/items.pb.h"

namespace soccer {

// One piece of equipment in a list to choose from.
struct EquipItemForChoiceData {
  std::string itemNameKey;
  int id = 0;
  protobuf::Equipment::Enum_ShopPropType itemType{};
};

}  // namespace soccer
