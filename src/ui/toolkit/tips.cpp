/*
 * Shows a short text in a window of its own, moves or swells it, and destroys the window when the
 * last tween ends. ShowTips does all of this, and the two setters return the same tip so that
 * calls can be chained on its result.
 */
#include "ui/toolkit/tips.h"

#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

constexpr char kTemplate[] = "NotToBundle/Prefabs/UI/Tips";
constexpr float kHalfTravel = 0.3f;  // world units

// The array follows the order of the enum's first four values. DESTORY_IN_FIX_TIME has index 4,
// past the end, and gets no direction; a new direction must therefore go before it in both places.
Vec3 Heading(Tips::MOVETYPE type) {
  const std::array headings{kUp, -kUp, -kRight, kRight};
  const auto index = static_cast<size_t>(type);
  return index < headings.size() ? headings[index] : kZero;
}

}  // namespace

ENGINE_COMPONENT(Tips);

void Tips::DescribeFields(FieldList& fields) {
  WndBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, text_Content);
}

Ref<Tips> Tips::ShowTips(std::string content, Vec3 worldPos, MOVETYPE moveType,
                         float disappearTime) {
  // Never the active window: the cancel key stays with the page or dialog under the tip.
  const auto tip =
      ZOR_UIManager::ShowWindow(kTemplate, {}, Enum_WindowType::TipsWindow, false).As<Tips>();
  tip->text_Content->SetText(std::move(content));
  const Ref<Object> root = tip->go_AnimRoot;
  const auto vanish = [tip] { DestroyNow(tip->GetObject()); };
  // The text passes through `worldPos` halfway along its path. Moving up from a point at height 2,
  // it starts at 1.7 and ends at 2.3.
  const Vec3 half = Heading(moveType) * kHalfTravel;
  root->SetPosition(worldPos - half);
  // Here `disappearTime` is not used: the two tweens take 0.2 and 0.8 seconds, the second starting
  // when the first completes.
  if (moveType == MOVETYPE::DESTORY_IN_FIX_TIME) {
    engine::TweenScale(root, Vec3(1.5f), 0.2f)
        .SetEase(Ease::kOutExpo)
        .Unscaled()
        .OnComplete([root, vanish] {
          engine::TweenScale(root, Vec3(1.2f), 0.8f)
              .SetEase(Ease::kOutExpo)
              .Unscaled()
              .OnComplete(vanish);
        });
  } else {
    engine::TweenPosition(root, worldPos + half, disappearTime)
        .SetEase(Ease::kInQuart)
        .Unscaled()
        .OnComplete(vanish);
  }
  return tip;
}

Ref<Tips> Tips::SetColor(Color color) {
  text_Content->color = color;
  return this;
}

Ref<Tips> Tips::SetFontSize(float fontSize) {
  text_Content->style.size = fontSize;
  return this;
}

}  // namespace soccer
