#pragma once

#include <string>

#include "gamedata/user_global_info.h"
#include "proto/items.pb.h"
#include "proto/mail.pb.h"
#include "ui/toolkit/ui_words.h"

// How items, prices and rewards are shown and booked, wherever they appear.
namespace soccer {

class ElementElementBaseForSteamItem;

inline constexpr char kShopBundle[] = "shopassets";
// Lets go of the items' pictures and models, when a page that showed them closes.
void ReleaseShopAssets();

// Leaves the image as it is for an item that has no picture.
void ShowItemIcon(Image& image, const protobuf::Equipment& item);
// Silver for silver, and gold for everything else.
Sprite CoinSprite(protobuf::Enum_PriceType type);
// "Shot power +7", with the gain in green; empty for an item without a boost.
std::string BoostText(const protobuf::Equipment& item);
int VipPrice(int listPrice);

// Replaces the profile's gold and silver by the reply's totals.
void ApplyPurse(const protobuf::MyItemList& reply);
// Adds coins, items and players to the profile.
void CreditAttachments(const google::protobuf::RepeatedPtrField<protobuf::MailAttachment>& rewards);
// The same for a mail or a daily reward, with its notice and its achievements.
void CreditMail(const protobuf::MailInfo& mail);

// Makes the one button that shows in a row's group reachable by keys and pad: on the desktop a
// press on the row lifts it above the list, and elsewhere it takes the focus itself.
void OfferRowButton(ElementElementBaseForSteamItem& row, Ref<Object> group);

// -1 when Q or the pad's left shoulder went down in this frame, 1 for E or the right one, else 0.
int PageKeyPressed();

}  // namespace soccer
