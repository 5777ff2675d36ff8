#include "server/server.h"

#include <ctime>

#include "server/rules/founding.h"
#include "server/store/store.h"
#include "server/web/web_server.h"

namespace soccer::server {

Server::Server(Options options) {
  if (!options.calendar) options.calendar = [] { return int64_t{std::time(nullptr)}; };
  store_ =
      std::make_unique<Store>(Store::Options{options.data_folder, options.calendar, options.seed});
  store_->Transact(&PrepareWorld);

  const std::filesystem::path downloads = options.data_folder / "downloads";
  std::filesystem::create_directories(downloads);
  web_ = std::make_unique<WebServer>(
      *store_, WebServer::Options{options.address,
                                  options.web_port,
                                  downloads,
                                  options.tls_certificate,
                                  options.tls_key,
                                  {options.allow_provider_logins, options.allow_cheats}});
}

Server::~Server() = default;

int Server::WebPort() const { return web_->Port(); }
std::string Server::WebPrefix() const { return web_->Prefix(); }
std::vector<std::string> Server::Announcements() const { return {"web: " + WebPrefix()}; }

}  // namespace soccer::server
