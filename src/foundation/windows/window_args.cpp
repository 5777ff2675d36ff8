/*
 * Converts a loosely typed window argument back to a number, an object or an error. `As<T>` and
 * `Resolve` in the header pick the path, and these functions read the variant behind it.
 */
#include "foundation/windows/window_args.h"

#include <stdexcept>

#include <fmt/format.h>

namespace soccer {

int64_t WindowArg::Whole() const {
  if (const auto* whole = std::get_if<int64_t>(&value_)) return *whole;
  // Only a value not stored whole goes through `double`, so large integers keep every digit.
  return ToInt(Real());
}

double WindowArg::Real() const {
  if (const auto* real = std::get_if<double>(&value_)) return *real;
  if (const auto* whole = std::get_if<int64_t>(&value_)) return static_cast<double>(*whole);
  ThrowNot(typeid(double));
}

Tracked* WindowArg::Target() const {
  if (const auto* target = std::get_if<Ref<Tracked>>(&value_)) return target->Get();
  if (Empty()) return nullptr;
  ThrowNot(typeid(Ref<Tracked>));
}

Ref<Object> WindowArg::TargetObject() const {
  // `Target()` throws for a number or text, but gives null for an empty argument, and both casts
  // pass that null on.
  if (const auto* component = dynamic_cast<Component*>(Target())) return component->GetObject();
  return dynamic_cast<Object*>(Target());
}

void WindowArg::ThrowNot(const std::type_info& wanted) const {
  const char* held = Empty() ? "nothing" : IsNumber() ? "a number" : "an object";
  if (const auto* other = std::get_if<std::any>(&value_)) held = other->type().name();
  throw std::invalid_argument(
      fmt::format("a window argument holds {} and was read as {}", held, wanted.name()));
}

const WindowArg& WindowArgs::operator[](size_t index) const {
  // One shared empty argument serves every index past the end, so the returned reference stays
  // valid: with two values, `args[2]` reads as empty.
  static const WindowArg kMissing;
  return index < values_.size() ? values_[index] : kMissing;
}

}  // namespace soccer
