#pragma once

#include <memory>
#include <vector>

#include "foundation/vocabulary.h"

namespace engine {
class Cloth;
class MeshRenderer;
}  // namespace engine

namespace soccer {

// The net that is seen: a sheet from the bar back and down to the grass, which the ball bulges,
// between two taut sides. It hangs behind its object, whose renderer it fills. It stops nothing.
class GoalNet : public Component {
 public:
  GoalNet();
  ~GoalNet() override;

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnLateUpdate() override;

  // Metres.
  float width = 6;
  float height = 2.5f;
  float topDepth = 1.3f;
  float footDepth = 2;
  float meshSize = 0.2f;  // what one repeat of the texture covers
  Ref<engine::MeshRenderer> netRender;

 private:
  // The cut through the sheet at a row, as (height, depth).
  Vec2 Profile(int row) const;
  void BuildMesh();

  std::unique_ptr<engine::Cloth> cloth_;
};

}  // namespace soccer
