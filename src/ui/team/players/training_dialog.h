#pragma once

#include "net/protobuf/team.h"
#include "ui/toolkit/pop_panel_base.h"

namespace soccer {

class MainViewUIShowPlayerInfo;

// A player's ten abilities, his training, and the ways on to his kit, celebrations and name.
class DialogPopAbilityEnhanceItem : public PopPanelBase {
 public:
  using Card = Ref<MainViewUIShowPlayerInfo>;
  using Player = protobuf::SOCCER_PLAERR_INFO;

  // Opens nothing during a tutorial step.
  static Ref<DialogPopAbilityEnhanceItem> Show(Vec3 from, Card card);

  void HideFireBtn();
  // Hides the release button if that player is a starter.
  void SetPlayerIndex(uint64_t playerId);

  // Plays the way from one record to the other.
  void UpdateSliderValue(const Player& now, const Player& before);
  // Fills the bar once for each level gained, and then up to `target`, from 0 to 100.
  void SliderAnim(int index, float target, int steps, bool hideOld);
  void UpdateShowArrow(int index);
  void ResetAbilityShow();

  void InitWindow(const WindowArg& param) override;
  WindowArg OnWindowMessage(WndMessaeID messageID, const WindowArgs& message) override;
  void OnAnimComplete() override;
  void OnSelect() override;
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  Ref<Object> playerPos;
  Ref<Button> btnHelp, btnEquip, btnTakeOffAllEquip, btnChangeName, btnCelebrateSkill,
      btnPlayerTraining, btnFire;
  Ref<Text> textAllAbility, textTalnet, textEngryDrinkNeed, textTraining;
  Ref<Object> goCharactorUpdate;  // shows once the rating has risen

  // By ability.
  std::vector<Ref<Slider>> sliderOldExp, sliderNewExp;
  std::vector<Ref<Image>> img_updateArrows;
  std::vector<Ref<Text>> text_ability2, text_ability3;  // the level, and the one being worked for

  // The developers' editor, which stays hidden: the ten abilities, then the height.
  Ref<Button> btnUpload;
  std::vector<Ref<TextInput>> inputAbility;
  std::vector<Ref<Image>> slider_ability;
  std::vector<Ref<Slider>> slider_ability_exp;

  Card uIShowPlayerInfo;  // the dialog's own
  Card oldInfo;           // the one that opened it
  int secondLeft = 0;     // of the rest between trainings
  int oldAllAbility = 0, newAllAbility = 0;
  int i_countFinishExperience = 0;

 private:
  void WireButtons();
  void Train();
  void ShowTraining();
  void StartCountdown(int seconds);
  void CountDown();
  void TakeOffAll();
  void UploadAbilities();
  void ShowEditedAbilities();

  SharedPlayer player_;
  // By ability, the level that the dialog shows as reached.
  std::vector<int> levelShown_;
};

}  // namespace soccer
