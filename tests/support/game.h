#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/machine.h"
#include "foundation/vocabulary.h"
#include "foundation/windows/ui_manager.h"
#include "support/test_runtime.h"

namespace soccer {
class Application;
}

namespace soccer::test {

using namespace std::chrono_literals;
using engine::Key;
using engine::PadButton;

class Game;

// How far a new `Game` gets by itself.
enum class Start {
  kNormally,    // Through the start-up steps; the loading window has just opened.
  kEmpty,       // The same, but with the offline profile loaded and no window. Go on with `Open`.
  kFirstScene,  // No frame has run yet.
};

struct GameOptions {
  Start start = Start::kNormally;
  // Starts empty and opens this window.
  std::string window = {};
  // The embedded server, or another game's, or the one at an address; else the game is offline.
  bool server = false;
  Game* server_of = nullptr;
  std::string server_address = {};
  // For one at an address: a certificate to trust, as `--server-certificate` gives.
  std::filesystem::path server_certificate = {};
  std::string edition = "desktop";
  engine::SystemLanguage language = engine::SystemLanguage::kEnglish;
  glm::ivec2 screen = {1280, 720};
  // Gives the game a GL context. In the gallery every game has one.
  bool pictures = false;
  uint64_t seed = 1;
  // Seconds a frame. `Run` and `RunUntil` count the current game's frames.
  double frame = 1.0 / 60;
  // Runs before the first scene, at every start: the place to change `GamePreferences` and saved
  // settings, or to add files to `engine::Resources`.
  Action<> prepare = {};
};

// The real game in a temporary data folder, on the virtual clock, used as a person would use it:
//
//   Game game;
//   game.Click("Quick match").Click("Start").WaitFor("Ready").Picture("lineup");
//
// A `target` is a control's visible label, in any letter case, or an object's name or path (a
// template's `id`). Calls that need one let time pass until it is there and at rest; when it never
// is, they end the test with a list of what the screen shows. Any counted failure or missing asset
// fails the test. The game last used is the current one, so `X::Instance()` reaches into it, and
// all games that exist share one clock: running one runs them all.
//
// With SOCCER_GALLERY set to a folder, pictures are saved there; SOCCER_LOG=1 prints the log.
class Game {
 public:
  using Duration = std::chrono::duration<double>;
  static constexpr Duration kPatience = 10s;

  explicit Game(GameOptions options = {});
  ~Game();

  // Quits and starts again on the same data folder, with the same or with new options.
  Game& Restart();
  Game& Restart(GameOptions options);
  Game& MakeCurrent();
  // Opens a window as the game would.
  template <class T = WndBase>
  Ref<T> Open(std::string_view key, const WindowArg& param = {},
              Enum_WindowType type = Enum_WindowType::NormalWindow) {
    MakeCurrent();
    const Ref<WndBase> window = ZOR_UIManager::ShowWindow(key, param, type);
    RunFrames(1);
    return window.As<T>();
  }

  // Time.
  Game& RunFrames(int count);
  Game& Run(Duration time);
  // Ends the test when the condition has not come true within `limit`.
  Game& RunUntil(const std::function<bool()>& condition, Duration limit = 60s);
  // Until something shows that text or has that name.
  Game& WaitFor(std::string_view target, Duration limit = kPatience);
  Game& WaitUntilGone(std::string_view target, Duration limit = kPatience);
  // Until the buttons are unblocked and no text moves, or for `limit` at most.
  Game& Settle(Duration limit = 1s);
  // Moves the date on at once, and no other clock.
  Game& SkipCalendar(std::chrono::seconds time);
  // Lets time pass although replies are outstanding, for tests of time-outs.
  Game& StopWaitingForReplies();

  // The mouse. Places are window pixels from the bottom left.
  Game& Click(std::string_view target);
  Game& ClickAt(Vec2 pixel);
  Game& Hover(std::string_view target);
  Game& Drag(std::string_view from, std::string_view to);
  Game& Drag(Vec2 from, Vec2 to, Duration time = 0.25s);
  // Wheel notches, up positive.
  Game& Scroll(std::string_view target, float notches);
  // Waits for the target as `Click` does.
  Vec2 PlaceOf(std::string_view target);

  // Keys. `Hold` without a time holds until `Release`.
  Game& Press(Key key);
  Game& Hold(Key key);
  Game& Hold(Key key, Duration time);
  Game& Release(Key key);
  // Into the field being edited; or into that field, in place of what it held.
  Game& Type(std::string_view text);
  Game& Type(std::string_view field, std::string_view text);

  // The pad, which plugs itself in when first used.
  Game& PlugPad(std::string name = "Xbox Controller");
  Game& UnplugPad();
  Game& Press(PadButton button);
  Game& Hold(PadButton button);
  Game& Hold(PadButton button, Duration time);
  Game& Release(PadButton button);
  // The left stick stays there until it is moved again.
  Game& Stick(Vec2 direction);

  // Fingers. `Touch` puts one down, or moves it.
  Game& Tap(std::string_view target);
  Game& Touch(Vec2 pixel, int finger = 0);
  Game& Touch(std::string_view target, int finger = 0);
  Game& Lift(int finger = 0);

  Game& SetWindowFocus(bool focused);

  // The screen, as it is now.
  // Whether a visible text contains this, in any letter case, or a visible object has this name.
  bool Shows(std::string_view target);
  bool CanClick(std::string_view target);
  // Of the first text at or under the visible object of that name, without markup.
  std::string TextOf(std::string_view name);
  std::vector<std::string> Texts();
  // The label of the control that has the focus, or else its name; empty for none.
  std::string Focused();
  // The key of the window that Escape would go to; empty for none.
  std::string ActiveWindow();
  // Whether that window is showing, on whichever layer.
  bool IsOpen(std::string_view key);
  // The first showing component of a class.
  template <class T>
  Ref<T> Find() {
    MakeCurrent();
    return ZOR_UIManager::Instance().GetObject().GetComponentInChildren<T>();
  }

  // Lets the screen settle, fails on cut or overlapping text and missing sprites, and saves it.
  Game& Picture(std::string_view name);
  // Only saves it, at once.
  Game& Snapshot(std::string_view name);

  // Whether a clip whose path contains this has been played.
  bool Played(std::string_view clip);
  // The log since the last start. A release edition keeps none.
  const std::vector<std::string>& Log() const { return log_; }
  int CountInLog(std::string_view piece) const;
  // For tests of failure: the faults so far, which then no longer count.
  std::vector<std::string> TakeFaults();
  const std::filesystem::path& DataFolder() const { return folder_.Path(); }
  Application& App() { return *application_; }

 private:
  void Boot();
  void Quit();
  engine::Input& Devices();
  bool Passes(const std::function<bool()>& condition, Duration limit);
  [[noreturn]] void GiveUp(const std::string& why);

  GameOptions options_;
  TempFolder folder_;
  engine::Clock::CalendarTime calendar_;
  std::vector<std::string> log_;
  std::optional<std::string> pad_;
  OrderedMap<int, Vec2> fingers_;
  std::unique_ptr<Application> application_;
  std::optional<engine::Runtime::Scope> scope_;
};

}  // namespace soccer::test
