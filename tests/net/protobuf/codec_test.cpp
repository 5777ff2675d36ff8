/*
 * Pins the wire bytes that GetBytesFromObj writes and GetLocalObjFromBytes reads back, then checks
 * the NetObject binary form, the centimetre vectors and the team record's twin. Most expected
 * bytes are spelt out by hand, so a change of format shows here even if writer and reader change
 * together. Input that cannot be decoded has to end in DecodeError. The tests share no state and
 * may run in any order.
 */
#include "net/protobuf/codec.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "net/protobuf/net_object.h"
#include "net/protobuf/team.h"
#include "net/protobuf/wire_vector.h"
#include "proto/command.pb.h"
#include "proto/match_flow.pb.h"
#include "proto/profile.pb.h"
#include "proto/props.pb.h"
#include "proto/replay.pb.h"

namespace soccer {
namespace {

using namespace CommonTool;
using namespace std::string_literals;

TEST(Codec, LeavesOutValuesAtTheirDefault) {
  protobuf::KICK_OFF_PARAM kickOff;
  kickOff.set_isredkickoff(false);
  kickOff.set_kickofftype(protobuf::MatchStart);
  kickOff.set_f_elapsetime(0);
  EXPECT_EQ(GetBytesFromObj(kickOff), "");
  EXPECT_EQ(GetLocalObjFromBytes<protobuf::KICK_OFF_PARAM>("").kickofftype(), protobuf::MatchStart);

  protobuf::UserAttackPropLevel levels;
  levels.set_userid(7);
  levels.set_bananalv(1);
  levels.set_shieldlv(0);
  // 08 07 is user 7 in field 1 and 18 00 is the shield level in field 3; the banana level of 1
  // equals its default and leaves no bytes.
  EXPECT_EQ(GetBytesFromObj(levels), "\x08\x07\x18\x00"s) << "a level's default is 1, not 0";
}

// Presence counts for sub-messages: a player whose nickname is empty still yields 0A 00, field 1
// with length 0. Dropping it would change the number of players on the other side.
TEST(Codec, KeepsEmptySubMessagesAndBytes) {
  protobuf::UserTeamInfo team;
  team.add_players()->set_nickname("");
  EXPECT_EQ(GetBytesFromObj(team), "\x0A\x00"s);

  protobuf::ThrowInParam throwIn;
  *throwIn.mutable_ballpos() = ToVector3EX({0, 0, 0});
  EXPECT_EQ(GetBytesFromObj(throwIn), "\x0A\x00"s);

  protobuf::ActorBehaviourCommond command;
  command.set_data("");
  EXPECT_EQ(GetBytesFromObj(command), "\x32\x00"s);
}

TEST(Codec, WritesListsUnpackedAndReadsBothForms) {
  // Field 2 holds 1, 0 and 3. The zero must stay although it is a default, or the list would
  // shrink; the packed form has the same values behind one tag and a length of 3.
  const std::string unpacked = "\x10\x01\x10\x00\x10\x03"s;
  for (const std::string& bytes : {unpacked, "\x12\x03\x01\x00\x03"s}) {
    EXPECT_EQ(GetBytesFromObj(GetLocalObjFromBytes<protobuf::LaunchPoisonInfo>(bytes)), unpacked);
  }
}

TEST(Codec, BareValuesTravelAsFieldOne) {
  EXPECT_EQ(GetBytesFromObj(0.5f), "\x0D\x00\x00\x00\x3F"s);
  // 300 is 0x2C + 2 * 128, so the low seven bits go first with the continuation bit set, AC, and
  // then 02.
  EXPECT_EQ(GetBytesFromObj(uint64_t{300}), "\x08\xAC\x02");
  EXPECT_EQ(GetBytesFromObj(0.0f), "") << "a bare value at its default is left out too";
  EXPECT_EQ(GetBytesFromObj(uint64_t{0}), "");
  EXPECT_EQ(GetLocalObjFromBytes<float>("\x0D\x00\x00\x00\x3F"s), 0.5f);
  EXPECT_EQ(GetLocalObjFromBytes<uint64_t>("\x08\xAC\x02"), 300u);
  EXPECT_EQ(GetLocalObjFromBytes<uint64_t>(""), 0u);
}

TEST(Codec, UnknownFieldsSurvive) {
  const std::string bytes = "\x08\x05\x78\x2A";  // user 5, and 42 in field 15
  EXPECT_EQ(GetBytesFromObj(GetLocalObjFromBytes<protobuf::PlayerInfoProtoc>(bytes)), bytes);
}

TEST(Codec, RefusesBadInput) {
  // The tag F0 01 is 240, which is field 30 as a varint. The nested case goes through field 7 and
  // field 1 to field 14, so enum values are checked at depth too.
  const std::pair<const char*, std::string> cases[] = {
      {"a cut-off text", "\x12\x05Ro"},
      {"a cut-off number", "\x08\x80"},
      {"formation 9", "\xF0\x01\x09"},
      {"position 9, two levels down", "\x3A\x04\x0A\x02\x70\x09"},
      {"a number sent as a float", "\x0D\x00\x00\x00\x3F"s},
  };
  for (const auto& [what, bytes] : cases) {
    EXPECT_THROW(GetLocalObjFromBytes<protobuf::PlayerInfoProtoc>(bytes), DecodeError) << what;
  }
}

TEST(Codec, RandomBytesAreDecodedOrRefused) {
  engine::Random random(1);
  int refused = 0;
  for (int i = 0; i < 5000; ++i) {
    std::string bytes(random.Range(1, 24), 0);
    // Small bytes make plausible tags and lengths, and so reach deeper.
    for (char& byte : bytes) byte = static_cast<char>(random.Range(0, i % 2 ? 24 : 256));
    // Any exception but DecodeError escapes this catch and fails the test.
    try {
      if (i % 3 == 0) {
        NetObject::FromBinary(bytes);
      } else {
        GetLocalObjFromBytes<protobuf::RecordGameInfomation>(bytes);
      }
    } catch (const DecodeError&) {
      ++refused;
    }
  }
  EXPECT_GT(refused, 0);
}

TEST(WireVector, RoundsToCentimetresWithHalvesToEven) {
  // -12.5 cm becomes -12 and 37.5 cm becomes 38, each the even neighbour; rounding halves away
  // from zero would give -13.
  EXPECT_EQ(ToVector3(ToVector3EX({1.005f, -0.125f, 0.375f})), engine::Vec3(1, -0.12f, 0.38f));
  EXPECT_EQ(ToVector3(ToVector3EXWithoutY({1, 2, 3})), engine::Vec3(1, 0, 3));
}

TEST(NetObject, EveryTypeSurvivesTheBinaryForm) {
  const NetObject sent{
      {"zero", 0},
      {"long", int64_t{-1} << 40},
      {"off", false},
      {"half", 0.5f},
      {"empty", ""},
      {"bytes", NetBytes{"\0\1"s}},
      {"params", NetTexts{"a", ""}},
      {"rooms", NetArray{NetValue(NetArray{"den", 2, true}), NetObject{{"id", 7}}}},
      {"nothing", NetObject()},
  };
  const NetObject received = NetObject::FromBinary(sent.ToBinary());
  EXPECT_EQ(received, sent);
  EXPECT_EQ(received.Get<NetArray>("rooms").at(0).As<NetArray>().at(1).As<int>(), 2);
  EXPECT_EQ(received.GetOr("absent", 2), 2);
  EXPECT_THROW(received.Get<int>("absent"), DecodeError);
  EXPECT_THROW(received.Get<int>("long"), DecodeError);
  EXPECT_THROW(GetLocalObjectFromNetObject<protobuf::VECTOR3EX>(received), DecodeError);
}

TEST(NetObject, RefusesWhatIsTooDeepOrTooLong) {
  NetObject deep{{"leaf", 1}};
  // The leaf object is depth 1 and each turn wraps it once more, so the loop ends at exactly
  // kMaxDepth objects; one further wrap must be refused.
  for (int depth = 1; depth < NetObject::kMaxDepth; ++depth) deep = NetObject().Put("d", deep);
  EXPECT_NO_THROW(NetObject::FromBinary(deep.ToBinary()));
  EXPECT_THROW(NetObject::FromBinary(NetObject().Put("d", deep).ToBinary()), DecodeError);

  const NetObject huge{{"text", std::string(NetObject::kMaxBytes, 'x')}};
  EXPECT_THROW(NetObject::FromBinary(huge.ToBinary()), DecodeError);
}

TEST(Team, TheTwinCarriesEveryFieldOfTheRecord) {
  // Player 9, then fields 2 to 11, and 42 in field 15, which the game does not know.
  const std::string bytes =
      "\x0A\x02\x08\x09\x12\x01N\x18\x02\x20\x01\x2A\x01I\x30\x05\x38\x03\x40\x06\x48\x07\x52\x01Z"
      "\x58\x02\x78\x2A";
  // Fails when the record gains a field, so that the bytes above, FromRecord and ToRecord are
  // extended with it.
  ASSERT_EQ(protobuf::UserTeamInfo::descriptor()->field_count(), 11);
  const auto team = UserTeamInfo::FromRecord(GetLocalObjFromBytes<protobuf::UserTeamInfo>(bytes));
  EXPECT_EQ(GetBytesFromObj(team.ToRecord()), bytes);
}

}  // namespace
}  // namespace soccer
