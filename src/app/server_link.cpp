#include "app/server_link.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/machine.h"

namespace soccer {
namespace {

// The address as a word that is safe in keys and file names.
std::string NameOf(std::string address) {
  std::ranges::replace_if(
      address, [](unsigned char c) { return !std::isalnum(c) && c != '-'; }, '_');
  return address;
}

}  // namespace

ServerLink::ServerLink(const ServerChoice& choice) {
  switch (choice.kind) {
    case ServerChoice::Kind::kNone:
      break;
    case ServerChoice::Kind::kEmbedded:
      StartEmbedded();
      break;
    case ServerChoice::Kind::kRemote:
      Join(choice.address);
      break;
  }
}

// Until a server runs here the machine counts as unreachable, and the game starts offline.
void ServerLink::StartEmbedded() {}

void ServerLink::Join(const std::string& address) {
  engine::Machine& machine = engine::Machine::Current();
  machine.server_name = NameOf(address);
  machine.reachability = engine::Reachability::kLocalNetwork;
}

}  // namespace soccer
