#pragma once

// The dialect of the shop list and the chat lines: lines end at CR, quotes only guard commas, and
// nothing is trimmed or unescaped.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace soccer {

using CSVRow = std::vector<std::string>;

struct CSVData {
  const std::vector<CSVRow>& GetCSVArrayData() const { return arrayDatas; }

  std::vector<CSVRow> arrayDatas;
};

// How each field of a record is written in JSON.
struct CSVField {
  enum class Kind { kText, kNumber, kEnumeration };

  Kind kind = Kind::kText;
  std::map<std::string, int> members = {};  // of an enumeration
};
using CSVRecordType = std::map<std::string, CSVField>;

namespace CommonTool {

// The cells of one line; always at least one.
CSVRow SplitEx(std::string_view line);

}  // namespace CommonTool

namespace CSVReader {

// Every line. A final line break leaves an empty last row.
CSVData GetCSVDateWithTitle(std::string_view text);
// Every line but the first.
std::vector<CSVRow> GetFileToArr(std::string_view text);

// A JSON object with a member for each row, named by its first cell. The second line names the
// fields. Rows with an empty or repeated key are skipped; a text of one line gives "".
std::string GetCSVToJson(std::string_view text, const CSVRecordType& type);
// The same with every value as a string.
std::string GetCSVToJson(std::string_view text);

}  // namespace CSVReader
}  // namespace soccer
