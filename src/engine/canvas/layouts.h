#pragma once

#include <vector>

#include "engine/canvas/layout_rect.h"

// Layouts run at the end of each frame; switch one off with `SetEnabled`. A child keeps its own
// size along an axis, unless its anchors stretch there: then it is as long as its content along the
// row or column, and fills it across.
namespace engine {

// Content with a natural size.
class Measurable {
 public:
  virtual float PreferredWidth() const = 0;
  virtual float PreferredHeight(float width) const = 0;

 protected:
  ~Measurable() = default;
};

// Places its object's active children.
class Layout : public Component, public Measurable {
 public:
  Insets padding;
  // Where the children gather when there is room to spare.
  Align align = Align::kTopLeft;

  virtual void Arrange() = 0;
  void DescribeFields(FieldList& fields) override;

 protected:
  std::vector<LayoutRect*> Items() const;
};

// A row or a column.
class StackLayout : public Layout {
 public:
  float spacing = 0;

  void Arrange() override;
  float PreferredWidth() const override;
  float PreferredHeight(float width) const override;
  void DescribeFields(FieldList& fields) override;

 protected:
  explicit StackLayout(int axis) : axis_(axis) {}

 private:
  // A side of `room` that is negative is as long as it needs to be.
  std::vector<Vec2> Sizes(const std::vector<LayoutRect*>& items, Vec2 room) const;
  Vec2 Extent(const std::vector<Vec2>& sizes) const;

  int axis_;
};

class HorizontalLayout final : public StackLayout {
 public:
  HorizontalLayout() : StackLayout(0) { align = Align::kLeft; }
};

class VerticalLayout final : public StackLayout {
 public:
  VerticalLayout() : StackLayout(1) { align = Align::kTop; }
};

// Equal cells, filled row by row; column by column when `rows` is set.
class GridLayout final : public Layout {
 public:
  // With `columns` set, a width of zero shares the whole width among them.
  Vec2 cell{100};
  Vec2 spacing{0};
  // Zero: as many as fit.
  int columns = 0;
  int rows = 0;

  // Columns and rows that `count` children take at the present width.
  glm::ivec2 Shape(int count) const;

  void Arrange() override;
  float PreferredWidth() const override;
  float PreferredHeight(float width) const override;
  void DescribeFields(FieldList& fields) override;

 private:
  glm::ivec2 Shape(int count, float width) const;
};

// Keeps its rectangle as large as its content.
class SizeFitter final : public Component {
 public:
  bool fit_width = false;
  bool fit_height = false;

  void DescribeFields(FieldList& fields) override;
};

// Runs the layouts of a branch at once, for code that measures what it has just filled.
void LayOutNow(Object& root);

}  // namespace engine
