/*
 * Ties each launch button to the prop in the same slot of the ability list. InitButtons gives out
 * the button ids and fills the map from prop type to button through which the input panel looks up
 * a button's state; RefreshButtons later passes new abilities to the same slots.
 */
#include "actors/input/prop_launch_group.h"

#include <algorithm>

#include "actors/input/input_types.h"
#include "engine/scene/fields.h"
#include "proto/props.pb.h"

namespace soccer {

ENGINE_COMPONENT(JoyStickForPropLaunchGroup);

void JoyStickForPropLaunchGroup::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, arrayButtonProps);
}

void JoyStickForPropLaunchGroup::InitButtons(const PropAbilities& propAbilities) {
  for (size_t slot = 0; slot < arrayButtonProps.size(); ++slot) {
    const Ref<PropLaunchButton>& button = arrayButtonProps[slot];
    // The size test comes first, so surplus buttons are hidden without reading past the list.
    const bool isInStock = slot < propAbilities.size() && propAbilities[slot]->propammount() != 0;
    button->GetObject().SetActive(isInStock);
    if (!isInStock) continue;
    // The id follows the slot, not the count of visible buttons: if slot 1 is out of stock, slots
    // 0 and 2 still get 5 and 7.
    button->InitPropButton(kFirstPropButton + static_cast<int>(slot), propAbilities[slot]);
    dicButtonForProp[propAbilities[slot]->proptype()] = button;
  }
}

void JoyStickForPropLaunchGroup::RefreshButtons(const PropAbilities& propAbilities) {
  for (size_t slot = 0; slot < std::min(propAbilities.size(), arrayButtonProps.size()); ++slot) {
    arrayButtonProps[slot]->RefreshPropButton(propAbilities[slot]);
  }
}

void JoyStickForPropLaunchGroup::RefreshButtonImage() {
  for (const Ref<PropLaunchButton>& button : arrayButtonProps) button->RefreshKeyImage();
}

void JoyStickForPropLaunchGroup::SetButtonFreeze(bool isFreeze) {
  GetObject().SetActive(!isFreeze);
}

}  // namespace soccer
