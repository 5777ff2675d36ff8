#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The text of HTTP requests, as the web server reads them.
namespace soccer::server::web {

// Undoes %XX escapes, and in a query also '+' for a space.
std::string Unescaped(std::string_view text, bool plus_is_space);

// The first value of a parameter of the query, or empty.
std::string QueryValue(std::string_view query, std::string_view key);

// A call by GET carries its parameters last, as JSON that may hold unescaped '&' and '='.
std::string ParametersIn(std::string_view target);

// Where a download's name leads within the folder; nowhere when it would lead out of it.
std::optional<std::filesystem::path> DownloadPath(const std::filesystem::path& folder,
                                                  std::string_view name);

// The part of a file that a Range header asks for.
struct Span {
  enum Kind { kWhole, kPart, kUnsatisfiable } kind = kWhole;
  uint64_t first = 0, size = 0;
};

// One range of bytes, clamped to the file. A header that is not one we understand is ignored, as
// HTTP has it; more than one range is more than the game ever asks for, and is refused.
Span SpanOf(std::string_view header, uint64_t file_size);

}  // namespace soccer::server::web
