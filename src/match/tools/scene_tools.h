#pragma once

#include <string>

#include "foundation/vocabulary.h"
#include "proto/enums.pb.h"

namespace soccer {

class InputJoyStickBase;

namespace GameCommonTool {

// The stick as seen through the main camera, tilt included; zero when it is let go.
Vec3 GetLeftStickDirectionInWorld(Ref<InputJoyStickBase> joystick);

// 0.9 at 170 cm to 1.1 at 190 cm.
Vec3 GetPlayerScaleByHeight(int height);
inline float GetPlayerScaleByPosition(protobuf::Enum_PLAYER_POSITION) { return 1; }

// Shows a marker for `delayTime` seconds, in builds that show test points.
void ShowTestPoint(Vec3 pos, Color color, float delayTime, const std::string& name, float size);

// A new model of that ball item, dressed for the graphics settings.
Ref<Object> GetBallGameObject(int propid);

}  // namespace GameCommonTool
}  // namespace soccer
