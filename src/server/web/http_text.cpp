/*
 * Takes apart the pieces of a request that a client writes freely: escapes, query parameters,
 * download names and Range headers. The functions keep no state. QueryValue and ParametersIn cut
 * the raw text first and unescape afterwards, so that an escaped separator does not split a value.
 */
#include "server/web/http_text.h"

#include <algorithm>
#include <cctype>

#include "engine/core/text.h"

namespace soccer::server::web {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string Unescaped(std::string_view text, bool plus_is_space) {
  std::string plain;
  plain.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // An escape that is cut short or not hexadecimal stays as it stands. "%41" gives 4 * 16 + 1 =
    // 65, an 'A'; the result is not read again, so "%2541" becomes "%41".
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
        HexDigit(text[i + 2]) >= 0) {
      plain += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else if (plus_is_space && text[i] == '+') {
      plain += ' ';
    } else {
      plain += text[i];
    }
  }
  return plain;
}

std::string QueryValue(std::string_view query, std::string_view key) {
  for (size_t start = 0; start <= query.size();) {
    const size_t end = std::min(query.find('&', start), query.size());
    const std::string_view pair = query.substr(start, end - start);
    start = end + 1;
    const size_t equals = pair.find('=');
    // Names are compared unescaped. The first match ends the search, even one without '=', which
    // gives an empty value.
    if (Unescaped(pair.substr(0, equals), true) != key) continue;
    return equals == std::string_view::npos ? "" : Unescaped(pair.substr(equals + 1), true);
  }
  return "";
}

std::string ParametersIn(std::string_view target) {
  const size_t start = target.find("&p=");
  if (start == std::string_view::npos) return "";
  // All that follows the first "&p=" belongs to the value, and '+' stays a plus.
  return Unescaped(target.substr(start + 3), false);
}

std::optional<std::filesystem::path> DownloadPath(const std::filesystem::path& folder,
                                                  std::string_view name) {
  std::filesystem::path path = folder;
  for (size_t start = 0; start <= name.size();) {
    const size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    // Empty parts rule out an empty name, a leading or trailing '/' and "a//b". The length 2 is
    // given so that the NUL counts among the characters refused.
    if (part.empty() || part == "." || part == ".." ||
        part.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) {
      return std::nullopt;
    }
    path /= part;
    start = end + 1;
  }
  return path;
}

Span SpanOf(std::string_view header, uint64_t file_size) {
  const Span whole{Span::kWhole, 0, file_size};
  const Span unsatisfiable{Span::kUnsatisfiable};
  std::string_view text = engine::Trim(header);
  constexpr std::string_view kUnit = "bytes=";
  if (text.size() < kUnit.size() ||
      !std::ranges::equal(text.substr(0, kUnit.size()), kUnit,
                          [](char a, char b) { return std::tolower(a) == b; })) {
    return whole;
  }
  text.remove_prefix(kUnit.size());
  if (text.find(',') != std::string_view::npos) return unsatisfiable;
  const size_t dash = text.find('-');
  if (dash == std::string_view::npos) return whole;
  const std::string_view from = engine::Trim(text.substr(0, dash));
  const std::string_view to = engine::Trim(text.substr(dash + 1));
  const auto number = [](std::string_view digits) -> std::optional<uint64_t> {
    if (digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
      return std::nullopt;
    return engine::ParseNumber<uint64_t>(digits);
  };
  if (from.empty()) {
    // The last so many bytes.
    const std::optional<uint64_t> last = number(to);
    if (!last) return whole;
    if (*last == 0 || file_size == 0) return unsatisfiable;
    const uint64_t size = std::min(*last, file_size);
    // Of 1000 bytes, "bytes=-300" gives 300 from 700 on, and "bytes=-5000" the whole 1000 from 0.
    return {Span::kPart, file_size - size, size};
  }
  const std::optional<uint64_t> first = number(from);
  if (!first) return whole;
  std::optional<uint64_t> end = to.empty() ? std::optional<uint64_t>(UINT64_MAX) : number(to);
  if (!end || *end < *first) return whole;
  // This also catches an empty file, so that `file_size - 1` below cannot wrap.
  if (*first >= file_size) return unsatisfiable;
  const uint64_t last = std::min(*end, file_size - 1);
  // Both ends are included: "bytes=200-499" has 300 bytes. Of 1000, "bytes=900-" is clamped to 999
  // and has 100.
  return {Span::kPart, *first, last - *first + 1};
}

}  // namespace soccer::server::web
