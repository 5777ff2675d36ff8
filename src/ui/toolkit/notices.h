#pragma once

#include <deque>

#include "ui/toolkit/pop_panel_base.h"

namespace engine {
class Animator;
}

namespace soccer {

// The one toast in the top right corner. Texts queue up and are shown in turn.
class DialogPopRightTopNoticeItem : public PopPanelBase {
 public:
  // With a `showTime` of zero or less the text stays until it is clicked.
  static Ref<DialogPopRightTopNoticeItem> ShowPopNotice(std::string_view contentKey,
                                                        float showTime = 3.5f);
  static Ref<DialogPopRightTopNoticeItem> ShowPopNoticeWithContent(std::string content,
                                                                   float showTime = 3.5f);

  // What a click does: in place of closing, or besides.
  Ref<DialogPopRightTopNoticeItem> SetEventOnClick(Action<> callBack);
  Ref<DialogPopRightTopNoticeItem> AddEventOnClick(Action<> callBack);

  void ShowPopAnim();
  void ShowUpdateAnim();
  void ShowDestroyAnim() override;
  // The animations call these two.
  void UpdateContent();
  void FinishHiding();

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnUpdate() override;

  static inline PerRuntime<Ref<DialogPopRightTopNoticeItem>> popRightTopNotice;
  Ref<Text> textContent;
  std::deque<std::string> listNotice;
  float f_showTime = 3;
  // What is left of the present text's time.
  float f_limitShowTime = 3;
  Ref<engine::Animator> m_animator;

 private:
  // Moves the notice out of the way of what the screen has come to show under it.
  void KeepClear();

  bool hiding_ = false;
  Ref<LayoutRect> box_;  // the notice's card, which slides in within its animation root
  Vec2 home_{};
  int framesSinceCheck_ = 0;
};

// The server's announcement, which slides down from the top.
class DialogPopNoticeBoardItem : public PopPanelBase {
 public:
  static Ref<DialogPopNoticeBoardItem> Show();

  void InitWindow(const WindowArg& param) override;
  void ShowPopOutAnim(Vec3 worldFrom, Action<> callBack) override;
  void ShowDestroyAnim() override;
  void OnSelect() override;
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  // A JSON object with a member for each language, or else a plain text.
  static inline PerRuntime<std::string> NoticeBoardContent;
  Ref<Text> content;
  Ref<Button> btnOk;
};

}  // namespace soccer
