#include "match/pitch/formation_point_pos.h"

#include "engine/scene/fields.h"

namespace protobuf {

// Templates give a position by its name.
void ParseValue(std::string_view text, Enum_PLAYER_POSITION& value) {
  if (!Enum_PLAYER_POSITION_Parse(std::string(text), &value)) {
    engine::ThrowBadValue(text, "a player's position");
  }
}

}  // namespace protobuf

namespace soccer {

ENGINE_COMPONENT(FormationPointPos);

void FormationPointPos::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, formationPosition, surportingPos, defSurportingPos);
}

}  // namespace soccer
