#pragma once

#include <map>
#include <memory>

#include "app/application.h"

union SDL_Event;

namespace engine {
class SoundSink;
}

namespace soccer {

// Connects one game to what belongs to the process: the window, keys, pointer, pads, sound card,
// clipboard, browser and key ring. It must outlive the game.
class DesktopHost {
 public:
  DesktopHost();
  ~DesktopHost();

  // For `Application::Options::prepare`. Throws, with one line fit for the player, when there is no
  // display or no GL.
  void AttachToCurrentRuntime();

  // Plays until the game quits, its window is closed, or the process is told to end.
  void Run(Application& game);

 private:
  class Pad;

  void Handle(const SDL_Event& event);
  void HandleWindow(const SDL_Event& event);
  void HandlePointer(const SDL_Event& event);
  void HandlePad(const SDL_Event& event);
  void CarryOutWishes();

  std::unique_ptr<engine::SoundSink> sound_card_;
  std::map<int, std::unique_ptr<Pad>> pads_;
};

}  // namespace soccer
