#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/vocabulary.h"
#include "match/match_types.h"
#include "net/protobuf/team.h"
#include "proto/room.pb.h"

namespace protobuf {
class UserAttackPropLevel;
}

namespace soccer {

class WndBase;
struct NetMessage;
struct NetSender;

// Who takes part in the coming match, and the loader that carries every kind of match from a
// finished line-up to the director's kick-off.
class MainViewChoicePlayerDatas {
 public:
  static MainViewChoicePlayerDatas& Instance();
  // Forgets everything, as on leaving a room.
  static void Drop();

  // Forgets the participants, but not the opponent's records or the seats.
  void Clear();

  // A name that is already listed keeps its side, ability and level.
  void addPlayer(const std::string& name, bool isRedTeam, bool isReady, int ability, int courtLevel,
                 int userId, const std::string& icon, const std::string& iconFrame);
  void removePlayer(const std::string& name);
  // These throw for a name that is not listed.
  bool getIsRedTeam(const std::string& name) const { return redTeamDict.at(name); }
  bool getIsReady(const std::string& name) const { return readyTeamDict.at(name); }
  int getTeamAbility(const std::string& name) const { return abilityDict.at(name); }
  int getCourtLevel(const std::string& name) const { return courtLevelDict.at(name); }
  int myCourLevel() const;

  void SetIsMeHome(bool isHome) { isMeHome = isHome; }
  void SetOpponentTeamInfo(Shared<UserTeamInfo> team) { opponentInfo = std::move(team); }
  void SetOpponentAttackPropInfo(Shared<protobuf::UserAttackPropLevel> levels) {
    opponentAttackPropInfo = std::move(levels);
  }

  // A new record of the user's team as the line-up screen has it.
  Shared<UserTeamInfo> GetMyUserPlayerInfo() const;
  // Enters a team into the match configuration, in place of the same user's earlier one.
  void AddUserPlayerInfo(Shared<UserTeamInfo> team);

  // The ready handshake of an online match. The first takes over the current back end's events.
  void RegistEvent();
  // Every device's answer to the start signal.
  void SendPlayerInfoToOther();
  void SendMyUserPlayerInfoToOtherUser();

  // Enters the user's team and `opponentInfo`, marks a season's match as begun, and loads.
  void ReadyForOffline();
  // Loads the configured match: pitch, screens, ball and players, then the wait before kick-off.
  void InitGameResource();
  // The stages that follow by themselves.
  void InitGameResourceAysn();
  void InitVSPos();
  void OnSuccessInitPlayer();
  void OnSuccessInitPlayerForFreeKick();

  // Up to five different props at the opponent's levels, in random amounts.
  PropStock RandomPropAbilityTest(int count);
  // The props in the user's four slots, as many of each as he owns and may carry.
  PropStock GetMyPropAbility() const;
  // The colour of a side's marks on the mini-map.
  Color GetTeamPositionColor(bool isRedTeam) const;
  // The jersey that a team of the coming match wears: blue its home jersey, red its away jersey
  // unless that could be taken for blue's.
  static int KitOf(const UserTeamInfo& team);

  Shared<UserTeamInfo> opponentInfo;  // offline, and against robots
  Shared<protobuf::UserAttackPropLevel> opponentAttackPropInfo;
  std::vector<protobuf::RoomPlayerInfoProtoc> listPlayerInfo;  // in seat order

  std::vector<std::string> nameList;  // in order of arrival
  std::map<std::string, bool> redTeamDict;
  std::map<std::string, bool> readyTeamDict;
  std::map<std::string, int> abilityDict;
  std::map<std::string, int> courtLevelDict;
  std::map<std::string, int> userIdDict;

  bool isMeHome = false;  // home plays on its own ground and, offline, in blue
  std::string oppoName;
  int oppoCourLevel = 0;
  int oppoAbility = 0;
  std::string oppoIcon, oppoIconFrame;
  Ref<WndBase> popTeamVS;

 private:
  void OnCommand(const NetMessage& message);
  // Whether that participant's word can come from this sender.
  bool SpeaksFor(const NetSender& sender, const std::string& name) const;
  void TakeLinkPeerAsMaster();
  void TakeTeamRecord(const NetMessage& message);
  void OnAllTeamsPresent();

  void LoadMatch();
  void LoadFreeKickDuel();
  void HandOutProps();
};

}  // namespace soccer
