#include "net/protobuf/realtime_line.h"

#include <gtest/gtest.h>

#include "net/protobuf/realtime_protocol.h"

namespace soccer::realtime {
namespace {

TEST(RealtimeLine, OnlyTheKeyAndTheWayItWasSealedForOpenADatagram) {
  const NetObject frame{{"op", kExtension}, {"c", "game.gcu"}, {"p", NetObject{{"x", 1}}}};
  const std::string datagram = Seal(frame, 77, 5, "key", Way::kToServer);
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
  renumbered += opened->tag;
  ASSERT_TRUE(Sealed::Open(renumbered));
  EXPECT_FALSE(Sealed::Open(renumbered)->IsTaggedWith("key", Way::kToServer));
  for (size_t at : {size_t{0}, datagram.size() / 2, datagram.size() - 1}) {
    std::string changed = datagram;
    changed[at] ^= 1;
    const auto spoilt = Sealed::Open(changed);
    EXPECT_FALSE(spoilt && spoilt->IsTaggedWith("key", Way::kToServer)) << at;
  }
  EXPECT_FALSE(Sealed::Open(datagram.substr(0, kTagBytes)));
  EXPECT_FALSE(Sealed::Open(frame.ToBinary()));
}

TEST(RealtimeLine, TakesEachNumberOnceInAnyOrderWithinItsWindow) {
  ReplayWindow window;
  struct Case {
    int64_t number;
    bool taken;
  };
  const Case cases[] = {
      {0, false},        {-3, false},        {1, true},    {1, false},   {5, true},   {3, true},
      {3, false},        {2, true},          {5, false},   {69, true},   {5, false},  {6, true},
      {6, false},        {200, true},        {137, true},  {136, false}, {199, true}, {200, false},
      {INT64_MAX, true}, {INT64_MAX, false}, {201, false},
  };
  for (const Case& c : cases) EXPECT_EQ(window.Admit(c.number), c.taken) << c.number;
}

}  // namespace
}  // namespace soccer::realtime
