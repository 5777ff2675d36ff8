/*
 * Requests a user's team data by id and opens the team view, titled with their nickname, when the
 * reply arrives.
 */
#include "ui/shop/other_user.h"

#include "net/servercalls/team_calls.h"
#include "ui/toolkit/pop_panel_base.h"
#include "ui/toolkit/widgets/team_widgets.h"

namespace soccer {

void ShowOtherUser(int userId, Vec3 from) {
  RequestOtherUserPlayerInfo(userId).doRequest(
      [from](const protobuf::PlayerInfoProtoc& user) { ShowTeamOf(user, user.nickname(), from); });
}

}  // namespace soccer
