#pragma once

#include <cstdint>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace soccer::server {

// A checked view of a call's parameters, or of one of them. Whatever is missing, of the wrong type
// or out of range refuses the call. Numbers may arrive as text.
class Params {
 public:
  static constexpr int kMaxInt = std::numeric_limits<int>::max();

  explicit Params(const nlohmann::ordered_json& value) : value_(&value) {}

  bool Has(std::string_view key) const;
  Params operator[](std::string_view key) const;

  int Int(int min = 0, int max = kMaxInt) const { return static_cast<int>(Number(min, max)); }
  // Of a player, item or mail.
  uint64_t Id() const { return Number(0, kLargestId); }
  // `true` or 1.
  bool Flag() const;
  std::string Text(size_t max_bytes = 256) const;
  // Of a field that its route decodes before the call is answered.
  std::string_view Bytes(size_t max_bytes) const;

  std::vector<Params> Items() const;
  // The members of a table whose keys are numbers.
  std::vector<std::pair<uint64_t, Params>> ById() const;

 private:
  static constexpr int64_t kLargestId = 999'999'999'999'999;
  int64_t Number(int64_t min, int64_t max) const;

  const nlohmann::ordered_json* value_;
};

// Of a nickname that a user chooses; a replay's file name holds two.
inline constexpr int kLongestNickname = 15;

// What a user typed, trimmed and without markup or control characters. Refused when that leaves
// nothing or more than `max_characters`.
std::string CleanText(const Params& text, int max_characters);
// The same for a name, which is refused rather than changed.
std::string CleanName(const Params& text, int max_characters);

}  // namespace soccer::server
