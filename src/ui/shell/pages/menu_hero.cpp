/*
 * Puts the user's best player on the home page's stand, with his name and rating on a plate. Each
 * time the component is enabled, StarOf picks the player and Dress asks the factory for a model,
 * which Present places when it arrives. look_ lets Dress skip the work when nothing visible has
 * changed.
 */
#include <algorithm>

#include "actors/avatar/avatar_factory.h"
#include "engine/animation/animator.h"
#include "engine/render/screen.h"
#include "foundation/tools/scene_objects.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/ratings.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

constexpr int kStandInTeam = 41;  // until the user has players
constexpr int kTexturePixels = 1024;

// The home page's figure: the user's best outfield player, in the home kit.
class MenuHero : public Component {
 public:
  void DescribeFields(FieldList& fields) override {
    ENGINE_FIELDS(fields, stand, plate, textName, textRating);
  }
  // Again after every visit to another page, where the team may have changed.
  void OnEnable() override;

  Ref<Object> stand, plate;
  Ref<Text> textName, textRating;

 private:
  void Dress(const protobuf::SOCCER_PLAERR_INFO& player);
  void Present(Ref<Object> model);

  // The look last asked for, stored when the request goes out and not when the model arrives.
  std::string look_;
};

// The pair puts outfield players before any rating: a keeper rated 90 gives (false, 90) and loses
// to a striker rated 60 with (true, 60). A keeper wins only in a squad of keepers. An empty squad
// is caught first, since max needs at least one element.
SharedPlayer StarOf(const PlayerList& squad) {
  if (squad.empty()) return nullptr;
  return std::ranges::max(squad, {}, [](const SharedPlayer& player) {
    return std::pair(player->position() != protobuf::GK,
                     GameCommonTool::GetPlayerAllAbility(*player));
  });
}

void MenuHero::OnEnable() {
  const SharedPlayer star = StarOf(UserGlobalInfo::Instance().userTeamInfo.players);
  plate->SetActive(bool(star));
  if (!star) return Dress(*StarOf(ShopDatas::AllBotPlayerByIdDict().at(kStandInTeam)->players));
  const int rating = GameCommonTool::GetPlayerAllAbility(*star);
  textName->SetLiteral(star->nickname());
  textRating->SetText(std::to_string(rating));
  textRating->color = GameCommonTool::GetAbilityColor(rating);
  Dress(*star);
}

void MenuHero::Dress(const protobuf::SOCCER_PLAERR_INFO& player) {
  // Returns before look_ is touched, so a later call that can draw still builds the figure.
  if (!engine::Screen::Instance().HasPictures()) return;
  const AvatarFactory::Items outfit = ShopDatas::GetEquipments(player, true);
  std::string look = fmt::format("{} {} {}", player.playerid(), player.playernumber(),
                                 GlobalGameSettings::IsStyleCatoon());
  for (const protobuf::Equipment& item : outfit) look += item.SerializeAsString();
  // Stores the new look and compares the old one in a single step.
  if (std::exchange(look_, look) == look) return;
  AvatarFactory::CreateCharacterAsyn(
      outfit, player.skincolor(), kTexturePixels, player.playernumber(),
      [self = Ref(this)](Ref<Object> model) { self ? self->Present(model) : DestroyNow(model); });
}

void MenuHero::Present(Ref<Object> model) {
  // The old figure goes first, so that the stand holds one at a time.
  engine::DestroyChildrenNow(stand);
  AvatarFactory::AddAnimatorController(model, "NotToBundle/UI/Animator/PoseAnimatorController",
                                       false);
  CommonTool::AddGameObjectAtParent(stand, model);
}

}  // namespace

ENGINE_COMPONENT(MenuHero);

}  // namespace soccer
