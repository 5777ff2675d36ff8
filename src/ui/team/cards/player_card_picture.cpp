// A player card's picture: the portrait, which is kept on disk, or the live model.

#include <algorithm>

#include "actors/avatar/character_photography.h"
#include "engine/animation/animator.h"
#include "engine/platform/files.h"
#include "engine/render/texture.h"
#include "foundation/tools/captures.h"
#include "foundation/tools/menu_tools.h"
#include "foundation/tools/scene_objects.h"
#include "gamedata/shop_datas.h"
#include "match/tools/scene_tools.h"
#include "ui/team/cards/player_card.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

using Card = MainViewUIShowPlayerInfo::Card;

// The same value as the default `posID` of CreateNewPlayInfoEX.
constexpr int kNoPose = -1;
constexpr float kModelPlateHeight = 128;

// The two prefabs differ, so `withModel` should agree with the flag that is then given to Init,
// which shows either the portrait or the stand.
Card NewCard(bool withModel, const Ref<Object>& parent) {
  return engine::Spawn(withModel ? "NotToBundle/UI/Elements/UIPlayerInfo2"
                                 : "NotToBundle/UI/Elements/UIPlayerInfo",
                       parent)
      ->GetComponent<MainViewUIShowPlayerInfo>();
}

EquipmentList BoostsOf(const SharedPlayer& player) {
  return ShopDatas::GetBoostEquipments(player->list_boostequipment());
}

// A portrait is only drawn once it is kept, so once on the device it lives there alone.
Shared<engine::Texture> OnlyDrawn(Shared<engine::Texture> portrait) {
  if (portrait) portrait->keep_pixels = false;
  return portrait;
}

// Empty when there is none, or when the file is damaged.
Shared<engine::Texture> ReadPortrait(const std::filesystem::path& file) {
  // A missing file and one that cannot be decoded both end as null, and ShowKeptPhoto then takes a
  // new portrait.
  const std::optional<std::string> bytes = engine::ReadFile(file);
  return bytes ? OnlyDrawn(engine::Texture::FromPng(*bytes)) : nullptr;
}

void KeepPortrait(const std::filesystem::path& file, const engine::Texture& portrait) {
  try {
    // Writing can fail without harm to the card: the portrait is already on it, and with no file
    // the next card simply takes its own. Only runtime errors are caught, which include those of
    // the file system.
    engine::WriteFileAtomically(file, portrait.EncodePng());
  } catch (const std::runtime_error& error) {
    // A full disk only costs another sitting.
    VormDebug::LogWarning("The portrait was not kept: {}", error.what());
  }
}

}  // namespace

Card MainViewUIShowPlayerInfo::CreateNewPlayInfoEX(uint64_t playerID, SharedPlayer playerInfo,
                                                   Ref<Object> rtParent, Action<> onSuccess,
                                                   int posID, int shaderType,
                                                   bool isUseMyHomeCloth) {
  const Card card = NewCard(false, rtParent);
  card->Init(false, rtParent);
  // Must come before ShowKeptPhoto, which takes the skin colour from the stored record. The
  // `playerID` only names the file.
  card->UpdateSliderValue(playerInfo, BoostsOf(playerInfo));
  card->ShowKeptPhoto(playerID, ShopDatas::GetEquipments(*playerInfo, isUseMyHomeCloth), posID,
                      shaderType, std::move(onSuccess));
  return card;
}

Card MainViewUIShowPlayerInfo::CreateNewPlayerInfo(bool isShowPlayerModel, SharedPlayer playerInfo,
                                                   Ref<Object> rtParent, Action<> onSuccess,
                                                   bool isUseMyHomeCloth, bool isTransferMarket) {
  return UpdatePlayerInfo(NewCard(isShowPlayerModel, rtParent), isShowPlayerModel,
                          std::move(playerInfo), rtParent, std::move(onSuccess), isUseMyHomeCloth,
                          isTransferMarket);
}

Card MainViewUIShowPlayerInfo::UpdatePlayerInfo(Card card, bool isShowPlayerModel,
                                                SharedPlayer playerInfo, Ref<Object> rtParent,
                                                Action<> onSuccess, bool isUseMyHomeCloth,
                                                bool isTransferMarket) {
  card->Init(isShowPlayerModel, rtParent);
  // The kept file may show an older look. The new portrait is not written back on this path, so
  // the next ShowKeptPhoto for this player takes and keeps a fresh one.
  CommonTool::ClearCatureTMP(static_cast<int64_t>(playerInfo->playerid()));
  card->UpdateSliderValue(playerInfo, BoostsOf(playerInfo));
  const Equipments worn = ShopDatas::GetEquipments(*playerInfo, isUseMyHomeCloth, isTransferMarket);
  if (isShowPlayerModel) {
    RectOf(card->GetObject().FindDeep("ImageRoot"))->SetHeight(kModelPlateHeight);
    // The model is assembled asynchronously, so the card is returned with its texts filled and its
    // stand possibly still empty.
    card->DressModel(worn, playerInfo->skincolor(), playerInfo->playernumber(),
                     std::move(onSuccess));
  } else {
    card->TakePhoto(worn, playerInfo->skincolor(), kNoPose, AvatarFactory::kShaderAutomatic,
                    std::move(onSuccess));
  }
  return card;
}

void MainViewUIShowPlayerInfo::ShowKeptPhoto(uint64_t playerID, const Equipments& worn, int posID,
                                             int shaderType, Action<> onSuccess) {
  const std::filesystem::path file =
      CommonTool::GetCaptureSavePath() / fmt::format("{}.png", playerID);
  if (const Shared<engine::Texture> kept = ReadPortrait(file)) {
    image_Player->texture = kept;
    // Not at once: the caller has yet to register this card, and would build the next ones first.
    engine::TweenDelay(this, 0, [onSuccess] { Call(onSuccess); }).Unscaled();
    return;
  }
  // TakePhoto runs this action only while the card still exists, which is what makes the plain
  // `this` usable. By then the new photo is already the image's texture, and that is what gets
  // written. The caller's action comes last, after the file.
  TakePhoto(worn, PlayerInfo->skincolor(), posID, shaderType, [this, file, onSuccess] {
    KeepPortrait(file, *image_Player->texture);
    Call(onSuccess);
  });
}

void MainViewUIShowPlayerInfo::TakePhoto(const Equipments& worn, protobuf::Enum_SKINCOLOR skinColor,
                                         int posID, int shaderType, Action<> onSuccess) {
  // The capture may finish after the card has been destroyed. The handle then tests as empty, and
  // neither the picture nor `onSuccess` is touched.
  const auto show = [card = Card(this), onSuccess](Shared<engine::Texture> photo) {
    if (!card) return;
    card->image_Player->texture = OnlyDrawn(std::move(photo));
    Call(onSuccess);
  };
  CharacterPhotography::Instance().CaptureForCharacter(worn, skinColor, show, posID, shaderType);
}

void MainViewUIShowPlayerInfo::DressModel(const Equipments& worn,
                                          protobuf::Enum_SKINCOLOR skinColor, int playerNumber,
                                          Action<> done) {
  // One assembly at a time, or quick changes would leave two models on the stand.
  if (dressing_) {
    // There is one waiting place, and a newer request overwrites it. If A is being assembled and B
    // and then C are asked for, B is dropped together with its `done`, and C runs after A. The
    // arguments are copied, since the references end with this call.
    next_dressing_ = [=, this] { DressModel(worn, skinColor, playerNumber, done); };
    return;
  }
  dressing_ = true;
  const Card card = this;
  const auto take = [card](Ref<Object> model) {
    // A model that arrives after its card is gone has no stand to go to, and is destroyed so that
    // it does not stay in the scene.
    card ? card->SetNewPlayerPosAnim(model) : Destroy(model);
  };
  const auto finish = [card, done] {
    if (!card) return;
    // The flag is cleared before the waiting request runs, or DressModel would only queue it
    // again.
    card->dressing_ = false;
    // The place is emptied before the call, so that a request made during it is kept and this one
    // cannot run twice. `done` follows, so it may find the next assembly already under way.
    Call(std::exchange(card->next_dressing_, {}));
    Call(done);
  };
  const int pixels = GameCommonTool::GetCharacterTexturePixels();
  // A card that already has a model changes that one; only the first dressing creates one. Both
  // ways end in the same `take` and `finish`.
  if (go_player) {
    AvatarFactory::ChangeOldCharacterAsyn(go_player, worn, skinColor, pixels, playerNumber, take,
                                          ts_PlayerPos->Layer(), finish);
  } else {
    AvatarFactory::CreateCharacterAsyn(worn, skinColor, pixels, playerNumber, take,
                                       ts_PlayerPos->Layer(), finish);
  }
}

void MainViewUIShowPlayerInfo::UpdatePlayerDress(Equipments listEquip,
                                                 protobuf::Enum_SKINCOLOR skinColor,
                                                 int playerNumber, Action<> callBack) {
  // Items of the same type keep the order in which the caller gave them.
  std::ranges::stable_sort(listEquip, SortEquipCompare);
  if (isShowPlayerModel) return DressModel(listEquip, skinColor, playerNumber, std::move(callBack));
  TakePhoto(listEquip, skinColor, kNoPose, AvatarFactory::kShaderAutomatic, {});
}

void MainViewUIShowPlayerInfo::ChangeShowPlayerModel(bool showModel) {
  isShowPlayerModel = showModel;
  SetShown(image_Player, !showModel);
  SetShown(ts_PlayerPos, showModel);
  // Reads the outfit, skin colour and number from the record, so the card must have been filled
  // before. The picture is rebuilt even if the mode stays the same, which is what ReloadEquipment
  // relies on.
  UpdatePlayerDress(ShopDatas::GetEquipments(*PlayerInfo, true), PlayerInfo->skincolor(),
                    PlayerInfo->playernumber());
}

void MainViewUIShowPlayerInfo::ReloadEquipment() {
  ChangeShowPlayerModel(isShowPlayerModel);
  UpdateSliderValue(PlayerInfo, BoostsOf(PlayerInfo));
}

void MainViewUIShowPlayerInfo::SetNewPlayerPosAnim(Ref<Object> goNewPlayer) {
  VormDebug::Log("SetNewPlayerPosAnim");
  // Without a new model the old one and its animator stay in use.
  if (!goNewPlayer) return;
  go_player = goNewPlayer;
  playerAnim = go_player->GetOrAddComponent<engine::Animator>();
  // A model that already has a controller keeps it, so changing clothes does not replace the
  // animation that was set up before.
  if (!playerAnim->Controller())
    AvatarFactory::AddAnimatorController(go_player,
                                         "NotToBundle/UI/Animator/ShopAnimatorController", false);
  CommonTool::AddGameObjectAtParent(ts_PlayerPos, go_player);
  // A preview has no record.
  const Vec3 build =
      PlayerInfo ? GameCommonTool::GetPlayerScaleByHeight(PlayerInfo->height()) : kOne;
  // Set after the model is placed under its stand, so that this scale is the one that lasts. A
  // build of 1.05 with the default 300 gives 315.
  go_player->SetLocalScale(build * f_scalePlayerModel);
}

void MainViewUIShowPlayerInfo::PlayPosAnim(int PostType) {
  // Does nothing until a model has been built, so a pose asked for earlier is not remembered.
  if (playerAnim) playerAnim->SetInteger("PoseType", PostType);
}

void MainViewUIShowPlayerInfo::PlayCelebrateAnim(int actionType) {
  if (playerAnim) playerAnim->SetInteger("ActionType", actionType);
}

void MainViewUIShowPlayerInfo::SetPlayerPosCelebrateAnim() {
  // Unlike SetNewPlayerPosAnim, this does not ask whether the model has a controller already.
  if (go_player)
    AvatarFactory::AddAnimatorController(go_player, "AssetToBundle/Animator/CaculateAnimator",
                                         false);
}

}  // namespace soccer
