#pragma once

#include <map>

#include "engine/canvas/inspection.h"
#include "foundation/windows/wnd_base.h"
#include "ui/match/tutorial/guide_progress.h"
#include "ui/toolkit/ui_words.h"

namespace soccer {

// The tutorial's overlay: dims the screen and points at one control. The pages decide which step
// comes next. Close it with `DestoryItSelfNow`.
//
//   NewbeeGuide::Show()->HightlightAreaAndDesc(btnCareer->GetObject(), "TIP",
//   Enum_TextPosType::UP);
class NewbeeGuide : public WndBase {
 public:
  static constexpr char kKey[] = "NotToBundle/UI/Common/NewbeeGuide";

  // The open overlay, or a new one.
  static Ref<NewbeeGuide> Show();
  // Empty when none is open.
  static Ref<NewbeeGuide> Existing();

  // The phone step reads as 1000 on the desktop, where it therefore never counts as finished.
  static Enum_GuideProgress GetNewbeeGuideProgress();
  static void SetNewbeeGuideProgress(Enum_GuideProgress step);
  static bool IsNewbeeGuidFinish();
  static Enum_GuideProgressForSteam GetNewbeeGuideProgressForSteam();
  static void SetNewbeeGuideProgressForsteam(Enum_GuideProgressForSteam step);
  // Always true on phones.
  static bool IsNewbeeGuidFinisForSteam();

  // Saves the step and shows a copy of the control with the step's tip. Using the copy runs the
  // action, or else presses the control; the overlay stays open. `destoryPrevGo` removes earlier
  // copies and hides the control meanwhile.
  void changeHightlightArea(Ref<Object> control, Enum_GuideProgress guideProgress,
                            Enum_TextPosType posType, Action<> clickAction = {},
                            bool destoryPrevGo = true);
  // A step that saves nothing, with the tip of the text key `desc`. It shows a copy, or lifts the
  // control itself. A click on it, and given an action a click anywhere or the confirm key, closes
  // the overlay and runs the action; without one the control is pressed.
  void HightlightAreaAndDesc(Ref<Object> control, const std::string& desc, Enum_TextPosType posType,
                             bool isCopy = true, Action<> clickAction = {});
  // One more copy during a step, only to be looked at.
  void highLightAnotherArea(Ref<Object> control);
  // In the step's place beside the control, or, where that would hide a control, a text or a
  // figure, in another round it.
  void ShowTextContent(Ref<LayoutRect> oldRt, Enum_TextPosType posType);
  // Shows a drag between two points of the canvas's world, over and over. A lifted control then
  // takes gestures itself, so that the user can make that drag.
  void MoveHandFromTo(Vec3 from, Vec3 to);

  // Lift any object above the dimming, and put it back.
  void mountToTempGo(Ref<Object> go);
  void reductionTempGo();
  // The same for the step's control.
  void MoveOldToCopy();
  void MoveOldToBack();

  // Moves the skip button to the top or bottom edge, from its own corner along the edge out of the
  // way of the tip, the control and what the page shows there.
  void SetSkipButtonPos(Enum_TextPosType posType);
  void setSkipButtonActive(bool canSkip);
  // As a click on the background.
  void NextStep();
  void DestoryPopWnd();
  // Ends both tutorials and every page's tour, for good.
  void Skip();

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnUpdate() override;
  void OnQuit() override { Skip(); }
  void OnEscape() override {}
  void OnClickQE() override;
  void OnSelect() override;

  static inline PerRuntime<Enum_TextPosType> lastLastTextType{Enum_TextPosType::DOWN};

  Ref<Text> goTextTip;
  Ref<Button> BG;
  Ref<LayoutRect> rt_Content;  // holds the skip button
  Ref<Object> goHighlight;
  Ref<LayoutRect> clickHand;
  Ref<Object> goCopy, goTemp;
  // The tip's frames, named for where each lies from the point that it indicates.
  Ref<LayoutRect> rect_lowRight, rect_lowLeft, rect_topRight, rect_topLeft;
  Ref<Button> buttonSkip;
  Ref<Object> buttonSkipDesc;  // the desktop's key hint

  Ref<Object> oldGo;  // the step's control
  bool isMoving = false;

 private:
  // An object above the dimming, and its place at home.
  struct Lifted {
    void Lift(const Ref<Object>& what, const Ref<Object>& onto);
    void PutBack();

    Ref<Object> object, parent;
    int siblingIndex = -1;
  };

  void BeginStep(const Ref<Object>& control);
  Ref<Object> CopyOf(const Ref<Object>& control);
  void FrameControl(float margin);
  void SetTip(const std::string& key);
  bool WireInput(const Ref<Object>& shown, const Action<>& clickAction);
  // `use` is given the control's own twin of the button that was clicked, if it has one.
  void WireButtons(const Ref<Object>& copy, const Action<Ref<Button>>& use);
  void CloseAndRun(Action<> action);
  // Where the page's controls, texts and figures lie, and the copies above the dimming.
  std::vector<engine::Occupied> Beneath() const;
  // The tip's bubble with its tail.
  static engine::Rect TipBox(const LayoutRect& frame);
  // Turns the tail of a tip at a corner of its control, `point` in halves of it from its middle,
  // towards that corner. `control` is in the overlay's units.
  void AimTail(LayoutRect& frame, const engine::Rect& control, Vec2 point);
  Ref<Object> ShownSkip() const;
  // Places the tip and the skip button again when the page has since come under them.
  void KeepClear();

  Lifted control_, mounted_;
  Ref<Button> cover_;    // over a control that has no button, or that is the page's own
  Action<> useControl_;  // what the confirm key does
  float skipHomeX_ = 0;
  // Where each bubble's tail stands by the template, for the places above and below the control.
  std::map<const LayoutRect*, Vec2> tails_;
  float tipWidth_ = 0;
  // Where a piece was asked for, and how much it hid there.
  struct Placed {
    Ref<LayoutRect> control;
    Enum_TextPosType side = Enum_TextPosType::DOWN;
    float hides = 0;
  };
  Placed tip_, skip_;
  int framesSinceCheck_ = 0;
};

}  // namespace soccer
