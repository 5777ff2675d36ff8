#pragma once

#include "ui/toolkit/controls/pickers.h"

namespace soccer {

// One pitch of a pitch picker, which the user can unlock for gold.
class ElementSceneElementItem : public Component, public StadiumView {
 public:
  void Init(int id, bool islock) override;
  void SetLockTheRoom(int id, bool islock);
  void CheckNeedBuyIt(int id, bool islock);

  void DescribeFields(FieldList& fields) override;

  Ref<Object> go_lock;
  Ref<Image> image_scene;
  Ref<Button> button;
  Ref<Text> textCost;
  bool isLock = false;
};

}  // namespace soccer
