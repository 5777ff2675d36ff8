/*
 * Builds a card that sets a player's old record beside his new one and animates the difference.
 * Both factories spawn a prefab, pass the two records through UpdateSliderValue and then start the
 * portrait. UpdateSliderValue puts bars and numbers at their old values and starts one SliderAnim
 * chain for each ability. Whenever a level's bar fills, the chain calls UpdateShowArrow, which
 * raises the shown level and brings in the new overall rating. The chains share nextShown_, so it
 * has to be sized before the first one starts.
 */
#include "ui/team/cards/upgrade_card.h"

#include "foundation/sounds_manager.h"
#include "gamedata/ratings.h"
#include "gamedata/shop_datas.h"
#include "ui/team/cards/abilities.h"
#include "ui/team/players/skill_dialogs.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

using UpgradeCard = MainViewUIShowUpdateInfo::UpgradeCard;

constexpr char kLevelUpTemplate[] = "NotToBundle/UI/Common/UIPlayerUpdateInfo";
constexpr char kMarketTemplate[] = "NotToBundle/UI/Common/UIPlayerTransfer";
constexpr float kSecondsAPercent = 0.02f;

}  // namespace

ENGINE_COMPONENT(MainViewUIShowUpdateInfo);

void MainViewUIShowUpdateInfo::DescribeFields(FieldList& fields) {
  MainViewUIShowPlayerInfo::DescribeFields(fields);
  ENGINE_FIELDS(fields, sliderOldExp, sliderNewExp, img_updateArrows);
  // A prefab may leave this button out, so RegistShowSkillButton tests for it before use.
  ENGINE_OPTIONAL_FIELDS(fields, button_showSkill);
}

UpgradeCard MainViewUIShowUpdateInfo::CreateNewPlayerInfoEX(SharedPlayer playerInfo,
                                                            SharedPlayer playerOldInfo,
                                                            Ref<Object> rtParent,
                                                            Action<> onSuccess, bool isUseMyHome,
                                                            bool isTransferMarket) {
  const UpgradeCard card =
      engine::Spawn(isTransferMarket ? kMarketTemplate : kLevelUpTemplate, rtParent)
          ->GetComponent<MainViewUIShowUpdateInfo>();
  card->RegistShowSkillButton(playerInfo);
  card->Init(false, rtParent);
  card->UpdateSliderValue(playerInfo, std::move(playerOldInfo),
                          ShopDatas::GetEquipments(*playerInfo, isUseMyHome, isTransferMarket));
  // UpdateSliderValue has just moved the equipment into listallEquip, so the portrait can only be
  // asked for after it.
  card->ShowKeptPhoto(playerInfo->playerid(), card->listallEquip, -1, 0, std::move(onSuccess));
  return card;
}

UpgradeCard MainViewUIShowUpdateInfo::CreateNewPlayerInfo(bool isShowPlayerModel,
                                                          SharedPlayer playerInfo,
                                                          SharedPlayer playerOldInfo,
                                                          Ref<Object> rtParent, Action<> onSuccess,
                                                          int posID) {
  const UpgradeCard card =
      engine::Spawn(kLevelUpTemplate, rtParent)->GetComponent<MainViewUIShowUpdateInfo>();
  card->Init(isShowPlayerModel, rtParent);
  card->UpdateSliderValue(playerInfo, std::move(playerOldInfo),
                          ShopDatas::GetEquipments(*playerInfo, true));
  card->TakePhoto(card->listallEquip, playerInfo->skincolor(), posID, -1, std::move(onSuccess));
  return card;
}

void MainViewUIShowUpdateInfo::RegistShowSkillButton(SharedPlayer bbpi) {
  if (!button_showSkill) return;
  // The handler keeps its own share of the record, so the dialog opens for the player given here
  // even if the card is later filled with another.
  button_showSkill->on_click.Set(
      this, [this, bbpi] { DialogPopPlayerSkillItem::Show(GetObject().Position(), bbpi); });
}

void MainViewUIShowUpdateInfo::UpdateSliderValue(SharedPlayer playerInfo,
                                                 SharedPlayer playerOldInfo, Equipments equipment) {
  PlayerInfo = newPlayerInfo = std::move(playerInfo);
  oldPlayerInfo = std::move(playerOldInfo);
  listallEquip = std::move(equipment);

  const std::array before = AbilitiesOf(*oldPlayerInfo), after = AbilitiesOf(*newPlayerInfo);
  nextShown_.assign(kAbilityCount, 0);
  for (int i = 0; i < kAbilityCount; ++i) {
    // An old level of 41 shows 42 as the next, and 100 stays at 100. If the player reached 43, the
    // entry then goes from 42 to 43 and 44, one step for each bar filled.
    nextShown_[i] = std::min(before[i].level + 1, 100);
    ShowRating(*text_ability.at(i), before[i].level);
    ShowRating(*text_ability2.at(i), nextShown_[i]);
    sliderOldExp.at(i)->SetValue(before[i].Progress());
    // Stops a tween left on this bar by an earlier call, which would otherwise go on moving it
    // away from the old progress set next.
    engine::KillTweens(sliderNewExp.at(i));
    sliderNewExp[i]->SetValue(before[i].Progress());
    SliderAnim(i, after[i].Progress(), after[i].level - before[i].level, false);
  }

  newAllAbility = GameCommonTool::GetPlayerBaseAbility(*newPlayerInfo);
  oldAllAbility = GameCommonTool::GetPlayerBaseAbility(*oldPlayerInfo);
  const int boost = GameCommonTool::GetPlayerBoostAbility(*newPlayerInfo);
  textBoostAbility->SetText(boost > 0 ? fmt::format("+{}", boost) : "");
  // The old rating stands until the first bar fills; UpdateShowArrow then replaces it.
  SetTextAbility(oldAllAbility);
  ShowPositionNameAndTalent();
}

// Each call plays one leg and its completion starts the next. From level 41 at 30 to level 43 at
// 20, the bar runs from 30 to 100, from 0 to 100, and then from 0 to 20. A difference of zero or
// less goes straight to the last leg. The old bar is hidden from the second leg on, because its
// progress belongs to a level already passed.
void MainViewUIShowUpdateInfo::SliderAnim(int id, float progress, int lvDelta, bool hideOld) {
  if (hideOld) SetShown(sliderOldExp.at(id), false);
  const Ref<Slider> bar = sliderNewExp.at(id);
  if (lvDelta > 0) {
    FillExperienceBar(bar, 100, bar->Value() * kSecondsAPercent, [=, this] {
      // The bar has to be emptied before the next leg, which starts from the bar's current value.
      bar->SetValue(0);
      SliderAnim(id, progress, lvDelta - 1, true);
      UpdateShowArrow(id);
    });
    return;
  }
  RefillExperienceBar(bar, progress, [bar] {
    if (const auto sound = bar->GetObject().GetComponent<engine::AudioSource>()) sound->Stop();
    ZOR_UIManager::SendMessageToWindow(kMatchEndWindow, WndMessaeID::停止球员经验增加音效);
  });
}

void MainViewUIShowUpdateInfo::UpdateShowArrow(int id) {
  Image& arrow = *img_updateArrows.at(id);
  ShowLevelGained(arrow, *text_ability.at(id), *text_ability2.at(id), ++nextShown_.at(id));
  SoundsManager::Instance().PlayOneShot(ENUM_AUDIO_KEY::升级成功, GetObject());

  const std::string rating = std::to_string(newAllAbility);
  // Several bars may fill, but the overall rating changes in one go. The first call writes it, and
  // later ones find the text equal and skip the second sound and the swelling.
  if (textAllAbility->GetText() == rating) return;
  SoundsManager::Instance().PlayOneShot(ENUM_AUDIO_KEY::角色升级, GetObject());
  SwellNewRating(*textAllAbility);
  textAllAbility->color = arrow.color;
  textAllAbility->SetText(rating);
}

}  // namespace soccer
