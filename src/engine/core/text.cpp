/*
 * Handles UTF-8 as bytes where ASCII separators suffice, and as code points where characters are
 * counted or cut. Bytes of a multi-byte character are all 0x80 or above, so a search for an ASCII
 * character cannot hit the middle of one. CharacterCount and Substring go through DecodeUtf8, and
 * thus share its treatment of malformed input.
 */
#include "engine/core/text.h"

#include <stdexcept>

namespace engine {
namespace {

constexpr std::string_view kSpace = " \t\r\n";
constexpr char32_t kReplacement = 0xfffd;

// Takes one character off the front of `text`.
char32_t TakeCharacter(std::string_view& text) {
  // The text must not be empty; DecodeUtf8 checks that before each call.
  const auto lead = static_cast<unsigned char>(text[0]);
  text.remove_prefix(1);
  if (lead < 0x80) return lead;
  // The lead byte tells how many bytes follow: 0xe2 gives 2. A stray continuation byte such as
  // 0x80 gives 0 and is replaced.
  const int followers = lead >= 0xf8 ? 0 : lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0;
  if (followers == 0) return kReplacement;
  // Keeps the lead's payload bits. For 0xe2 the mask is 0x3f >> 2 = 0x0f, which leaves 2; the
  // followers 0x82 and 0xac then make it 0x82 and 0x20ac.
  char32_t code = lead & (0x3f >> followers);
  for (int i = 0; i < followers; ++i) {
    // The byte that breaks the sequence stays in the text and is decoded next on its own.
    if (text.empty() || (text[0] & 0xc0) != 0x80) return kReplacement;
    code = code << 6 | (text[0] & 0x3f);
    text.remove_prefix(1);
  }
  // Refuses forms longer than needed: 0xc0 0x80 yields 0, below the 0x80 where two bytes begin.
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  const bool surrogate = code >= 0xd800 && code <= 0xdfff;
  return code < kSmallest[followers] || code > 0x10ffff || surrogate ? kReplacement : code;
}

std::string ShiftLetters(std::string_view text, char from, char to) {
  std::string shifted(text);
  for (char& c : shifted) {
    if (c >= from && c < from + 26) c = static_cast<char>(c - from + to);
  }
  return shifted;
}

}  // namespace

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(kSpace);
  // Without this, substr would throw for a text of nothing but space.
  if (first == text.npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
    pieces.emplace_back(text.substr(0, end));
  }
  pieces.emplace_back(text);
  return pieces;
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  // Trimming puts a word at the front, so each round takes at least one byte and the loop ends.
  while (!(text = Trim(text)).empty()) {
    words.emplace_back(text.substr(0, text.find_first_of(kSpace)));
    text.remove_prefix(words.back().size());
  }
  return words;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
  return fmt::to_string(fmt::join(pieces, separator));
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string replaced;
  // An empty search text would match at 0 forever, so it leaves the text unchanged. Inserted text
  // is not searched again, so replacing "a" with "aa" ends.
  for (size_t at; !from.empty() && (at = text.find(from)) != text.npos;) {
    replaced.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  return replaced.append(text);
}

bool Contains(std::string_view text, std::string_view piece) {
  return text.find(piece) != text.npos;
}

std::string ToLower(std::string_view text) { return ShiftLetters(text, 'A', 'a'); }
std::string ToUpper(std::string_view text) { return ShiftLetters(text, 'a', 'A'); }

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string decoded;
  while (!text.empty()) decoded += TakeCharacter(text);
  return decoded;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string encoded;
  for (const char32_t code : text) {
    // Adds up to the number of continuation bytes. 0x20ac passes two of the tests, so it becomes
    // 0xe2, 0x82, 0xac.
    const int followers = (code >= 0x80) + (code >= 0x800) + (code >= 0x10000);
    constexpr unsigned kLeads[] = {0, 0xc0, 0xe0, 0xf0};
    encoded += static_cast<char>(kLeads[followers] | code >> 6 * followers);
    for (int i = followers - 1; i >= 0; --i) {
      encoded += static_cast<char>(0x80 | (code >> 6 * i & 0x3f));
    }
  }
  return encoded;
}

// Counts code points, so a combining accent counts separately from its letter.
int CharacterCount(std::string_view text) { return static_cast<int>(DecodeUtf8(text).size()); }

std::string Substring(std::string_view text, size_t first, size_t count) {
  const std::u32string decoded = DecodeUtf8(text);
  // The test is needed because substr throws when the start lies past the end.
  return first < decoded.size() ? EncodeUtf8(decoded.substr(first, count)) : "";
}

std::string FillPlaceholders(std::string_view pattern, const std::vector<std::string>& values) {
  std::string filled;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    // Both this increment and the loop's own step move on, so "{{0}}" comes out as "{0}".
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      filled += pattern[i++];
      continue;
    }
    const size_t end = c == '{' ? pattern.find('}', i) : pattern.npos;
    const std::optional<size_t> index =
        end == pattern.npos ? std::nullopt
                            : ParseNumber<size_t>(pattern.substr(i + 1, end - i - 1));
    // Braces around something other than a number are ordinary text: "{name}" passes through
    // unchanged.
    if (!index) {
      filled += c;
      continue;
    }
    if (*index >= values.size()) {
      throw std::invalid_argument(fmt::format("no value for {{{}}} in \"{}\"", *index, pattern));
    }
    // The value is copied as it is, so braces inside it are not expanded.
    filled += values[*index];
    i = end;
  }
  return filled;
}

}  // namespace engine
