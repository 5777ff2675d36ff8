#pragma once

// Everything that reads bytes from outside the game, each behind one entry that a fuzzer or a test
// feeds. An entry may refuse its input in the way the game does, by a return value or an
// exception that the game's failure boundary would catch; what it must never do is crash, read or
// write out of bounds, leak, hang or ask for absurd amounts of memory.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace soccer::fuzz {

struct Target {
  const char* name;
  void (*run)(std::string_view input);
  // Well-formed inputs to start from, made by the game's own encoders.
  std::vector<std::string> (*seeds)();
};

std::span<const Target> Targets();
const Target* FindTarget(std::string_view name);

// Ends what a target keeps between inputs (the commands target keeps a match going).
void EndTargets();

}  // namespace soccer::fuzz
