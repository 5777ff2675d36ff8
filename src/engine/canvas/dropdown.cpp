/*
 * Keeps a chosen index into a list of texts and shows the choice on a label. Open builds the list
 * afresh as an object under the canvas, with a full-size button behind it that closes it, and
 * Close destroys it again. A click on a row closes the list first and then goes through SetValue,
 * which clamps the index, refreshes the label and raises on_change. One OpenList, shared by the
 * dropdowns, records whose list is open.
 */
#include "engine/canvas/dropdown.h"

#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/scene/fields.h"

namespace engine {

ENGINE_COMPONENT(Dropdown);

namespace {

struct OpenList {
  Ref<Dropdown> owner;
  int closed_frame = -1;
};

constexpr float kGap = 6;  // between the field and its list

}  // namespace

void Dropdown::DescribeFields(FieldList& fields) {
  Selectable::DescribeFields(fields);
  ENGINE_OPTIONAL_FIELDS(fields, options_, value_, list_template);
  fields.Add("choice_label", label, false);
}

void Dropdown::OnCreate() {
  Selectable::OnCreate();
  if (!label) label = GetObject().Find("Text")->GetComponent<Text>();
  if (!list_template) list_template = GetObject().Find("List");
  ShowChoice();
}

void Dropdown::SetOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  SetValue(value_, Notify::kNo);
}

void Dropdown::SetValue(int index, Notify notify) {
  // The lower bound is applied last, so with no options the index is 0 rather than -1. With three
  // options, 7 becomes 2.
  index = std::max(0, std::min(index, static_cast<int>(options_.size()) - 1));
  const bool changed = std::exchange(value_, index) != index;
  ShowChoice();
  if (changed && notify == Notify::kYes) on_change(index);
}

void Dropdown::ShowChoice() {
  if (label) label->SetText(options_.empty() ? "" : options_.at(value_));
}

bool Dropdown::AnyOpen() {
  return Single<OpenList>().owner || Single<OpenList>().closed_frame == Time().Frame();
}

void Dropdown::Open() {
  if (IsOpen() || options_.empty()) return;
  Object& root = GetObject().GetComponentInParent<Canvas>()->GetObject();
  list_ = Object::Create("Dropdown list", root);
  RectOf(list_)->Fill();
  const Ref<Button> outside = list_->AddComponent<Button>();
  outside->navigation = Navigation::kNone;
  outside->on_click.Add(this, &Dropdown::Close);
  Single<OpenList>().owner = this;

  const Ref<Object> panel = Instantiate(list_template, list_);
  panel->SetActive(true);
  const Ref<Object> sample = panel->FindDeep("Item");
  const Ref<Object> rows = sample->Parent();
  for (int i = 0; i < std::ssize(options_); ++i) {
    const Ref<Button> item = Instantiate(sample, rows)->GetComponent<Button>();
    item->GetObject().GetComponentInChildren<Text>()->SetText(options_[i]);
    item->on_click.Add(this, [this, i] {
      Close();
      SetValue(i);
    });
    if (i == value_) item->Select();
  }
  // The sample must go before the layout below, or its row would count in the height.
  DestroyNow(sample);

  // The list is as tall as the template at most, and opens upwards where there is more room.
  LayOutNow(*panel);
  const LayoutRect& screen = *RectOf(list_);
  const Rect pixels = GetRect().ScreenRect();
  const Rect field{screen.ScreenToLocal(pixels.min), screen.ScreenToLocal(pixels.max)};
  // What the panel adds around the rows' parent. With a panel of 300 and a parent of 280 it is 20,
  // so three rows of 40 give a height of 140, while twenty rows stop at 300.
  const float frame = RectOf(panel)->Height() - RectOf(rows->Parent())->Height();
  const float height = std::min(RectOf(panel)->Height(), RectOf(rows)->Height() + frame);
  const bool fits_below = field.min.y - kGap - height > screen.LocalRect().min.y;
  const float bottom = fits_below ? field.min.y - kGap - height : field.max.y + kGap;
  RectOf(panel)->Place({{field.min.x, bottom}, {field.max.x, bottom + height}});
}

void Dropdown::Close() {
  if (!IsOpen()) return;
  DestroyNow(list_);
  // The frame is kept so that AnyOpen stays true until it ends, and other code can tell that the
  // key press was meant for the list.
  Single<OpenList>() = {nullptr, Time().Frame()};
  if (IsRunning()) Select();
}

void Dropdown::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) Open();
}

void Dropdown::OnUpdate() {
  if (Input::Instance().Pressed(Key::Escape) || Input::Instance().Pressed(PadButton::kEast))
    Close();
}

void Dropdown::OnDisable() {
  // The list lives under the canvas, not under this object, so it has to be closed here.
  Close();
  Selectable::OnDisable();
}

}  // namespace engine
