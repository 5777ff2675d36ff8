/*
 * Gives each data test a runtime with the tables loaded, and ways to swap a table or start from
 * the cached profile.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/core/resources.h"
#include "foundation/game_preferences.h"
#include "gamedata/profile_cache.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "net/protobuf/codec.h"
#include "proto/profile.pb.h"
#include "support/test_runtime.h"

namespace soccer::test {

// A runtime of the phone edition with the game's tables loaded.
class GameDataTest : public testing::Test {
 protected:
  GameDataTest() {
    GamePreferences::Instance().enumPlatform = ENUM_SDK_PLATFORM::_google;
    EasyDataManager::Instance().dataManager.Load();
  }

  static UserGlobalInfo& User() { return UserGlobalInfo::Instance(); }

  static void StartOffline() {
    User().addUserData(ProfileCache::Load());
    User().SetOnlineMode(0);
  }

  // Replaces the resource and then loads all the tables again, so references taken from a table
  // before the call should not be used after it.
  static void ReplaceTable(const std::string& name, const std::string& text) {
    engine::Resources::Instance().AddFile("AssetToBundle/Documents/TabrixDate/" + name + ".csv",
                                          text);
    EasyDataManager::Instance().dataManager.Load();
  }

  // Members are built before the constructor's body runs, so the runtime is there when the tables
  // load.
  TestRuntime runtime;
};

}  // namespace soccer::test
