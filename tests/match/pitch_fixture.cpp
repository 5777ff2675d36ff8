/*
 * Sets up a match that tests can drive by hand. The constructor loads the tables, a user and a
 * pitch, and AddPlayer then puts players on that pitch. Derived fixtures may call AddPlayer from
 * their member initialisers, because this constructor has finished by then and the goals exist.
 * Players and the command bus stay disabled, so commands pile up until a test reads them through
 * Queued.
 */
#include "match/pitch_fixture.h"

#include "actionstates/player_controller.h"
#include "actors/avatar/avatar_factory.h"
#include "actors/player_behaviour_manager.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "gamedata/data_tables.h"
#include "gamedata/profile_cache.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"

namespace soccer::test {

OnPitch::OnPitch() {
  EasyDataManager::Instance().dataManager.Load();
  UserGlobalInfo::Instance().addUserData(ProfileCache::Load());
  UserGlobalInfo::Instance().SetOnlineMode(0);
  // The user has to be added first, since his id is read here to make him the host.
  MatchManager::SetMasterClientUserID(UserGlobalInfo::Instance().myUserId);
  engine::Scene::Instance().LoadNow("pitch1");
  Match().go_matchFieldObject = Field().GetObject();
}

Ref<ZOR_ActorControllerEX> OnPitch::AddPlayer(uint64_t id, bool isRed, Vec3 position) {
  MatchManager& match = Match();
  if (!match.ballBase) {
    match.ballBase =
        engine::Spawn("NotToBundle/Prefabs/Ball", match.Root())->AddComponent<MatchBall>();
  }
  const Ref<Object> body = engine::Spawn(AvatarFactory::kSkeletonPath, match.Root());
  body->SetPosition(position);
  // Switched off: action states need the AIs.
  const auto animator = body->GetOrAddComponent<engine::Animator>();
  animator->SetController(MatchAnimatorController());
  animator->SetEnabled(false);

  const auto player = body->AddComponent<ZOR_ActorControllerEX>();
  player->SetEnabled(false);
  player->playerID = id;
  player->isRedTeam = isRed;
  player->controlState = ENUM_PLAYER_CONTROL_STATE::AI;
  player->defenceGoal = isRed ? Field().goalGate_Right : Field().goalGate_Left;
  player->SetBall(match.ballBase);
  player->CreateTsTarget("moveTarget");
  // Everyone gets the same bot's abilities, so no result turns on who was added.
  player->InitAbilityValue(ShopDatas::GetBotPlayer(1, 6)->players.at(1));
  match.dicPlayerAnimControl.Set(id, player);
  (isRed ? match.listRedTeamPlayers : match.listBlueTeamPlayers).push_back(player);
  // The bus only collects: what the commands do is the players' business.
  PlayerBehaviourManager::Instance().SetEnabled(false);
  return player;
}

std::vector<Enum_CommondID> OnPitch::Queued() {
  std::vector<Enum_CommondID> ids;
  for (const auto& command : PlayerBehaviourManager::Instance().list_behaviourCommonds) {
    // The bus keeps its newest command in front; inserting each at the front turns the order
    // round.
    ids.insert(ids.begin(), command.Id());
  }
  return ids;
}

}  // namespace soccer::test
