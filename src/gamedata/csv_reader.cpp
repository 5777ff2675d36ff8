/*
 * Turns sheet text into rows of cells, and those into one JSON object keyed by the first column.
 * GetCSVDateWithTitle cuts the lines and SplitEx the cells; ToJson then takes the first remaining
 * row as field names and each later one as a member. A record type decides whether a value is
 * written as a number, an enumeration's number or text.
 */
#include "gamedata/csv_reader.h"

#include <set>
#include <stdexcept>

#include "engine/core/diagnostics.h"
#include "engine/core/text.h"

namespace soccer {
namespace {

std::string Quoted(const std::string& text) { return '"' + text + '"'; }

// Names are tried before numbers and compared without regard to case. A cell that is neither
// throws, which ends the whole conversion.
int MemberNumber(const CSVField& field, const std::string& cell) {
  for (const auto& [name, number] : field.members) {
    if (engine::ToLower(name) == engine::ToLower(cell)) return number;
  }
  if (const auto number = engine::ParseNumber<int>(cell)) return *number;
  throw std::invalid_argument("No such enumeration value: " + cell);
}

std::string JsonValue(const CSVField& field, const std::string& cell) {
  switch (field.kind) {
    case CSVField::Kind::kNumber:
      return cell;
    case CSVField::Kind::kEnumeration:
      return std::to_string(MemberNumber(field, cell));
    case CSVField::Kind::kText:
      break;
  }
  return Quoted(cell);
}

// Without a type every value is text.
std::string ToJson(std::string_view text, const CSVRecordType* type) {
  const std::vector<CSVRow> rows = CSVReader::GetFileToArr(text);
  if (rows.empty()) return "";
  const CSVRow& header = rows.front();

  std::set<std::string> keys;
  std::vector<std::string> members;
  for (size_t r = 1; r < rows.size(); ++r) {
    const CSVRow& row = rows[r];
    const std::string& key = row.front();
    // The first row with a key wins. The empty row after a final line break is also dropped here,
    // since its one cell is empty.
    if (key.empty() || !keys.insert(key).second) {
      engine::Log(engine::LogLevel::kWarning,
                  "相同的Key或空Key：" + key + (type ? "" : "  " + std::to_string(r)));
      continue;
    }
    std::vector<std::string> pairs;
    for (size_t c = 1; c < row.size(); ++c) {
      // A row longer than the header throws here, as does a field that the type does not list on
      // the next line. A shorter row just yields fewer members.
      const std::string& name = header.at(c);
      pairs.push_back(Quoted(name) + ':' + JsonValue(type ? type->at(name) : CSVField(), row[c]));
    }
    members.push_back(Quoted(key) + ":{" + engine::Join(pairs, ",") + '}');
  }
  return '{' + engine::Join(members, ",") + '}';
}

}  // namespace

CSVRow CommonTool::SplitEx(std::string_view line) {
  CSVRow cells(1);
  // A quote opens at the start of the line or after a comma, and closes before a comma or at the
  // end; elsewhere it is text. So a,"b,c",d gives the cells a, then b,c and then d.
  int quoteDepth = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"' && (i == 0 || line[i - 1] == ',')) {
      ++quoteDepth;
    } else if (c == '"' && (i + 1 == line.size() || line[i + 1] == ',')) {
      --quoteDepth;
    } else if (c == ',' && quoteDepth <= 0) {
      cells.emplace_back();
    } else {
      cells.back() += c;
    }
  }
  return cells;
}

CSVData CSVReader::GetCSVDateWithTitle(std::string_view text) {
  CSVData data;
  for (std::string& line : engine::Split(text, '\r')) {
    // After a split at CR, the LF of a CR LF pair stands at the start of the next line and would
    // end up in its key.
    std::erase(line, '\n');
    data.arrayDatas.push_back(CommonTool::SplitEx(line));
  }
  return data;
}

std::vector<CSVRow> CSVReader::GetFileToArr(std::string_view text) {
  std::vector<CSVRow> rows = GetCSVDateWithTitle(text).arrayDatas;
  rows.erase(rows.begin());
  return rows;
}

std::string CSVReader::GetCSVToJson(std::string_view text, const CSVRecordType& type) {
  return ToJson(text, &type);
}

std::string CSVReader::GetCSVToJson(std::string_view text) { return ToJson(text, nullptr); }

}  // namespace soccer
