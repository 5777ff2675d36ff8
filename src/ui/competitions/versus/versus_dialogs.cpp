/*
 * Builds the screens that set two teams against each other. The loading screens take the teams
 * from the match configuration, in an InitUI that the opener calls after Show; the full one lays a
 * tile on each formation point that has a player, while the free-kick one stops at names and
 * badges. Tips fade in and out meanwhile, each starting the next when it ends. The comparison
 * dialog works from player lists instead: it fills card places, then averages the abilities into
 * texts and radar outlines.
 */
#include "ui/competitions/versus/versus_dialogs.h"

#include <algorithm>

#include "actors/actor_controller_ex.h"
#include "gamedata/const_value.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/match_datas.h"
#include "gamedata/ratings.h"
#include "gamedata/shop_datas.h"
#include "match/main_view_choice_player_datas.h"
#include "match/pitch/formation_point_pos.h"
#include "ui/team/cards/player_card.h"
#include "ui/toolkit/ui.h"
#include "ui/toolkit/widgets/team_widgets.h"

namespace soccer {
namespace {

// In the order of `Enum_BoostType`, from its first real entry.
using Abilities = std::array<float, 8>;

// What shows one side of the comparison.
struct Side {
  // Places take one card each, by index. The ability texts are indexed like Abilities, so there
  // must be one for each of its eight entries; ShowMeans reads them with a checked at().
  std::vector<Ref<Object>> places;
  std::vector<Ref<Text>> abilities;
  Ref<Object> baseRoot, boostRoot;
  Ref<Image> line;
};

Ref<DialogPopTeamVSItem> OpenVersus(std::string_view key) {
  return ZOR_UIManager::ShowWindow(key, {}, Enum_WindowType::PopWindow).As<DialogPopTeamVSItem>();
}

void BindToRecordingSetting(Toggle& toggle) {
  // A replay is not recorded again: neither the switch nor its label shows.
  SetShown(toggle.GetObject().Parent(), MatchDatas::Instance().matchType != protobuf::GameReplay);
  // Takes the stored setting without notifying, and before the listener is added, so merely
  // showing the switch does not write the setting back.
  toggle.SetOn(GlobalGameSettings::IsRecordOpen(), Notify::kNo);
  toggle.on_change.Add(&toggle, GlobalGameSettings::SetIsRecordOpen);
}

// The further back a player stands, the longer the wait: 4 for the keeper, 3 for backs, 2 for
// midfielders. Positions not listed here fall to the default of 1.
float RevealDelay(protobuf::Enum_PLAYER_POSITION position) {
  switch (position) {
    case protobuf::GK:
      return 4;
    case protobuf::CB:
    case protobuf::WB:
      return 3;
    case protobuf::CM:
    case protobuf::CDM:
      return 2;
    default:
      return 1;
  }
}

// Turns eight abilities into seven corners, starting and ending on the left axis. Speed counts at
// both ends: the first corner averages it with dribbling, the last uses it alone. Speed 60 and
// dribbling 80 give corners 70 and 60 to the left. The values come in as a copy, so the clamping
// does not reach the caller's numbers.
std::vector<Vec3> RadarShape(Abilities values) {
  constexpr float kDiagonal = 0.70710678f;
  // Keeps the left and right corners at least 10 from the centre, so that the outline keeps some
  // width even when those abilities are 0.
  constexpr float kLeastWidth = 10;
  for (float& value : values) value = Clamp(value, 0.f, 100.f);
  const auto [speed, dribbling, power, accuracy, passing, strength, jumping, keeping] = values;
  return {-kRight * std::max(kLeastWidth, (speed + dribbling) / 2),
          Vec3(-kDiagonal, kDiagonal, 0) * ((power + accuracy) / 2),
          Vec3(kDiagonal, kDiagonal, 0) * passing,
          kRight * std::max(kLeastWidth, strength),
          Vec3(kDiagonal, -kDiagonal, 0) * jumping,
          Vec3(-kDiagonal, -kDiagonal, 0) * keeping,
          -kRight * std::max(kLeastWidth, speed)};
}

void ShowMeans(const Side& side, const PlayerList& players) {
  // Sums over all the players first and divides later. The list must not be empty, since its size
  // is the divisor; ShowSide checks that.
  Abilities base{}, boost{}, total{};
  for (const SharedPlayer& p : players) {
    const std::array levels{
        p->basevelocity(),     p->basedribblevelocity(), p->baseshotpower(), p->baseshotaccuracy(),
        p->basepassaccuracy(), p->baseresisthitting(),   p->basejumppower(), p->basegk()};
    for (size_t i = 0; i < base.size(); ++i) base[i] += static_cast<float>(levels[i]);
    for (const protobuf::Equipment& item :
         ShopDatas::GetBoostEquipments(p->list_boostequipment())) {
      // Boost types count from 1 and the array from 0, so type 3 lands at index 2. Type 0 gives -1
      // and is skipped, as is a type beyond the eight abilities.
      const int ability = item.boosttype() - 1;
      if (ability >= 0 && ability < std::ssize(boost))
        boost[ability] += static_cast<float>(item.boostvalue());
    }
  }
  for (size_t i = 0; i < base.size(); ++i) {
    // A boost is spread over the whole side: one item of 10 among five players adds 2 to the mean.
    base[i] /= static_cast<float>(players.size());
    boost[i] /= static_cast<float>(players.size());
    total[i] = base[i] + boost[i];
    side.abilities.at(i)->SetText(
        fmt::format("<color=#ffff00ff>{}</color>", ToInt(Clamp(base[i], 0.f, 100.f))) +
        (boost[i] > 0 ? fmt::format("<color=#00ff00ff>+{}</color>", ToInt(boost[i])) : ""));
  }
  DrawAbilityOutline(side.baseRoot, RadarShape(base), side.line, ThemeColor("accent"));
  // Cleared even when there is no boost, because then no new outline is drawn and one from an
  // earlier call would stay.
  engine::DestroyChildrenNow(side.boostRoot);
  if (boost != Abilities{})
    DrawAbilityOutline(side.boostRoot, RadarShape(total), side.line, ThemeColor("good"));
}

void ShowSide(const Side& side, const PlayerList& players) {
  // Players beyond the number of places get no card, yet they still count in the means below.
  for (size_t i = 0; i < std::min(players.size(), side.places.size()); ++i) {
    engine::DestroyChildrenNow(side.places[i]);
    Object& card = MainViewUIShowPlayerInfo::CreateVSPlayInfo(players[i])->GetObject();
    card.SetParent(side.places[i], Keep::kLocal);
  }
  if (!players.empty()) ShowMeans(side, players);
}

PlayerList RecordsOf(const DialogPopShowVSPlayerInfoItem::Actors& actors) {
  PlayerList players;
  for (const Ref<ZOR_ActorControllerEX>& actor : actors) players.push_back(actor->playerInfo);
  return players;
}

}  // namespace

ENGINE_COMPONENT(ElementPlayerIconItem);
ENGINE_COMPONENT(DialogPopTeamVSItem);
ENGINE_COMPONENT(DialogPopTeamVSFreeKickItem);
ENGINE_COMPONENT(DialogPopShowVSPlayerInfoItem);

void ElementPlayerIconItem::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, imageClothIcon, imgPos, imageAllAbility, imageAllStamina, textName,
                textAbility, textPos, go_root);
}

// Call this before SetClothIcon, which starts the reveal and takes its delay from the position
// stored here. That is the player's own position; the colour and the label come from the point in
// the formation, which can differ.
void ElementPlayerIconItem::SetPlayer(const protobuf::SOCCER_PLAERR_INFO& player,
                                      Ref<FormationPointPos> formationPoint) {
  playerPos = formationPoint;
  position_ = player.position();
  imgPos->color = ConstValue::Instance().colorPos.at(playerPos->formationPosition);
  textPos->SetKey(fmt::format("位置{}", static_cast<int>(playerPos->formationPosition)));
  // The boost is only added as text. The bar shows the base ability alone, so base 75 with boost
  // 10 reads 75+10 and fills 0.75.
  const int base = GameCommonTool::GetPlayerBaseAbility(player),
            boost = GameCommonTool::GetPlayerBoostAbility(player);
  textAbility->SetText(
      std::to_string(base) +
      (boost > 0 ? fmt::format("<size=25><color=#00ff00>+{}</color></size>", boost) : ""));
  textName->SetText(
      fmt::format("{}.{}", player.playernumber(), ShownPlayerName(player.nickname())));
  imageAllAbility->fill_amount = static_cast<float>(base) / 100;
  imageAllStamina->fill_amount = static_cast<float>(player.stamina()) * 0.01f;
}

void ElementPlayerIconItem::SetClothIcon(const std::string& clothId) {
  // The kit may be a stranger's, and unknown here.
  if (const auto& items = ShopDatas::DicEquipment(); items.contains(clothId)) {
    const protobuf::Equipment& kit = items.at(clothId);
    imageClothIcon->sprite = ZOR_UIManager::GetSprites(kit.iconatlasname(), kit.iconspritename());
  }
  // The reveal starts whether or not the kit was found; an unknown kit just leaves the sprite as
  // it was.
  SetDelayShow();
}

// Hides the tile at once, then after the delay pops it up from zero scale.
void ElementPlayerIconItem::SetDelayShow() {
  go_root->SetActive(false);
  CallAfter(RevealDelay(position_), [this] {
    go_root->SetActive(true);
    engine::TweenScale(go_root, kZero, 0.3f).From().SetEase(Ease::kOutBack);
  });
}

Ref<DialogPopTeamVSItem> DialogPopTeamVSItem::Show() {
  return OpenVersus("NotToBundle/UI/Pop/PopTeamVS");
}

// Returns the base type, so the loader can treat both screens alike; the virtual InitUI picks what
// is shown.
Ref<DialogPopTeamVSItem> DialogPopTeamVSFreeKickItem::Show() {
  return OpenVersus("NotToBundle/UI/Pop/PopTeamVSFreeKick");
}

void DialogPopTeamVSItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, textRedTeamName, textBlueTeamName, iconRed, iconBlue, toggle_Record,
                tipsArray, textTips);
  // Only the full screen's InitUI uses these. The free-kick version never touches them, so its
  // layout can do without.
  ENGINE_OPTIONAL_FIELDS(fields, textLeftHomeAway, textRightHomeAway, formationPosRed,
                         formationPosBlue, ts_rootVsTeam);
}

void DialogPopTeamVSItem::OnCreate() {
  PopPanelBase::OnCreate();
  ActiveAnimRoot();
  BindToRecordingSetting(*toggle_Record);
  // UpdateTips erases from this copy, so tipsArray stays whole.
  listTips = tipsArray;
  UpdateTips();
}

void DialogPopTeamVSItem::UpdateTips() {
  // On desktop the first tip is passed over and stays in the list, so the rounds end when one
  // entry is left. Of five tips, desktop shows four and other platforms all five.
  const int first = IsDesktopEdition() ? 1 : 0, count = static_cast<int>(listTips.size());
  if (count <= first) return;
  const auto tip = listTips.begin() + DecorRandom().Range(first, count);
  textTips->SetKey(*tip);
  // Erasing invalidates the iterator, so the text key has to be set before this.
  listTips.erase(tip);
  textTips->color.a = 0;
  engine::TweenAlpha(textTips, 1, 4).OnComplete([this] {
    engine::TweenAlpha(textTips, 0, 0.5f).SetDelay(1).OnComplete([this] { UpdateTips(); });
  });
}

void DialogPopTeamVSItem::InitUI() {
  // The layout's own size is read before the height is set to 0, as it is the size the panel then
  // unfolds to. The width stays the same throughout.
  const Vec2 size = ts_rootVsTeam->SizeDelta();
  ts_rootVsTeam->SetSizeDelta({size.x, 0});
  engine::TweenSizeDelta(ts_rootVsTeam, size, 0.5f).SetDelay(1);
  for (const Shared<UserTeamInfo>& team : MatchDatas::Instance().listUserPlayerInfo) {
    ShowNameAndBadge(*team);
    (team->isRedTeam ? textLeftHomeAway : textRightHomeAway)
        ->SetKey(team->isRedTeam ? "客场" : "主场");
    ShowPlayers(*team);
  }
}

void DialogPopTeamVSFreeKickItem::InitUI() {
  for (const Shared<UserTeamInfo>& team : MatchDatas::Instance().listUserPlayerInfo)
    ShowNameAndBadge(*team);
}

void DialogPopTeamVSItem::ShowNameAndBadge(const UserTeamInfo& team) {
  (team.isRedTeam ? textRedTeamName : textBlueTeamName)->SetLiteral(team.name);
  (team.isRedTeam ? iconRed : iconBlue)->setImages(team.icon, team.iconFrame);
}

// The formation's number picks the name of a child object, so the order of kLayouts must follow
// the enum: value 1 opens the child named 131. A value outside the enum leaves this side without
// tiles.
void DialogPopTeamVSItem::ShowPlayers(const UserTeamInfo& team) {
  constexpr std::array kLayouts{"212", "131", "122", "113"};
  VormDebug::LogError("teamInfo.players.Count:{}", team.players.size());
  if (!protobuf::ENUM_FORMATION_IsValid(team.teamFormation)) return;
  const Ref<Object> layout =
      (team.isRedTeam ? formationPosRed : formationPosBlue)->Find(kLayouts.at(team.teamFormation));
  layout->SetActive(true);
  const std::vector<Ref<FormationPointPos>> points =
      layout->GetComponentsInChildren<FormationPointPos>();
  // Points and players are paired by index, so the order of team.players decides who stands where.
  // Whichever list is longer has its surplus ignored.
  for (size_t i = 0; i < std::min(points.size(), team.players.size()); ++i) {
    const auto tile =
        engine::Spawn("NotToBundle/UI/Elements/UIVSPlayerIcon", points[i]->GetObject())
            ->GetComponent<ElementPlayerIconItem>();
    tile->SetPlayer(*team.players[i], points[i]);
    tile->SetClothIcon(std::to_string(MainViewChoicePlayerDatas::KitOf(team)));
  }
}

void DialogPopShowVSPlayerInfoItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, tsRootRedTeamPlayer, text_LeftAbility, rtLeftBaseAbilityImageRoot,
                rtLeftBoostAbilityImageRoot, imageLeftBlueBG, tsRootBlueTeamPlayer,
                text_RightAbility, rtRightBaseAbilityImageRoot, rtRightBoostAbilityImageRoot,
                imageRightBlueBG, toggle_Record);
}

void DialogPopShowVSPlayerInfoItem::OnCreate() {
  PopPanelBase::OnCreate();
  BindToRecordingSetting(*toggle_Record);
}

// Reduces the actors on the pitch to their player records, so both overloads draw in the same way.
void DialogPopShowVSPlayerInfoItem::InitInfo(const Actors& listRedTeam,
                                             const Actors& listBlueTeam) {
  InitInfo(RecordsOf(listRedTeam), RecordsOf(listBlueTeam));
}

void DialogPopShowVSPlayerInfoItem::InitInfo(const PlayerList& redPlayers,
                                             const PlayerList& bluePlayers) {
  ShowSide({tsRootRedTeamPlayer, text_LeftAbility, rtLeftBaseAbilityImageRoot,
            rtLeftBoostAbilityImageRoot, imageLeftBlueBG},
           redPlayers);
  ShowSide({tsRootBlueTeamPlayer, text_RightAbility, rtRightBaseAbilityImageRoot,
            rtRightBoostAbilityImageRoot, imageRightBlueBG},
           bluePlayers);
}

}  // namespace soccer
