/*
 * Runs the two club pages: the list, where clubs are searched for, joined or founded, and the
 * user's own club with its members. A corpsId above 0 in the profile means membership and hides
 * the ways to join or found. Founding, or being admitted at once, ends in a window message that
 * makes the list open the user's club. That page loads its data once into corpsMyInfo; later
 * changes edit this copy when the server has agreed and then redraw from it, so the copy must
 * change before ShowClub or InitListDataView runs.
 */
#include <algorithm>
#include <utility>

#include "foundation/audio_key.h"
#include "gamedata/user_global_info.h"
#include "net/servercalls/club_calls.h"
#include "ui/shop/clubs/club_dialogs.h"
#include "ui/shop/other_user.h"
#include "ui/shop/shop_keys.h"
#include "ui/toolkit/tips.h"
#include "ui/toolkit/ui.h"
#include "ui/toolkit/widgets/team_widgets.h"

namespace soccer {
namespace {

using protobuf::Corps;
using protobuf::CorpsMember;

// What both pages show of a club.
struct ClubHeading {
  // The order of these fields matters: both pages fill the struct by position, and the four texts
  // share a type, so a swap would compile and show the owner where the number belongs.
  Ref<Image> badge;
  Ref<Text> name, owner, number, members;

  void Show(const Corps& club) const {
    badge->sprite = ZOR_UIManager::GetSprites("AssetToBundle/IconAtlas/TeamIcon",
                                              fmt::format("TeamIconLogo{}", club.icon()));
    name->SetText(Localization::Format("战队名", Literal(club.corpsname())));
    owner->SetText(Localization::Format("战队队长", Literal(club.ownername())));
    number->SetText(Localization::Format("战队编号", club.corpsid()));
    members->SetText(Localization::Format(
        "战队人数", fmt::format("{}/{}", club.membernum(), club.memberupperlimit())));
  }
};

// Runs the action only if the user agrees. No other button gets a handler here, so declining
// changes nothing.
void Confirm(const MessageBox::Content& question, Action<> action) {
  MessageBox::ShowMessageBox(question, 2)->SetButtonEvent(1, std::move(action));
}

Vec3 PlaceOf(Ref<Component> part) { return part->GetObject().Position(); }

}  // namespace

class ElementCorpsInfoItem : public Component {
 public:
  void DescribeFields(FieldList& fields) override {
    ENGINE_FIELDS(fields, textCorpsNo, imageCorpsIcon, textCorpsName, textVtqoc, textMember,
                  textOwner, btnJoin);
  }

  void Show(const Corps& club) {
    GetObject().SetName(fmt::format("Club{}", club.corpsid()));
    ClubHeading{imageCorpsIcon, textCorpsName, textOwner, textCorpsNo, textMember}.Show(club);
    textVtqoc->SetText(Localization::Format("战队积分", club.vtqoc()));
    // A member joins no other club.
    SetShown(btnJoin, UserGlobalInfo::Instance().corpsId <= 0);
    ShowPending(club.corpsid() == UserGlobalInfo::Instance().appliedCorpsId);
    btnJoin->on_click.Add(this, [self = Ref(this), id = club.corpsid()] {
      // An admitted user is sent to his club through the list page, even if this row is gone by
      // then; a waiting request only changes the row, and so needs it alive.
      AskToJoinClub(id, [self](bool admitted) {
        if (admitted) {
          ZOR_UIManager::SendMessageToWindow(PageKeys::kClubList,
                                             WndMessaeID::战队列表界面_进入我的战队);
        } else if (self) {
          self->ShowPending(true);
        }
      });
    });
  }

  // A request that waits for its owner shows as sent, and cannot be sent twice.
  void ShowPending(bool pending) {
    btnJoin->interactable = !pending;
    // The text is looked for among hidden objects too, because Show may have hidden the button
    // before it sets the label.
    btnJoin->GetObject()
        .GetComponentInChildren<Text>(Hidden::kInclude)
        ->SetKey(pending ? "CLUB_PENDING" : "CLUB_JOIN");
  }

  Ref<Image> imageCorpsIcon;
  Ref<Text> textCorpsNo, textCorpsName, textVtqoc, textMember, textOwner;
  Ref<Button> btnJoin;
};
ENGINE_COMPONENT(ElementCorpsInfoItem);

// All clubs, or the one searched for, to join; and the way to found one.
class MainViewCorpsList : public PagePanelBase {
 public:
  void DescribeFields(FieldList& fields) override {
    PagePanelBase::DescribeFields(fields);
    ENGINE_FIELDS(fields, corpsList, inputCorpsId, btnSearch, btnCreate, btnHelp);
  }

  void OnStart() override {
    btnSearch->on_click.Add(this, &MainViewCorpsList::Search);
    inputCorpsId->on_submit.Add(this, [this](const std::string&) { Search(); });
    btnCreate->on_click.Add(this, [this] { DialogPopCreateCorpsItem::Show(PlaceOf(btnCreate)); });
    btnHelp->on_click.Add(this, [] { MessageBox::ShowMessageBox("战队描述"); });
    ShowAllClubs();
    // The owner may have taken in the user since he asked.
    if (UserGlobalInfo::Instance().appliedCorpsId > 0) {
      RefreshClubMembership(Bound(this, [this] {
        if (UserGlobalInfo::Instance().corpsId > 0) ShowSubPageWithAnim(PageKeys::kMyClub);
      }));
    }
  }

  WindowArg OnWindowMessage(WndMessaeID messageID, const WindowArgs&) override {
    if (messageID == WndMessaeID::战队列表界面_进入我的战队) ShowSubPageWithAnim(PageKeys::kMyClub);
    return {};
  }

  // Founding one, unless the user is a member already; then the club number to search for.
  void OnSelect() override {
    const bool canFound = UserGlobalInfo::Instance().corpsId <= 0;
    // The conversion gives both branches a common type; a Ref to a button and a Ref to a text
    // input have none.
    DefaultSelect(canFound ? Ref<engine::Selectable>(btnCreate) : inputCorpsId);
  }

  // Clubs change while the user is elsewhere, and so may his own membership: all of them are asked
  // for again whenever he comes back to the list.
  void OnAnimComplete() override {
    // The first entry finds the old value false and asks for nothing, as OnStart has already done
    // so. Each later entry reloads, which also replaces a search result by the full list.
    if (std::exchange(entered_, true)) ShowAllClubs();
  }

  Ref<ItemList> corpsList;
  Ref<TextInput> inputCorpsId;
  Ref<Button> btnSearch, btnCreate, btnHelp;

 private:
  void Search() {
    if (inputCorpsId->GetText().empty()) {
      MessageBox::ShowMessageBoxWithoutButton("请输入战队ID", 1.5f);
      return;
    }
    RequestSearchCorps(inputCorpsId->GetText()).doRequest([self = Ref(this)](const Corps& club) {
      if (self) self->ShowClubs({club});
    });
  }

  void ShowAllClubs() {
    RequestCorpsList().doRequest([self = Ref(this)](const protobuf::CorpsList& reply) {
      if (self) self->ShowClubs({reply.corpslist().begin(), reply.corpslist().end()});
    });
  }

  // Replaces whatever is listed, so a search leaves one row. The founding button is set again each
  // time because membership may have changed since the last reply.
  void ShowClubs(const std::vector<Corps>& clubs) {
    // A member founds no club either.
    SetShown(btnCreate, UserGlobalInfo::Instance().corpsId <= 0);
    corpsList->Clear();
    for (const Corps& club : clubs)
      corpsList->Add<ElementCorpsInfoItem>("NotToBundle/UI/Elements/UICorpsInfo")->Show(club);
    corpsList->ScrollToStart();
  }

  bool entered_ = false;
};
ENGINE_COMPONENT(MainViewCorpsList);

// Shows one member or applicant and handles no clicks itself; MainViewMyCorps::AddRow wires the
// buttons.
class ElementCorpsMemberInfoItem : public Component {
 public:
  void DescribeFields(FieldList& fields) override {
    ENGINE_FIELDS(fields, textName, textIntegral, imgIcon, btnShowInfo, btnRefuse, btnAgree,
                  btnMore, imgFrame);
  }

  void Show(const CorpsMember& member, bool seenByOwner) {
    GetObject().SetName(fmt::format("Member{}", member.userid()));
    textName->SetText(Localization::Format("战队队名", Literal(member.name())));
    textIntegral->SetText(Localization::Format("贡献积分", member.corpsvtq()));
    imgIcon->setImages(member.icon(), member.iconframe());
    if (member.userid() == UserGlobalInfo::Instance().myUserId)
      imgFrame->color = ThemeColor("accent");
    const bool applicant = member.status() == protobuf::NOT_AGREE;
    // The answer buttons need no check for the owner, because InitListDataView adds rows for
    // applicants only when the owner is looking.
    SetShown(btnAgree, applicant);
    SetShown(btnRefuse, applicant);
    SetShown(btnMore, seenByOwner && !applicant);
  }

  Ref<Text> textName, textIntegral;
  Ref<ElementTeamIconTripleItem> imgIcon;
  Ref<Button> btnShowInfo, btnRefuse, btnAgree, btnMore;
  Ref<Image> imgFrame;
};
ENGINE_COMPONENT(ElementCorpsMemberInfoItem);

// The user's own club. It asks the server once, and then keeps its copy in step with what the owner
// does.
class MainViewMyCorps : public PagePanelBase {
 public:
  void InitListDataView(bool toTop);

  WindowArg OnWindowMessage(WndMessaeID messageID, const WindowArgs& message) override;
  void DescribeFields(FieldList& fields) override;
  void OnStart() override;

  Ref<Image> imgCorpsIcon;
  Ref<Text> textCorpsName, textOwner, textCorpsNo, textMemberNum, textCorpsVtq, textMyCorpsVtq,
      textCorpsGoldCoin;
  Ref<Button> btnAddUpperlimit, btnCorpsMail, btnQuitCorps, btnDissolveCorps, btnCorpsList, btnHelp;
  Ref<ItemList> memberList;
  // Empty until the first reply. A raised limit, a gift of gold and a changed membership are
  // written here before the page is drawn again.
  protobuf::CorpsMyInfo corpsMyInfo;

 private:
  bool UserIsOwner() const {
    return corpsMyInfo.corps().createrid() == UserGlobalInfo::Instance().myUserId;
  }
  void ShowClub();
  void AddRow(const CorpsMember& member);
  void ShowMemberActions(Ref<Object> row, const CorpsMember& member);
  // Each returns what to do when the server has agreed.
  Action<> SetStatusOf(int userId, protobuf::Enum_CorpsJoinStatus status);
  Action<> LeaveClub();
};
ENGINE_COMPONENT(MainViewMyCorps);

namespace {

void GiveGold(int userId, int amount) {
  RequestSendCorpsGoldCoin(userId, amount).doRequest([amount](const Corps& club) {
    // The message carries the gold that remains and the gift as text: 30 given out of 500 sends
    // 470 and "30". The open club page takes over the first and shows the second as a tip of -30.
    ZOR_UIManager::SendMessageToAllWindow(WndMessaeID::战队界面_更新战队金币,
                                          {club.corpsgoldcoin(), std::to_string(amount)});
    // Cleared before the success box opens, so that the clearing cannot take the box along.
    ZOR_UIManager::DestroyAllPopWindows();
    MessageBox::ShowMessageBox("操作成功");
  });
}

void AskForGift(const CorpsMember& member, Vec3 from) {
  const auto dialog = DialogPopSendCorpsAwardItem::Show(from);
  dialog->btnConfirm->on_click.Add(dialog, [dialog, member] {
    // Text that is no number gives an empty value, which is refused together with 0 or -5, so the
    // amount used below exists and is positive.
    const auto amount = engine::ParseNumber<int>(dialog->inputCoins->GetText());
    if (!amount || *amount <= 0) {
      MessageBox::ShowMessageBox("请输入奖励数量");
      return;
    }
    Confirm({"战队奖励确认", Literal(member.name()), std::to_string(*amount)},
            [userId = member.userid(), amount] { GiveGold(userId, *amount); });
  });
}

}  // namespace

void MainViewMyCorps::DescribeFields(FieldList& fields) {
  PagePanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, imgCorpsIcon, textCorpsName, textOwner, textCorpsNo, textMemberNum,
                textCorpsVtq, textMyCorpsVtq, textCorpsGoldCoin);
  ENGINE_FIELDS(fields, btnAddUpperlimit, btnCorpsMail, btnQuitCorps, btnDissolveCorps,
                btnCorpsList, btnHelp, memberList);
}

void MainViewMyCorps::OnStart() {
  btnCorpsMail->on_click.Add(this, [this] { DialogPopCorpsMailItem::Show(PlaceOf(btnCorpsMail)); });
  btnAddUpperlimit->on_click.Add(this, [this] {
    DialogPopAddCorpsUpperLimitItem::Show(PlaceOf(btnAddUpperlimit))
        ->onRaised.Add(this, [this](int limit) {
          corpsMyInfo.mutable_corps()->set_memberupperlimit(limit);
          ShowClub();
        });
  });
  btnCorpsList->on_click.Add(this, [this] { ShowSubPageWithAnim(PageKeys::kClubList); });
  btnHelp->on_click.Add(this, [] {
    MessageBox::ShowMessageBox("积分获取帮助")->SetContentAlignment(engine::Align::kLeft);
  });
  // The action is built when the page starts, but runs only as the handler of the server's reply.
  btnQuitCorps->on_click.Add(this, [left = LeaveClub()] {
    Confirm("确认退出战队吗", [left] { RequestQuitCorps().doRequest(left); });
  });
  btnDissolveCorps->on_click.Add(this, [left = LeaveClub()] {
    // Dissolving takes two agreements in a row before the request goes out.
    Confirm("确认解散战队吗", [left] {
      Confirm("确认解散战队三次确认", [left] { RequestDissolveCorps().doRequest(left); });
    });
  });
  RequestMyCorpsInfo().doRequest([self = Ref(this)](const protobuf::CorpsMyInfo& reply) {
    if (!self) return;
    self->corpsMyInfo = reply;
    self->ShowClub();
    self->InitListDataView(true);
  });
}

WindowArg MainViewMyCorps::OnWindowMessage(WndMessaeID messageID, const WindowArgs& message) {
  if (messageID != WndMessaeID::战队界面_更新战队金币) return {};
  corpsMyInfo.mutable_corps()->set_corpsgoldcoin(message.Get<int>(0));
  ShowClub();
  PlayUiSound(ENUM_AUDIO_KEY::加金币1);
  Tips::ShowTips("-" + message.Get<std::string>(1), PlaceOf(textCorpsGoldCoin),
                 Tips::MOVETYPE::MOVE_TO_DOWN)
      ->SetColor(ThemeColor("bad"));
  return {};
}

void MainViewMyCorps::ShowClub() {
  const Corps& club = corpsMyInfo.corps();
  ClubHeading{imgCorpsIcon, textCorpsName, textOwner, textCorpsNo, textMemberNum}.Show(club);
  textCorpsGoldCoin->SetText(Localization::Format("战队金币", club.corpsgoldcoin()));
  textCorpsVtq->SetText("<a href=vtqoc>" + Localization::Format("战队积分", club.vtqoc()) + "</a>");
  textMyCorpsVtq->SetText(Localization::Format("贡献积分", corpsMyInfo.mycorpsvtq()));
  // The owner can dissolve the club but not quit it, and for other members it is the reverse, so
  // exactly one of those two buttons shows.
  SetShown(btnAddUpperlimit, UserIsOwner());
  SetShown(btnCorpsMail, UserIsOwner());
  SetShown(btnDissolveCorps, UserIsOwner());
  SetShown(btnQuitCorps, !UserIsOwner());
}

void MainViewMyCorps::InitListDataView(bool toTop) {
  auto& members = *corpsMyInfo.mutable_memberlist();
  // Highest contribution first, and among equals the higher status value. Rows equal in both keep
  // their order, so that redrawing does not shuffle them. Contributions of 50, 80 and 50 come out
  // as 80, 50, 50.
  std::stable_sort(members.begin(), members.end(), [](const CorpsMember& a, const CorpsMember& b) {
    return std::pair(a.corpsvtq(), a.status()) > std::pair(b.corpsvtq(), b.status());
  });
  memberList->Clear();
  for (const CorpsMember& member : members) {
    if (member.status() == protobuf::ALREADY_JOIN || UserIsOwner()) AddRow(member);
  }
  // Wanted on the first load only; after the owner has dealt with one member, the list is rebuilt
  // without sending him back to the top.
  if (toTop) memberList->ScrollToStart();
}

void MainViewMyCorps::AddRow(const CorpsMember& member) {
  const auto row =
      memberList->Add<ElementCorpsMemberInfoItem>("NotToBundle/UI/Elements/UICorpsMemberInfo");
  // The handlers keep the id or a copy of the member, not the reference: InitListDataView sorts
  // the entries and SetStatusOf erases them, after which the reference could name another member
  // or none.
  const int id = member.userid();
  row->Show(member, UserIsOwner());
  row->btnShowInfo->on_click.Add(this, [this, id] { ShowOtherUser(id, GetObject().Position()); });
  row->btnAgree->on_click.Add(this, [this, id] {
    // SetStatusOf only builds the action here; the list stays as it is until the reply runs it.
    RequestAgreeJoinCorps(id).doRequest(SetStatusOf(id, protobuf::ALREADY_JOIN));
  });
  row->btnRefuse->on_click.Add(this, [this, id] {
    RequestRefuseJoinCorps(id).doRequest(SetStatusOf(id, protobuf::NO_CORPS));
  });
  row->btnMore->on_click.Add(this,
                             [this, row, member] { ShowMemberActions(row->GetObject(), member); });
}

void MainViewMyCorps::ShowMemberActions(Ref<Object> row, const CorpsMember& member) {
  const auto dialog = DialogPopCorpsMemberItem::Show(row);
  const int id = member.userid();
  // The owner's own row opens this dialog too. He can send gold to himself, but not kick himself.
  dialog->btnKick->interactable = id != corpsMyInfo.corps().createrid();
  dialog->btnKick->on_click.Add(this, [this, dialog, id] {
    Confirm("确认踢出吗", [dialog, id, gone = SetStatusOf(id, protobuf::NO_CORPS)] {
      // The dialog may have closed while the question was open, hence the test. The member stays
      // listed until the reply runs the action captured as gone.
      if (dialog) dialog->ShowDestroyAnim();
      RequestKickFromCorps(id).doRequest(gone);
    });
  });
  dialog->btnSendCoins->on_click.Add(
      this, [dialog, member] { AskForGift(member, PlaceOf(dialog->btnSendCoins)); });
}

Action<> MainViewMyCorps::SetStatusOf(int userId, protobuf::Enum_CorpsJoinStatus status) {
  return Bound(this, [this, userId, status] {
    auto& members = *corpsMyInfo.mutable_memberlist();
    // Looked up by id when the reply comes, since the list may have been sorted or shortened after
    // the click. If the member is no longer there, nothing is left to do.
    const auto member = std::ranges::find(members, userId, &CorpsMember::userid);
    if (member == members.end()) return;
    member->set_status(status);
    if (status == protobuf::NO_CORPS) members.erase(member);
    // Counted afresh after the erase, and without applicants, who take up no place. With 12
    // members and 3 applicants, agreeing to one gives 13, refusing another leaves 13, and kicking
    // a member gives 12.
    corpsMyInfo.mutable_corps()->set_membernum(static_cast<int>(
        std::ranges::count(members, protobuf::ALREADY_JOIN, &CorpsMember::status)));
    ShowClub();
    InitListDataView(false);
  });
}

Action<> MainViewMyCorps::LeaveClub() {
  return [self = Ref(this)] {
    // Membership ends in the profile even if the page has closed in the meantime; only the way
    // back to the main menu depends on the page.
    UserGlobalInfo::Instance().corpsId = 0;
    if (self) SendToMainMenu(WndMessaeID::WndMessage_主页调用返回按钮事件);
  };
}

}  // namespace soccer
