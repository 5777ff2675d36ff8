#pragma once

#include <string>
#include <vector>

#include "engine/canvas/toggle.h"

namespace engine {

// A choice among texts, from a list that opens over everything else.
class Dropdown : public Selectable, public ClickHandler {
 public:
  const std::vector<std::string>& Options() const { return options_; }
  void SetOptions(std::vector<std::string> options);
  int Value() const { return value_; }
  void SetValue(int index, Notify notify = Notify::kYes);

  void Open();
  void Close();
  bool IsOpen() const { return bool(list_); }
  // Whether the cancel key is meant for some open list, to the end of the frame that closed it.
  static bool AnyOpen();

  Event<int> on_change;
  // By default the descendant "Text", and the hidden child "List" that is copied on opening, in
  // which the button "Item" is copied for each option.
  Ref<Text> label;
  Ref<Object> list_template;

  void OnSubmit() override { Open(); }
  void OnPointerClick(const PointerEvent& event) override;
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void ShowChoice();

  std::vector<std::string> options_;
  int value_ = 0;
  Ref<Object> list_;
};

}  // namespace engine
