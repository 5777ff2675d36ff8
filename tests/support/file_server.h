#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace soccer::test {

// A web server on a free loopback port. It serves files by the last part of their path, answers 404
// for any other, and echoes what is posted to it. "cookie" sets one, "headers" shows what the
// client sent of its encodings and cookies, "packed" is 10,000 "x" sent gzipped, and a post to
// "/moved" is sent on to "/" by a 307.
class FileServer {
 public:
  // Contents that stand for answers of no fixed size: a byte every 50 ms, 200 in all (10 s), and
  // 256 MiB as fast as the client takes them. A server counts the bytes of all of them together.
  static constexpr char kDrip[] = "\x01drip";
  static constexpr char kEndless[] = "\x01endless";

  explicit FileServer(std::map<std::string, std::string> files = {});
  ~FileServer();

  // "http://127.0.0.1:PORT/"
  std::string Url() const;
  // The names asked for so far, in order.
  std::vector<std::string> Requests() const;
  // The bytes of dripped and endless answers that the clients have taken so far.
  int64_t Streamed() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace soccer::test
