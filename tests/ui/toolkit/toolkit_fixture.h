/*
 * Gives widget and window tests a shared base that starts the test runtime, shows windows built
 * from inline XML and plays the user. The input helpers feed events into the device singleton and
 * then run frames, so that the widgets have reacted by the time a helper returns. Lookups by name
 * start at the window manager's own object and search downwards.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/canvas/inspection.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "gamedata/data_tables.h"
#include "gamedata/global_game_settings.h"
#include "support/pictures.h"
#include "support/test_runtime.h"
#include "ui/toolkit/ui.h"

namespace soccer::test {

using engine::Key;
using engine::PadButton;

// The window manager with nothing in it, and a hand on the mouse and keys.
class Toolkit : public testing::Test {
 protected:
  // runtime is a member, so it is built before this body runs. Tables, language and window manager
  // are then ready before a derived fixture's constructor shows its windows.
  Toolkit() {
    EasyDataManager::Instance().dataManager.Load();
    GlobalGameSettings::SetLanguageType(LocalizationType::EN);
    runtime->Diagnosis().log_enabled = false;
    ZOR_UIManager::Instance();
  }

  static engine::Input& Devices() { return engine::Input::Instance(); }
  static ZOR_UIManager& Manager() { return ZOR_UIManager::Instance(); }
  static void Define(const std::string& key, std::string xml) {
    engine::Resources::Instance().AddFile(key + ".xml", std::move(xml));
  }

  // Shows those elements on a page of their own.
  Ref<Object> Show(const std::string& elements) {
    // The counter gives each call its own key, Page0 and then Page1, so a second page does not
    // overwrite the XML of the first.
    const std::string key = fmt::format("Page{}", pages_++);
    Define(key, R"(<Include src="Common/Page" component="PagePanelBase" backdrop="true">)" +
                    elements + "</Include>");
    const Ref<WndBase> page = ZOR_UIManager::ShowWindow(key);
    runtime.RunFrames(2);
    return page->GetObject();
  }

  template <class T>
  static Ref<T> Find(std::string_view name) {
    // The name must exist, as the search result is used straight away.
    return Manager().GetObject().FindDeep(name)->GetComponent<T>();
  }
  static Vec2 PlaceOf(std::string_view name) {
    return Find<LayoutRect>(name)->ScreenRect().Center();
  }
  static std::string Focused() {
    const Ref<Selectable> control = engine::Focus::Instance().Selected();
    return control ? control->GetObject().Name() : "";
  }
  static bool Shows(std::string_view words) {
    return std::ranges::any_of(engine::VisibleTexts(),
                               [&](const Ref<Text>& text) { return text->PlainText() == words; });
  }

  void Press(Key key) {
    // Down and up are fed before the same frame, which makes this a tap and not a held key.
    Devices().FeedKey(key, true);
    Devices().FeedKey(key, false);
    runtime.RunFrames(2);
  }
  void Press(PadButton button) {
    // Connects a pad on first use, and again after a test has taken it away.
    if (!Devices().PadConnected()) Devices().FeedPadConnection("Xbox pad", true);
    Devices().FeedPadButton(button, true);
    Devices().FeedPadButton(button, false);
    runtime.RunFrames(2);
  }
  void MoveTo(Vec2 pixel) {
    Devices().FeedPointerMove(pixel);
    runtime.RunFrames(1);
  }
  void Hold(bool down) {
    Devices().FeedMouseButton(engine::MouseButton::kLeft, down);
    runtime.RunFrames(1);
  }
  void ClickAt(Vec2 pixel) {
    MoveTo(pixel);
    Hold(true);
    Hold(false);
  }
  void Click(std::string_view label) {
    ClickAt(engine::ReachablePoint(engine::FindControl(label)->GetObject()).value());
  }
  // Without a flick the pointer comes to rest before it lets go.
  void Drag(Vec2 from, Vec2 to, bool flick = false, int frames = 10) {
    // Each step takes a frame, 14 in all by default: one to arrive, one to press, ten to move, one
    // at rest and one to release.
    MoveTo(from);
    Hold(true);
    for (int i = 1; i <= frames; ++i)
      MoveTo(Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    if (!flick) runtime.RunFrames(1);
    Hold(false);
  }

  TestRuntime runtime;

 private:
  int pages_ = 0;
};

}  // namespace soccer::test
