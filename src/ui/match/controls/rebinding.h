#pragma once

#include "engine/input/input.h"
#include "ui/toolkit/controls/steam_controls.h"

namespace soccer {

class ElementJoystickButtonBaseItem;

// What the two kinds of rebinding row share. While a row listens, all windows are told to freeze
// their return button. A click starts the listening too.
class RebindingRow : public HightLightBase, public engine::ClickHandler {
 public:
  // The binding is saved under the head followed by the index.
  void SetIndexButton(std::string head, int index);
  void SetUpdateInfoState();
  void FinishChange();

  void OnPointerClick(const PointerEvent& event) override;
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnUpdate() override;

  Ref<Object> go_update;  // the prompt: a control, which holds the focus meanwhile
  Ref<Image> imgBG;
  Color colorOldBG;
  int indexButton = 0;
  bool isInChange = false;
  std::string keyHead = "keyboard";

 protected:
  virtual bool IsConfirmed() const = 0;
  virtual void BeginListening() = 0;
  virtual void Listen() = 0;
  virtual void ShowBinding() = 0;
  void Save(int code) const;

 private:
  int listeningSince_ = 0;  // a frame
};

// A row of the keyboard page: the include Match/KeyRow.
class HightlightControllerButton : public RebindingRow {
 public:
  // Shows and saves it.
  void SetCurrentKeyCode(engine::Key code);
  void SetLastKeyCode(engine::Key code) { lastKeyCode = code; }

  void DescribeFields(FieldList& fields) override;

  Ref<Image> img_button;
  engine::Key currentKeyCode = engine::Key::None;
  engine::Key lastKeyCode = engine::Key::None;

 private:
  bool IsConfirmed() const override;
  void BeginListening() override;
  void Listen() override;
  void ShowBinding() override;
};

// A row of the gamepad page: the include Match/PadRow.
class HightlightJoyStickControllerButton : public RebindingRow {
 public:
  using Pictures = std::vector<Ref<ElementJoystickButtonBaseItem>>;

  // The page's pictures of the pad's buttons, by action. Only an action with one can be bound.
  void SetHomePageController(Pictures arrayButton) { pictures_ = std::move(arrayButton); }
  bool CheckCanChangeButton(int actionId) const;
  // Shows and saves it, if it can be bound.
  void SetCurrentKeyCode(int code);

  void DescribeFields(FieldList& fields) override;

  Ref<Text> text_DesKey;
  Ref<Object> go_buttonImg;  // a copy of the page's picture
  int currentKeyCode = 0;
  int lastKeyCode = 0;

 private:
  bool IsConfirmed() const override { return PadConfirmed(); }
  void BeginListening() override;
  void Listen() override;
  void ShowBinding() override;

  Pictures pictures_;
  Ref<Object> pictureSlot_;
};

// A settings row that holds the focus and works its controls, all optional, with left and right:
// <Control component="HightlightGroup" style="focus-row">. Give those `navigation="none"`.
class HightlightGroup : public HightLightBase {
 public:
  bool OnMove(engine::Direction direction) override;
  void OnSubmit() override;
  void DescribeFields(FieldList& fields) override;
  void OnUpdate() override;

  Ref<Slider> slider;
  Ref<Button> buttonLeft, buttonRight;
  Ref<Toggle> toggleLeft, toggleRight;
  std::vector<Ref<Toggle>> toggleList;

 private:
  void Step(int way);
  void StepToggleList(int way);

  int heldFrames_ = 0;
};

}  // namespace soccer
