/*
 * Renders network objects and raw bytes as text for the log, following nested objects and arrays
 * by mutual recursion.
 */
#include "net/backends/net_dump.h"

#include <fmt/ranges.h>

namespace soccer {
namespace {

constexpr size_t kMostBytesShown = 256;

std::string DumpValue(const NetValue& value) {
  if (value.Is<NetObject>()) return Dump(value.As<NetObject>());
  if (value.Is<NetBytes>()) return fmt::format("{} bytes", value.As<NetBytes>().data.size());
  if (value.Is<NetTexts>()) return fmt::format("{}", value.As<NetTexts>());
  if (value.Is<std::string>()) return fmt::format("\"{}\"", value.As<std::string>());
  if (value.Is<bool>()) return fmt::to_string(value.As<bool>());
  if (value.Is<int32_t>()) return fmt::to_string(value.As<int32_t>());
  if (value.Is<int64_t>()) return fmt::to_string(value.As<int64_t>());
  if (value.Is<float>()) return fmt::to_string(value.As<float>());
  // Whatever failed the tests above is taken to be an array, so a new kind of value needs its own
  // test before this point.
  std::vector<std::string> elements;
  for (const NetValue& element : value.As<NetArray>()) elements.push_back(DumpValue(element));
  return fmt::format("[{}]", fmt::join(elements, ", "));
}

}  // namespace

std::string Dump(const NetObject& object) {
  std::vector<std::string> entries;
  for (const auto& [key, value] : object.Entries()) {
    // Nested objects come back through Dump, so a pwd entry is hidden at every depth.
    entries.push_back(key + ": " + (key == "pwd" ? "(hidden)" : DumpValue(value)));
  }
  return fmt::format("{{{}}}", fmt::join(entries, ", "));
}

std::string HexDump(std::string_view bytes) {
  std::string digits;
  for (const char byte : bytes.substr(0, kMostBytesShown)) {
    digits += fmt::format("{:02x}", static_cast<uint8_t>(byte));
  }
  // 256 bytes give 512 digits and no dots; 257 give the same number of digits, then dots.
  return bytes.size() > kMostBytesShown ? digits + "..." : digits;
}

}  // namespace soccer
