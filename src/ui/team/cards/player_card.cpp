// What a player card says: texts, bars and the ability hexagon.

#include "ui/team/cards/player_card.h"

#include "engine/canvas/layouts.h"
#include "gamedata/const_value.h"
#include "gamedata/ratings.h"
#include "gamedata/shop_datas.h"
#include "ui/match/poly_line.h"
#include "ui/toolkit/controls/gestures.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

using Card = MainViewUIShowPlayerInfo::Card;

constexpr float kBarSeconds = 0.5f;
constexpr float kPipSpacing = 16;

// Speed, shooting, passing, strength, jumping and keeping, each from 0 to 100. The outline caps
// both abilities of a pair before their mean; the versus card's words cap only the mean.
std::array<int, 6> HexagonValues(const protobuf::SOCCER_PLAERR_INFO& player, bool capEach = true) {
  const auto capped = [](int value) { return Clamp(value, 0, 100); };
  // The added one rounds a half up. For 120 and 61, capping each gives (100 + 61 + 1) / 2 = 81,
  // and capping only the mean gives (120 + 61 + 1) / 2 = 91.
  const auto mean = [&](int a, int b) {
    return capEach ? (capped(a) + capped(b) + 1) / 2 : capped((a + b + 1) / 2);
  };
  return {mean(player.basevelocity(), player.basedribblevelocity()),
          mean(player.baseshotpower(), player.baseshotaccuracy()),
          capped(player.basepassaccuracy()),
          capped(player.baseresisthitting()),
          capped(player.basejumppower()),
          capped(player.basegk())};
}

// A card's face is drawn for one size, and scaled to whatever room the card is given.
class FittedFace : public Component {
 public:
  void Fit() {
    // The smaller ratio keeps the whole face inside its parent without distorting it: a face of
    // 120 by 144 in a room of 240 by 216 has the ratios 2 and 1.5, and is scaled by 1.5.
    const Vec2 ratio = RectOf(GetObject().Parent())->Size() / RectOf(GetObject())->Size();
    const Vec3 scale = kOne * std::min(ratio.x, ratio.y);
    // A parent with no width or height yet would shrink the face to nothing, so the old scale
    // stays until there is room. An unchanged scale is not written again.
    if (scale.x > 0 && scale != GetObject().LocalScale()) GetObject().SetLocalScale(scale);
  }

  // Init fits the face once; this repeats it each frame, for a parent that is resized later.
  void OnLateUpdate() override { Fit(); }
};

}  // namespace

ENGINE_COMPONENT(FittedFace);
ENGINE_COMPONENT(MainViewUIShowPlayerInfo);

// Each step hands `build` an action that starts the next one, so a card that never calls its
// action stops the chain. For 0 to 3 it builds 0, 1 and 2, and the third action finds first == end
// and calls `done`. An empty range calls `done` at once. The owner is tested again at every step,
// and `done` is not called once it is gone.
void BuildCardsInTurn(Owner owner, int first, int end, Action<int, Action<>> build, Action<> done) {
  if (!owner.Alive()) return;
  if (first >= end) return Call(done);
  build(first, [=] { BuildCardsInTurn(owner, first + 1, end, build, done); });
}

std::string ShownPlayerName(const std::string& nickname) {
  return Literal(Localization::CheckHaveText(nickname) ? Localization::GetText(nickname)
                                                       : nickname);
}

void ShowPosition(Text& text, protobuf::Enum_PLAYER_POSITION position) {
  text.SetKey(fmt::format("位置{}", static_cast<int>(position)));
  text.color = ConstValue::Instance().colorPos.at(position);
}

void ShowRating(Text& text, int rating) {
  text.SetText(std::to_string(rating));
  text.color = GameCommonTool::GetAbilityColor(rating);
}

void DrawAbilityOutline(Ref<Object> root, std::vector<Vec3> path, Ref<Image> look, Color color) {
  // The old outline goes at once, so that the new one takes its place as the first child and the
  // next redraw finds it there.
  if (root->ChildCount() > 0) DestroyNow(root->Child(0));
  const Ref<Object> outline = Object::Create("BaseAbilityImage", root);
  outline->SetLayer(root->Layer());
  RectOf(outline)->SetSize(Vec2(0));
  const auto line = outline->AddComponent<NewPolyLine::Polyline>();
  line->SetSprite(look->sprite);
  line->color = color;
  line->thickness = 3;
  // Counts the stretches between points: the closed hexagon has seven points and six stretches. It
  // must be set before `path` is moved away on the next line.
  line->total = static_cast<int>(path.size()) - 1;
  line->path = std::move(path);
}

void MainViewUIShowPlayerInfo::DescribeFields(FieldList& fields) {
  ElementElementBaseForSteamItem::DescribeFields(fields);
  ENGINE_FIELDS(fields, playerName, textAllAbility, text_ability, text_ability2, slider_ability_exp,
                f_scalePlayerModel);
  // No variant of the card has all of these.
  ENGINE_OPTIONAL_FIELDS(
      fields, button_Click, text_posName, textNumber, text_LevelDes, imagePosition, isTransfer,
      infoDetail, infoDetail2, imageWait, go_buttonInfo, image_Player, ts_PlayerPos,
      textBoostAbility, textAllPotential, imageAllAbility, imageBlueBG, go_rootBGImage,
      go_rootAbilityImage, rtBaseAbilityImageRoot, rtBoostAbilityImageRoot, imgStamina,
      go_rootPhysics, samplePhysical, textPhysicalCountDown, go_groupPrice, price, imgCoins);
}

void MainViewUIShowPlayerInfo::OnEnable() {
  // The rating is 0 until ShowRatings has run, so a card that is enabled before it is filled does
  // not animate. One that is hidden and shown again replays its bar.
  if (allAbility != 0) GrowRatingBar(0.5f);
}

Card MainViewUIShowPlayerInfo::CreateVSPlayInfo(SharedPlayer playerInfo) {
  // The card is spawned without a parent and Init is not run, so its place and size are left to
  // the caller.
  const Card card = engine::Spawn("NotToBundle/UI/Elements/UIVSPlayerInfo")
                        ->GetComponent<MainViewUIShowPlayerInfo>();
  card->UpdateAbilityImage(std::move(playerInfo));
  return card;
}

void MainViewUIShowPlayerInfo::Init(bool showModel, Ref<Object> tsParent) {
  isShowPlayerModel = showModel;
  m_rtTransform = RectOf(GetObject());
  GetObject().SetParent(tsParent, Keep::kLocal);
  GetObject().SetLocalScale(kOne);
  m_rtTransform->Fill();
  // A layout parent sets the card's size only when it is laid out. That has to happen before the
  // fit below, which reads the size.
  if (tsParent->FindComponent<engine::Layout>()) engine::LayOutNow(*tsParent);
  if (const auto face = GetObject().GetComponentInChildren<FittedFace>()) face->Fit();
  SetShown(image_Player, !showModel);
  SetShown(ts_PlayerPos, showModel);
  SetShown(go_buttonInfo, false);
}

void MainViewUIShowPlayerInfo::UpdateSliderValue(SharedPlayer playerInfo,
                                                 const Equipments& listallEquip) {
  // The record is stored first, because the helpers below read it from the field and take no
  // player of their own.
  PlayerInfo = std::move(playerInfo);
  ShowPositionNameAndTalent();
  const int number = PlayerInfo->playernumber();
  // The number -1 stands for none and leaves the text empty; 10 shows as NO.10.
  textNumber->SetText(number == -1 ? "" : fmt::format("NO.{}", number));
  ReloadPlayerStamina();
  ShowRatings(listallEquip);
  RebuildPips();
  DrawHexagon();
}

void MainViewUIShowPlayerInfo::UpdateAbilityImage(SharedPlayer playerInfo) {
  // In the order of HexagonValues, since value and key are paired by index. `text_ability2` needs
  // at least six entries, or `at` throws.
  constexpr std::array kKeys{"速度综合", "射门综合", "传球精度", "抗击打", "弹跳", "守门"};
  PlayerInfo = std::move(playerInfo);
  const std::array values = HexagonValues(*PlayerInfo, false);
  for (size_t i = 0; i < values.size(); ++i)
    text_ability2.at(i)->SetText(Localization::Format(kKeys[i], values[i]));
  ShowPositionNameAndTalent();
  ReloadPlayerNumber();
  ShowRatings(ShopDatas::GetBoostEquipments(PlayerInfo->list_boostequipment()));
  DrawHexagon();
}

void MainViewUIShowPlayerInfo::ShowPositionNameAndTalent() {
  if (text_posName) ShowPosition(*text_posName, PlayerInfo->position());
  if (imagePosition)
    imagePosition->color = ConstValue::Instance().colorPos.at(PlayerInfo->position());
  UpdatePlayerName(PlayerInfo->nickname());
  if (textAllPotential) SetTextTalentAbility(PlayerInfo->talent());
  if (!text_LevelDes) return;
  const std::string grade = GameCommonTool::GetPlayerLevelKey(*PlayerInfo);
  // Players without a grade have an empty key, which must clear the text that an earlier player
  // may have left.
  text_LevelDes->SetText(grade.empty() ? "" : Localization::GetText(grade));
}

void MainViewUIShowPlayerInfo::ShowRatings(const Equipments& boosts) {
  // Both ratings are kept in fields. GrowRatingBar reads `allAbility`, so it has to come after
  // this, and OnEnable uses it again later.
  allAbility = GameCommonTool::GetPlayerBaseAbility(*PlayerInfo);
  boostAbility = GameCommonTool::GetPlayerBoostAbility(*PlayerInfo, boosts);
  SetTextAbility(allAbility);
  if (textBoostAbility)
    textBoostAbility->SetText(boostAbility > 0 ? fmt::format("+ {}", boostAbility) : "");
  GrowRatingBar(1);
}

void MainViewUIShowPlayerInfo::GrowRatingBar(float delay) {
  if (!imageAllAbility) return;
  // Stops a bar that is still growing and empties it, so that overlapping calls restart one
  // animation. A rating of 85 then grows from 0 to a fill of 0.85 in half a second, once the delay
  // is over.
  ReloadPlayerAbility(0);
  engine::TweenFill(imageAllAbility, static_cast<float>(allAbility) / 100, kBarSeconds)
      .SetDelay(delay);
}

void MainViewUIShowPlayerInfo::ReloadPlayerAbility(int ability) {
  // A running tween would overwrite the new fill on its next step. The image must exist here;
  // GrowRatingBar tests for it before calling.
  engine::KillTweens(imageAllAbility);
  imageAllAbility->fill_amount = static_cast<float>(ability) / 100;
}

void MainViewUIShowPlayerInfo::RebuildPips() {
  // The record may be a stranger's.
  constexpr int kMostPips = 20;
  // A card can be filled more than once, so the old pips go first. Clearing the list as well keeps
  // UpdatePhysicalShow from touching destroyed toggles.
  for (const Ref<Toggle>& pip : togglePhyscial) DestroyNow(pip->GetObject());
  togglePhyscial.clear();
  Object& sample = samplePhysical->GetObject();
  // The sample is only copied and is not in the list. A maximum of 25 makes 20 pips, and zero
  // makes none. The third pip stands 2 * 16 = 32 units to the right of the sample.
  for (int i = 0; i < std::min(PlayerInfo->maxphysical(), kMostPips); ++i) {
    const Ref<Object> pip = Instantiate(sample, sample.Parent());
    pip->SetActive(true);
    pip->SetLocalPosition(sample.LocalPosition() + kRight * (kPipSpacing * static_cast<float>(i)));
    togglePhyscial.push_back(pip->GetComponent<Toggle>());
  }
  UpdatePhysicalShow();
}

void MainViewUIShowPlayerInfo::UpdatePhysicalShow() {
  int left = PlayerInfo->restphysical();
  // With 3 left of 5, the pips see 3, 2, 1, 0 and -1, so the first three are on and the last two
  // off.
  for (const Ref<Toggle>& pip : togglePhyscial) pip->SetOn(left-- > 0);
  if (PlayerInfo->restphysical() >= PlayerInfo->maxphysical())
    SetShown(textPhysicalCountDown, false);
}

void MainViewUIShowPlayerInfo::DrawHexagon() {
  // Clockwise from the left, a unit a point.
  std::vector<Vec3> path;
  for (const int value : HexagonValues(*PlayerInfo)) {
    // The number of points so far serves as the index: point 0 lies at 180 degrees, point 1 at 120
    // and point 3 at 0. A speed of 80 thus becomes (-80, 0).
    const float angle = kPi - static_cast<float>(path.size()) * kPi / 3;
    path.push_back(Vec3(std::cos(angle), std::sin(angle), 0) * static_cast<float>(value));
  }
  // The first point is repeated to close the outline, which would otherwise lack its sixth side.
  path.push_back(path.front());
  DrawAbilityOutline(rtBaseAbilityImageRoot, std::move(path), imageBlueBG, ThemeColor("accent"));
  // Only the base outline is drawn, so whatever the boost root still holds is removed.
  engine::DestroyChildrenNow(rtBoostAbilityImageRoot);
}

void MainViewUIShowPlayerInfo::SetIsShowButtonInfo(bool isShow) {
  isShowButtonInfo = isShow;
  // The handler reads the field when the card is selected, not when it is registered, so the
  // latest value passed here decides.
  AddSelectEvent(Bound(this, [this] { SetShown(go_buttonInfo, isShowButtonInfo); }));
  AddDeSelectEvent(Bound(this, [this] { SetShown(go_buttonInfo, false); }));
}

void MainViewUIShowPlayerInfo::SetNameAlignCenter() {
  playerName->style.align = engine::Align::kCenter;
}

void MainViewUIShowPlayerInfo::SetShowNumber(bool show) { SetShown(textNumber, show); }

Card MainViewUIShowPlayerInfo::SetBG(Vec2, Color color) {
  // Colours an image on the card's root and adds one if there is none. The size has no effect.
  GetObject().GetOrAddComponent<Image>()->color = color;
  return this;
}

Card MainViewUIShowPlayerInfo::SetIsShowAbilityImage(bool isShow) {
  SetShown(go_rootBGImage, isShow);
  if (go_rootBGImage) RectOf(go_rootBGImage)->SetOffsets(Vec2(0), Vec2(0));
  SetShown(go_rootAbilityImage, isShow);
  return this;
}

Card MainViewUIShowPlayerInfo::SetShowInfoDetail(bool show) {
  SetShown(infoDetail, show);
  return this;
}

Card MainViewUIShowPlayerInfo::SetShowInfoDetail2(bool show) {
  SetShown(infoDetail2, show);
  return this;
}

Card MainViewUIShowPlayerInfo::SetIsShowPhysics(bool isShow) {
  SetShown(go_rootPhysics, isShow);
  return this;
}

Card MainViewUIShowPlayerInfo::SetEnableButton(bool isEnableButton) {
  SetShown(button_Click, isEnableButton);
  return this;
}

void MainViewUIShowPlayerInfo::SetGoldPrice(int amount) { ShowPrice("goldCoinIcon", amount); }
void MainViewUIShowPlayerInfo::SetSilverPrice(int amount) { ShowPrice("silverCoinIcon", amount); }

void MainViewUIShowPlayerInfo::ShowPrice(const char* coin, int amount) {
  imgCoins->sprite = Sprite::Named(coin);
  price->SetText(fmt::format("X{}", amount));
}

void MainViewUIShowPlayerInfo::SetTextAbility(int ability) { ShowRating(*textAllAbility, ability); }
void MainViewUIShowPlayerInfo::SetTextTalentAbility(int ability) {
  ShowRating(*textAllPotential, ability);
}
void MainViewUIShowPlayerInfo::UpdatePlayerName(const std::string& name) {
  playerName->SetText(ShownPlayerName(name));
}
void MainViewUIShowPlayerInfo::UpdatePlayerNumber(const std::string& number) {
  textNumber->SetLiteral("No." + number);
}
void MainViewUIShowPlayerInfo::ReloadPlayerNumber() {
  UpdatePlayerNumber(std::to_string(PlayerInfo->playernumber()));
}

void MainViewUIShowPlayerInfo::ReloadPlayerStamina() {
  // The cast comes before the division, so that the fill keeps its fraction.
  imgStamina->fill_amount =
      static_cast<float>(PlayerInfo->stamina()) / ConstValue::Instance().maxStamina;
}

void MainViewUIShowPlayerInfo::gameEndShow() {
  // What is switched here is found by its place in the hierarchy: the parent of the ability image,
  // and the grandparent of the first experience bar. Moving either in the prefab changes what is
  // hidden or shown.
  if (go_rootAbilityImage) go_rootAbilityImage->Parent()->SetActive(false);
  SetIsShowPhysics(false);
  if (!slider_ability_exp.empty())
    slider_ability_exp.front()->GetObject().Parent()->Parent()->SetActive(true);
}

void MainViewUIShowPlayerInfo::HideTextAllAbility() {
  // Hides the parent, so whatever stands beside the rating goes with it.
  textAllAbility->GetObject().Parent()->SetActive(false);
}

void MainViewUIShowPlayerInfo::CloseDragRotate() {
  // Hidden objects are searched too, or a model that is not shown yet would still turn by dragging
  // later.
  for (const auto& spin :
       GetObject().GetComponentsInChildren<OtherDragRotateCharacter>(Hidden::kInclude))
    engine::RemoveComponentNow(spin);
}

void MainViewUIShowPlayerInfo::ShowPlayerSwapWaitAnim() {
  // Ends an earlier spin first, so that two calls do not leave two endless tweens on one image.
  // Each relative loop adds a full turn in a second, at an even speed.
  StopPlayerSwapWaitAnim();
  imageWait->SetActive(true);
  engine::TweenLocalRotation(imageWait, {0, 0, -360}, 1)
      .Relative()
      .SetEase(Ease::kLinear)
      .SetLoops(-1);
}

void MainViewUIShowPlayerInfo::StopPlayerSwapWaitAnim() {
  engine::KillTweens(imageWait);
  imageWait->SetActive(false);
}

}  // namespace soccer
