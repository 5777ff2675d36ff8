/*
 * Edits a line or a block of text in place. Each frame `OnUpdate` turns input into calls of
 * `MoveCursor` and `ReplaceSelection`, which change the value, the cursor and the mark, and then
 * `Show` writes the value to the label and puts the caret over it. Cursor and mark count
 * characters, not bytes, and are matched with the `source` of the label's glyphs, so the label
 * must show one character for each one in the value. `CursorBox` reads the label's layout and
 * therefore needs the text set first.
 */
#include "engine/canvas/text_input.h"

#include <algorithm>

#include "engine/canvas/focus.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/text/text_layout.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/machine.h"
#include "engine/scene/fields.h"

namespace engine {

ENGINE_COMPONENT(TextInput);

namespace {

constexpr float kCaretWidth = 2;
constexpr float kBlink = 1;  // seconds on and off together
constexpr float kSelectionAlpha = 0.35f;

// Shared by the fields, so that `AnyEditing` can still answer once the field that ended has lost
// the focus.
PerRuntime<int> editing_ended_frame{-1};

bool Held(Key left, Key right) {
  return Input::Instance().Held(left) || Input::Instance().Held(right);
}

// A reference that is already set wins over the name; without such a descendant the field stays
// empty.
template <class T>
void BindDescendant(Ref<T>& field, const Object& root, std::string_view name) {
  if (const Ref<Object> found = root.FindDeep(name); found && !field)
    field = found->GetComponent<T>();
}

}  // namespace

void TextInput::DescribeFields(FieldList& fields) {
  Selectable::DescribeFields(fields);
  ENGINE_OPTIONAL_FIELDS(fields, value_, content, limit, multiline, read_only, caret);
  fields.Add("input_label", label, false);
  fields.Add("placeholder_label", placeholder, false);
}

void TextInput::OnCreate() {
  Selectable::OnCreate();
  BindDescendant(label, GetObject(), "Text");
  BindDescendant(placeholder, GetObject(), "Placeholder");
  BindDescendant(caret, GetObject(), "Caret");
  // With markup on, typed tags would vanish from the label and the cursor would no longer match
  // the glyphs.
  label->style.markup = false;
  // Shrinking or cutting would take glyphs away or change their size, and `CursorBox` relies on
  // both.
  label->style.overflow = true;
  label->style.wrap = multiline;
  if (multiline) label->style.align = Align::kTopLeft;
  if (multiline && placeholder) placeholder->style.align = Align::kTopLeft;
  Show();
}

bool TextInput::AnyEditing() {
  const Ref<TextInput> field = Focus::Instance().Selected().As<TextInput>();
  // Typed text counts even before `OnUpdate` has begun the editing, so the first character does
  // not also act as a shortcut.
  return *editing_ended_frame == Time().Frame() ||
         (field && field->IsRunning() &&
          (field->editing_ || !Input::Instance().TypedText().empty()));
}

// Digits lose everything else, line breaks included: "1 2a" becomes "12".
std::u32string TextInput::Accepted(std::string_view text) const {
  std::u32string accepted = DecodeUtf8(text);
  std::erase_if(accepted, [this](char32_t c) {
    if (content == InputContent::kDigits) return c < '0' || c > '9';
    return c < ' ' && !(multiline && c == '\n');
  });
  return accepted;
}

void TextInput::SetText(std::string_view text, Notify notify) {
  std::u32string accepted = Accepted(text);
  const bool overflows = limit > 0 && std::ssize(accepted) > limit;
  if (overflows) accepted.resize(limit);
  const bool changed = std::exchange(value_, EncodeUtf8(accepted)) != EncodeUtf8(accepted);
  // Setting the same text again leaves the cursor and the selection where they are.
  if (changed) cursor_ = mark_ = static_cast<int>(accepted.size());
  Show();
  // Handlers get a copy, because one of them may set the text again while the others still read
  // theirs.
  if (changed && notify == Notify::kYes) on_change(std::string(value_));
  if (overflows && notify == Notify::kYes) on_overflow();
}

void TextInput::BeginEditing() {
  if (editing_ || !IsInteractable()) return;
  Select();
  editing_ = true;
  // Keeps the Return that began the editing from ending it in the same frame; see `HandleKeys`.
  began_frame_ = Time().Frame();
  MoveCursor(CharacterCount(value_), false);
}

void TextInput::EndEditing() {
  // Clearing the flag first makes a nested call do nothing, as when a handler of `on_end_edit`
  // moves the focus and `OnDeselect` calls this again.
  if (!std::exchange(editing_, false)) return;
  *editing_ended_frame = Time().Frame();
  Show();
  on_end_edit(std::string(value_));
}

void TextInput::OnSelect() { Input::Instance().SetTextEntryActive(true); }

void TextInput::OnDeselect() {
  Input::Instance().SetTextEntryActive(false);
  EndEditing();
}

void TextInput::OnDisable() {
  editing_ = false;  // A window that closes has not asked for its text.
  Selectable::OnDisable();
}

bool TextInput::OnMove(Direction direction) {
  return editing_ && Input::Instance().LastDevice() != InputDevice::kPad &&
         (direction == Direction::kLeft || direction == Direction::kRight);
}

void TextInput::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  BeginEditing();
  // Must follow `BeginEditing`, which puts the cursor at the end of the text.
  if (editing_) MoveCursor(CursorAt(event.position), false);
}

void TextInput::OnDrag(const PointerEvent& event) {
  if (editing_) MoveCursor(CursorAt(event.position), true);
}

void TextInput::OnUpdate() {
  const Input& input = Input::Instance();
  const bool typed =
      !input.TypedText().empty() || !input.Composition().empty() || input.Typed(Key::Backspace);
  // Begins before the input is applied, so the character that starts the editing is inserted too,
  // and a Backspace already deletes the last character.
  if (typed && Focus::Instance().TakesConfirm(*this)) BeginEditing();
  if (!editing_) return;
  if (Held(Key::LeftControl, Key::RightControl)) HandleShortcuts();
  if (!input.TypedText().empty()) ReplaceSelection(input.TypedText());
  // While an input method is composing, the keys are its own.
  if (input.Composition().empty()) HandleKeys();
  // Handlers called above may have destroyed this field.
  if (Alive()) Show();
}

void TextInput::HandleKeys() {
  const Input& input = Input::Instance();
  const bool shift = Held(Key::LeftShift, Key::RightShift);
  if (input.Typed(Key::LeftArrow)) MoveCursor(cursor_ - 1, shift);
  if (input.Typed(Key::RightArrow)) MoveCursor(cursor_ + 1, shift);
  if (input.Typed(Key::Home)) MoveCursor(0, shift);
  if (input.Typed(Key::End)) MoveCursor(CharacterCount(value_), shift);
  if (input.Typed(Key::Backspace) || input.Typed(Key::Delete)) {
    // With nothing selected, the neighbouring character is selected and then replaced by nothing.
    // At either end of the text the clamp leaves the selection empty and nothing is deleted.
    if (cursor_ == mark_) MoveCursor(cursor_ + (input.Typed(Key::Delete) ? 1 : -1), true);
    ReplaceSelection("");
  }
  // Escape keeps what was typed and only skips `on_submit`.
  if (input.Pressed(Key::Escape) || input.Pressed(PadButton::kEast)) return EndEditing();
  if (began_frame_ == Time().Frame() ||
      !(input.Pressed(Key::Return) || input.Pressed(Key::KeypadEnter)))
    return;
  if (multiline) return ReplaceSelection("\n");
  EndEditing();
  on_submit(std::string(value_));
}

void TextInput::HandleShortcuts() {
  const Input& input = Input::Instance();
  if (input.Pressed(Key::A)) std::tie(mark_, cursor_) = std::pair(0, CharacterCount(value_));
  if (input.Typed(Key::V)) ReplaceSelection(Machine::Current().Clipboard());
  const bool copies = input.Pressed(Key::C) || input.Pressed(Key::X);
  // A password can be neither copied nor cut, but pasting into it works.
  if (!copies || cursor_ == mark_ || content == InputContent::kPassword) return;
  Machine::Current().SetClipboard(
      Substring(value_, std::min(cursor_, mark_), std::abs(cursor_ - mark_)));
  if (input.Pressed(Key::X)) ReplaceSelection("");
}

void TextInput::MoveCursor(int to, bool extend) {
  cursor_ = Clamp(to, 0, CharacterCount(value_));
  if (!extend) mark_ = cursor_;
  // Restarts the blinking, so the caret is lit right after each move.
  blink_start_ = Time().UnscaledNow();
}

void TextInput::ReplaceSelection(std::string_view with) {
  if (read_only) return;
  std::u32string text = DecodeUtf8(value_);
  const int first = std::min(cursor_, mark_);
  text.erase(first, std::abs(cursor_ - mark_));
  std::u32string added = Accepted(with);
  const size_t offered = added.size();
  // The limit counts what remains after the selection is gone: with a limit of 5 and two of
  // "abcde" selected, pasting "xyz" inserts "xy" and raises `on_overflow`. Characters that
  // `Accepted` refuses do not count as overflow.
  if (limit > 0) added = added.substr(0, std::max<ptrdiff_t>(0, limit - std::ssize(text)));
  const std::string before = std::exchange(value_, EncodeUtf8(text.insert(first, added)));
  MoveCursor(first + static_cast<int>(added.size()), false);
  if (value_ != before) on_change(std::string(value_));
  if (added.size() < offered) on_overflow();
}

// In the label's local space.
Rect TextInput::CursorBox(int index) const {
  const float size = label->style.size;
  // Stands in for a glyph while the text is empty: centred in one line, or about where the first
  // of several lines has its boxes, (1.35 - 1) / 2 of the size below the top.
  const float top = multiline ? -size * 0.17f : (size - label->GetRect().Height()) / 2;
  Rect box{{0, top - size}, {0, top}};
  for (const PlacedGlyph& glyph : label->Layout().glyphs) {
    if (glyph.source > index) break;
    const float x = glyph.source == index ? glyph.box.min.x : glyph.box.max.x;
    box = {{x, glyph.box.min.y}, {x, glyph.box.max.y}};
    // The layout makes no line after a final '\n', so the cursor's place there is worked out; a
    // glyph that does follow replaces it.
    if (glyph.source < index && glyph.code == '\n') {
      const float drop = size * 1.35f;
      box = {{0, box.min.y - drop}, {0, box.max.y - drop}};
    }
  }
  return {box.min + label->Origin() - Vec2(0, 2), box.max + label->Origin() + Vec2(kCaretWidth, 2)};
}

int TextInput::CursorAt(Vec2 pixel) const {
  const Vec2 point = label->GetRect().ScreenToLocal(pixel);
  const auto cost = [&](int index) {
    // Height weighs a hundredfold, so the nearest line wins before the nearest column.
    const Vec2 off = glm::abs(CursorBox(index).Center() - point);
    return off.x + off.y * 100;
  };
  int best = 0;
  for (int index = 1, count = CharacterCount(value_); index <= count; ++index) {
    if (cost(index) < cost(best)) best = index;
  }
  return best;
}

void TextInput::Show() {
  if (!label) return;
  // Text still being composed is only shown at the cursor; it is not part of the value yet.
  const std::u32string composing = editing_ ? DecodeUtf8(Input::Instance().Composition()) : U"";
  std::u32string shown = DecodeUtf8(value_).insert(editing_ ? cursor_ : 0, composing);
  if (content == InputContent::kPassword) shown.assign(shown.size(), U'•');
  label->SetText(EncodeUtf8(shown));
  if (placeholder) placeholder->SetEnabled(shown.empty());
  LayoutRect& rect = label->GetRect();
  if (caret) caret->SetEnabled(editing_);
  if (!editing_ || !caret) return rect.SetAnchoredPosition(Vec2(0));

  // The label slides under its clipping parent to keep the cursor in view.
  Rect box = CursorBox(cursor_ + static_cast<int>(composing.size()));
  const Rect room = rect.LocalRect();
  // If the cursor ends at 130 in a room of 100, the label moves by -30; a text that fits stays at
  // 0.
  rect.SetAnchoredPosition({std::min(0.f, room.max.x - box.max.x),
                            multiline ? std::max(0.f, room.min.y - box.min.y) : 0});
  if (cursor_ != mark_) {
    const Rect other = CursorBox(mark_);
    // The caret image doubles as the selection: one rectangle around both ends, even across
    // several lines.
    box = {glm::min(box.min, other.min), glm::max(box.max, other.max)};
  }
  const bool lit = Repeat(Time().UnscaledNow() - blink_start_, kBlink) < kBlink / 2;
  caret->SetAlpha(cursor_ != mark_ ? kSelectionAlpha : lit ? 1 : 0);
  // Read after the label has slid, so that the caret moves with it.
  const Vec2 shift = label->GetObject().LocalPosition();
  caret->GetRect().Place({box.min + shift, box.max + shift});
}

}  // namespace engine
