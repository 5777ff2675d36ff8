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
};

namespace TeamColorManager {

// An unknown shirt is logged and gets the first entry.
const TeamColorValue& GetaTeamValueByJeyseyPropID(std::string_view jerseyID);

}  // namespace TeamColorManager
}  // namespace soccer
