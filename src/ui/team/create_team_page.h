#pragma once

#include "net/protobuf/team.h"
#include "ui/toolkit/page_panel_base.h"

namespace protobuf {
class AddTeam;
}

namespace soccer {

// Draws a first squad, as often as the user likes, and has the server create the one he keeps.
class MainViewCreateTeam : public PagePanelBase {
 public:
  static constexpr char kKey[] = "NotToBundle/UI/HomePage/HomePage_CreateTeam";

  // Draws a new squad into `listInfo`, and takes the old one's cards away.
  void RandPlayers();
  void CreateNextOne(int currentIndex, Action<> onSuccess);

  void OnAnimComplete() override;
  void OnSteamNewbeeGuide() override;
  void OnSelect() override;
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  Ref<Object> tranformPlayers;
  Ref<Button> btnRandom, btnCreate;
  Ref<Object> btns;
  PlayerList listInfo;

 private:
  void Draw();
  void Create();
  static void TakeSquad(const protobuf::AddTeam& reply);
  void Leave();
};

}  // namespace soccer
