/*
 * Starts the hub and forms the URL prefix from the port it reports.
 */
#include "server/web/web_server.h"

#include <fmt/format.h>

#include "server/web/hub.h"

namespace soccer::server {

// The hub keeps a reference to policy_, so policy_ must stay declared before hub_.
WebServer::WebServer(Store& store, Options options)
    : options_(std::move(options)),
      policy_(options_.permissions, options_.limits, options_.budget),
      hub_(std::make_unique<web::Hub>(store, policy_, options_)) {
  options_.port = hub_->Port();
}

// Deleting the hub needs its complete type, which the header only forward-declares.
WebServer::~WebServer() = default;

std::string WebServer::Prefix() const {
  return fmt::format("{}://{}:{}/api?", options_.tls_certificate.empty() ? "http" : "https",
                     options_.address, options_.port);
}

}  // namespace soccer::server
