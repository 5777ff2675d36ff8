/*
 * Sizes and places the rectangles of a tree from the top down. LayOut first fits an object to its
 * content, then lets its layout place the children, then visits them, so each child starts from
 * the size its parent gave it. Measuring runs the other way: ContentLength asks texts and nested
 * layouts for their preferred lengths, and layouts ask it about their items. Widths come before
 * heights throughout, because a height may depend on the width.
 */
#include "engine/canvas/layouts.h"

#include <algorithm>

#include "engine/canvas/scroll_view.h"
#include "engine/scene/fields.h"

namespace engine {

ENGINE_COMPONENT(HorizontalLayout);
ENGINE_COMPONENT(VerticalLayout);
ENGINE_COMPONENT(GridLayout);
ENGINE_COMPONENT(SizeFitter);

namespace {

// Sizes takes a negative room as no limit. Zero is a real limit, which is why Arrange clamps its
// room at 0.
constexpr float kUnbounded = -1;

// Of what the rectangle holds: its own text or layout, or else the children that stretch with it.
float ContentLength(const LayoutRect& rect, int axis, float width) {
  for (const auto& component : rect.GetObject().ComponentList()) {
    const auto* content =
        component->Enabled() ? CachedCast<const Measurable>(component.get()) : nullptr;
    const float length = !content    ? 0
                         : axis == 0 ? content->PreferredWidth()
                                     : content->PreferredHeight(width);
    // A layout's answer is final even when it is 0; other components that measure 0 let the search
    // go on.
    if (length > 0 || (content && CachedCast<const Layout>(content))) return length;
  }
  float longest = 0;
  for (const auto& child : rect.GetObject().ChildList()) {
    const auto* inner = child->Active() ? child->FindComponent<LayoutRect>() : nullptr;
    if (!inner || inner->floating || !inner->Stretches(axis)) continue;
    const float inner_width = inner->Stretches(0) ? width + inner->SizeDelta().x : inner->Width();
    // Undoes the stretching: a child inset by 10 at both ends has a delta of -20, so content 80
    // long asks for 100 here.
    longest =
        std::max(longest, ContentLength(*inner, axis, inner_width) - inner->SizeDelta()[axis]);
  }
  return longest;
}

bool Fitted(const LayoutRect& rect, int axis) {
  const auto* fitter = rect.GetObject().FindComponent<SizeFitter>();
  return fitter && fitter->Enabled() && (axis == 0 ? fitter->fit_width : fitter->fit_height);
}

// A stretched length comes from the parent, so it cannot serve to measure the parent; the content
// is measured instead.
bool SizedByContent(const LayoutRect& rect, int axis) {
  return rect.Stretches(axis) || Fitted(rect, axis);
}

float OwnLength(const LayoutRect& rect, int axis, float width) {
  return SizedByContent(rect, axis) ? ContentLength(rect, axis, width) : rect.Size()[axis];
}

// A child that its parent's layout has placed is not fitted again.
void LayOut(Object& object, bool placed) {
  LayoutRect* rect = nullptr;
  Layout* layout = nullptr;
  Ref<ScrollView> view;
  bool fits = false;
  for (const auto& owned : object.ComponentList()) {
    Component* component = owned.get();
    if (auto* own_rect = CachedCast<LayoutRect>(component)) {
      rect = own_rect;
    } else if (!component->Enabled()) {
      continue;
    } else if (auto* own_layout = CachedCast<Layout>(component)) {
      layout = own_layout;
    } else if (auto* own_view = CachedCast<ScrollView>(component)) {
      view = own_view;
    } else {
      fits |= CachedCast<SizeFitter>(component) != nullptr;
    }
  }
  if (!rect) return;
  // A floating child is skipped by its parent's layout, so it still fits itself although `placed`
  // is true.
  if (fits && (!placed || rect->floating)) {
    if (Fitted(*rect, 0)) rect->SetWidth(ContentLength(*rect, 0, 0));
    if (Fitted(*rect, 1)) rect->SetHeight(ContentLength(*rect, 1, rect->Width()));
  }
  if (layout) layout->Arrange();
  // By index: a scroll handler further down may add or remove objects.
  for (int i = 0; i < object.ChildCount(); ++i) {
    if (Object& child = *object.ChildList()[i]; child.Active()) LayOut(child, layout != nullptr);
  }
  // Comes last, when everything inside the view has its final size.
  if (view && view->IsRunning()) view->Settle();
}

}  // namespace

void LayOutNow(Object& root) { LayOut(root, false); }

void SizeFitter::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, fit_width, fit_height); }

void Layout::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, padding, align); }

std::vector<LayoutRect*> Layout::Items() const {
  std::vector<LayoutRect*> items;
  for (const auto& child : GetObject().ChildList()) {
    auto* rect = child->Active() ? child->FindComponent<LayoutRect>() : nullptr;
    if (rect && !rect->floating) items.push_back(rect);
  }
  return items;
}

void StackLayout::DescribeFields(FieldList& fields) {
  Layout::DescribeFields(fields);
  fields.Add("gap", spacing);
}

std::vector<Vec2> StackLayout::Sizes(const std::vector<LayoutRect*>& items, Vec2 room) const {
  std::vector<Vec2> sizes(items.size(), Vec2(0));
  // The width pass must come first: the height pass hands each item's width to OwnLength.
  for (int axis = 0; axis < 2; ++axis) {
    const bool bounded = room[axis] >= 0;
    float spare = room[axis] - spacing * (static_cast<float>(items.size()) - 1);
    float flex = 0, squeezable = 0;
    for (size_t i = 0; i < items.size(); ++i) {
      const LayoutRect& item = *items[i];
      float& length = sizes[i][axis];
      if (bounded && axis == axis_ && item.flex > 0) {
        flex += item.flex;
      } else if (bounded && axis != axis_ && item.Stretches(axis)) {
        length = room[axis];
      } else {
        length = OwnLength(item, axis, sizes[i].x);
        spare -= length;
        if (SizedByContent(item, axis)) squeezable += length;
      }
    }
    if (!bounded || axis != axis_) continue;
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i]->flex > 0) {
        // Flexible items share what the others and the gaps leave. In a room of 300 with gaps of
        // 10, one item of 100 leaves 180, which flexes of 1 and 2 split into 60 and 120.
        sizes[i][axis] = std::max(spare, 0.f) * items[i]->flex / flex;
      } else if (spare < 0 && squeezable > 0 && SizedByContent(*items[i], axis)) {
        // Only items measured by content shrink, in proportion. Two of 60 with a gap of 10 in a
        // room of 100 are 30 over, so each is scaled by 0.75 to 45.
        sizes[i][axis] *= std::max(0.f, 1 + spare / squeezable);
      }
    }
  }
  return sizes;
}

Vec2 StackLayout::Extent(const std::vector<Vec2>& sizes) const {
  Vec2 extent(0);
  for (const Vec2& size : sizes) {
    extent[axis_] += size[axis_] + spacing;
    extent[1 - axis_] = std::max(extent[1 - axis_], size[1 - axis_]);
  }
  // The loop adds a gap after every item, and the last one has nothing to part.
  if (!sizes.empty()) extent[axis_] -= spacing;
  return extent;
}

float StackLayout::PreferredWidth() const {
  std::vector<Vec2> widths;
  for (const LayoutRect* item : Items()) widths.emplace_back(OwnLength(*item, 0, 0), 0);
  return Extent(widths).x + padding.Total().x;
}

float StackLayout::PreferredHeight(float width) const {
  return Extent(Sizes(Items(), {width - padding.Total().x, kUnbounded})).y + padding.Total().y;
}

void StackLayout::Arrange() {
  const std::vector<LayoutRect*> items = Items();
  const Rect inner = padding.Inside(RectOf(GetObject())->LocalRect());
  const std::vector<Vec2> sizes = Sizes(items, glm::max(inner.Size(), Vec2(0)));
  const Vec2 extent = Extent(sizes);
  const Vec2 corner = inner.min + (inner.Size() - extent) * FractionOf(align);
  float along = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    // Across the stack each item is aligned by itself; along it, the next line places the item
    // within the aligned block. As y points up, a column counts down from the block's top: two
    // items of 50 with a gap of 10 start at 60 and 0.
    Vec2 min = inner.min + (inner.Size() - sizes[i]) * FractionOf(align);
    min[axis_] = axis_ == 0 ? corner.x + along : corner.y + extent.y - along - sizes[i].y;
    items[i]->Place({min, min + sizes[i]});
    along += sizes[i][axis_] + spacing;
  }
}

void GridLayout::DescribeFields(FieldList& fields) {
  Layout::DescribeFields(fields);
  ENGINE_FIELDS(fields, cell, columns, rows);
  fields.Add("gap", spacing);
}

glm::ivec2 GridLayout::Shape(int count) const { return Shape(count, RectOf(GetObject())->Width()); }

glm::ivec2 GridLayout::Shape(int count, float width) const {
  // Fixed rows win over fixed columns. The division rounds up: 7 items in 2 rows take 4 columns.
  if (rows > 0) return {(count + rows - 1) / rows, rows};
  // One extra gap makes each column a whole cell plus gap: a width of 320 gives 330, three times
  // 110 for cells of 100 and gaps of 10. The 0.01 absorbs rounding errors.
  const float room = width - padding.Total().x + spacing.x + 0.01f;
  const int across = columns > 0 ? columns : std::max(1, ToInt(room / (cell.x + spacing.x)));
  return {across, (count + across - 1) / across};
}

float GridLayout::PreferredWidth() const {
  const int count = static_cast<int>(Items().size());
  // With neither count fixed, the grid would like all its items in one row. Otherwise the width
  // passed to Shape does not affect the result.
  const int across = rows > 0 || columns > 0 ? Shape(count, 0).x : count;
  return std::max(0.f, static_cast<float>(across) * (cell.x + spacing.x) - spacing.x) +
         padding.Total().x;
}

float GridLayout::PreferredHeight(float width) const {
  const int down = Shape(static_cast<int>(Items().size()), width).y;
  return std::max(0.f, static_cast<float>(down) * (cell.y + spacing.y) - spacing.y) +
         padding.Total().y;
}

void GridLayout::Arrange() {
  const std::vector<LayoutRect*> items = Items();
  const Rect inner = padding.Inside(RectOf(GetObject())->LocalRect());
  const glm::ivec2 shape = Shape(static_cast<int>(items.size()));
  // The length of a cell that is to share the room: 320 with gaps of 10 and three columns gives
  // 330 / 3 - 10 = 100. The clamp to 1 avoids dividing by zero when there are no items.
  const Vec2 shared = (inner.Size() + spacing) / Vec2(glm::max(shape, 1)) - spacing;
  const Vec2 size(cell.x > 0 ? cell.x : shared.x, cell.y > 0 ? cell.y : shared.y);
  const Vec2 extent = Vec2(shape) * (size + spacing) - spacing;
  const Vec2 corner = inner.min + (inner.Size() - extent) * FractionOf(align);
  for (int i = 0; LayoutRect * item : items) {
    // Fixed rows fill column by column, so with 2 rows item 3 lands in column 1, row 1; otherwise
    // the grid fills row by row.
    const Vec2 place = rows > 0 ? Vec2(i / rows, i % rows) : Vec2(i % shape.x, i / shape.x);
    const Vec2 offset = place * (size + spacing);
    const Vec2 min(corner.x + offset.x, corner.y + extent.y - offset.y - size.y);
    item->Place({min, min + size});
    ++i;
  }
}

}  // namespace engine
