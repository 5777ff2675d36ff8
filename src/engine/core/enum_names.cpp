/*
 * Turns the text of an enumerator list into name and number pairs, counting on from the previous
 * value as the language does.
 */
#include "engine/core/enum_names.h"

#include <stdexcept>

#include "engine/core/text.h"

namespace engine {

EnumEntries ParseEnumDeclaration(std::string_view declaration) {
  EnumEntries entries;
  int next = 0;
  for (const std::string& enumerator : Split(declaration, ',')) {
    const std::vector<std::string> sides = Split(enumerator, '=');
    if (Trim(sides[0]).empty()) continue;
    // Base 0 also reads hexadecimal and octal; `left, right, both = 10` gives 0, 1 and 10.
    if (sides.size() > 1) next = std::stoi(sides[1], nullptr, 0);
    entries.emplace_back(Trim(sides[0]), next++);
  }
  return entries;
}

}  // namespace engine
