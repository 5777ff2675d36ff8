#pragma once

#include "app/application.h"

namespace soccer {

// Points the current runtime's game at the chosen server, and keeps the embedded one running.
class ServerLink {
 public:
  explicit ServerLink(const ServerChoice& choice);

 private:
  void StartEmbedded();
  void Join(const std::string& address);
};

}  // namespace soccer
