#pragma once

#include <map>
#include <vector>

#include "foundation/vocabulary.h"
#include "match/match_types.h"
#include "match/props/launchers.h"
#include "proto/props.pb.h"

namespace soccer {

// One side's attack props: its stock, the AI's plan for using it, and a launcher for each type.
class AttackPropTeamManager : public Component {
 public:
  using PropType = protobuf::ENUM_ATTACK_PROP_TYPE;

  // Builds the launchers, which need to know their side.
  void InitPropManager(bool isRed);
  // Takes the stock and spreads the AI's launches over the match.
  void SetListPropAbility(const PropStock& abilities);

  // The side has one left and its cool-down is over.
  bool CheckIsCanLaunchProp(PropType type) const;
  // The AI's next planned launch of the type is due.
  bool CheckAITimeCanLaunch(PropType type) const;
  // Strikes that launch from the plan, if it is due.
  void RemoveAITimeLaunch(PropType type);
  // Takes one from the stock. A peer may launch a type that this device never heard he has.
  void Spend(PropType type);

  // Stops the user's buttons; the AI pays no heed.
  void SetFreezePropLaunch(bool isFreeze);
  void SetHideAllProp();
  // Play has stopped: the peels vanish and the saucer leaves.
  void DestroyPropByDeadTime();

  Ref<LaunchPropManagerBanana> bananaManager;
  Ref<LaunchPropManagerShiled> shieldManager;
  Ref<LaunchPropManagerUFOThunder> ufoThunderManger;
  Ref<LaunchPropManagerPoison> poisonManager;
  Ref<LaunchPropManagerIceDoor> iceDoorManager;

  PropStock listPropAbility;
  std::map<PropType, Shared<protobuf::PropAttackAbility>> dicPropAbility;
  std::map<PropType, std::vector<float>> dicPropLaunchTimeForAI;  // on the game clock
  bool isPropFreeze = false;
  bool isRedTeam = false;

 private:
  template <class Launcher>
  Ref<Launcher> AddLauncher(const char* name);
};

}  // namespace soccer
