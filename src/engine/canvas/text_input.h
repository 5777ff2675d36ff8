#pragma once

#include <string>

#include "engine/canvas/toggle.h"

namespace engine {

class Image;
class Text;

ENGINE_ENUM(InputContent, kText, kDigits, kPassword);

// A field to type in. Editing starts with a click, Return or the first character typed while it has
// the focus, and ends with Return, Escape, Tab or the loss of the focus.
class TextInput : public Selectable, public DragHandler {
 public:
  const std::string& GetText() const { return value_; }
  void SetText(std::string_view text, Notify notify = Notify::kYes);

  void BeginEditing();
  void EndEditing();
  bool IsEditing() const { return editing_; }
  // Whether keys are meant for some field, in which case shortcuts must stay quiet. It holds to the
  // end of the frame in which Escape or Return ended the editing.
  static bool AnyEditing();

  InputContent content = InputContent::kText;
  // In characters; zero for no limit.
  int limit = 0;
  bool multiline = false;
  bool read_only = false;
  Event<const std::string&> on_change;
  Event<const std::string&> on_end_edit;
  // After `on_end_edit`, when Return ended it.
  Event<const std::string&> on_submit;
  // Characters were typed or pasted past `limit`, and dropped.
  Event<> on_overflow;
  // By default the descendants "Text", "Placeholder" and "Caret".
  Ref<Text> label, placeholder;
  Ref<Image> caret;

  void OnSubmit() override { BeginEditing(); }
  void OnSelect() override;
  void OnDeselect() override;
  bool OnMove(Direction direction) override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void HandleKeys();
  void HandleShortcuts();
  void MoveCursor(int to, bool extend);
  void ReplaceSelection(std::string_view with);
  std::u32string Accepted(std::string_view text) const;
  int CursorAt(Vec2 pixel) const;
  Rect CursorBox(int index) const;
  void Show();

  std::string value_;
  // In characters; the selection lies between the two.
  int cursor_ = 0;
  int mark_ = 0;
  bool editing_ = false;
  int began_frame_ = -1;
  float blink_start_ = 0;
};

}  // namespace engine
