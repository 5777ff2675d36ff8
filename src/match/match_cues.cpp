/*
 * Passes a match's messages, sounds and template copies on to the managers that handle them, with
 * the banner going through TellMatchScreen so that it shares the check for an open match window.
 */
#include "match/match_cues.h"

#include "foundation/assets/assets_factory.h"
#include "foundation/sounds_manager.h"
#include "foundation/windows/ui_manager.h"
#include "foundation/windows/window_keys.h"
#include "match/match_hooks.h"
#include "match/match_manager.h"

namespace soccer {

MatchHooks& MatchHooks::Instance() { return engine::Single<MatchHooks>(); }

void TellMatchScreen(WndMessaeID id, const WindowArgs& arguments) {
  // A match can run without its screen, and the clock alone would warn of that every frame.
  if (ZOR_UIManager::IsHaveWnd(kMatchWindow)) {
    ZOR_UIManager::SendMessageToWindow(kMatchWindow, id, arguments);
  }
}

void TellAllWindows(WndMessaeID id, const WindowArgs& arguments) {
  ZOR_UIManager::SendMessageToAllWindow(id, arguments);
}

void ShowStateTip(const std::string& key) {
  TellMatchScreen(WndMessaeID::UIMatch_显示比赛状态提示, {key});
}

void PlaySound(ENUM_AUDIO_KEY key, Ref<Object> at, float volume) {
  SoundsManager::Instance().PlayOneShot(key, at, volume);
}

Ref<Object> SpawnInMatch(std::string_view assetPath, Ref<Object> parent) {
  const Ref<Object> prototype = AssetsFactory::Load(assetPath);
  // A failed load ends in an empty reference, which callers have to expect.
  if (!prototype) return nullptr;
  // With no parent given, Instance() creates a director if there is none yet.
  return Instantiate(prototype, parent ? parent : MatchManager::Instance().Root());
}

}  // namespace soccer
