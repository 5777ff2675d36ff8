#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/text.h"

namespace engine {

// The message starts with "name:line: ".
class SheetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A CSV text whose first line names the columns. Blank lines and lines that start with '#' are
// skipped. A cell in double quotes may hold commas, line breaks and doubled quotes.
class Sheet {
 public:
  struct Row {
    int line = 0;
    std::vector<std::string> cells;  // one for each column; missing ones are empty
  };

  // Throws `SheetError` for an unclosed quote or a row with too many cells.
  Sheet(std::string name, std::string_view text);

  const std::vector<Row>& Rows() const { return rows_; }

  // These throw `SheetError` for a missing column or a cell that is no such number.
  size_t Column(std::string_view title) const;
  const std::string& Text(const Row& row, std::string_view column) const;
  template <class T>
  T Number(const Row& row, std::string_view column) const {
    const std::optional<T> number = ParseNumber<T>(Text(row, column));
    if (!number) Refuse(row.line, std::string(column) + " is not a valid number");
    return *number;
  }

  [[noreturn]] void Refuse(int line, std::string_view why) const;

  // One line of such a text, with its line break.
  static std::string FormatRow(const std::vector<std::string>& cells);

 private:
  std::string TakeCell(std::string_view& text, int& line) const;

  std::string name_;
  std::vector<std::string> titles_;
  std::vector<Row> rows_;
};

}  // namespace engine
