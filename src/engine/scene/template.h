#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/fields.h"
#include "engine/scene/object.h"

// Templates are XML files at their asset path; each element is one object.
//
//   <Object name="Goal" component="GoalGate" f_goalWidth="3" at="25.75 0 0" rotation="0 -90 0">
//     <Component type="BoxCollider" size="6 2.5 1"/>       one more component on this object
//     <Object id="tsPoint1" at="0 2.5 -3"/>                binds the field `tsPoint1`
//     <Object id="posts[1]" tag="Post" active="false"/>    a place in a list; "posts[]" appends
//     <Field name="waves"> <Item height="2"/> </Field>     structs and lists, spelled out
//     <Include src="Common/Net" width="6" at="0 0 1"/>     another file's root, in this place
//   </Object>
//
// Attributes: `name` (by default the file, id, component or element), `id`, `tag`,
// `layer` (inherited), `active`, `enabled`, `at`, `rotation`, `scale`, `style`, and `component`
// (one or more class names). Any other sets the field of that name, on the component added last
// that has it; "max-width" also finds `max_width`. A list's values are separated by commas.
//
// Each word of `id` binds the field of that name in the nearest component that has one, looking at
// the object itself last; "rows[2].label" reaches into structs. A reference can also be written as
// an attribute: "#word" is the nearest object with that id or name, and anything else is the asset
// path of another template.
//
// `style` names one or more <Style name="x" base="y" .../> of the theme (the files in "Theme/"),
// whose attributes, and children, are defaults; so is a style named like the element. The theme's
// <Color name="x" value="#123"/> names a colour. In an included file "$title" is replaced by the
// including element's attribute, provided the root declares <Param name="title" default="..."/>;
// the other attributes override the root's, and the children go where <Slot/> stands (<Slot
// name="n"/> takes those with slot="n"), or last. An element with an empty `if` attribute, or
// "false", is left out.
namespace engine {

// A broken template; the message starts with "file:line: ".
class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The template's prototype, for `Instantiate`; loaded once. Empty when there is no such file, which
// is the caller's to report. Throws `TemplateError`.
Ref<Object> LoadTemplate(std::string_view asset_path);
// Loads and instantiates. A missing template is reported and gives an empty reference.
Ref<Object> Spawn(std::string_view asset_path, Ref<Object> parent = nullptr);

// Sets fields from a settings asset: a root element with attributes and <Field> children. Returns
// false when there is no such file. Throws `TemplateError`.
bool LoadFields(std::string_view asset_path, const FieldList& fields);
template <class T>
bool LoadSettings(std::string_view asset_path, T& settings) {
  FieldList fields;
  settings.DescribeFields(fields);
  return LoadFields(asset_path, fields);
}

// A colour that the theme names.
std::optional<Color> ThemeColor(std::string_view name);

// One element, with styles, parameters and includes already resolved.
struct TemplateElement {
  std::string kind;
  // "file:line".
  std::string place;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<TemplateElement> children;

  const std::string* Find(std::string_view name) const;
  void Set(std::string name, std::string value);
  // Removes the attribute, so that it is not looked for among the fields.
  std::optional<std::string> Take(std::string_view name);
  template <class T>
  std::optional<T> TakeAs(std::string_view name) {
    const std::optional<std::string> text = Take(name);
    if (!text) return std::nullopt;
    T value{};
    ParseValue(*text, value);
    return value;
  }
  [[noreturn]] void Refuse(std::string_view why) const;
};

// How a kind of element, such as <Image>, furnishes its object.
struct ElementKind {
  // Runs first, on the named and parented object: adds components, takes attributes (`at` too, if
  // it means something else here) and may rewrite the children.
  std::function<void(Object&, TemplateElement&)> begin;
  // Optional; runs once the fields are set and the children built.
  std::function<void(Object&)> finish = nullptr;
};
// Call it from a static initialiser.
bool RegisterElementKind(std::string_view name, ElementKind kind);

// Lets `LoadTemplate` open another type of file, such as a model: `build` fills the empty root.
using TemplateFormat = std::function<void(Object& root, const std::string& file)>;
bool RegisterTemplateFormat(std::string_view extension, TemplateFormat build);

}  // namespace engine
