#pragma once

#include <string>
#include <string_view>

#include "foundation/audio_key.h"
#include "foundation/vocabulary.h"
#include "foundation/windows/window_args.h"
#include "foundation/windows/window_message.h"

// How the match reaches its screens, its sounds and its templates.
namespace soccer {

void TellMatchScreen(WndMessaeID id, const WindowArgs& arguments = {});
void TellAllWindows(WndMessaeID id, const WindowArgs& arguments = {});
// The banner of the in-match screen, by text key.
void ShowStateTip(const std::string& key);

void PlaySound(ENUM_AUDIO_KEY key, Ref<Object> at, float volume = 1);

// A new copy of a template, under `parent` or else under the director.
Ref<Object> SpawnInMatch(std::string_view assetPath, Ref<Object> parent = nullptr);

}  // namespace soccer
