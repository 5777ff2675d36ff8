#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace soccer::server {

class Store;
class WebServer;

// All the services that the game talks to, over one database.
class Server {
 public:
  struct Options {
    std::filesystem::path data_folder = {};
    std::string address = "127.0.0.1";
    // 0 picks a free one.
    int web_port = 0;
    std::filesystem::path tls_certificate = {};
    std::filesystem::path tls_key = {};
    bool allow_provider_logins = false;
    bool allow_cheats = false;
    // Unix seconds, asked from the server's threads. Empty is the system's clock.
    std::function<int64_t()> calendar = {};
    // For the game's dice only; secrets always come from the system.
    std::optional<uint64_t> seed = {};
  };

  // Every service listens when this returns. Throws, with one clear line, when one cannot.
  explicit Server(Options options);
  ~Server();

  int WebPort() const;
  std::string WebPrefix() const;
  // One line for each service, saying where it listens.
  std::vector<std::string> Announcements() const;

  Store& State() { return *store_; }

 private:
  std::unique_ptr<Store> store_;
  std::unique_ptr<WebServer> web_;
};

}  // namespace soccer::server
