/*
 * Declares tweens for the colour, opacity, fill, position and size of canvas components; the
 * caller gives the end value, and the start comes from the component.
 */
#pragma once

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/scene/tween.h"

// Each of these belongs to the component that it changes.
namespace engine {

Tween TweenColor(Ref<Graphic> graphic, Color to, float seconds);
Tween TweenAlpha(Ref<Graphic> graphic, float to, float seconds);
Tween TweenAlpha(Ref<CanvasGroup> group, float to, float seconds);
Tween TweenFill(Ref<Image> image, float to, float seconds);
Tween TweenAnchoredPosition(Ref<LayoutRect> rect, Vec2 to, float seconds);
// Leaves the other coordinate free to change meanwhile.
Tween TweenAnchoredPosition(Ref<LayoutRect> rect, Axis axis, float to, float seconds);
Tween TweenSizeDelta(Ref<LayoutRect> rect, Vec2 to, float seconds);

}  // namespace engine
