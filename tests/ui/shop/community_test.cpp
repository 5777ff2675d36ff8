/*
 * Plays the mailbox, the daily reward, the clubs, the rankings and the adverts through their
 * windows, and checks both what is shown and what the user then owns. Most tests use a Shopper,
 * whose server holds the lasting state: EditUser changes the stored user there, Ask sends a call
 * directly, and the windows are then worked with clicks and keys. User() is the client's view of
 * whoever is logged in, so values needed after a change of user are saved beforehand. Logging in
 * again shows whether a credit or a payment has reached the server.
 */
#include <nlohmann/json.hpp>

#include "app/server_link.h"
#include "engine/platform/machine.h"
#include "foundation/game_preferences.h"
#include "gamedata/shop_datas.h"
#include "net/servercalls/club_calls.h"
#include "net/servercalls/match_calls.h"
#include "server/server.h"
#include "server/store/store.h"
#include "server/store/world.h"
#include "ui/shell/main_menu/main_view_ui.h"
#include "ui/shell/page_keys.h"
#include "ui/shell/services/adverticement_manager.h"
#include "ui/shop/clubs/club_dialogs.h"
#include "ui/shop/mail/daily_reward.h"
#include "ui/shop/mail/mail_dialog.h"
#include "ui/shop/mail/text_links.h"
#include "ui/shop/promotion_dialogs.h"
#include "ui/shop/ranking_rows.h"
#include "ui/shop/shop_keys.h"
#include "ui/shop/shopper.h"
#include "ui/toolkit/ui.h"

namespace soccer::test {
namespace {

using protobuf::MailAttachment;
using protobuf::MailInfo;

// The links tests compare the active window with this key: a link that opened nothing leaves the
// mailbox in front.
constexpr char kMailbox[] = "NotToBundle/UI/Pop/PopNotification";

// Without gold the mail gets no attachment at all, rather than one with the amount 0. The title is
// itself a text key with a parameter, which the game expands.
MailInfo Mail(std::string content, int gold = 0) {
  MailInfo mail;
  mail.set_title("<key=mail_from parameter=Night Owls />");
  mail.set_content(std::move(content));
  if (gold > 0) {
    // The mail is new, so the attachment just added is number 0 in the next line.
    mail.add_attachment()->set_type(MailAttachment::GOLDCOIN);
    mail.mutable_attachment(0)->set_amount(gold);
  }
  return mail;
}

// The first is the oldest.
void OpenMailbox(Shopper& game, const std::vector<MailInfo>& mails) {
  // The ages count from the server's time, not from the clock of the machine that runs the test.
  const uint64_t now = User().serverTimeNow();
  EditUser(game, [&](protobuf::StoredUser& user) {
    protobuf::MailList& box = *user.mutable_profile()->mutable_maillist();
    box.Clear();
    // Taken by value, since the id and the time are written into each copy before it is stored.
    for (MailInfo mail : mails) {
      mail.set_id(9000 + box.maillist_size());
      // The size of the box is the number of mails already stored, so of four mails the first is
      // dated now - 20000 and the last now - 5000. The factor never falls below 1, which keeps
      // every mail in the past.
      mail.set_createtime(now - 5000 * (mails.size() - box.maillist_size()));
      *box.add_maillist() = mail;
    }
  });
  OpenMenu(game);
  game.Click("buttonMail").WaitFor("buttonGetAll").Settle();
}

TEST(Mail, TextsAndAges) {
  Game game({.start = Start::kEmpty});
  // The text around the key is dropped: neither x nor y is left in the result.
  EXPECT_EQ(ExpandMailText("x <key=mail_sold parameter=Ann,Owls,40 /> y"),
            "Ann has signed for Owls. The fee is 40 gold.");
  // What can't be expanded comes back unchanged: too few parameters, an unknown key, a key that is
  // never closed, and a closing mark that stands before the opening one.
  for (const char* raw :
       {"hello", "<key=mail_sold parameter=Ann />", "<key=no_such_text parameter=a />",
        "<key=a parameter= ", " /><key=mail_from parameter=a"}) {
    EXPECT_EQ(ExpandMailText(raw), raw);
  }
  // Halves go to the even number: 90 s are 1.5 min and give 2, and 150 s are 2.5 min and give 2 as
  // well. Times up to 60 s, even negative ones, are "Just now", and 24 h are still told in hours;
  // 30 h are 1.25 days and give 1.
  const std::pair<std::chrono::seconds, const char*> ages[] = {
      {-5s, "Just now"}, {60s, "Just now"}, {90s, "2 min ago"}, {150s, "2 min ago"},
      {24h, "24 h ago"}, {30h, "1 d ago"},  {36h, "2 d ago"}};
  for (const auto& [age, text] : ages) EXPECT_EQ(MailAgeText(age), text);
}

TEST(Mail, EachRewardIsCreditedOnceEvenIfTheDialogCloses) {
  // The user starts with 100 gold. The single collection below adds 500, which makes 600, and
  // collecting the rest adds 40 + 7, which makes 647.
  Shopper game(100);
  OpenMailbox(
      game,
      {Mail("<key=mail_sold parameter=Ann,Owls,40 />", 40),
       Mail("<key=mail_sold parameter=Ann />", 7),
       Mail("<key=mail_club_gift parameter=Night Owls />", 500),
       Mail("Training is at seven on Friday. Bring both kits, because the pitch is muddy and we "
            "play the second half in the other one. See <a href=iid3003>these boots</a> too!")});
  // The mail without a reward is deleted first. Three mails are left, and the one with 500 gold is
  // then taken with the keys alone, so the count ends at 2.
  game.Picture("mail").Click("Delete").WaitUntilGone("Training is");
  game.Press(Key::UpArrow)
      .Press(Key::UpArrow)
      .Press(Key::UpArrow)
      .Press(Key::Return)
      .Settle()
      .Press(Key::Return);
  game.SeeNotice("Collected!");
  EXPECT_EQ(User().GoldCoins, 600u);
  EXPECT_EQ(game.TextOf("TextMailNum"), "2");

  const auto dialog = game.Find<DialogPopNotificationItem>();
  dialog->buttonGetAll->Press();
  // No frame runs between the press and this call, so the server's reply finds the dialog already
  // gone. The gold must be credited all the same.
  dialog->DestoryItSelfNow();
  game.Run(3s);
  EXPECT_EQ(User().GoldCoins, 647u);
  // The new login fetches the user from the server, which shows that the 47 gold were booked
  // there, and booked once.
  game.LogInAgain();
  EXPECT_EQ(User().GoldCoins, 647u);
  game.Click("buttonMail").WaitFor("mailbox is empty").Picture("mail-empty");
}

// Nothing to take, nothing that offers to take it: neither once the last mail is taken, nor when
// the mailbox opens empty. The count says 0, and is still.
TEST(Mail, AnEmptyMailboxOffersNothingToCollect) {
  for (const char* edition : {"desktop", "phone"}) {
    Shopper game(100, 5000, edition);
    // A single mail, so collecting it is what empties the mailbox.
    OpenMailbox(game, {Mail("<key=mail_club_gift parameter=Night Owls />", 5)});
    game.Click("buttonGetAll");
    game.SeeNotice("Collected!");
    game.WaitFor("mailbox is empty");
    EXPECT_FALSE(game.Shows("buttonGetAll")) << edition;
    EXPECT_FALSE(game.Shows("Collect all")) << edition;
    game.Click("buttonCloseWindow").WaitUntilGone("mailbox is empty").Settle();
    // The count stays on the button, at rest.
    EXPECT_EQ(game.TextOf("TextMailNum"), "0") << edition;
    EXPECT_EQ(game.Find<MainViewUI>()->TextMailNum->GetObject().Parent()->LocalScale(), kOne);
    game.Click("buttonMail").WaitFor("mailbox is empty").Settle();
    EXPECT_FALSE(game.Shows("buttonGetAll")) << edition;
    game.Picture(std::string(edition) + "-mail-empty");
  }
}

TEST(Mail, TheCountShowsOverTheFocusRingOfTheMailButton) {
  Shopper game;
  OpenMailbox(game, {Mail("One"), Mail("Two")});
  game.Press(Key::Escape).WaitUntilGone("buttonGetAll");
  // Gives the focus to the button directly, without depending on the way the arrow keys take
  // through the menu. The picture shows how count and ring overlap; the check after it reads the
  // count.
  game.Find<MainViewUI>()->buttonMail->Select();
  game.Settle().Picture("menu-mail-focused");
  EXPECT_EQ(game.TextOf("TextMailNum"), "2");
}

TEST(Mail, HostileLinksOpenNothing) {
  Shopper game;
  OpenMailbox(game, {Mail("<a href=urlhttps://example.org/>Here</a> is a long line of words that "
                          "are no link at all, from end to end.")});
  // A reference, so that links opened later in the test appear in it too.
  const auto& opened = engine::Machine::Current().OpenedLinks();
  const Ref<OtherMailHref> links = game.Find<OtherMailHref>();
  // The ids are handed over directly, as if they had stood in a mail. Some have no proper target,
  // such as sid../x or uidx. Others are well formed but name something that is not opened: sid3
  // and iid7 do nothing, while sid1 and iid3003 open a window in LinksOpenWhatTheyName.
  for (const char* id : {"urlfile:///etc/passwd", "urljavascript:x", "sid../x", "sid3", "uidx",
                         "cid", "iid7", "mid../x", "pid'", "qid", "other"}) {
    links->OnHrefClick(id);
    EXPECT_EQ(game.Run(0.5s).ActiveWindow(), kMailbox) << id;
  }
  // The middle of the line is outside the linked word, and a press there must not open the web
  // address.
  game.Click("content");
  EXPECT_TRUE(opened.empty());
  const Vec2 middle = game.PlaceOf("content");
  // Half the width less 12 to the left of the middle is a point 12 inside the left edge, on the
  // word "Here". With a width of 400 that is 188 to the left.
  game.ClickAt(middle - Vec2(RectOf(links->GetObject())->Width() / 2 - 12, 0));
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/"});
}

TEST(Mail, APressBesideALinkFollowsItOnce) {
  Shopper game;
  OpenMailbox(game, {Mail("<a href=cdkeyGOAL-42>Code</a> and then some other words, far beyond the "
                          "middle of the line.")});
  // The press falls beside the linked word and still copies the code, unlike the press beside a
  // web link in HostileLinksOpenNothing. If the link were followed twice, the notice would be back
  // after it has been closed.
  game.Click("content").WaitFor("Copied").Click("button1").Settle();
  EXPECT_FALSE(game.Shows("Copied"));
  EXPECT_EQ(engine::Machine::Current().Clipboard(), "GOAL-42");
}

TEST(Mail, LinksOpenWhatTheyName) {
  Shopper game;
  OpenMailbox(game, {Mail("Hello")});
  // The first three letters tell the kind and the rest is the number: the user himself, a player
  // of his line-up, an item and a shop.
  for (const std::string& id : {fmt::format("uid{}", User().myUserId),
                                fmt::format("pid{}", User().myLineupOrder().at(1)->playerid()),
                                std::string("iid3003"), std::string("sid1")}) {
    game.Find<OtherMailHref>()->OnHrefClick(id);
    EXPECT_NE(game.Run(1s).ActiveWindow(), kMailbox) << id;
    // An assertion, because the next link needs the mailbox in front again.
    ASSERT_EQ(game.Press(Key::Escape).Run(1s).ActiveWindow(), kMailbox) << id;
  }
  // A club that the computer runs takes him in at once.
  game.Find<OtherMailHref>()->OnHrefClick("cid101");
  game.WaitFor("joined the club");
  EXPECT_EQ(User().corpsId, 101);
}

TEST(DailyReward, IsCreditedOnce) {
  Shopper game(0, 0);
  OpenMenu(game);
  User().isDailyFirstLogin = true;  // as the day's first login leaves it
  DialogPopDailyRewardItem::Show();
  game.Picture("daily-reward-first").Press(Key::Return);
  game.SeeNotice("Collected!");
  EXPECT_FALSE(game.Shows("btnReward"));
  // The user started with no silver, so the 300 are the first day's reward and nothing else. The
  // same figure after the second opening and after a new login shows that it was given once.
  EXPECT_EQ(User().SilverCoins, 300u);

  // Opened again the same day, it shows today's reward as taken and offers none.
  User().loginDays = 47;
  DialogPopDailyRewardItem::Show();
  game.WaitFor("See you tomorrow").Picture("daily-reward");
  const auto cells = game.Find<DialogPopDailyRewardItem>()->itemList->Content()->Children();
  // The calendar has 30 cells and starts over after them: 47 % 30 is 17, so cell 17 is marked as
  // taken and cell 18 is not.
  EXPECT_TRUE(cells.at(47 % 30)->FindDeep("gotGo")->Active());
  EXPECT_FALSE(cells.at(47 % 30 + 1)->FindDeep("gotGo")->Active());
  // With the reward taken, the button merely closes the dialog; no call is made that the server
  // would have to refuse.
  game.Click("btnReward").WaitUntilGone("See you tomorrow");
  EXPECT_FALSE(game.Shows("already"));
  EXPECT_EQ(User().SilverCoins, 300u);
  game.LogInAgain();
  EXPECT_EQ(User().SilverCoins, 300u);
}

// Today's week shows in the middle of the three rows in view: on the first day the grid rests a
// row lower than its top, and in the last week three rows higher, past the calendar's ends.
TEST(DailyReward, ShowsTodaysWeekInTheMiddleRow) {
  // A row holds seven days, so the shift is the row of today's cell less 1, for the row above it
  // in view. Day 37 is cell 7 in row 1 and gives 0; day 59 is cell 29 in row 4 and gives 3.
  const struct {
    int loginDays, shiftInRows;
  } cases[] = {{0, -1}, {6, -1}, {37, 0}, {14, 1}, {21, 2}, {28, 3}, {59, 3}};
  Shopper game(0, 0, "phone");
  OpenMenu(game);
  for (const auto& [loginDays, shiftInRows] : cases) {
    SCOPED_TRACE(loginDays);
    User().loginDays = loginDays;
    const auto dialog = DialogPopDailyRewardItem::Show();
    game.WaitFor("btnReward").Settle();
    const auto cells = dialog->itemList->Content()->Children();
    const engine::Rect view = RectOf(dialog->itemList->GetObject())->ScreenRect();
    const engine::Rect first = RectOf(cells.at(0))->ScreenRect();
    const engine::Rect today = RectOf(cells.at(loginDays % 30))->ScreenRect();
    // Cell 7 stands right below cell 0, so the distance between their tops is one row with its
    // gap. Screen heights grow upwards, which makes it positive.
    const float row = first.max.y - RectOf(cells.at(7))->ScreenRect().max.y;
    // Positive when the first row has moved up out of view, negative when it rests below the top.
    // Dividing by the row makes the figure independent of the screen's size.
    EXPECT_NEAR((first.max.y - view.max.y) / row, shiftInRows, 0.01);
    // Today's cell must be in view as a whole, not just its row roughly in place.
    EXPECT_GE(today.min.y, view.min.y);
    EXPECT_LE(today.max.y, view.max.y);
    if (loginDays == 0 || loginDays == 28)
      game.Picture(fmt::format("daily-reward-week-{}", loginDays / 7 + 1));
    game.Press(Key::Escape).WaitUntilGone("btnReward");
  }
}

// Offline nothing can be known of today's reward, and taking it asks for a login.
TEST(DailyReward, OfflineTodayIsOnOfferAndTakingItAsksForALogin) {
  Game game({.start = Start::kEmpty, .edition = "phone"});
  OpenMenu(game);
  // Same wrap as online: the cell of day 30 is the first one again.
  const int today = User().loginDays % 30;
  const auto dialog = DialogPopDailyRewardItem::Show();
  game.WaitFor("Collect");
  EXPECT_FALSE(game.Shows("See you tomorrow"));
  EXPECT_FALSE(dialog->itemList->Content()->Children().at(today)->FindDeep("gotGo")->Active());
  EXPECT_FALSE(game.Shows("btnWatchAdReward"));
  game.Click("Collect").WaitFor("Please log in first.");
}

TEST(Clubs, AreFoundedJoinedRunAndDissolved) {
  Shopper game;
  // Set before the club is founded, because the new club takes its icon from the team; the check
  // for 9 below relies on it.
  EditUser(game, [](protobuf::StoredUser& user) { user.mutable_profile()->set_teamicon("9"); });
  OpenPage(game, PageKeys::kClubList);
  game.WaitFor("Night Owls").Picture("club-list");
  game.Click("btnCreate").Type("inputCorpsName", "Harbour Rovers United");
  game.WaitFor("more than 15").Snapshot("club-create-long-name");
  // The field keeps the first 15 characters, and the space after "Rovers" is the fifteenth.
  EXPECT_EQ(game.Find<DialogPopCreateCorpsItem>()->inputCorpsName->GetText(), "Harbour Rovers ");
  game.Type("inputCorpsName", "Night Owls")
      .Picture("club-create")
      .Click("btnCreat")
      .Click("button1");
  game.SeeNotice("taken");
  // A refused name costs nothing: the 500 gold are still there. The club that is then founded
  // costs 100 and leaves 400.
  EXPECT_EQ(User().GoldCoins, 500u);
  game.Type("inputCorpsName", "Harbour FC")
      .Click("btnCreat")
      .Click("button1")
      .WaitFor("Members: 1/50");
  EXPECT_EQ(User().GoldCoins, 400u);
  // Kept because the club's number is needed while others are logged in, when User() no longer
  // speaks of the founder.
  const int club = User().corpsId;
  EXPECT_EQ(Ask<protobuf::CorpsMyInfo>(game, RequestMyCorpsInfo()).corps().icon(), 9);
  game.Settle().Press(Key::Escape).WaitFor("btnSearch").Settle();

  // The account is kept so that the same applicant can log in again later, after the owner has
  // accepted him.
  const std::string applicant = LogInAsGuest(game);
  SkipTutorials();
  // Built while the applicant is logged in, since User() is the owner again when the row is used.
  const std::string row = fmt::format("Member{}", User().myUserId);
  game.Type("inputCorpsId", std::to_string(club)).Click("btnSearch").WaitUntilGone("Night Owls");
  game.Click("Join").WaitFor("request to join").Click("button1").Settle();
  EXPECT_TRUE(game.Shows("Requested"));
  EXPECT_FALSE(game.CanClick("Requested"));
  // Asking is not joining: until the owner agrees, the applicant belongs to no club.
  EXPECT_EQ(User().corpsId, 0);
  game.Press(Key::Escape).Run(1s);
  // Still waiting for the owner, the next time the list shows it.
  OpenPage(game, PageKeys::kClubList);
  game.Type("inputCorpsId", std::to_string(club)).Click("btnSearch").WaitFor("Requested");
  EXPECT_FALSE(game.CanClick("Join") || game.CanClick("Requested"));
  game.Press(Key::Escape).Run(1s);

  game.LogInAgain();
  OpenPage(game, PageKeys::kMyClub);
  game.WaitFor("btnAgree").Picture("club-owner").Click("btnAgree").WaitFor("Members: 2/50");
  // Raising the limit from 50 to 100 members costs the owner 100 gold, which takes him from 400 to
  // 300.
  game.Click("btnAddUpperlimit").WaitFor("100 gold").Picture("club-limit").Click("buttonBuy");
  game.SeeNotice("Purchase complete");
  game.Press(Key::Escape).WaitFor("Members: 2/100");
  EXPECT_EQ(User().GoldCoins, 300u);
  game.Click("btnCorpsMail")
      .Type("inputMail", "Kick-off at eight")
      .Picture("club-mail")
      .Click("btnSend")
      .WaitFor("Sent")
      .Click("button1");
  game.Click(row + "/btnMore")
      .Picture("club-member")
      .Click("btnSendCoins")
      .Type("inputCoins", "5")
      .Picture("club-gift");
  // The gift is refused although the owner has 300 gold of his own: it is paid out of the club's
  // gold, of which there is not enough.
  game.Click("btnConfirm").Click("button1");
  game.SeeNotice("Not enough gold");
  game.Settle().Press(Key::Escape).Settle().Press(Key::Escape).Settle().Press(Key::Escape).Run(1s);

  LogIn(game, applicant);
  EXPECT_EQ(User().corpsId, club);
  OpenPage(game, PageKeys::kMyClub);
  game.WaitFor("Leave club").Picture("club-member-view");
  // An ordinary member gets none of the owner's controls.
  EXPECT_FALSE(game.Shows("btnMore") || game.Shows("btnDissolveCorps") ||
               game.Shows("btnCorpsMail"));
  game.Press(Key::Escape)
      .Run(1s)
      .Click("buttonMail")
      .WaitFor("Kick-off at eight")
      .Settle()
      .Press(Key::Escape)
      .Run(1s);

  game.LogInAgain();
  OpenPage(game, PageKeys::kMyClub);
  game.Click(row + "/btnMore").Click("Expel").Click("button1").WaitFor("Members: 1/100");
  // Dissolving is asked twice. The first round says yes and then no, and the club must still be
  // there; only the second round, with two yeses, ends it.
  game.Click("Dissolve club")
      .Click("button1")
      .WaitFor("for good")
      .Settle()
      .Click("button2")
      .Settle();
  EXPECT_EQ(User().corpsId, club);
  game.Click("Dissolve club")
      .Click("button1")
      .WaitFor("for good")
      .Settle()
      .Click("button1")
      .WaitUntilGone("Dissolve club");
  EXPECT_EQ(User().corpsId, 0);
}

// Each key past the limit gives the notice again; it must neither stack nor go while keys come.
TEST(Clubs, ANameTooLongIsToldOnceHoweverManyKeysFollow) {
  Shopper game;
  OpenPage(game, PageKeys::kClubList);
  // Exactly 15 characters, so the limit is reached but the notice is not yet due.
  game.Click("btnCreate").Type("inputCorpsName", "Harbour Rovers ");
  const auto boxes = [] {
    return ZOR_UIManager::Instance().GetObject().GetComponentsInChildren<MessageBox>().size();
  };
  // The 19 keys take 4.75 s together, longer than one notice lasts, so it can stay only if a key
  // renews it. The checks after the loop find it 1.25 s after the last key and no longer at 2.25
  // s.
  for (const char key : std::string_view("United of the North")) {
    game.Type(std::string(1, key)).Run(0.25s);
    ASSERT_EQ(boxes(), 1u);
  }
  EXPECT_TRUE(game.Shows("more than 15"));
  game.Run(1s);
  EXPECT_EQ(boxes(), 1u);
  game.Run(1s);
  EXPECT_EQ(boxes(), 0u);
  EXPECT_EQ(game.Find<DialogPopCreateCorpsItem>()->inputCorpsName->GetText(), "Harbour Rovers ");
}

// The server alone knows these prices; its refusal must stay until it has been read.
TEST(Clubs, GoldTooLittleToFoundOrGrowAClubIsToldUntilRead) {
  Shopper game(50);
  OpenPage(game, PageKeys::kClubList);
  const auto refused = [&](std::string_view spend) {
    // The 3 s are longer than a passing notice lives, as in the test of the long name. What is
    // still shown after them waits to be closed.
    game.Click(spend).WaitFor("Not enough gold").Run(3s);
    EXPECT_TRUE(game.Shows("Not enough gold")) << spend;
    game.Click("button1").Settle();
    EXPECT_FALSE(game.Shows("Not enough gold")) << spend;
  };

  game.Click("btnCreate").Type("inputCorpsName", "Harbour FC").Click("btnCreat");
  game.WaitFor("for 100 gold").Click("button1").WaitFor("Not enough gold").Picture("club-no-gold");
  game.Click("button1").Click("btnCreat").WaitFor("for 100 gold");
  refused("button1");
  EXPECT_EQ(User().GoldCoins, 50u);

  game.Click("btnCreat").WaitFor("for 100 gold");
  // The gold is raised while the question is still open, and the same yes that was refused before
  // now goes through.
  EditUser(game, [](protobuf::StoredUser& user) { user.mutable_profile()->set_goldcoins(150); });
  game.Click("button1").WaitFor("Members: 1/50").Settle();
  // 150 less the 100 for founding leaves 50, again too little for the 100 that more members cost.
  // The second refusal depends on it.
  ASSERT_EQ(User().GoldCoins, 50u);
  game.Click("btnAddUpperlimit").Settle();
  refused("buttonBuy");
  EXPECT_EQ(User().GoldCoins, 50u);
}

TEST(Clubs, AClubRunByTheComputerTakesTheUserInAtOnce) {
  Shopper game;
  OpenPage(game, PageKeys::kClubList);
  game.WaitFor("Night Owls");
  // The variable is a copy of the list, so the iterator found below stays valid after the reply
  // itself is gone.
  const auto clubs = Ask<protobuf::CorpsList>(game, RequestCorpsList()).corpslist();
  const auto owls = std::ranges::find(clubs, "Night Owls", &protobuf::Corps::corpsname);
  ASSERT_NE(owls, clubs.end());
  // The other club has to be gone from the list before the click, so that "Join" can only mean the
  // one searched for.
  game.Type("inputCorpsId", std::to_string(owls->corpsid()))
      .Click("btnSearch")
      .WaitUntilGone("Golden Boots");
  game.Click("Join").WaitFor("joined the club").Click("button1").WaitFor("Leave club");
  // No owner has to agree here: the club's number is set as soon as he has joined.
  EXPECT_EQ(User().corpsId, owls->corpsid());
  EXPECT_TRUE(game.Shows("Night Owls"));
  game.Settle().Press(Key::Escape).Settle().Press(Key::Escape).Run(1s);

  // The online page's way to the clubs now leads to his own.
  game.Click("Online").WaitFor("Clubs").Settle().Click("Clubs").WaitFor("Leave club");
  EXPECT_TRUE(game.IsOpen(PageKeys::kMyClub));
}

// Nor is he offered to found one, to be told only after his yes that he belongs to a club.
TEST(Clubs, AMemberSeesTheListAsItIsNowAndJoinsOrFoundsNothingMore) {
  Shopper game;
  OpenPage(game, PageKeys::kClubList);
  game.WaitFor("Night Owls");
  EXPECT_TRUE(game.CanClick("btnCreate"));
  const auto clubs = Ask<protobuf::CorpsList>(game, RequestCorpsList()).corpslist();
  const auto owls = std::ranges::find(clubs, "Night Owls", &protobuf::Corps::corpsname);
  ASSERT_NE(owls, clubs.end());
  const std::string row = fmt::format("Club{}", owls->corpsid());
  // One more than the server reported before he joined, so a list that still showed the earlier
  // count would fail.
  const std::string members =
      fmt::format("Members: {}/{}", owls->membernum() + 1, owls->memberupperlimit());
  game.Type("inputCorpsId", std::to_string(owls->corpsid()))
      .Click("btnSearch")
      .WaitUntilGone("Golden Boots");
  game.Click("Join").WaitFor("joined the club").Click("button1").WaitFor("Leave club");
  // Golden Boots must be there too: the search that narrowed the list down may not linger.
  const auto seen_as_member = [&](const char* how) {
    game.WaitFor(row).Settle();
    EXPECT_TRUE(game.Shows(members)) << how;
    EXPECT_FALSE(game.Shows("Join")) << how;
    EXPECT_FALSE(game.Shows("btnCreate")) << how;
    EXPECT_TRUE(game.Shows("Golden Boots")) << how;
  };
  game.Settle().Click("btnCorpsList");
  seen_as_member("from his club");
  game.Picture("club-list-member");
  // Escape leads back to the club and then to the list from which he joined. That list was filled
  // while he had no club, so it has to be brought up to date.
  game.Press(Key::Escape).WaitFor("Leave club").Settle().Press(Key::Escape);
  seen_as_member("back from his club");
}

TEST(Clubs, AnApplicantWhomTheOwnerTakesInFindsHisClubWithoutLoggingInAgain) {
  Shopper owner;
  const int club = Ask<protobuf::Corps>(owner, RequestCreateCorps("Harbour FC", 1)).corpsid();
  // The second game shares the first one's server, so both see the same clubs while each has its
  // own client.
  Game applicant({.start = Start::kEmpty, .server_of = &owner});
  LogInAsGuest(applicant);
  OpenPage(applicant, PageKeys::kClubList);
  applicant.Type("inputCorpsId", std::to_string(club)).Click("btnSearch").WaitFor("Harbour FC");
  applicant.Click("Join").WaitFor("request to join").Click("button1").Settle();
  applicant.Press(Key::Escape).Run(1s);
  // Read before the owner becomes current, because User() follows the current game.
  const int applicantId = User().myUserId;

  owner.MakeCurrent();
  bool accepted = false;
  RequestAgreeJoinCorps(applicantId).doRequest([&] { accepted = true; });
  // The callback writes to a local variable, so the test waits for the answer before it goes on.
  owner.RunUntil([&] { return accepted; }, 1s);

  // The applicant's game has stayed logged in throughout. Opening the list must find out that he
  // was accepted and show his club instead.
  OpenPage(applicant, PageKeys::kClubList);
  applicant.WaitFor("Leave club");
  EXPECT_EQ(User().corpsId, club);
}

TEST(Clubs, TheOwnerGivesAwayGoldThatArrivesByMail) {
  Shopper game;
  const int club = Ask<protobuf::Corps>(game, RequestCreateCorps("Harbour FC", 1)).corpsid();
  // The gold is put into the club directly on the server, inside a transaction, and before the
  // page that shows it is opened.
  game.App().Server().Embedded()->State().Transact([club](server::World& world) {
    world.FindClub(club)->mutable_corps()->set_corpsgoldcoin(130);
  });
  OpenPage(game, PageKeys::kMyClub);
  game.Click("btnMore").WaitFor("btnKick").Settle();
  // The only member is the owner himself, and he can't expel himself.
  EXPECT_FALSE(game.CanClick("btnKick"));
  game.Click("btnSendCoins")
      .Type("inputCoins", "100")
      .Click("btnConfirm")
      .Click("button1")
      .WaitFor("-100");
  // 130 less the gift of 100.
  EXPECT_EQ(game.TextOf("textCorpsGoldCoin"), "Club gold: 30");
  game.WaitFor("Done").Settle().Click("button1");
  game.LogInAgain();
  game.Click("buttonMail").Click("buttonGetAll").WaitFor("mailbox is empty");
  // Founding took 100 of the 500 gold, and the gift that came by mail brings them back: 500 - 100
  // + 100.
  EXPECT_EQ(User().GoldCoins, 500u);
}

TEST(Rankings, CountSettledMatches) {
  Shopper game;
  // One match won 3:1 and one drawn 2:2, which gives 1/1/0 and 3 + 2 = 5 goals.
  for (const auto& [mine, theirs] : {std::pair{3, 1}, {2, 2}}) {
    game.SkipCalendar(10min);
    // The answer to the start carries the match's number as its status code, and the result has to
    // name that number.
    const int match =
        Ask<protobuf::VexaStatusCode>(game, RequestMatchStart(protobuf::CHALLENGE)).statuscode();
    const nlohmann::ordered_json result = {{"allData", {{"8", mine + theirs}}},
                                           {"myTeamData", {{"8", mine}}},
                                           {"mScore", mine},
                                           {"oScore", theirs},
                                           {"matchId", match}};
    Ask<protobuf::MATCH_END_DATA>(
        game, RequestGameBalance({User().myLineupOrder().at(1)->playerid()}, result));
  }
  OpenPage(game, PageKeys::kStatistics);
  game.WaitFor("1/1/0");
  EXPECT_EQ(game.TextOf("textGoal"), "5");
  game.Press(Key::Escape).Run(1s);

  OpenPage(game, PageKeys::kRankings);
  // Each press of E goes on to the next ranking: first the 2 matches played, then the 5 goals.
  for (const char* expected : {"2", "5"}) {
    game.Settle().Press(Key::E).Run(1s);
    const auto rows = game.Find<ItemList>()
                          ->GetObject()
                          .GetComponentsInChildren<ElementMATCH_DATA_RANKItemItem>();
    // The row is looked up by user, since others are ranked in the same list.
    const auto mine =
        std::ranges::find(rows, User().myUserId, [](const auto& row) { return row->userId; });
    ASSERT_NE(mine, rows.end());
    EXPECT_EQ((*mine)->textData->GetText(), expected);
  }
}

TEST(Rankings, ShowTheServersFiguresAnewAtEachOpening) {
  Shopper game;
  OpenPage(game, PageKeys::kStatistics);
  game.WaitFor("0/0/0").Picture("statistics-empty");
  // With no match played the rate is a plain 0.0%, not the outcome of a division by zero.
  EXPECT_EQ(game.TextOf("textWinRate"), "0.0%");
  game.Press(Key::Escape).Run(1s);

  EditUser(game, [](protobuf::StoredUser& user) {
    protobuf::MatchStatistics& career = *user.mutable_statistics();
    career.set_totalcount(4);
    career.set_wincount(3);
    career.set_losecount(1);
    career.set_goal(9999);
    career.set_shoot(10);
    career.set_shootinrange(4);
    // Catches without a dive count as saves too.
    career.set_pounce(13);
    // 17 out of 13 would be 130.8%, so the page has to stop at 100.0%. The other rates are 3 of 4,
    // or 75.0%, and 4 of 10, or 40.0%.
    career.set_pounchball(17);
  });
  OpenPage(game, PageKeys::kStatistics);
  game.WaitFor("3/0/1").Picture("statistics");
  EXPECT_EQ(game.TextOf("textWinRate"), "75.0%");
  EXPECT_EQ(game.TextOf("textShootInfo"), "10(40.0%)");
  EXPECT_EQ(game.TextOf("textPounceInfo"), "13(100.0%)");
  game.Press(Key::Escape).Run(1s);

  game.SkipCalendar(2h);
  OpenPage(game, PageKeys::kRankings);
  game.WaitFor("textData")
      .Picture("rankings")
      .Press(Key::E)
      .Settle()
      .Press(Key::E)
      .WaitFor("9999")
      .Picture("rankings-goals");
  EXPECT_EQ(game.TextOf("textMyRank"), "My place: 1");
  game.Press(Key::E).WaitFor("Titles").Picture("rankings-titles");
}

TEST(Rankings, LeavingTheTutorialIsNoDefeatButLeavingAMatchOfHisOwnIs) {
  Shopper game;
  // Starts a match and leaves it at 0:0 with the given line-up. The line-up alone tells the
  // tutorial, with its lent players, from a match of his own.
  const auto quit = [&game](const std::vector<uint64_t>& lineup) {
    game.SkipCalendar(10min);
    const int match =
        Ask<protobuf::VexaStatusCode>(game, RequestMatchStart(protobuf::CHALLENGE)).statuscode();
    Ask<protobuf::UserTeamInfo>(game, RequestQuitMatch(match, 0, 0, lineup));
  };
  std::vector<uint64_t> lent;
  for (const auto& player : ShopDatas::AllBotPlayerByIdDict().at(41)->players) {
    lent.push_back(player->playerid());
  }
  quit(lent);
  OpenPage(game, PageKeys::kStatistics);
  game.WaitFor("0/0/0");
  // The match counts in the total, yet neither as won, drawn nor lost.
  EXPECT_EQ(game.TextOf("textTotalCount"), "1");
  game.Press(Key::Escape).Run(1s);

  quit({User().myLineupOrder().at(1)->playerid()});
  // The lent line-up is excused only the first time. After his own match it counts as a defeat
  // like any other, which makes two defeats in three matches.
  quit(lent);
  OpenPage(game, PageKeys::kStatistics);
  game.WaitFor("0/0/2");
  EXPECT_EQ(game.TextOf("textTotalCount"), "3");
}

// The figures hold no control, so the return key has nothing to press there until an arrow has
// taken the focus up to the top bar.
TEST(Rankings, TheFiguresOfferTheReturnKeyOnlyOnceSomethingHasTheFocus) {
  Shopper game;
  // Compares whole texts, so a longer one that merely contains the word does not count.
  const auto offersSelect = [&game] { return std::ranges::count(game.Texts(), "Select") > 0; };
  OpenMenu(game);
  // The arrow makes sure that something in the menu has the focus, so the hint is seen there
  // before it is missed on the figures.
  game.Settle().Press(Key::DownArrow).Settle();
  EXPECT_TRUE(offersSelect());
  OpenPage(game, PageKeys::kStatistics);
  game.WaitFor("0/0/0").Settle();
  EXPECT_EQ(game.Focused(), "");
  EXPECT_FALSE(offersSelect());
  EXPECT_TRUE(game.Shows("Back"));

  game.Press(Key::UpArrow).Settle();
  EXPECT_NE(game.Focused(), "");
  EXPECT_TRUE(offersSelect());

  game.Press(Key::Escape).Run(1s).Settle();
  EXPECT_TRUE(offersSelect());
  // The rankings have rows that can be pressed, so the hint is there without an arrow key.
  OpenPage(game, PageKeys::kRankings);
  game.WaitFor("textData").Settle();
  EXPECT_TRUE(offersSelect());
}

TEST(Rankings, ARowAnswersOnlyOnceItsButtonIsOn) {
  Shopper game;
  OpenPage(game, PageKeys::kRankings);
  game.WaitFor("textData");
  const auto list = game.Find<ItemList>();
  // Emptied first, so that the row added by hand is the only one the clicks can meet.
  list->Clear();
  const auto row = list->Add<ElementThreePointMatchAwardItemItem>(
      ElementThreePointMatchAwardItemItem::kTemplate);
  row->setUserId(User().myUserId);
  row->setUserName("Prize Winners");
  EXPECT_EQ(game.Click("Prize Winners").Run(1s).ActiveWindow(), PageKeys::kRankings);
  // Until this call a click on the row leaves the rankings in front, although its user is already
  // set.
  row->ActiveButton();
  EXPECT_EQ(game.Click("Prize Winners").Run(1s).ActiveWindow(),
            "NotToBundle/UI/Pop/PopOtherPlayerInfo");
}

TEST(Promotion, TheBroadcastersAdvertIsADialogThatRewardsNothing) {
  Game game({.start = Start::kEmpty, .edition = "broadcaster"});
  // The callback stands for the reward. It must not have run by the time the advert is closed.
  bool rewarded = false;
  AdverticementManager::ShowAD(true, [&] { rewarded = true; });
  game.WaitFor("Download").Picture("house-advert").Click("Close").WaitUntilGone("Download");
  EXPECT_FALSE(rewarded);

  DialogPopSocialShareItem::ShowPopShareLink();
  game.WaitFor("Picture").Picture("share").Click("Cancel").WaitUntilGone("Picture");
}

}  // namespace
}  // namespace soccer::test
