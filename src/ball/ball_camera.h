#pragma once

#include "foundation/vocabulary.h"

namespace soccer {

class InputJoyStickBase;

// A camera mount that the left stick can swing round. It stands still until bound to a device.
class BallCamera : public Component {
 public:
  // The one started last.
  static Ref<BallCamera> Instance();

  void Init(Ref<InputJoyStickBase> device);

  void DescribeFields(FieldList& fields) override;
  void OnStart() override;
  void OnUpdate() override;

  float rotateSpeed = 25;  // degrees a second at full stick
  float rotationY = 0;     // degrees above the horizontal
  float minimumY = 0;
  float maximumY = 25;
  Ref<InputJoyStickBase> joyStickBase;
};

}  // namespace soccer
