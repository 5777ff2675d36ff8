/*
 * Draws the match's prop buttons and the bubble that explains them. A prop button shares its
 * ability record with the launchers: the record's stock and unfreeze time decide whether the
 * button is ready, and `OnUpdate` draws the cool-down from them. A launch calls
 * `PlayAnimReduceOneItem`, which sets the next unfreeze time; once match time has passed it, the
 * button becomes ready again.
 */
#include "ui/match/controls/control_widgets.h"

#include "gamedata/match_datas.h"
#include "match/match_manager.h"
#include "proto/props.pb.h"
#include "ui/toolkit/controls/key_icons.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

Sprite PictureOf(protobuf::ENUM_ATTACK_PROP_TYPE type) {
  constexpr const char* kNames[] = {"Shield", "Banana", "Thunder", "Poison", "IceDoor"};
  // The names are indexed by distance from `SHIELD`, so their order must follow the enum: `SHIELD`
  // itself gives "PropAttack_Shield". A type outside the range gets no picture.
  if (type < protobuf::SHIELD || type > protobuf::ICE_DOOR) return nullptr;
  return Sprite::Named(fmt::format("PropAttack_{}", kNames[type - protobuf::SHIELD]));
}

float MatchTime() {
  const Ref<MatchManager> match = MatchManager::Existing();
  return match ? match->Now() : 0;
}

}  // namespace

ENGINE_COMPONENT(ButtonForPropAttack);
ENGINE_COMPONENT(OtherRootTutorialMatch);

void ButtonForPropAttack::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, joystickButton, image_Prop1, image_PropBG, text_propAmount,
                text_freezCountDown, go_rootEffect, ts_rootCount, go_unable);
}

void ButtonForPropAttack::InitPropButton(int buttonID, const Ability& ability) {
  i_buttonID = buttonID;
  m_propAbility = ability;
  image_Prop1->sprite = image_PropBG->sprite = PictureOf(ability->proptype());
  text_propAmount->SetText(std::to_string(ability->propammount()));
  ShowReady(ability->propammount() > 0);
  SetShown(joystickButton,
           IsDesktopEdition() && MatchDatas::Instance().matchType != protobuf::GameReplay);
}

void ButtonForPropAttack::RefreshPropButton(const Ability& ability) {
  m_propAbility = ability;
  text_propAmount->SetText(std::to_string(ability->propammount()));
  ShowReady(ability->propammount() > 0 && MatchTime() > ability->f_lastunfreeztime());
}

void ButtonForPropAttack::RefreshKeyImage() { joystickButton->InitButtonImg(); }

void ButtonForPropAttack::ShowReady(bool isReady) {
  isButtonEnable = isReady;
  image_Prop1->fill_amount = isReady ? 1 : 0;
  text_freezCountDown->SetText("");
}

void ButtonForPropAttack::PlayAnimReduceOneItem() {
  constexpr float kBounceSeconds = 0.3f;
  PlayEffect();
  // The count swells to double size and returns. The lambda holds the counter, not the button, so
  // the second half needs nothing from `this`.
  engine::TweenScale(ts_rootCount, Vec3(2), kBounceSeconds)
      .SetEase(Ease::kInOutBounce)
      .OnComplete([counter = ts_rootCount] { engine::TweenScale(counter, kOne, kBounceSeconds); });
  ShowReady(false);
  text_propAmount->SetText(std::to_string(m_propAbility->propammount()));
  // With the stock used up no cool-down starts, and `OnUpdate` leaves the button disabled until a
  // refresh brings more.
  if (m_propAbility->propammount() > 0) {
    m_propAbility->set_f_lastunfreeztime(MatchTime() + m_propAbility->f_freeztime());
  }
}

void ButtonForPropAttack::PlayEffect() {
  constexpr float kSeconds = 0.45f;
  go_rootEffect->SetAlpha(1);
  go_rootEffect->GetObject().SetLocalScale(kOne);
  engine::TweenAlpha(go_rootEffect, 0, kSeconds);
  engine::TweenScale(go_rootEffect->GetObject(), Vec3(1.6f), kSeconds);
}

void ButtonForPropAttack::OnUpdate() {
  if (isButtonEnable || !m_propAbility || m_propAbility->propammount() <= 0) return;
  const float left = m_propAbility->f_lastunfreeztime() - MatchTime();
  if (left < 0) {
    ShowReady(true);
    PlayUiSound(ENUM_AUDIO_KEY::PropButton_Enable);
    return PlayEffect();
  }
  text_freezCountDown->SetText(std::to_string(RoundToInt(left)));
  // The picture fills as time passes. After a launch at 100 with a freeze of 8, the record says
  // 108; at 106, `left` is 2, the text "2" and the fill 1 - 2/8 = 0.75.
  image_Prop1->fill_amount = 1 - left / m_propAbility->f_freeztime();
}

void OtherRootTutorialMatch::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, root_buttonInfos, rectInfo, textContent);
}

void OtherRootTutorialMatch::ShowInfo(const std::string& keyText, int buttonId) {
  GetObject().SetActive(true);
  rectInfo->SetActive(true);
  textContent->SetKey(keyText);
  // The one bubble moves from button to button, keeping its local offset under the new parent.
  // `at` throws for an id with no entry.
  rectInfo->SetParent(root_buttonInfos.at(buttonId), Keep::kLocal);
}

void OtherRootTutorialMatch::HideInfo() { rectInfo->SetActive(false); }

}  // namespace soccer
