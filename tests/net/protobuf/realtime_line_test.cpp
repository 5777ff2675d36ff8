/*
 * Checks how realtime frames are sealed, opened and numbered, between game and server and between
 * two peers. Seal adds a line and a number to a frame and appends a tag that depends on the key
 * and the direction; SealWithin keeps the tag inside the frame instead. Both ends derive their key
 * from their own key pair and the other's public key. ReplayWindow then takes each number once,
 * and ClaimOf reads line and number ahead of any decoding, so it must agree with what Sealed::Open
 * finds.
 */
#include "net/protobuf/realtime_line.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "net/protobuf/realtime_protocol.h"

namespace soccer::realtime {
namespace {

TEST(RealtimeLine, OnlyTheKeyAndTheWayItWasSealedForOpenADatagram) {
  const NetObject frame{{"op", kExtension}, {"c", "game.gcu"}, {"p", NetObject{{"x", 1}}}};
  const std::string datagram = Seal(frame, 77, 5, "key", Way::kToServer);
  // Open splits off the tag and decodes the frame without needing a key, so an opened datagram
  // proves nothing until IsTaggedWith has been asked.
  const auto opened = Sealed::Open(datagram);
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->Line(), 77);
  EXPECT_EQ(opened->Number(), 5);
  EXPECT_EQ(opened->frame.Get<NetObject>("p"), frame.Get<NetObject>("p"));
  EXPECT_TRUE(opened->IsTaggedWith("key", Way::kToServer));
  EXPECT_FALSE(opened->IsTaggedWith("kez", Way::kToServer));
  EXPECT_FALSE(opened->IsTaggedWith("key", Way::kToClient));
  EXPECT_FALSE(opened->IsTaggedWith("", Way::kToServer));

  // Another number, or a changed byte anywhere, spoils the tag.
  std::string renumbered = NetObject(opened->frame).Put("n", int64_t{6}).ToBinary();
  // The old tag is put behind a frame whose number went from 5 to 6. It still opens, because its
  // form is sound, but the tag covers the number and no longer fits.
  renumbered += opened->tag;
  ASSERT_TRUE(Sealed::Open(renumbered));
  EXPECT_FALSE(Sealed::Open(renumbered)->IsTaggedWith("key", Way::kToServer));
  for (size_t at : {size_t{0}, datagram.size() / 2, datagram.size() - 1}) {
    std::string changed = datagram;
    changed[at] ^= 1;
    const auto spoilt = Sealed::Open(changed);
    // A flipped bit may stop the frame from decoding or leave it decodable with a wrong tag;
    // either outcome counts as refused.
    EXPECT_FALSE(spoilt && spoilt->IsTaggedWith("key", Way::kToServer)) << at;
  }
  EXPECT_FALSE(Sealed::Open(datagram.substr(0, kTagBytes)));
  EXPECT_FALSE(Sealed::Open(frame.ToBinary()));
}

// Both ends come to one key, and a key of its own for every other pair of public keys, so that one
// in the middle who put his own public key in either place would not share it.
TEST(RealtimeLine, BothEndsWorkOutTheSameKeyFromTheirOwnHalves) {
  const engine::X25519Keys game = engine::NewX25519Keys(), server = engine::NewX25519Keys();
  const engine::X25519Keys other = engine::NewX25519Keys();
  const std::string key = GamesLineKey(game, server.public_key);
  EXPECT_EQ(key.size(), 32u);
  EXPECT_EQ(ServersLineKey(server, game.public_key), key);
  EXPECT_NE(GamesLineKey(game, other.public_key), key);
  EXPECT_NE(ServersLineKey(server, other.public_key), key);
  // The two ends' keys are not interchangeable: which public key is the game's counts.
  EXPECT_NE(ServersLineKey(game, server.public_key), key);

  // Sealed with the key the game worked out and checked with the one the server worked out, so the
  // two derivations are tried in actual use as well as compared.
  const std::string sealed = Seal({{"op", kOpenUdp}}, 7, 1, key, Way::kToServer);
  EXPECT_TRUE(
      Sealed::Open(sealed)->IsTaggedWith(ServersLineKey(server, game.public_key), Way::kToServer));
  // A public key of 0 or 31 bytes instead of 32 has to throw rather than yield some key.
  for (const std::string& bad :
       {std::string(), server.public_key.substr(1), std::string(32, '\0')}) {
    EXPECT_THROW(GamesLineKey(game, bad), engine::CodecError) << bad.size();
  }
}

// On a punched path the tag is the frame's last entry, and either device may be the first.
TEST(RealtimeLine, APeersFrameIsTakenOnlyAsItsSenderSealedIt) {
  const engine::X25519Keys ann = engine::NewX25519Keys(), bob = engine::NewX25519Keys();
  // Peers have no fixed roles, so one function serves both ends and must give the same key
  // whichever of them calls it. The direction comes from PeersWay, which takes the sender's public
  // key first.
  const std::string key = PeersLineKey(ann, bob.public_key);
  EXPECT_EQ(PeersLineKey(bob, ann.public_key), key);
  const Way from_ann = PeersWay(ann.public_key, bob.public_key);
  EXPECT_NE(PeersWay(bob.public_key, ann.public_key), from_ann);

  const NetObject sealed =
      SealWithin({{"cmd", "spm"}, {"hd2", "gc"}, {"sd", NetObject{{"x", 1}}}}, 9, key, from_ann);
  EXPECT_EQ(sealed.Entries().back().first, "tag");
  // The frame goes through its binary form first, because the order of entries, with the tag last,
  // has to survive the journey for the check to succeed.
  EXPECT_EQ(NumberIfSealedWithin(NetObject::FromBinary(sealed.ToBinary()), key, from_ann), 9);
  // Works on a copy, so each case below spoils one thing and leaves the sealed frame intact for
  // the next.
  const auto with = [&](const char* entry, NetValue value) {
    return NetObject(sealed).Put(entry, std::move(value));
  };
  // Holds the same entries with the same values and differs in order alone, which shows that the
  // place of the tag is checked too.
  NetObject tag_first{{"tag", sealed.Get<NetBytes>("tag")}};
  for (const auto& [entry, value] : sealed.Entries()) {
    if (entry != "tag") tag_first.Put(entry, value);
  }
  const std::pair<const char*, NetObject> spoilt[] = {
      {"another payload", with("sd", NetObject{{"x", 2}})},
      {"another number", with("n", int64_t{10})},
      {"a number of another type", with("n", 9)},
      {"another tag", with("tag", NetBytes{std::string(16, 'x')})},
      {"the tag moved", tag_first},
      {"no tag", {{"cmd", "spm"}, {"n", int64_t{9}}}},
  };
  for (const auto& [what, frame] : spoilt) {
    EXPECT_FALSE(NumberIfSealedWithin(frame, key, from_ann)) << what;
  }
  EXPECT_FALSE(NumberIfSealedWithin(sealed, key, PeersWay(bob.public_key, ann.public_key)));
  EXPECT_FALSE(NumberIfSealedWithin(sealed, PeersLineKey(ann, engine::NewX25519Keys().public_key),
                                    from_ann));
  EXPECT_FALSE(NumberIfSealedWithin(sealed, "", from_ann));
}

TEST(RealtimeLine, TakesEachNumberOnceInAnyOrderWithinItsWindow) {
  ReplayWindow window;
  struct Case {
    int64_t number;
    bool taken;
  };
  // The order matters, as one window sees all the cases. It reaches back 63 from the highest
  // number taken: after 69, number 6 still fits; after 200, 137 fits and 136 is too old. Numbers
  // below 1 are refused, and INT64_MAX must not overflow the arithmetic.
  const Case cases[] = {
      {0, false},        {-3, false},        {1, true},    {1, false},   {5, true},   {3, true},
      {3, false},        {2, true},          {5, false},   {69, true},   {5, false},  {6, true},
      {6, false},        {200, true},        {137, true},  {136, false}, {199, true}, {200, false},
      {INT64_MAX, true}, {INT64_MAX, false}, {201, false},
  };
  for (const Case& c : cases) EXPECT_EQ(window.Admit(c.number), c.taken) << c.number;
}

// What a datagram claims, its line and its number, is read without decoding it, and comes out as
// decoding it would, for every frame the two ends write and for whatever a changed byte makes of
// one that still decodes; and so is whether it is tagged.
TEST(RealtimeLine, WhatADatagramClaimsIsReadAsDecodingWouldReadIt) {
  const NetObject frame{{"op", kExtension}, {"c", "game.gcu"}, {"p", NetObject{{"udpKey", 3}}}};
  // Empty when it does not decode at all.
  const auto decoded = [](std::string_view datagram) -> std::optional<std::optional<Claim>> {
    // The two layers of optional keep two failures apart: the outer is empty when nothing decodes,
    // the inner when the frame decodes but its line or number has the wrong type.
    const auto opened = Sealed::Open(datagram);
    if (!opened) return std::nullopt;
    try {
      return Claim{opened->Line(), opened->Number()};
    } catch (const DecodeError&) {
      return std::optional<Claim>();  // A key of another type.
    }
  };
  // Any bytes of the right length will do, since reading a claim does not check the tag.
  const std::string tag(kTagBytes, 't');
  struct Case {
    const char* what;
    std::string datagram;
    std::optional<Claim> claim;
  };
  // Absent keys read as 0, which is why a frame with neither gives Claim{}, while a key of the
  // wrong type gives no claim. Two encoded objects in a row decode as one, so the later udpKey of
  // 2 wins over 1.
  const Case cases[] = {
      {"sealed", Seal(frame, 77, 5, "key", Way::kToServer), Claim{77, 5}},
      {"large numbers", Seal(frame, int64_t{1} << 62, INT64_MAX, "key", Way::kToServer),
       Claim{int64_t{1} << 62, INT64_MAX}},
      {"negative ones", Seal(frame, -9, -1, "key", Way::kToServer), Claim{-9, -1}},
      {"a key twice, the last holds",
       NetObject{{"udpKey", int64_t{1}}}.ToBinary() + NetObject{{"udpKey", int64_t{2}}}.ToBinary() +
           tag,
       Claim{2, 0}},
      {"a line of another type", NetObject{{"udpKey", 77}}.ToBinary() + tag, std::nullopt},
      {"a number of another type", NetObject{{"n", "7"}}.ToBinary() + tag, std::nullopt},
      {"neither", frame.ToBinary() + tag, Claim{}},
      {"only a tag", tag, std::nullopt},
      {"junk", std::string(77, '\x5a'), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClaimOf(c.datagram), c.claim) << c.what;
    EXPECT_EQ(decoded(c.datagram).value_or(std::nullopt), c.claim) << c.what;
  }

  const std::string datagram = Seal(frame, 0x1234'5678'9abc, 5, "key", Way::kToServer);
  EXPECT_TRUE(IsSealedWith(datagram, "key", Way::kToServer));
  EXPECT_FALSE(IsSealedWith(datagram, "key", Way::kToClient));
  EXPECT_FALSE(IsSealedWith(datagram, "", Way::kToServer));
  EXPECT_FALSE(IsSealedWith(datagram.substr(0, kTagBytes), "key", Way::kToServer));
  for (size_t at = 0; at < datagram.size(); ++at) {
    for (const int change : {0x01, 0x02, 0x07, 0x80, 0xff}) {
      std::string changed = datagram;
      changed[at] = static_cast<char>(changed[at] ^ change);
      EXPECT_FALSE(IsSealedWith(changed, "key", Way::kToServer)) << at << "^" << change;
      // The comparison applies just where the changed bytes still decode; for the others the test
      // asks nothing of ClaimOf. The tag, however, must fail for each change.
      if (const auto read = decoded(changed))
        EXPECT_EQ(ClaimOf(changed), *read) << at << "^" << change;
    }
    // Cuts the datagram at each length and puts a whole tag behind it, so that the reader meets a
    // body that ends anywhere, even at 0 bytes.
    const std::string cut = datagram.substr(0, at) + tag;
    if (const auto read = decoded(cut)) EXPECT_EQ(ClaimOf(cut), *read) << at;
  }
}

}  // namespace
}  // namespace soccer::realtime
