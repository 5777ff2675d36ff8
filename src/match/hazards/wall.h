#pragma once

#include "foundation/vocabulary.h"

namespace soccer {

class ZOR_ActorControllerEX;

// A box, as large as its object's scale, that players cannot enter. Tag it "WallForPlayer".
class Wall : public Component {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnStart() override;

  // Pushes a player out through the nearest side.
  void ModifyPlayerPosition(Ref<ZOR_ActorControllerEX> player) const;
  Vec3 NearestWayOut(Vec3 position) const;

  float playerRadius = 0.5f;
  float f_minX = 0, f_maxX = 0, f_minZ = 0, f_maxZ = 0;  // widened by the radius
};

}  // namespace soccer
