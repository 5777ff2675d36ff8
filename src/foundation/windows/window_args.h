#pragma once

#include <any>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "foundation/vocabulary.h"

namespace soccer {

// A loosely typed value for a window: a parameter, a message's argument or its answer.
//
// Numbers, flags and enumerations read as one another, texts read as `std::string`, an object and
// its components read as any `Ref` that fits, and a call without parameters reads as `Action<>`.
// Anything else must be read as the very type it was given as.
class WindowArg {
 public:
  WindowArg() = default;
  WindowArg(std::nullptr_t) {}
  template <class T>
    requires(!std::same_as<std::remove_cvref_t<T>, WindowArg>)
  WindowArg(T&& value) : value_(Box(std::forward<T>(value))) {}

  bool Empty() const { return std::holds_alternative<std::monostate>(value_); }
  bool IsNumber() const { return value_.index() == kWhole || value_.index() == kReal; }

  // Whether `As<T>` would find a value.
  template <class T>
  bool Is() const {
    if constexpr (kIsNumber<T>) {
      return IsNumber();
    } else if constexpr (kIsRef<T>) {
      return value_.index() == kScene && As<T>();
    } else {
      return std::any_cast<T>(std::get_if<std::any>(&value_)) != nullptr;
    }
  }

  // Throws for a value of another kind. Nothing reads as an empty reference, record or action.
  template <class T>
  T As() const {
    if constexpr (std::same_as<T, bool>) {
      return Real() != 0;
    } else if constexpr (std::is_floating_point_v<T>) {
      return static_cast<T>(Real());
    } else if constexpr (kIsNumber<T>) {
      return static_cast<T>(Whole());
    } else if constexpr (kIsRef<T>) {
      return Resolve<std::remove_pointer_t<decltype(T().Get())>>();
    } else {
      if (const T* value = std::any_cast<T>(std::get_if<std::any>(&value_))) return *value;
      if constexpr (std::convertible_to<std::nullptr_t, T> && !std::same_as<T, std::string>) {
        if (Empty()) return nullptr;
      }
      ThrowNot(typeid(T));
    }
  }

  // `fallback` when there is no value.
  template <class T>
  T Or(T fallback) const {
    return Empty() ? fallback : As<T>();
  }

 private:
  using Value = std::variant<std::monostate, int64_t, double, Ref<Tracked>, std::any>;
  static constexpr size_t kWhole = 1;
  static constexpr size_t kReal = 2;
  static constexpr size_t kScene = 3;

  template <class T>
  static constexpr bool kIsNumber = std::is_arithmetic_v<T> || std::is_enum_v<T>;
  template <class T>
  static constexpr bool kIsRef = requires(T ref) { []<class U>(Ref<U>&) {}(ref); };

  template <class T>
  static Value Box(T&& value) {
    using Plain = std::decay_t<T>;
    if constexpr (std::same_as<Plain, std::nullptr_t>) {
      return {};
    } else if constexpr (std::is_floating_point_v<Plain>) {
      return Value(std::in_place_index<kReal>, value);
    } else if constexpr (kIsNumber<Plain>) {
      return Value(std::in_place_index<kWhole>, static_cast<int64_t>(value));
    } else if constexpr (std::convertible_to<T, std::string_view>) {
      return std::any(std::string(value));
    } else if constexpr (std::convertible_to<T, Ref<Tracked>>) {
      return Value(std::in_place_index<kScene>, value);
    } else if constexpr (std::invocable<Plain&>) {
      return std::any(Action<>(std::forward<T>(value)));
    } else {
      return std::any(std::forward<T>(value));
    }
  }

  template <class T>
  Ref<T> Resolve() const {
    if (T* same = dynamic_cast<T*>(Target())) return same;
    if constexpr (std::same_as<T, Object>) {
      return TargetObject();
    } else {
      const Ref<Object> object = TargetObject();
      return object ? object->GetComponent<T>() : nullptr;
    }
  }

  int64_t Whole() const;
  double Real() const;
  Tracked* Target() const;
  Ref<Object> TargetObject() const;
  [[noreturn]] void ThrowNot(const std::type_info& wanted) const;

  Value value_;
};

// A message's arguments. Senders leave trailing ones out, and those read as empty:
//   const int gold = args.Get<int>(0);   const bool animate = args.Get(1, true);
class WindowArgs {
 public:
  WindowArgs() = default;
  WindowArgs(std::initializer_list<WindowArg> values) : values_(values) {}

  size_t size() const { return values_.size(); }
  bool empty() const { return values_.empty(); }
  const WindowArg& operator[](size_t index) const;

  template <class T>
  T Get(size_t index) const {
    return (*this)[index].As<T>();
  }
  template <class T>
  T Get(size_t index, T fallback) const {
    return (*this)[index].Or(std::move(fallback));
  }

 private:
  std::vector<WindowArg> values_;
};

}  // namespace soccer
