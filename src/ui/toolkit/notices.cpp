/*
 * Runs the corner toast and the announcement board. A toast text is queued first; an animator flag
 * then starts a clip, and the clip's event takes the text off the queue. `OnUpdate` counts the
 * time down and picks the next clip: an update if texts wait, else hiding. The same toast serves
 * until its queue is empty at the end of hiding, and meanwhile it moves aside for what the screen
 * shows. The board picks its text by language and slides in and out vertically.
 */
#include "ui/toolkit/notices.h"

#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/canvas/inspection.h"
#include "gamedata/global_game_settings.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

constexpr char kBoardWindow[] = "NotToBundle/UI/Pop/PopNoticeBoard";
constexpr float kBoardSlideSeconds = 0.25f;
// How often the notice looks whether it has come to hide something that the screen shows.
constexpr int kFramesBetweenChecks = 15;
// The places it may take, down the right edge and then leftwards along the top.
constexpr int kPlacesDown = 5;
constexpr int kPlacesLeft = 2;
constexpr float kPlaceGap = 12;
// Where a page fills all of those, it may stand in the menu's top bar, this high, at so many places
// leftwards from the right, half its width apart.
constexpr float kTopBarHeight = 68;
constexpr int kPlacesInTheBar = 6;

// Lets each of the notice's three flags start its animation once.
class PopRightUpNoticeAnimState final : public engine::StateBehaviour {
 public:
  void OnEnter(engine::Animator& animator, const engine::StateInfo&) override {
    for (const char* flag : {"IsShow", "IsUpdate", "IsDestroy"}) animator.SetBool(flag, false);
  }
};

// Parsing is told not to throw: text that is not JSON gives a discarded value, which is no object,
// and so is shown as it came. The same goes for valid JSON of another kind, such as a bare number.
std::string AnnouncementIn(LocalizationType language, const std::string& announcement) {
  const auto texts = nlohmann::json::parse(announcement, nullptr, false);
  if (!texts.is_object()) return announcement;
  using enum LocalizationType;
  // Languages outside these five read the English member. There is no second fallback: if the
  // member for JP is missing or not a string, the result is empty even where an English one
  // exists.
  const bool own =
      language == ZHS || language == ZHT || language == JP || language == ES || language == GER;
  const auto text = texts.find(EnumName(own ? language : EN));
  return text != texts.end() && text->is_string() ? text->get<std::string>() : "";
}

}  // namespace

ENGINE_STATE_BEHAVIOUR(PopRightUpNoticeAnimState);
ENGINE_COMPONENT(DialogPopRightTopNoticeItem);
ENGINE_COMPONENT(DialogPopNoticeBoardItem);

void DialogPopRightTopNoticeItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, textContent, m_animator);
}

void DialogPopRightTopNoticeItem::OnCreate() {
  PopPanelBase::OnCreate();
  // The card is the parent of the text. Its position is noted before `KeepClear` can move it, as
  // all the places tried later are measured from there.
  box_ = RectOf(textContent->GetObject().Parent());
  home_ = box_->AnchoredPosition();
  // Any event not named `UpdateContent` counts as the end of hiding, so a new event in these clips
  // needs its own case here.
  m_animator->clip_event.Add(this, [this](const engine::ClipEvent& event) {
    if (event.name == "UpdateContent") return UpdateContent();
    // Not from inside the animator, which still has this frame's pose to apply.
    engine::TweenDelay(this, 0, [this] { FinishHiding(); }).Unscaled();
  });
}

Ref<DialogPopRightTopNoticeItem> DialogPopRightTopNoticeItem::ShowPopNotice(
    std::string_view contentKey, float showTime) {
  return ShowPopNoticeWithContent(Localization::GetText(contentKey), showTime);
}

Ref<DialogPopRightTopNoticeItem> DialogPopRightTopNoticeItem::ShowPopNoticeWithContent(
    std::string content, float showTime) {
  Ref<DialogPopRightTopNoticeItem>& notice = *popRightTopNotice;
  // A toast still on screen is reused, even one that is hiding; its text is only queued, and
  // `OnUpdate` or `FinishHiding` gets to it.
  const bool is_new = !notice;
  if (is_new) {
    notice = ZOR_UIManager::ShowWindow(kNoticeWindow, {}, Enum_WindowType::PopWindow, false)
                 .As<DialogPopRightTopNoticeItem>();
  }
  // Held once for the whole toast, not per text. If a call with 2 follows one with 3.5, the
  // present text keeps its 3.5 seconds and the next one gets 2.
  notice->f_showTime = showTime;
  SetShown(notice->buttonCloseWindow, showTime <= 0);
  notice->listNotice.push_back(std::move(content));
  if (is_new) {
    PlayUiSound(ENUM_AUDIO_KEY::切页切换);
    notice->ShowPopAnim();
  }
  return notice;
}

Ref<DialogPopRightTopNoticeItem> DialogPopRightTopNoticeItem::SetEventOnClick(Action<> callBack) {
  // Drops every handler on the button, including any added through `AddEventOnClick`, so set the
  // replacement first and add others after it.
  buttonCloseWindow->on_click.Clear();
  return AddEventOnClick(std::move(callBack));
}

Ref<DialogPopRightTopNoticeItem> DialogPopRightTopNoticeItem::AddEventOnClick(Action<> callBack) {
  buttonCloseWindow->on_click.Add(this, std::move(callBack));
  return this;
}

void DialogPopRightTopNoticeItem::ShowPopAnim() {
  // Needed when `FinishHiding` brings the toast back: with the flag still set, `OnUpdate` would
  // never let it hide again.
  hiding_ = false;
  f_limitShowTime = f_showTime;
  m_animator->SetBool("IsShow", true);
}

void DialogPopRightTopNoticeItem::ShowUpdateAnim() {
  // Restarted right away, not at the clip's event; otherwise the time would still be used up in
  // the next frame and the update would be asked for again.
  f_limitShowTime = f_showTime;
  m_animator->SetBool("IsUpdate", true);
}

void DialogPopRightTopNoticeItem::ShowDestroyAnim() {
  if (std::exchange(hiding_, true)) return;
  PlayUiSound(ENUM_AUDIO_KEY::切页切换);
  m_animator->SetBool("IsDestroy", true);
}

void DialogPopRightTopNoticeItem::UpdateContent() {
  // With nothing queued the present text stays, since taking the front of an empty queue is
  // undefined.
  if (listNotice.empty()) return;
  textContent->SetText(std::move(listNotice.front()));
  listNotice.pop_front();
}

void DialogPopRightTopNoticeItem::FinishHiding() {
  // A text may have arrived while the toast was sliding out; it is shown by popping up again
  // instead of being lost with the object.
  if (!listNotice.empty()) return ShowPopAnim();
  DestoryItSelfNow();
}

void DialogPopRightTopNoticeItem::OnUpdate() {
  KeepClear();
  f_limitShowTime -= Time().Delta();
  // With 3.5 seconds and one text waiting, the first 3.5 seconds end in an update, which restarts
  // the count, and the next 3.5 end in hiding.
  if (f_limitShowTime > 0 || f_showTime <= 0 || hiding_) return;
  listNotice.empty() ? ShowDestroyAnim() : ShowUpdateAnim();
}

void DialogPopRightTopNoticeItem::KeepClear() {
  if (!box_ || ++framesSinceCheck_ < kFramesBetweenChecks) return;
  framesSinceCheck_ = 0;
  const std::vector<engine::Occupied> taken =
      engine::OccupiedAreas([this](const Object& object) { return object.IsUnder(GetObject()); });
  // Where the box stands once it has slid in.
  const Ref<Object> slide = box_->GetObject().Parent();
  // How far the slide animation has the card from its resting place. Subtracting it below judges
  // the place where the card will come to rest, not where it is passing.
  const Vec2 sliding(slide->Position() - slide->Parent()->Position());
  // Measures a place by putting the card there, reading its world rectangle and putting it back at
  // once, so trying places leaves it where it was.
  const auto hides = [&](Vec2 at) {
    const Vec2 now = box_->AnchoredPosition();
    box_->SetAnchoredPosition(at);
    const engine::Rect area = box_->WorldRect();
    box_->SetAnchoredPosition(now);
    return engine::HiddenBy({area.min - sliding, area.max - sliding}, taken);
  };
  // A card that hides nothing stays put, even if its own corner has become free again, so it does
  // not wander back and forth.
  if (hides(box_->AnchoredPosition()) <= 0) return;
  // Its own corner first, then down the edge, then along the top.
  const Vec2 step = box_->Size() + kPlaceGap;
  // The order is the preference, as the search below stops at the first clear place. A card of 300
  // by 60 has steps of 312 and 72: six places from its corner down to 360 below, then two to the
  // left.
  std::vector<Vec2> places;
  for (int down = 0; down <= kPlacesDown; ++down) places.push_back(home_ - Vec2(0, down * step.y));
  for (int left = 1; left <= kPlacesLeft; ++left) places.push_back(home_ - Vec2(left * step.x, 0));
  // Its card hangs from the screen's top corner.
  if (box_->Size().y <= kTopBarHeight) {
    // Centres the card in the bar's height: one 48 high is placed 10 below the top edge, leaving
    // 10 beneath it.
    const float inBar = -(kTopBarHeight - box_->Size().y) / 2;
    for (int left = 0; left < kPlacesInTheBar; ++left)
      places.emplace_back(home_.x - static_cast<float>(left) * step.x / 2, inBar);
  }
  Vec2 best = places.front();
  float least = engine::kInfinity;
  // Takes the first place that hides nothing, or else the one that hides least. The strict
  // comparison lets the earlier place win a tie.
  for (const Vec2& at : places) {
    const float hidden = hides(at);
    if (hidden < least) least = hidden, best = at;
    if (hidden <= 0) break;
  }
  box_->SetAnchoredPosition(best);
}

void DialogPopNoticeBoardItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, content, btnOk);
}

void DialogPopNoticeBoardItem::OnCreate() {
  PopPanelBase::OnCreate();
  // Goes through the close button, so both buttons share whatever handlers that one has.
  btnOk->on_click.Add(this, [this] { buttonCloseWindow->Press(); });
}

Ref<DialogPopNoticeBoardItem> DialogPopNoticeBoardItem::Show() {
  return Open<DialogPopNoticeBoardItem>(kBoardWindow, kZero);
}

void DialogPopNoticeBoardItem::InitWindow(const WindowArg&) {
  content->SetText(AnnouncementIn(GlobalGameSettings::LanguageType(), *NoticeBoardContent));
}

// The starting point is ignored, as the board always comes from the top. The button is selected
// and the callback run only once the slide has ended.
void DialogPopNoticeBoardItem::ShowPopOutAnim(Vec3, Action<> callBack) {
  BeginOpening();
  PlayAnimMoveVertical(MoveUIType::TOP_TO_CNETER, kBoardSlideSeconds, [this, callBack] {
    OnSelect();
    Call(callBack);
  });
}

void DialogPopNoticeBoardItem::ShowDestroyAnim() {
  // Only a call that `BeginClosing` accepts starts the slide, and the object is destroyed when
  // that slide ends.
  if (BeginClosing())
    PlayAnimMoveVertical(MoveUIType::CENTER_TO_TOP, kBoardSlideSeconds,
                         [this] { DestoryItSelfNow(); });
}

void DialogPopNoticeBoardItem::OnSelect() { btnOk->Select(); }

}  // namespace soccer
