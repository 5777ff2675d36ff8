#pragma once

#include <array>

#include "net/protobuf/team.h"
#include "ui/toolkit/ui_words.h"

// What the level-up card and the training dialog share.
namespace soccer {

struct AbilityLevel {
  // Towards the next level, from 0 to 100.
  float Progress() const;

  int level, experience;
};

// In the order of the boost types: speed, dribbling, shot power, shot accuracy, passing, strength,
// jumping, keeping, tackling and stamina.
std::array<AbilityLevel, 10> AbilitiesOf(const protobuf::SOCCER_PLAERR_INFO& player);

// Moves an experience bar on, after a second's pause.
void FillExperienceBar(Ref<Slider> bar, float to, float seconds, Action<> done);
// Empties the bar, and then fills it at the usual pace.
void RefillExperienceBar(Ref<Slider> bar, float to, Action<> done);
// Pops the arrow up, and gives its colour to the level and to the next one, which then shows
// `nextLevel`.
void ShowLevelGained(Image& arrow, Text& level, Text& next, int nextLevel);
void SwellNewRating(Text& rating);

}  // namespace soccer
