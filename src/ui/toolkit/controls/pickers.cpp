/*
 * Fills the items of the carousels and fades them as they turn. Each picker overrides InitItem to
 * read its own kind of datum and write it into the item's text, image or badge; the datum must be
 * of the kind that the picker reads. OnCallBackScale passes the middle item's scale, plus a fixed
 * lift, to FadeItems, which treats the side items by their own scale.
 */
#include "ui/toolkit/controls/pickers.h"

#include "foundation/game_preferences.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "net/protobuf/team.h"
#include "proto/team.pb.h"
#include "ui/toolkit/ui.h"
#include "ui/toolkit/widgets/team_widgets.h"

namespace soccer {
namespace {

constexpr float kSideGrey = 0.7f;
// Teams with a userId up to this one are never shown as locked.
constexpr int kLastOpenTeam = 10;

std::string WordsOf(const WindowArg& datum) {
  return datum.IsNumber() ? std::to_string(datum.As<int64_t>()) : datum.As<std::string>();
}

template <class T>
T& PartOf(Object& item) {
  // The item's template must hold a T, hidden or not, because the result is used without a test.
  return *item.GetComponentInChildren<T>(Hidden::kInclude);
}

// The whole item fades, whatever it is made of.
void Fade(Object& item, float alpha) {
  // The clamp matters: callers add a lift to a scale, so 0.9 + 0.5 arrives here as 1.4 and becomes
  // 1.
  item.GetOrAddComponent<CanvasGroup>()->alpha = Clamp01(alpha);
}

void Shade(Object& item, float grey) {
  if (const auto text = item.GetComponentInChildren<Text>(Hidden::kInclude))
    text->color = {grey, grey, grey};
}

void FadeItems(SelectPickBase& picker, float middle_alpha) {
  for (const Ref<Object>& side : {picker.go_LeftItem, picker.go_RightItem}) {
    // A side item at scale 0.8 with a rate of 0.5 gets an alpha of 0.4.
    Fade(*side, side->LocalScale().x * picker.f_alphaRate);
    Shade(*side, kSideGrey);
  }
  Fade(*picker.go_SampleItem, middle_alpha);
  Shade(*picker.go_SampleItem, 1);
}

}  // namespace

ENGINE_COMPONENT(OtherTextChoiceBase);
ENGINE_COMPONENT(OtherMumChoice);
ENGINE_COMPONENT(OtherPlayerChoiceBase);
ENGINE_COMPONENT(OtherEquipItemChoice);
ENGINE_COMPONENT(OtherMyShopItemChoice);
ENGINE_COMPONENT(OtherTeamIconChoice);
ENGINE_COMPONENT(OtherTeamIconFrameChoice);
ENGINE_COMPONENT(OtherLanguageChoice);
ENGINE_COMPONENT(OtherSceneChoice);
ENGINE_COMPONENT(OtherTeamChoice);

void OtherTextChoiceBase::InitItem(Object& go, const WindowArg& itemData) {
  PartOf<Text>(go).SetKey(WordsOf(itemData));
}

void OtherTextChoiceBase::OnCallBackScale(float centerScallRate) {
  // The middle item is fully opaque from a scale of 0.8 upwards.
  FadeItems(*this, centerScallRate + 0.2f);
}

void OtherMumChoice::InitItem(Object& go, const WindowArg& itemData) {
  // Shown literally, where the base class would use the same words as a key.
  PartOf<Text>(go).SetLiteral(WordsOf(itemData));
}

void OtherPlayerChoiceBase::InitItem(Object& go, const WindowArg& itemData) {
  PartOf<Text>(go).SetText(
      fmt::format("{} {}", Localization::GetText("球员"), itemData.As<SharedPlayer>()->playerid()));
}

void OtherEquipItemChoice::InitItem(Object& go, const WindowArg& itemData) {
  const auto choice = itemData.As<EquipItemForChoiceData>();
  Text& text = PartOf<Text>(go);
  // A position has a key of its own for each id, such as 位置3 for id 3. Other items share one word
  // and are numbered from 1, so id 0 shows as 1.
  if (choice.itemNameKey == "位置") return text.SetKey(fmt::format("位置{}", choice.id));
  text.SetText(fmt::format("{} {}", Localization::GetText(choice.itemNameKey), choice.id + 1));
}

void OtherMyShopItemChoice::InitItem(Object& go, const WindowArg& itemData) {
  PartOf<Text>(go).SetKey(itemData.As<MyShopItem>().typeTitleKey);
}

void OtherTeamIconChoice::InitItem(Object& go, const WindowArg& itemData) {
  PartOf<Image>(go).sprite = Sprite::Named("TeamIconLogo" + WordsOf(itemData));
}

void OtherTeamIconChoice::OnCallBackScale(float centerScallRate) {
  // The larger lift makes the middle picture opaque from a scale of 0.5.
  FadeItems(*this, centerScallRate + 0.5f);
}

void OtherTeamIconFrameChoice::InitItem(Object& go, const WindowArg& itemData) {
  PartOf<Image>(go).sprite = Sprite::Named("TeamIconFrame" + WordsOf(itemData));
}

void OtherLanguageChoice::InitItem(Object& go, const WindowArg& itemData) {
  PartOf<Image>(go).sprite = Sprite::Named("LAN_" + WordsOf(itemData));
}

void OtherSceneChoice::InitItem(Object& go, const WindowArg& itemData) {
  const int id = itemData.As<int>();
  // The view may sit on any part of the item, even a hidden one, and each view found is filled.
  // Init takes whether the stadium is locked, hence the negation.
  for (const Ref<Object>& part : go.Tree(Hidden::kInclude)) {
    if (auto* view = part->FindComponent<StadiumView>())
      view->Init(id, !UserGlobalInfo::Instance().checkSceneUnlock(id));
  }
}

void OtherTeamChoice::InitItem(Object& go, const WindowArg& itemData) {
  const auto team = itemData.As<Shared<UserTeamInfo>>();
  const bool broadcaster = GamePreferences::Instance().isKorvel;
  PartOf<ElementTeamIconTripleItem>(go).setImages(team->icon, team->iconFrame);
  // A checkpoint of 11 leaves team 12 locked, and one of 12 opens it. A broadcaster sees no locks
  // at all.
  SetShown(go.Find("TeamIconTriple/ImageLock"),
           !broadcaster && team->userId > kLastOpenTeam &&
               UserGlobalInfo::Instance().careerCheckpoint < team->userId);
  // A name that was translated on an earlier turn is no key any more.
  if (broadcaster && Localization::CheckHaveText(team->name))
    team->name = Localization::GetText(team->name);
  // The name is final text by now, so it is not looked up as a key.
  PartOf<Text>(go).SetLiteral(team->name);
}

}  // namespace soccer
