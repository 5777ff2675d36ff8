#pragma once

#include <map>
#include <vector>

#include "actors/records_fwd.h"
#include "foundation/vocabulary.h"
#include "proto/enums.pb.h"

namespace soccer {

// The button that launches one kind of prop. The match screens implement it.
class PropLaunchButton : public Component {
 public:
  // Must store the id in i_buttonID.
  virtual void InitPropButton(int buttonID, const Shared<protobuf::PropAttackAbility>& ability) = 0;
  virtual void RefreshPropButton(const Shared<protobuf::PropAttackAbility>& ability) = 0;
  // Reloads the picture of its key.
  virtual void RefreshKeyImage() = 0;

  int i_buttonID = 0;
};

// The launch buttons of an input panel, one for each slot of the prop list.
class JoyStickForPropLaunchGroup : public Component {
 public:
  using PropAbilities = std::vector<Shared<protobuf::PropAttackAbility>>;

  void DescribeFields(FieldList& fields) override;

  // Shows the buttons of the props that are in stock.
  void InitButtons(const PropAbilities& propAbilities);
  void RefreshButtons(const PropAbilities& propAbilities);
  // For when a gamepad comes or goes.
  void RefreshButtonImage();
  // Hides the whole group while frozen.
  void SetButtonFreeze(bool isFreeze);

  std::vector<Ref<PropLaunchButton>> arrayButtonProps;
  std::map<protobuf::ENUM_ATTACK_PROP_TYPE, Ref<PropLaunchButton>> dicButtonForProp;
};

}  // namespace soccer
