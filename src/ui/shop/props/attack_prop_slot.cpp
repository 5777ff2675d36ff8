/*
 * Turns an attack prop's id into its icon and into the number that may be carried, and fills the
 * slot buttons that show both. A slot stores the id and the number it is given, and shows a plus
 * without a count when either of them is not positive.
 */
#include "ui/shop/props/attack_prop_slot.h"

#include "gamedata/const_value.h"
#include "gamedata/user_global_info.h"
#include "ui/toolkit/ui.h"

namespace soccer {

ENGINE_COMPONENT(ElementAttackPropItemItem);

Sprite AttackPropSprite(int propId) {
  const ConstValue& ids = ConstValue::Instance();
  const std::pair<int, const char*> sprites[] = {{ids.itemBananaID, "PropAttack_Banana"},
                                                 {ids.itemPosionID, "PropAttack_Poison"},
                                                 {ids.itemShieldID, "PropAttack_Shield"},
                                                 {ids.itemIceDoorID, "PropAttack_IceDoor"},
                                                 {ids.itemThunderID, "PropAttack_Thunder"}};
  for (const auto& [id, name] : sprites) {
    if (id == propId) return Sprite::Named(name);
  }
  return {};
}

// The carrying limit is looked up only for a prop that is owned, so an id of 0 gives 0 without a
// lookup. Owning 7 with a limit of 5 gives 5.
int CarriedAmount(int propId) {
  const UserGlobalInfo& profile = UserGlobalInfo::Instance();
  const int owned = propId > 0 ? profile.GetAttackPropNumFromPropId(propId) : 0;
  return owned > 0
             ? std::min(owned,
                        profile.userAttackPropManager.GetAttackProp(propId).carryingupperlimit)
             : 0;
}

void ElementAttackPropItemItem::DescribeFields(FieldList& fields) {
  ElementElementBaseForSteamItem::DescribeFields(fields);
  ENGINE_FIELDS(fields, amount, propIcon, imageLock, transformSelected);
}

void ElementAttackPropItemItem::SetPropIdAndAmount(int id, int num) {
  propId = id;
  propNum = num;
  const bool filled = id > 0 && num > 0;
  // An id that has no sprite leaves the earlier icon in place.
  if (const Sprite icon = filled ? AttackPropSprite(id) : Sprite::Named("PropAttack_Add"))
    propIcon->sprite = icon;
  amount->SetText(filled ? std::to_string(num) : "");
  amount->GetObject().Parent()->SetActive(filled);
}

}  // namespace soccer
