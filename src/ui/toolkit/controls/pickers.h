#pragma once

#include "proto/items.pb.h"
#include "ui/toolkit/controls/select_pick_base.h"

// The carousels, each with the kind of datum that it takes.
namespace soccer {

// A text key, or a number that serves as one.
class OtherTextChoiceBase : public SelectPickBase {
 protected:
  void InitItem(Object& go, const WindowArg& itemData) override;
  void OnCallBackScale(float centerScallRate) override;
};

// A number or a text, shown as it stands.
class OtherMumChoice : public OtherTextChoiceBase {
 protected:
  void InitItem(Object& go, const WindowArg& itemData) override;
};

// A `SharedPlayer`.
class OtherPlayerChoiceBase : public OtherTextChoiceBase {
 protected:
  void InitItem(Object& go, const WindowArg& itemData) override;
};

struct EquipItemForChoiceData {
  std::string itemNameKey;
  int id = 0;
  protobuf::Equipment::Enum_ShopPropType itemType{};
};

// An `EquipItemForChoiceData`.
class OtherEquipItemChoice : public OtherTextChoiceBase {
 public:
  OtherEquipItemChoice() { f_alphaRate = 0.5f; }
  void OnStart() override {}

 protected:
  void InitItem(Object& go, const WindowArg& itemData) override;
};

// A `MyShopItem`.
class OtherMyShopItemChoice : public OtherTextChoiceBase {
 public:
  OtherMyShopItemChoice() { f_alphaRate = 0.5f; }

 protected:
  void InitItem(Object& go, const WindowArg& itemData) override;
};

// A logo's number, shown by the item's first image.
class OtherTeamIconChoice : public SelectPickBase {
 public:
  OtherTeamIconChoice() { f_alphaRate = 1; }

 protected:
  void InitItem(Object& go, const WindowArg& itemData) override;
  void OnCallBackScale(float centerScallRate) override;
};

// A frame's number.
class OtherTeamIconFrameChoice : public OtherTeamIconChoice {
 public:
  void OnStart() override {}

 protected:
  void InitItem(Object& go, const WindowArg& itemData) override;
};

// A language's suffix, such as "EN".
class OtherLanguageChoice : public OtherTeamIconChoice {
 public:
  OtherLanguageChoice() { f_alphaRate = 0.5f; }
  void OnStart() override {}

 protected:
  void InitItem(Object& go, const WindowArg& itemData) override;
};

// What shows a stadium, on or below an item of the next picker.
class StadiumView {
 public:
  virtual void Init(int id, bool isLock) = 0;

 protected:
  ~StadiumView() = default;
};

// A stadium's id.
class OtherSceneChoice : public OtherTeamIconChoice {
 protected:
  void InitItem(Object& go, const WindowArg& itemData) override;
};

// A `Shared<UserTeamInfo>`. The item holds a text, and a Common/TeamBadge with a child "ImageLock".
class OtherTeamChoice : public OtherTeamIconChoice {
 public:
  void OnStart() override {}

 protected:
  void InitItem(Object& go, const WindowArg& itemData) override;
};

}  // namespace soccer
