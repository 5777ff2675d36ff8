// The kinds of template element that make up a canvas; docs/screens.md describes their attributes.

#include <algorithm>
#include <array>

#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/dropdown.h"
#include "engine/canvas/focus.h"
#include "engine/canvas/image.h"
#include "engine/canvas/model_view.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/stick.h"
#include "engine/canvas/text.h"
#include "engine/canvas/text_input.h"
#include "engine/scene/template.h"

namespace engine {
namespace {

// Empty along an axis that has no length of its own.
using Lengths = std::array<std::optional<float>, 2>;

// Reads the lengths of both axes, where `size` overrides `width` and `height`. One word serves
// both axes, so "40" gives 40 by 40, and "200 auto" gives a width of 200 and an empty height. The
// overridden attributes are taken off the element all the same.
Lengths TakeLengths(TemplateElement& element) {
  std::array words{element.Take("width").value_or("auto"), element.Take("height").value_or("auto")};
  if (const auto size = element.Take("size")) {
    const std::vector<std::string> given = Words(*size);
    if (given.empty() || given.size() > 2) element.Refuse("size takes one or two lengths");
    words = {given.front(), given.back()};
  }
  Lengths lengths;
  for (int axis = 0; axis < 2; ++axis) {
    if (words[axis] != "auto") ParseValue(words[axis], lengths[axis]);
  }
  return lengths;
}

void TakeFit(Object& object, TemplateElement& element, Lengths& lengths) {
  const std::string fit = element.Take("fit").value_or("none");
  if (fit == "none") return;
  if (fit != "width" && fit != "height" && fit != "both" && fit != "auto") {
    element.Refuse("fit is width, height, both or auto");
  }
  const Ref<SizeFitter> fitter = object.AddComponent<SizeFitter>();
  // With "auto" an axis is fitted when it has no length, so a size of "200 auto" keeps its width
  // and fits its height. Otherwise "both" passes both tests, and "width" or "height" passes its
  // own. A fitted axis then gets length 0, because BeginRect would stretch an axis without a
  // length across the parent.
  fitter->fit_width = fit == "auto" ? !lengths[0] : fit != "height";
  fitter->fit_height = fit == "auto" ? !lengths[1] : fit != "width";
  if (fitter->fit_width) lengths[0] = 0;
  if (fitter->fit_height) lengths[1] = 0;
}

void BeginRect(Object& object, TemplateElement& element) {
  LayoutRect& rect = *object.AddComponent<LayoutRect>();
  Lengths lengths = TakeLengths(element);
  const std::string anchor = element.Take("anchor").value_or("center");
  const bool spelled_out = Words(anchor).size() > 1;
  // Filling drops the lengths before the fit is taken, so that an axis the fitter handles still
  // gets its 0 and is not stretched.
  if (anchor == "fill") lengths = {};
  TakeFit(object, element, lengths);

  Vec2 min(0.5f), max(0.5f);
  if (Words(anchor).size() == 4) {
    Vec4 corners;
    ParseValue(anchor, corners);
    min = {corners.x, corners.y};
    max = {corners.z, corners.w};
  } else if (spelled_out) {
    ParseValue(anchor, min);
    max = min;
  } else if (anchor != "fill") {
    Align align{};
    ParseValue(anchor, align);
    min = max = FractionOf(align);
  }

  const Insets margin = element.TakeAs<Insets>("margin").value_or(Insets());
  const Vec2 at = element.TakeAs<Vec2>("at").value_or(Vec2(0));
  const std::optional<Vec2> given_pivot = element.TakeAs<Vec2>("pivot");
  Vec2 pivot(0.5f), low(margin.left, margin.bottom), high(-margin.right, -margin.top);
  for (int axis = 0; axis < 2; ++axis) {
    const float edge = min[axis];
    const bool pinned = min[axis] == max[axis];
    if (pinned && lengths[axis]) {
      // A named anchor also serves as the pivot, so the rectangle grows away from the edge it is
      // anchored to. An anchor spelled out in numbers leaves the pivot in the middle.
      pivot[axis] = given_pivot ? (*given_pivot)[axis] : spelled_out ? 0.5f : edge;
      // The margins are blended by the anchor's position: at 0 just the low one counts, at 1 just
      // the high one, and halfway their average shift. With an anchor of 1, a length of 100, a
      // high margin of 10 and no `at`, low is -10 - 100 = -110 and high is -10, so the rectangle
      // ends 10 short of the parent's edge.
      low[axis] = at[axis] + Lerp(low[axis], high[axis], edge) - *lengths[axis] * pivot[axis];
      high[axis] = low[axis] + *lengths[axis];
      continue;
    }
    // Without a length it stretches, and `at` moves only the edge that it is anchored to.
    if (given_pivot) pivot[axis] = (*given_pivot)[axis];
    // An anchor at 0 moves the low edge and one at 1 the high edge. One in between, or a pair of
    // differing anchors, moves both, which slides the rectangle without resizing it.
    if (!pinned || edge < 1) low[axis] += at[axis];
    if (!pinned || edge > 0) high[axis] += at[axis];
    if (pinned) std::tie(min[axis], max[axis]) = std::pair(0.f, 1.f);
  }
  // The offsets are set last, once the pivot and the anchors that they are measured from are in
  // place.
  rect.SetPivot(pivot);
  rect.SetAnchors(min, max);
  rect.SetOffsets(low, high);
  if (element.Find("alpha") || element.Find("blocks-pointer")) object.AddComponent<CanvasGroup>();
}

void TakeLayout(Object& object, TemplateElement& element) {
  const std::string layout = element.Take("layout").value_or("none");
  if (layout == "row") {
    object.AddComponent<HorizontalLayout>();
  } else if (layout == "column") {
    object.AddComponent<VerticalLayout>();
  } else if (layout == "grid") {
    object.AddComponent<GridLayout>();
  } else if (layout != "none") {
    element.Refuse("layout is row, column or grid");
  }
}

// Adds a `Base`, or the subclass of it that `component`, or else `class`, names.
template <class Base>
Ref<Base> AddMain(Object& object, TemplateElement& element) {
  // The first name in `component` that is a `Base` becomes the main component and wins over
  // `class`; the other names are put back for later. For a Button, "Glow StartButton" makes a
  // StartButton and leaves "Glow", if only StartButton derives from Button.
  std::vector<std::string> names = Words(element.Take("component").value_or(""));
  const std::optional<std::string> usual = element.Take("class");
  const auto is_base = [](const std::string& name) {
    // The kind of a type is tested on a throwaway instance, which is gone when the expression
    // ends. An unknown name counts as no match.
    const ComponentType* type = FindComponentType(name);
    return type && dynamic_cast<Base*>(type->make().get());
  };
  const ComponentType* type = &ComponentTypeOf<Base>();
  if (const auto named = std::ranges::find_if(names, is_base); named != names.end()) {
    // The type is looked up before the erase, which invalidates `named`.
    type = FindComponentType(*named);
    names.erase(named);
  } else if (usual) {
    if (!is_base(*usual)) element.Refuse(*usual + " is no kind of " + element.kind);
    type = FindComponentType(*usual);
  }
  if (!names.empty()) element.Set("component", Join(names, " "));
  return object.AddComponent(*type).template As<Base>();
}

// A rectangle, which is drawn when it is given a look.
void BeginPanel(Object& object, TemplateElement& element) {
  BeginRect(object, element);
  if (element.Find("color") || element.Find("gradient") || element.Find("sprite")) {
    // A plain filled panel stops the pointer; one with a sprite, a soft edge or a hollow middle
    // lets it through unless something else decides otherwise.
    object.AddComponent<Image>()->blocks =
        !element.Find("sprite") && !element.Find("softness") && !element.Find("hollow");
  } else {
    // A style may round a panel that this element leaves undrawn.
    element.Take("radius");
  }
  TakeLayout(object, element);
}

ElementKind PanelWithLayout(const char* layout) {
  // The lambda captures the pointer and not the text, so `layout` must outlive the registered
  // kind. The callers pass string literals.
  return {[layout](Object& object, TemplateElement& element) {
    element.Set("layout", layout);
    // For a row that only holds a slot.
    if (element.TakeAs<bool>("optional").value_or(false) && element.children.empty())
      element.Set("active", "false");
    BeginPanel(object, element);
  }};
}

template <class T>
void BeginPanelWith(Object& object, TemplateElement& element) {
  // The rectangle and the Image, if there is one, are on the object before the main component
  // joins them.
  BeginPanel(object, element);
  AddMain<T>(object, element);
}

template <class T>
void BeginGraphic(Object& object, TemplateElement& element) {
  BeginRect(object, element);
  AddMain<T>(object, element);
}

void BeginImage(Object& object, TemplateElement& element) {
  BeginRect(object, element);
  // Without a sprite Image::Build then draws nothing, where a panel would draw a plain rectangle
  // in its color.
  AddMain<Image>(object, element)->sprite_only = true;
}

void BeginModelView(Object& object, TemplateElement& element) {
  // This has to be asked first, since BeginRect takes the attribute off the element.
  const bool has_pivot = element.Find("pivot");
  BeginGraphic<ModelView>(object, element);
  if (has_pivot) return;
  // Its models stand around its middle, wherever it is anchored.
  LayoutRect& rect = *RectOf(object);
  // The offsets are read before the pivot changes and set again after it, so the rectangle stays
  // where it was.
  const Vec2 low = rect.OffsetMin(), high = rect.OffsetMax();
  rect.SetPivot(Vec2(0.5f));
  rect.SetOffsets(low, high);
}

void BeginText(Object& object, TemplateElement& element) {
  const std::string* anchor = element.Find("anchor");
  // A named anchor doubles as the text's alignment unless one is given. Anchors in numbers and
  // "fill" name no alignment and are passed over.
  if (anchor && !element.Find("align") && *anchor != "fill" && Words(*anchor).size() == 1) {
    // The value is copied first, because `anchor` points into the attributes that Set is about to
    // change.
    element.Set("align", std::string(*anchor));
  }
  BeginGraphic<Text>(object, element);
}

using Renaming = std::pair<const char*, const char*>;

// Moves attributes from one element to another under new names. One that is absent leaves the
// target's value alone, which is how the defaults in AddLabel survive.
void Forward(TemplateElement& from, TemplateElement& to, std::initializer_list<Renaming> names) {
  for (const auto& [own, theirs] : names) {
    if (const auto value = from.Take(own)) to.Set(theirs, *value);
  }
}

// Turns a control's `text` and `icon` into children.
void AddLabel(TemplateElement& element) {
  TemplateElement text{"Text", element.place, {{"name", "Text"}, {"align", "center"}}, {}};
  Forward(element, text,
          {{"text", "text"},
           {"value", "value"},
           {"text-id", "id"},
           {"font", "font"},
           {"font-size", "font-size"},
           {"text-color", "color"},
           {"text-align", "align"},
           {"wrap", "wrap"}});
  TemplateElement icon{"Image", element.place, {{"name", "Icon"}, {"size", "24"}}, {}};
  // A sprite whose name starts with "icon_" takes on the text's color. This must come before the
  // Forward below, which removes `icon` from the element and lets an `icon-color` replace the
  // color set here.
  if (const std::string* color = text.Find("color");
      color && element.Find("icon") && element.Find("icon")->starts_with("icon_")) {
    icon.Set("color", *color);
  }
  Forward(element, icon,
          {{"icon", "sprite"}, {"icon-id", "id"}, {"icon-size", "size"}, {"icon-color", "color"}});
  // An attribute that is present but empty counts as not given, so it makes no child.
  const auto given = [](const TemplateElement& child, const char* name) {
    return child.Find(name) && !child.Find(name)->empty();
  };
  // An id alone is enough to make the child, even with no text or sprite yet.
  const bool has_text = given(text, "text") || given(text, "value") || given(text, "id");
  const bool has_icon = given(icon, "sprite") || given(icon, "id");
  const std::string margin = element.Take("text-margin").value_or("0 12");
  // The two share a row, icon first, which takes over the margin and the text's alignment. That
  // alignment is always there, as `text` starts out centered. An icon on its own gets no margin.
  if (has_text && has_icon) {
    element.children.push_back(
        {"Row",
         element.place,
         {{"name", "Label"}, {"margin", margin}, {"gap", "8"}, {"align", *text.Find("align")}},
         {icon, text}});
  } else if (has_text) {
    text.Set("margin", margin);
    element.children.push_back(text);
  } else if (has_icon) {
    element.children.push_back(icon);
  }
}

template <class T>
void BeginLabelled(Object& object, TemplateElement& element) {
  // The label's attributes leave the element before the panel and the control read it.
  AddLabel(element);
  BeginPanelWith<T>(object, element);
}

// Searches depth first, so a match nested in an earlier child comes before a later sibling. The
// root itself is not tested. The pointer leads into a `children` vector and lasts only until that
// vector changes.
TemplateElement* FindNamed(TemplateElement& root, std::string_view name) {
  for (TemplateElement& child : root.children) {
    if (child.Find("name") && *child.Find("name") == name) return &child;
    if (TemplateElement* deeper = FindNamed(child, name)) return deeper;
  }
  return nullptr;
}

void BeginTextInput(Object& object, TemplateElement& element) {
  // The hint moves to the child that shows it. With no child of that name, `placeholder` stays on
  // the element.
  if (TemplateElement* hint = FindNamed(element, "Placeholder"))
    Forward(element, *hint, {{"placeholder", "text"}});
  BeginPanelWith<TextInput>(object, element);
}

void BeginCanvas(Object& object, TemplateElement& element) {
  // It stands in the scene like any object, so `at` keeps its three coordinates.
  const std::optional<std::string> at = element.Take("at");
  if (!element.Find("size")) element.Set("size", "1280 720");
  BeginRect(object, element);
  // It is put back only now, since BeginRect would have taken it for a shift of the rectangle in
  // two coordinates.
  if (at) element.Set("at", *at);
  object.AddComponent<Canvas>();
}

// Registers the kinds while the program's static objects are initialized. The calls are joined by
// &&, so each must return true for the next one to run.
[[maybe_unused]] const bool kRegistered =
    RegisterElementKind("Canvas", {BeginCanvas}) &&
    RegisterElementKind("Window", {BeginPanelWith<FocusScope>}) &&
    RegisterElementKind("Panel", {BeginPanel}) &&
    RegisterElementKind("Row", PanelWithLayout("row")) &&
    RegisterElementKind("Column", PanelWithLayout("column")) &&
    RegisterElementKind("Grid", PanelWithLayout("grid")) &&
    RegisterElementKind("Image", {BeginImage}) &&
    RegisterElementKind("TextureImage", {BeginGraphic<TextureImage>}) &&
    RegisterElementKind("ModelView", {BeginModelView}) &&
    RegisterElementKind("Text", {BeginText}) &&
    RegisterElementKind("Control", {BeginPanelWith<Selectable>}) &&
    RegisterElementKind("Button", {BeginLabelled<Button>}) &&
    RegisterElementKind("Toggle", {BeginLabelled<Toggle>}) &&
    RegisterElementKind("Slider", {BeginPanelWith<Slider>}) &&
    RegisterElementKind("ScrollView", {BeginPanelWith<ScrollView>}) &&
    RegisterElementKind("ScrollBar", {BeginPanelWith<ScrollBar>}) &&
    RegisterElementKind("TextInput", {BeginTextInput}) &&
    RegisterElementKind("Dropdown", {BeginPanelWith<Dropdown>}) &&
    RegisterElementKind("Stick", {BeginPanelWith<Stick>});

}  // namespace
}  // namespace engine
