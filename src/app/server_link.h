#pragma once

#include <memory>

#include "app/application.h"

namespace soccer {

namespace server {
class Server;
}

// Points the current runtime's game at the chosen server, and keeps the embedded one running.
class ServerLink {
 public:
  explicit ServerLink(const ServerChoice& choice);
  ~ServerLink();

  // Null unless the server is the embedded one.
  server::Server* Embedded() const { return embedded_.get(); }

 private:
  void StartEmbedded();
  void Join(const std::string& address);

  std::unique_ptr<server::Server> embedded_;
};

}  // namespace soccer
