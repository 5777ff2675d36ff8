/*
 * Builds the game's services in one constructor and stops them in the destructor. The store is
 * opened and prepared first, then the web server starts on it, and last come the realtime, master
 * and rendezvous servers, which share one switchboard. The web, realtime and rendezvous servers
 * also share one byte budget. The switchboard runs on its own thread, or in Step alone for a
 * stepped server.
 */
#include "server/server.h"

#include <ctime>

#include <fmt/format.h>

#include "engine/transport/byte_budget.h"
#include "server/introduction/master_server.h"
#include "server/introduction/rendezvous_server.h"
#include "server/realtime/realtime_server.h"
#include "server/rules/founding.h"
#include "server/store/store.h"
#include "server/store/world.h"
#include "server/web/web_server.h"

namespace soccer::server {

Server::Server(Options options) {
  if (!options.calendar) options.calendar = [] { return int64_t{std::time(nullptr)}; };
  // Shifting by 20 turns megabytes into bytes, so 64 becomes 67108864. The cast comes first so
  // that the shift is not done in a narrower type.
  budget_ = std::make_unique<engine::ByteBudget>(size_t(options.limits.memory_megabytes) << 20);
  store_ =
      std::make_unique<Store>(Store::Options{options.data_folder, options.calendar, options.seed});
  // The world must be ready before any service can ask for it.
  store_->Transact(&PrepareWorld);
  // Reads every user's figures once, before the first ranking call would have to.
  store_->Transact([](World& world) { world.CurrentRankings(); });

  const std::filesystem::path downloads = options.data_folder / "downloads";
  std::filesystem::create_directories(downloads);
  web_ = std::make_unique<WebServer>(
      *store_, WebServer::Options{options.address,
                                  options.web_port,
                                  downloads,
                                  options.tls_certificate,
                                  options.tls_key,
                                  {options.allow_provider_logins, options.allow_cheats},
                                  options.limits,
                                  budget_.get()});
  StartSocketServices(options);
}

void Server::StartSocketServices(const Options& options) {
  // Resolved once with port 0, only for the address; `at` then adds each service's port.
  const auto any_port = engine::EndPoint::Resolve(options.address, 0);
  if (!any_port) throw std::runtime_error(options.address + " is not an IPv4 address");
  const auto at = [&](int port) {
    return engine::EndPoint{any_port->address, static_cast<uint16_t>(port)};
  };
  const Ports& wanted = options.ports;
  // Made before the three servers, since each is built on it or on its loop.
  board_ = std::make_unique<Switchboard>(*store_);
  realtime_ = std::make_unique<RealtimeServer>(
      *board_, at(wanted.realtime_tcp), at(wanted.realtime_udp), options.limits, budget_.get());
  master_ = std::make_unique<MasterServer>(board_->Loop(), at(wanted.master), options.limits);
  rendezvous_ = std::make_unique<RendezvousServer>(*board_, at(wanted.rendezvous_tcp),
                                                   at(wanted.rendezvous_udp), at(wanted.punch),
                                                   options.limits, budget_.get());
  address_ = any_port->Address();
  // Asked of the servers, because a requested port 0 becomes a real number only once bound.
  ports_ = {realtime_->TcpPort(),   realtime_->UdpPort(),   master_->Port(),
            rendezvous_->TcpPort(), rendezvous_->UdpPort(), rendezvous_->PunchPort()};
  // Started last, so the thread finds all three servers complete.
  if (!options.is_stepped) board_->StartThread();
}

// Members are destroyed in reverse order, the servers before the switchboard, so its thread must
// have stopped by then.
Server::~Server() { board_->Stop(); }

void Server::Step(double seconds) { board_->Step(seconds); }
int64_t Server::RelayedCommands() const { return realtime_->RelayedCommands(); }

int64_t Server::RefusedDatagrams() const { return realtime_->RefusedDatagrams(); }

int Server::WebPort() const { return web_->Port(); }
std::string Server::WebPrefix() const { return web_->Prefix(); }

std::vector<std::string> Server::Announcements() const {
  return {
      "web: " + WebPrefix(),
      fmt::format("realtime: {}:{} (UDP {})", address_, ports_.realtime_tcp, ports_.realtime_udp),
      fmt::format("master: {}:{} (UDP)", address_, ports_.master),
      fmt::format("rendezvous: {}:{} (UDP {}, punch {})", address_, ports_.rendezvous_tcp,
                  ports_.rendezvous_udp, ports_.punch)};
}

}  // namespace soccer::server
