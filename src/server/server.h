#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/limits.h"
#include "server/ports.h"

namespace engine {
class ByteBudget;
}

namespace soccer::server {

class MasterServer;
class RealtimeServer;
class RendezvousServer;
class Store;
class Switchboard;
class WebServer;

// All the services that the game talks to, over one database.
class Server {
 public:
  struct Options {
    std::filesystem::path data_folder = {};
    std::string address = "127.0.0.1";
    // 0 picks a free one.
    int web_port = 0;
    Ports ports = {};
    std::filesystem::path tls_certificate = {};
    std::filesystem::path tls_key = {};
    bool allow_provider_logins = false;
    bool allow_cheats = false;
    Limits limits = {};
    // Unix seconds, asked from the server's threads. Empty is the system's clock.
    std::function<int64_t()> calendar = {};
    // For the game's dice only; secrets always come from the system.
    std::optional<uint64_t> seed = {};
    // The services of `ports` then have no thread and no clock of their own, and run only in
    // `Step`.
    bool is_stepped = false;
  };

  // Every service listens when this returns. Throws, with one clear line, when one cannot.
  explicit Server(Options options);
  ~Server();

  int WebPort() const;
  std::string WebPrefix() const;
  const Ports& ListeningPorts() const { return ports_; }
  // One line for each service, saying where it listens.
  std::vector<std::string> Announcements() const;

  Store& State() { return *store_; }
  // What all the services hold for their clients.
  engine::ByteBudget& Budget() { return *budget_; }
  // Lets that much time pass for a stepped server, which answers all that has reached it.
  void Step(double seconds);
  // How many match commands the realtime server has passed on.
  int64_t RelayedCommands() const;
  // How many datagrams it has turned away at its UDP port before decoding them.
  int64_t RefusedDatagrams() const;

 private:
  void StartSocketServices(const Options& options);

  std::unique_ptr<engine::ByteBudget> budget_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<WebServer> web_;
  std::unique_ptr<Switchboard> board_;
  std::unique_ptr<RealtimeServer> realtime_;
  std::unique_ptr<MasterServer> master_;
  std::unique_ptr<RendezvousServer> rendezvous_;
  std::string address_;
  Ports ports_;
};

}  // namespace soccer::server
