#include "actors/hud/hud_player_cursor.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "actors/actor_controller_ex.h"
#include "actors/actor_tools.h"
#include "actors/input/input_joy_stick_base.h"
#include "engine/canvas/align.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout_rect.h"
#include "engine/canvas/text.h"
#include "engine/canvas/text/text_layout.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/fields.h"
#include "gamedata/const_value.h"
#include "gamedata/match_datas.h"

namespace soccer {
namespace {

using Click = InputButtonMultiClickState;

constexpr float kDoubleClickGap = 0.15f;  // seconds from the release to the second press
constexpr float kClickSettleTime = 0.2f;  // seconds from the last release to the verdict
constexpr float kFullPower = 99;

constexpr Color kRedSide{1, 0, 0.54f};
constexpr Color kBlueSide{0, 1, 1};
constexpr Color kCyan{0, 1, 1};

constexpr float kPulseScale = 1.3f;
constexpr float kPulseTime = 0.4f;  // seconds each way

constexpr int kMostRowsUp = 3;
constexpr int kMostRowsOffHints = 8;

// The tag moves in steps of this many metres, at most so many each way.
constexpr float kTagStep = 0.5f;
constexpr int kMostStepsAside = 16;
constexpr int kMostStepsUp = 6;
constexpr int kMostStepsDown = 3;
constexpr float kRoomToGoBack = 0.5f;  // rows clear around the tag's own place before it returns
constexpr float kRoomAside = 0.05f;    // rows clear around it elsewhere
// Window pixels clear around the name and the bars, wherever they stand, so that they never touch
// a control.
constexpr float kClearPixels = 3;

struct NameTag {
  const HUDPlayerCursor* cursor;
  engine::Rect box;  // on the screen, unlifted
  bool isUsers;
  float depth;
};

// Where a part of the tag over the player's head stands on the screen, `drop` lower than it is.
std::optional<engine::Rect> MarkBox(const engine::Object& mark, const engine::Rect& local,
                                    float drop, const engine::Camera& camera,
                                    float* depth = nullptr) {
  engine::Rect box{Vec2(engine::kInfinity), Vec2(-engine::kInfinity)};
  for (const float x : {local.min.x, local.max.x}) {
    for (const float y : {local.min.y, local.max.y}) {
      const Vec3 pixel = camera.WorldToScreen(mark.TransformPoint(Vec3(x, y - drop, 0)));
      if (pixel.z <= 0) return std::nullopt;
      box = {glm::min(box.min, Vec2(pixel)), glm::max(box.max, Vec2(pixel))};
      if (depth) *depth = pixel.z;
    }
  }
  return box;
}

// Where a shown name stands on the screen, with its lift or without it.
std::optional<engine::Rect> NameBox(const HUDPlayerCursor& cursor, const engine::Camera& camera,
                                    bool isLifted, float* depth = nullptr) {
  const engine::Text& name = *cursor.text_playerName;
  if (!name.GetObject().Showing() || name.GetText().empty()) return std::nullopt;
  const engine::LayoutRect& rect = name.GetRect();
  const engine::Rect local = rect.LocalRect();
  // Across, as far as its letters reach; up and down, the rows by which it rises.
  const float half = std::min(name.PreferredWidth(), local.Width()) / 2;
  Vec2 across(local.Center().x - half, local.Center().x + half);
  for (const engine::PlacedGlyph& glyph : name.Layout().glyphs) {
    if (glyph.code <= ' ') continue;
    across = {std::min(across.x, name.Origin().x + glyph.box.min.x),
              std::max(across.y, name.Origin().x + glyph.box.max.x)};
  }
  const float lift = isLifted ? 0 : rect.AnchoredPosition().y - cursor.f_nameRestY;
  return MarkBox(name.GetObject(), {{across.x, local.min.y}, {across.y, local.max.y}}, lift, camera,
                 depth);
}

// The power and stamina bars on the screen, while they show.
std::optional<engine::Rect> BarsBox(const HUDPlayerCursor& cursor, const engine::Camera& camera) {
  const Object& bars = *cursor.go_groupShootPower;
  if (!bars.Showing()) return std::nullopt;
  return MarkBox(bars, bars.GetComponent<engine::LayoutRect>()->LocalRect(), 0, camera);
}

engine::Rect Raised(const engine::Rect& box, float by) {
  return {box.min + Vec2(0, by), box.max + Vec2(0, by)};
}

bool Covers(const std::vector<engine::Rect>& boxes, const engine::Rect& box) {
  return std::ranges::any_of(boxes, [&](const engine::Rect& other) { return other.Overlaps(box); });
}

// The rows that a name must rise to stand this far off every hint, `most` when it cannot.
int RowsOffHints(const std::vector<engine::Rect>& hints, const engine::Rect& name, float margin,
                 int most) {
  const float row = name.Height();
  int rows = 0;
  while (rows < most && Covers(hints, engine::Grown(Raised(name, rows * row), margin))) ++rows;
  return rows;
}

// Whole on the screen, a little way in from its edge.
bool IsWithin(const engine::Rect& box, Vec2 screen) {
  return box.min.x >= kClearPixels && box.min.y >= kClearPixels &&
         box.max.x <= screen.x - kClearPixels && box.max.y <= screen.y - kClearPixels;
}

bool IsOutside(const engine::Rect& box, Vec2 screen) {
  return box.max.x <= 0 || box.max.y <= 0 || box.min.x >= screen.x || box.min.y >= screen.y;
}

// Where a shown name would stand on the screen without its lift.
std::optional<NameTag> MeasureName(const HUDPlayerCursor& cursor, const engine::Camera& camera) {
  float depth = 0;
  const std::optional<engine::Rect> box = NameBox(cursor, camera, false, &depth);
  if (!box) return std::nullopt;
  return NameTag{&cursor, *box, cursor.m_player && cursor.m_player == Match().controlPlayerByUser,
                 depth};
}

int HandLevel(float value) {
  const float touch = Clamp(value + 50, 0, 100);
  return touch < 20 ? 0 : touch < 40 ? 1 : touch <= 60 ? 2 : touch <= 80 ? 3 : 4;
}

}  // namespace

ENGINE_COMPONENT(HUDPlayerCursor);
ENGINE_COMPONENT(HUDPlayerCursorEX);

void HUDPlayerCursor::DescribeFields(FieldList& fields) {
  HUDBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, go_rootCursor, go_shadow, image_SideMarking, go_RootArrow,
                go_directionArrow, go_groupShootPower, image_ShootPower, image_FullStamina,
                image_Stamina, go_clockRoot, image_clock, text_playerName, text_Pos, go_catchBall,
                imageHand, imageSurporting, colorShootTouch);
}

void HUDPlayerCursor::OnCreate() {
  CleanShootPower();
  ClearClockEvent();
  go_RootArrow->SetActive(IsDeveloperBuild());
  f_nameRestY = text_playerName->GetRect().AnchoredPosition().y;
  v3_tagRest = go_groupShootPower->Parent()->Parent()->LocalPosition();
  // From a duel's close cameras the name and the bars would cover the goal.
  if (MatchDatas::IsFreeKickMatch()) go_groupShootPower->Parent()->SetActive(false);
}

WindowArg HUDPlayerCursor::OnWindowMessage(WndMessaeID id, const WindowArgs&) {
  if (id == WndMessaeID::Joystick投篮力条) {
    Call(*showPowerBarGuide, Ref(&image_ShootPower->GetObject()));
  }
  return {};
}

void HUDPlayerCursor::CheckMultiButton(InputButtonState state, ButtonType type, float speed) {
  const bool isTracked = type == buttonType;
  switch (state) {
    case InputButtonState::Down:
      ClearClockEvent();
      if (GetShootPower() <= 0) {
        StartAddPower(speed, type);
      } else if (isTracked && multiClickState == Click::singleClick &&
                 Match().Now() - f_lastButtonUpTime < kDoubleClickGap) {
        multiClickState = Click::doubleClick;
        SetColorByMultiClickType(multiClickState);
      }
      break;
    case InputButtonState::Stay:
      if (isTracked && !isCanSendMessage) KeepFilling();
      break;
    case InputButtonState::Up:
      if (isTracked) f_lastButtonUpTime = Match().Now();
      break;
    case InputButtonState::Empty:
      if (isTracked) FinishClick();
      break;
  }
}

void HUDPlayerCursor::CheckSingleButton(InputButtonState state, ButtonType type, float speed) {
  if (isCanSendMessage) return;
  const bool usesBar = speed != 0;
  switch (state) {
    case InputButtonState::Down:
      if (usesBar && GetShootPower() <= 0) StartAddPower(speed, type);
      break;
    case InputButtonState::Stay:
      buttonType = type;
      multiClickState = Click::singleClick;
      isCanSendMessage = true;
      if (usesBar) KeepFilling();
      break;
    case InputButtonState::Up:
      break;
    case InputButtonState::Empty:
      if (usesBar && type == buttonType) FinishClick();
      break;
  }
}

void HUDPlayerCursor::KeepFilling() {
  isAddShootPower = true;
  if (GetShootPower() < kFullPower) return;
  StopShootPower();
  isCanSendMessage = true;
}

void HUDPlayerCursor::FinishClick() {
  if (isAddShootPower) StopShootPower();
  if (multiClickState != Click::None && Match().Now() - f_lastButtonUpTime > kClickSettleTime) {
    isCanSendMessage = true;
  }
}

void HUDPlayerCursor::ClealMultiButtonState() {
  multiClickState = Click::None;
  buttonType = ButtonType::None;
  isCanSendMessage = false;
}

float HUDPlayerCursor::GetShootPower() const { return image_ShootPower->fill_amount * 100; }

void HUDPlayerCursor::SetShootPower(float power) {
  image_ShootPower->fill_amount = Clamp01(power / 100);
  isAddShootPower = false;
}

HUDPlayerCursor& HUDPlayerCursor::StartAddPower(float speed, ButtonType type) {
  f_addPowerSpeed = speed;
  buttonType = type;
  multiClickState = Click::singleClick;
  StartFilling();
  return *this;
}

void HUDPlayerCursor::StartAddShootPower(float delay, float speed) {
  f_addPowerSpeed = speed;
  CallAfter(delay, [this] { StartFilling(); });
}

void HUDPlayerCursor::StartFilling() {
  CleanShootPower();
  SetColorByMultiClickType(Click::singleClick);
  isAddShootPower = true;
}

HUDPlayerCursor& HUDPlayerCursor::StopShootPower() {
  isAddShootPower = false;
  f_autoCleanFillTime = Time().Now() + ConstValue::Instance().f_KeepShowPowerTime;
  return *this;
}

HUDPlayerCursor& HUDPlayerCursor::CleanShootPower() {
  SetShootPower(0);
  f_autoCleanFillTime = 0;
  return *this;
}

void HUDPlayerCursor::SetColorByMultiClickType(Click state) {
  image_ShootPower->color = state == Click::doubleClick   ? engine::colors::kRed
                            : state == Click::tripleClick ? kCyan
                                                          : engine::colors::kYellow;
}

HUDPlayerCursor& HUDPlayerCursor::SetActiveShootPower(bool isActive) {
  SetShowPlayerName(isActive);
  if (go_groupShootPower->Active() == isActive) return *this;
  go_groupShootPower->SetActive(isActive);
  go_RootArrow->SetActive(isActive);
  if (!isActive) CleanShootPower().ClealMultiButtonState();
  return *this;
}

void HUDPlayerCursor::UpdateShootPower() {
  if (isAddShootPower) {
    float& fill = image_ShootPower->fill_amount;
    fill = std::min(1.f, fill + f_addPowerSpeed * Time().Delta());
    if (fill >= 1) StopShootPower();
  } else if (f_autoCleanFillTime != 0 && Time().Now() > f_autoCleanFillTime) {
    CleanShootPower();
  }
}

void HUDPlayerCursor::SetClockTimeOutEvent(Action<> action, float seconds) {
  ClearClockEvent();
  go_clockRoot->SetActive(true);
  onEnventClockTimeOut = std::move(action);
  f_clockAllTime = seconds;
}

void HUDPlayerCursor::ClearClockEvent() {
  go_clockRoot->SetActive(false);
  onEnventClockTimeOut = nullptr;
  f_clockAllTime = f_currentClockTime = image_clock->fill_amount = 0;
}

void HUDPlayerCursor::UpdateClock() {
  if (!go_clockRoot->Active()) return;
  f_currentClockTime += Time().Delta();
  if (f_currentClockTime < f_clockAllTime) {
    image_clock->fill_amount = f_currentClockTime / f_clockAllTime;
    return;
  }
  // Cleared first, so that an action that fails is not run again every frame.
  const Action<> timeOut = std::move(onEnventClockTimeOut);
  ClearClockEvent();
  Call(timeOut);
}

HUDPlayerCursor& HUDPlayerCursor::SetColor(bool isRedTeam) {
  image_SideMarking->color = text_Pos->color = isRedTeam ? kRedSide : kBlueSide;
  return *this;
}

void HUDPlayerCursor::SetPlayerName(const std::string& name) { text_playerName->SetLiteral(name); }

void HUDPlayerCursor::SetShowPlayerName(bool isShow) {
  if (isShow) FaceCamera();
  text_playerName->GetObject().SetActive(isShow);
}

void HUDPlayerCursor::SetShowTag(bool isShow) {
  go_groupShootPower->Parent()->Parent()->SetActive(isShow);
}

void HUDPlayerCursor::KeepNameClear() {
  const Ref<engine::Camera> camera = engine::Camera::Main();
  if (!camera || !text_playerName->GetObject().Showing()) return;
  // The key hints, the touch controls and the mini-map stay readable: a name that would lie on them
  // stands above, or beside them where they are too tall for that.
  std::vector<engine::Rect> hints;
  if (const auto controls =
          InputJoyStickBase::GetInputController(InputJoyStickBase::kUserController)) {
    hints = controls->HintsOnScreen();
  }
  if (*panelsOnScreen) std::ranges::copy((*panelsOnScreen)(), std::back_inserter(hints));
  const int ownRows = MoveTagOffHints(*camera, hints);

  std::vector<NameTag> tags;
  for (const auto& [id, player] : Match().dicPlayerAnimControl) {
    if (!player || !player->playerCursor) continue;
    if (auto tag = MeasureName(*player->playerCursor, *camera)) tags.push_back(*tag);
  }
  std::ranges::stable_sort(tags, [](const NameTag& a, const NameTag& b) {
    return a.isUsers != b.isUsers ? a.isUsers : a.depth < b.depth;
  });
  // Every cursor places all the names in the same order, and moves only its own.
  std::vector<engine::Rect> placed;
  for (const NameTag& tag : tags) {
    const float row = tag.box.Height();
    const auto lifted = [&](int rows) { return Raised(tag.box, static_cast<float>(rows) * row); };
    int rows = 0;
    if (row > 0) {
      rows = tag.cursor == this ? ownRows
                                : RowsOffHints(hints, tag.box, kClearPixels, kMostRowsOffHints);
      // Higher, off the names placed before it, only as far as it stays off the hints and on the
      // screen; else it keeps its place over the other name.
      for (int up = rows; up <= rows + kMostRowsUp; ++up) {
        const engine::Rect box = lifted(up);
        if (Covers(placed, box)) continue;
        if (up == rows || (!Covers(hints, engine::Grown(box, kClearPixels)) &&
                           IsWithin(box, engine::Screen::Instance().Size())))
          rows = up;
        break;
      }
    }
    if (tag.cursor == this) {
      engine::LayoutRect& rect = text_playerName->GetRect();
      rect.SetAnchoredPosition(
          {rect.AnchoredPosition().x,
           f_nameRestY + static_cast<float>(rows) * rect.LocalRect().Height()});
      return;
    }
    placed.push_back(lifted(rows));
  }
}

// The name can rise over the hints, but the bars under it stay where they are, and a column of
// buttons down the screen's side is too tall to rise over; nor may the name or the bars lie partly
// off the screen while the player or they are in sight. Then the whole tag moves, aside, up or
// down, to the nearest place where the name, lifted as it needs, and the bars are clear and whole.
// It stays there while that place is clear, and comes back over the player's head once there is
// room to spare there, so that it does not hop to and fro at the edge of a button.
int HUDPlayerCursor::MoveTagOffHints(const engine::Camera& camera,
                                     const std::vector<engine::Rect>& hints) {
  Object& tag = *go_groupShootPower->Parent()->Parent();
  const Vec3 now = tag.LocalPosition();
  const Vec2 screen = engine::Screen::Instance().Size();
  const Vec3 feet = camera.WorldToScreen(GetObject().Position());
  const bool isPlayerInSight = feet.z > 0 && IsWithin({Vec2(feet), Vec2(feet)}, screen);
  // Where the name stands, and the rows that it rises, with the tag there and this much room around
  // it and the bars; nothing where they cannot be clear.
  struct Clear {
    engine::Rect name;
    int rows;
  };
  const auto clearNameAt = [&](Vec3 place, float room) -> std::optional<Clear> {
    tag.SetLocalPosition(place);
    const std::optional<engine::Rect> name = NameBox(*this, camera, false);
    if (!name) return std::nullopt;
    const float row = name->Height();
    const bool isHome = place == v3_tagRest;
    // Aside, it stands a little off the hints, whose letters the measure may not quite cover.
    const float margin = std::max((isHome ? room : std::max(room, kRoomAside)) * row, kClearPixels);
    // Over the player's head the name alone may rise; moved, the tag keeps together.
    const int mostRows = isHome ? kMostRowsOffHints : 1;
    const int rows = RowsOffHints(hints, *name, margin, mostRows);
    if (rows == mostRows) return std::nullopt;
    const Clear clear{Raised(*name, static_cast<float>(rows) * row), rows};
    const std::optional<engine::Rect> bars = BarsBox(*this, camera);
    if (bars && Covers(hints, engine::Grown(*bars, margin))) return std::nullopt;
    if (IsWithin(clear.name, screen) && (!bars || IsWithin(*bars, screen))) return clear;
    // Over a player out of sight, and out of sight itself, it has nothing to keep clear of.
    const bool isOutOfSight = IsOutside(*name, screen) && (!bars || IsOutside(*bars, screen));
    if (isHome && !isPlayerInSight && isOutOfSight) return clear;
    return std::nullopt;
  };
  // Each look leaves the tag where it looked.
  if (now != v3_tagRest && clearNameAt(v3_tagRest, kRoomToGoBack)) {
    if (const std::optional<Clear> clear = clearNameAt(v3_tagRest, 0)) return clear->rows;
  }
  if (const std::optional<Clear> clear = clearNameAt(now, 0)) return clear->rows;
  tag.SetLocalPosition(v3_tagRest);
  const std::optional<engine::Rect> home = NameBox(*this, camera, false);
  if (!home) return 0;
  // The nearest on the screen; of two as near, the one towards the middle of the screen.
  std::optional<Vec3> best;
  int bestRows = 0;
  float bestScore = engine::kInfinity;
  const Vec3 right = tag.Parent()->InverseTransformDirection(GetObject().Right());
  const Vec3 up = tag.Parent()->InverseTransformDirection(GetObject().Up());
  for (int aside = -kMostStepsAside; aside <= kMostStepsAside; ++aside) {
    for (int rise = -kMostStepsDown; rise <= kMostStepsUp; ++rise) {
      const Vec3 place =
          v3_tagRest +
          (right * static_cast<float>(aside) + up * static_cast<float>(rise)) * kTagStep;
      const std::optional<Clear> clear = clearNameAt(place, 0);
      if (!clear) continue;
      const float score = Distance(clear->name.Center(), home->Center()) +
                          0.01f * std::abs(clear->name.Center().x - screen.x / 2);
      if (score < bestScore) {
        best = place;
        bestRows = clear->rows;
        bestScore = score;
      }
    }
  }
  if (best) {
    tag.SetLocalPosition(*best);
    return bestRows;
  }
  // Nowhere is clear: over the head, as high as it may rise.
  tag.SetLocalPosition(v3_tagRest);
  return RowsOffHints(hints, *home, kClearPixels, kMostRowsOffHints);
}

std::optional<engine::Rect> HUDPlayerCursor::NameOnScreen() const {
  const Ref<engine::Camera> camera = engine::Camera::Main();
  if (!camera) return std::nullopt;
  return NameBox(*this, *camera, true);
}

void HUDPlayerCursor::FaceCamera() {
  if (const Ref<engine::Camera> camera = engine::Camera::Main()) {
    GetObject().SetEulerAngles({0, camera->GetObject().EulerAngles().y, 0});
  }
}

void HUDPlayerCursor::SetMoveArrow(Vec3 direction) {
  if (!GetObject().Active() || (!IsDeveloperBuild() && !go_groupShootPower->Active())) return;
  if (Near(direction, kZero)) {
    direction = m_player->Forward();
  } else {
    go_RootArrow->SetActive(true);
  }
  go_directionArrow->SetPosition(go_RootArrow->Position() + Flat(direction));
  go_directionArrow->SetEulerAngles({90, YawOf(direction) + 180, 0});
}

void HUDPlayerCursor::UpdateCurrentStamina(float max, float current) {
  image_FullStamina->fill_amount = max / 100;
  image_Stamina->fill_amount = current / 100;
}

void HUDPlayerCursor::PlayScaleAnim() {
  if (pulse_.Active()) return;
  pulse_ = engine::TweenScale(image_SideMarking->GetObject(), kOne * kPulseScale, kPulseTime)
               .SetEase(engine::Ease::kInOutSine)
               .SetLoops(-1, engine::LoopMode::kYoyo);
}

void HUDPlayerCursor::StopPlayScaleAnim() {
  pulse_.Kill();
  image_SideMarking->GetObject().SetLocalScale(kOne);
}

void HUDPlayerCursor::SetIsShowSurportting(bool isShow, bool isForward) {
  if (!GamePreferences::Instance().isShowTestPoint) return;
  imageSurporting->GetObject().SetActive(isShow);
  imageSurporting->color = isForward ? engine::colors::kGreen : engine::colors::kRed;
}

void HUDPlayerCursor::UpdateHandState(float value) {
  i_shootHandStateLevel = HandLevel(value);
  imageHand->color = colorShootTouch.at(i_shootHandStateLevel);
}

void HUDPlayerCursor::DelaySetActiveCatchBall(bool isShow, float delay) {
  CallAfter(delay, [this, isShow] { go_catchBall->SetActive(isShow); });
}

void HUDPlayerCursor::SetEnableShadow(bool isEnable) { go_shadow->SetActive(isEnable); }

void HUDPlayerCursorEX::OnCreate() {
  HUDPlayerCursor::OnCreate();
  GetObject().SetForward(kForward);
}

void HUDPlayerCursorEX::OnLateUpdate() {
  UpdateMove();
  if (!go_RootObject) return;
  KeepNameClear();
  UpdateShootPower();
  UpdateClock();
}

// A duel hides the players whom a kick does not need, and their marks must go with them.
void HUDPlayerCursorEX::UpdateMove() {
  if (!KeepFollowing()) return;
  GetObject().SetPosition(go_RootObject->Position());
  go_rootCursor->SetActive(go_RootObject->Showing());
}

}  // namespace soccer
