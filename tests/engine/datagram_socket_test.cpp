#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/transport/sockets.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

struct Heard {
  std::string bytes;
  EndPoint from;
};

bool PollUntil(EventLoop& loop, const std::function<bool()>& done) {
  for (const auto end = std::chrono::steady_clock::now() + 5s;
       !done() && std::chrono::steady_clock::now() < end;) {
    loop.Wait(10ms);
  }
  return done();
}

// What has queued up while the loop was busy is read a few dozen at a time, each datagram whole,
// in the order it came from its sender, the largest that can be sent among them.
TEST(DatagramSocket, ReadsWhatHasQueuedAFewDozenAtATimeEachWhole) {
  EventLoop loop;
  std::vector<Heard> heard;
  // Room for all of them, which the system's default would not quite give.
  DatagramSocket reader(
      loop, {EndPoint::kLoopback},
      [&](std::string_view bytes, EndPoint from) { heard.push_back({std::string(bytes), from}); },
      1 << 20);
  DatagramSocket ann(loop, {EndPoint::kLoopback}, {}), bob(loop, {EndPoint::kLoopback}, {});
  const EndPoint to{EndPoint::kLoopback, reader.Port()};
  std::vector<std::string> sent;
  for (int i = 0; i < 100; ++i) {
    sent.push_back(i == 50 ? std::string(65507, 'L')
                           : std::string(1 + i % 7, static_cast<char>(i)));
    (i % 2 == 0 ? ann : bob).Send(sent.back(), to);
  }

  loop.Poll(1);
  EXPECT_GT(heard.size(), 1u);
  EXPECT_LE(heard.size(), 40u);
  ASSERT_TRUE(PollUntil(loop, [&] { return heard.size() == sent.size(); }));
  for (size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(heard[i].bytes, sent[i]) << i;
    EXPECT_EQ(heard[i].from.port, (i % 2 == 0 ? ann : bob).Port()) << i;
    EXPECT_EQ(heard[i].from.address, EndPoint::kLoopback) << i;
  }
}

// A socket that its own handler destroys hears nothing more, though more had come.
TEST(DatagramSocket, DestroyedByItsOwnHandlerItHearsNoMore) {
  EventLoop loop;
  int heard = 0;
  std::unique_ptr<DatagramSocket> reader;
  reader = std::make_unique<DatagramSocket>(loop, EndPoint{EndPoint::kLoopback},
                                            [&](std::string_view, EndPoint) {
                                              ++heard;
                                              reader.reset();
                                            });
  DatagramSocket sender(loop, {EndPoint::kLoopback}, {});
  for (int i = 0; i < 10; ++i) sender.Send("x", {EndPoint::kLoopback, reader->Port()});
  EXPECT_TRUE(PollUntil(loop, [&] { return heard > 0; }));
  for (int i = 0; i < 10; ++i) loop.Poll();
  EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace engine
