#pragma once

#include "proto/enums.pb.h"
#include "ui/toolkit/controls/drag_and_drop.h"

namespace soccer {

// On a squad's card: decides for each gesture whether it drags the card or scrolls the bench.
class DragMyTeamPlayers : public ZOR_DragAndDropBase {
 public:
  void SetPlayerId(uint64_t id) { playerId = id; }
  void SetCanScroll(bool flag) { isScroll = flag; }

  void OnDrop(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;

  // A substitute is dragged by a gesture within this many degrees of straight up.
  float minAngleToUpDrag = 45;
  uint64_t playerId = 0;
  bool isScroll = true;

 private:
  bool IsStarter() const;
};

// The draggable cards of the page that built its squad last.
class DragPlayersManager : public Component {
 public:
  static DragPlayersManager& Instance();

  void ClearAndSet(protobuf::ENUM_MATCH_TYPE type);
  void Add(uint64_t playerId, Ref<Object> card);
  // Forgets the cards that have been destroyed.
  void RemoveHeadPlayers();
  void SetCanScroll(bool flag);

  protobuf::ENUM_MATCH_TYPE matchType = protobuf::QUICK_MATCH;
  std::vector<Ref<DragMyTeamPlayers>> dragPlayers;
};

// A slot of a formation: it labels itself, and knows who may and who should stand there.
class OtherAllowPosition : public Component {
 public:
  bool isAllow(protobuf::Enum_PLAYER_POSITION pos) const;
  bool IsRecommendPos(protobuf::Enum_PLAYER_POSITION pos) const;
  void SetHighlighted(bool on);

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnEnable() override;

  protobuf::Enum_PLAYER_POSITION currentPos = protobuf::GK;
  Ref<Text> textPos;
  std::vector<protobuf::Enum_PLAYER_POSITION> notAllowPos, recommendPos;
  // Replaces the position's name.
  std::string str_keyForFreeKick;

 private:
  Ref<Object> background_;
};

}  // namespace soccer
