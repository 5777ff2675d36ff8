/*
 * Turns a tree of elements into a prototype object and keeps it by asset key, so that later spawns
 * instantiate it without reading the file again. An XML file is tried first, then the registered
 * formats. For XML, a Builder walks the elements, taking the attributes it knows and setting the
 * rest as fields, while references and ids are put off. Finish then binds those and checks
 * required fields, so it must follow Build while the objects are still alive. At adds the
 * element's place to failures.
 */
#include "engine/scene/template.h"

#include <map>
#include <set>

#include "engine/core/loaded_assets.h"
#include "engine/core/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_reader.h"

namespace engine {
namespace {

// Both are filled before `main`, and constant afterwards.
std::map<std::string, ElementKind, std::less<>>& Kinds() {
  // A static inside a function is made on the first call, so a registration from another file's
  // static initialiser works whichever file is initialised first.
  static std::map<std::string, ElementKind, std::less<>> kinds = {
      {"Object", {[](Object&, TemplateElement&) {}}},
      {"Scene", {[](Object&, TemplateElement&) {}}},
  };
  return kinds;
}

std::map<std::string, TemplateFormat>& Formats() {
  static std::map<std::string, TemplateFormat> formats;
  return formats;
}

struct Prototypes {
  std::map<std::string, Ref<Object>> by_key;
};

// A template that no one holds a reference to any more is built again when it is next asked for.
// What its prototype held (materials, meshes, textures) is then free too.
[[maybe_unused]] const bool kTemplatesForget = AddAssetCache([] {
  std::vector<Ref<Object>> unused;
  std::erase_if(Single<Prototypes>().by_key, [&](const auto& entry) {
    const Ref<Object>& prototype = entry.second;
    // The prototype's own lifeline and this one.
    constexpr int kHeldByCacheAlone = 2;
    // With only the map's reference the count is 2 and the entry goes; one more reference makes it
    // 3 and it stays. An empty entry goes too, but isn't counted in the result.
    if (prototype && prototype.Life().Count() > kHeldByCacheAlone) return false;
    if (prototype) unused.push_back(prototype);
    return true;
  });
  for (const Ref<Object>& prototype : unused) DestroyNow(prototype);
  return unused.size();
});

// Finds a field afresh each time, because a list moves its elements as it grows.
using FieldPath = std::function<Field()>;

// Gives any failure inside `work` the element's file and line.
template <class F>
void At(const TemplateElement& element, F work) {
  try {
    work();
  } catch (const TemplateError&) {
    // Calls of At can nest, so an error that already names a place passes through unchanged and
    // the innermost element is the one reported.
    throw;
  } catch (const std::exception& error) {
    element.Refuse(error.what());
  }
}

[[noreturn]] void Fail(const std::string& why) { throw std::invalid_argument(why); }

FieldPath Member(FieldPath of, std::string name) {
  return [of = std::move(of), name = std::move(name)] {
    const Field parent = of();
    FieldList fields;
    if (parent.type->describe) parent.type->describe(parent.value, fields);
    const Field* field = fields.Find(name);
    if (!field) Fail("no field '" + name + "'");
    return *field;
  };
}

// An empty `index` appends.
FieldPath Element(FieldPath of, std::optional<size_t> index) {
  const Field list = of();
  if (!list.type->element) Fail("'" + std::string(list.name) + "' is not a list");
  // The place is fixed now, even for an append: with 3 elements it is 3, and it stays 3 if the
  // list has grown when the path runs again.
  FieldPath path = [of = std::move(of), place = index.value_or(list.type->size(list.value))] {
    const Field current = of();
    return current.type->element(current.value, place);
  };
  // The first call comes at once, so that an append takes up its place before the next one asks
  // for the size. Otherwise two in a row would both get place 3.
  path();
  return path;
}

std::string_view FirstName(std::string_view path) {
  return path.substr(0, path.find_first_of("[."));
}

// Follows "rows[2].label" from `fields`; empty when they lack the first name.
FieldPath Follow(const FieldList& fields, std::string_view path) {
  const Field* first = fields.Find(FirstName(path));
  if (!first) return nullptr;
  FieldPath result = [field = *first] { return field; };
  path.remove_prefix(FirstName(path).size());
  // For "rows[2].label" the first name is gone by now: "[2]" gives element 2 and removes three
  // characters, then ".label" gives the member `label` and removes six.
  while (!path.empty()) {
    if (path[0] == '.') {
      const std::string_view name = FirstName(path.substr(1));
      result = Member(result, std::string(name));
      path.remove_prefix(1 + name.size());
    } else {
      const size_t end = path.find(']');
      if (end == path.npos) Fail("a '[' is not closed");
      result = Element(result, ParseNumber<size_t>(path.substr(1, end - 1)));
      path.remove_prefix(end + 1);
    }
  }
  return result;
}

// The search runs backwards, so the component added last wins. Once one has the first name, a
// failure further along the path is thrown and earlier components aren't tried.
FieldPath FollowOn(Object& object, std::string_view path) {
  const auto& components = object.ComponentList();
  for (auto component = components.rbegin(); component != components.rend(); ++component) {
    FieldList fields;
    (*component)->DescribeFields(fields);
    if (FieldPath found = Follow(fields, path)) return found;
  }
  return nullptr;
}

// The same, passing over plain values, whose names (a grid's `rows`) an id may well share.
FieldPath ReferenceOn(Object& object, std::string_view path) {
  const auto& components = object.ComponentList();
  for (auto component = components.rbegin(); component != components.rend(); ++component) {
    FieldList fields;
    (*component)->DescribeFields(fields);
    const Field* first = fields.Find(FirstName(path));
    // A type with `parse` is a plain value, so the search goes on to earlier components. A struct
    // or list without one is accepted by name, since the rest of the path may lead to a reference.
    if (first && !first->type->parse) return Follow(fields, path);
  }
  return nullptr;
}

void Bind(const Field& field, Object& target) {
  if (!field.type->bind) Fail("'" + std::string(field.name) + "' is not a reference");
  if (!field.type->bind(field.value, target)) {
    Fail(fmt::format("'{}' lacks the component that the field '{}' needs", target.Name(),
                     field.name));
  }
}

// Builds one template. References are bound last, when all objects and components exist.
class Builder {
 public:
  // The element is a copy that gets used up. Attributes with a meaning of their own are taken out
  // before Fill, which treats whatever remains as a field name and fails on one that no component
  // has.
  void Build(Object& object, TemplateElement element) {
    const auto kind = Kinds().find(element.kind);
    if (kind == Kinds().end()) element.Refuse("unknown element");
    At(element, [&] {
      Identify(object, element);
      kind->second.begin(object, element);
      Place(object, element);
      Ref<Component> main;
      for (const std::string& name : Words(element.Take("component").value_or(""))) {
        // The element's kind may have added it already.
        main = ComponentNamed(object, name);
        if (!main) main = AddComponent(object, name, element);
      }
      for (TemplateElement& child : element.children) {
        if (child.kind == "Component") At(child, [&] { BuildComponent(object, child); });
      }
      if (const std::optional<bool> enabled = element.TakeAs<bool>("enabled")) {
        if (object.ComponentList().empty()) Fail("no component to enable");
        (main ? *main : *object.ComponentList().back()).SetEnabled(*enabled);
      }
      Fill([&](std::string_view path) { return FollowOn(object, path); }, element, &object);
    });
    for (TemplateElement& child : element.children) {
      if (child.kind == "Component" || child.kind == "Field") continue;
      const Ref<Object> below = Object::Create("", object);
      // Set before Build, so a `layer` on the child itself still overrides the inherited one.
      below->SetLayer(object.Layer());
      Build(*below, std::move(child));
    }
    if (kind->second.finish) At(element, [&] { kind->second.finish(object); });
    element.children.clear();
    built_.emplace_back(&object, std::move(element));
  }

  // Sets fields from the element's attributes and <Field> children.
  void Fill(const std::function<FieldPath(std::string_view)>& find, TemplateElement& element,
            Object* near) {
    const auto require = [&](const std::string& name) {
      FieldPath path = find(name);
      if (!path) Fail("no field '" + name + "'");
      return path;
    };
    for (const auto& [name, value] : element.attributes) Set(require(name), value, element, near);
    for (TemplateElement& child : element.children) {
      if (child.kind != "Field") continue;
      At(child, [&] { SpellOut(require(child.Take("name").value_or("")), child, near); });
    }
  }

  // Loading another template from here uses a Builder of its own, so `deferred_` doesn't grow
  // during the loop. Required fields are checked last, as an id on a child may bind a field of its
  // parent.
  void Finish() {
    for (const auto& [element, work] : deferred_) At(element, work);
    for (const auto& [object, element] : built_) CheckRequiredFields(*object, element);
  }

 private:
  static Ref<Component> ComponentNamed(Object& object, const std::string& name) {
    for (const auto& component : object.ComponentList()) {
      if (component->TypeName() == name) return component.get();
    }
    return nullptr;
  }

  static Ref<Component> AddComponent(Object& object, const std::string& name,
                                     const TemplateElement& element) {
    const ComponentType* type = FindComponentType(name);
    if (!type) element.Refuse("unknown component '" + name + "'");
    return object.AddComponent(*type);
  }

  // Keeps just the kind and place, which a refusal prints, because the element itself may be moved
  // or gone before Finish.
  void Defer(const TemplateElement& element, std::function<void()> work) {
    deferred_.emplace_back(TemplateElement{element.kind, element.place}, std::move(work));
  }

  void Identify(Object& object, TemplateElement& element) {
    const std::vector<std::string> ids = Words(element.Take("id").value_or(""));
    const std::string* components = element.Find("component");
    // A template's root arrives named after its file and keeps that unless `name` is given. A
    // child arrives nameless: the ids "a b" make it "a"; without an id it gets its first
    // component's name, then its element's kind.
    if (const std::optional<std::string> name = element.Take("name")) {
      object.SetName(*name);
    } else if (object.Name().empty()) {
      object.SetName(!ids.empty() ? ids[0] : components ? Words(*components).at(0) : element.kind);
    }
    for (const std::string& id : ids) {
      ids_.emplace(&object, id);
      // Ids are deferred in document order, parents before children, so objects with the id
      // "posts[]" are appended in the order in which they are written.
      Defer(element, [this, &object, id] { BindId(object, id); });
    }
  }

  void BindId(Object& object, const std::string& id) {
    for (Ref<Object> holder = object.Parent(); holder; holder = holder->Parent()) {
      if (const FieldPath path = ReferenceOn(*holder, id)) return Bind(path(), object);
    }
    if (const FieldPath path = ReferenceOn(object, id)) return Bind(path(), object);
    // A shared include may carry ids that only some of its users have a field for.
  }

  static void Place(Object& object, TemplateElement& element) {
    if (auto tag = element.Take("tag")) object.SetTag(*tag);
    if (auto layer = element.TakeAs<int>("layer")) object.SetLayerOfTree(*layer);
    if (auto active = element.TakeAs<bool>("active")) object.SetActive(*active);
    if (auto position = element.TakeAs<Vec3>("at")) object.SetLocalPosition(*position);
    if (auto rotation = element.TakeAs<Quat>("rotation")) object.SetLocalRotation(*rotation);
    if (auto scale = element.TakeAs<Vec3>("scale")) object.SetLocalScale(*scale);
  }

  void BuildComponent(Object& object, TemplateElement& element) {
    const Ref<Component> component =
        AddComponent(object, element.Take("type").value_or(""), element);
    if (auto enabled = element.TakeAs<bool>("enabled")) component->SetEnabled(*enabled);
    FieldList fields;
    component->DescribeFields(fields);
    // Looks at this component alone, so a field name that it shares with another on the same
    // object still lands here. Paths copy their Field, so they may outlive `fields`.
    Fill([&](std::string_view path) { return Follow(fields, path); }, element, &object);
  }

  // A <Field> or <Item>: a `value`, a list of <Item>, or a struct's fields.
  void SpellOut(const FieldPath& path, TemplateElement& element, Object* near) {
    const Field field = path();
    if (field.type->describe) {
      return Fill([&](std::string_view name) { return Member(path, std::string(name)); }, element,
                  near);
    }
    if (const auto value = element.Take("value")) return Set(path, *value, element, near);
    if (!element.attributes.empty()) Fail("no field '" + element.attributes[0].first + "'");
    if (field.type->clear) field.type->clear(field.value);
    size_t index = 0;
    for (TemplateElement& item : element.children) {
      At(item, [&] { SpellOut(Element(path, index++), item, near); });
    }
  }

  void Set(const FieldPath& path, const std::string& text, const TemplateElement& element,
           Object* near) {
    // The type decides: `parse` takes the whole text, a list splits it, and a reference waits for
    // Finish. "1, 2" on a list clears it, then sets place 0 from "1" and place 1 from "2".
    const Field field = path();
    if (field.type->parse) return field.type->parse(field.value, text);
    if (field.type->element) {
      field.type->clear(field.value);
      if (Trim(text).empty()) return;
      size_t index = 0;
      for (const std::string& piece : Split(text, ',')) {
        Set(Element(path, index++), std::string(Trim(piece)), element, near);
      }
    } else if (!field.type->bind) {
      Fail("'" + std::string(field.name) + "' cannot be written as text");
    } else if (!text.empty()) {
      // Captures copies, as `path` and `text` belong to the caller. Running the path again in
      // Finish finds the element even if its list has moved since. Empty text defers nothing and
      // leaves the field as it was.
      Defer(element, [=, this] { Bind(path(), Referred(text, near)); });
    }
  }

  Object& Referred(const std::string& reference, Object* near) const {
    if (!reference.starts_with('#')) {
      // The reference is to the shared prototype, not to a new instance. It outlives this local
      // because the cache holds it too.
      const Ref<Object> prototype = LoadTemplate(reference);
      if (!prototype) Fail("no template '" + reference + "'");
      return *prototype;
    }
    const std::string word = reference.substr(1);
    // Each round searches a larger tree: first `near` and what lies below it, then its parent's,
    // up to the root. Hidden objects count. With a null `near`, as from LoadFields, a "#word" is
    // never found.
    for (Ref<Object> scope = near; scope; scope = scope->Parent()) {
      for (const Ref<Object>& object : scope->Tree(Hidden::kInclude)) {
        if (object->Name() == word || ids_.contains({object.Get(), word})) return *object;
      }
    }
    Fail("nothing is called '" + word + "'");
  }

  static void CheckRequiredFields(Object& object, const TemplateElement& element) {
    for (const auto& component : object.ComponentList()) {
      FieldList fields;
      component->DescribeFields(fields);
      std::vector<std::string> unbound;
      for (const Field& field : fields.Fields()) {
        if (field.required && field.type->is_bound && !field.type->is_bound(field.value)) {
          unbound.emplace_back(field.name);
        }
      }
      if (!unbound.empty()) {
        element.Refuse(
            fmt::format("nothing binds {}'s {}", component->TypeName(), Join(unbound, ", ")));
      }
    }
  }

  // Pairs, so that several objects may share an id; Referred then takes the first match in the
  // narrowest scope. Objects from other Builders aren't in here and match by name alone.
  std::set<std::pair<const Object*, std::string>> ids_;
  std::vector<std::pair<TemplateElement, std::function<void()>>> deferred_;
  std::vector<std::pair<Object*, TemplateElement>> built_;
};

// XML comes first; after it the formats are tried in the order of their extensions. Nothing adds a
// dot, so an extension must bring its own.
std::function<void(Object&)> FindRecipe(const std::string& key) {
  if (std::optional<TemplateElement> root = Single<TemplateReader>().Read(key)) {
    return [root = std::move(*root)](Object& object) {
      Builder builder;
      builder.Build(object, root);
      builder.Finish();
    };
  }
  for (const auto& [extension, build] : Formats()) {
    if (const std::string file = key + extension; Resources::Instance().Has(file)) {
      return [build = build, file](Object& object) { build(object, file); };
    }
  }
  return nullptr;
}

}  // namespace

Ref<Object> LoadTemplate(std::string_view asset_path) {
  const std::string key = AssetKey(asset_path);
  // A reference into a std::map stays valid when other entries are added, which happens when
  // building this template loads another.
  Ref<Object>& prototype = Single<Prototypes>().by_key[key];
  if (prototype) return prototype;
  const std::function<void(Object&)> build = FindRecipe(key);
  if (!build) return nullptr;
  // Listed before it is built, so that two templates may refer to each other.
  prototype = Scene::Instance().CreatePrototype(key.substr(key.rfind('/') + 1));
  try {
    build(*prototype);
  } catch (...) {
    DestroyNow(prototype);
    throw;
  }
  return prototype;
}

Ref<Object> Spawn(std::string_view asset_path, Ref<Object> parent) {
  if (const Ref<Object> prototype = LoadTemplate(asset_path)) return Instantiate(prototype, parent);
  ReportMissing("template", asset_path);
  return nullptr;
}

bool LoadFields(std::string_view asset_path, const FieldList& fields) {
  std::optional<TemplateElement> root = Single<TemplateReader>().Read(asset_path);
  if (!root) return false;
  Builder builder;
  At(*root, [&] {
    builder.Fill([&](std::string_view path) { return Follow(fields, path); }, *root, nullptr);
  });
  // Runs the deferred references. No objects were built, so there are no required fields to check.
  builder.Finish();
  return true;
}

std::optional<Color> ThemeColor(std::string_view name) {
  return Single<TemplateReader>().ThemeColor(name);
}

bool RegisterElementKind(std::string_view name, ElementKind kind) {
  // The first registration of a name stays; a second changes nothing and returns false.
  return Kinds().emplace(name, std::move(kind)).second;
}

bool RegisterTemplateFormat(std::string_view extension, TemplateFormat build) {
  return Formats().emplace(extension, std::move(build)).second;
}

}  // namespace engine
