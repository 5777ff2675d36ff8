/*
 * Throws BadCommand at the first fault it finds in a command's payload, and returns quietly when
 * there is none. A record goes through three stages: the kind of match, a walk over its floats at
 * every depth, and then the Check overload for its own type. The overloads are built from the
 * small Require helpers, and several branch on header.id because one record type serves several
 * commands. Players are looked up in the current match and actions in the shop tables, so the same
 * payload can pass in one match and fail in another.
 */
#include "actors/commands/payload_checks.h"

#include <cmath>
#include <vector>

#include "actors/actor_controller_ex.h"
#include "actors/actor_tools.h"
#include "gamedata/shop_datas.h"
#include "proto/ball_play.pb.h"
#include "proto/contact.pb.h"
#include "proto/match_flow.pb.h"
#include "proto/props.pb.h"

namespace soccer {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using Id = Enum_CommondID;

// Points, directions, velocities and Euler angles all stay far below this.
constexpr float kLargestCoordinate = 1000;
// Times count from a device's start-up, and a nearly straight curve has a vast radius.
constexpr float kLargestNumber = 1e9f;

// Must equal the number of angles in kBananaFan in player_senders.cpp, or every banana launch is
// refused.
constexpr int kBananasPerLaunch = 3;
// Bounds the victim lists: 6 for a thunder strike, which hits one side, and 12 for a blast, which
// can hit both.
constexpr int kPlayersPerSide = 6;

void Require(bool holds, const char* fault) {
  if (!holds) throw BadCommand(fault);
}

// Chooses the limit for the numbers inside a message field. A vector with x = 5000 fails as a
// targetpos but passes as a curveRadium, which is a vector too but holds radii.
float LimitFor(const FieldDescriptor& field) {
  const bool isVector = field.message_type() == protobuf::VECTOR3EX::descriptor();
  return isVector && field.name() != "curveRadium" ? kLargestCoordinate : kLargestNumber;
}

// Calls itself for each nested message, single or repeated, with a limit that depends on the field
// holding it. The limit is passed down because a nested record cannot tell which field it came
// from.
void RequireSaneNumbers(const Message& record, float limit) {
  const google::protobuf::Reflection& reflection = *record.GetReflection();
  std::vector<const FieldDescriptor*> fields;
  // ListFields gives only the fields that are set, so a missing vector goes unnoticed here and is
  // left to RequireVectors.
  reflection.ListFields(record, &fields);
  for (const FieldDescriptor* field : fields) {
    if (field->cpp_type() == FieldDescriptor::CPPTYPE_FLOAT && !field->is_repeated()) {
      // Written as "within the limit" so that a NaN fails too, since any comparison with it is
      // false.
      Require(std::abs(reflection.GetFloat(record, field)) <= limit, "a number is out of range");
    } else if (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
      continue;
    } else if (!field->is_repeated()) {
      RequireSaneNumbers(reflection.GetMessage(record, field), LimitFor(*field));
    } else {
      for (int i = 0; i < reflection.FieldSize(record, field); ++i) {
        RequireSaneNumbers(reflection.GetRepeatedMessage(record, field, i), LimitFor(*field));
      }
    }
  }
}

// Callers pass the has_ tests joined together. Reading an unset vector raises no error in protobuf
// but yields a default one, all zeros, so a handler would quietly use the origin.
void RequireVectors(bool present) { Require(present, "a vector is missing"); }
void RequirePlayer(uint64_t id) { Require(bool(Match().FindPlayer(id)), "no such player"); }
// An id of 0 means nobody, as in a pass to open space.
void RequirePlayerOrNobody(uint64_t id) {
  if (id != 0) RequirePlayer(id);
}
// Keeps a command sent under one player's id from carrying another's id in its payload.
void RequireSelf(const CommandHeader& header, uint64_t id) {
  Require(id == header.playerID, "it acts for another player");
}
// The player must be found before the next line reads a team from it.
void RequireOpponent(const CommandHeader& header, uint64_t id) {
  RequirePlayer(id);
  Require(Match().Player(id)->isRedTeam != Match().Player(header.playerID)->isRedTeam,
          "it names a team mate");
}
// The key has to be of the table's own type: DicCelebrate and DicAttack are looked up by text, so
// their callers convert the number first.
template <class Table, class Key>
void RequireRow(const Table& table, const Key& key) {
  Require(table.contains(key), "no such action");
}

// Commands that are not listed suit every kind of match. A new command for duels or props has to
// be added to its group here, or it will be accepted everywhere.
void RequireSuitableMatch(Id id) {
  switch (id) {
    case Id::FreeKickStart:
    case Id::NextTurnFreeKick:
    case Id::FreeKickGoal:
    case Id::FreeKickMiss:
    case Id::SendMoveFreeKickWall:
    case Id::FinishedSettingFreeKickWall:
    case Id::ShootFreeKick:
    case Id::FreeKickHitWall:
    case Id::SaveFreeKickBall:
      return Require(MatchManager::IsFreeKickMatch(), "this is not a free-kick duel");
    case Id::MatchStart:
    case Id::MatchGoal:
      // A duel has its own start and goal commands, so the ordinary ones are refused there.
      return Require(!MatchManager::IsFreeKickMatch(), "this is a free-kick duel");
    case Id::SceneProp:
    case Id::LaunchPropBase:
    case Id::LaunchPropBanana:
    case Id::LaunchPropPoison:
    case Id::BallOrPlayerHitIceDoor:
    case Id::PlayerHitByStorm:
    case Id::HitByLandMine:
    case Id::HitByBanana:
    case Id::HitByThunder:
      return Require(Match().isCurrentLottoryMode, "this match has no props");
    default:
      return;
  }
}

// The referee.

void Check(const CommandHeader&, const protobuf::FreeKickParam& kick) {
  RequireVectors(kick.has_vec3_posball());
}

void Check(const CommandHeader&, const protobuf::CelebrateParam& goal) {
  RequirePlayer(goal.goalplayerid());
  // The table is keyed by text, so action 3 is looked up as "3".
  RequireRow(ShopDatas::DicCelebrate(), std::to_string(goal.actionid()));
  Require(goal.redteamscoreaftergoal() >= 0 && goal.blueteamscoreaftergoal() >= 0, "a bad score");
}

void Check(const CommandHeader&, const protobuf::ThrowInParam& throwIn) {
  RequireVectors(throwIn.has_ballpos());
  RequirePlayer(throwIn.throwplayer());
}

void Check(const CommandHeader& header, const protobuf::ConnerKickOrGoalKickParam& kick) {
  // The kicker is looked up only for a corner; the other command that uses this record may leave
  // it out.
  if (header.id == Id::CornerKick) RequirePlayer(kick.kickplayer());
}

void Check(const CommandHeader&, const protobuf::MatchServeBallDatas& serve) {
  const int index = serve.serveballindexinplayerslist();
  // std::ssize is signed, so a negative index is compared as it is. With six players, 0 to 5 pass.
  Require(index >= 0 && index < std::ssize(Match().PlayersOf(serve.isredteamserveball())),
          "no such server");
  Require(serve.redteamscore() >= 0 && serve.blueteamscore() >= 0, "a bad score");
}

void Check(const CommandHeader&, const protobuf::START_SCENE_PROP_PARAM& hazard) {
  // A bomb needs the place where it lands; any other hazard is taken for a storm, which is named
  // by number, 1 or 2.
  if (hazard.proptype() == protobuf::Bomb) return RequireVectors(hazard.has_vec3pos());
  Require(IsOneOf(hazard.i_propid(), 1, 2), "no such storm");
}

// Moving.

void Check(const CommandHeader& header, const protobuf::MoveTargetData& order) {
  Require(order.movetime() >= 0 && order.f_animrate() >= 0, "it runs backwards in time");
  RequireVectors(order.has_targetpos());
  // A jump's row number travels in the header's action type, not in the record.
  if (header.id == Id::SendJumpWIthBall)
    RequireRow(ShopDatas::DicJumpWithBall(), header.actionType);
  if (header.id == Id::ChangeMoveTarget) RequireVectors(order.has_currentpos());
  // Zero and below name no row: SendCommondMove sends -1 when the player stops.
  if (order.changedirectionid() > 0) {
    RequireRow(ShopDatas::DicDribbleBall(), order.changedirectionid());
  }
}

void Check(const CommandHeader& header, const protobuf::TurnAngleData& turn) {
  // This command may come without any vectors, so it leaves before they are asked for.
  if (header.id == Id::CheckJumpDownPosition) return;
  RequireVectors(turn.has_turnangle() &&
                 (header.id == Id::StartPickControl ? turn.has_target() : turn.has_pos()));
}

// Playing the ball.

void Check(const CommandHeader& header, const protobuf::PrePassData& pass) {
  // The passer has to be the sender, while the receiver may be nobody.
  RequireSelf(header, pass.l_passplayerid());
  RequirePlayerOrNobody(pass.l_catchplayerid());
  // Every kind of pass has its kick; without a kind the passer would have none to play.
  Require(pass.passtype() != protobuf::None && protobuf::Enum_PassType_IsValid(pass.passtype()),
          "no such pass");
}

void Check(const CommandHeader& header, const protobuf::TransferDataPass& pass) {
  RequirePlayerOrNobody(pass.l_passplayerid());
  RequirePlayerOrNobody(pass.l_catchplayerid());
  RequireVectors(pass.has_vec3_ballpasspos() && pass.has_launchvelocity());
  // PassLineInfo needs only the launch point and velocity; the touch point and the kick's row are
  // asked of the other commands.
  if (header.id == Id::PassLineInfo) return;
  RequireVectors(pass.has_vec3_onetouchgetballpos());
  RequireRow(ShopDatas::DicPassBall(), pass.passactionid());
}

void Check(const CommandHeader&, const protobuf::PreShootData& shot) {
  RequirePlayerOrNobody(shot.l_shootplayerid());
}

void Check(const CommandHeader& header, const protobuf::ShootLineData& shot) {
  RequirePlayerOrNobody(shot.l_shootplayerid());
  RequireVectors(shot.has_launchpos() && shot.has_launchvelocity());
  if (header.id == Id::ShootLineInfo) return;
  // A free kick's row comes in the header, whereas an ordinary shot names it in the record and
  // needs a touch point as well.
  if (header.id == Id::ShootFreeKick) {
    return RequireRow(ShopDatas::DicShootBall(), header.actionType);
  }
  RequireVectors(shot.has_vec3_onetouchgetballpos());
  RequireRow(ShopDatas::DicShootBall(), shot.shootactionid());
}

void Check(const CommandHeader&, const protobuf::StopOrStealBallInfo& stop) {
  RequireVectors(stop.has_vec3_postouchball());
  RequireRow(ShopDatas::DicStopBall(), stop.actionid());
}

void Check(const CommandHeader&, const protobuf::KEEPER_SAVE_BALL_PARAM& save) {
  RequireRow(ShopDatas::DicSaveBall(), save.i_actionsaveid());
}

void Check(const CommandHeader&, const protobuf::BLOCK_SHOOT_BALL_PARAM& block) {
  RequireVectors(block.has_v3_poshitball() && block.has_v3_speedbyhit());
  // Tens give the height and units the side; 100 is being bowled over by a power shot.
  const int action = block.blockactionid();
  // So 21 passes, 23 fails on its units, and 40 fails on its tens.
  Require((action >= 10 && action < 40 && action % 10 <= 2) || action == 100, "no such action");
}

void Check(const CommandHeader& header, const protobuf::SetFreeKickWall& wall) {
  // A float selects the slider overload of CheckPayload, which repeats the match test with the
  // same id and then wants 0 to 1.
  CheckPayload(header, wall.f_valuewallpos());
}

void Check(const CommandHeader&, const protobuf::BALL_HIT_FREE_KICK_WALL& hit) {
  // A ball that missed the wall has no player or vectors to give.
  if (!hit.ishit()) return;
  RequirePlayer(hit.hitplayer());
  RequireVectors(hit.has_v3_hitpoint() && hit.has_v3_velocityafterhit());
}

// Contact.

void Check(const CommandHeader& header, const protobuf::AttackParam& attack) {
  // If moveinfo itself is missing, protobuf gives an empty one, which has no turn angle, so this
  // one test covers both.
  RequireVectors(attack.moveinfo().has_turnangle());
  // Tackles and attacks share the record but not the table, and only the attack table is keyed by
  // text.
  if (header.id == Id::SendTackle) return RequireRow(ShopDatas::DicTackle(), header.actionType);
  RequireRow(ShopDatas::DicAttack(), std::to_string(header.actionType));
}

void Check(const CommandHeader& header, const protobuf::TackleFallDownInfo& fall) {
  RequirePlayer(fall.tackleplayerid());
  // The action comes twice, in the header and in the record. A received command may give two
  // different numbers, so each must have its row.
  RequireRow(ShopDatas::DicFallDown(), header.actionType);
  RequireRow(ShopDatas::DicFallDown(), fall.falldownactionid());
}

void Check(const CommandHeader& header, const protobuf::BeHitParam& hit) {
  RequirePlayer(hit.attackplayerid());
  RequireRow(ShopDatas::DicBeHitData(), header.actionType);
  RequireRow(ShopDatas::DicBeHitData(), hit.hitactionid());
  // The ball's target is needed only if the victim had the ball.
  RequireVectors(hit.has_vec3posplayerbehit() && (!hit.ishadball() || hit.has_vec3balltarget()));
  // The remaining fields matter only when the attacker is hurt as well.
  if (!hit.ishitattackplayerself()) return;
  RequireRow(ShopDatas::DicBeHitData(), hit.hitselfactionid());
  RequireVectors(hit.has_vec3posattackplayerbehitself());
}

// Props and hazards.

void Check(const CommandHeader& header, const protobuf::PropLaunchInfoBase& launch) {
  RequireSelf(header, launch.l_launchplayerid());
}

void Check(const CommandHeader& header, const protobuf::LIST_LAUNCH_BANANA_INFO& launch) {
  RequireSelf(header, launch.l_launchplayerid());
  Require(launch.listproplaunchbanana_size() == kBananasPerLaunch, "a wrong number of bananas");
  // Each peel repeats its launcher, and all of them must name the sender.
  for (const protobuf::PropLaunchInfoBanana& peel : launch.listproplaunchbanana()) {
    RequireSelf(header, peel.l_launchplayerid());
    RequireVectors(peel.has_vec3orig() && peel.has_vec3target());
  }
}

void Check(const CommandHeader& header, const protobuf::LaunchPoisonInfo& launch) {
  RequireSelf(header, launch.l_launchplayerid());
  for (const uint64_t id : launch.listprotectplayers()) RequirePlayer(id);
}

void Check(const CommandHeader&, const protobuf::LANDMIN_HIT_PARAM& blast) {
  // The toucher may be nobody, in which case the id is 0.
  RequirePlayerOrNobody(blast.l_touchlandminplayer());
  RequireVectors(!blast.ishadball() || (blast.has_v3_ballpos() && blast.has_v3_velocity()));
  Require(blast.playerinfo_size() <= 2 * kPlayersPerSide, "too many victims");
  for (const protobuf::LANDMIN_HIT_PLAYER_INFO& hit : blast.playerinfo()) {
    RequirePlayer(hit.l_hitplayerid());
    // A shielded victim does not fall, so its position, direction and action are not asked for.
    if (hit.isprotectshield()) continue;
    RequireVectors(hit.has_v3_pos() && hit.has_v3_forward());
    Require(IsOneOf(hit.actionid(), 101, 102), "no such action");
  }
}

// Shared by a slip on a banana and by each victim of a thunder strike. A shielded victim needs
// nothing more; any other needs a direction, a position, a row in the fall table and, if it had
// the ball, the ball's target.
void RequirePlayableFall(const protobuf::BANANA_THUNDER_HIT_PLAYER& hit) {
  if (hit.isshieldprotect()) return;
  RequireVectors(hit.has_v3_downforward() && hit.has_v3_poshitplayer() &&
                 (!hit.ishadball() || hit.has_v3_balltarget()));
  RequireRow(ShopDatas::DicFallDown(), hit.actionid());
}

// The victim reports its own slip, so the sender is the one hit; the launcher need only exist and
// may be on either side.
void Check(const CommandHeader& header, const protobuf::BANANA_THUNDER_HIT_PLAYER& slip) {
  RequireSelf(header, slip.l_hitplayerid());
  RequirePlayer(slip.l_launchplayerid());
  RequirePlayableFall(slip);
}

// Here the launcher is the sender, and it may name only opponents as victims, at most six.
void Check(const CommandHeader& header, const protobuf::THUNDER_HIT_PLAYERS& strike) {
  RequireSelf(header, strike.l_launchplayerid());
  Require(strike.listhitplayers_size() <= kPlayersPerSide, "too many victims");
  for (const protobuf::BANANA_THUNDER_HIT_PLAYER& hit : strike.listhitplayers()) {
    RequireOpponent(header, hit.l_hitplayerid());
    RequirePlayableFall(hit);
  }
}

void Check(const CommandHeader& header, const protobuf::STORM_HIT_PLAYER& hit) {
  RequireSelf(header, hit.hitplayerid());
}

// Tries the record types in turn and runs the Check of the first that fits; the fold over || stops
// there. A record of none of these types is not refused: it passes with only the match and number
// tests behind it.
template <class... Records>
void CheckAsOneOf(const CommandHeader& header, const Message& payload) {
  const auto checkAs = [&]<class Record>(const Record* record) {
    if (record) Check(header, *record);
    return record != nullptr;
  };
  (checkAs(dynamic_cast<const Records*>(&payload)) || ...);
}

}  // namespace

void CheckPayload(const CommandHeader& header, const Message& payload) {
  using namespace protobuf;
  RequireSuitableMatch(header.id);
  // A payload that is itself a vector has no enclosing field to set its limit, so the limit is
  // chosen here.
  const bool isVector = payload.GetDescriptor() == VECTOR3EX::descriptor();
  RequireSaneNumbers(payload, isVector ? kLargestCoordinate : kLargestNumber);
  // A new Check overload has no effect until its record type is added to this list.
  CheckAsOneOf<MoveTargetData, TurnAngleData, PrePassData, TransferDataPass, PreShootData,
               ShootLineData, StopOrStealBallInfo, KEEPER_SAVE_BALL_PARAM, BLOCK_SHOOT_BALL_PARAM,
               AttackParam, TackleFallDownInfo, BeHitParam, FreeKickParam, CelebrateParam,
               ThrowInParam, ConnerKickOrGoalKickParam, MatchServeBallDatas, SetFreeKickWall,
               BALL_HIT_FREE_KICK_WALL, START_SCENE_PROP_PARAM, PropLaunchInfoBase,
               LIST_LAUNCH_BANANA_INFO, LaunchPoisonInfo, LANDMIN_HIT_PARAM,
               BANANA_THUNDER_HIT_PLAYER, THUNDER_HIT_PLAYERS, STORM_HIT_PLAYER>(header, payload);
}

void CheckPayload(const CommandHeader& header, uint64_t playerID) {
  RequireSuitableMatch(header.id);
  RequirePlayer(playerID);
}

void CheckPayload(const CommandHeader& header, float wallSlider) {
  RequireSuitableMatch(header.id);
  // Both ends are allowed, and a NaN fails both comparisons.
  Require(wallSlider >= 0 && wallSlider <= 1, "the wall is off its slider");
}

}  // namespace soccer
