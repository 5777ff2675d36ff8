#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "server/limits.h"
#include "server/rules/calls.h"

namespace httplib {
class TaskQueue;
struct Response;
}  // namespace httplib
struct ssl_ctx_st;

namespace soccer::server {

class FrontDoor;

// Serves the calls at /api, and the files of a folder at /streamingassets/.
class WebServer {
 public:
  struct Options {
    std::string address;
    int port = 0;
    std::filesystem::path downloads;
    // With both, it speaks only HTTPS.
    std::filesystem::path tls_certificate, tls_key;
    Permissions permissions;
    Limits limits;
    // Shared with the other services.
    engine::ByteBudget* budget = nullptr;
  };

  // Listens when this returns; throws when it cannot.
  WebServer(Store& store, Options options);
  ~WebServer();

  int Port() const { return options_.port; }
  // What the game puts in front of "c=".
  std::string Prefix() const;

 private:
  class Answerer;

  void AddHandlers(Store& store);
  void Listen();
  // Answers with a file of the downloads folder, read as it is sent.
  void SendFile(const std::string& name, const std::string& address, httplib::Response& response);

  Options options_;
  Policy policy_;
  std::unique_ptr<Answerer> http_;
  ssl_ctx_st* tls_ = nullptr;
  int listener_ = -1;
  std::unique_ptr<httplib::TaskQueue> workers_;
  std::unique_ptr<FrontDoor> door_;

  std::mutex sending_mutex_;
  // Files being sent, by the address they go to.
  std::map<std::string, int> sending_;
};

}  // namespace soccer::server
