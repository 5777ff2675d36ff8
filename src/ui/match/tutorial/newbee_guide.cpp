#include "ui/match/tutorial/newbee_guide.h"

#include "engine/canvas/inspection.h"
#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "foundation/analytics.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "ui/toolkit/cross_platform_joy_stick.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

constexpr char kContinueKey[] = "继续";
constexpr auto kLastPhoneStep = Enum_GuideProgress::GUIDE_HOME_PAGE_点击准备玩任意球;
constexpr auto kLastDesktopStep = Enum_GuideProgressForSteam::START_FIRST_CAREER_MATCH;
constexpr float kTipGap = 20;
// How high up the side a tip's tail stands when the tip hangs below the control's middle.
constexpr float kSideTail = 0.7f;
// How far inside a control's corner a corner tip's tail aims, at most.
constexpr float kCornerAim = 10;
// The template's turn of a tail, whose corner then points straight out of its edge.
constexpr float kTailTurn = 45;
constexpr float kScreenMargin = 12;

std::string DesktopProgressKey() {
  return LocalCacheKeys::UserKey(LocalCacheKeys::NewbeeGuideProgressForSteam);
}

// Where a tip points, in halves of its control from the middle, and the way it extends from there.
struct TipPlace {
  Vec2 point;
  Vec2 way;
  // Past the usual gap, beyond a label that the control carries beside it.
  float farther = 0;
  // A narrower bubble, with more lines, for where the usual one finds no room.
  bool narrow = false;
};

TipPlace PlaceOfTip(Enum_TextPosType type, Vec2 control) {
  const Vec2 inwards(control.x < 0 ? 1 : -1, control.y < 0 ? 1 : -1);
  switch (type) {
    case Enum_TextPosType::UP:
      return {{0, 1}, {inwards.x, 1}};
    case Enum_TextPosType::DOWN:
      return {{0, -1}, {inwards.x, -1}};
    case Enum_TextPosType::LEFTUP:
      return {{-1, 1}, {-1, 1}};
    case Enum_TextPosType::RIGHTUP:
      return {{1, 1}, {inwards.x, 1}};
    case Enum_TextPosType::LEFTDOWN:
      return {{-1, -1}, {-1, -1}};
    case Enum_TextPosType::RIGHTDOWN:
      return {{1, -1}, {inwards.x, -1}};
    case Enum_TextPosType::NOTACTIVE:
      return {inwards, inwards};
    default:
      return {{0, 0}, {control.x > 0 ? -1 : 1, control.y > 0 ? -1 : 1}};
  }
}

// The step's own place for its tip first, then the others round the control, for when that one
// would hide what the user needs to see.
std::vector<TipPlace> PlacesOfTip(Enum_TextPosType type, Vec2 control) {
  const float inwards = control.x < 0 ? 1 : -1;
  std::vector<TipPlace> places = {PlaceOfTip(type, control),
                                  {{0, -1}, {inwards, -1}},
                                  {{0, 1}, {inwards, 1}},
                                  {{1, -1}, {1, -1}},
                                  {{-1, -1}, {-1, -1}},
                                  {{1, 1}, {1, 1}},
                                  {{-1, 1}, {-1, 1}},
                                  {{inwards, 0}, {inwards, -1}},
                                  {{inwards, 0}, {inwards, 1}},
                                  {{-inwards, 0}, {-inwards, -1}},
                                  {{-inwards, 0}, {-inwards, 1}},
                                  {{0, -1}, {inwards, -1}, kTipGap * 2},
                                  {{0, 1}, {inwards, 1}, kTipGap * 2},
                                  {{0, -1}, {inwards, -1}, kTipGap * 4},
                                  {{0, 1}, {inwards, 1}, kTipGap * 4},
                                  // Off a corner, past a label that the control has beside it,
                                  // where the tail would lie on the label.
                                  {{1, -1}, {1, -1}, kTipGap * 2},
                                  {{-1, -1}, {-1, -1}, kTipGap * 2},
                                  {{1, 1}, {1, 1}, kTipGap * 2},
                                  {{-1, 1}, {-1, 1}, kTipGap * 2}};
  for (size_t i = 0, wide = places.size(); i < wide; ++i) {
    places.push_back(places[i]);
    places.back().narrow = true;
  }
  return places;
}

// How often a step looks again whether its tip and skip button hide what came after them.
constexpr int kFramesBetweenChecks = 15;
// More hidden than when placed, by more than rounding.
constexpr float kWorse = 0.01f;
// Of the usual width, for a tip that finds no room.
constexpr float kNarrowTip = 0.62f;
// How far the highlight's frame may come inside the control, at most: its stroke and a little.
constexpr float kFrameInset = 16;
// The places along an edge, past the first, where the skip button may stand.
constexpr int kSkipPlaces = 16;
// How far at a time it may sink towards the bottom edge, and how much room it keeps from it.
constexpr float kSkipSinkStep = 2;
constexpr float kSkipEdgeRoom = 4;
// The room that it keeps round itself from what the page shows, so as not to touch it.
constexpr float kSkipClearance = 4;
// The height of a page's title bar, in the overlay's units.
constexpr float kTitleBarHeight = 60;

// The control's box as the overlay sees it, whose origin is the middle of the screen.
engine::Rect AreaOf(LayoutRect& control, const Object& overlay) {
  const engine::Rect world = control.WorldRect();
  return {Vec2(overlay.InverseTransformPoint(Vec3(world.min, 0))),
          Vec2(overlay.InverseTransformPoint(Vec3(world.max, 0)))};
}

// The skip button with the room that it keeps round itself, in world units.
engine::Rect SkipArea(const LayoutRect& skip) {
  const engine::Rect world = skip.WorldRect();
  const float perUnit = skip.Width() > 0 ? world.Width() / skip.Width() : 0;
  return engine::Grown(world, kSkipClearance * perUnit);
}

void KeepInside(LayoutRect& tip, const LayoutRect& screen) {
  const Vec2 at = tip.AnchoredPosition();
  const Vec2 room = screen.Size() / 2.f - kScreenMargin;
  const engine::Rect box = tip.LocalRect();
  tip.SetAnchoredPosition({Clamp(at.x, -room.x - box.min.x, room.x - box.max.x),
                           Clamp(at.y, -room.y - box.min.y, room.y - box.max.y)});
}

// A group that the overlay added to a control to hide it.
bool IsConcealing(const engine::CanvasGroup& group) {
  return group.alpha == 0 && !group.interactable && !group.blocks_pointer;
}

// Out of sight and out of reach, but holding its place in its row or column, whose other
// members would otherwise close up under the copy.
void Conceal(const Ref<Object>& control) {
  if (control->FindComponent<engine::CanvasGroup>()) return control->SetActive(false);
  engine::CanvasGroup& group = *control->GetOrAddComponent<engine::CanvasGroup>();
  group.alpha = 0;
  group.interactable = group.blocks_pointer = false;
}

void Reveal(const Ref<Object>& control) {
  if (!control) return;
  control->SetActive(true);
  if (engine::CanvasGroup* group = control->FindComponent<engine::CanvasGroup>();
      group && IsConcealing(*group)) {
    group->alpha = 1;
    group->interactable = group->blocks_pointer = true;
  }
}

void PressIfThere(const Ref<Button>& button) {
  if (button) button->Press();
}

}  // namespace

ENGINE_COMPONENT(NewbeeGuide);

Ref<NewbeeGuide> NewbeeGuide::Existing() {
  return ZOR_UIManager::FindWindow(kKey).As<NewbeeGuide>();
}

Ref<NewbeeGuide> NewbeeGuide::Show() {
  if (const Ref<NewbeeGuide> open = Existing()) return open;
  return ZOR_UIManager::ShowWindow(kKey, {}, Enum_WindowType::NewbeeGuide).As<NewbeeGuide>();
}

Enum_GuideProgress NewbeeGuide::GetNewbeeGuideProgress() {
  return Enum_GuideProgress(UserGlobalInfo::Instance().getNewbeeGuideProgress());
}

void NewbeeGuide::SetNewbeeGuideProgress(Enum_GuideProgress step) {
  VormDebug::Log("phone progress:{}", EnumName(step));
  UserGlobalInfo::Instance().setNewbeeGuideProgress(static_cast<int>(step));
}

bool NewbeeGuide::IsNewbeeGuidFinish() {
  const Enum_GuideProgress step = GetNewbeeGuideProgress();
  VormDebug::Log("currProgress1:{} finalProgress1:{}", static_cast<int>(step),
                 static_cast<int>(kLastPhoneStep));
  return step == kLastPhoneStep;
}

Enum_GuideProgressForSteam NewbeeGuide::GetNewbeeGuideProgressForSteam() {
  return Enum_GuideProgressForSteam(engine::Preferences::Current().GetInt(DesktopProgressKey()));
}

void NewbeeGuide::SetNewbeeGuideProgressForsteam(Enum_GuideProgressForSteam step) {
  VormDebug::Log("steam progress:{}", EnumName(step));
  engine::Preferences::Current().SetInt(DesktopProgressKey(), static_cast<int>(step));
}

bool NewbeeGuide::IsNewbeeGuidFinisForSteam() {
  if (!IsDesktopEdition()) return true;
  const Enum_GuideProgressForSteam step = GetNewbeeGuideProgressForSteam();
  VormDebug::Log("currProgress2:{} finalProgress2:{}", static_cast<int>(step),
                 static_cast<int>(kLastDesktopStep));
  return step == kLastDesktopStep;
}

void NewbeeGuide::DescribeFields(FieldList& fields) {
  WndBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, goTextTip, BG, rt_Content, goHighlight, clickHand, goCopy, goTemp,
                rect_lowRight, rect_lowLeft, rect_topRight, rect_topLeft, buttonSkip,
                buttonSkipDesc, cover_);
}

void NewbeeGuide::OnCreate() {
  WndBase::OnCreate();
  buttonSkip->on_click.Add(this, &NewbeeGuide::Skip);
  skipHomeX_ = rt_Content->AnchoredPosition().x;
  tipWidth_ = rect_lowRight->Width();
  for (const Ref<LayoutRect>& frame : {rect_topRight, rect_topLeft, rect_lowRight, rect_lowLeft})
    tails_[frame.Get()] = frame->Pivot();
  setSkipButtonActive(true);
}

void NewbeeGuide::setSkipButtonActive(bool canSkip) {
  SetShown(buttonSkip, canSkip && !IsDesktopEdition());
  SetShown(buttonSkipDesc, canSkip && IsDesktopEdition());
}

void NewbeeGuide::Skip() {
  // Saved first: closing wakes the page below, which would start the next step.
  SetNewbeeGuideProgress(kLastPhoneStep);
  SetNewbeeGuideProgressForsteam(kLastDesktopStep);
  // The pages' own tours start once the tutorial is over, and are as much a guide to whoever
  // asked for none.
  for (const auto& [window, bit] : ShopDatas::DictWndFlag()) ShopDatas::SetTextGuideShow(window);
  GA_Manager::Event("NewbeeGuideSkip");
  CloseAndRun({});
}

void NewbeeGuide::CloseAndRun(Action<> action) {
  Reveal(oldGo);
  reductionTempGo();
  MoveOldToBack();
  DestoryItSelfNow();
  Call(std::move(action));
}

void NewbeeGuide::OnClickQE() {
  if (!buttonSkip->IsRunning() && !buttonSkipDesc->Showing()) return;
  if (engine::Input::Instance().Pressed(engine::Key::Q) ||
      CrossPlatformJoyStick::GetButtonDownPrePage()) {
    Skip();
  }
}

void NewbeeGuide::OnSelect() {
  const Ref<TextInput> field = goCopy->GetComponentInChildren<TextInput>();
  field ? field->Select() : BG->Select();
}

void NewbeeGuide::OnUpdate() {
  KeepClear();
  if (!IsDesktopEdition()) return;
  // Pages go on opening and selecting beneath the overlay, where the user could do nothing.
  ZOR_UIManager& manager = ZOR_UIManager::Instance();
  if (manager.currentActiveWindow != this) manager.SetCurrentActiveWindow(this);
  engine::Focus& focus = engine::Focus::Instance();
  if (focus.Selected() != BG && !focus.Selected().As<TextInput>()) OnSelect();

  const bool isConfirmed = engine::Input::Instance().Pressed(engine::Key::Return) ||
                           CrossPlatformJoyStick::GetButtonDownSure();
  if (isConfirmed && focus.TakesConfirm(*BG)) Call(useControl_);
}

void NewbeeGuide::BeginStep(const Ref<Object>& control) {
  MoveOldToBack();
  oldGo = control;
  useControl_ = nullptr;
  BG->on_click.Clear();
  SetShown(cover_, false);
  // Its page may have been filled in this very frame.
  engine::LayOutNow(ZOR_UIManager::Instance().GetObject());
}

void NewbeeGuide::changeHightlightArea(Ref<Object> control, Enum_GuideProgress guideProgress,
                                       Enum_TextPosType posType, Action<> clickAction,
                                       bool destoryPrevGo) {
  const std::string step = EnumName(guideProgress);
  SetNewbeeGuideProgress(guideProgress);
  VormDebug::Log("当前引导进度:{} {} {}", step, control->Name(), EnumName(posType));
  GA_Manager::Event("NewbeeGuide", step);

  BeginStep(control);
  if (destoryPrevGo) engine::DestroyChildrenNow(goCopy);
  const Ref<Object> copy = CopyOf(control);
  FrameControl(0);
  SetTip(posType == Enum_TextPosType::NOTACTIVE ? "" : step);
  ShowTextContent(RectOf(control), posType);
  SetSkipButtonPos(posType);
  if (destoryPrevGo) Conceal(control);

  if (WireInput(copy, clickAction)) return;
  WireButtons(copy, [control, clickAction](Ref<Button> own) {
    Reveal(control);
    clickAction ? clickAction() : PressIfThere(own);
  });
}

void NewbeeGuide::HightlightAreaAndDesc(Ref<Object> control, const std::string& desc,
                                        Enum_TextPosType posType, bool isCopy,
                                        Action<> clickAction) {
  VormDebug::Log("{} {}", control->Name(), EnumName(posType));
  BeginStep(control);
  const Ref<Object> shown = isCopy ? CopyOf(control) : control;
  if (!isCopy) MoveOldToCopy();
  FrameControl(10);
  SetTip(posType == Enum_TextPosType::NOTACTIVE ? "" : desc);
  ShowTextContent(RectOf(control), posType);
  SetSkipButtonPos(posType);
  *lastLastTextType = posType;
  OnSelect();
  if (WireInput(shown, clickAction)) return;

  const auto finish = [this, clickAction](Ref<Button> own) {
    CloseAndRun(clickAction ? clickAction : [own] { PressIfThere(own); });
  };
  if (isCopy) {
    WireButtons(shown, finish);
  } else {
    // The control's own handlers know nothing of the overlay, so a cover takes the click.
    useControl_ = [finish, own = control->GetComponentInChildren<Button>()] { finish(own); };
    SetShown(cover_, true);
    cover_->on_click.Set(this, useControl_);
  }
  if (clickAction) BG->on_click.Add(this, [finish] { finish(nullptr); });
}

void NewbeeGuide::highLightAnotherArea(Ref<Object> control) {
  if (!goHighlight->Active()) return VormDebug::LogWarning("高亮第一个区域后才能高亮第二个区域");
  CopyOf(control)->GetOrAddComponent<CanvasGroup>()->interactable = false;
}

Ref<Object> NewbeeGuide::CopyOf(const Ref<Object>& control) {
  const Ref<Object> copy = Instantiate(control, goCopy);
  LayoutRect& rect = *RectOf(copy);
  rect.SetAnchors(Vec2(0.5f), Vec2(0.5f));
  rect.SetSize(RectOf(control)->Size());
  copy->SetLocalScale(control->WorldScale() / goCopy->WorldScale());
  copy->SetPosition(control->Position());
  copy->SetActive(true);
  Reveal(copy);
  // The methods that the template wired are its page's, and out of reach from here.
  for (const Ref<Button>& button : copy->GetComponentsInChildren<Button>()) {
    button->click.clear();
    button->on_click.Clear();
  }
  for (const Ref<Toggle>& toggle : copy->GetComponentsInChildren<Toggle>()) {
    toggle->click.clear();
    toggle->SetEnabled(false);
  }
  return copy;
}

bool NewbeeGuide::WireInput(const Ref<Object>& shown, const Action<>& clickAction) {
  const Ref<TextInput> field = shown->GetComponentInChildren<TextInput>();
  if (!field) return false;
  field->on_end_edit.Add(this, [control = oldGo, clickAction](const std::string& text) {
    Reveal(control);
    control->GetComponentInChildren<TextInput>()->SetText(std::string(text));
    Call(clickAction);
  });
  return true;
}

void NewbeeGuide::WireButtons(const Ref<Object>& copy, const Action<Ref<Button>>& use) {
  const std::vector<Ref<Button>> own = oldGo->GetComponentsInChildren<Button>(Hidden::kInclude);
  const std::vector<Ref<Button>> copies = copy->GetComponentsInChildren<Button>(Hidden::kInclude);
  const auto wire = [&](Button& button, Ref<Button> original) {
    const Action<> press = [use, original] {
      PlayUiSound(ENUM_AUDIO_KEY::button1);
      use(original);
    };
    button.on_click.Set(this, press);
    if (!useControl_) useControl_ = press;
  };
  for (size_t i = 0; i < copies.size(); ++i) {
    if (copies[i]->IsRunning()) wire(*copies[i], i < own.size() ? own[i] : nullptr);
  }
  if (useControl_) return;
  SetShown(cover_, true);
  wire(*cover_, nullptr);
}

void NewbeeGuide::FrameControl(float margin) {
  const engine::Rect area = AreaOf(*RectOf(oldGo), GetObject());
  goHighlight->SetActive(true);
  RectOf(goHighlight)->SetAnchoredPosition(area.Center());
  // Closer in, down to the control's own edge, where the frame would cross a neighbour's text.
  std::vector<engine::Rect> texts;
  for (const engine::Occupied& what : engine::OccupiedAreas([this](const Object& object) {
         return object.IsUnder(GetObject()) || object.IsUnder(*oldGo) || oldGo->IsUnder(object);
       })) {
    if (what.kind == engine::Occupied::kText) texts.push_back(what.area);
  }
  const Ref<LayoutRect> frame = RectOf(goHighlight->Child(0));
  for (float closer = margin;; closer -= 2) {
    RectOf(goHighlight)->SetSize(area.Size() + closer);
    engine::LayOutNow(*goHighlight);
    const engine::Rect drawn = frame->WorldRect();
    if (closer <= -kFrameInset ||
        std::ranges::none_of(texts, [&](const engine::Rect& text) { return text.Overlaps(drawn); }))
      break;
  }
}

void NewbeeGuide::SetTip(const std::string& key) {
  goTextTip->SetKey(!key.empty() && Localization::CheckHaveText(key) ? key : kContinueKey);
}

void NewbeeGuide::ShowTextContent(Ref<LayoutRect> oldRt, Enum_TextPosType posType) {
  const engine::Rect area = AreaOf(*oldRt, GetObject());
  // Its tail may reach into the highlight's frame.
  const std::vector<engine::Occupied> taken = Beneath();
  const auto place = [&](const TipPlace& where) {
    const Ref<LayoutRect> chosen = where.way.y > 0
                                       ? (where.way.x > 0 ? rect_topRight : rect_topLeft)
                                       : (where.way.x > 0 ? rect_lowRight : rect_lowLeft);
    for (const Ref<LayoutRect>& frame : {rect_topRight, rect_topLeft, rect_lowRight, rect_lowLeft})
      SetShown(frame, frame == chosen);
    goTextTip->GetObject().SetParent(chosen->GetObject(), Keep::kLocal);
    // Beside the control the tail stands on the side that faces it, level with its middle, and
    // so points at it; above or below, on the edge that faces it.
    const Vec2 tail =
        where.point.y == 0 && where.point.x != 0
            ? Vec2(where.point.x < 0 ? 1 : 0, where.way.y < 0 ? kSideTail : 1 - kSideTail)
            : tails_[chosen.Get()];
    chosen->SetPivot(tail);
    RectOf(chosen->GetObject().Child(0))->SetAnchors(tail, tail);
    chosen->SetWidth(where.narrow ? tipWidth_ * kNarrowTip : tipWidth_);
    engine::LayOutNow(chosen->GetObject());
    chosen->SetAnchoredPosition(area.Center() +
                                where.point * (area.Size() / 2.f + kTipGap + where.farther));
    KeepInside(*chosen, BG->GetRect());
    AimTail(*chosen, area, where.point);
    return TipBox(*chosen);
  };
  // The first place that hides nothing, or else the one that hides least.
  const std::vector<TipPlace> places = PlacesOfTip(posType, area.Center());
  const TipPlace* best = &places.front();
  float least = engine::kInfinity;
  for (const TipPlace& where : places) {
    const float hidden = engine::HiddenBy(place(where), taken);
    if (hidden < least) least = hidden, best = &where;
    if (hidden <= 0) break;
  }
  place(*best);
  tip_ = {oldRt, posType, least};
}

// A tip at a corner of its control points its tail at that corner, from the bubble's edge or corner
// nearest to it, wherever the bubble had to stand; the others keep the tail where it stands.
void NewbeeGuide::AimTail(LayoutRect& frame, const engine::Rect& control, Vec2 point) {
  const Ref<Object> tail = frame.GetObject().Child(0);
  if (point.x == 0 || point.y == 0) {
    tail->SetLocalEulerAngles({0, 0, kTailTurn});
    return;
  }
  const Vec2 inset = glm::min(Vec2(kCornerAim), control.Size() / 4.f);
  const Vec2 aim = control.Center() + point * (control.Size() / 2.f - inset);
  const engine::Rect box = AreaOf(frame, GetObject());
  if (box.Width() <= 0 || box.Height() <= 0) return;
  const Vec2 from = glm::clamp(aim, box.min, box.max);
  const Vec2 at = (from - box.min) / box.Size();
  RectOf(tail)->SetAnchors(at, at);
  // Its square's corner points along its turn and a quarter turn more.
  const Vec2 way = aim - from;
  const float degrees = glm::degrees(std::atan2(way.y, way.x)) - kTailTurn;
  tail->SetLocalEulerAngles({0, 0, degrees});
  // So that the bubble's box with its tail is measured where the tail now stands.
  engine::LayOutNow(frame.GetObject());
}

engine::Rect NewbeeGuide::TipBox(const LayoutRect& frame) {
  const engine::Rect box = frame.WorldRect(),
                     tail = RectOf(frame.GetObject().Child(0))->WorldRect();
  return {glm::min(box.min, tail.min), glm::max(box.max, tail.max)};
}

Ref<Object> NewbeeGuide::ShownSkip() const {
  return IsDesktopEdition() ? buttonSkipDesc : buttonSkip->GetObject();
}

void NewbeeGuide::KeepClear() {
  // A page may fill itself in, or a notice come, after the step began.
  if (++framesSinceCheck_ < kFramesBetweenChecks || !goHighlight->Active()) return;
  framesSinceCheck_ = 0;
  const std::vector<engine::Occupied> taken = Beneath();
  const auto worse = [&](const engine::Rect& box, float was) {
    return engine::HiddenBy(box, taken) > was + kWorse;
  };
  bool moved = false;
  for (const Ref<LayoutRect>& frame : {rect_topRight, rect_topLeft, rect_lowRight, rect_lowLeft}) {
    if (tip_.control && frame->GetObject().Active() && worse(TipBox(*frame), tip_.hides)) {
      ShowTextContent(tip_.control, tip_.side);
      moved = true;
      break;
    }
  }
  // A tip that found no free place, because something passing was in the way, takes one that has
  // come free since.
  if (!moved && tip_.control && tip_.hides > 0) {
    const auto placed = [this] {
      std::vector<engine::Rect> boxes;
      for (const Ref<LayoutRect>& frame :
           {rect_topRight, rect_topLeft, rect_lowRight, rect_lowLeft})
        if (frame->GetObject().Active()) boxes.push_back(TipBox(*frame));
      return boxes;
    };
    const std::vector<engine::Rect> was = placed();
    ShowTextContent(tip_.control, tip_.side);
    moved = placed() != was;
  }
  const Ref<Object> skip = ShownSkip();
  if (moved || (skip->Showing() && worse(SkipArea(*RectOf(skip)), skip_.hides)))
    SetSkipButtonPos(skip_.side);
}

std::vector<engine::Occupied> NewbeeGuide::Beneath() const {
  // The copies above the dimming count, but not the overlay's own pieces.
  return engine::OccupiedAreas([this](const Object& object) {
    return object.IsUnder(GetObject()) && !object.IsUnder(*goCopy) && !object.IsUnder(*goTemp);
  });
}

void NewbeeGuide::SetSkipButtonPos(Enum_TextPosType posType) {
  const float edge = (BG->GetRect().Height() - rt_Content->Height()) / 2;
  // At the top it stays under the title bar, whose back button and title it would hide.
  const float top = edge - kTitleBarHeight;
  const float first = posType == Enum_TextPosType::UP ? top : -edge;
  rt_Content->SetAnchoredPosition({skipHomeX_, first});
  skip_ = {nullptr, posType, 0};
  const Ref<Object> shown = ShownSkip();
  if (!shown->Showing()) return;

  // Its own corner, unless the page shows something there, or the tip or the control is there:
  // then the nearest free place along the same edge, or along the other.
  engine::LayOutNow(rt_Content->GetObject());
  const engine::Rect home = AreaOf(*RectOf(shown), GetObject());
  const engine::Rect screen = BG->GetRect().LocalRect();
  const float gap = home.min.x - screen.min.x;
  const float room = screen.Width() - 2 * gap - home.Width();
  std::vector<float> sides;
  for (int step = 0; step <= kSkipPlaces; ++step) sides.push_back(room * step / kSkipPlaces);
  std::vector<Vec2> places;
  for (const float height : {first, posType == Enum_TextPosType::UP ? -edge : top}) {
    for (const float side : sides) places.emplace_back(skipHomeX_ + side, height);
  }
  // Where the page leaves it no room along either edge, the bottom one lets it sink closer to the
  // screen's edge, within the room that its panel keeps round it, to clear what it would touch.
  const float sink = (rt_Content->Height() - RectOf(shown)->Height()) / 2 - kSkipEdgeRoom;
  for (float down = kSkipSinkStep; down <= sink; down += kSkipSinkStep) {
    for (const float side : sides) places.emplace_back(skipHomeX_ + side, -edge - down);
  }
  std::vector<engine::Occupied> taken = Beneath();
  for (const Ref<LayoutRect>& frame : {rect_topRight, rect_topLeft, rect_lowRight, rect_lowLeft}) {
    if (frame->GetObject().Active()) taken.push_back({frame->WorldRect(), engine::Occupied::kText});
  }
  if (goHighlight->Active())
    taken.push_back({RectOf(goHighlight)->WorldRect(), engine::Occupied::kText});
  Vec2 best = places.front();
  float least = engine::kInfinity;
  for (const Vec2& place : places) {
    rt_Content->SetAnchoredPosition(place);
    engine::LayOutNow(rt_Content->GetObject());
    const float hidden = engine::HiddenBy(SkipArea(*RectOf(shown)), taken);
    if (hidden < least) least = hidden, best = place;
    if (hidden <= 0) break;
  }
  rt_Content->SetAnchoredPosition(best);
  skip_ = {nullptr, posType, least};
}

void NewbeeGuide::MoveHandFromTo(Vec3 from, Vec3 to) {
  const Ref<Object> hand = clickHand->GetObject();
  engine::KillTweens(hand);
  hand->SetActive(true);
  hand->SetPosition(from);
  engine::TweenPosition(hand, to, 2).SetLoops(-1).Unscaled();
  isMoving = true;
  // The drag shown is the one to make, on the lifted control itself, which a cover would take.
  // The page moves the step on at the drop.
  SetShown(cover_, false);
}

void NewbeeGuide::Lifted::Lift(const Ref<Object>& what, const Ref<Object>& onto) {
  PutBack();
  *this = {what, what->Parent(), what->SiblingIndex()};
  what->SetParent(onto);
}

void NewbeeGuide::Lifted::PutBack() {
  if (object && parent) {
    object->SetParent(parent);
    object->SetSiblingIndex(siblingIndex);
  }
  *this = {};
}

void NewbeeGuide::mountToTempGo(Ref<Object> go) { mounted_.Lift(go, goTemp); }
void NewbeeGuide::reductionTempGo() { mounted_.PutBack(); }
void NewbeeGuide::MoveOldToCopy() { control_.Lift(oldGo, goCopy); }
void NewbeeGuide::MoveOldToBack() { control_.PutBack(); }
void NewbeeGuide::NextStep() { BG->Press(); }
void NewbeeGuide::DestoryPopWnd() { ZOR_UIManager::DestroyAllPopWindows(); }

}  // namespace soccer
