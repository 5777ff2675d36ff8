#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "server/limits.h"

namespace soccer::server {

// A request's connection, once its head has come in whole.
struct Arrival {
  using Clock = std::chrono::steady_clock;

  int socket = -1;
  std::string address;
  int port = 0;
  // The head, and whatever followed it.
  std::string gathered;
  // For the rest of the request. Over TLS the time counts from when a worker takes it: the
  // handshake has `handshake_time`, and the request `request_time` after that.
  Clock::time_point deadline;
  Clock::duration handshake_time{}, request_time{};
};

// Accepts a web server's connections and holds each, without a thread, until its request's head
// and any small body have arrived: a client that sends slowly, too much or nothing is answered and
// cut off here, so that it never holds one of the threads that answer. Only a large body is left
// to them, and one address may send only a few at once. Plain HTTP only; over TLS it waits for the
// first bytes.
class FrontDoor {
 public:
  // `on_arrival` runs on the door's thread, and must call `Leave` with the socket when done.
  FrontDoor(int listener, const Limits& limits, bool is_tls,
            std::function<void(Arrival)> on_arrival);
  // Accepts no more, closes the connections waiting, and cuts those handed on short.
  void Stop();
  ~FrontDoor();

  // Closes a socket that `on_arrival` was given. Any thread.
  void Leave(int socket);

 private:
  struct Waiting;

  void Run();
  void Accept();
  void Read(int socket, Waiting& waiting);
  void HandOn(int socket, bool is_upload);
  void Refuse(int socket, int status);
  void Forget(int socket);

  const int listener_;
  const Limits limits_;
  const bool is_tls_;
  const std::function<void(Arrival)> on_arrival_;
  const int poller_;
  const int wake_;

  std::map<int, Waiting> waiting_;  // on the door's thread only

  std::mutex mutex_;
  // Of every connection open, waiting or handed on.
  std::map<std::string, int> per_address_;
  std::map<int, std::string> address_of_;
  // Of the connections handed on with a large body still to come.
  std::map<std::string, int> uploads_;
  std::set<int> uploading_;
  bool stopping_ = false;
  std::jthread thread_;
};

}  // namespace soccer::server
