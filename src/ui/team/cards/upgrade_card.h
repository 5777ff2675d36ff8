#pragma once

#include "ui/team/cards/player_card.h"

namespace soccer {

// The card that compares a player before and after a change, and plays his level-ups. The market
// uses it with one record as both. The level-up card is drawn for 184 by 400 units, and the market
// card, whose root is a button, for 250 by 216.
class MainViewUIShowUpdateInfo : public MainViewUIShowPlayerInfo {
 public:
  using UpgradeCard = Ref<MainViewUIShowUpdateInfo>;

  // Speed, dribbling, shot power, shot accuracy, passing, strength, jumping, keeping, tackling and
  // stamina: the order of every list here, and of `text_ability`.
  static constexpr int kAbilityCount = 10;

  // With the kept portrait.
  static UpgradeCard CreateNewPlayerInfoEX(SharedPlayer playerInfo, SharedPlayer playerOldInfo,
                                           Ref<Object> rtParent, Action<> onSuccess = {},
                                           bool isUseMyHome = true, bool isTransferMarket = false);
  // With a fresh one.
  static UpgradeCard CreateNewPlayerInfo(bool isShowPlayerModel, SharedPlayer playerInfo,
                                         SharedPlayer playerOldInfo, Ref<Object> rtParent,
                                         Action<> onSuccess = {}, int posID = -1);

  void RegistShowSkillButton(SharedPlayer bbpi);
  void UpdateSliderValue(SharedPlayer playerInfo, SharedPlayer playerOldInfo, Equipments equipment);
  // Fills the bar once for each level gained, and then up to `progress`, from 0 to 100.
  void SliderAnim(int id, float progress, int lvDelta, bool hideOld);
  void UpdateShowArrow(int id);

  void DescribeFields(FieldList& fields) override;

  Ref<Button> button_showSkill;
  std::vector<Ref<Slider>> sliderOldExp, sliderNewExp;
  std::vector<Ref<Image>> img_updateArrows;
  SharedPlayer newPlayerInfo, oldPlayerInfo;
  Equipments listallEquip;
  int oldAllAbility = 0, newAllAbility = 0;

 private:
  // By ability, the level that the card shows as the next.
  std::vector<int> nextShown_;
};

}  // namespace soccer
