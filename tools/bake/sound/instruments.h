#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bake/sound/wave.h"

// The synthesisers that we do not write ourselves. Safe on any thread.
namespace bake {

struct Note {
  float start;  // seconds
  float length;
  int key;  // MIDI; 60 is middle C
  int velocity;
};

struct Track {
  static constexpr int kDrums = -1;

  int program = 0;  // General MIDI, counted from 0
  int volume = 100;
  int pan = 64;
  std::vector<Note> notes;
};

// "C4", "F#5", "Bb2".
int KeyOf(std::string_view name);
// Left and right, with room for the last notes to ring out.
std::vector<Wave> Perform(const std::vector<Track>& tracks);

// `language` is "EN", "CN" or "JP"; Japanese must be written in kana. Above 1, `excitement` speaks
// higher and faster.
Wave Speak(std::string_view language, const std::string& text, float excitement = 1);

}  // namespace bake
