/*
 * Shows the home ground's present level beside the next one and buys the upgrade with gold.
 * ShowLevels works out both levels from the profile and fills either the two panels or, at the
 * top, the final one. Upgrade relies on the nextLevel that ShowLevels left behind. Its reply
 * writes the new level to the profile before Celebrate calls ShowLevels again, or the old level
 * would be shown once more.
 */
#include "ui/team/dialogs/home_ground_dialog.h"

#include "foundation/analytics.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "net/servercalls/player_calls.h"
#include "ui/toolkit/tips.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

// Taking the number of rows as the highest level requires levels numbered from 1 without gaps:
// five rows mean levels 1 to 5.
int TopLevel() { return static_cast<int>(ShopDatas::DictMainCourtPack().size()); }

void ShowGround(Object& panel, Image& picture, int level) {
  constexpr int kGrandestGround = 2;
  const MainCourtPack& row = ShopDatas::DictMainCourtPack().at(level);
  // Hidden labels are searched too, so the text is found whether or not the panel is active.
  panel.GetComponentInChildren<Text>(Hidden::kInclude)
      ->SetText(Localization::Format("主场升级说明", level, row.expAddition, row.silverAddition));
  // Levels 1, 2 and 3 use icons 0, 1 and 2, and higher levels keep icon 2.
  picture.sprite = Sprite::Named(fmt::format("GroundIcon{}", std::min(level - 1, kGrandestGround)));
}

}  // namespace

ENGINE_COMPONENT(DialogPopUpdatePitchItem);

Ref<DialogPopUpdatePitchItem> DialogPopUpdatePitchItem::Show(Vec3 from) {
  return Open<DialogPopUpdatePitchItem>("NotToBundle/UI/Pop/PopUpdatePitch", from);
}

void DialogPopUpdatePitchItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, btnUpgrade, goCurr, goNext, goFinal, imgLeft, imgRight, imgFinal,
                textGoldNeed, textAbilityRequire, particleSystem);
}

void DialogPopUpdatePitchItem::OnStart() {
  btnUpgrade->on_click.Add(this, &DialogPopUpdatePitchItem::Upgrade);
  ShowLevels();
}

void DialogPopUpdatePitchItem::OnSelect() { DefaultSelect(btnUpgrade); }

void DialogPopUpdatePitchItem::ShowLevels() {
  // A level of 0 in the profile counts as 1, and one beyond the table as the top, so the lookups
  // below always find a row.
  currLevel = Clamp(UserGlobalInfo::Instance().mainCourtLevel, 1, TopLevel());
  // At the top both levels are equal, which keeps nextLevel inside the table.
  nextLevel = std::min(currLevel + 1, TopLevel());
  VormDebug::Log("currLevel:{} nextLevel:{}", currLevel, nextLevel);
  const bool top = currLevel == TopLevel();
  goFinal->SetActive(top);
  goCurr->SetActive(!top);
  goNext->SetActive(!top);
  SetShown(textAbilityRequire, !top);
  SetShown(btnUpgrade, !top);
  // The remaining widgets are hidden at the top level, so they are not filled.
  if (top) return ShowGround(*goFinal, *imgFinal, currLevel);

  ShowGround(*goCurr, *imgLeft, currLevel);
  ShowGround(*goNext, *imgRight, nextLevel);
  const MainCourtPack& next = ShopDatas::DictMainCourtPack().at(nextLevel);
  textGoldNeed->SetText(fmt::format("X{}", next.coinsRequire));
  textAbilityRequire->SetText(Localization::Format("总评要求", next.teamAbilityRequire));
}

void DialogPopUpdatePitchItem::Upgrade() {
  GA_Manager::Event("BuyCourt");
  const MainCourtPack& next = ShopDatas::DictMainCourtPack().at(nextLevel);
  RequestUpgradeMainCourt request;
  // Both requirements come from the row of the level being bought, the same one whose price and
  // rating the dialog shows.
  request.SetCoinsNeed(protobuf::GOLDCOIN, next.coinsRequire);
  request.SetTeamAbilityNeed(next.teamAbilityRequire);
  // The profile is updated even if the dialog has closed; only the celebration needs it open.
  request.doRequest([dialog = Ref(this)](const protobuf::PlayerInfoProtoc& reply) {
    UserGlobalInfo::Instance().SetGoldCoin(reply.goldcoins(), Enum_CoinsOp::EVALUATE);
    UserGlobalInfo::Instance().SetMainCourtLevel(reply.courtlevel());
    if (dialog) dialog->Celebrate();
  });
}

void DialogPopUpdatePitchItem::Celebrate() {
  constexpr float kBurstSeconds = 0.9f;
  const Ref<CanvasGroup> sparks = particleSystem->GetComponent<CanvasGroup>();
  particleSystem->SetActive(true);
  // An earlier burst ends at full scale and fully transparent, so both are reset here, or a second
  // upgrade would show nothing.
  particleSystem->SetLocalScale(kZero);
  sparks->alpha = 1;
  engine::TweenScale(particleSystem, kOne, kBurstSeconds);
  engine::TweenAlpha(sparks, 0, kBurstSeconds).SetEase(Ease::kInBack);

  Tips::ShowTips(Localization::GetText("升级成功"), kZero, Tips::MOVETYPE::MOVE_TO_UP, 2)
      ->SetColor(ThemeColor("good"));
  PlayUiSound(ENUM_AUDIO_KEY::升级成功);
  ShowLevels();
}

}  // namespace soccer
