/*
 * Sets up the small match that the actor tests share and moves records in and out of it. The
 * constructor loads data and user, spawns pitch and ball and signs both teams; match and bus are
 * singletons, so the static helpers reach them without the fixture. Offline, a test queues
 * commands and drains them with RunQueue. After GoOnline, sent records collect in the link, and
 * Receive plays the part of the other side.
 */
#include "actors/fixture.h"

#include <google/protobuf/text_format.h>

#include "actionstates/player_controller.h"
#include "actors/avatar/avatar_factory.h"
#include "ball/match_ball.h"
#include "engine/animation/animator.h"
#include "engine/scene/template.h"
#include "foundation/game_preferences.h"
#include "gamedata/data_tables.h"
#include "gamedata/match_datas.h"
#include "gamedata/profile_cache.h"
#include "gamedata/user_global_info.h"
#include "match/pitch/soccer_field.h"
#include "net/global_game_manager.h"

namespace soccer::test {
namespace {

// The position is chosen while the roster may still be empty, so the first player signed to a team
// becomes GK and later ones CM.
void Sign(UserTeamInfo& team, uint64_t id, Vec3 position) {
  const auto info = MakeShared<protobuf::SOCCER_PLAERR_INFO>(Text<protobuf::SOCCER_PLAERR_INFO>(
      "stamina: 100 height: 180 baseHitting: 70 baseVelocity: 75 baseGK: 75"));
  info->set_playerid(id);
  info->set_position(team.players.empty() ? protobuf::GK : protobuf::CM);
  team.players.push_back(info);

  MatchManager& match = MatchManager::Instance();
  const Ref<Object> model = engine::Spawn(AvatarFactory::kSkeletonPath, match.Root());
  model->SetPosition(position);
  const auto player = model->AddComponent<ZOR_ActorControllerEX>();
  // The parameters are wanted, but not the states, which need an AI.
  player->animator->SetController(MatchAnimatorController());
  player->animator->SetEnabled(false);
  player->playerID = id;
  player->isRedTeam = team.isRedTeam;
  player->controlState = ENUM_PLAYER_CONTROL_STATE::AI;
  player->SetBall(match.ballBase);
  // The same component goes into the id table, the list of its side, the bus and, for blue, the
  // local user's list.
  match.dicPlayerAnimControl.Set(id, player);
  (team.isRedTeam ? match.listRedTeamPlayers : match.listBlueTeamPlayers).push_back(player);
  if (!team.isRedTeam) match.listMyPlayers.push_back(player);
  player->CreateTsTarget("moveTarget");
  Bus::AddActorController(id, player);
  player->InitAbilityValue(info);
  player->InitShadow();
  player->InitHUD();
}

}  // namespace

void ParseText(const std::string& text, google::protobuf::Message& into) {
  // ASSERT_TRUE leaves just this function, so Text still returns whatever was parsed, with the
  // test marked as failed.
  ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &into)) << text;
}

void RecordingLink::Send(Text area, Text command, const NetObject& payload, Text, bool) {
  EXPECT_EQ(area + "." + command, "game.gc");
  sent.push_back(CommonTool::GetLocalObjectFromNetObject<Record>(payload));
}

Actors::Actors() {
  runtime->Diagnosis().log_enabled = false;
  EasyDataManager::Instance().dataManager.Load();
  UserGlobalInfo& user = UserGlobalInfo::Instance();
  user.addUserData(ProfileCache::Load());
  user.SetOnlineMode(0);
  user.myUserId = kMe;
  MatchManager::SetMasterClientUserID(kMe);

  engine::Spawn("Scenes/pitch1");
  Match().InitMatchBall();
  for (const bool isRed : {false, true}) {
    const auto team = MakeShared<UserTeamInfo>();
    team->isRedTeam = isRed;
    team->userId = isRed ? kRival : kMe;
    // For red and i = 3 this gives id 13 at x 5 and z 3; for blue and i = 1, id 1 at x -5 and z
    // -3.
    for (int i = 1; i <= 3; ++i) Sign(*team, (isRed ? 10 : 0) + i, {isRed ? 5 : -5, 0, 3 * i - 6});
    MatchDatas::Instance().listUserPlayerInfo.push_back(team);
  }
}

std::vector<Record> Actors::Queued() {
  std::vector<Record> records;
  for (const auto& commond : Bus::Instance().list_behaviourCommonds) {
    // The bus list has its newest command in front, so inserting at the beginning turns the order
    // round.
    records.insert(records.begin(), commond.record);
  }
  return records;
}

std::vector<Id> Actors::QueuedIds() {
  std::vector<Id> ids;
  for (const Record& record : Queued()) ids.push_back(static_cast<Id>(record.commondid()));
  return ids;
}

void Actors::RunQueue() {
  // The limit ends the loop when a command stays in the queue; no failure is reported then.
  for (int pass = 0; pass < 100 && !Queued().empty(); ++pass) {
    Bus::Instance().CheckExecuteQueueCommond();
  }
}

void Actors::GoOnline(int master) {
  // Receive goes through this link, so GoOnline has to come first.
  link = Object::Create("Link")->AddComponent<RecordingLink>();
  GlobalGameManager::Instance().NetForGame = link;
  MatchManager::SetIsOnlineGame(true);
  MatchManager::SetMasterClientUserID(master);
  for (const auto& [id, player] : Match().dicPlayerAnimControl) {
    player->isSendNetMessage = !player->isRedTeam;
    if (player->isRedTeam) player->controlState = ENUM_PLAYER_CONTROL_STATE::Network;
  }
  runtime.RunFrames(2);
}

void Actors::Receive(const Record& record, NetSender sender) {
  link->OnCallBackReceiveData({"gc", CommonTool::GetNetObjectFromLocalObject(record), sender});
}

}  // namespace soccer::test
