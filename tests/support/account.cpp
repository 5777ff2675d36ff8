/*
 * Takes a test to a logged-in user through the server's own calls, and lets it change that user
 * directly in the server's state. A guest login yields an account name, and logging in with that
 * name puts the profile into UserGlobalInfo. Changes made on the server reach that profile by a
 * further login.
 */
#include "support/account.h"

#include "app/server_link.h"
#include "gamedata/create_player_ui_data.h"
#include "gamedata/user_global_info.h"
#include "net/servercalls/account_calls.h"
#include "net/servercalls/team_calls.h"
#include "server/rules/squad.h"
#include "server/server.h"
#include "server/store/store.h"

namespace soccer::test {

PlayerList DrawFounders() {
  constexpr std::array kNames = {"Alder", "Birch", "Cedar", "Elm", "Hazel", "Rowan"};
  const auto ratings =
      CreatePlayerUIData::AbilitysConfigFor(ConstValue::Instance().teamInitialAbility);
  CreatePlayerUIData& looks = CreatePlayerUIData::Instance();
  looks.InitList();
  PlayerList founders;
  for (size_t i = 0; i < kNames.size(); ++i) {
    protobuf::SOCCER_PLAERR_INFO& player =
        *founders.emplace_back(MakeShared<protobuf::SOCCER_PLAERR_INFO>());
    // Comes before the equipment and skin colour are read, since both are taken from the shared
    // `looks`.
    looks.RandomIndex();
    for (const auto& id : looks.GetAllBodyEquipPropID()) player.add_list_defaultequipment(id);
    // Ids count from 0 but numbers from 1: Cedar, at index 2, gets id 2 and number 3.
    player.set_playerid(i);
    player.set_playernumber(static_cast<int>(i) + 1);
    player.set_skincolor(looks.skinColor);
    player.set_position(CreatePlayerUIData::TeamFormationSet[0][i]);
    player.set_nickname(kNames[i]);
    player.set_teamability(ratings[i]);
  }
  return founders;
}

std::string LogInAsGuest(Game& game, bool with_team) {
  game.MakeCurrent();
  const std::string account =
      Ask<protobuf::VexaStatusCode>(game, RequestCommonGuestLogin()).statusmessage();
  LogIn(game, account);
  if (with_team) {
    Ask<protobuf::AddTeam>(game, RequestCreateTeam(DrawFounders()));
    // The profile read above predates the team, and the reply to its creation is dropped, so only
    // this login brings the team in.
    LogIn(game, account);
  }
  return account;
}

void LogIn(Game& game, const std::string& account, const std::string& password) {
  game.MakeCurrent();
  const auto profile = Ask<std::string>(game, RequestCommonLogin(account, password));
  UserGlobalInfo::Instance().addUserData(profile);
}

void EditUser(Game& game, const std::function<void(protobuf::StoredUser&)>& edit, Game* host) {
  game.MakeCurrent();
  // Read from the client's profile, so a login must have come first; the server edited must know
  // this id.
  const int id = UserGlobalInfo::Instance().myUserId;
  (host ? *host : game).App().Server().Embedded()->State().Transact([&](server::World& world) {
    server::User& user = *world.FindUser(id);
    edit(user);
    // Follows the edit, within the same transaction, so that it works on the edited profile.
    server::Rate(*user.mutable_profile());
  });
  LogIn(game, std::string(*HttpRequestBase::ACCOUNT), std::string(*HttpRequestBase::PASSWORD));
}

}  // namespace soccer::test
