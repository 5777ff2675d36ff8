/*
 * Shows the saved settings as pairs of toggles, a language picker and, on the desktop, a list of
 * resolutions, and writes changes back as they are made. Options builds the one table of pairs
 * that showing, registering and resetting all go through. InitWindow sets the toggles while their
 * handlers are cleared, OnAnimComplete attaches the handlers, and ReturnToLastPage clears them
 * again. In another order, merely showing a saved value could be taken for a choice by the user.
 */
#include "ui/shell/pages/main_view_settings.h"

#include <algorithm>

#include "engine/render/screen.h"
#include "foundation/sounds_manager.h"
#include "foundation/tools/captures.h"
#include "gamedata/global_game_settings.h"
#include "ui/shell/services/display_modes.h"
#include "ui/toolkit/controls/pickers.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

namespace saved = GlobalGameSettings;

// The picker's items are built from this array and its index is looked up here again, so the order
// may change without harm to what is saved, which is the language itself.
constexpr std::array kLanguages = {LocalizationType::ZHT, LocalizationType::ZHS,
                                   LocalizationType::EN,  LocalizationType::GER,
                                   LocalizationType::JP,  LocalizationType::ES};
constexpr float kConfirmationSeconds = 2;

// Wraps a change so that the click is played after it. For the sounds option the new state is
// therefore already set when the click is asked for.
Action<bool> Audible(Action<bool> change) {
  return [change](bool on) {
    change(on);
    PlayUiSound(ENUM_AUDIO_KEY::toggleButton1);
  };
}

void SetMusic(bool on) {
  saved::SetIsMusicOn(on);
  SoundsManager::SetMusicOn(on);
}

void SetSounds(bool on) {
  saved::SetIsSoundsOn(on);
  SoundsManager::SetSoundsOn(on);
}

// Takes the window mode from the saved setting, so a caller that changes full screen has to save
// that first.
void Resize(const engine::DisplayMode& mode) {
  engine::Screen::Instance().SetMode(mode.width, mode.height, saved::IsFullScreen());
}

std::string SizeText(const engine::DisplayMode& mode) {
  return fmt::format("{}x{}", mode.width, mode.height);
}

}  // namespace

ENGINE_COMPONENT(MainViewSettings);

void MainViewSettings::DescribeFields(FieldList& fields) {
  PagePanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, firstSelectable, languageChoice, buttonResetSettings, buttonDeleteTempFile);
  ENGINE_FIELDS(fields, toggleShowFPSOpen, toggleShowFPSClose, toggleCommentaryOpen,
                toggleCommentaryClose, toggleMusicOpen, toggleMusicClose, toggleSoundOpen,
                toggleSoundClose);
  ENGINE_FIELDS(fields, toggleGraphicHigh, toggleGraphicLow, toggleStyleCatoon, toggleStypeNormal,
                toggleAutoSprintOpen, toggleAutoSprintClose, toggleCameraNear, toggleCameraFar);
  ENGINE_FIELDS(fields, desktopRows, toggle_FullSceen, toggle_FullWindow, toggle_Resolutions,
                text_forCurrentResolution);
}

// Each row holds the toggle for true, the toggle for false, the getter and the change.
// RegisterToggles listens only to the first toggle, so picking the second reaches `change` as
// false, through the first going off.
std::vector<MainViewSettings::Option> MainViewSettings::Options() const {
  std::vector<Option> options = {
      {toggleShowFPSOpen, toggleShowFPSClose, saved::IsShowFPS, Audible(saved::SetIsShowFPS)},
      {toggleMusicOpen, toggleMusicClose, saved::IsMusicOn, Audible(SetMusic)},
      {toggleCommentaryOpen, toggleCommentaryClose, saved::IsCommentaryOn,
       Audible(saved::SetIsCommentaryOn)},
      {toggleSoundOpen, toggleSoundClose, saved::IsSoundsOn, Audible(SetSounds)},
      {toggleGraphicHigh, toggleGraphicLow, saved::IsGraphicHigh, Audible(saved::SetIsGraphicHigh)},
      {toggleStyleCatoon, toggleStypeNormal, saved::IsStyleCatoon,
       Audible(saved::SetIsStyleCatoon)},
      {toggleAutoSprintOpen, toggleAutoSprintClose, saved::IsOpenAutoSprint,
       saved::SetIsOpenAutoSprint},
      {toggleCameraNear, toggleCameraFar, saved::IsCameraNear, saved::SetIsCameraNear}};
  if (!IsDesktopEdition()) return options;
  options.push_back({toggle_FullSceen, toggle_FullWindow, saved::IsFullScreen, [this](bool full) {
                       saved::SetIsFullScreen(full);
                       // Needs the list that InitResolutionToggle fills; with an empty one, at()
                       // throws.
                       Resize(listResolution.at(SavedResolutionIndex(listResolution.size())));
                     }});
  return options;
}

void MainViewSettings::InitWindow(const WindowArg&) {
  ActiveAnimRoot();
  for (const Ref<Object>& row : desktopRows) row->SetActive(IsDesktopEdition());
  InitToggleStates();
  InitLanguages();
  SetFocus(firstSelectable);
}

void MainViewSettings::OnSelect() {
  if (IsDesktopEdition()) DefaultSelect(firstSelectable);
}

void MainViewSettings::ReturnToLastPage() {
  UnregisterToggles();
  PagePanelBase::ReturnToLastPage();
}

void MainViewSettings::InitToggleStates() {
  // Handlers may still be attached from an earlier showing, and SetOn below would then save and
  // apply values that were only meant to be displayed.
  UnregisterToggles();
  for (const Option& option : Options()) (option.saved() ? option.on : option.off)->SetOn(true);
  if (IsDesktopEdition()) InitResolutionToggle();
}

// Passes the number of toggles to OfferedResolutions, as each size needs a toggle of its own. With
// five toggles and three sizes, the last two toggles are hidden.
void MainViewSettings::InitResolutionToggle() {
  listResolution =
      OfferedResolutions(engine::Screen::Instance().Modes(), toggle_Resolutions.size());
  for (size_t i = 0; i < toggle_Resolutions.size(); ++i) {
    SetShown(toggle_Resolutions[i], i < listResolution.size());
    if (i < listResolution.size())
      toggle_Resolutions[i]->label->SetText(SizeText(listResolution[i]));
  }
  const int current = SavedResolutionIndex(listResolution.size());
  toggle_Resolutions.at(current)->SetOn(true);
  text_forCurrentResolution->SetText(SizeText(listResolution.at(current)));
}

// The search gives 6 for a language outside the six, and 6 % 6 is 0, the first item; the last one
// gives 5 and stays 5.
void MainViewSettings::InitLanguages() {
  std::vector<std::string> names;
  for (const LocalizationType language : kLanguages) names.push_back(EnumName(language));
  // One that is not offered shows as the first, and stays until another is picked.
  const size_t current =
      (std::ranges::find(kLanguages, saved::LanguageType()) - kLanguages.begin()) %
      kLanguages.size();
  VormDebug::LogError("saved language: {}", EnumName(saved::LanguageType()));
  // Cleared before the items are filled, so that setting the current one does not reach a handler
  // from an earlier opening.
  languageChoice->onCallEventChoiceChange.Clear();
  languageChoice->InitAllItems(names, static_cast<int>(current));
  languageChoice->SetCallBackChoiceChange([this](const WindowArg&, int index) {
    PlayUiSound(ENUM_AUDIO_KEY::pickControlChangeItem);
    SetLanguage(kLanguages.at(index));
  });
}

void MainViewSettings::RegisterToggles() {
  for (const Option& option : Options()) option.on->on_change.Set(this, option.change);
  // Relies on the list being no longer than the row of toggles. Off the desktop it stays empty,
  // and nothing is attached.
  for (int i = 0; i < std::ssize(listResolution); ++i) {
    toggle_Resolutions[i]->on_change.Set(this, [this, i](bool on) { OpenResolutionToggle(i, on); });
  }
  buttonResetSettings->on_click.Set(this, [this] {
    PlayToogleSound();
    ResetSettings();
    MessageBox::ShowIndicate(kConfirmationSeconds);
  });
  buttonDeleteTempFile->on_click.Set(this, [] {
    CommonTool::ClearAllCaptureTMP();
    MessageBox::ShowIndicate(kConfirmationSeconds);
  });
}

void MainViewSettings::UnregisterToggles() {
  // Hidden toggles are included, since rows that are switched off would otherwise keep their
  // handlers.
  for (const Ref<Toggle>& toggle : GetObject().GetComponentsInChildren<Toggle>(Hidden::kInclude))
    toggle->on_change.Clear();
}

void MainViewSettings::SetLanguage(LocalizationType type) {
  if (type == *Localization::currentLocalizationType) return;
  saved::SetLanguageType(type);
  *Localization::currentLocalizationType = type;
  // Comes after the current language is set, so that the texts are refreshed in the new one.
  CommonTool::UpdateAllTextToCurrentLanguage();
}

void MainViewSettings::ResetSettings() {
  // Saves nothing itself: the handlers from RegisterToggles do that when a toggle turns on. On
  // means high graphics, the cartoon style and the near camera, for example, and full screen on
  // the desktop.
  for (const Option& option : Options()) option.on->SetOn(true);
  if (IsDesktopEdition()) OpenResolutionToggle(0, true);
}

void MainViewSettings::OpenResolutionToggle(int index, bool isOn) {
  // Picking another size also turns the old toggle off, and that report must not set the old size
  // again.
  if (!isOn) return;
  Resize(listResolution.at(index));
  saved::SetCurrentResolutionIndex(index);
  text_forCurrentResolution->SetText(SizeText(listResolution[index]));
  // ResetSettings calls this without a click, so the toggle has to be set here. Without
  // Notify::kNo, that could call this method again.
  toggle_Resolutions.at(index)->SetOn(true, Notify::kNo);
}

}  // namespace soccer
