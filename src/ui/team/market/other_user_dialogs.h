#pragma once

#include "net/protobuf/team.h"
#include "ui/toolkit/pop_panel_base.h"

namespace soccer {

// Another user's team, and a field to write to him. Fill it with `setPlayersInfo`, or open it with
// an `OtherUserSummary` as its parameter.
class DialogPopOtherPlayerInfoItem : public PopPanelBase {
 public:
  static Ref<DialogPopOtherPlayerInfoItem> Show(Vec3 worldfrom = kZero);

  void setPlayersInfo(PlayerList squad, const std::string& nickName, bool isVip, int starNum,
                      int vtq, int teamAbility, int id);

  void InitWindow(const WindowArg& param) override;
  void OnAnimComplete() override;
  void DescribeFields(FieldList& fields) override;
  void OnStart() override;

  int userId = 0;
  PlayerList players;
  Ref<Object> goList;
  Ref<Text> textNickName, textStar, textVtq, textTeamAbility;
  Ref<Image> imageVip;
  Ref<Button> btnMail;
  Ref<TextInput> inputContent;

 private:
  void AddCard(const SharedPlayer& player, Action<> next);
  void SendMail();
};

// A stranger's player by his id. His skills are not disclosed, so its list stays empty.
class DialogPopOtherPlayerSkillItem : public PopPanelBase {
 public:
  static Ref<DialogPopOtherPlayerSkillItem> ShowOtherPlayerSkill(Vec3 from,
                                                                 SharedPlayer playerInfo);

  void InitWindow(const WindowArg& param) override;
  void DescribeFields(FieldList& fields) override;

  Ref<Text> playerId;
  SharedPlayer playerInfo;
};

}  // namespace soccer
