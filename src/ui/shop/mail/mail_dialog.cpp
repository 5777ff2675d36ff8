/*
 * Lists the mails held in UserGlobalInfo's myMailDict and takes or deletes them through server
 * calls. A reply handler erases the mail from that dictionary first, then its row, and the new
 * count goes to the main menu at the end. The handlers hold a Ref to the dialog and test it before
 * touching it, so the dictionary is kept up to date even after the dialog has closed.
 */
#include "ui/shop/mail/mail_dialog.h"

#include <algorithm>
#include <cmath>

#include "foundation/tools/time.h"
#include "net/servercalls/shop_calls.h"
#include "ui/shop/goods.h"
#include "ui/toolkit/controls/steam_items.h"
#include "ui/toolkit/ui.h"

namespace soccer {

using protobuf::MailAttachment;
using protobuf::MailInfo;

// For key K and values a,b with the markup at the very start, keyStart is 5, middle is 6,
// valuesStart is 17 and close is 20, which cuts out "K" and "a,b". The search for the middle
// begins at keyStart + 1, so an empty key does not match.
std::string ExpandMailText(const std::string& text) {
  constexpr std::string_view kOpen = "<key=", kMiddle = " parameter=", kClose = " />";
  const size_t open = text.find(kOpen);
  if (open == std::string::npos) return text;
  const size_t keyStart = open + kOpen.size();
  const size_t middle = text.find(kMiddle, keyStart + 1);
  const size_t close = text.rfind(kClose);
  // The npos tests come first because adding to npos would wrap round. The last one keeps the
  // length given to substr from dropping below zero.
  if (middle == std::string::npos || close == std::string::npos || close < middle + kMiddle.size())
    return text;

  const std::string key = text.substr(keyStart, middle - keyStart);
  if (!Localization::CheckHaveText(key)) return text;
  const size_t valuesStart = middle + kMiddle.size();
  try {
    return engine::FillPlaceholders(
        Localization::GetText(key),
        engine::Split(text.substr(valuesStart, close - valuesStart), ','));
  } catch (const std::invalid_argument&) {
    return text;  // too few values; the rest of the mailbox must still show
  }
}

// Picks the largest unit of which more than one has passed. The test is strict: 86400 seconds is
// exactly one day and so reads as 24 hours, and 60 seconds still gives the last text. Rounding
// follows the choice, so 90 seconds is 1.5 and shows as 2 minutes.
std::string MailAgeText(std::chrono::seconds age) {
  constexpr std::pair<double, const char*> kUnits[] = {
      {86400, "天前"}, {3600, "小时前"}, {60, "分钟前"}};
  for (const auto& [seconds, key] : kUnits) {
    const double units = static_cast<double>(age.count()) / seconds;
    if (units > 1)
      return fmt::format("{:.0f}{}", std::nearbyint(units), Localization::GetText(key));
  }
  return Localization::GetText("刚刚");
}

class ElementMailInfoItem : public ElementElementBaseForSteamItem {
 public:
  // Indexes into buttonsOp, so the buttons must be stored in this order.
  enum Operation { kTake, kDelete };

  void DescribeFields(FieldList& fields) override {
    ElementElementBaseForSteamItem::DescribeFields(fields);
    ENGINE_FIELDS(fields, title, content, time, picture, buttons, buttonsOp);
  }

  void Show(const MailInfo& mail) {
    title->SetText(ExpandMailText(mail.title()));
    content->SetText(ExpandMailText(mail.content()));
    time->SetText(MailAgeText(CommonTool::ConverDataTimeDifference(mail.createtime())));
    const bool holdsSomething = !mail.attachment().empty();
    SetShown(buttonsOp.at(kTake), holdsSomething);
    SetShown(buttonsOp.at(kDelete), !holdsSomething);
    // The first attachment stands for them all.
    if (holdsSomething) picture->sprite = PictureOf(mail.attachment(0));
  }

  Ref<Text> title, content, time;
  Ref<Image> picture;
  Ref<Object> buttons;
  std::vector<Ref<Button>> buttonsOp;

 private:
  static Sprite PictureOf(const MailAttachment& attachment) {
    if (attachment.type() == MailAttachment::GOLDCOIN) return CoinSprite(protobuf::GOLDCOIN);
    if (attachment.type() == MailAttachment::SILVERCOIN) return CoinSprite(protobuf::SILVERCOIN);
    return Sprite::Named("art_gift");
  }
};
ENGINE_COMPONENT(ElementMailInfoItem);
ENGINE_COMPONENT(DialogPopNotificationItem);

Ref<DialogPopNotificationItem> DialogPopNotificationItem::ShowPop(Vec3 from) {
  return Open<DialogPopNotificationItem>("NotToBundle/UI/Pop/PopNotification", from);
}

void DialogPopNotificationItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, mailList, buttonGetAll);
}

void DialogPopNotificationItem::OnStart() {
  // These pointers lead into myMailDict and are used up before this method ends, so later erasures
  // cannot leave them dangling.
  std::vector<const MailInfo*> mails;
  for (const auto& [id, mail] : UserGlobalInfo::Instance().myMailDict) mails.push_back(&mail);
  std::ranges::sort(mails, std::greater(), &MailInfo::id);
  for (const MailInfo* mail : mails) AddRow(*mail);
  OfferTakeAll();
  buttonGetAll->on_click.Add(this, [this] {
    std::vector<uint64_t> ids;
    for (const auto& [id, mail] : UserGlobalInfo::Instance().myMailDict) ids.push_back(id);
    if (ids.empty()) MessageBox::ShowMessageBoxWithoutButton("MAIL_NOTHING_TO_COLLECT", 1.5f);
    TakeInTurn(this, std::move(ids));
  });
  OnSelect();
}

WindowArg DialogPopNotificationItem::OnWindowMessage(WndMessaeID messageID,
                                                     const WindowArgs& message) {
  if (messageID == WndMessaeID::WndMessage_主页更新邮件数量)
    SendToMainMenu(messageID, {message[0]});
  return {};
}

void DialogPopNotificationItem::OnSelect() {
  DefaultSelect(buttonGetAll->GetObject().Active() ? buttonGetAll : buttonCloseWindow);
}

void DialogPopNotificationItem::OfferTakeAll() {
  SetShown(buttonGetAll, !UserGlobalInfo::Instance().myMailDict.empty());
}

void DialogPopNotificationItem::AddRow(const MailInfo& mail) {
  const auto row = mailList->Add<ElementMailInfoItem>("NotToBundle/UI/Common/UIMailInfo");
  // The handlers run long after this call, so they keep the id and not the reference to the mail.
  const uint64_t id = mail.id();
  mailDataDict[id] = row->GetObject();
  row->Show(mail);
  row->buttonsOp.at(ElementMailInfoItem::kTake)->on_click.Add(this, [this, id] {
    TakeInTurn(this, {id});
  });
  row->buttonsOp.at(ElementMailInfoItem::kDelete)->on_click.Add(this, [this, id] {
    RequestDeleteMail(id).doRequest([dialog = Dialog(this)](const MailInfo& deleted) {
      Forget(dialog, deleted.id());
      AnnounceCount(dialog);
    });
  });
  OfferRowButton(*row, row->buttons);
}

// From the last id to the first, one call at a time. A refusal ends the chain.
void DialogPopNotificationItem::TakeInTurn(Dialog dialog, std::vector<uint64_t> ids) {
  if (ids.empty()) return AnnounceCount(dialog);
  const uint64_t id = ids.back();
  ids.pop_back();
  // The handler owns the ids still to do. For 3, 5 and 9 the calls go 9, 5, 3, and the count is
  // announced once, after the last.
  RequestGetAttachment(id).doRequest([dialog, ids](const MailInfo& taken) {
    Forget(dialog, taken.id());
    CreditMail(taken);
    TakeInTurn(dialog, ids);
  });
}

void DialogPopNotificationItem::Forget(Dialog dialog, uint64_t id) {
  UserGlobalInfo::Instance().myMailDict.erase(id);
  if (!dialog) return;
  // An id without a row gives an empty node, and nothing is destroyed.
  if (const auto row = dialog->mailDataDict.extract(id)) engine::DestroyNow(row.mapped());
}

void DialogPopNotificationItem::AnnounceCount(Dialog dialog) {
  SendToMainMenu(WndMessaeID::WndMessage_主页更新邮件数量,
                 {std::to_string(UserGlobalInfo::Instance().myMailDict.size())});
  if (!dialog) return;
  // This must precede OnSelect, which picks its button by whether buttonGetAll is active.
  dialog->OfferTakeAll();
  dialog->OnSelect();
}

}  // namespace soccer
