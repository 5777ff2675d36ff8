/*
 * Keeps players out of a box on the ground plane by moving them to its nearest edge, with limits
 * worked out once in OnStart.
 */
#include "match/hazards/wall.h"

#include "actors/actor_controller_ex.h"
#include "engine/scene/fields.h"

namespace soccer {
namespace {

float NearerEdge(float value, float min, float max) {
  // A value on or beyond an edge stays, so a position outside the box comes back unchanged.
  if (value <= min || value >= max) return value;
  return value - min < max - value ? min : max;
}

}  // namespace

ENGINE_COMPONENT(Wall);

void Wall::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, playerRadius); }

void Wall::OnStart() {
  const Vec3 centre = GetObject().Position();
  // A scale of 4 and a radius of 0.5 reach 2.5 from the centre.
  const Vec3 reach = GetObject().LocalScale() * 0.5f + playerRadius;
  f_minX = centre.x - reach.x;
  f_maxX = centre.x + reach.x;
  f_minZ = centre.z - reach.z;
  f_maxZ = centre.z + reach.z;
}

Vec3 Wall::NearestWayOut(Vec3 position) const {
  const float x = NearerEdge(position.x, f_minX, f_maxX);
  const float z = NearerEdge(position.z, f_minZ, f_maxZ);
  // Moves along the cheaper axis only. With limits of ±2.5, (2, 0) shifts 0.5 in x and keeps its
  // z.
  if (std::abs(position.x - x) < std::abs(position.z - z)) return {x, position.y, position.z};
  return {position.x, position.y, z};
}

void Wall::ModifyPlayerPosition(Ref<ZOR_ActorControllerEX> player) const {
  player->SetPosition(NearestWayOut(player->Position()));
}

}  // namespace soccer
