/*
 * Turns the stick's value into a yaw that runs free and a pitch held between two limits.
 */
#include "ball/ball_camera.h"

#include "actors/input/input_joy_stick_base.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace soccer {

ENGINE_COMPONENT(BallCamera);

Ref<BallCamera> BallCamera::Instance() { return engine::InstanceSlot<BallCamera>(); }

void BallCamera::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, rotateSpeed, rotationY, minimumY, maximumY);
}

void BallCamera::OnStart() { engine::InstanceSlot<BallCamera>() = this; }

void BallCamera::Init(Ref<InputJoyStickBase> device) {
  joyStickBase = device;
  rotationY = 10;
}

void BallCamera::OnUpdate() {
  if (!joyStickBase) return;
  const Vec2 turn = joyStickBase->GetLeftStickValue() * rotateSpeed * Time().Delta();
  // The sum is stored already clamped, so no excess builds up: with a limit of 25, 24 plus 3 is
  // kept as 25, and a turn of -3 then gives 22.
  rotationY = Clamp(rotationY + turn.y, minimumY, maximumY);
  GetObject().SetLocalEulerAngles({-rotationY, GetObject().LocalEulerAngles().y + turn.x, 0});
}

}  // namespace soccer
