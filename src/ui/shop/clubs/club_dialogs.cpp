/*
 * Builds the club dialogs, each opened through its static Show, and keeps the cached profile in
 * step with the server's answers. Handlers attached in OnStart check the input and send a request;
 * the reply writes any new gold or membership to UserGlobalInfo, whether or not the dialog is
 * still open. The two dialogs without an OnStart leave their buttons to the code that opens them.
 * RefreshClubMembership and AskToJoinClub need no dialog: a join is booked as pending, then the
 * profile is fetched to learn whether it was accepted.
 */
#include "ui/shop/clubs/club_dialogs.h"

#include <numeric>

#include "foundation/audio_key.h"
#include "gamedata/user_global_info.h"
#include "net/servercalls/account_calls.h"
#include "net/servercalls/club_calls.h"
#include "ui/shop/shop_keys.h"
#include "ui/toolkit/controls/pickers.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

constexpr int kSideBadges = 2;  // the red and the blue side's, which no club may take
constexpr float kNoticeSeconds = 1.5f;

}  // namespace

ENGINE_COMPONENT(DialogPopCreateCorpsItem);
ENGINE_COMPONENT(DialogPopAddCorpsUpperLimitItem);
ENGINE_COMPONENT(DialogPopCorpsMailItem);
ENGINE_COMPONENT(DialogPopCorpsMemberItem);
ENGINE_COMPONENT(DialogPopSendCorpsAwardItem);

Ref<DialogPopCreateCorpsItem> DialogPopCreateCorpsItem::Show(Vec3 from) {
  return Open<DialogPopCreateCorpsItem>("NotToBundle/UI/Pop/PopCreateCorps", from);
}

void DialogPopCreateCorpsItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, btnCreat, inputCorpsName, teamIconChoice);
}

void DialogPopCreateCorpsItem::OnStart() {
  // Badge numbers run from 0, with the two side badges left off the end: 32 sprites give 30
  // badges, 0 to 29. The atlas must hold more than two sprites, because the clamp below reads
  // badges.back().
  std::vector<int> badges(
      ZOR_UIManager::GetAtlas("AssetToBundle/IconAtlas/TeamIcon")->sprites.size() - kSideBadges);
  std::iota(badges.begin(), badges.end(), 0);
  // The user's own team badge is offered first. Text that is no number counts as 0, and a number
  // past the end is pulled back, so 35 becomes 29 with 30 badges.
  const int own = engine::ParseNumber<int>(UserGlobalInfo::Instance().myTeamIcon).value_or(0);
  selectIndex = std::clamp(own, 0, badges.back());
  teamIconChoice->InitAllItems(badges, selectIndex);
  teamIconChoice->SetCallBackChoiceChange(Bound(this, [this](const WindowArg&, int index) {
    PlayUiSound(ENUM_AUDIO_KEY::pickControlChangeItem);
    selectIndex = index;
  }));
  // The field keeps what fits; the user is told why the rest went.
  inputCorpsName->on_overflow.Add(this, [this] {
    MessageBox::ShowMessageBoxWithoutButton({"20011", std::to_string(inputCorpsName->limit)},
                                            kNoticeSeconds);
  });
  btnCreat->on_click.Add(this, [this] {
    if (inputCorpsName->GetText().empty()) {
      MessageBox::ShowMessageBoxWithoutButton("请输入战队名", kNoticeSeconds);
    } else {
      MessageBox::ShowMessageBox("确认创建战队吗", 2)
          ->SetButtonEvent(1, Bound(this, &DialogPopCreateCorpsItem::Create));
    }
  });
}

void DialogPopCreateCorpsItem::Create() {
  RequestCreateCorps(inputCorpsName->GetText(), selectIndex)
      .doRequest([self = Ref(this)](const protobuf::Corps& club) {
        UserGlobalInfo& user = UserGlobalInfo::Instance();
        // In this reply vtqoc is the user's gold after founding, a total that replaces the cached
        // one; the club pages show the same field as the club's points.
        user.SetGoldCoin(club.vtqoc(), Enum_CoinsOp::EVALUATE);
        // Set before the message below, so that the club list and the page it opens already find
        // the user a member.
        user.corpsId = club.corpsid();
        if (self) self->ShowDestroyAnim();
        ZOR_UIManager::SendMessageToWindow(PageKeys::kClubList,
                                           WndMessaeID::战队列表界面_进入我的战队);
      });
}

Ref<DialogPopAddCorpsUpperLimitItem> DialogPopAddCorpsUpperLimitItem::Show(Vec3 from) {
  return Open<DialogPopAddCorpsUpperLimitItem>("NotToBundle/UI/Pop/PopAddCorpsMemberUpperlimit",
                                               from);
}

void DialogPopAddCorpsUpperLimitItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, buttonBuy, choice, textPrice, goldPrice, defaultPriceStr);
}

void DialogPopAddCorpsUpperLimitItem::OnStart() {
  // Limits and prices are matched by position: picking 200, index 1, shows goldPrice[1]. goldPrice
  // needs an entry for each of the three limits, as at() throws on a missing one.
  choice->SetCallBackChoiceChange(Bound(this, [this](const WindowArg& limit, int index) {
    PlayUiSound(ENUM_AUDIO_KEY::pickControlChangeItem);
    currChoiceNum = limit.As<int>();
    textPrice->SetText(Localization::Format(defaultPriceStr, goldPrice.at(index)));
  }));
  choice->InitAllItems(std::vector{100, 200, 500}, 0);
  buttonBuy->on_click.Add(this, [this] {
    // The limit is copied at the click, so that onRaised reports the one that was bought even if
    // the user picks another before the reply.
    RequestModifyCorps(currChoiceNum)
        .doRequest(
            [self = Ref(this), limit = currChoiceNum](const protobuf::VexaStatusCode& reply) {
              // In this reply statuscode carries the new gold total, not a result.
              UserGlobalInfo::Instance().SetGoldCoin(reply.statuscode(), Enum_CoinsOp::EVALUATE);
              MessageBox::ShowMessageBoxWithoutButton("购买成功", 0.5f);
              if (self) self->onRaised(limit);
            });
  });
}

Ref<DialogPopCorpsMailItem> DialogPopCorpsMailItem::Show(Vec3 from) {
  return Open<DialogPopCorpsMailItem>("NotToBundle/UI/Pop/PopCorpsMail", from);
}

void DialogPopCorpsMailItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, btnSend, inputMail);
}

void DialogPopCorpsMailItem::OnStart() {
  btnSend->on_click.Add(this, &DialogPopCorpsMailItem::Send);
}

void DialogPopCorpsMailItem::Send() {
  // Trimming serves the test alone: a mail of spaces is refused, but an accepted one goes out as
  // typed.
  if (engine::Trim(inputMail->GetText()).empty()) {
    MessageBox::ShowMessageBoxWithoutButton("内容不能为空", kNoticeSeconds);
    return;
  }
  RequestSendCorpsMail(inputMail->GetText()).doRequest([self = Ref(this)] {
    if (self) self->ShowDestroyAnim();
    MessageBox::ShowMessageBox("发送成功");
  });
}

Ref<DialogPopCorpsMemberItem> DialogPopCorpsMemberItem::Show(Ref<Object> row) {
  const auto dialog =
      Open<DialogPopCorpsMemberItem>("NotToBundle/UI/Pop/PopCorpsMember", row->Position());
  dialog->setCopyGo(row);
  return dialog;
}

void DialogPopCorpsMemberItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, btnSendCoins, btnKick);
}

void DialogPopCorpsMemberItem::setCopyGo(Ref<Object> row) {
  const Ref<Object> copy = Instantiate(row, GetObject());
  copy->SetSiblingIndex(1);  // over the backdrop, under the buttons
  // The copy hangs under the dialog and not in the list, so it takes size and position from the
  // row to lie exactly over it.
  RectOf(copy)->SetSize(RectOf(row)->Size());
  copy->SetPosition(row->Position());
  for (const Ref<Button>& button : copy->GetComponentsInChildren<Button>()) {
    button->navigation = engine::Navigation::kNone;
    button->on_click.Add(this, [this] { ShowDestroyAnim(); });
  }
}

Ref<DialogPopSendCorpsAwardItem> DialogPopSendCorpsAwardItem::Show(Vec3 from) {
  return Open<DialogPopSendCorpsAwardItem>("NotToBundle/UI/Pop/PopSendCorpsAward", from);
}

void DialogPopSendCorpsAwardItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, inputCoins, btnConfirm);
}

void RefreshClubMembership(Action<> then) {
  RequestRefreshUserInfo().doRequest([then](const protobuf::PlayerInfoProtoc& reply) {
    UserGlobalInfo& user = UserGlobalInfo::Instance();
    user.corpsId = reply.corpsid();
    if (user.corpsId > 0) user.appliedCorpsId = 0;
    Call(then);
  });
}

// The join reply says nothing of the outcome; the profile does.
void AskToJoinClub(int corpsId, Action<bool> answered) {
  RequestJoinCorps(corpsId).doRequest([corpsId, answered] {
    // Marked before the profile is fetched, because the refresh clears the mark once the user is a
    // member. The other way round, an admitted user would still count as waiting.
    UserGlobalInfo::Instance().appliedCorpsId = corpsId;
    RefreshClubMembership([corpsId, answered] {
      const bool admitted = UserGlobalInfo::Instance().corpsId == corpsId;
      MessageBox::ShowMessageBox(admitted ? "CLUB_JOINED" : "请求加入战队成功");
      if (answered) answered(admitted);
    });
  });
}

}  // namespace soccer
