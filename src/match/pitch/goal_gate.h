#pragma once

#include "engine/physics/physics.h"
#include "foundation/vocabulary.h"

namespace engine {
class Material;
}

namespace soccer {

class GoalNet;

// A goal. Its object stands on the middle of the goal line and faces the centre spot.
class GoalGate : public Component {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  Vec3 Position() const { return GetObject().Position(); }
  void SetIsIceProtect(bool isProtect) { isIceProtect = isProtect; }
  void SetNetsMaterial(Shared<engine::Material> material);

  float f_minZ = 0, f_maxZ = 0;    // the posts
  float f_maxX = 0;                // the goal line
  float f_maxY = 0;                // the bar
  Ref<Object> tsPoint1, tsPoint2;  // the mouth's top corner at -z and its bottom corner at +z
  // Where shots are aimed. Left and right are the shooter's.
  Ref<Object> tsLeftUp, tsLeftDown, tsCenterUp, tsCenterDown, tsRightUp, tsRightDown;
  Ref<GoalNet> cloth_GoalNet;
  bool isIceProtect = false;  // an ice door closes it
};

// A wall of a net, which takes the pace off the ball.
class NetCollider : public Component, public engine::ContactListener {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

  float f_speedRate = 0.5f;  // the ball leaves at its speed to this power
};

}  // namespace soccer
