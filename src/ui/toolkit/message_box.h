#pragma once

#include <functional>
#include <initializer_list>
#include <optional>

#include "engine/canvas/align.h"
#include "foundation/windows/wnd_base.h"
#include "ui/toolkit/ui_words.h"

namespace soccer {

// The modal message: a question with up to three buttons, a notice that closes itself, or the
// waiting indicator. Each call makes a new box on top of the others. Every button runs its actions
// and then closes the box; the cancel key presses the second. The setters return the box:
//
//   MessageBox::ShowMessageBox("确定删除", 2)->SetButtonEvent(1, Bound(this, &Page::Delete));
class MessageBox : public WndBase {
 public:
  // A text key, followed by the values of its placeholders, which are not translated. Pass what a
  // user typed through `Literal`.
  struct Content : std::vector<std::string> {
    Content(const char* key) : Content(std::string(key)) {}
    Content(std::string key) : vector{std::move(key)} {}
    Content(std::initializer_list<std::string> entries) : vector(entries) {}
    Content(std::vector<std::string> entries) : vector(std::move(entries)) {}
  };

  static Ref<MessageBox> ShowMessageBox(const Content& contentKey, int buttonCount = 1);
  // These close themselves after `destorySelfTime` scaled seconds, if that is positive. Such a
  // notice given again while the same one shows, as at every key that a full field refuses, opens
  // no second box: the one that shows stays up `destorySelfTime` from then.
  static Ref<MessageBox> ShowMessageBoxWithoutButton(const Content& contentKey,
                                                     float destorySelfTime,
                                                     bool isShowIndicate = false);
  // Only the text, without frame or mask.
  static Ref<MessageBox> ShowTips(const Content& contentKey, float destorySelfTime);
  // The spinner, over a mask or else in a corner; the caller ends it with `DestroyWindow`. After
  // `destorySelfTime` scaled seconds, if that is positive, it runs `showTimeoutTip`.
  static Ref<MessageBox> ShowIndicate(float destorySelfTime = -1, bool showBGMask = true,
                                      Action<> timeoutRetry = {}, Action<> timeoutCallBack = {});

  Ref<MessageBox> InitMessageBox(const Content& contentKey, const std::string& titleKey,
                                 int buttonCount, Action<> button1Event = {},
                                 Action<> button2Event = {}, Action<> button3Event = {},
                                 const std::string& buttonNameKey1 = "",
                                 const std::string& buttonNameKey2 = "",
                                 const std::string& buttonNameKey3 = "");
  Ref<MessageBox> SetContent(const Content& contentKey);
  Ref<MessageBox> SetContentWithString(std::string content);
  Ref<MessageBox> SetTitle(const std::string& titleKey);
  Ref<MessageBox> SetTitleWithString(std::string title);
  // Any id but 2 and 3 means the first button.
  Ref<MessageBox> SetButtonName(int buttonID, const std::string& buttonNamekey);
  Ref<MessageBox> SetButtonEvent(int buttonID, Action<> buttonEvent);
  Ref<MessageBox> SetContentAlignment(engine::Align align);
  Ref<MessageBox> SetContentColor(Color color);
  Ref<MessageBox> SetContentFontSize(float fontSize);
  // Closes the box in the first frame in which this holds: for a question that no longer fits what
  // the screen shows.
  Ref<MessageBox> CloseWhen(std::function<bool()> noLongerFits);
  // Closes the box once that window has closed or has given way to another page.
  Ref<MessageBox> GoesWith(Ref<WndBase> window);

  // Without a time-out action, closes the indicator. With one, runs it and offers a retry.
  void showTimeoutTip();
  // Rises out of sight with all buttons blocked. Calling it again does nothing.
  void DestroyWindow() override;

  void OnSelect() override;
  void OnEscape() override;
  void DescribeFields(FieldList& fields) override;
  void OnStart() override;
  void OnDestroy() override;

  // Raised once, when it starts to close or is destroyed, by whatever means.
  Event<> on_close;

  Ref<Button> button1, button2, button3;
  Ref<Text> label_Button1, label_Button2, label_Button3;
  Ref<Text> label_Title, label_Content;
  Ref<Image> image_indicator, image_indicator_right_corner;
  Ref<Image> image_BG, image_mask;
  Action<> timeoutCallBack;
  Action<> timeoutRetry;

 private:
  static Ref<MessageBox> Open();
  static Ref<MessageBox> ShowNotice(const Content& contentKey, float destorySelfTime, bool framed);
  void LayOutButtons(int count);
  void HideFrame();
  void CloseAfter(float seconds);

  bool closing_ = false;
  // Set on a notice that closes itself: whether it has its frame.
  std::optional<bool> notice_framed_;
};

}  // namespace soccer
