#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/core/ordered_map.h"
#include "engine/core/runtime.h"
#include "engine/core/shared.h"
#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/scene/object.h"

// The engine's everyday words, so that game code need not qualify them.
namespace soccer {

// clang-format off
using engine::Ref, engine::Shared, engine::MakeShared, engine::Tracked, engine::Owner;
using engine::Action, engine::Event, engine::Bound, engine::Call;
using engine::OrderedMap, engine::PerRuntime, engine::EnumName;
using engine::Time, engine::GameRandom, engine::DecorRandom;

using engine::Object, engine::Component, engine::FieldList, engine::Keep, engine::Hidden;
using engine::Instantiate, engine::Destroy, engine::DestroyNow;
using engine::Sequence, engine::SequenceHandle, engine::Seconds, engine::RealSeconds;
using engine::NextFrame, engine::NextFixedStep, engine::EndOfFrame, engine::Until;

using engine::Vec2, engine::Vec3, engine::Vec4, engine::Quat, engine::Color;
using engine::kZero, engine::kOne, engine::kRight, engine::kUp, engine::kForward;
using engine::kNoRotation, engine::kPi, engine::kDegToRad, engine::kRadToDeg;
using engine::ToInt, engine::RoundToInt, engine::FloorToInt, engine::CeilToInt;
using engine::Clamp, engine::Clamp01, engine::Sign, engine::Square, engine::Lerp;
using engine::Dot, engine::Cross, engine::Length, engine::SqrLength, engine::Distance;
using engine::Normalized, engine::Near, engine::Flat, engine::WithY, engine::MoveTowards;
using engine::Angle, engine::SignedAngle, engine::YawOf;
using engine::Euler, engine::AngleAxis, engine::LookRotation, engine::Slerp;
// clang-format on

}  // namespace soccer
