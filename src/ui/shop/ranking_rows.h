#pragma once

#include <string>

#include "ui/toolkit/ui_words.h"
#include "ui/toolkit/widgets/team_widgets.h"

namespace soccer {

// A user's place in a table.
class RankedUserRow : public OtherTeamBaseInfo {
 public:
  void setUserId(int id) { userId = id; }
  void setUserName(std::string name);
  void setTextNameColor(Color color);
  // From now on a press shows that user's team.
  void ActiveButton();

  void DescribeFields(FieldList& fields) override;

  Ref<Text> textPlace, textName;
};

// A row of a ranking.
class ElementMATCH_DATA_RANKItemItem : public RankedUserRow {
 public:
  static constexpr char kTemplate[] = "NotToBundle/UI/Elements/UIMATCH_DATA_RANKItem";

  void DescribeFields(FieldList& fields) override;

  Ref<Image> imageBg;
  Ref<ElementTeamIconTripleItem> imageIcon;
  Ref<Text> textData;
};

// A row of a points match's prize list.
class ElementThreePointMatchAwardItemItem : public RankedUserRow {
 public:
  static constexpr char kTemplate[] = "NotToBundle/UI/Elements/UIThreePointMatchAwardItem";

  void setIcon(int value) { icon = value; }
  void setVip(bool isVip);

  void DescribeFields(FieldList& fields) override;

  Ref<Image> imgBg, imageVip;
  Ref<Text> textScore, textGoldCoinsAward;
  Ref<Object> objAward, objNotAward;
};

}  // namespace soccer
