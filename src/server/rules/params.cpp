/*
 * Turns the parameters of a call into checked values, or refuses the call by throwing. A `Params`
 * holds only a pointer into the caller's JSON, so that JSON must outlive it. Rules step down with
 * `operator[]`, `Items` and `ById`, then read a leaf with a typed getter; the integer getters go
 * through `Number`. `CleanText` and `CleanName` build on `Text`, measuring bytes first and
 * characters after trimming.
 */
#include "server/rules/params.h"

#include <nlohmann/json.hpp>

#include "engine/core/text.h"
#include "server/rules/refusal.h"

namespace soccer::server {
namespace {

constexpr size_t kLongestText = 4096;  // bytes

// The cast matters where `char` is signed: the bytes of an accented letter would be negative there
// and count as controls.
bool IsControl(char c) { return static_cast<unsigned char>(c) < ' ' || c == 0x7f; }

}  // namespace

bool Params::Has(std::string_view key) const {
  return value_->is_object() && value_->contains(std::string(key));
}

Params Params::operator[](std::string_view key) const {
  Require(Has(key), Code::kBadRequest);
  return Params(value_->at(std::string(key)));
}

int64_t Params::Number(int64_t min, int64_t max) const {
  std::optional<int64_t> number;
  // Both branches parse text, so 7 and "7" are read alike, while 7.0 matches neither and is
  // refused.
  if (value_->is_number_integer()) number = engine::ParseNumber<int64_t>(value_->dump());
  if (value_->is_string()) number = engine::ParseNumber<int64_t>(Text());
  Require(number && *number >= min && *number <= max, Code::kBadRequest);
  return *number;
}

bool Params::Flag() const { return value_->is_boolean() ? value_->get<bool>() : Int(0, 1) == 1; }

std::string Params::Text(size_t max_bytes) const {
  Require(value_->is_string(), Code::kBadRequest);
  const auto& text = value_->get_ref<const std::string&>();
  Require(text.size() <= max_bytes, Code::kBadRequest);
  return text;
}

// The view is of the JSON's own bytes, not a copy, unlike what `Text` returns.
std::string_view Params::Bytes(size_t max_bytes) const {
  Require(value_->is_binary(), Code::kBadRequest);
  const auto& bytes = value_->get_binary();
  Require(bytes.size() <= max_bytes, Code::kBadRequest);
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::vector<Params> Params::Items() const {
  Require(value_->is_array(), Code::kBadRequest);
  std::vector<Params> items;
  for (const auto& item : *value_) items.emplace_back(item);
  return items;
}

std::vector<std::pair<uint64_t, Params>> Params::ById() const {
  Require(value_->is_object(), Code::kBadRequest);
  std::vector<std::pair<uint64_t, Params>> members;
  for (auto member = value_->begin(); member != value_->end(); ++member) {
    // The key becomes a JSON string of its own, so that `Id` checks it like a numeric parameter
    // sent as text.
    const nlohmann::ordered_json key = member.key();
    members.emplace_back(Params(key).Id(), Params(member.value()));
  }
  return members;
}

std::string CleanText(const Params& text, int max_characters) {
  std::string clean;
  const std::string typed = text.Text(kLongestText);
  for (size_t i = 0; i < typed.size(); ++i) {
    const char c = typed[i];
    if (c == '<') {
      // Skips to the closing bracket: "a<b>c" gives "ac". Without one only the bracket goes, so "1
      // <2" gives "1 2".
      if (const size_t end = typed.find('>', i); end != typed.npos) i = end;
    } else if (c != '>' && (c == '\n' || !IsControl(c))) {
      clean += c;
    }
  }
  clean = std::string(engine::Trim(clean));
  Require(!clean.empty() && engine::CharacterCount(clean) <= max_characters, Code::kBadRequest);
  return clean;
}

std::string CleanName(const Params& text, int max_characters) {
  const std::string name(engine::Trim(text.Text(kLongestText)));
  // Names go into mail markup, whose parameters commas separate, and into "icon|frame" lists.
  const bool plain =
      name.find_first_of("<>,|") == name.npos && std::ranges::none_of(name, IsControl);
  Require(plain && !name.empty() && engine::CharacterCount(name) <= max_characters, Code::kBadName);
  return name;
}

}  // namespace soccer::server
