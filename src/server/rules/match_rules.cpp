// Starting, settling and leaving matches; the career; robots; replays.

#include <algorithm>
#include <set>

#include "engine/core/text.h"
#include "engine/platform/codecs.h"
#include "gamedata/const_value.h"
#include "gamedata/match_figures.h"
#include "gamedata/shop_datas.h"
#include "proto/replay.pb.h"
#include "proto/service.pb.h"
#include "server/rules/calls.h"
#include "server/rules/quotas.h"
#include "server/rules/squad.h"

namespace soccer::server {
namespace {

using protobuf::ENUM_MATCH_TYPE;
using protobuf::MATCH_END_DATA;
using protobuf::MatchStatistics;
using Area = protobuf::MAIN_CHECK_POINT_STATE_LIST;

// Both scores come from the device's table and are read within this bound.
constexpr int kMostGoals = 999;
constexpr int kLargestCount = 9999;
constexpr int kStaminaPerMatch = 4, kLeastStamina = 60;
constexpr int kLeastExperience = 4, kMostExperience = 12;
constexpr int kPointsForWin = 10, kPointsForDraw = 3, kPointsForLoss = -4;
constexpr int kClubGoldPerWin = 1;
constexpr int kStarsPerCheckpoint = 3;
constexpr int kFewestBots = 15, kMostBots = 40;
constexpr size_t kLargestReplay = 6 << 20;  // bytes, 8 MiB in Base64

// The end screen counts coins up one by one, so these stay small.
struct Purse {
  // The base amounts of one match. PayForMatch raises silver and tickets by the ground's
  // percentage but leaves gold as it is.
  int gold, silver, tickets;
};
constexpr Purse kForWin{3, 50, 20}, kForDraw{1, 30, 15}, kForLoss{0, 15, 10};
// The most is reached at five goals.
constexpr int kJerseysPerGoal = 4, kMostJerseys = 20;

// A result that is neither won nor lost is a draw; the code below relies on that wherever it
// chooses between three outcomes.
struct Result {
  int mine, theirs;

  bool Won() const { return mine > theirs; }
  bool Lost() const { return mine < theirs; }
};

// One row of the matches table. The settlement is a serialised MATCH_END_DATA, stored by Settle. A
// match that is closed with an empty settlement was left through Quit, and Settle tells the two
// cases apart by that.
struct Match {
  int id;
  ENUM_MATCH_TYPE type;
  bool closed, doubled;
  std::string settlement;

  // Duels have a silver stake, charged in Start and paid out in Reckon, in place of the usual
  // purse, tiredness and experience.
  bool IsDuel() const {
    return type == protobuf::FREE_KICK || type == protobuf::FREE_KICKVsRealPeople;
  }
  // Rooms and device links are friendlies.
  bool CountsForPoints() const {
    // The last test depends on the order of the enum: a type given a number between these two
    // would count for points as well.
    return type == protobuf::ONLINE || type == protobuf::ONLINEVsRobot ||
           type == protobuf::OnlineCUP ||
           (type >= protobuf::ONLINEQuickMatching2User &&
            type <= protobuf::ONLINEQuickMatching2User6Player);
  }
};

Match OwnMatch(const Call& call, int id) {
  // The user is part of the condition, so another user's match gives the same kNotFound as one
  // that does not exist.
  const auto row = call.world.database.One(
      "SELECT type, closed, doubled, settlement FROM matches WHERE id = ? AND user = ?", id,
      call.UserId());
  Require(row.has_value(), Code::kNotFound);
  return {id, static_cast<ENUM_MATCH_TYPE>(row->Int(0)), row->Int(1) != 0, row->Int(2) != 0,
          row->Bytes(3)};
}

Result ResultFrom(const Params& table) {
  return {table["mScore"].Int(0, kMostGoals), table["oScore"].Int(0, kMostGoals)};
}

// The tutorial's players belong to a bot, so ids that the user does not own are passed over.
std::vector<Player*> Lineup(const Call& call) {
  std::vector<Player*> players;
  for (const Params& id : call.params["playerIds"].Items()) {
    Player* player = FindPlayer(call.Profile(), id.Id());
    // An id sent twice is kept once; otherwise the player would be tired twice and gain experience
    // twice for one match. The pointers lead into the user's own squad, so changes made through
    // them are changes to the profile.
    if (player && std::ranges::count(players, player) == 0) players.push_back(player);
  }
  return players;
}

void Tire(const Call& call, const std::vector<Player*>& players) {
  // Recovery is brought up to date before the cost of this match is taken off.
  RecoverStamina(call.world, call.Profile());
  for (Player* player : players) {
    // A player at 90 drops to 86, and one at 62 stops at 60.
    player->set_stamina(std::max(player->stamina() - kStaminaPerMatch, kLeastStamina));
  }
}

void ReadCounts(const Params& table, Repeated<protobuf::MATCH_DATA_ELEMENT>& counts) {
  for (const auto& [type, count] : table.ById()) {
    // Refuses numbers above the enum's last value before the cast below.
    Require(type <= protobuf::Enum_MatchDataType_MAX, Code::kBadRequest);
    protobuf::MATCH_DATA_ELEMENT& element = *counts.Add();
    element.set_type(static_cast<protobuf::Enum_MatchDataType>(type));
    element.set_num(count.Int(0, kLargestCount));
  }
}

// The comparisons add 1 or 0, so exactly one of the win, loss and draw counts grows along with the
// total.
void CountResult(MatchStatistics& figures, Result result) {
  figures.set_totalcount(figures.totalcount() + 1);
  figures.set_wincount(figures.wincount() + result.Won());
  figures.set_losecount(figures.losecount() + result.Lost());
  figures.set_drawcount(figures.drawcount() + (result.mine == result.theirs));
  // A draw ends the streak just as a loss does. This must come before the next line, which
  // compares the best streak with the new one: with both at 4, a win makes both 5.
  figures.set_currwinningstreak(result.Won() ? figures.currwinningstreak() + 1 : 0);
  figures.set_topwinningstreak(std::max(figures.topwinningstreak(), figures.currwinningstreak()));
}

int64_t CountOf(const Repeated<protobuf::MATCH_DATA_ELEMENT>& counts,
                protobuf::Enum_MatchDataType type) {
  // The list may hold several elements of one type, so they are added up; a type that is not there
  // gives 0.
  int64_t total = 0;
  for (const auto& count : counts) {
    if (count.type() == type) total += count.num();
  }
  return total;
}

// The figures are those that the end screen showed: the goals are the side's score, so they also
// hold the own goals that the other side put past its own keeper, and the shots and saves are
// brought into line with the score.
void CountEvents(MatchStatistics& figures, Result result, const MATCH_END_DATA& end) {
  const auto& mine = end.mydata().myteamdatas();
  const auto theirs = [&](protobuf::Enum_MatchDataType type) {
    // The table for the whole match covers both sides, so the opponent's count is the rest: 14
    // shots in all with 9 of mine leaves 5.
    return CountOf(end.alldatas(), type) - CountOf(mine, type);
  };
  const ShotFigures myShots = ShotFiguresOf(CountOf(mine, protobuf::Shoot),
                                            CountOf(mine, protobuf::Shoot_Goal_range), result.mine);
  const ShotFigures theirShots =
      ShotFiguresOf(theirs(protobuf::Shoot), theirs(protobuf::Shoot_Goal_range), result.theirs);
  using Type = protobuf::Enum_MatchDataType;
  // Shots and saves are replaced by the figures brought into line with the score; all other types
  // pass through as they were counted. Saves are worked out from the other side's shots and goals.
  const auto shown = [&](Type type) -> int64_t {
    switch (type) {
      case protobuf::Shoot:
        return myShots.shots;
      case protobuf::Shoot_Goal_range:
        return myShots.onTarget;
      case protobuf::Pounce_the_ball:
        return SavesOf(CountOf(mine, type), theirShots, result.theirs);
      default:
        return CountOf(mine, type);
    }
  };
  // Ties a type of event to the getter and setter of its running total, so a new figure needs only
  // another row in the table below.
  struct Figure {
    Type type;
    int (MatchStatistics::*get)() const;
    void (MatchStatistics::*set)(int);
  };
  using S = MatchStatistics;
  static constexpr Figure kFigures[] = {
      {protobuf::Shoot, &S::shoot, &S::set_shoot},
      {protobuf::Shoot_Goal_range, &S::shootinrange, &S::set_shootinrange},
      {protobuf::Assist, &S::assist, &S::set_assist},
      {protobuf::Steal, &S::steal, &S::set_steal},
      {protobuf::Attack, &S::attack, &S::set_attack},
      {protobuf::Be_attack, &S::beattack, &S::set_beattack},
      {protobuf::Pounce_the_ball, &S::pounchball, &S::set_pounchball},
      {protobuf::Hit_by_Storm, &S::hitbystorm, &S::set_hitbystorm},
      {protobuf::Super_shoot, &S::supershoot, &S::set_supershoot},
      {protobuf::Pounce, &S::pounce, &S::set_pounce},
      {protobuf::Pass, &S::pass, &S::set_pass},
      {protobuf::Pass_success, &S::passsuccess, &S::set_passsuccess},
  };
  // Adds in 64 bits and then clamps, so a total stops at kMaxInt instead of overflowing and cannot
  // fall below 0.
  const auto add = [&figures](int (S::*get)() const, void (S::*set)(int), int64_t count) {
    (figures.*set)(static_cast<int>(
        std::clamp<int64_t>(int64_t{(figures.*get)()} + count, 0, Params::kMaxInt)));
  };
  // Goals come from the score and not from an event count, which is why they have no row in the
  // table.
  add(&S::goal, &S::set_goal, result.mine);
  for (const Figure& figure : kFigures) add(figure.get, figure.set, shown(figure.type));
}

// Seasons run on the device, so their titles are taken on its word, but only from their own
// matches.
void CountTitles(User& user, const Match& match, const Params& data) {
  if (!data.Has("achieveIds")) return;
  std::set<int> claimed;
  // A set, so an id that is sent twice still counts as one title.
  for (const Params& id : data["achieveIds"].Items()) claimed.insert(id.Int());
  const ConstValue& ids = ConstValue::Instance();
  MatchStatistics& figures = *user.mutable_statistics();
  // The type is the one stored when the match was started. The branches exclude each other, so one
  // match brings one title at most.
  if (match.type == protobuf::ChampionsLEAGUE && claimed.contains(ids.i_achievement_冠军联赛冠军)) {
    figures.set_championsleaguefpcount(figures.championsleaguefpcount() + 1);
  } else if (match.type == protobuf::LEAGUE && claimed.contains(ids.i_achievement_联赛冠军)) {
    // League titles are kept on the user himself, while the other two are among his statistics.
    user.set_league_titles(user.league_titles() + 1);
  } else if (match.type == protobuf::CUP && claimed.contains(ids.i_achievement_杯赛冠军)) {
    figures.set_cupmatchfpcount(figures.cupmatchfpcount() + 1);
  }
}

// Returns the change. Points won also count for the user's club.
int AwardPoints(const Call& call, Result result) {
  protobuf::UserDailyInfo& daily = *call.Profile().mutable_dailygameinfo();
  const int points = result.Won() ? kPointsForWin : result.Lost() ? kPointsForLoss : kPointsForDraw;
  // Keeps the total from going below zero. With 10 points a loss takes 4 and leaves 6; with 3
  // points it takes only 3, and the change returned is -3.
  const int change = std::max(points, -daily.vtq());
  daily.set_vtq(daily.vtq() + change);
  // The club shares in gains only, so a member's loss takes nothing from it. A user without a club
  // is passed over.
  if (Club* club = call.world.FindClub(call.Profile().corpsid()); club && change > 0) {
    protobuf::Corps& corps = *club->mutable_corps();
    corps.set_vtqoc(corps.vtqoc() + change);
    // A draw gets this far too, but brings the club points without gold.
    corps.set_corpsgoldcoin(corps.corpsgoldcoin() + result.Won() * kClubGoldPerWin);
    for (protobuf::CorpsMember& member : *club->mutable_memberlist()) {
      if (member.userid() == call.UserId()) member.set_corpsvtq(member.corpsvtq() + change);
    }
  }
  return change;
}

// The ids come in the table's order, which AdvanceCareer takes as the order of play. An area that
// the table does not know gives an empty list, and CareerOf stops at that.
std::vector<int> CheckpointsOf(int area) {
  std::vector<int> ids;
  for (const auto& [id, row] : ShopDatas::DictCareerPack()) {
    if (row.mainAreaId == area) ids.push_back(id);
  }
  return ids;
}

// Gets the career ready for use, and must be called before an area is looked up by its number.
// Despite its name, checkpointid holds the number of the furthest open area; 0 means a career not
// yet begun.
protobuf::CAREER_MODE_PROGRESS& CareerOf(User& user) {
  protobuf::CAREER_MODE_PROGRESS& career = *user.mutable_career();
  if (career.checkpointid() == 0) career.set_checkpointid(1);
  // Adds the areas that are still missing, up to the first number without checkpoints. Area n
  // therefore sits at index n - 1, which holds only while the table numbers its areas from 1
  // without gaps. An existing career also gains areas added to the table later.
  for (int area = career.mcheckpointlist_size() + 1; !CheckpointsOf(area).empty(); ++area) {
    career.add_mcheckpointlist()->set_maincheckpointid(area);
  }
  return career;
}

int StarsIn(const Area& area) {
  return std::accumulate(area.scheckpointlist().begin(), area.scheckpointlist().end(), 0);
}

void AdvanceCareer(User& user, int checkpoint, Result result) {
  const CareerPack* row = ShopDatas::DictCareerPack().Find(checkpoint);
  protobuf::CAREER_MODE_PROGRESS& career = CareerOf(user);
  // Only a win counts, and only in an area that is already open.
  if (!row || !result.Won() || row->mainAreaId > career.checkpointid()) return;
  Area& area = *career.mutable_mcheckpointlist(row->mainAreaId - 1);
  const std::vector<int> order = CheckpointsOf(row->mainAreaId);
  const auto place = static_cast<int>(std::ranges::find(order, checkpoint) - order.begin());
  // The list has one entry for each checkpoint passed, in order. With 3 passed, places 0 to 2 can
  // be played again and place 3 is next; anything further on is ignored.
  if (place > area.scheckpointlist_size()) return;
  if (place == area.scheckpointlist_size()) area.add_scheckpointlist(0);

  // A lead of one goal gives 1 star. With two or more it is 2 stars if the other side scored and 3
  // if it did not: 2-1 gives 1, 3-1 gives 2 and 2-0 gives 3.
  const int stars = result.mine - result.theirs < 2 ? 1 : result.theirs > 0 ? 2 : 3;
  // Only the improvement counts: 3 stars after an earlier 2 add 1, and a poorer win takes nothing
  // away.
  const int gained = std::max(0, stars - area.scheckpointlist(place));
  area.set_scheckpointlist(place, area.scheckpointlist(place) + gained);
  // Winning the last checkpoint of the furthest open area opens the next one. Repeating it in an
  // earlier area does not, and after the last area the number stays where it is.
  if (checkpoint == order.back() && row->mainAreaId == career.checkpointid()) {
    career.set_checkpointid(std::min(row->mainAreaId + 1, career.mcheckpointlist_size()));
  }
  Profile& profile = *user.mutable_profile();
  profile.set_checkpointstarnum(profile.checkpointstarnum() + gained);
  profile.set_checkpointnum(career.mcheckpointlist(0).scheckpointlist_size());
}

// Writes the amounts into the end data without paying them; CreditEarnings does that afterwards.
// The players' tiredness and experience do take effect here.
void PayForMatch(const Call& call, Result result, MATCH_END_DATA& end) {
  const MainCourtPack& ground = ShopDatas::DictMainCourtPack().at(call.Profile().courtlevel());
  const Purse purse = result.Won() ? kForWin : result.Lost() ? kForLoss : kForDraw;
  end.set_goldcoins(purse.gold);
  // Whole-number arithmetic rounds down: 50 silver with an addition of 25 gives 50 * 125 / 100 =
  // 62.
  end.set_silvercoins(purse.silver * (100 + ground.silverAddition) / 100);
  end.set_silvercoinsforticket(purse.tickets * (100 + ground.silverAddition) / 100);
  end.set_silvercoinsforjerseysales(std::min(result.mine * kJerseysPerGoal, kMostJerseys));

  const std::vector<Player*> lineup = Lineup(call);
  Tire(call, lineup);
  for (Player* player : lineup) {
    // The ground raises only the upper bound: an addition of 50 makes the range 4 to 18.
    GainExperience(*player, kLeastExperience, kMostExperience * (100 + ground.expAddition) / 100);
  }
}

// Pays exactly what the end data says. Reckon uses it on the fresh data and DoubleReward on the
// stored settlement, so an amount left out of the data would be paid neither time.
void CreditEarnings(Profile& profile, const MATCH_END_DATA& end) {
  Credit(profile, Gold(end.goldcoins()));
  Credit(profile,
         Silver(end.silvercoins() + end.silvercoinsforticket() + end.silvercoinsforjerseysales()));
}

Reply Start(const Call& call) {
  const int type = call.params["matchType"].Int();
  Require(protobuf::ENUM_MATCH_TYPE_IsValid(type), Code::kBadRequest);
  // The members not named here start as false and empty, so the match is open and unsettled.
  const Match match{static_cast<int>(call.world.NextId(World::Counter::kMatch)),
                    static_cast<ENUM_MATCH_TYPE>(type)};
  call.world.database.Run("INSERT INTO matches (id, user, type) VALUES (?, ?, ?)", match.id,
                          call.UserId(), type);
  // A match left unsettled, by a game that was closed or lost its line, is never settled after
  // so many newer ones; one with a replay stays, as its replay counts against the owner's quota.
  call.world.database.Run(
      "DELETE FROM matches WHERE id IN (SELECT id FROM matches WHERE user = ? AND closed = 0 "
      "AND NOT EXISTS (SELECT 1 FROM replays WHERE match = matches.id) "
      "ORDER BY id DESC LIMIT -1 OFFSET ?)",
      call.UserId(), call.limits.unsettled_matches_per_user);
  protobuf::VexaStatusCode reply;
  // The status code carries the new match's id, which the later calls send back as matchId.
  reply.set_statuscode(match.id);
  if (match.IsDuel()) {
    // The stake is taken at the start, and the message then shows the silver that is left.
    Charge(call.Profile(), Silver(ConstValue::Instance().freekickMatchNeedSilver));
    reply.set_statusmessage(std::to_string(call.Profile().silvercoins()));
  }
  return reply;
}

// Turns the device's table into statistics, pay, points and career progress. Settle calls it once
// for a match, after its checks; running it again would count and pay everything twice.
void Reckon(const Call& call, const Match& match, MATCH_END_DATA& end) {
  const Params data = call.params["data"];
  const Result result = ResultFrom(data);
  // A duel counts as a match, and so its goals and kicks count with the others.
  CountResult(*call.user.mutable_statistics(), result);
  CountEvents(*call.user.mutable_statistics(), result, end);
  if (match.IsDuel()) {
    // Counted in stakes, one of which the user paid in Start. With a stake of 100, a win returns
    // 200, a draw gives the 100 back and a loss returns nothing.
    const int stakes = result.Won() ? 2 : result.Lost() ? 0 : 1;
    end.set_silvercoins(stakes * ConstValue::Instance().freekickMatchNeedSilver);
  } else {
    PayForMatch(call, result, end);
    CountTitles(call.user, match, data);
  }
  // AwardPoints has already added the points to the profile; the end data only reports the change.
  if (match.CountsForPoints()) end.set_vtq(AwardPoints(call, result));
  if (match.type == protobuf::CareerMatch && data.Has("careerId")) {
    AdvanceCareer(call.user, data["careerId"].Int(), result);
  }
  // Must follow both branches above, which fill in the amounts. The achievements come after it, so
  // that they are judged with this match already counted.
  CreditEarnings(call.Profile(), end);
  *end.mutable_achievelist() = UpdateAchievements(call.user);
}

// Props were paid for as they were launched, so the table's list of them is not read.
Reply Settle(const Call& call) {
  const Params data = call.params["data"];
  const int id = data["matchId"].Int();
  MATCH_END_DATA end;
  end.set_matchid(id);
  ReadCounts(data["allData"], *end.mutable_alldatas());
  ReadCounts(data["myTeamData"], *end.mutable_mydata()->mutable_myteamdatas());
  // A match that the server never heard of, such as training, shows its table and pays nothing.
  if (id != 0) {
    const Match match = OwnMatch(call, id);
    // A table sent again, perhaps because the answer was lost, gets the stored answer and is not
    // counted or paid a second time.
    if (!match.settlement.empty()) {
      return CommonTool::GetLocalObjFromBytes<MATCH_END_DATA>(match.settlement);
    }
    // Closed without a settlement means the user has quit and already has his loss.
    Require(!match.closed, Code::kAlreadyDone);
    Reckon(call, match, end);
  }
  // The rating and the players below are read after Reckon, so they show the tiredness and
  // experience of this match.
  end.set_teamability(Rate(call.Profile()));
  end.set_cupmatchround(call.Profile().dailygameinfo().cupround());
  for (const Player* player : Lineup(call)) *end.mutable_mydata()->add_playerinfo() = *player;
  // The stored data answers repeated calls and is what DoubleReward pays from, so it has to be
  // complete by now.
  call.world.database.Run("UPDATE matches SET closed = 1, settlement = ? WHERE id = ?",
                          Blob{end.SerializeAsString()}, id);
  return end;
}

// The tutorial is a newcomer's first match, played with a side lent by the computer; the game
// itself shows him the way out of it.
bool IsTutorial(const Call& call, const Match& match) {
  // The total of 0 makes this true only before the first counted match, and the empty lineup tells
  // that the user's own players did not take part.
  return match.type == protobuf::CHALLENGE && call.user.statistics().totalcount() == 0 &&
         Lineup(call).empty();
}

// Walking out is a loss, whatever the score, except out of the tutorial: that counts as played,
// with no result.
Reply Quit(const Call& call) {
  // An id of 0 has no match behind it and only gets the answer below.
  if (const int id = call.params["matchId"].Int(); id != 0) {
    // A match already settled or left is not touched, so quitting twice costs one loss.
    if (const Match match = OwnMatch(call, id); !match.closed) {
      constexpr Result kForfeit{0, 1};
      MatchStatistics& figures = *call.user.mutable_statistics();
      // Has to be asked before anything is counted, as it relies on a total of 0.
      if (IsTutorial(call, match)) {
        figures.set_totalcount(1);
      } else {
        CountResult(figures, kForfeit);
      }
      // Up to 4 points are lost here, fewer if the user has less than that.
      if (match.CountsForPoints()) AwardPoints(call, kForfeit);
      if (!match.IsDuel()) Tire(call, Lineup(call));
      call.world.database.Run("UPDATE matches SET closed = 1 WHERE id = ?", id);
    }
  }
  protobuf::UserTeamInfo reply = TeamOf(call.Profile());
  // The reply has no fields of its own for these: deskid carries the points and icon the cup
  // round, written as text.
  reply.set_deskid(call.Profile().dailygameinfo().vtq());
  reply.set_icon(std::to_string(call.Profile().dailygameinfo().cupround()));
  return reply;
}

Reply DoubleReward(const Call& call) {
  const Match match = OwnMatch(call, call.params["matchId"].Int());
  // The match must have been settled and not quit. Duels are left out, as their earnings are the
  // stakes.
  Require(!match.settlement.empty() && !match.IsDuel(), Code::kNotEarned);
  Require(!match.doubled, Code::kAlreadyDone);
  // Marked before the payment, so that another call for the same match is refused.
  call.world.database.Run("UPDATE matches SET doubled = 1 WHERE id = ?", match.id);
  CreditEarnings(call.Profile(),
                 CommonTool::GetLocalObjFromBytes<MATCH_END_DATA>(match.settlement));
  return PurseOf(call.Profile());
}

Reply Statistics(const Call& call) { return call.user.statistics(); }

// No match with a stake on it is ever rigged.
Reply IsSystemLost(const Call&) { return protobuf::VexaStatusCode(); }

// Picks among the bots with ids up to kMostBots, nearest in ability first and the lower id first
// among equals. A request for 5 still asks for 15, and one for 30 asks for 30.
Reply Bots(const Call& call) {
  protobuf::BotPlayers reply;
  for (const auto& row : call.world.database.All(
           "SELECT id FROM users WHERE is_bot AND id <= ? ORDER BY ABS(ability - ?), id LIMIT ?",
           kMostBots, call.params["teamAbility"].Int(),
           std::max(kFewestBots, call.params["num"].Int(1, kMostBots)))) {
    *reply.add_bots() = PublicProfile(call.world, *call.world.FindUser(row.Int(0)));
  }
  return reply;
}

Reply Career(const Call& call) { return CareerOf(call.user); }

Reply OpenChest(const Call& call, int bit) {
  protobuf::CAREER_MODE_PROGRESS& career = CareerOf(call.user);
  const int id = call.params["mainAreaId"].Int(1, career.mcheckpointlist_size());
  Area& area = *career.mutable_mcheckpointlist(id - 1);
  const auto checkpoints = static_cast<int>(CheckpointsOf(id).size());
  // An area of 12 checkpoints has 36 stars; with 24 of them won, 12 are missing. That earns the
  // chests for at most 15 and at most 30 missing, but not the one for a full score.
  const int stars_missing = checkpoints * kStarsPerCheckpoint - StarsIn(area);

  // The bit both names the chest in the request and marks it as opened in the area's status.
  struct Chest {
    int bit, gold;
    bool earned;
  };
  const ConstValue& c = ConstValue::Instance();
  const std::array<Chest, 4> chests = {{
      {c.i_career_mask_过关奖励, c.i_career_过关奖励金币,
       area.scheckpointlist_size() == checkpoints},
      {c.i_career_mask_满星奖励, c.i_career_满星奖励金币, stars_missing == 0},
      {c.i_career_mask_中级星数奖励, c.i_career_中级星数奖励金币, stars_missing <= 15},
      {c.i_career_mask_低级星数奖励, c.i_career_低级星数奖励金币, stars_missing <= 30},
  }};
  const auto chest = std::ranges::find(chests, bit, &Chest::bit);
  // The number must be the mask of one chest from the list; anything else is refused.
  Require(chest != chests.end(), Code::kBadRequest);
  Require(chest->earned, Code::kNotEarned);
  Require((area.startrewardstatus() & bit) == 0, Code::kAlreadyDone);
  area.set_startrewardstatus(area.startrewardstatus() | bit);
  Credit(call.Profile(), Gold(chest->gold));
  return PurseOf(call.Profile());
}

Reply StarChest(const Call& call) { return OpenChest(call, call.params["lv"].Int()); }
// This call has no level to choose: it opens the chest for passing every checkpoint, whatever the
// stars.
Reply AreaChest(const Call& call) {
  return OpenChest(call, ConstValue::Instance().i_career_mask_过关奖励);
}

Reply UploadReplay(const Call& call) {
  const Match match = OwnMatch(call, call.params["matchId"].Int());
  // Slashes become underscores, so the stored name cannot contain a path with them.
  const std::string name = engine::ReplaceAll(call.params["fileName"].Text(), "/", "_");
  const std::string_view data = call.params["data"].Bytes(kLargestReplay);
  Require(!name.empty() && !data.empty(), Code::kBadRequest);
  // What the user keeps besides the replay that this one would take the place of.
  const Database::Row kept = *call.world.database.One(
      "SELECT count(*), coalesce(sum(length(data)), 0) FROM replays JOIN matches ON matches.id = "
      "match "
      "WHERE matches.user = ? AND match != ?",
      call.UserId(), match.id);
  // The new replay is counted in, while an older one of the same match is left out of the sum, so
  // replacing a replay does not count it twice.
  const int64_t bytes = kept.Number(1) + static_cast<int64_t>(data.size());
  // A limit of 10 replays allows a new one beside 9 others. The megabytes are widened before the
  // shift, so a large limit does not overflow an int.
  Require(kept.Int(0) < call.limits.replays_per_user &&
              bytes <= int64_t{call.limits.replay_megabytes_per_user} << 20,
          Code::kLimitReached);
  // Taken after the quotas have been checked, so a replay refused above uses none of this
  // allowance.
  TakeStorage(call, Storage::kReplay, static_cast<int64_t>(data.size()));
  call.world.database.Run("REPLACE INTO replays VALUES (?, ?, ?)", match.id, name, Blob{data});
  protobuf::VexaStatusCode reply;
  reply.set_statuscode(match.id);
  return reply;
}

Reply FindReplay(const Call& call, bool with_data) {
  const uint64_t match = call.params["matchId"].Id();
  // The length of a value is kept beside it, and read without it.
  const auto row =
      call.world.database.One("SELECT name, length(data) FROM replays WHERE match = ?", match);
  Require(row.has_value(), Code::kNoSuchReplay);
  protobuf::MatchReplay replay;
  // The field called matchid carries the replay's stored file name.
  replay.set_matchid(row->Bytes(0));
  if (!with_data) return replay;
  // Megabytes, which the store's thread would take a while to read while every other call waited.
  Reply reply;
  // The record's two fields, each with its tag and length. One stored again before it is read
  // may be larger, and is then held for as it is sent.
  reply.read_size = row->Bytes(0).size() + static_cast<size_t>(row->Number(1)) + 32;
  // Runs later, after this function has returned, so it captures the id by value and looks the
  // replay up afresh.
  reply.read_afterwards = [match](Database& database) {
    auto whole = database.One("SELECT name, data FROM replays WHERE match = ?", match);
    // Gone meanwhile.
    Require(whole.has_value(), Code::kNoSuchReplay);
    protobuf::MatchReplay replay;
    replay.set_matchid(whole->Bytes(0));
    replay.set_replaydata(whole->TakeBytes(1));
    // The data has been moved into the message, and the row is let go before serialising makes
    // another copy of the megabytes.
    whole.reset();
    return CommonTool::GetBytesFromObj(replay);
  };
  return reply;
}

Reply WholeReplay(const Call& call) { return FindReplay(call, true); }
// Without needData, or with it off, the answer is only the name, and the data is not read at all.
Reply Replay(const Call& call) {
  return FindReplay(call, call.params.Has("needData") && call.params["needData"].Flag());
}

// WholeReplay and Replay are marked as reading much, in line with the read they put off in
// FindReplay.
[[maybe_unused]] const bool kListed = AddRoutes({
    {0, 0, Settle},
    {0, 1, Statistics},
    {0, 5, Start},
    {0, 6, Quit},
    {0, 7, Bots},
    {0, 12, UploadReplay, Weight::kLight, "data"},
    {0, 13, WholeReplay, Weight::kReadsMuch},
    {0, 17, Replay, Weight::kReadsMuch},
    {0, 19, IsSystemLost},
    {0, 22, DoubleReward},
    {10, 0, Career},
    {10, 1, StarChest},
    {10, 2, AreaChest},
});

}  // namespace
}  // namespace soccer::server
