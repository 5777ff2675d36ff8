/*
 * Builds each tween from a getter and a setter on one property of a canvas component and hands
 * them to the general tween functions with that component as owner. The lambdas hold their own
 * copy of the reference, since they run after these functions have returned.
 */
#include "engine/canvas/tweens.h"

namespace engine {

// Includes alpha, so it competes with `TweenAlpha` on the same graphic.
Tween TweenColor(Ref<Graphic> graphic, Color to, float seconds) {
  return TweenColor(
      graphic, [graphic] { return graphic->color; },
      [graphic](Color color) { graphic->color = color; }, to, seconds);
}

Tween TweenAlpha(Ref<Graphic> graphic, float to, float seconds) {
  return TweenFloat(
      graphic, [graphic] { return graphic->color.a; },
      [graphic](float alpha) { graphic->color.a = alpha; }, to, seconds);
}

Tween TweenAlpha(Ref<CanvasGroup> group, float to, float seconds) {
  return TweenFloat(
      group, [group] { return group->alpha; }, [group](float alpha) { group->alpha = alpha; }, to,
      seconds);
}

Tween TweenFill(Ref<Image> image, float to, float seconds) {
  return TweenFloat(
      image, [image] { return image->fill_amount; },
      [image](float amount) { image->fill_amount = amount; }, to, seconds);
}

Tween TweenAnchoredPosition(Ref<LayoutRect> rect, Vec2 to, float seconds) {
  return TweenVec2(
      rect, [rect] { return rect->AnchoredPosition(); },
      [rect](Vec2 at) { rect->SetAnchoredPosition(at); }, to, seconds);
}

Tween TweenAnchoredPosition(Ref<LayoutRect> rect, Axis axis, float to, float seconds) {
  const int index = axis == Axis::kX ? 0 : 1;
  const auto set = [rect, index](float value) {
    // Reads the position anew for each step and changes one coordinate, so tweens on both axes can
    // run together: moving x from 10 to 100 leaves a y of 40 alone.
    Vec2 at = rect->AnchoredPosition();
    at[index] = value;
    rect->SetAnchoredPosition(at);
  };
  return TweenFloat(
      rect, [rect, index] { return rect->AnchoredPosition()[index]; }, set, to, seconds);
}

Tween TweenSizeDelta(Ref<LayoutRect> rect, Vec2 to, float seconds) {
  return TweenVec2(
      rect, [rect] { return rect->SizeDelta(); }, [rect](Vec2 size) { rect->SetSizeDelta(size); },
      to, seconds);
}

}  // namespace engine
