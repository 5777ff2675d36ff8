#pragma once

#include "foundation/vocabulary.h"

namespace protobuf {
class START_SCENE_PROP_PARAM;
}

namespace soccer {

class LandMine;
class Storm;

// The pitch's own attacks in prop mode. The host decides when a storm or a mine comes; every device
// plays the command.
class ScenePropItemManager {
 public:
  void InitPropItems();
  // Draws the time of the next hazard.
  void GetNextPropTime();
  bool CheckCanGenerateNextProp() const;
  void UpdateCheckGenerateProp();
  // Chooses a storm or a mine and sends it.
  void GenerateStorm();
  void launchProp(const protobuf::START_SCENE_PROP_PARAM& param);
  // Ends a running storm. A mine stays where it is.
  void StopProp();

  Ref<Storm> storm;  // both empty in free-kick duels
  Ref<LandMine> landMine;
  float f_lastGeneratePropTime = 0;  // match time of the next hazard
  bool is_sendPropMessage = false;   // one is on its way through the bus
  Shared<protobuf::START_SCENE_PROP_PARAM> currentPropParam;
};

}  // namespace soccer
