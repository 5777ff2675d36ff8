/*
 * Turns text into field values, looks up fields and methods by name, and copies fields from an
 * original to its clone. Text that a parser rejects ends in ThrowBadValue, whose message quotes
 * the text and says what was expected. Vectors, rotations and curve keys share ParseVector, which
 * reads each number with the arithmetic overload from the header.
 */
#include "engine/scene/fields.h"

#include <algorithm>

#include "engine/scene/template.h"

namespace engine {
namespace {

template <int kSize>
glm::vec<kSize, float> ParseVector(std::string_view text) {
  const std::vector<std::string> words = Words(text);
  if (words.size() != 1 && words.size() != kSize) {
    ThrowBadValue(text, fmt::format("{} numbers", kSize));
  }
  glm::vec<kSize, float> vector;
  // With one word the index is always 0, so "2" fills a Vec3 with (2, 2, 2); with kSize words it
  // is simply i. The check above also keeps the divisor from being zero.
  for (int i = 0; i < kSize; ++i) ParseValue(words[i % words.size()], vector[i]);
  return vector;
}

// "kOutBack" and "out-back" both become "outback".
std::string PlainSpelling(std::string_view name) {
  // The k goes only before a capital, so a name such as "kind" keeps its first letter.
  if (name.size() > 1 && name[0] == 'k' && name[1] >= 'A' && name[1] <= 'Z') name.remove_prefix(1);
  std::string plain = ToLower(name);
  std::erase_if(plain, [](char c) { return c == '-' || c == '_'; });
  return plain;
}

}  // namespace

const Field* FieldList::Find(std::string_view name) const {
  // Works one way only: "btn-buy" finds a field declared btn_buy, but "btn_buy" does not find one
  // spelt with a hyphen.
  const auto same = [](char written, char declared) {
    return written == declared || (written == '-' && declared == '_');
  };
  // From the back, so that a class's field hides its base's.
  for (auto field = fields_.rbegin(); field != fields_.rend(); ++field) {
    if (std::ranges::equal(name, field->name, same)) return &*field;
  }
  return nullptr;
}

const Action<>* FieldList::FindMethod(std::string_view name) const {
  for (const auto& [method, call] : methods_) {
    if (method == name) return &call;
  }
  return nullptr;
}

std::string_view FieldList::TakeName(std::string_view& names) {
  const size_t comma = names.find(',');
  std::string_view name = Trim(names.substr(0, comma));
  // Consumes one name per call: "btnBuy, price_" gives "btnBuy" and leaves " price_", which then
  // gives "price". The views point into the caller's text, so nothing is copied.
  names = comma == names.npos ? "" : names.substr(comma + 1);
  if (name.ends_with('_')) name.remove_suffix(1);
  return name;
}

bool CallMethodUpwards(Object& from, std::string_view name) {
  for (Ref<Object> object = from; object; object = object->Parent()) {
    for (const auto& component : object->ComponentList()) {
      FieldList fields;
      component->DescribeFields(fields);
      // The pointer leads into the local list, which must stay alive during the call. Returning
      // straight afterwards means the loops never go on over a component list that the method may
      // have changed.
      if (const Action<>* method = fields.FindMethod(name)) {
        Guarded("wired method", *method);
        return true;
      }
    }
  }
  return false;
}

void ThrowBadValue(std::string_view text, std::string_view expected) {
  throw std::invalid_argument(fmt::format("\"{}\" is not {}", text, expected));
}

void ParseValue(std::string_view text, bool& value) {
  if (text != "true" && text != "false") ThrowBadValue(text, "true or false");
  value = text == "true";
}

void ParseValue(std::string_view text, std::string& value) { value = text; }
void ParseValue(std::string_view text, Vec2& value) { value = ParseVector<2>(text); }
void ParseValue(std::string_view text, Vec3& value) { value = ParseVector<3>(text); }
void ParseValue(std::string_view text, Vec4& value) { value = ParseVector<4>(text); }
void ParseValue(std::string_view text, Quat& value) { value = Euler(ParseVector<3>(text)); }

void ParseValue(std::string_view text, Color& value) {
  const size_t slash = text.find('/');
  const std::string_view name = Trim(text.substr(0, slash));
  std::optional<Color> color = name.starts_with('#') ? std::nullopt : ThemeColor(name);
  if (!color) color = ParseColor(name);
  if (!color) ThrowBadValue(text, "a colour");
  value = *color;
  // In "ink/0.5" the name is "ink" and the 0.5 replaces the colour's alpha; without a slash the
  // colour keeps its own.
  if (slash != text.npos) ParseValue(text.substr(slash + 1), value.a);
}

void ParseValue(std::string_view text, Curve& value) {
  value = Curve();
  for (const std::string& word : Words(text)) {
    // "0:1" becomes the key (0, 1). A word with a single number uses it for both coordinates, so
    // "0.5" becomes (0.5, 0.5).
    const Vec2 key = ParseVector<2>(ReplaceAll(word, ":", " "));
    value.AddKey(key.x, key.y);
  }
}

int ParseEnumValue(std::string_view text, const EnumEntries& entries) {
  // A number is taken as it stands, without being looked up among the entries. Exact names come
  // next, and the looser spelling is tried only when none matches.
  if (const std::optional<int> number = ParseNumber<int>(text)) return *number;
  std::vector<std::string> names;
  for (const auto& [name, number] : entries) {
    if (name == text) return number;
    names.push_back(name);
  }
  for (const auto& [name, number] : entries) {
    if (PlainSpelling(name) == PlainSpelling(text)) return number;
  }
  ThrowBadValue(text, names.empty() ? "a number" : "one of " + Join(names, ", "));
}

namespace internal {

Tracked* CloneOf(const Tracked* original, const CloneMap& clones) {
  const auto found = clones.find(original);
  // Null means that the original lies outside the cloned tree; CopyField then keeps the reference
  // to the original.
  return found == clones.end() ? nullptr : found->second;
}

void CopyFields(const FieldList& to, const FieldList& from, const CloneMap& clones) {
  // Fields are paired by position, so both lists must come from the same DescribeFields with the
  // same order; `at` throws if `from` is shorter.
  for (size_t i = 0; i < to.Fields().size(); ++i) {
    const Field& field = to.Fields()[i];
    field.type->copy(field.value, from.Fields().at(i).value, clones);
  }
}

}  // namespace internal
}  // namespace engine
