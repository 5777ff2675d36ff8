#pragma once

#include <map>

#include "engine/canvas/sprite.h"
#include "engine/input/input.h"
#include "ui/toolkit/cross_platform_joy_stick.h"
#include "ui/toolkit/ui_words.h"

namespace soccer {

// The pictures of a key or pad button, at rest and held. Either may be empty.
struct ButtonSprite {
  explicit operator bool() const { return bool(sprite_normal); }

  Sprite sprite_normal;
  Sprite sprite_highlight;
};

// The store of those pictures: the sprites "key_NAME" and "pad_KIND_ACTION", and their "_on" twins.
class UIKeyBoardControllerIcon : public Component {
 public:
  static UIKeyBoardControllerIcon& Instance();

  // Empty when there is no picture.
  ButtonSprite GetSprite(EnumGamePad gamePad, int codeID) const;
  ButtonSprite GetSprite(engine::Key keyCode) const;

  void OnCreate() override;

  // By pad action.
  std::vector<ButtonSprite> sprites_ps, sprites_xbox, sprites_steam, sprites_switch;
  std::map<engine::Key, ButtonSprite> dicKeyBoardSprites;
};

// A picture that lights up while its button is held. It starts hidden.
class ElementJoystickButtonBaseItem : public Component {
 public:
  virtual void ButtonDown();
  virtual void ButtonUp();
  virtual void InitButtonImg() {}

  void DescribeFields(FieldList& fields) override;
  void OnStart() override;

  Ref<Image> image_highlight;
  // Lights up with this one.
  Ref<ElementJoystickButtonBaseItem> childButton;
  // Off: it stays as its template or its owner left it.
  bool startsHidden = true;
};

// Shows the connected pad's button or, without a pad, the key. See the include Common/KeyIcon.
class ElementJoystickButtonEXItem : public ElementJoystickButtonBaseItem {
 public:
  void SetCode(int id, engine::Key keyboard);
  void SetTextKey(std::string texKey);

  void ButtonDown() override;
  void ButtonUp() override;
  void InitButtonImg() override;
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override { InitButtonImg(); }

  int codeID = 0;
  engine::Key keyBoardCode = engine::Key::None;
  Ref<Image> img_normal, img_highlight;
  Ref<Text> text_descrip;
};

// A hint of the include Common/KeyHint. It follows the device last used, and a click on it presses
// its key.
class KeyHint : public Component {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnUpdate() override;

  engine::Key key = engine::Key::None;
  // A pad action, or -1 for none.
  int pad = -1;

 private:
  Ref<Image> picture_;
};

}  // namespace soccer
