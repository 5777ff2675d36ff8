#pragma once

#include "engine/render/surface.h"
#include "gamedata/setting_types.h"
#include "ui/toolkit/page_panel_base.h"

namespace soccer {

class OtherLanguageChoice;

// The settings page. Every change is saved and applied at once.
class MainViewSettings : public PagePanelBase {
 public:
  // Shows what is saved, and changes nothing.
  void InitToggleStates();
  void RegisterToggles();
  void SetLanguage(LocalizationType type);
  // Switches every option on, as if the user had.
  void ResetSettings();
  void OpenResolutionToggle(int index, bool isOn);

  void InitWindow(const WindowArg& param) override;
  void OnAnimComplete() override { RegisterToggles(); }
  void OnSelect() override;
  void ReturnToLastPage() override;
  void DescribeFields(FieldList& fields) override;

  Ref<Selectable> firstSelectable;
  Ref<OtherLanguageChoice> languageChoice;
  Ref<Button> buttonResetSettings, buttonDeleteTempFile;
  Ref<Toggle> toggleShowFPSOpen, toggleShowFPSClose;
  Ref<Toggle> toggleCommentaryOpen, toggleCommentaryClose;
  Ref<Toggle> toggleMusicOpen, toggleMusicClose;
  Ref<Toggle> toggleSoundOpen, toggleSoundClose;
  Ref<Toggle> toggleGraphicHigh, toggleGraphicLow;
  Ref<Toggle> toggleStyleCatoon, toggleStypeNormal;
  Ref<Toggle> toggleAutoSprintOpen, toggleAutoSprintClose;
  Ref<Toggle> toggleCameraNear, toggleCameraFar;

  // The desktop's rows, and what is in them.
  std::vector<Ref<Object>> desktopRows;
  Ref<Toggle> toggle_FullSceen, toggle_FullWindow;
  std::vector<Ref<Toggle>> toggle_Resolutions;
  Ref<Text> text_forCurrentResolution;
  std::vector<engine::DisplayMode> listResolution;

 private:
  // A choice of two.
  struct Option {
    Ref<Toggle> on, off;
    bool (*saved)();
    Action<bool> change;
  };

  std::vector<Option> Options() const;
  void InitLanguages();
  void InitResolutionToggle();
  void UnregisterToggles();
};

}  // namespace soccer
