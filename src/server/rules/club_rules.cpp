// Clubs. A user belongs to one at most, and has one application open at most.

#include <algorithm>

#include "engine/core/text.h"
#include "proto/service.pb.h"
#include "server/rules/belongings.h"
#include "server/rules/calls.h"
#include "server/rules/founding.h"

namespace soccer::server {
namespace {

using protobuf::CorpsMember;

constexpr int kFoundingPrice = 100;  // gold
// Lies below the smallest limit in `kLimitPrices`, so a new club may buy whichever of the three it
// likes.
constexpr int kFirstMemberLimit = 50;
// Member limits and their prices in gold, which the dialog's template repeats.
constexpr std::array<std::pair<int, int>, 3> kLimitPrices = {{{100, 100}, {200, 200}, {500, 500}}};
constexpr int kLongestClubName = 15;
constexpr int kLongestClubText = 500;
constexpr int kLastBadge = 41;
constexpr int kClubsListed = 50;

// Members and applicants share one list, so the entry found may be either; a caller that cares
// must look at its status. Null when the user has no entry here.
CorpsMember* FindEntry(Club& club, int user_id) {
  auto& members = *club.mutable_memberlist();
  const auto found = std::ranges::find(members, user_id, &CorpsMember::userid);
  return found == members.end() ? nullptr : &*found;
}

// Applicants take up no place, so the size of the list would overstate the count.
int MemberCount(const Club& club) {
  return static_cast<int>(
      std::ranges::count(club.memberlist(), protobuf::ALREADY_JOIN, &CorpsMember::status));
}

// Ends his membership or his application.
void Remove(Club& club, User& user) {
  auto& members = *club.mutable_memberlist();
  // The user must have an entry in this club, because `erase` gets the result of the search
  // unchecked.
  members.erase(std::ranges::find(members, user.profile().userid(), &CorpsMember::userid));
  // The entry stood for either a membership or an application, so both marks are cleared without
  // asking which it was.
  user.mutable_profile()->clear_corpsid();
  user.clear_applied_club();
}

// Withdraws an earlier application first, which keeps the user to a single entry. Applying twice
// to the same club thus moves the entry to the end of the list instead of doubling it. Room and
// existing membership are for the callers to check.
void Apply(World& world, Club& club, User& user) {
  if (Club* earlier = world.FindClub(user.applied_club())) Remove(*earlier, user);
  CorpsMember& entry = *club.add_memberlist();
  entry.set_userid(user.profile().userid());
  entry.set_status(protobuf::NOT_AGREE);
  user.set_applied_club(club.corps().corpsid());
}

// Needs the entry that `Apply` made, since the result of `FindEntry` is used without a null check.
// The limit is tested before anything changes: with a limit of 50, a count of 49 lets one more in
// and a count of 50 refuses.
void Admit(Club& club, User& user) {
  Require(MemberCount(club) < club.corps().memberupperlimit(), Code::kClubFull);
  FindEntry(club, user.profile().userid())->set_status(protobuf::ALREADY_JOIN);
  user.clear_applied_club();
  user.mutable_profile()->set_corpsid(club.corps().corpsid());
}

// Takes no payment and does not look whether the name is free; `Create` does both beforehand.
Club& Found(World& world, User& owner, const std::string& name, int badge) {
  Club draft;
  protobuf::Corps& corps = *draft.mutable_corps();
  corps.set_corpsname(name);
  corps.set_icon(badge);
  corps.set_createrid(owner.profile().userid());
  corps.set_memberupperlimit(kFirstMemberLimit);
  // The club is stored before anyone joins, because `Apply` and `Admit` copy its id into the user.
  // Passing the owner through both also withdraws an application he had open elsewhere, and he
  // fills one of the first 50 places.
  Club& club = world.AddClub(std::move(draft));
  Apply(world, club, owner);
  Admit(club, owner);
  return club;
}

// Fills in a copy: the count and the owner's current nickname are worked out for each answer, and
// the stored club stays as it was. The founder must still exist.
protobuf::Corps Summary(World& world, const Club& club) {
  protobuf::Corps corps = club.corps();
  corps.set_membernum(MemberCount(club));
  corps.set_ownername(world.FindUser(corps.createrid())->profile().nickname());
  return corps;
}

Club& NamedClub(const Call& call) {
  Club* club = call.world.FindClub(call.params["corpsId"].Int());
  Require(club, Code::kNoSuchClub);
  return *club;
}

// The profile gets its club id only on admission, so someone who has merely applied is refused
// here.
Club& OwnClub(const Call& call) {
  Club* club = call.world.FindClub(call.Profile().corpsid());
  Require(club, Code::kNotInClub);
  return *club;
}

Club& OwnedClub(const Call& call) {
  Club& club = OwnClub(call);
  Require(club.corps().createrid() == call.UserId(), Code::kOwnerOnly);
  return club;
}

// The status asked for keeps the two kinds of entry apart: an applicant cannot be expelled or
// given gold, and a member cannot be accepted again or declined.
User& NamedMember(const Call& call, Club& club, protobuf::Enum_CorpsJoinStatus status) {
  const CorpsMember* entry = FindEntry(club, call.params["oppoUserId"].Int());
  Require(entry && entry->status() == status, Code::kNoSuchUser);
  return *call.world.FindUser(entry->userid());
}

// An open application does not count as a club. The refusal carries the club's name, which
// `RefusalAnswer` sends as its argument.
void RequireNoClub(const Call& call) {
  if (const Club* club = call.world.FindClub(call.Profile().corpsid())) {
    throw Refusal(Code::kAlreadyInClub, club->corps().corpsname());
  }
}

// The club's name is the only parameter of both texts, so it may hold a comma. It is read from the
// club, which must therefore still exist.
void Tell(World& world, const Club& club, User& user, std::string_view key,
          std::vector<protobuf::MailAttachment> attachments = {}) {
  const std::string& name = club.corps().corpsname();
  SendMail(world, *user.mutable_profile(), Translated("mail_from", {name}), Translated(key, {name}),
           std::move(attachments));
}

Reply Create(const Call& call) {
  RequireNoClub(call);
  const std::string name = CleanName(call.params["corpsName"], kLongestClubName);
  Require(!call.world.database.One("SELECT 1 FROM clubs WHERE name = ?", name), Code::kNameTaken);
  Charge(call.Profile(), Gold(kFoundingPrice));
  const Club& club =
      Found(call.world, call.user, name, call.params["corpsIcon"].Int(0, kLastBadge));
  protobuf::Corps reply = Summary(call.world, club);
  // Set on the reply alone: this field carries the gold left after the charge. Someone who had 200
  // gold gets 100 back here.
  reply.set_vtqoc(call.Profile().goldcoins());
  return reply;
}

Reply RaiseLimit(const Call& call) {
  protobuf::Corps& corps = *OwnedClub(call).mutable_corps();
  const int limit = call.params["maxNum"].Int();
  // Only the exact limits on offer are sold, each at its full price whatever was paid before:
  // going from 100 to 200 costs 200 gold, as does going there straight from 50.
  const auto offer = std::ranges::find(kLimitPrices, limit, &std::pair<int, int>::first);
  Require(offer != kLimitPrices.end(), Code::kBadRequest);
  Require(limit > corps.memberupperlimit(), Code::kAlreadyDone);
  Charge(call.Profile(), Gold(offer->second));
  corps.set_memberupperlimit(limit);
  protobuf::VexaStatusCode reply;
  // The status code carries the remaining gold.
  reply.set_statuscode(call.Profile().goldcoins());
  return reply;
}

Reply Dissolve(const Call& call) {
  Club& club = OwnedClub(call);
  // Each `Remove` shortens the list, so the loop takes the first entry until none is left.
  // Applicants go too, and are told as members are. Once the club is gone, no user holds its id.
  while (!club.memberlist().empty()) {
    User& member = *call.world.FindUser(club.memberlist(0).userid());
    Remove(club, member);
    if (&member != &call.user) Tell(call.world, club, member, "mail_club_dissolved");
  }
  call.world.RemoveClub(club.corps().corpsid());
  return {};
}

Reply Accept(const Call& call) {
  Club& club = OwnedClub(call);
  User& applicant = NamedMember(call, club, protobuf::NOT_AGREE);
  // Refuses when the club is full, so the mail below goes only to someone who got in.
  Admit(club, applicant);
  Tell(call.world, club, applicant, "mail_club_accepted");
  return {};
}

Reply Decline(const Call& call) {
  Club& club = OwnedClub(call);
  Remove(club, NamedMember(call, club, protobuf::NOT_AGREE));
  return {};
}

Reply Expel(const Call& call) {
  Club& club = OwnedClub(call);
  User& member = NamedMember(call, club, protobuf::ALREADY_JOIN);
  // An owner who expelled himself would leave the club without one. Comparing addresses works as
  // long as `FindUser` returns the very object that the call holds.
  Require(&member != &call.user, Code::kNotAllowed);
  Remove(club, member);
  Tell(call.world, club, member, "mail_club_expelled");
  return {};
}

Reply SetNotice(const Call& call) {
  OwnedClub(call).mutable_corps()->set_notice(CleanText(call.params["str"], kLongestClubText));
  return {};
}

// The owner is a member as well and gets his own mail. The text goes out as he wrote it, and only
// the sender's line is translated.
Reply MailMembers(const Call& call) {
  const Club& club = OwnedClub(call);
  const std::string text = CleanText(call.params["str"], kLongestClubText);
  for (const CorpsMember& member : club.memberlist()) {
    if (member.status() != protobuf::ALREADY_JOIN) continue;
    SendMail(call.world, *call.world.FindUser(member.userid())->mutable_profile(),
             Translated("mail_from", {club.corps().corpsname()}), text);
  }
  return {};
}

Reply ListClubs(const Call& call) {
  std::vector<const Club*> clubs;
  for (const auto& row : call.world.database.All("SELECT id FROM clubs ORDER BY id")) {
    clubs.push_back(call.world.FindClub(row.Int(0)));
  }
  // A stable sort keeps clubs with equal figures in order of id: if 101 and 103 have 40 and 102
  // has 90, the list reads 102, 101, 103. The cut to 50 must come after it.
  std::ranges::stable_sort(clubs, std::greater(),
                           [](const Club* club) { return club->corps().vtqoc(); });
  protobuf::CorpsList list;
  for (const Club* club : clubs | std::views::take(kClubsListed)) {
    *list.add_corpslist() = Summary(call.world, *club);
  }
  return list;
}

Reply Search(const Call& call) {
  // Parsed here only so that a text that is no number gets the same refusal as an unknown id;
  // `NamedClub` reads the parameter again.
  const auto id = engine::ParseNumber<int>(call.params["corpsId"].Text());
  Require(id.has_value(), Code::kNoSuchClub);
  return Summary(call.world, NamedClub(call));
}

Reply Join(const Call& call) {
  RequireNoClub(call);
  Club& club = NamedClub(call);
  // Stops applications to a full club. `Admit` checks once more, since the places may fill up
  // before the owner accepts.
  Require(MemberCount(club) < club.corps().memberupperlimit(), Code::kClubFull);
  Apply(call.world, club, call.user);
  const auto run_by_bot = call.world.database.One("SELECT 1 FROM users WHERE id = ? AND is_bot",
                                                  club.corps().createrid());
  // A bot's club takes the user at once; elsewhere the application waits for the owner's `Accept`
  // or `Decline`.
  if (run_by_bot) Admit(club, call.user);
  return {};
}

Reply MyClub(const Call& call) {
  // A copy, because names and icons are added for the answer only. They come from the current
  // profiles, so a renamed member shows up correctly. Applicants are listed too, told apart by
  // their status.
  Club reply = OwnClub(call);
  *reply.mutable_corps() = Summary(call.world, reply);
  reply.set_mycorpsvtq(FindEntry(reply, call.UserId())->corpsvtq());
  for (CorpsMember& member : *reply.mutable_memberlist()) {
    const Profile& profile = call.world.FindUser(member.userid())->profile();
    member.set_name(profile.nickname());
    member.set_icon(profile.teamicon());
    member.set_iconframe(profile.teamiconframe());
  }
  return reply;
}

Reply Leave(const Call& call) {
  Club& club = OwnClub(call);
  // The owner can get out only by dissolving the club.
  Require(club.corps().createrid() != call.UserId(), Code::kNotAllowed);
  Remove(club, call.user);
  return {};
}

// The gold comes out of the club's own coins, not the owner's, and waits in the member's mail.
// With 100 in the club, a gift of 30 leaves 70. The owner may name himself.
Reply GiveGold(const Call& call) {
  Club& club = OwnedClub(call);
  User& member = NamedMember(call, club, protobuf::ALREADY_JOIN);
  const int gold = call.params["num"].Int(1);
  Require(gold <= club.corps().corpsgoldcoin(), Code::kTooLittleGold);
  club.mutable_corps()->set_corpsgoldcoin(club.corps().corpsgoldcoin() - gold);
  Tell(call.world, club, member, "mail_club_gift",
       {Reward(protobuf::MailAttachment::GOLDCOIN, gold)});
  return Summary(call.world, club);
}

// Initialising this constant is what enters the calls in the table; its value is not used. Calls
// 11 and 12 share one rule.
[[maybe_unused]] const bool kListed = AddRoutes({
    {12, 0, Create},
    {12, 1, RaiseLimit},
    {12, 2, Dissolve},
    {12, 3, Accept},
    {12, 4, Decline},
    {12, 5, Expel},
    {12, 6, SetNotice},
    {12, 7, MailMembers},
    {12, 8, ListClubs},
    {12, 9, Search},
    {12, 10, Join},
    {12, 11, MyClub},
    {12, 12, MyClub},
    {12, 13, Leave},
    {12, 14, GiveGold},
});

}  // namespace

// Needs the bots in the database already, at least 30 of them for five clubs of six; with fewer,
// `at` throws. Ids are taken from the highest down: club 2, seat 1 is row 2 * 6 + 1 = 13. Seat 0
// founds the club.
void FoundBotClubs(World& world) {
  constexpr std::array kNames = {"Golden Boots", "Night Owls", "Corner Flags", "Sunday Legends",
                                 "Nutmeg Society"};
  constexpr size_t kBotsPerClub = 6;
  const auto bots = world.database.All("SELECT id FROM users WHERE is_bot ORDER BY id DESC");
  for (size_t i = 0; i < kNames.size(); ++i) {
    const auto bot = [&](size_t seat) -> User& {
      return *world.FindUser(bots.at(i * kBotsPerClub + seat).Int(0));
    };
    // Gives the badges 3, 10, 17, 24 and 31, all within `kLastBadge`.
    Club& club = Found(world, bot(0), kNames[i], static_cast<int>(3 + 7 * i));
    for (size_t seat = 1; seat < kBotsPerClub; ++seat) {
      Apply(world, club, bot(seat));
      Admit(club, bot(seat));
    }
    // Runs once all six are in, so that the club's figure is the sum of its members' figures.
    for (CorpsMember& member : *club.mutable_memberlist()) {
      member.set_corpsvtq(world.FindUser(member.userid())->profile().dailygameinfo().vtq());
      club.mutable_corps()->set_vtqoc(club.corps().vtqoc() + member.corpsvtq());
    }
  }
}

}  // namespace soccer::server
