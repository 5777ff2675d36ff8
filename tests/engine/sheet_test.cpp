/*
 * Checks that a Sheet gives back awkward CSV cells unchanged and that faults, in reading or in
 * number conversion, name their line.
 */
#include "engine/core/sheet.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using testing::ElementsAre;
using testing::StartsWith;
using testing::ThrowsMessage;

TEST(Sheet, ReadsQuotesCommentsAndShortRows) {
  const std::vector<std::string> awkward{"#1", "a,\"b\"\nc"};
  const Sheet sheet("s",
                    "id,text\r\n# a comment, with commas,,\n\n" + Sheet::FormatRow(awkward) + "7");
  ASSERT_EQ(sheet.Rows().size(), 2u);
  EXPECT_EQ(sheet.Rows()[0].cells, awkward);
  EXPECT_THAT(sheet.Rows()[1].cells, ElementsAre("7", ""));
  EXPECT_EQ(sheet.Rows()[1].line, 6);
  EXPECT_EQ(sheet.Number<int>(sheet.Rows()[1], "id"), 7);
}

TEST(Sheet, NamesTheLineOfAFault) {
  for (const char* text : {"id\n1,2", "id\n\"1", "id\nseven"}) {
    const auto read = [text] {
      const Sheet sheet("s", text);
      sheet.Number<int>(sheet.Rows().at(0), "id");
    };
    EXPECT_THAT(read, ThrowsMessage<SheetError>(StartsWith("s:2: "))) << text;
  }
}

}  // namespace
}  // namespace engine
