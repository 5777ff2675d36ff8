#pragma once

#include <array>
#include <concepts>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/core/shared.h"
#include "engine/core/text.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/scene/object.h"

// A class lists its fields once, in its source file, for loading, cloning and checking:
//
//   ENGINE_COMPONENT(Shop);
//   void Shop::DescribeFields(FieldList& fields) {
//     WndBase::DescribeFields(fields);
//     ENGINE_FIELDS(fields, btnBuy, price, rows);  // a template must bind each single `Ref`
//     ENGINE_OPTIONAL_FIELDS(fields, goBadge);
//     fields.Method("Close", [this] { Close(); });  // for events wired in the template
//   }
//
// A field is a number, bool, string, enumeration, vector, colour or curve; a `Ref` to an object or
// component; a `Shared` asset whose class has `static Shared<T> Load(std::string_view)`; a struct
// with its own `DescribeFields`; or a `std::vector`, `std::array` or `std::optional` of these.
#define ENGINE_FIELDS(list, ...) (list).AddAll(#__VA_ARGS__, true, __VA_ARGS__)
#define ENGINE_OPTIONAL_FIELDS(list, ...) (list).AddAll(#__VA_ARGS__, false, __VA_ARGS__)

namespace engine {

// The originals of a tree being cloned, each with its copy.
using CloneMap = std::unordered_map<const Tracked*, Tracked*>;

class FieldList;
struct Field;

// How the engine handles one C++ type of field. Operations that do not apply are null.
struct FieldType {
  void (*copy)(void* to, const void* from, const CloneMap& clones) = nullptr;
  // Throws `std::invalid_argument` for text that is not such a value.
  void (*parse)(void* value, std::string_view text) = nullptr;
  // References: takes the object, or its component of the right class; false when it has none.
  bool (*bind)(void* value, Object& target) = nullptr;
  bool (*is_bound)(const void* value) = nullptr;
  // Lists: the element at `index`, growing the list to hold it.
  Field (*element)(void* value, size_t index) = nullptr;
  size_t (*size)(const void* value) = nullptr;
  void (*clear)(void* value) = nullptr;
  const FieldType* element_type = nullptr;
  // Structs.
  void (*describe)(void* value, FieldList& fields) = nullptr;
};

struct Field {
  std::string_view name;
  void* value;
  const FieldType* type;
  bool required;
};

template <class T>
const FieldType& FieldTypeOf();

class FieldList {
 public:
  // `name` must outlive the list. Only single references can be required.
  template <class T>
  void Add(std::string_view name, T& value, bool required = true) {
    fields_.push_back({name, &value, &FieldTypeOf<T>(), required});
  }
  // Takes the names from a comma-separated list, less any trailing underscore.
  template <class... T>
  void AddAll(std::string_view names, bool required, T&... values) {
    (Add(TakeName(names), values, required), ...);
  }
  // Lets a template wire an event to this call by name.
  void Method(std::string_view name, Action<> call) {
    methods_.emplace_back(name, std::move(call));
  }

  const std::vector<Field>& Fields() const { return fields_; }
  const Field* Find(std::string_view name) const;
  const Action<>* FindMethod(std::string_view name) const;

 private:
  static std::string_view TakeName(std::string_view& names);

  std::vector<Field> fields_;
  std::vector<std::pair<std::string_view, Action<>>> methods_;
};

// Calls the method of that name on the nearest component, at or above `from`, that lists it.
// Returns whether there was one.
bool CallMethodUpwards(Object& from, std::string_view name);

// Text forms of the plain values. Overload `ParseValue` beside a type to make it a field.
void ParseValue(std::string_view text, bool& value);
void ParseValue(std::string_view text, std::string& value);
// Space-separated; one number fills every coordinate.
void ParseValue(std::string_view text, Vec2& value);
void ParseValue(std::string_view text, Vec3& value);
void ParseValue(std::string_view text, Vec4& value);
// Pitch, yaw and roll.
void ParseValue(std::string_view text, Quat& value);
// Also a colour that the theme names, with an optional alpha: "accent", "ink/0.5".
void ParseValue(std::string_view text, Color& value);
void ParseValue(std::string_view text, Curve& value);
[[noreturn]] void ThrowBadValue(std::string_view text, std::string_view expected);
// Finds "kOutBack" by that name, by "out-back" or by its number.
int ParseEnumValue(std::string_view text, const EnumEntries& entries);

template <class T>
  requires std::is_arithmetic_v<T>
void ParseValue(std::string_view text, T& value) {
  const std::optional<T> number = ParseNumber<T>(text);
  if (!number) ThrowBadValue(text, "a number");
  value = *number;
}
// An enumeration without names is written as its number.
template <class T>
  requires std::is_enum_v<T>
void ParseValue(std::string_view text, T& value) {
  if constexpr (NamedEnum<T>) {
    value = static_cast<T>(ParseEnumValue(text, EntriesOf<T>()));
  } else {
    value = static_cast<T>(ParseEnumValue(text, {}));
  }
}
template <class T>
  requires requires(std::string_view path) { Shared<T>(std::remove_const_t<T>::Load(path)); }
void ParseValue(std::string_view text, Shared<T>& value) {
  value = text.empty() ? Shared<T>() : Shared<T>(std::remove_const_t<T>::Load(text));
}
template <class T>
void ParseValue(std::string_view text, std::optional<T>& value) {
  ParseValue(text, value.emplace());
}

namespace internal {

template <class T>
inline constexpr bool kIsRef = false;
template <class T>
inline constexpr bool kIsRef<Ref<T>> = true;
template <class T>
inline constexpr bool kIsList = false;
template <class T>
inline constexpr bool kIsList<std::vector<T>> = true;
template <class T, size_t N>
inline constexpr bool kIsList<std::array<T, N>> = true;
template <class T>
concept HasFields = requires(T& value, FieldList& fields) { value.DescribeFields(fields); };

Tracked* CloneOf(const Tracked* original, const CloneMap& clones);
void CopyFields(const FieldList& to, const FieldList& from, const CloneMap& clones);

template <class T>
void CopyField(T& to, const T& from, const CloneMap& clones) {
  if constexpr (kIsRef<T>) {
    Tracked* clone = CloneOf(from.Get(), clones);
    to = clone ? T(static_cast<decltype(from.Get())>(clone)) : from;
  } else if constexpr (kIsList<T>) {
    if constexpr (requires { to.resize(0); }) to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) CopyField(to[i], from[i], clones);
  } else if constexpr (HasFields<T>) {
    FieldList to_fields, from_fields;
    to.DescribeFields(to_fields);
    const_cast<T&>(from).DescribeFields(from_fields);
    CopyFields(to_fields, from_fields, clones);
  } else {
    to = from;
  }
}

template <class T>
bool BindRef(Ref<T>& ref, Object& target) {
  if constexpr (std::same_as<T, Object>) {
    ref = target;
  } else {
    Ref<T> component = target.GetComponent<T>();
    if (!component) return false;
    ref = component;
  }
  return true;
}

template <class T>
FieldType MakeFieldType() {
  FieldType type;
  type.copy = [](void* to, const void* from, const CloneMap& clones) {
    CopyField(*static_cast<T*>(to), *static_cast<const T*>(from), clones);
  };
  if constexpr (kIsRef<T>) {
    type.bind = [](void* value, Object& target) {
      return BindRef(*static_cast<T*>(value), target);
    };
    type.is_bound = [](const void* value) { return bool(*static_cast<const T*>(value)); };
  } else if constexpr (kIsList<T>) {
    type.element_type = &FieldTypeOf<typename T::value_type>();
    type.size = [](const void* value) { return static_cast<const T*>(value)->size(); };
    type.clear = [](void* value) { *static_cast<T*>(value) = T(); };
    type.element = [](void* value, size_t index) {
      T& list = *static_cast<T*>(value);
      if constexpr (requires { list.resize(0); }) list.resize(std::max(list.size(), index + 1));
      return Field{"", &list.at(index), &FieldTypeOf<typename T::value_type>(), false};
    };
  } else if constexpr (HasFields<T>) {
    type.describe = [](void* value, FieldList& fields) {
      static_cast<T*>(value)->DescribeFields(fields);
    };
  } else if constexpr (requires(T& value) { ParseValue(std::string_view(), value); }) {
    type.parse = [](void* value, std::string_view text) {
      ParseValue(text, *static_cast<T*>(value));
    };
  }
  return type;
}

}  // namespace internal

template <class T>
const FieldType& FieldTypeOf() {
  static const FieldType type = internal::MakeFieldType<T>();
  return type;
}

}  // namespace engine
