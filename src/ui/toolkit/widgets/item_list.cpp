/*
 * The working parts of lists, tab strips, price tags and spinners. A list keeps no record of its
 * items: counting, focus and the empty state read the children of "Content" afresh each time, so
 * items may be added or removed from outside. A tab strip likewise reads its toggles anew, and
 * turns clicks and page keys into a change of toggle that `on_change` reports.
 */
#include "ui/toolkit/widgets/item_list.h"

#include <algorithm>

#include "engine/input/input.h"
#include "proto/enums.pb.h"
#include "ui/toolkit/cross_platform_joy_stick.h"
#include "ui/toolkit/ui.h"

namespace soccer {

ENGINE_COMPONENT(ItemList);
ENGINE_COMPONENT(TabStrip);
ENGINE_COMPONENT(PriceTag);
ENGINE_COMPONENT(Spinner);

Ref<Object> ItemList::Content() const { return GetObject().Find("Content"); }

Ref<Object> ItemList::Add() { return Instantiate(GetObject().Find("Sample")->Child(0), Content()); }

Ref<Object> ItemList::Add(std::string_view template_path) {
  return engine::Spawn(template_path, Content());
}

// Destroyed at once, so that a Count or Add right after it does not meet the old items.
void ItemList::Clear() { engine::DestroyChildrenNow(Content()); }

void ItemList::ScrollToStart() {
  const Ref<ScrollView> view = GetObject().GetComponent<ScrollView>();
  // The vertical position is 1 at the top and 0 at the bottom, while the horizontal one is 0 at
  // the start.
  view->vertical ? view->SetVerticalPosition(1) : view->SetHorizontalPosition(0);
}

void ItemList::ScrollToEnd() {
  const Ref<ScrollView> view = GetObject().GetComponent<ScrollView>();
  view->vertical ? view->SetVerticalPosition(0) : view->SetHorizontalPosition(1);
}

int ItemList::Count() const {
  return static_cast<int>(std::ranges::count_if(Content()->ChildList(),
                                                [](const auto& item) { return item->Active(); }));
}

// Hidden items and items without a control are left out, so an index into the result can differ
// from the item's place. With the second of three items hidden, index 1 is the third item.
std::vector<Ref<Selectable>> ItemList::Controls() const {
  std::vector<Ref<Selectable>> controls;
  for (const Ref<Object>& item : Content()->Children()) {
    if (const auto control = item->GetComponentInChildren<Selectable>(); control && item->Active())
      controls.push_back(control);
  }
  return controls;
}

bool ItemList::Select(int index) {
  const std::vector<Ref<Selectable>> controls = Controls();
  // Clamped, so an index kept from a longer list still works: 5 in a list of three selects index
  // 2.
  if (!controls.empty()) controls[Clamp(index, 0, static_cast<int>(controls.size()) - 1)]->Select();
  return !controls.empty();
}

// Checked every frame after the updates. Hidden items do not count, so a list with nothing but
// hidden items also shows the empty state.
void ItemList::OnLateUpdate() { SetShown(GetObject().Find("Empty"), !loading && Count() == 0); }

void TabStrip::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, page_keys); }

void TabStrip::OnCreate() {
  for (int index = 0; const Ref<Toggle>& tab : Tabs()) {
    tab->on_change.Add(this, [this, index](bool on) {
      // Switching tabs changes two toggles. Only the one going on is reported, so listeners hear
      // of a switch once.
      if (on) on_change(index);
    });
    ++index;
  }
}

int TabStrip::Current() const {
  const std::vector<Ref<Toggle>> tabs = Tabs();
  const auto on = std::ranges::find_if(tabs, [](const Ref<Toggle>& tab) { return tab->IsOn(); });
  return on == tabs.end() ? -1 : static_cast<int>(on - tabs.begin());
}

// `at` throws for a number that is not a tab, which includes the -1 that Current gives when none
// is on.
void TabStrip::Choose(int index, Notify notify) { Tabs().at(index)->SetOn(true, notify); }

void TabStrip::Step(int direction) {
  const std::vector<Ref<Toggle>> tabs = Tabs();
  const int count = static_cast<int>(tabs.size());
  for (int steps = 1; steps <= count; ++steps) {
    // `direction` is 1 or -1. Adding twice the count keeps the sum from going negative: with four
    // tabs, going back from tab 0 gives (0 - 1 + 8) % 4 = 3. With no tab on, a step forward gives
    // tab 0.
    const Ref<Toggle>& tab = tabs[(Current() + direction * steps + 2 * count) % count];
    if (tab->IsInteractable()) return tab->Flip();
  }
}

void TabStrip::OnUpdate() {
  const engine::Input& input = engine::Input::Instance();
  const bool back = input.Pressed(engine::Key::Q) || CrossPlatformJoyStick::GetButtonDownPrePage();
  const bool on = input.Pressed(engine::Key::E) || CrossPlatformJoyStick::GetButtonDownNextPage();
  // Equal when neither direction is pressed and also when both are. While a text is being edited,
  // Q and E are letters to type.
  if (!page_keys || back == on || TextInput::AnyEditing()) return;
  const auto within_reach = [this](const Ref<Selectable>& control) {
    return control->GetObject().IsUnder(GetObject());
  };
  // A strip whose controls the focus cannot reach leaves the keys alone.
  if (std::ranges::any_of(engine::Focus::Reachable(), within_reach)) Step(on ? 1 : -1);
}

void PriceTag::Show(protobuf::Enum_PriceType type, int64_t amount, bool affordable) {
  const Ref<Image> coin = GetObject().Find("Coin")->GetComponent<Image>();
  const Ref<Text> text = GetObject().Find("Amount")->GetComponent<Text>();
  SetShown(coin, type != protobuf::FREE && type != protobuf::CANNOTBUY);
  coin->sprite = Sprite::Named(type == protobuf::SILVERCOIN ? "silverCoinIcon"
                               : type == protobuf::DIAMAND  ? "art_diamond"
                                                            : "goldCoinIcon");
  if (type == protobuf::FREE) {
    text->SetKey("PRICE_FREE");
  } else {
    text->SetText(type == protobuf::CANNOTBUY ? "-" : GroupedNumber(amount));
  }
  // Remembered at the first call, before any red is set, so that a later affordable price gets the
  // template's colour back.
  if (!usual_color_) usual_color_ = text->color;
  text->color = affordable ? *usual_color_ : ThemeColor("bad");
}

void Spinner::OnUpdate() {
  constexpr float kSpeed = 360;  // degrees a second
  // One turn a second, or 6 degrees a frame at 60 frames a second.
  GetObject().Rotate({0, 0, -kSpeed * Time().UnscaledDelta()});
}

}  // namespace soccer
