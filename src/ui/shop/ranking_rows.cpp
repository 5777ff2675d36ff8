/*
 * Registers the two kinds of table row and holds what they share: a user's name, kept both as the
 * visible text and as the team name, and a click handler that is added on request. Both kinds
 * describe the shared fields before their own.
 */
#include "ui/shop/ranking_rows.h"

#include "ui/toolkit/ui.h"

namespace soccer {

ENGINE_COMPONENT(ElementMATCH_DATA_RANKItemItem);
ENGINE_COMPONENT(ElementThreePointMatchAwardItemItem);

void RankedUserRow::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, textPlace, textName);
}

void RankedUserRow::setUserName(std::string name) {
  // Shown before the move below takes the contents of the string.
  textName->SetLiteral(name);
  teamName = std::move(name);
}

void RankedUserRow::setTextNameColor(Color color) { textName->color = color; }

void RankedUserRow::ActiveButton() {
  // A click component that is already there is used again.
  GetObject().GetOrAddComponent<OtherTeamItemClick>()->ActiveButtonEvent();
}

void ElementMATCH_DATA_RANKItemItem::DescribeFields(FieldList& fields) {
  RankedUserRow::DescribeFields(fields);
  ENGINE_FIELDS(fields, imageBg, imageIcon, textData);
}

void ElementThreePointMatchAwardItemItem::DescribeFields(FieldList& fields) {
  RankedUserRow::DescribeFields(fields);
  ENGINE_FIELDS(fields, imgBg, imageVip, textScore, textGoldCoinsAward, objAward, objNotAward);
}

void ElementThreePointMatchAwardItemItem::setVip(bool isVip) { SetShown(imageVip, isVip); }

}  // namespace soccer
