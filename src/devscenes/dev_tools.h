// What the developer scenes share. Their components are made by templates only, so most of them
// need no header.
#pragma once

#include <fmt/format.h>

#include "engine/input/input.h"
#include "engine/panels/panel.h"
#include "engine/scene/fields.h"
#include "foundation/vocabulary.h"
#include "foundation/vorm_debug.h"

namespace soccer {

using engine::Key;
using engine::Panel;
using engine::PanelComponent;
using VormDebug::Log;
using VormDebug::LogError;

inline bool Pressed(Key key) { return engine::Input::Instance().Pressed(key); }

inline std::string Shown(Vec3 v) { return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z); }

inline void MoveBy(Object& object, Vec3 step) { object.SetPosition(object.Position() + step); }

}  // namespace soccer
