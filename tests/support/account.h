#pragma once

#include <functional>
#include <string>

#include "net/protobuf/team.h"
#include "proto/store.pb.h"
#include "support/game.h"

// Short cuts to a logged-in user, for tests that are not about logging in.
namespace soccer::test {

// Six players as the create-team page draws them.
PlayerList DrawFounders();

// Makes a guest on the game's server and fills the profile from his login, without any window.
// Returns his account name.
std::string LogInAsGuest(Game& game, bool with_team = true);
// Logs in again, which reads the whole profile anew.
void LogIn(Game& game, const std::string& account, const std::string& password = "");

// Changes the user behind the game's back, in the server that `host` embeds, and logs in again.
void EditUser(Game& game, const std::function<void(protobuf::StoredUser&)>& edit,
              Game* host = nullptr);

// Sends a call and returns its reply as soon as it has come. A refusal ends the test.
template <class Reply, class Request>
Reply Ask(Game& game, Request request) {
  game.MakeCurrent();
  const auto reply = std::make_shared<std::optional<Reply>>();
  request.doRequest([reply](const Reply& answer) { *reply = answer; });
  game.RunUntil([&] { return reply->has_value(); }, 1s);
  return **reply;
}

}  // namespace soccer::test
