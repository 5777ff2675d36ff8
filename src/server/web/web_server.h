#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "server/limits.h"
#include "server/rules/calls.h"

namespace soccer::server {

namespace web {
class Hub;
}

// Serves the calls at /api, and the files of a folder at /streamingassets/. A few threads wait on
// every connection at once, each costing only its buffers; the calls are answered by a pool of
// workers, since the rules wait for the store.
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
  Options options_;
  Policy policy_;
  std::unique_ptr<web::Hub> hub_;
};

}  // namespace soccer::server
