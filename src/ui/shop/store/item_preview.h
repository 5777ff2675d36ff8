#pragma once

#include <string>
#include <vector>

#include "gamedata/shop_datas.h"
#include "ui/toolkit/pop_panel_base.h"

namespace soccer {

class MainViewUIShowPlayerInfo;

// Shows the user's players, one at a time, wearing items or playing a celebration.
class DialogPopItemPreviewItem : public PopPanelBase {
 public:
  // `index` is a place in the line-up, and `actionId` a celebration or 0. Opens nothing for a user
  // without players.
  static Ref<DialogPopItemPreviewItem> Show(Vec3 from, std::vector<std::string> propIds,
                                            int index = 0, int actionId = 0);

  // `callBack` runs when the model is dressed.
  void Init(std::vector<std::string> propIds, int playListIndex, Action<> callBack);
  // What the model of the player at that place wears: his own things, with the shown items in
  // place of his of the same kind.
  EquipmentList ShownEquipment(int playListIndex) const;
  // Puts a copy of the opener's button into the dialog; the second call gives it something to do.
  void AddObjToCopyGo(Ref<Object> go);
  void AddActionToFirstButtonForSteam(Action<> action);
  // Both at once: the copy presses the button and closes the dialog.
  void OfferButton(Ref<Button> button);
  void InactiveLRButton();
  void PlayCelebrateAnim(int celebration);
  void ButtonSwitch(bool interactable);

  void OnSelect() override;
  void OnClickQE() override;
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  Ref<Object> tsPlayerInfoPos;
  Ref<MainViewUIShowPlayerInfo> uiShowPlayerInfo;
  std::vector<std::string> str_propID;
  int currentPlayListIndex = 0;
  Ref<Button> buttonLeft, buttonRight;
  Ref<Object> copyGo;
  Ref<Button> button1;  // the copy
  Ref<Text> textItemName;
  int actionId = 0;

 private:
  void Browse(int step);

  int held_frames_ = 0;
};

}  // namespace soccer
