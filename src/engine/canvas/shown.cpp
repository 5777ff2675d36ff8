#include "engine/canvas/shown.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/scroll_view.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

constexpr float kDisabledAlpha = 0.42f;
// Share of each side of the screen; pages are inset a little on wide screens.
constexpr float kCovering = 0.93f;

void Visit(Object& object, Shown item, const Rect& outer_clip, std::vector<Shown>& into) {
  item.rect = nullptr;
  item.graphic = nullptr;
  item.control = nullptr;
  for (const auto& owned : object.ComponentList()) {
    Component* component = owned.get();
    if (auto* rect = CachedCast<LayoutRect>(component)) {
      item.rect = rect;
    } else if (!component->IsRunning()) {
      continue;
    } else if (auto* graphic = CachedCast<Graphic>(component)) {
      item.graphic = graphic;
    } else if (auto* control = CachedCast<Selectable>(component)) {
      item.control = control;
      if (!control->interactable) item.alpha *= kDisabledAlpha;
    } else if (auto* group = CachedCast<CanvasGroup>(component)) {
      item.alpha *= Clamp01(group->alpha);
      item.takes_pointer &= group->blocks_pointer;
    } else if (CachedCast<ScrollBar>(component)) {
      item.clip = outer_clip;  // A bar stands beside its view.
    } else if (auto* canvas = CachedCast<Canvas>(component)) {
      if (canvas->world_space && item.depth > 0) return;
    }
  }
  const Rect own_clip = item.clip;
  if (item.rect) into.push_back(item);
  if (item.rect && item.rect->clip) {
    const Rect area = item.rect->WorldRect();
    item.clip = {glm::max(own_clip.min, area.min), glm::min(own_clip.max, area.max)};
  }
  ++item.depth;
  for (const auto& child : object.ChildList()) {
    if (child->Showing()) Visit(*child, item, own_clip, into);
  }
}

}  // namespace

bool Shown::StopsPointer() const {
  if (!takes_pointer) return false;
  if (control || (graphic && graphic->blocks)) return true;
  const Object& object = GetObject();
  if (!graphic) return object.FindComponent<ScrollView>() != nullptr;
  return object.FindComponent<PressHandler>() || object.FindComponent<ClickHandler>() ||
         object.FindComponent<DragHandler>();
}

void Flatten(Object& root, std::vector<Shown>& into) { Visit(root, {}, Shown().clip, into); }

std::vector<Shown> ShownOnScreen() {
  std::vector<Shown> all;
  for (const Ref<Canvas>& canvas : Canvas::OnScreen()) Flatten(canvas->GetObject(), all);
  return all;
}

std::span<const Shown> Uncovered(std::span<const Shown> all) {
  const Vec2 needed = Screen::Instance().Size() / Canvas::PixelsPerUnit() * kCovering;
  const auto covers = [&](const Shown& item) {
    const Vec2 size = item.rect->Size();
    return size.x >= needed.x && size.y >= needed.y && item.StopsPointer() &&
           item.rect->ScreenRect().Contains(Screen::Instance().Size() / 2.f);
  };
  for (size_t i = all.size(); i-- > 0;) {
    if (covers(all[i])) return all.subspan(i);
  }
  return all;
}

}  // namespace engine
