/*
 * Turns a match plan into the state the game reads when a match starts. Both starts first call
 * PrepareGame for the preferences and the profile, build two sides from the profile's line-up,
 * choose the network, and then let Configure hand the sides to the match. Offline, the blue side
 * takes on the local user's identity; online, the local profile takes on the identity of its side
 * instead. Nearly all of this lives in process-wide singletons, so a start writes over what the
 * one before it left. The two questions at the end only look at the match's state.
 */
#include "sim/match_plan.h"

#include "actors/player_behaviour_manager.h"
#include "foundation/game_preferences.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/match_datas.h"
#include "gamedata/user_global_info.h"
#include "match/main_view_choice_player_datas.h"
#include "match/match_hooks.h"
#include "match/match_manager.h"
#include "net/backends/virtual_net_work.h"
#include "net/global_game_manager.h"
#include "sim/memory_link.h"

namespace soccer::sim {
namespace {

// Side reads this many places, so the profile's line-up needs at least six players.
constexpr int kSideSize = 6;
constexpr int kHostUser = 1;
constexpr int kGuestUser = 2;
// Enough that the opponents no longer miss on purpose.
constexpr int kMatchesPlayed = 20;
constexpr char kPaidGloves[] = "30002";

// One number sets a player's whole strength, so two sides differ only by their ratings. Talent
// stays at 100 whatever the rating.
void Rate(protobuf::SOCCER_PLAERR_INFO& player, int rating) {
  player.set_talent(100);
  player.set_teamability(rating);
  player.set_physical(rating);
  player.set_stamina(rating);
  player.set_basevelocity(rating);
  player.set_basedribblevelocity(rating);
  player.set_baseshotpower(rating);
  player.set_baseshotaccuracy(rating);
  player.set_basepassaccuracy(rating);
  player.set_baseresisthitting(rating);
  player.set_basejumppower(rating);
  player.set_basegk(rating);
  player.set_basehitting(rating);
  player.set_basesatamina(rating);
}

// The profile's own line-up, renumbered and rated.
Shared<UserTeamInfo> Side(const MatchPlan& plan, bool is_red) {
  UserGlobalInfo& profile = UserGlobalInfo::Instance();
  const PlayerList squad = profile.myLineupOrder();
  const auto side = MakeShared<UserTeamInfo>();
  for (int place = 0; place < kSideSize; ++place) {
    // A copy, because both sides come from the same squad: new ids and ratings must reach neither
    // the profile nor the other side.
    const auto player = MakeShared<protobuf::SOCCER_PLAERR_INFO>(*squad.at(place));
    player->set_playerid((is_red ? kFirstRedPlayer : kFirstBluePlayer) + place);
    Rate(*player, is_red ? plan.red_rating : plan.blue_rating);
    if (place == 0) player->add_list_boostequipment(kPaidGloves);
    side->players.push_back(player);
  }
  side->name = is_red ? "Red Rovers" : "Blue Town";
  side->isRedTeam = is_red;
  // Online these ids tell the host from the guest. StartOfflineMatch replaces them.
  side->userId = is_red ? kGuestUser : kHostUser;
  side->deskId = is_red ? 2 : 1;
  side->icon = profile.myTeamIcon;
  side->iconFrame = profile.myTeamIconFrame;
  side->homeGameClothId = profile.homeGameClothId;
  side->awayGameClothId = profile.awayGameClothId;
  side->teamFormation = plan.formation;
  side->courtLevel = plan.pitch;
  return side;
}

void Configure(const MatchPlan& plan, std::vector<Shared<UserTeamInfo>> sides) {
  MatchDatas::SetMatchType(plan.type);
  MatchDatas::SetMatchIsLotteryMode(plan.props);
  MainViewChoicePlayerDatas& line_up = MainViewChoicePlayerDatas::Instance();
  // Entries are added one by one, so those of an earlier match have to go first.
  line_up.Clear();
  for (const auto& side : sides) {
    line_up.addPlayer(side->name, side->isRedTeam, true,
                      side->isRedTeam ? plan.red_rating : plan.blue_rating, plan.pitch,
                      side->userId, side->icon, side->iconFrame);
  }
  // Moved only after the loop above has read the sides.
  MatchDatas::Instance().listUserPlayerInfo = std::move(sides);
  if (!plan.user_plays) MatchManager::Instance().SetIsOurTeamControlByAI(true);
}

}  // namespace

void PrepareGame(const MatchPlan& plan) {
  GamePreferences& build = GamePreferences::Instance();
  build.isForceLotteryMode = plan.props;
  // Without a difficulty in the plan the flag goes off, and the value from an earlier plan may
  // stay behind it.
  build.isForceGameDifficulty = plan.difficulty.has_value();
  if (plan.difficulty) build.forceDifficulty = *plan.difficulty;

  UserGlobalInfo& profile = UserGlobalInfo::Instance();
  // Raises the count but never lowers it: 5 becomes 20, while 35 stays.
  profile.totalCount = std::max(profile.totalCount, kMatchesPlayed);
  // The hooks cleared below are not put back here, so a later plan that wants screens finds them
  // as they were left.
  if (plan.screens) return;
  MatchHooks::Instance().openMatchScreens = [] {};
  MatchHooks::Instance().showVersus = nullptr;
}

void StartOfflineMatch(const MatchPlan& plan) {
  PrepareGame(plan);
  const UserGlobalInfo& profile = UserGlobalInfo::Instance();
  const auto mine = Side(plan, false);
  const auto theirs = Side(plan, true);
  // Has to come before Configure, which passes the id and the name on to the line-up.
  mine->userId = profile.myUserId;
  mine->name = profile.str_myNick;
  theirs->userId = 0;

  GlobalGameManager::SetCurrentGameNetWork(VirtualNetWork::Instance());
  Configure(plan, {mine, theirs});
  MatchManager::SetMasterClientUserID(mine->userId);
  // Configure clears this singleton, so the opponent is set after it.
  MainViewChoicePlayerDatas::Instance().opponentInfo = theirs;
  MainViewChoicePlayerDatas::Instance().InitGameResource();
}

void StartOnlineMatch(const MatchPlan& plan, std::shared_ptr<Wire> wire, bool is_host) {
  PrepareGame(plan);
  // Host and guest build the same two sides in the same order; only the choice of their own
  // differs.
  const std::vector sides{Side(plan, false), Side(plan, true)};
  const UserTeamInfo& mine = *sides.at(is_host ? 0 : 1);
  UserGlobalInfo::Instance().myUserId = mine.userId;
  UserGlobalInfo::Instance().str_myNick = mine.name;

  MemoryLink::Instance().Plug(std::move(wire), is_host);
  GlobalGameManager::SetCurrentGameNetWork(MemoryLink::Instance());
  Configure(plan, sides);
  // Both ends name the host, whichever of them runs this.
  MatchManager::SetMasterClientUserID(kHostUser);
  PlayerBehaviourManager::CheckHaveInstance();
  MatchManager::Instance().ArmStartWatchdog();
  if (!is_host) PlayerBehaviourManager::SendLocalClientTime();
}

// True in any state but these two, a finished match included. Without a match manager it is false.
bool HasKickedOff() {
  const Ref<MatchManager> match = MatchManager::Existing();
  return match && match->matchState != ENUM_MATCH_STATE::match_not_start &&
         match->matchState != ENUM_MATCH_STATE::waitting_kickOff;
}

bool IsMatchOver() {
  const Ref<MatchManager> match = MatchManager::Existing();
  return match && match->matchState == ENUM_MATCH_STATE::finishMatch;
}

}  // namespace soccer::sim
