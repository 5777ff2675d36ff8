#pragma once

#include <string>
#include <vector>

#include "foundation/vocabulary.h"

namespace soccer {

// The colours that go with one shirt.
struct TeamColorValue {
  void DescribeFields(FieldList& fields);

  std::string jerseykey;  // the shirt's item id
  int jerseyOffsetY = 0;  // shifts the number on the shirt's texture, in pixels of 512
  Color color_posPoint;   // on the mini-map
  Color color_jerseyNum;
  Color color_shortNum;
  Color color_shirt;        // what most of the shirt is
  Color color_shirtSecond;  // its stripes, sash, hoops or other half
};

namespace TeamColorManager {

// An unknown shirt is logged and gets the first entry.
const TeamColorValue& GetaTeamValueByJeyseyPropID(std::string_view jerseyID);
// Every shirt of the table, in its order.
std::vector<std::string> AllJerseyIds();
// Whether two shirts could be taken for each other on the pitch: one colour, or the same two
// colours the other way round, such as red with white stripes and white with a red sash.
bool IsClash(std::string_view jerseyA, std::string_view jerseyB);

}  // namespace TeamColorManager
}  // namespace soccer
