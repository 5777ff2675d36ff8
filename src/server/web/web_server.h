#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "server/limits.h"
#include "server/rules/calls.h"

namespace httplib {
class Server;
}

namespace soccer::server {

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
  };

  // Listens when this returns; throws when it cannot.
  WebServer(Store& store, Options options);
  ~WebServer();

  int Port() const { return options_.port; }
  // What the game puts in front of "c=".
  std::string Prefix() const;

 private:
  void AddHandlers(Store& store);
  void Listen();

  Options options_;
  std::unique_ptr<httplib::Server> http_;
  std::jthread thread_;
};

}  // namespace soccer::server
