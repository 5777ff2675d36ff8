/*
 * Parses CSV text into rows once, in the constructor, and then answers lookups by column title.
 * The parser eats a view from the front: the helpers take bytes off it, and TakeCell stops at a
 * comma or line end, which the constructor then handles. FormatRow writes the same quoting that
 * TakeCell reads.
 */
#include "engine/core/sheet.h"

#include <algorithm>

namespace engine {
namespace {

bool Skip(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

std::string_view TakeUntil(std::string_view& text, std::string_view stops) {
  // With no stop left, find_first_of gives npos and substr takes the whole rest.
  const std::string_view taken = text.substr(0, text.find_first_of(stops));
  text.remove_prefix(taken.size());
  return taken;
}

}  // namespace

Sheet::Sheet(std::string name, std::string_view text) : name_(std::move(name)) {
  Skip(text, "\xEF\xBB\xBF");  // spreadsheets like to write a byte order mark
  for (int line = 1; !text.empty(); ++line) {
    // Keeps the line on which the row starts, since TakeCell moves the counter past line breaks
    // inside quotes.
    Row row{.line = line, .cells = {}};
    if (text.front() != '#' && text.front() != '\r' && text.front() != '\n') {
      do {
        row.cells.push_back(TakeCell(text, line));
      } while (Skip(text, ","));
    }
    // Drops a comment line whole, or the '\r' left before a line break.
    TakeUntil(text, "\n");
    Skip(text, "\n");

    if (row.cells.empty()) continue;
    if (titles_.empty()) {
      titles_ = std::move(row.cells);
      continue;
    }
    if (row.cells.size() > titles_.size()) Refuse(row.line, "too many cells; quote any commas");
    row.cells.resize(titles_.size());
    rows_.push_back(std::move(row));
  }
}

std::string Sheet::TakeCell(std::string_view& text, int& line) const {
  std::string cell;
  if (Skip(text, "\"")) {
    while (true) {
      cell += TakeUntil(text, "\"");
      if (!Skip(text, "\"")) Refuse(line, "a quote is never closed");
      // Two quotes in a row stand for one and the cell goes on; a single one ends the quoted part.
      if (!Skip(text, "\"")) break;
      cell += '"';
    }
    // Added only after the closing quote, so an unclosed one is reported at the line where its
    // cell begins.
    line += static_cast<int>(std::ranges::count(cell, '\n'));
  }
  cell += TakeUntil(text, ",\r\n");
  return cell;
}

size_t Sheet::Column(std::string_view title) const {
  // When titles repeat, the first one wins.
  const auto found = std::ranges::find(titles_, title);
  if (found == titles_.end()) Refuse(1, fmt::format("no column {}", title));
  return found - titles_.begin();
}

const std::string& Sheet::Text(const Row& row, std::string_view column) const {
  return row.cells.at(Column(column));
}

void Sheet::Refuse(int line, std::string_view why) const {
  throw SheetError(fmt::format("{}:{}: {}", name_, line, why));
}

std::string Sheet::FormatRow(const std::vector<std::string>& cells) {
  std::vector<std::string> written;
  for (const std::string& cell : cells) {
    // A first cell with a leading '#' would turn the row into a comment when read back.
    const bool plain = cell.find_first_of(",\"\r\n") == cell.npos && !cell.starts_with('#');
    written.push_back(plain ? cell : '"' + ReplaceAll(cell, "\"", "\"\"") + '"');
  }
  return Join(written, ",") + '\n';
}

}  // namespace engine
