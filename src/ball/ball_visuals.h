#pragma once

#include <vector>

#include "foundation/vocabulary.h"

namespace soccer {

// The blob on the grass under the ball.
class BallShadow : public Component {
 public:
  void SetBall(Ref<Object> ball) { tsball = ball; }
  void OnLateUpdate() override;

  Ref<Object> tsball;
};

// The ring that marks where the ball will come down.
class BallSign : public Component {
 public:
  // Hides again once the match clock passes `hideTime`; never when that is 0.
  void ShowBallSign(Vec3 position, float hideTime);
  void OnUpdate() override;

  float f_hideTime = 0;
};

// The ball that stands in for the ordinary one during a magic shot.
class BallEffect : public Component {
 public:
  void DescribeFields(FieldList& fields) override;
  // Shows or hides one group of particles; a group the template lacks is ignored.
  void SetEnablePartical(int id, bool enable);

  std::vector<Ref<Object>> go_Particle;
};

}  // namespace soccer
