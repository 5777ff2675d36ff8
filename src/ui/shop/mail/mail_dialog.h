#pragma once

#include <chrono>
#include <map>
#include <string>

#include "ui/toolkit/pop_panel_base.h"

namespace protobuf {
class MailInfo;
}

namespace soccer {

// "<key=K parameter=a,b />" anywhere in a mail's text stands for the whole: the text K with its
// placeholders filled. Anything else, and markup that cannot be filled, comes back as it is.
std::string ExpandMailText(const std::string& text);
// "2 hours ago".
std::string MailAgeText(std::chrono::seconds age);

// The mailbox, newest first. A mail leaves it when its attachments are taken, or when deleted.
class DialogPopNotificationItem : public PopPanelBase {
 public:
  static Ref<DialogPopNotificationItem> ShowPop(Vec3 from);

  WindowArg OnWindowMessage(WndMessaeID messageID, const WindowArgs& message) override;
  void OnSelect() override;
  void DescribeFields(FieldList& fields) override;
  void OnStart() override;

  Ref<ItemList> mailList;
  Ref<Button> buttonGetAll;
  std::map<uint64_t, Ref<Object>> mailDataDict;  // the rows

 private:
  // These outlive the dialog: a reply is booked whether or not it is still open.
  using Dialog = Ref<DialogPopNotificationItem>;
  static void TakeInTurn(Dialog dialog, std::vector<uint64_t> ids);
  static void Forget(Dialog dialog, uint64_t id);
  static void AnnounceCount(Dialog dialog);

  void AddRow(const protobuf::MailInfo& mail);
  // Only while there is mail to take.
  void OfferTakeAll();
};

}  // namespace soccer
