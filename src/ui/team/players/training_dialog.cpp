/*
 * Shows one player's ten abilities and his training, and plays the gain after a training.
 * InitWindow binds the record and settles the bars. Train sends the request, books the reply in
 * the profile and only then draws: UpdateSliderValue starts the bars, and SliderAnim and
 * UpdateShowArrow carry each one on level by level. Those steps share the levels shown, the rating
 * text and the counter that ends the sound, so ShowTraining resets them before the bars move. The
 * editor has its own request and its own bars.
 */
#include "ui/team/players/training_dialog.h"

#include <fmt/chrono.h>

#include "foundation/sounds_manager.h"
#include "foundation/tools/time.h"
#include "gamedata/const_value.h"
#include "gamedata/ratings.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "net/servercalls/player_calls.h"
#include "net/servercalls/team_calls.h"
#include "ui/team/cards/abilities.h"
#include "ui/team/players/player_actions.h"
#include "ui/team/players/rename_dialog.h"
#include "ui/team/players/skill_dialogs.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

using Player = DialogPopAbilityEnhanceItem::Player;

constexpr char kKey[] = "NotToBundle/UI/Pop/PopAbilityEnhance";
// Lists indexed by ability need this many entries, and inputAbility one more for the height; at()
// throws on a shorter list.
constexpr int kAbilityCount = 10;

// The editor's fields, in their order.
constexpr std::array kEditable{&Player::set_basevelocity,
                               &Player::set_basedribblevelocity,
                               &Player::set_baseshotpower,
                               &Player::set_baseshotaccuracy,
                               &Player::set_basepassaccuracy,
                               &Player::set_baseresisthitting,
                               &Player::set_basejumppower,
                               &Player::set_basegk,
                               &Player::set_basehitting,
                               &Player::set_basesatamina,
                               &Player::set_height};

// The id of the profile's own record of the drinks, as distinct from itemEngryDrinkID, which names
// the kind of item.
uint64_t DrinksRecord() {
  return UserGlobalInfo::Instance().userAttackPropManager.GetPrimaryIdFromPropId(
      ConstValue::Instance().itemEngryDrinkID);
}

// Books a training reply in the profile. The player must be in myPlayerDict, since at() throws
// otherwise.
void TakeTraining(Player trained) {
  UserGlobalInfo& profile = UserGlobalInfo::Instance();
  const SharedPlayer own = profile.myPlayerDict.at(trained.playerid());
  // The stamina already held here replaces the reply's, so the updates below cannot bring in
  // another value.
  trained.set_stamina(own->stamina());
  profile.updatePlayerExp(trained);
  profile.updatePlayerLastTrainingTime(trained);
  // Sent after both updates, so that the team window finds the profile already changed when it
  // hears of it.
  ZOR_UIManager::SendMessageToWindow(kMyTeamWindow, WndMessaeID::WndMessage_我的球队更新能力,
                                     {own});

  protobuf::MyItem drinks;
  drinks.set_id(DrinksRecord());
  drinks.set_itemid(ConstValue::Instance().itemEngryDrinkID);
  // The number of drinks spent comes from the reply's price, not from the playerTrainEngryNeed
  // that the dialog displays.
  drinks.set_quantity(trained.price());
  profile.useItem(drinks);
  const DateTime trainedAt =
      CommonTool::ConvertIntToDateTime(static_cast<int64_t>(trained.lasttrainingtime()));
  VormDebug::Log("Last Training Time:{:%Y-%m-%d %H:%M:%S}",
                 std::chrono::sys_seconds(trainedAt.time_since_epoch()));
}

}  // namespace

ENGINE_COMPONENT(DialogPopAbilityEnhanceItem);

Ref<DialogPopAbilityEnhanceItem> DialogPopAbilityEnhanceItem::Show(Vec3 from, Card card) {
  if (ZOR_UIManager::Instance().IsCurrNewbeeGuide()) return nullptr;
  return Open<DialogPopAbilityEnhanceItem>(kKey, from, card);
}

void DialogPopAbilityEnhanceItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, playerPos, btnHelp, btnEquip, btnTakeOffAllEquip, btnChangeName,
                btnCelebrateSkill, btnPlayerTraining, btnFire, textAllAbility, textTalnet,
                textEngryDrinkNeed, textTraining, goCharactorUpdate);
  ENGINE_FIELDS(fields, sliderOldExp, sliderNewExp, img_updateArrows, text_ability2, text_ability3,
                btnUpload, inputAbility, slider_ability, slider_ability_exp);
}

void DialogPopAbilityEnhanceItem::OnCreate() {
  PopPanelBase::OnCreate();
  WireButtons();
}

// The handlers capture the dialog and not a player, so each press acts on the record that
// InitWindow set last.
void DialogPopAbilityEnhanceItem::WireButtons() {
  btnHelp->on_click.Add(this, [] { MessageBox::ShowMessageBox("能力强化帮助"); });
  btnEquip->on_click.Add(this, [this] { GoToEquipment(oldInfo); });
  btnTakeOffAllEquip->on_click.Add(this, &DialogPopAbilityEnhanceItem::TakeOffAll);
  // The button's position is read before this dialog starts to close, as the next one opens from
  // there.
  btnChangeName->on_click.Add(this, [this] {
    DialogPopChangePlayerNameItem::Show(btnChangeName->GetRect().WorldCenter(), oldInfo);
    ShowDestroyAnim();
  });
  btnCelebrateSkill->on_click.Add(
      this, [this] { DialogPopPlayerCelebrateSkillItem::Show(GetObject().Position(), player_); });
  btnPlayerTraining->on_click.Add(this, &DialogPopAbilityEnhanceItem::Train);
  btnFire->on_click.Add(this, [this] { OfferRelease(this, player_->playerid()); });
  btnUpload->on_click.Add(this, &DialogPopAbilityEnhanceItem::UploadAbilities);
}

void DialogPopAbilityEnhanceItem::InitWindow(const WindowArg& param) {
  const ConstValue& rules = ConstValue::Instance();
  oldInfo = param.As<Card>();
  player_ = oldInfo->PlayerInfo;
  // Clears the card left by an earlier call, which would otherwise stay beside the new one.
  engine::DestroyChildrenNow(playerPos);
  uIShowPlayerInfo =
      MainViewUIShowPlayerInfo::CreateNewPlayInfoEX(player_->playerid(), player_, playerPos);
  uIShowPlayerInfo->SetEnableButton(false)->SetIsShowPhysics(false)->HideTextAllAbility();

  ShowRating(*textTalnet, player_->talent());
  textEngryDrinkNeed->SetText(fmt::format("X{}", rules.playerTrainEngryNeed));
  // The same record on both sides means no levels gained, so the bars go to the present progress
  // without any level effects.
  UpdateSliderValue(*player_, *player_);
  const std::array abilities = AbilitiesOf(*player_);
  for (int i = 0; i < kAbilityCount; ++i)
    inputAbility.at(i)->SetText(std::to_string(abilities[i].level));
  inputAbility.at(kAbilityCount)->SetText(std::to_string(player_->height()));

  // Seconds since the last training. The difference is made signed, so that a training time
  // slightly ahead of the server's clock gives a small negative number and not a huge one.
  const auto rested = static_cast<int64_t>(UserGlobalInfo::Instance().serverTimeNow() -
                                           player_->lasttrainingtime());
  // Clamping keeps the rest between 0 and the full interval, and makes the narrowing to int
  // harmless. With an interval of 600, a rest of 200 leaves 400, one of -5 leaves 600 and one of
  // 5000 leaves 0.
  StartCountdown(rules.playerTrainingInterval -
                 static_cast<int>(std::clamp<int64_t>(rested, 0, rules.playerTrainingInterval)));
  SetPlayerIndex(player_->playerid());
}

void DialogPopAbilityEnhanceItem::HideFireBtn() { SetShown(btnFire, false); }

void DialogPopAbilityEnhanceItem::SetPlayerIndex(uint64_t playerId) {
  if (UserGlobalInfo::Instance().isMainPlayer(playerId)) HideFireBtn();
}

void DialogPopAbilityEnhanceItem::OnSelect() { DefaultSelect(btnEquip); }

void DialogPopAbilityEnhanceItem::OnAnimComplete() {
  engine::TweenDelay(this, 0.1f, [this] { GuideToEquipment(btnEquip, true); });
}

// Puts everything back to `before` at once, then starts one bar per ability towards `now`. The
// rating also starts at its old value; UpdateShowArrow changes it when the first bar completes a
// level.
void DialogPopAbilityEnhanceItem::UpdateSliderValue(const Player& now, const Player& before) {
  const std::array from = AbilitiesOf(before), to = AbilitiesOf(now);
  levelShown_.assign(kAbilityCount, 0);
  for (int i = 0; i < kAbilityCount; ++i) {
    levelShown_[i] = from[i].level;
    ShowRating(*text_ability2.at(i), from[i].level);
    // 100 is the highest level shown as a goal.
    ShowRating(*text_ability3.at(i), std::min(from[i].level + 1, 100));
    sliderOldExp.at(i)->SetValue(from[i].Progress());
    // A fill still running from an earlier call would overwrite the value set next.
    engine::KillTweens(sliderNewExp.at(i));
    sliderNewExp[i]->SetValue(from[i].Progress());
    SliderAnim(i, to[i].Progress(), to[i].level - from[i].level, false);
  }
  newAllAbility = GameCommonTool::GetPlayerBaseAbility(now);
  oldAllAbility = GameCommonTool::GetPlayerBaseAbility(before);
  ShowRating(*textAllAbility, oldAllAbility);
}

// Calls itself once per level through the end of each fill. From level 62 at 40 to level 64 at 25,
// steps is 2: the bar fills to 100 and restarts at 0 for level 63, does so again for 64, and then
// rises to 25. The old bar is hidden from the first restart on, because its mark belongs to a
// level already passed.
void DialogPopAbilityEnhanceItem::SliderAnim(int index, float target, int steps, bool hideOld) {
  if (hideOld) SetShown(sliderOldExp.at(index), false);
  const Ref<Slider> bar = sliderNewExp.at(index);
  // Also taken when the level has fallen: the bar then goes straight to its target. This last
  // stretch reports to OnWindowMessage, once per bar, so that the sound can end with the last of
  // them.
  if (steps <= 0) {
    return RefillExperienceBar(bar, target,
                               [this] { OnWindowMessage(WndMessaeID::停止球员经验增加音效, {}); });
  }
  FillExperienceBar(bar, 100, 1, [=, this] {
    bar->SetValue(0);
    SliderAnim(index, target, steps - 1, true);
    UpdateShowArrow(index);
  });
}

// Runs once for each level a bar completes, so levelShown_ climbs by one each time and must have
// been set by UpdateSliderValue first.
void DialogPopAbilityEnhanceItem::UpdateShowArrow(int index) {
  Text& reached = *text_ability2.at(index);
  Text& next = *text_ability3.at(index);
  // The level the bar has just filled, beside the next one, as the dialog shows them when opened.
  const int level = ++levelShown_.at(index);
  ShowLevelGained(*img_updateArrows.at(index), reached, next, level + 1);
  reached.SetText(std::to_string(level));
  PlayUiSound(ENUM_AUDIO_KEY::升级成功);
  // The text on display serves as the flag. If the rating goes from 70 to 71, the first level
  // gained by any ability shows 71 with its effects, and later ones find 71 there and stop here.
  // An unchanged rating stops here every time.
  if (textAllAbility->GetText() == std::to_string(newAllAbility)) return;
  goCharactorUpdate->SetActive(true);
  PlayUiSound(ENUM_AUDIO_KEY::角色升级);
  ShowRating(*textAllAbility, newAllAbility);
  SwellNewRating(*textAllAbility);
}

// Undoes what the previous run left behind: the arrows, the hidden old bars and the mark of a
// higher rating.
void DialogPopAbilityEnhanceItem::ResetAbilityShow() {
  for (int i = 0; i < kAbilityCount; ++i) {
    SetShown(img_updateArrows.at(i), false);
    SetShown(sliderOldExp.at(i), true);
  }
  goCharactorUpdate->SetActive(false);
}

// Besides messages from outside, the dialog calls this itself to start and end the sound of the
// filling bars.
WindowArg DialogPopAbilityEnhanceItem::OnWindowMessage(WndMessaeID messageID, const WindowArgs&) {
  if (messageID == WndMessaeID::播放球员经验增加音效) {
    i_countFinishExperience = 0;
    Start(SoundsManager::Instance().PlayDelay(ENUM_AUDIO_KEY::经验升级, true, GetObject(), 1, 1));
  } else if (messageID == WndMessaeID::停止球员经验增加音效) {
    const auto sound = GetObject().GetComponent<engine::AudioSource>();
    // Without a source there is nothing to stop, and the bar is not counted.
    if (!sound) return {};
    VormDebug::Log("i_countFinishExperience:{}", i_countFinishExperience);
    // The bars finish at different times, so the sound goes on until the tenth has reported.
    if (++i_countFinishExperience >= kAbilityCount) sound->Stop();
  }
  return {};
}

void DialogPopAbilityEnhanceItem::Train() {
  RequestPlayerTraining request(player_->playerid(), DrinksRecord());
  request.SetEngryNeed(ConstValue::Instance().playerTrainEngryNeed);
  // The reply is booked even if the dialog has closed meanwhile; only the drawing depends on it.
  request.doRequest([dialog = Ref(this)](const Player& trained) {
    TakeTraining(trained);
    if (dialog) dialog->ShowTraining();
  });
}

void DialogPopAbilityEnhanceItem::ShowTraining() {
  ResetAbilityShow();
  // This sets the counter to zero, so it has to come before the bars start and begin to report.
  OnWindowMessage(WndMessaeID::播放球员经验增加音效, {});
  UpdateSliderValue(*player_, *UserGlobalInfo::Instance().myPlayerOldDict.at(player_->playerid()));
  // The rest starts again in full, counted from the reply.
  StartCountdown(ConstValue::Instance().playerTrainingInterval);
}

void DialogPopAbilityEnhanceItem::StartCountdown(int seconds) {
  // The pending tick belongs to textTraining; left alive, it would run beside the new one and
  // count twice as fast.
  engine::KillTweens(textTraining);
  secondLeft = seconds;
  CountDown();
}

// Takes the second off before showing it: 90 appears at once as 01:29, and 1 as 00:00 for a second
// before the label returns. Minutes are not split into hours, so 7200 starts at 119:59.
void DialogPopAbilityEnhanceItem::CountDown() {
  if (secondLeft <= 0) return textTraining->SetKey("球员训练");
  --secondLeft;
  textTraining->SetText(fmt::format("{:02}:{:02}", secondLeft / 60, secondLeft % 60));
  engine::TweenDelay(textTraining, 1, [this] { CountDown(); });
}

void DialogPopAbilityEnhanceItem::TakeOffAll() {
  const auto done = [] { MessageBox::ShowMessageBox("操作成功"); };
  // With nothing to take off, success is reported without asking for any change.
  if (player_->list_boostequipment().empty()) return done();
  TakeOffBoosts(player_, oldInfo, done);
  uIShowPlayerInfo->ReloadEquipment();
}

// Field i goes to setter i of kEditable. InitWindow fills the same fields from AbilitiesOf, so the
// three orders have to agree, with the height last.
void DialogPopAbilityEnhanceItem::UploadAbilities() {
  Player edited;
  edited.set_playerid(player_->playerid());
  for (size_t i = 0; i < kEditable.size(); ++i) {
    const std::optional<int> value = engine::ParseNumber<int>(inputAbility.at(i)->GetText());
    // One field that is not a number cancels the whole upload.
    if (!value) return;
    (edited.*kEditable[i])(*value);
  }
  RequestChangePlayerAbility(edited).doRequest([dialog = Ref(this)](const Player& reply) {
    UserGlobalInfo::Instance().updatePlayerAbility(reply);
    if (dialog) dialog->ShowEditedAbilities();
  });
}

// Draws from player_, after the reply has gone into the profile.
void DialogPopAbilityEnhanceItem::ShowEditedAbilities() {
  const EquipmentList worn = ShopDatas::GetEquipments(*player_, true);
  uIShowPlayerInfo->UpdateSliderValue(player_, worn);
  const std::array abilities = AbilitiesOf(*player_);
  for (int i = 0; i < kAbilityCount; ++i) {
    int total = abilities[i].level;
    for (const protobuf::Equipment& item : worn) {
      // Boost types count from 1, abilities from 0: type 1 raises abilities[0].
      if (item.boosttype() == i + 1) total += item.boostvalue();
    }
    // The fill runs from 0 to 1, so a level of 95 with a boost of 12 gives 107 and a full bar.
    // Boosts count here only, not in the experience below.
    engine::TweenFill(slider_ability.at(i), Clamp01(static_cast<float>(total) / 100), 0.5f)
        .SetDelay(0.5f);
    FillExperienceBar(slider_ability_exp.at(i), abilities[i].Progress(), 1, {});
  }
}

}  // namespace soccer
