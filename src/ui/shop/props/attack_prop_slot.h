#pragma once

#include "engine/canvas/sprite.h"
#include "ui/toolkit/controls/steam_items.h"

namespace soccer {

// Empty for an item that is not an attack prop.
Sprite AttackPropSprite(int propId);
// As many as the user owns and may take into a match.
int CarriedAmount(int propId);

// A button that shows an attack prop with its count, or a plus when it is empty.
class ElementAttackPropItemItem : public ElementElementBaseForSteamItem {
 public:
  static constexpr char kTemplate[] = "NotToBundle/UI/Elements/UIAttackProp";

  void SetPropIdAndAmount(int id, int num);
  int GetPropId() const { return propId; }
  int GetPropNum() const { return propNum; }
  void ActiveLock() { imageLock->SetActive(true); }
  void UnActiveLock() { imageLock->SetActive(false); }
  void ActiveSelected() { transformSelected->SetActive(true); }
  void UnActiveSelected() { transformSelected->SetActive(false); }

  void DescribeFields(FieldList& fields) override;

  Ref<Text> amount;
  Ref<Image> propIcon;
  Ref<Object> imageLock, transformSelected;
  int propId = 0;
  int propNum = 0;
};

}  // namespace soccer
