#pragma once

#include "net/protobuf/team.h"
#include "ui/toolkit/controls/steam_items.h"

namespace soccer {

struct CelebratePack;
struct SkillPack;

// A skill or a celebration in its list.
class ElementSkillItemItem : public ElementElementBaseForSteamItem {
 public:
  void ShowOwned(bool owned);

  void DescribeFields(FieldList& fields) override;

  Ref<Object> bg;  // the stripe of every other row
  Ref<Text> textOrder, textSkillName, textSkillDesc;
  Ref<Button> buttonPlayAnim;
  Ref<Button> buttonUnlock;  // only one of these two shows
  Ref<Button> imgUnlock;     // the mark of what is owned; pressing it gives that up
  Ref<Image> imageCoin;
  Ref<Text> textCost;
};

// A player's card beside a list of what he can learn. The window parameter is his record.
class PlayerUnlocksDialog : public PopPanelBase {
 public:
  using Row = Ref<ElementSkillItemItem>;

  void InitWindow(const WindowArg& param) override;
  void OnSelect() override;
  void DescribeFields(FieldList& fields) override;
  void OnStart() override;

  Ref<Object> goList, rt_rootPlayerPos;
  SharedPlayer playerInfo;

 protected:
  virtual void InitSkill() = 0;
  Row AddRow(const std::string& nameKey, const std::string& descriptionKey);
  Row FirstRow() const;
  // Bars the row when the player's position is not among `positions`, and returns the line that
  // says so; empty when any position will do.
  std::string CheckPosition(Row row, const std::string& positions) const;
  void PointAtFirstRow(float delay);
};

class DialogPopPlayerSkillItem : public PlayerUnlocksDialog {
 public:
  static Ref<DialogPopPlayerSkillItem> Show(Vec3 from, SharedPlayer playerInfo);

  void OnStart() override;

 private:
  void InitSkill() override;
  void AddSkill(int id, const SkillPack& skill);
  void Unlock(int id, const std::string& name);
  void Lock(int id);
};

class DialogPopPlayerCelebrateSkillItem : public PlayerUnlocksDialog {
 public:
  static Ref<DialogPopPlayerCelebrateSkillItem> Show(Vec3 from, SharedPlayer playerInfo);

  void OnClickButtonUnlock(Row row, int id, int price);
  void OnClickImgUnlock(Row row, int id);

  void OnStart() override;

 private:
  void InitSkill() override;
  void AddCelebration(int id, const CelebratePack& celebration);
  void Preview(Row row, int id);
  bool Owns(int id) const { return (playerInfo->celebrateskill() & id) != 0; }
};

}  // namespace soccer
