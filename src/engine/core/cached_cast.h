#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

// `dynamic_cast<To*>(from)`, remembered for each dynamic type that `from` has been seen with.
//
// A dynamic cast walks the class tree and compares type names as strings at every step, and the
// hot paths (finding a component, a contact's listeners) repeat the same few casts every step. In a
// class tree without virtual bases, which is all of this game's, the distance from a `From` to its
// `To` is fixed by the dynamic type alone, so it is worked out once. Per thread, so that matches in
// several threads share nothing.
template <class To, class From>
  requires std::is_polymorphic_v<From>
To* CachedCast(From* from) {
  if (!from) return nullptr;
  constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
  // A match's hot casts meet a few dozen classes; past that a cast costs a dynamic cast again.
  constexpr size_t kSlots = 64;
  struct Table {
    const std::type_info* type[kSlots];
    std::ptrdiff_t offset[kSlots];
  };
  static thread_local Table table{};
  const std::type_info* type = &typeid(*from);
  const char* bytes = reinterpret_cast<const char*>(from);
  size_t slot = (reinterpret_cast<uintptr_t>(type) >> 4) % kSlots;
  for (size_t probe = 0; probe < kSlots; ++probe, slot = (slot + 1) % kSlots) {
    if (table.type[slot] == type) {
      const std::ptrdiff_t offset = table.offset[slot];
      // `To` is at least as const as `From`, as the dynamic cast below checks.
      return offset == kNotA ? nullptr : reinterpret_cast<To*>(const_cast<char*>(bytes + offset));
    }
    if (!table.type[slot]) {
      To* to = dynamic_cast<To*>(from);
      table.type[slot] = type;
      table.offset[slot] = to ? reinterpret_cast<const char*>(to) - bytes : kNotA;
      return to;
    }
  }
  return dynamic_cast<To*>(from);
}

}  // namespace engine
