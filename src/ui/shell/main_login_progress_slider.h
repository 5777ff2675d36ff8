#pragma once

#include <string>

#include "foundation/windows/wnd_base.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace soccer {

// The progress window of start-up.
class MainLoginProgressSlider : public WndBase {
 public:
  // The open one, or else a new one.
  static Ref<MainLoginProgressSlider> Create();

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  void SetStringByContent(std::string content);
  // From 0 to 1.
  void UpdateShowProgress(float progress);

  Ref<engine::Image> slider;  // The bar's fill.
  Ref<engine::Text> textPercent;
  Ref<engine::Text> textStatus;
};

}  // namespace soccer
