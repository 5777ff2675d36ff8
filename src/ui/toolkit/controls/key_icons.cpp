/*
 * Finds the pictures for keys and pad buttons and shows them on hints and on-screen items. One
 * store, spawned on first use, loads all the sprites by name and answers lookups by key or by pad
 * kind and action. ElementJoystickButtonEXItem picks its pictures when created or given a new
 * code, and its owner lights it through ButtonDown and ButtonUp. KeyHint instead chooses its
 * picture and reads the button anew on each update.
 */
#include "ui/toolkit/controls/key_icons.h"

#include "engine/scene/scene.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

using engine::Input;
using engine::Key;

ButtonSprite Named(const std::string& name) {
  return {Sprite::Find(name), Sprite::Find(name + "_on")};
}

// The place in the vector is the action's number, so an action without a picture still takes up an
// empty entry.
std::vector<ButtonSprite> PadSet(std::string_view kind) {
  std::vector<ButtonSprite> set;
  for (int action = 0; action < PadAction::kCount; ++action)
    set.push_back(Named(fmt::format("pad_{}_{}", kind, action)));
  return set;
}

ButtonSprite PadPictures(int action) {
  return UIKeyBoardControllerIcon::Instance().GetSprite(CrossPlatformJoyStick::GetGamePadType(),
                                                        action);
}

ButtonSprite KeyPictures(Key key) {
  // None is a normal setting, so it is answered here and does not reach the lookup that logs an
  // error.
  return key == Key::None ? ButtonSprite() : UIKeyBoardControllerIcon::Instance().GetSprite(key);
}

}  // namespace

ENGINE_COMPONENT(UIKeyBoardControllerIcon);
ENGINE_COMPONENT(ElementJoystickButtonBaseItem);
ENGINE_COMPONENT(ElementJoystickButtonEXItem);
ENGINE_COMPONENT(KeyHint);

UIKeyBoardControllerIcon& UIKeyBoardControllerIcon::Instance() {
  // Relies on OnCreate of the spawned object to fill the slot before it is read below.
  if (!engine::InstanceSlot<UIKeyBoardControllerIcon>())
    engine::Spawn("NotToBundle/UI/Common/UIKeyBoardControllerIcon");
  return *engine::InstanceSlot<UIKeyBoardControllerIcon>();
}

void UIKeyBoardControllerIcon::OnCreate() {
  engine::InstanceSlot<UIKeyBoardControllerIcon>() = this;
  GetObject().KeepAcrossScenes();
  sprites_ps = PadSet("ps");
  sprites_xbox = PadSet("xbox");
  sprites_steam = PadSet("steam");
  sprites_switch = PadSet("switch");
  for (const Key key : engine::EnumValues<Key>()) {
    // Keys without a resting picture are left out, so a later lookup of one logs an error and
    // returns an empty pair.
    if (const ButtonSprite pictures = Named("key_" + EnumName(key)))
      dicKeyBoardSprites.emplace(key, pictures);
  }
}

ButtonSprite UIKeyBoardControllerIcon::GetSprite(EnumGamePad gamePad, int codeID) const {
  // Any kind of pad not named here gets the steam set.
  const std::vector<ButtonSprite>& set = gamePad == EnumGamePad::playstation      ? sprites_ps
                                         : gamePad == EnumGamePad::xbox           ? sprites_xbox
                                         : gamePad == EnumGamePad::Nintendoswitch ? sprites_switch
                                                                                  : sprites_steam;
  return codeID >= 0 && codeID < std::ssize(set) ? set[codeID] : ButtonSprite();
}

ButtonSprite UIKeyBoardControllerIcon::GetSprite(Key keyCode) const {
  if (const auto found = dicKeyBoardSprites.find(keyCode); found != dicKeyBoardSprites.end())
    return found->second;
  VormDebug::LogError("错误,没有这个键盘按钮图片:{}", EnumName(keyCode));
  return {};
}

void ElementJoystickButtonBaseItem::DescribeFields(FieldList& fields) {
  ENGINE_OPTIONAL_FIELDS(fields, image_highlight, childButton, startsHidden);
}

void ElementJoystickButtonBaseItem::OnStart() {
  if (startsHidden) GetObject().SetActive(false);
}

void ElementJoystickButtonBaseItem::ButtonDown() {
  if (image_highlight) image_highlight->SetAlpha(1);
  // The call runs down the whole chain of children, so the chain must not lead back to itself.
  if (childButton) childButton->ButtonDown();
}

void ElementJoystickButtonBaseItem::ButtonUp() {
  if (image_highlight) image_highlight->SetAlpha(0);
  if (childButton) childButton->ButtonUp();
}

void ElementJoystickButtonEXItem::DescribeFields(FieldList& fields) {
  ElementJoystickButtonBaseItem::DescribeFields(fields);
  ENGINE_FIELDS(fields, codeID, keyBoardCode, img_normal, img_highlight);
  ENGINE_OPTIONAL_FIELDS(fields, text_descrip);
}

void ElementJoystickButtonEXItem::SetCode(int id, Key keyboard) {
  codeID = id;
  keyBoardCode = keyboard;
  // The pictures are not followed afterwards: if a pad is connected or removed later,
  // InitButtonImg has to be called again.
  InitButtonImg();
}

void ElementJoystickButtonEXItem::SetTextKey(std::string texKey) {
  text_descrip->SetKey(std::move(texKey));
}

void ElementJoystickButtonEXItem::InitButtonImg() {
  const ButtonSprite pictures = CrossPlatformJoyStick::GetJoystickCount() > 0
                                    ? PadPictures(codeID)
                                    : KeyPictures(keyBoardCode);
  // A missing picture leaves the image with the sprite it already has.
  if (pictures.sprite_normal) img_normal->sprite = pictures.sprite_normal;
  if (pictures.sprite_highlight) img_highlight->sprite = pictures.sprite_highlight;
}

void ElementJoystickButtonEXItem::ButtonDown() {
  img_highlight->SetAlpha(1);
  ElementJoystickButtonBaseItem::ButtonDown();
}

void ElementJoystickButtonEXItem::ButtonUp() {
  img_highlight->SetAlpha(0);
  ElementJoystickButtonBaseItem::ButtonUp();
}

void KeyHint::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, key, pad); }

void KeyHint::OnCreate() {
  // Leaves picture_ null, which is what OnUpdate tests.
  if (!IsDesktopEdition()) return GetObject().SetActive(false);
  picture_ = GetObject().Find("Picture")->GetComponent<Image>();
  GetObject().GetComponent<Button>()->on_click.Add(this, [this] {
    // Press and release are fed together, so a click never leaves the key held.
    Input::Instance().FeedKey(key, true);
    Input::Instance().FeedKey(key, false);
  });
  // Sets the right picture at once, without waiting for the first update.
  OnUpdate();
}

void KeyHint::OnUpdate() {
  if (!picture_) return;
  const Input& input = Input::Instance();
  // With pad 2 and a key, the pad's picture shows only while the pad was the last device used.
  // With pad 2 and no key it shows whenever a pad is connected, and with pad -1 the key's always
  // does.
  const bool by_pad = pad >= 0 && input.PadConnected() &&
                      (input.LastDevice() == engine::InputDevice::kPad || key == Key::None);
  const ButtonSprite pictures = by_pad ? PadPictures(pad) : KeyPictures(key);
  const bool held = by_pad ? CrossPlatformJoyStick::GetButtonStay(pad) : input.Held(key);
  // Unlike InitButtonImg, this also assigns an empty sprite, so no picture of the other device
  // stays behind.
  picture_->sprite = held ? pictures.sprite_highlight : pictures.sprite_normal;
}

}  // namespace soccer
