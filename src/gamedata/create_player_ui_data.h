#pragma once

#include <array>
#include <string>
#include <vector>

#include "gamedata/const_value.h"
#include "proto/enums.pb.h"
#include "proto/items.pb.h"

namespace soccer {

// The look and position being chosen for a new player, and the parts to choose from.
class PlayerLookChoice {
 public:
  using Slot = protobuf::Equipment::Enum_ShopPropType;

  virtual ~PlayerLookChoice() = default;

  // Refills the part lists and resets the position. The indexes stay.
  void InitList(bool isMale = true);
  void RandomIndex();

  void SetPlayerPos(protobuf::Enum_PLAYER_POSITION position) { playerPosition = position; }
  void AddSkinColor() { StepSkinColor(1); }
  void ReduceSkinColor() { StepSkinColor(-1); }
  // For SkinProp the index is the skin colour.
  void SetIndex(Slot propType, int index);
  // Both wrap round.
  void AddIndex(Slot propType) { StepIndex(propType, 1); }
  void ReduceIndex(Slot propType) { StepIndex(propType, -1); }

  // The body, then head, shirt, shorts, shoes and hair.
  std::vector<protobuf::Equipment> GetAllBodyEquip(bool isMale) const;
  // The ids of the same without the body.
  std::vector<std::string> GetAllBodyEquipPropID() const;

  protobuf::Enum_PLAYER_POSITION playerPosition = protobuf::GK;
  protobuf::Enum_SKINCOLOR skinColor = protobuf::yellow;
  int indexHead = 0, indexCloth = 0, indexTrousers = 0, indexShoes = 0, indexHair = 0;
  std::vector<protobuf::Equipment> listHeadFree, listClothFree, listTrousersFree, listShoesFree,
      listHairFree;

 private:
  struct Part;

  virtual bool Offers(const protobuf::Equipment& item) const = 0;
  // Whether a head made for one skin colour brings it along.
  virtual bool HeadDecidesSkin() const = 0;

  static const Part* PartFor(Slot slot);
  std::vector<protobuf::Equipment> ChosenParts() const;
  void StepIndex(Slot slot, int step);
  void StepSkinColor(int step);

  static const Part kParts[5];
};

// What users choose from: the free parts.
class CreatePlayerUIData : public PlayerLookChoice {
 public:
  static CreatePlayerUIData& Instance();

  // The positions of the six slots, by ENUM_FORMATION.
  static constexpr std::array<std::array<protobuf::Enum_PLAYER_POSITION, 6>, 4> TeamFormationSet{{
      {protobuf::GK, protobuf::WB, protobuf::WB, protobuf::CM, protobuf::CF, protobuf::CF},
      {protobuf::GK, protobuf::CB, protobuf::CM, protobuf::CM, protobuf::CM, protobuf::CF},
      {protobuf::GK, protobuf::CB, protobuf::CM, protobuf::CM, protobuf::CF, protobuf::CF},
      {protobuf::GK, protobuf::CB, protobuf::CM, protobuf::SS, protobuf::CF, protobuf::SS},
  }};

  // The ratings of a new team's six players.
  static std::array<int, 6> AbilitysConfigFor(TeamInitialAbility level);

 private:
  bool Offers(const protobuf::Equipment& item) const override;
  bool HeadDecidesSkin() const override { return true; }
};

// What developers choose from: everything.
class CreatePlayerUIDataForEditor : public PlayerLookChoice {
 public:
  static CreatePlayerUIDataForEditor& Instance();

 private:
  bool Offers(const protobuf::Equipment&) const override { return true; }
  bool HeadDecidesSkin() const override { return false; }
};

}  // namespace soccer
