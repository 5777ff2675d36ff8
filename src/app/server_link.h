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
  // On a virtual clock the embedded server's sockets are served between the game's frames, so that
  // no time passes while a message is on its way.
  ServerLink(const ServerChoice& choice, bool is_time_virtual);
  ~ServerLink();

  // Null unless the server is the embedded one.
  server::Server* Embedded() const { return embedded_.get(); }

 private:
  void StartEmbedded(bool is_time_virtual);
  void Join(const ServerChoice& choice);

  std::unique_ptr<server::Server> embedded_;
};

}  // namespace soccer
