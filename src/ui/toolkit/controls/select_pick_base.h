#pragma once

#include "foundation/windows/window_args.h"
#include "ui/toolkit/controls/steam_controls.h"

namespace soccer {

// A carousel: a ring of choices, of which three recycled items show the present one and its
// neighbours. Its template is the include Common/Picker.
class SelectPickBase : public HightLightBase, public engine::DragHandler {
 public:
  // Builds the ring and raises the change event. Throws for an index outside the list.
  virtual void InitAllItems(std::vector<WindowArg> choices, int currentChoice);
  template <class T>
  void InitAllItems(const std::vector<T>& choices, int currentChoice) {
    InitAllItems(std::vector<WindowArg>(choices.begin(), choices.end()), currentChoice);
  }
  void SetCurrentChoice(int currentChoice, bool isCallBackChoiceChange);
  // Adds a listener, which is given the datum and its index.
  void SetCallBackChoiceChange(Action<const WindowArg&, int> evetnChoiceChange);
  int GetCurrentItemIndex() const { return i_currentChoice; }
  // Empty without a list.
  WindowArg GetCurrentItemDate() const;
  Ref<Object> GetCenterItem() const { return go_SampleItem; }
  // Shows only the middle item, which the arrows then change at once.
  void DisableDrag();

  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  // Left and right belong to the ring.
  bool OnMove(engine::Direction direction) override;
  void DescribeFields(FieldList& fields) override;
  void OnUpdate() override;

  // The item now in the middle, and those beside it.
  Ref<Object> go_SampleItem, go_LeftItem, go_RightItem;
  Ref<Button> buttonLeft, buttonRight;
  // How strongly side texts fade with their scale.
  float f_alphaRate = 0.7f;
  // From the middle to each side.
  float f_deltaPosX = 50;
  float f_littleSize = 0.5f;
  bool isCanDrag = true;
  int i_currentChoice = 0;
  std::vector<WindowArg> datas;
  float fcenterX = 0;
  // Units a frame.
  float fdragSpeed = 0;
  float fminSpeedX = 3;
  // A release faster than this many pixels a frame flings.
  float fminMoveDelta = 60;
  // A coasting item stops within this of the middle.
  float fstopDelta = 5;
  Event<const WindowArg&, int> onCallEventChoiceChange;

 protected:
  // Draws a datum on an item.
  virtual void InitItem(Object& go, const WindowArg& itemData) = 0;
  // Fades the three items, given the middle one's scale.
  virtual void OnCallBackScale(float centerScallRate) = 0;
  // Places the side items, and turns the ring, by where the middle item is.
  virtual void UpdateMove(float currentCenterPos);

 private:
  // `side` is -1 for left and 1 for right throughout.
  int IndexAt(int side) const;
  Ref<Object>& ItemAt(int side) {
    return side < 0 ? go_LeftItem : side > 0 ? go_RightItem : go_SampleItem;
  }
  void NameItems();
  void Bring(int side);
  void Turn(int side);
  void SlideOut(int side, float seconds);
  void SlideHome(float seconds);
  void Coast();
  void StepByAxis();
  void Announce();

  engine::Tween slide_;
  int held_frames_ = 0;
};

}  // namespace soccer
