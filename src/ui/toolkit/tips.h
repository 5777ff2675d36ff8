#pragma once

#include "foundation/windows/wnd_base.h"
#include "ui/toolkit/ui_words.h"

namespace soccer {

// A text that floats away from a point of the canvas's world and vanishes. Many can show at once.
class Tips : public WndBase {
 public:
  // The last stays where it is, swells, and goes after one second.
  enum class MOVETYPE {
    MOVE_TO_UP,
    MOVE_TO_DOWN,
    MOVE_TO_LEFT,
    MOVE_TO_RIGHT,
    DESTORY_IN_FIX_TIME
  };

  // `content` is shown as it stands.
  static Ref<Tips> ShowTips(std::string content, Vec3 worldPos,
                            MOVETYPE moveType = MOVETYPE::MOVE_TO_UP, float disappearTime = 1);
  Ref<Tips> SetColor(Color color);
  Ref<Tips> SetFontSize(float fontSize);

  void DescribeFields(FieldList& fields) override;

  Ref<Text> text_Content;
};

}  // namespace soccer
