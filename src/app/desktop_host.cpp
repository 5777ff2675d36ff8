/*
 * Connects a game to the desktop through SDL: window, sound, input devices, clipboard and key
 * ring. The constructor starts SDL, AttachToCurrentRuntime gives the current runtime its devices,
 * and Run then loops until the game asks to quit. In each round, waiting events are translated
 * into the game's own keys, buttons and pixel positions and fed to its input layer, one frame
 * runs, and the game's wishes for pointer, screen saver and text entry are carried out. Pads are
 * kept in a map from their connection to their removal.
 */
#include "app/desktop_host.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include <SDL.h>

#include "engine/audio/sound_sink.h"
#include "engine/input/input.h"
#include "engine/platform/credential_store.h"
#include "engine/platform/machine.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"

namespace soccer {
namespace {

using engine::Input;
using engine::Key;
using engine::PadAxis;
using engine::PadButton;
using engine::Vec2;

// A run of keys that both SDL and the game number consecutively.
struct KeyRun {
  SDL_Scancode first;
  Key key;
  int count = 1;
};

// A run needs consecutive numbers on both sides, since FeedKey only adds an offset. The zeros have
// rows of their own because SDL numbers them after the nines. The five keys from KP_DIVIDE on are
// divide, multiply, minus, plus and enter.
constexpr KeyRun kKeyRuns[] = {
    {SDL_SCANCODE_A, Key::A, 26},
    {SDL_SCANCODE_1, Key::Alpha1, 9},
    {SDL_SCANCODE_0, Key::Alpha0},
    {SDL_SCANCODE_KP_1, Key::Keypad1, 9},
    {SDL_SCANCODE_KP_0, Key::Keypad0},
    {SDL_SCANCODE_F1, Key::F1, 12},
    {SDL_SCANCODE_KP_DIVIDE, Key::KeypadDivide, 5},
    {SDL_SCANCODE_KP_PERIOD, Key::KeypadPeriod},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_RETURN, Key::Return},
    {SDL_SCANCODE_PAUSE, Key::Pause},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_APOSTROPHE, Key::Quote},
    {SDL_SCANCODE_COMMA, Key::Comma},
    {SDL_SCANCODE_MINUS, Key::Minus},
    {SDL_SCANCODE_PERIOD, Key::Period},
    {SDL_SCANCODE_SLASH, Key::Slash},
    {SDL_SCANCODE_SEMICOLON, Key::Semicolon},
    {SDL_SCANCODE_EQUALS, Key::Equals},
    {SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket},
    {SDL_SCANCODE_BACKSLASH, Key::Backslash},
    {SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket},
    {SDL_SCANCODE_GRAVE, Key::BackQuote},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_UP, Key::UpArrow},
    {SDL_SCANCODE_DOWN, Key::DownArrow},
    {SDL_SCANCODE_RIGHT, Key::RightArrow},
    {SDL_SCANCODE_LEFT, Key::LeftArrow},
    {SDL_SCANCODE_INSERT, Key::Insert},
    {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_PAGEUP, Key::PageUp},
    {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
    {SDL_SCANCODE_CAPSLOCK, Key::CapsLock},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RCTRL, Key::RightControl},
    {SDL_SCANCODE_LCTRL, Key::LeftControl},
    {SDL_SCANCODE_RALT, Key::RightAlt},
    {SDL_SCANCODE_LALT, Key::LeftAlt},
};

constexpr std::pair<int, PadButton> kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::kSouth},
    {SDL_CONTROLLER_BUTTON_B, PadButton::kEast},
    {SDL_CONTROLLER_BUTTON_X, PadButton::kWest},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::kNorth},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::kBack},
    {SDL_CONTROLLER_BUTTON_START, PadButton::kStart},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::kLeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::kRightStick},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::kLeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::kRightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::kUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::kDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::kLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::kRight},
};

// SDL reports sticks from -32768 to 32767 but triggers from 0 up, so after scaling a trigger runs
// from 0 to 1.
constexpr std::pair<int, PadAxis> kPadAxes[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, PadAxis::kLeftX},
    {SDL_CONTROLLER_AXIS_LEFTY, PadAxis::kLeftY},
    {SDL_CONTROLLER_AXIS_RIGHTX, PadAxis::kRightX},
    {SDL_CONTROLLER_AXIS_RIGHTY, PadAxis::kRightY},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, PadAxis::kLeftTrigger},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, PadAxis::kRightTrigger},
};

constexpr std::pair<int, engine::MouseButton> kMouseButtons[] = {
    {SDL_BUTTON_LEFT, engine::MouseButton::kLeft},
    {SDL_BUTTON_RIGHT, engine::MouseButton::kRight},
    {SDL_BUTTON_MIDDLE, engine::MouseButton::kMiddle},
};

// A code that isn't in the table gives an empty result, and the callers then drop the event. The
// extra side buttons of a mouse are one such case.
template <class T, size_t N>
std::optional<T> Translate(const std::pair<int, T> (&table)[N], int code) {
  for (const auto& [from, to] : table) {
    if (from == code) return to;
  }
  return std::nullopt;
}

void FeedKey(const SDL_KeyboardEvent& event) {
  for (const KeyRun& run : kKeyRuns) {
    // The D key lies 3 after A in SDL's numbering, so the run of 26 from A gives Key::A + 3. A key
    // that no run covers is ignored.
    const int offset = event.keysym.scancode - run.first;
    if (offset < 0 || offset >= run.count) continue;
    const Key key = static_cast<Key>(static_cast<int>(run.key) + offset);
    // Repeats of a held key go their own way, so that they don't count as new presses.
    if (event.repeat) return Input::Instance().FeedKeyRepeat(key);
    return Input::Instance().FeedKey(key, event.state == SDL_PRESSED);
  }
}

// From fractions of the window, counted from its top left.
Vec2 ToPixels(float x, float y) { return Vec2(x, 1 - y) * engine::Screen::Instance().Size(); }

// Window units and pixels differ on a dense display.
Vec2 MousePosition(Uint32 window, int x, int y) {
  // SDL leaves both untouched when the window no longer exists; starting from 1 then avoids a
  // division by zero.
  int width = 1;
  int height = 1;
  SDL_GetWindowSize(SDL_GetWindowFromID(window), &width, &height);
  // The half moves the point to the middle of its unit. In a window of 1280 by 720 units with 2560
  // by 1440 pixels, the unit (639, 0) becomes the pixel position (1279, 1439), as the game counts
  // y from the bottom.
  return ToPixels((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                  (static_cast<float>(y) + 0.5f) / static_cast<float>(height));
}

engine::SystemLanguage UserLanguage() {
  // The usual order of precedence for locale variables: the first that is set and not empty
  // decides. An empty one counts as unset.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* locale = std::getenv(variable);
    if (locale && *locale) return engine::LanguageOfLocale(locale);
  }
  return engine::SystemLanguage::kEnglish;
}

engine::Machine::Desktop SdlDesktop() {
  return {
      .read_clipboard =
          [] {
            // SDL hands over the text for the caller to free with SDL_free. The string returned is
            // a copy, made before that happens.
            const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
            return std::string(text.get());
          },
      .write_clipboard = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); },
      .open_link = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; },
  };
}

}  // namespace

// Owns an open controller and closes it when destroyed. The name is worked out once, so that
// connection and removal are reported under the same one.
class DesktopHost::Pad {
 public:
  explicit Pad(SDL_GameController* controller) : controller_(controller, SDL_GameControllerClose) {
    const char* name = SDL_GameControllerName(controller);
    // SDL may have no name for a controller and returns null then, from which a string can't be
    // made.
    name_ = name ? name : "Gamepad";
    // The game picks its button pictures by the maker's name, which SDL leaves out of these.
    const SDL_GameControllerType type = SDL_GameControllerGetType(controller);
    if (type == SDL_CONTROLLER_TYPE_PS3 || type == SDL_CONTROLLER_TYPE_PS4 ||
        type == SDL_CONTROLLER_TYPE_PS5) {
      if (!name_.starts_with("Sony")) name_ = "Sony " + name_;
    }
  }

  const std::string& Name() const { return name_; }

 private:
  std::unique_ptr<SDL_GameController, decltype(&SDL_GameControllerClose)> controller_;
  std::string name_;
};

DesktopHost::DesktopHost() {
  // Otherwise, writing to a connection that the other end has closed would end the process; now
  // the write fails with an error instead.
  std::signal(SIGPIPE, SIG_IGN);
  // The input layer makes a pointer of the first finger itself.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The click that brings the window to the front also reaches the game, instead of being used up
  // by the change of focus.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Without that folder there is no Wayland, and its library would say so on the terminal.
  if (!std::getenv("XDG_RUNTIME_DIR")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm,offscreen");
  // From here on SIGINT and SIGTERM arrive as SDL_QUIT.
  if (SDL_Init(SDL_INIT_EVENTS) != 0) throw std::runtime_error(SDL_GetError());
  // The game is playable without pads.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

DesktopHost::~DesktopHost() {
  // Pads and sound card must be closed while SDL is still running, so they can't be left to the
  // members' own destruction, which comes after this body.
  pads_.clear();
  sound_card_.reset();
  SDL_Quit();
}

// Needs the game's runtime to be current, because the screen, sound output, machine and credential
// store are looked up through it.
void DesktopHost::AttachToCurrentRuntime() {
  engine::Screen& screen = engine::Screen::Instance();
  screen.Attach(engine::OpenWindow("Arcade Soccer", screen.Width(), screen.Height()));

  // This may come back empty, in which case the game plays without sound; Run checks for that
  // before each update.
  sound_card_ = engine::OpenSoundCard();
  engine::SoundOutput::Current().Attach(sound_card_.get());

  engine::Machine& machine = engine::Machine::Current();
  machine.language = UserLanguage();
  machine.Attach(SdlDesktop());
  engine::CredentialStore::Current().Attach(
      engine::OpenSystemKeyRing(engine::Runtime::Current().DataFolder().string()));
}

void DesktopHost::Run(Application& game) {
  using std::chrono::steady_clock;
  // The event handlers reach the input and scene through Instance(), so the runtime must be
  // current for the whole loop, not just inside RunFrame.
  const engine::Runtime::Scope scope(game.Runtime());
  for (auto last = steady_clock::now(); !game.Runtime().QuitRequested();) {
    // The queue is emptied before the frame, so the frame sees the latest input. A quit request
    // among the events still lets this round finish, since the loop tests for it at the top.
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
    const auto now = steady_clock::now();
    // The exchange returns the old time and stores the new one, so the intervals join without a
    // gap. With 10.000 stored and 10.016 now, the frame gets 0.016 seconds, and the next one
    // counts from 10.016.
    game.RunFrame(std::chrono::duration<double>(now - std::exchange(last, now)).count());
    CarryOutWishes();
    if (sound_card_) sound_card_->Update();
    engine::Screen::Instance().WaitForNextFrame();
  }
}

void DesktopHost::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return engine::Runtime::Current().RequestQuit();
    case SDL_WINDOWEVENT:
      return HandleWindow(event);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return FeedKey(event.key);
    case SDL_TEXTINPUT:
      return Input::Instance().FeedText(event.text.text);
    case SDL_TEXTEDITING:
      // This is text still being composed in an input method; the finished text arrives as
      // SDL_TEXTINPUT.
      return Input::Instance().FeedComposition(event.edit.text);
    default:
      // Both handlers see the event, but the types they act on don't overlap, so at most one of
      // them uses it.
      HandlePointer(event);
      HandlePad(event);
  }
}

void DesktopHost::HandleWindow(const SDL_Event& event) {
  if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
    engine::Scene::Instance().NotifyFocus(true);
  } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    // Keys let go while another window has the focus aren't reported here, so they would seem held
    // for good. The release comes before the notice, so code that reacts to the loss of focus
    // finds nothing pressed.
    Input::Instance().FeedReleaseAll();
    engine::Scene::Instance().NotifyFocus(false);
  }
}

void DesktopHost::HandlePointer(const SDL_Event& event) {
  Input& input = Input::Instance();
  switch (event.type) {
    case SDL_MOUSEMOTION:
      input.FeedPointerMove(MousePosition(event.motion.windowID, event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (const auto button = Translate(kMouseButtons, event.button.button)) {
        // The pointer moves first, so that the press or release takes effect at the event's own
        // position rather than at that of the last motion.
        input.FeedPointerMove(MousePosition(event.button.windowID, event.button.x, event.button.y));
        input.FeedMouseButton(*button, event.button.state == SDL_PRESSED);
      }
      break;
    case SDL_MOUSEWHEEL:
      input.FeedScroll({event.wheel.preciseX, event.wheel.preciseY});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // A laptop's touch pad reports fingers too, but they are not on the screen.
      if (SDL_GetTouchDeviceType(event.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) break;
      // Down and motion both count as touching; the finger's release is what ends the touch, at
      // its last position.
      input.FeedTouch(static_cast<int>(event.tfinger.fingerId),
                      ToPixels(event.tfinger.x, event.tfinger.y), event.type != SDL_FINGERUP);
      break;
  }
}

void DesktopHost::HandlePad(const SDL_Event& event) {
  Input& input = Input::Instance();
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // In this event "which" is a device index, which can change as pads come and go. The
      // instance id stays the same while the pad is connected and is what the removal event
      // carries, so the map is keyed by it. A pad already in the map is not opened twice.
      const int id = SDL_JoystickGetDeviceInstanceID(event.cdevice.which);
      if (pads_.contains(id)) break;
      if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
        pads_[id] = std::make_unique<Pad>(controller);
        input.FeedPadConnection(pads_[id]->Name(), true);
      }
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      // Extracting takes the pad out of the map but keeps it alive to the end of this block, so
      // its name can still be read before the controller is closed. An id that was never opened
      // gives an empty node, and nothing is reported.
      if (const auto pad = pads_.extract(event.cdevice.which)) {
        input.FeedPadConnection(pad.mapped()->Name(), false);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const auto button = Translate(kPadButtons, event.cbutton.button)) {
        input.FeedPadButton(*button, event.cbutton.state == SDL_PRESSED);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (const auto axis = Translate(kPadAxes, event.caxis.axis)) {
        // The negative end reaches one step farther: -32768 / 32767 is slightly below -1, hence
        // the limit.
        const float travel = std::max(-1.f, event.caxis.value / float{SDL_JOYSTICK_AXIS_MAX});
        // SDL counts stick travel downwards as positive and the game upwards, so a stick pulled
        // halfway down, about 0.5, is fed as -0.5. Triggers and horizontal axes keep their sign.
        const bool points_down = axis == PadAxis::kLeftY || axis == PadAxis::kRightY;
        input.FeedPadAxis(*axis, points_down ? -travel : travel);
      }
      break;
  }
}

// Runs after each frame, so what the game set during the frame takes effect before the next one.
void DesktopHost::CarryOutWishes() {
  const engine::Machine& machine = engine::Machine::Current();
  SDL_ShowCursor(machine.pointer_visible ? SDL_ENABLE : SDL_DISABLE);
  machine.keep_screen_awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
  // With text entry always on, an input method would swallow the keys of a match.
  const bool typing = Input::Instance().TextEntryActive();
  // SDL is called only when its state differs from the wish, so text entry isn't restarted in the
  // middle of typing.
  if (typing != (SDL_IsTextInputActive() == SDL_TRUE)) {
    typing ? SDL_StartTextInput() : SDL_StopTextInput();
  }
}

}  // namespace soccer
