/*
 * Lets the user rebind keys and pad buttons. A chooser page leads to a keyboard page or a pad
 * page, and both fill their rows from saved preferences, with the default bindings as fallback.
 * When a row is rebound, a window message brings its old and new codes here, and the page hands
 * the old code to whichever other row held the new one. The pad page also moves its picture of the
 * sticks and buttons on each update.
 */
#include "ui/shell/pages/control_pages.h"

#include "engine/platform/preferences.h"
#include "ui/match/controls/rebinding.h"
#include "ui/shell/page_keys.h"
#include "ui/shell/pages/default_bindings.h"
#include "ui/toolkit/controls/key_icons.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

// An axis value of 0.5 moves a stick's picture 5 units from its rest position.
constexpr float kStickTravel = 10;  // units
constexpr int kRightStickX = 12;
constexpr int kRightStickY = 13;

// The preference name is the device and the binding index, such as "keyboard0", so the order of
// the rows must stay as it is: a moved row would take up another action's saved code. There must
// be a row for each default, or at() throws.
template <class Row, class Code, size_t N>
void LoadBindings(const std::vector<Ref<Row>>& rows, const std::string& device,
                  const std::array<Code, N>& defaults) {
  for (size_t i = 0; i < N; ++i) {
    const int saved = engine::Preferences::Current().GetInt(device + std::to_string(i),
                                                            static_cast<int>(defaults[i]));
    // The row learns its device and index before it takes a code, as these tell which binding the
    // code belongs to.
    rows.at(i)->SetIndexButton(device, static_cast<int>(i));
    rows[i]->SetCurrentKeyCode(static_cast<Code>(saved));
  }
}

template <class Row, class Code, size_t N>
void RestoreBindings(const std::vector<Ref<Row>>& rows, const std::array<Code, N>& defaults) {
  // The defaults in each table differ from one another, so no swap is needed here, even though two
  // rows may share a code until the loop ends.
  for (size_t i = 0; i < N; ++i) rows.at(i)->SetCurrentKeyCode(defaults[i]);
}

// `change` holds the index of the row that was rebound, its old code and its new one.
template <class Row>
void CheckSameKeyButtonChange(const std::vector<Ref<Row>>& rows, const WindowArgs& change) {
  using Code = decltype(Row::currentKeyCode);
  // If row 0 goes from W to S, row 1, which held S, gets W, and the two do not share a key. Row 0
  // is passed over because it is the one that took the new code and would otherwise be set back.
  for (const Ref<Row>& row : rows) {
    if (row->indexButton != change.Get<int>(0) && row->currentKeyCode == change.Get<Code>(2))
      row->SetCurrentKeyCode(change.Get<Code>(1));
  }
}

Vec2 StickOffset(int x_action, int y_action) {
  return kStickTravel * Vec2(CrossPlatformJoyStick::GetStickAxis(x_action),
                             CrossPlatformJoyStick::GetStickAxis(y_action));
}

// Opened from the pause screen, a page has no menu whose return button it could press.
void GoBack(PagePanelBase& page) {
  if (ZOR_UIManager::IsHaveWnd(kMainMenuWindow) ||
      ZOR_UIManager::Instance().GetIsBlockAllButton()) {
    // The qualified call goes straight to the WndBase version. A virtual call would reach the
    // page's own OnEscape, which calls GoBack again, without end.
    return page.WndBase::OnEscape();
  }
  page.ReturnToLastPage();
}

}  // namespace

ENGINE_COMPONENT(MainViewKeyboardJoystickForSteam);
ENGINE_COMPONENT(MainViewControlSettingsKeyBoard);
ENGINE_COMPONENT(MainViewControlSettingsGameControl);

void MainViewKeyboardJoystickForSteam::DescribeFields(FieldList& fields) {
  PagePanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, btnKeyboard, btnJoystick);
}

void MainViewKeyboardJoystickForSteam::OnCreate() {
  PagePanelBase::OnCreate();
  btnKeyboard->on_click.Add(this, [this] { ShowSubPageWithAnim(PageKeys::kKeyboardControls); });
  btnJoystick->on_click.Add(this, [this] {
    // Counted at the click, so a pad connected after the page opened is found.
    if (CrossPlatformJoyStick::GetJoystickCount() > 0)
      return ShowSubPageWithAnim(PageKeys::kPadControls);
    MessageBox::ShowMessageBox("未检测到手柄连接");
  });
}

void MainViewKeyboardJoystickForSteam::InitWindow(const WindowArg&) {
  showBottomBanner = true;
  SetFocus(btnKeyboard);
}

void MainViewKeyboardJoystickForSteam::OnSelect() { btnKeyboard->Select(); }

void MainViewControlSettingsKeyBoard::DescribeFields(FieldList& fields) {
  PagePanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, buttonRest, listHightLightButtons);
}

void MainViewControlSettingsKeyBoard::OnCreate() {
  PagePanelBase::OnCreate();
  // The rows have to exist before they are given their keys.
  ActiveAnimRoot();
  buttonRest->on_click.Add(this, &MainViewControlSettingsKeyBoard::ResetSetting);
  LoadBindings(listHightLightButtons, "keyboard", kDefaultKeys);
}

void MainViewControlSettingsKeyBoard::ResetSetting() {
  RestoreBindings(listHightLightButtons, kDefaultKeys);
}

WindowArg MainViewControlSettingsKeyBoard::OnWindowMessage(WndMessaeID messageID,
                                                           const WindowArgs& message) {
  if (messageID == WndMessaeID::WndMessage_主页是否冻结返回按钮调用)
    isFreezeReturnButton = message.Get<bool>(0);
  if (messageID == WndMessaeID::WndMessage_键盘修改按键修改) {
    VormDebug::LogError("key {} replaces {}", EnumName(message.Get<engine::Key>(2)),
                        EnumName(message.Get<engine::Key>(1)));
    CheckSameKeyButtonChange(listHightLightButtons, message);
    for (const Ref<HightlightControllerButton>& row : listHightLightButtons)
      VormDebug::LogError("key {}: {}", row->indexButton, EnumName(row->currentKeyCode));
  }
  return {};
}

void MainViewControlSettingsKeyBoard::OnSelect() { listHightLightButtons.at(0)->Select(); }

void MainViewControlSettingsKeyBoard::OnEscape() {
  // While a row listens for its key, Escape must not also leave the page.
  if (!isFreezeReturnButton) GoBack(*this);
}

void MainViewControlSettingsGameControl::OnEscape() { GoBack(*this); }

void MainViewControlSettingsGameControl::DescribeFields(FieldList& fields) {
  PagePanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, buttonRest, listHightLightButtons, arrayButton, rtLeftStick, rtReftStick,
                text_joystickName);
}

void MainViewControlSettingsGameControl::OnCreate() {
  PagePanelBase::OnCreate();
  ActiveAnimRoot();
  VormDebug::Log("手柄个数:{}", CrossPlatformJoyStick::GetJoystickCount());
  buttonRest->on_click.Add(this, &MainViewControlSettingsGameControl::ResetSetting);
  // The rest positions are taken once, before OnUpdate moves the sticks; reading them there would
  // add each offset to the last.
  vec2_OrigLeftStick = rtLeftStick->AnchoredPosition();
  vec2_OrigRightStick = rtReftStick->AnchoredPosition();
  for (const auto& row : listHightLightButtons) row->SetHomePageController(arrayButton);
  ShowPad();
}

// Runs on creation and again when the message to refresh the icons arrives, so the pad's name, the
// pictures and the saved bindings are all read anew.
void MainViewControlSettingsGameControl::ShowPad() {
  text_joystickName->SetLiteral(CrossPlatformJoyStick::GetControllerName(0));
  for (const auto& picture : arrayButton) {
    if (picture) picture->InitButtonImg();
  }
  LoadBindings(listHightLightButtons, "joystick", kDefaultPadActions);
}

void MainViewControlSettingsGameControl::ResetSetting() {
  RestoreBindings(listHightLightButtons, kDefaultPadActions);
}

WindowArg MainViewControlSettingsGameControl::OnWindowMessage(WndMessaeID messageID,
                                                              const WindowArgs& message) {
  if (messageID == WndMessaeID::WndMessage_刷新切换键盘或者手柄图标) ShowPad();
  if (messageID == WndMessaeID::WndMessage_手柄修改按键修改)
    CheckSameKeyButtonChange(listHightLightButtons, message);
  return {};
}

void MainViewControlSettingsGameControl::OnSelect() { listHightLightButtons.at(0)->Select(); }

void MainViewControlSettingsGameControl::OnUpdate() {
  // The index into arrayButton is the action number itself, so an action without a picture needs
  // an empty entry to keep the later ones in place.
  for (int action = 0; action < std::ssize(arrayButton); ++action) {
    const auto& picture = arrayButton[action];
    if (picture)
      CrossPlatformJoyStick::GetButtonStay(action) ? picture->ButtonDown() : picture->ButtonUp();
  }
  rtLeftStick->SetAnchoredPosition(vec2_OrigLeftStick +
                                   StickOffset(PadAction::kStickX, PadAction::kStickY));
  rtReftStick->SetAnchoredPosition(vec2_OrigRightStick + StickOffset(kRightStickX, kRightStickY));
}

}  // namespace soccer
