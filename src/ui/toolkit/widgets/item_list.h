#pragma once

#include "engine/canvas/toggle.h"
#include "ui/toolkit/ui_words.h"

namespace protobuf {
enum Enum_PriceType : int;
}

namespace soccer {

// The includes Common/List and Common/Strip. The content sizes itself, the view follows the focus,
// and the empty state shows while there are no items, however they were added.
class ItemList : public Component {
 public:
  // A copy of the sample, or of a template, at the end of the list.
  Ref<Object> Add();
  Ref<Object> Add(std::string_view template_path);
  template <class T>
  Ref<T> Add() {
    return Add()->GetComponent<T>();
  }
  template <class T>
  Ref<T> Add(std::string_view template_path) {
    return Add(template_path)->GetComponent<T>();
  }
  // Destroys the items now.
  void Clear();
  void ScrollToStart();
  void ScrollToEnd();

  Ref<Object> Content() const;
  int Count() const;
  // The first control of each item that has one.
  std::vector<Ref<Selectable>> Controls() const;
  // Gives the focus to the item at, or nearest to, that index; false when there is none.
  bool Select(int index = 0);

  void OnLateUpdate() override;

  // Keeps the empty state away while the items are being fetched.
  bool loading = false;
};

// The include Common/TabStrip: its toggles as numbered tabs.
class TabStrip : public Component {
 public:
  // -1 when none is on.
  int Current() const;
  void Choose(int index, engine::Notify notify = engine::Notify::kYes);
  // To the next tab that can be chosen, round the ends.
  void Step(int direction);
  std::vector<Ref<Toggle>> Tabs() const {
    return GetObject().GetComponentsInChildren<Toggle>(Hidden::kInclude);
  }

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnUpdate() override;

  Event<int> on_change;
  // Answers Q, E and the shoulder buttons, while its window is the active one.
  bool page_keys = true;
};

// The include Common/PriceTag.
class PriceTag : public Component {
 public:
  // A price that the user cannot pay is shown in red.
  void Show(protobuf::Enum_PriceType type, int64_t amount, bool affordable = true);

 private:
  std::optional<Color> usual_color_;
};

// Turns its object for as long as it shows, even while the game is paused.
class Spinner : public Component {
 public:
  void OnUpdate() override;
};

}  // namespace soccer
