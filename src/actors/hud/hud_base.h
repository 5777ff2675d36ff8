#pragma once

#include <string>

#include "foundation/vocabulary.h"
#include "foundation/windows/wnd_base.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace soccer {

// A display that belongs to something on the pitch. It follows that object across the screen, and
// destroys itself a few frames after the object has gone.
class HUDBase : public WndBase {
 public:
  HUDBase& SetRootObject(const Ref<Object>& root);
  HUDBase& SetOffsetPosition(float x, float y, float z);
  HUDBase& SetIsIgnoreY(bool ignore);
  // Moves to where a point of the pitch shows on the screen.
  HUDBase& SetPositionInWorld(float x, float y, float z);
  virtual void UpdateMove();

  bool isHaveRoot = false;
  Ref<Object> go_RootObject;
  Vec3 vec3_offset{};
  bool isIgnoreY = false;
  int i_DestroyFrameCount = 0;  // frames in a row without the root

 protected:
  // Whether there is a root to follow this frame. May destroy the display.
  bool KeepFollowing();
};

// A floating text.
class HUDText : public HUDBase {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnLateUpdate() override { UpdateMove(); }

  HUDText& SetContent(const std::string& content);
  HUDText& SetFontColor(Color color);
  HUDText& SetFontSize(int size);
  HUDText& SetShadow(Color color);
  HUDText& SetOutLine(Color color);

  Ref<engine::Text> text_Countent;
};

// The speech bubble over a player.
class HUDPlayerChat : public HUDBase {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnLateUpdate() override { UpdateMove(); }

  // Shows the text until three seconds after the latest message.
  void UpdateNewMessage(const std::string& content);
  void HideChartInfo();

  Ref<Object> go_rootText;
  Ref<Object> go_rootEmotion;
  Ref<engine::Text> text_ChatMessage;
  Ref<engine::Image> image_emotion;

 private:
  SequenceHandle hiding_;
};

}  // namespace soccer
