#pragma once

#include <array>

#include "net/protobuf/team.h"
#include "proto/items.pb.h"
#include "ui/toolkit/controls/steam_items.h"

namespace engine {
class Animator;
}

namespace soccer {

class ElementJoystickButtonEXItem;

// Builds a list's cards one after another, so that only one portrait is taken at a time. `build`
// gets each index from `first` to before `end`, with the action to give its card as `onSuccess`.
// The chain ends with its owner, or with a card that is destroyed before it is ready.
void BuildCardsInTurn(Owner owner, int first, int end, Action<int, Action<>> build,
                      Action<> done = {});

// A player's name as it is shown: translated if it is a text key, and never read as markup.
std::string ShownPlayerName(const std::string& nickname);
// Shows "GK", "CF"... in the position's colour.
void ShowPosition(Text& text, protobuf::Enum_PLAYER_POSITION position);
// Shows a rating in its colour.
void ShowRating(Text& text, int rating);

// The player card: a portrait or a live model, with position, name, rating and stamina. It fills
// its parent, or its cell of a grid, and its face is scaled to fit. A portrait card is drawn for
// 120 by 144 units and a model card for 300 by 440.
//
// The factories return the card. Their `onSuccess` runs once the portrait or model is there: always
// after they have returned, and never for a card that has been destroyed.
class MainViewUIShowPlayerInfo : public ElementElementBaseForSteamItem {
 public:
  using Card = Ref<MainViewUIShowPlayerInfo>;
  using Equipments = std::vector<protobuf::Equipment>;

  // With the portrait that is kept on disk under `playerID`.
  static Card CreateNewPlayInfoEX(uint64_t playerID, SharedPlayer playerInfo, Ref<Object> rtParent,
                                  Action<> onSuccess = {}, int posID = -1, int shaderType = 0,
                                  bool isUseMyHomeCloth = true);
  // With a model or a fresh portrait. Both forget the kept portrait.
  static Card CreateNewPlayerInfo(bool isShowPlayerModel, SharedPlayer playerInfo,
                                  Ref<Object> rtParent, Action<> onSuccess = {},
                                  bool isUseMyHomeCloth = true, bool isTransferMarket = false);
  static Card UpdatePlayerInfo(Card uiShowPlayerInfo, bool isShowPlayerModel,
                               SharedPlayer playerInfo, Ref<Object> rtParent,
                               Action<> onSuccess = {}, bool isUseMyHomeCloth = true,
                               bool isTransferMarket = false);
  // Abilities without a picture, for the caller to place.
  static Card CreateVSPlayInfo(SharedPlayer playerInfo);

  void Init(bool isShowPlayerModel, Ref<Object> tsParent);
  // Fills everything but the picture; `listallEquip` are the boost items worn.
  void UpdateSliderValue(SharedPlayer playerInfo, const Equipments& listallEquip);
  // Fills the versus variant.
  void UpdateAbilityImage(SharedPlayer playerInfo);

  // On the desktop, shows the details key while the card has the focus.
  void SetIsShowButtonInfo(bool isShow);
  void SetNameAlignCenter();
  void SetShowNumber(bool show);
  Ref<Object> GetPlayerPosTS() const { return ts_PlayerPos; }
  Ref<Image> GetPlayerStamina() const { return imgStamina; }
  const std::vector<Ref<Text>>& getAbilityTexts() const { return text_ability; }
  Card SetBG(Vec2 size, Color color);
  Card SetIsShowAbilityImage(bool isShow);
  Card SetShowInfoDetail(bool show);
  Card SetShowInfoDetail2(bool show);
  Card SetIsShowPhysics(bool isShow);
  // The click button starts hidden. It is also the card's control for keys and pad.
  Card SetEnableButton(bool isEnableButton);
  Card SetEnableAbilityEnhance(Card /*oldInfo*/) { return this; }
  void SetGoldPrice(int amount);
  void SetSilverPrice(int amount);
  void SetTextAbility(int ability);
  void SetTextTalentAbility(int ability);
  void UpdatePlayerName(const std::string& name);
  void UpdatePlayerNumber(const std::string& number);
  void ReloadPlayerNumber();
  void ReloadPlayerStamina();
  void ReloadPlayerAbility(int ability);
  void UpdatePhysicalShow();
  void gameEndShow();
  void HideTextAllAbility();
  void CloseDragRotate();

  void ChangeShowPlayerModel(bool isShowPlayerModel);
  // Of several calls that overlap, the last one decides the look. `callBack` is for models only.
  void UpdatePlayerDress(Equipments listEquip, protobuf::Enum_SKINCOLOR skinColor, int playerNumber,
                         Action<> callBack = {});
  // The picture and the ratings anew, from the record and in the home kit.
  void ReloadEquipment();
  static bool SortEquipCompare(const protobuf::Equipment& a, const protobuf::Equipment& b) {
    return a.proptype() < b.proptype();
  }
  void SetNewPlayerPosAnim(Ref<Object> goNewPlayer);
  void PlayPosAnim(int PostType);
  void PlayCelebrateAnim(int actionType);
  void SetPlayerPosCelebrateAnim();

  void ShowPlayerSwapWaitAnim();
  void StopPlayerSwapWaitAnim();

  void DescribeFields(FieldList& fields) override;
  void OnEnable() override;

  SharedPlayer PlayerInfo;  // shared with the caller
  Ref<LayoutRect> m_rtTransform;
  Ref<Button> button_Click;
  Ref<Text> playerName, text_posName, textNumber, text_LevelDes;
  Ref<Image> imagePosition;  // takes the position's colour
  Ref<Image> isTransfer;     // starts hidden
  Ref<Object> infoDetail, infoDetail2;
  Ref<Object> imageWait;
  Ref<Object> go_buttonInfo;
  bool isShowButtonInfo = false;

  bool isShowPlayerModel = false;
  Ref<TextureImage> image_Player;
  Ref<Object> ts_PlayerPos;
  Ref<Object> go_player;  // empty until a model is built
  Ref<engine::Animator> playerAnim;
  float f_scalePlayerModel = 300;

  int allAbility = 0, boostAbility = 0;
  Ref<Text> textAllAbility, textBoostAbility, textAllPotential;
  Ref<Image> imageAllAbility;
  std::vector<Ref<Text>> text_ability, text_ability2;
  std::vector<Ref<Slider>> slider_ability_exp;

  // The ability hexagon.
  Ref<Image> imageBlueBG;
  Ref<Object> go_rootBGImage, go_rootAbilityImage;
  Ref<Object> rtBaseAbilityImageRoot, rtBoostAbilityImageRoot;

  Ref<Image> imgStamina;
  Ref<Object> go_rootPhysics;
  Ref<Toggle> samplePhysical;
  std::vector<Ref<Toggle>> togglePhyscial;
  Ref<Text> textPhysicalCountDown;

  Ref<Object> go_groupPrice;  // starts hidden
  Ref<Text> price;
  Ref<Image> imgCoins;

 protected:
  void ShowKeptPhoto(uint64_t playerID, const Equipments& worn, int posID, int shaderType,
                     Action<> onSuccess);
  void TakePhoto(const Equipments& worn, protobuf::Enum_SKINCOLOR skinColor, int posID,
                 int shaderType, Action<> onSuccess);
  void ShowPositionNameAndTalent();

 private:
  void DressModel(const Equipments& worn, protobuf::Enum_SKINCOLOR skinColor, int playerNumber,
                  Action<> done);
  void ShowRatings(const Equipments& boosts);
  void GrowRatingBar(float delay);
  void RebuildPips();
  void DrawHexagon();
  void ShowPrice(const char* coin, int amount);

  bool dressing_ = false;
  Action<> next_dressing_;
};

// Replaces the first child of `root` by a line through the points.
void DrawAbilityOutline(Ref<Object> root, std::vector<Vec3> path, Ref<Image> look, Color color);

}  // namespace soccer
