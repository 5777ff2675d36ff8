/*
 * Reads template XML and resolves it to plain elements, ready to be built into objects. Parsed
 * caches each file as written; Read and Included work on copies, so one file can serve many
 * includes with different parameters. Both fill parameters first and slots second. Resolve goes
 * down the tree, replacing an include by its file's root, merging in styles, then doing the same
 * for the children. The theme's styles and colours are loaded on first need and kept for later
 * reads.
 */
#include "engine/scene/template_reader.h"

#include <algorithm>

#include <pugixml.hpp>

#include "engine/core/resources.h"

namespace engine {
namespace {

constexpr int kDeepestNesting = 64;

using Parameters = std::map<std::string, std::string, std::less<>>;

class Lines {
 public:
  Lines(std::string file, std::string_view text) : file_(std::move(file)) {
    for (size_t at = 0; (at = text.find('\n', at)) != text.npos; ++at) ends_.push_back(at);
  }
  std::string PlaceOf(size_t offset) const {
    return fmt::format("{}:{}", file_, std::ranges::lower_bound(ends_, offset) - ends_.begin() + 1);
  }

 private:
  std::string file_;
  std::vector<size_t> ends_;
};

// No deeper than a template may be once its includes are in, which also keeps a damaged file from
// exhausting the stack.
TemplateElement Convert(pugi::xml_node node, const Lines& lines, int depth = 1) {
  TemplateElement element{node.name(), lines.PlaceOf(node.offset_debug())};
  if (depth > kDeepestNesting) element.Refuse("nested too deeply");
  for (const pugi::xml_attribute attribute : node.attributes()) {
    if (element.Find(attribute.name())) element.Refuse(fmt::format("two '{}'", attribute.name()));
    element.attributes.emplace_back(attribute.name(), attribute.value());
  }
  for (const pugi::xml_node child : node.children()) {
    // By default pugixml drops comments and blank text while parsing, so what is refused here is
    // content that would otherwise be lost.
    if (child.type() != pugi::node_element) element.Refuse("stray text");
    element.children.push_back(Convert(child, lines, depth + 1));
  }
  return element;
}

bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Replaces "$name" and "${name}".
std::string Substituted(std::string_view text, const Parameters& parameters) {
  std::string result;
  for (size_t dollar; (dollar = text.find('$')) != text.npos;) {
    result += text.substr(0, dollar);
    text.remove_prefix(dollar + 1);
    const bool braced = text.starts_with('{');
    const std::string_view rest = text.substr(braced);
    const size_t length = std::ranges::find_if_not(rest, IsNameCharacter) - rest.begin();
    const auto found = parameters.find(rest.substr(0, length));
    result += found == parameters.end() ? "$" : found->second;
    // With w = 6, "${w}m" skips one letter and two braces and gives "6m". An unknown name keeps
    // its "$" and its text. The `min` covers a name with no closing brace, where the count would
    // run past the end.
    if (found != parameters.end()) text.remove_prefix(std::min(text.size(), length + 2 * braced));
  }
  return result.append(text);
}

// An attribute that is only an empty parameter is dropped, so that defaults apply.
void Substitute(TemplateElement& element, const Parameters& parameters) {
  decltype(element.attributes) attributes;
  for (auto& [name, value] : element.attributes) {
    std::string filled = Substituted(value, parameters);
    // An attribute written empty is kept, and so is `if`, for which empty has a meaning: the
    // element is left out.
    if (!filled.empty() || value.empty() || name == "if") {
      attributes.emplace_back(std::move(name), std::move(filled));
    }
  }
  element.attributes = std::move(attributes);
  for (TemplateElement& child : element.children) Substitute(child, parameters);
}

// Takes the root's <Param> declarations, and their values from `caller`.
void FillParameters(TemplateElement& root, TemplateElement& caller) {
  Parameters parameters;
  for (TemplateElement& child : root.children) {
    if (child.kind != "Param") continue;
    const std::string* name = child.Find("name");
    if (!name) child.Refuse("a parameter needs a name");
    const std::string fallback = child.Find("default") ? *child.Find("default") : "";
    // Taking the value keeps it from also overriding an attribute of the root. A default may use
    // parameters declared above it: after w = 6, a default of "$w" is 6.
    parameters[*name] = caller.Take(*name).value_or(Substituted(fallback, parameters));
  }
  std::erase_if(root.children, [](const TemplateElement& child) { return child.kind == "Param"; });
  if (!parameters.empty()) Substitute(root, parameters);
}

// Moves each of `content` into the slot that it asks for.
void FillSlots(TemplateElement& element, std::vector<TemplateElement>& content) {
  std::vector<TemplateElement> children;
  for (TemplateElement& child : element.children) {
    if (child.kind != "Slot") {
      FillSlots(child, content);
      children.push_back(std::move(child));
      continue;
    }
    const std::string name = child.Take("name").value_or("");
    // A slot with a `slot` of its own passes its pieces on: placed inside an include, they are
    // relabelled for that file's slot of this name.
    const std::optional<std::string> onward = child.Take("slot");
    std::vector<TemplateElement> others;
    for (TemplateElement& piece : content) {
      const std::string* wanted = piece.Find("slot");
      // These two speak of the included root itself.
      const bool of_root = piece.kind == "Component" || piece.kind == "Field";
      // Pieces without a `slot` go to an unnamed one, except those for the root, which stay in
      // `content`. The first slot that fits takes the piece, so a second of the same name gets
      // nothing.
      const bool fits = wanted ? *wanted == name : name.empty() && !of_root;
      if (fits) piece.Take("slot");
      if (fits && onward) piece.Set("slot", *onward);
      (fits ? children : others).push_back(std::move(piece));
    }
    content = std::move(others);
  }
  element.children = std::move(children);
}

bool IsLeftOut(TemplateElement& element) {
  const std::optional<std::string> condition = element.Take("if");
  return condition && (condition->empty() || *condition == "false");
}

}  // namespace

// The pointer is into `attributes`, so don't keep it across a change to them.
const std::string* TemplateElement::Find(std::string_view name) const {
  for (const auto& [key, value] : attributes) {
    if (key == name) return &value;
  }
  return nullptr;
}

void TemplateElement::Set(std::string name, std::string value) {
  Take(name);
  attributes.emplace_back(std::move(name), std::move(value));
}

std::optional<std::string> TemplateElement::Take(std::string_view name) {
  const auto found =
      std::ranges::find_if(attributes, [name](const auto& each) { return each.first == name; });
  if (found == attributes.end()) return std::nullopt;
  std::string value = std::move(found->second);
  attributes.erase(found);
  return value;
}

void TemplateElement::Refuse(std::string_view why) const {
  throw TemplateError(fmt::format("{}: <{}>: {}", place, kind, why));
}

std::optional<TemplateElement> TemplateReader::Read(std::string_view asset_path) {
  const TemplateElement* parsed = Parsed(asset_path);
  if (!parsed) return std::nullopt;
  TemplateElement root = *parsed;
  // Opened by itself, a template has no caller: parameters take their defaults, and slots vanish
  // since there is no content.
  TemplateElement nobody;
  FillParameters(root, nobody);
  FillSlots(root, nobody.children);
  Resolve(root, 0);
  return root;
}

std::optional<Color> TemplateReader::ThemeColor(std::string_view name) {
  LoadTheme();
  const auto found = colors_.find(name);
  return found == colors_.end() ? std::nullopt : std::optional(found->second);
}

const TemplateElement* TemplateReader::Parsed(std::string_view asset_path) {
  const std::string file = AssetKey(asset_path) + ".xml";
  if (const auto found = files_.find(file); found != files_.end()) return &found->second;
  const std::optional<std::string> text = Resources::Instance().Read(file);
  if (!text) return nullptr;
  const Lines lines(file, *text);
  pugi::xml_document document;
  if (const auto result = document.load_buffer(text->data(), text->size()); !result) {
    throw TemplateError(lines.PlaceOf(result.offset) + ": " + result.description());
  }
  return &files_.emplace(file, Convert(document.document_element(), lines)).first->second;
}

void TemplateReader::LoadTheme() {
  if (std::exchange(theme_loaded_, true)) return;
  for (const std::string& file : Resources::Instance().List("Theme")) {
    if (!file.ends_with(".xml")) continue;
    for (TemplateElement entry : Parsed(file)->children) {
      const std::string name = entry.Take("name").value_or("");
      bool added = false;
      if (entry.kind == "Style") {
        added = styles_.emplace(name, entry).second;
      } else if (entry.kind == "Color") {
        try {
          added = colors_.emplace(name, entry.TakeAs<Color>("value").value()).second;
        } catch (const std::exception& error) {
          entry.Refuse(error.what());
        }
      }
      // Reached for an unknown kind of entry as well as for a name that its kind already has, even
      // from another theme file.
      if (!added) entry.Refuse("not a new style or colour: '" + name + "'");
    }
  }
}

void TemplateReader::Resolve(TemplateElement& element, int depth) {
  while (true) {
    // A loop, as an included root may be an include itself. The depth counts both include steps
    // and tree levels, so a file that includes itself ends here instead of recursing for ever.
    if (++depth > kDeepestNesting) element.Refuse("includes or styles nest without end");
    if (element.kind != "Include") break;
    element = Included(std::move(element));
  }

  LoadTheme();
  // Whatever is set first wins: the element, its last style, ..., the style of its kind.
  const std::vector<std::string> styles = Words(element.Take("style").value_or(""));
  for (auto style = styles.rbegin(); style != styles.rend(); ++style) {
    ApplyStyle(element, *style, 0);
  }
  if (styles_.contains(element.kind)) ApplyStyle(element, element.kind, 0);

  std::vector<TemplateElement> children;
  for (TemplateElement& child : element.children) {
    // Checked before Resolve, so an include that is left out doesn't have its file read.
    if (IsLeftOut(child)) continue;
    Resolve(child, depth);
    children.push_back(std::move(child));
  }
  element.children = std::move(children);
}

TemplateElement TemplateReader::Included(TemplateElement include) {
  const std::string source = include.Take("src").value_or("");
  const TemplateElement* parsed = Parsed(source);
  if (!parsed) include.Refuse("no template '" + source + "'");
  TemplateElement root = *parsed;
  // This order leaves any "$" in the including file's children alone: they join the root after its
  // parameters are replaced.
  FillParameters(root, include);
  FillSlots(root, include.children);
  for (TemplateElement& piece : include.children) {
    if (const std::string* slot = piece.Find("slot")) piece.Refuse("no slot '" + *slot + "'");
    root.children.push_back(std::move(piece));
  }
  for (auto& [name, value] : include.attributes) {
    const std::string* own = root.Find(name);
    const bool adds = own && (name == "style" || name == "id");
    // Style "a" on the root and "b" on the include give "a b", where the later "b" wins. Ids go
    // the other way, so the include's first id comes first and can name the object.
    root.Set(name, !adds ? value : name == "id" ? value + ' ' + *own : *own + ' ' + value);
  }
  root.place = include.place + ": " + root.place;
  return root;
}

void TemplateReader::ApplyStyle(TemplateElement& element, const std::string& name, int depth) {
  const auto found = styles_.find(name);
  if (found == styles_.end()) element.Refuse("no style '" + name + "'");
  if (depth > kDeepestNesting) found->second.Refuse("styles nest without end");
  TemplateElement style = found->second;
  const std::vector<std::string> bases = Words(style.Take("base").value_or(""));
  // Only gaps are filled, so what is applied earlier wins. A style's own attributes go in before
  // its bases are applied, and so beat them.
  for (auto& attribute : style.attributes) {
    if (!element.Find(attribute.first)) element.attributes.push_back(std::move(attribute));
  }
  // Going in front, and with bases applied later, the children end up as base, style, then the
  // element's own.
  element.children.insert(element.children.begin(), style.children.begin(), style.children.end());
  for (auto base = bases.rbegin(); base != bases.rend(); ++base) {
    ApplyStyle(element, *base, depth + 1);
  }
}

}  // namespace engine
