#pragma once

// All that the source file of an ordinary window needs. A header is lighter with "ui_words.h".

// IWYU pragma: begin_exports
#include "engine/canvas/button.h"
#include "engine/canvas/focus.h"
#include "engine/canvas/image.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text.h"
#include "engine/canvas/text/markup.h"
#include "engine/canvas/text_input.h"
#include "engine/canvas/toggle.h"
#include "engine/canvas/tweens.h"
#include "engine/scene/template.h"
#include "foundation/localization.h"
#include "foundation/vorm_debug.h"
#include "foundation/windows/ui_manager.h"
#include "ui/toolkit/controls/steam_controls.h"
#include "ui/toolkit/message_box.h"
#include "ui/toolkit/page_panel_base.h"
#include "ui/toolkit/pop_panel_base.h"
#include "ui/toolkit/ui_tools.h"
#include "ui/toolkit/widgets/item_list.h"
// IWYU pragma: end_exports

namespace soccer {

using engine::Axis, engine::Ease, engine::LoopMode, engine::Tween;
using engine::Literal, engine::Notify, engine::RectOf;

}  // namespace soccer
