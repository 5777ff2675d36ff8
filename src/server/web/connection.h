#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "server/web/hub.h"

namespace soccer::server::web {

// A connection just accepted, over TLS when the hub speaks it, and not yet started.
std::shared_ptr<Link> Connect(Hub& hub, tcp::socket socket, std::string address, uint64_t id);

}  // namespace soccer::server::web
