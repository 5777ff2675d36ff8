/*
 * Fills team badges, swings the animated badge, lights the stars of a rating, and turns a click on
 * a user's entry into a dialog about that user's team. The click runs from the handler that
 * `ActiveButtonEvent` adds, through the `fetch_user` hook, to `ShowUser` and on to `ShowTeamOf`,
 * which packs the summary and opens the panel. The `OtherTeamBaseInfo` on the same object gives
 * the user id at the click and the team name when the answer comes, so it has to stay there
 * between the two.
 */
#include "ui/toolkit/widgets/team_widgets.h"

#include "gamedata/ratings.h"
#include "proto/profile.pb.h"
#include "ui/toolkit/toolkit_hooks.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

// Without a sprite the layer keeps its old one and turns transparent; a sprite found later makes
// it white again, so a badge can be reused.
void ShowLayer(Image& layer, const Sprite& sprite) {
  if (sprite) layer.sprite = sprite;
  layer.color = sprite ? engine::colors::kWhite : engine::colors::kClear;
}

}  // namespace

ENGINE_COMPONENT(ElementTeamIconTripleItem);
ENGINE_COMPONENT(ElementTeamIconMainMenuAnimItem);
ENGINE_COMPONENT(ElementTeamIconItem);
ENGINE_COMPONENT(OtherTeamLevel);
ENGINE_COMPONENT(OtherTeamBaseInfo);
ENGINE_COMPONENT(OtherTeamItemClick);

void ElementTeamIconTripleItem::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, images); }

void ElementTeamIconTripleItem::setImages(const std::string& newIcon, const std::string& newFrame) {
  icon = newIcon;
  iconFrame = newFrame;
  ShowLayer(*images.at(0), Sprite::Find("TeamIconFrame" + iconFrame));
  ShowLayer(*images.at(1), Sprite::Find("TeamIconLogo" + icon));
}

// Sets the sprites alone: `icon`, `iconFrame` and the layers' colours stay as they were.
void ElementTeamIconTripleItem::setImages(Sprite frame, Sprite logo) {
  images.at(0)->sprite = std::move(frame);
  images.at(1)->sprite = std::move(logo);
}

void ElementTeamIconMainMenuAnimItem::OnCreate() {
  f_targeEngle = DecorRandom().Range(20.f, 30.f);
  isRotateRight = DecorRandom().Range(0, 2) == 0;
  f_engle = DecorRandom().Range(-f_targeEngle, f_targeEngle);
  f_speed = DecorRandom().Range(30.f, 50.f);
}

void ElementTeamIconMainMenuAnimItem::OnUpdate() {
  f_engle += (isRotateRight ? f_speed : -f_speed) * Time().Delta();
  // The new direction follows from the side that was overrun, and the clamp then puts the angle
  // back on the limit: with a limit of 25, 25.4 becomes 25 and starts to fall.
  if (std::abs(f_engle) > f_targeEngle) isRotateRight = f_engle < 0;
  f_engle = Clamp(f_engle, -f_targeEngle, f_targeEngle);
  GetObject().SetEulerAngles({0, 0, f_engle});
}

void ElementTeamIconItem::DescribeFields(FieldList& fields) {
  ENGINE_OPTIONAL_FIELDS(fields, iconImage, iconLock);
}

void OtherTeamLevel::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, imageStars); }

void OtherTeamLevel::SetLevel(const UserTeamInfo& team) {
  SetStar(GameCommonTool::GetTeamAbility(team));
}

void OtherTeamLevel::SetLevel(const protobuf::UserTeamInfo& team) {
  SetStar(GameCommonTool::GetTeamAbility(team));
}

void OtherTeamLevel::SetStar(int ability) {
  // Half a star up to a rating of 54, and half a star more for every five points.
  float stars = static_cast<float>((Clamp(ability, 50, 95) - 45) / 5) / 2;
  // Each image takes what is left of the count, cut to 0..1, before one is taken off. An ability
  // of 72 gives (72 - 45) / 5 = 5 in whole numbers, so 2.5 stars: the images get 1, 1, 0.5 and
  // then 0.
  for (const Ref<Image>& star : imageStars) star->fill_amount = Clamp01(stars--);
}

void OtherTeamItemClick::ActiveButtonEvent() {
  Ref<Button> button = GetObject().GetComponent<Button>();
  if (!button) button = GetObject().AddComponent<ButtonForSteam>();
  // Dropping this component's earlier handler lets the method run again on the same entry without
  // one click fetching twice.
  button->on_click.RemoveAllOf(this);
  button->on_click.Add(this, [this] {
    ToolkitHooks::Instance().fetch_user(GetObject().GetComponent<OtherTeamBaseInfo>()->userId,
                                        Bound(this, &OtherTeamItemClick::ShowUser));
  });
}

void OtherTeamItemClick::ShowUser(const protobuf::PlayerInfoProtoc& user) {
  ShowTeamOf(user, GetObject().GetComponent<OtherTeamBaseInfo>()->teamName, GetObject().Position());
}

void ShowTeamOf(const protobuf::PlayerInfoProtoc& user, std::string name, Vec3 from) {
  if (!user.has_userteaminfo()) return;
  const OtherUserSummary summary{.players = UserTeamInfo::FromRecord(user.userteaminfo()).players,
                                 .name = std::move(name),
                                 .isVip = user.isvip() == 1,
                                 .checkpointStarNum = user.checkpointstarnum(),
                                 .vtq = user.dailygameinfo().vtq(),
                                 .teamAbility = user.dailygameinfo().teamability(),
                                 .userId = user.userid()};
  PopPanelBase::Open("NotToBundle/UI/Pop/PopOtherPlayerInfo", from, summary);
}

}  // namespace soccer
