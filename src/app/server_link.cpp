/*
 * Starts a server inside the game or joins a remote one, and writes its address into the tables
 * that the game's calls read. An embedded server is built from the runtime's data folder, clock
 * and random source, then asked for its ports and its web prefix. A remote one comes as text,
 * which is parsed, and its ports are set only if the choice carries them. Both ways end in the two
 * PointGameAt functions, which change state shared by the whole game.
 */
#include "app/server_link.h"

#include <algorithm>
#include <cctype>

#include <regex>
#include <stdexcept>

#include "app/game_launch.h"
#include "engine/core/text.h"
#include "engine/platform/files.h"
#include "engine/platform/http.h"
#include "engine/platform/machine.h"
#include "foundation/game_preferences.h"
#include "foundation/vorm_debug.h"
#include "gamedata/global_game_settings.h"
#include "net/servercalls/game_url.h"
#include "server/server.h"
#include "server/store/database.h"
#include "server/store/store.h"

namespace soccer {
namespace {

constexpr int kDefaultWebPort = 8080;

// The address as a word that is safe in keys and file names.
std::string NameOf(std::string address) {
  std::ranges::replace_if(
      address, [](unsigned char c) { return !std::isalnum(c) && c != '-'; }, '_');
  return address;
}

struct WebAddress {
  std::string host;
  int port;
  std::string prefix;  // Of the calls.
};

// "example.org", "example.org:9000", or a whole "https://example.org/api?".
WebAddress ParseAddress(const std::string& address) {
  // The whole text must match. The brackets keep the colons of an IPv6 host apart from the one
  // before the port.
  static const std::regex kForm(
      R"((?:(https?)://)?([\w.-]+|\[[0-9A-Fa-f:]+\])(?::(\d{1,5}))?(/\S*)?)");
  std::smatch part;
  if (!std::regex_match(address, part, kForm)) {
    throw std::runtime_error(fmt::format("\"{}\" is not a host or a web address", address));
  }
  const std::string scheme = part[1].matched ? part[1].str() : "http";
  // A bare host gets 8080, one with http 80 and one with https 443; a port in the address takes
  // precedence.
  const int usual_port = !part[1].matched ? kDefaultWebPort : scheme == "https" ? 443 : 80;
  const int port = engine::ParseNumber<int>(part[3].str()).value_or(usual_port);
  // A lone "/" counts as no path, so it ends up as "/api?" just like a bare host.
  std::string path = part[4].length() > 1 ? part[4].str() : "/api";
  if (!engine::Contains(path, "?")) path += '?';
  return {part[2], port, fmt::format("{}://{}:{}{}", scheme, part[2].str(), port, path)};
}

void PointGameAt(const WebAddress& server) {
  GameURL::Instance().UseServer(server.host, server.prefix);
  GameURL::Instance().cdnPort = server.port;
  engine::Machine::Current().reachability = engine::Reachability::kLocalNetwork;
}

void PointGameAt(const server::Ports& ports) {
  GameURL& table = GameURL::Instance();
  table.RealtimeTcpPort = ports.realtime_tcp;
  table.RealtimeUdpPort = ports.realtime_udp;
  table.p2pMasterServerPort = ports.master;
  // One port fills two fields. The names mislead: p2pMasterServerPort takes `master`,
  // masterServerPort does not.
  table.p2pTcpPort = table.masterServerPort = ports.rendezvous_tcp;
  table.p2pUdpPort = ports.rendezvous_udp;
  table.pounchServerPort = ports.punch;
}

// With its journal, whose pages belong to that file alone. Returns where the file went.
std::filesystem::path SetAsideDatabase(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / server::kDatabaseFile;
  for (const char* journal : {"-wal", "-shm"}) {
    const std::filesystem::path beside = file.string() + journal;
    if (std::filesystem::exists(beside)) engine::SetAside(beside);
  }
  return engine::SetAside(file);
}

// Only the certificates: a file that holds the key as well must not leave it in the settings.
void KeepCertificate(const std::filesystem::path& file) {
  // Read outside the try, so that a file that cannot be read keeps its own error.
  const std::string text = engine::ReadFileOrThrow(file);
  try {
    GlobalGameSettings::SetServerCertificate(engine::CertificatesIn(text));
  } catch (const std::runtime_error&) {
    throw std::runtime_error(fmt::format("{} holds no certificate", file.string()));
  }
}

}  // namespace

ServerLink::ServerLink(const ServerChoice& choice, bool is_time_virtual) {
  switch (choice.kind) {
    case ServerChoice::Kind::kNone:
      break;
    case ServerChoice::Kind::kEmbedded:
      StartEmbedded(is_time_virtual);
      break;
    case ServerChoice::Kind::kRemote:
      Join(choice);
      if (choice.ports) PointGameAt(*choice.ports);
      break;
  }
}

// Defined here because unique_ptr needs the complete server::Server to delete it, and the header
// only declares it.
ServerLink::~ServerLink() = default;

void ServerLink::StartEmbedded(bool is_time_virtual) {
  // The server lives by the game's calendar, which may be a virtual one.
  engine::Runtime& runtime = engine::Runtime::Current();
  // Shared by the step that writes it and the calendar that reads it, so it lasts as long as
  // either. Atomic, so that the two may be on different threads. It starts at the present time,
  // because the server may ask before the first step has run.
  const auto now = std::make_shared<std::atomic<int64_t>>(runtime.Time().UnixSeconds());
  runtime.AddStep(engine::Phase::kInput, [now] { *now = engine::Time().UnixSeconds(); });
  const server::Server::Options options{
      .data_folder = runtime.DataFolder() / "server",
      .allow_cheats = !GamePreferences::Instance().isReleaseVersion,
      .calendar = [now] { return now->load(); },
      .seed = runtime.DecorRandom().Next(),
      .is_stepped = is_time_virtual};
  try {
    embedded_ = std::make_unique<server::Server>(options);
  } catch (const server::UnusableDatabase& error) {
    // Without its server the game would not even play offline.
    const std::filesystem::path aside = SetAsideDatabase(options.data_folder);
    VormDebug::LogWarning("The server's database is kept as {}: {}", aside.string(), error.what());
    LaunchPlan::Instance().notices.push_back({"server_data_damaged", aside.filename().string()});
    // The same options again, with the old file out of the way. A second failure is not caught
    // here and leaves the constructor.
    embedded_ = std::make_unique<server::Server>(options);
  }
  if (is_time_virtual) {
    // The step reaches the server through `this`, so the link must live for as long as the runtime
    // runs its steps.
    runtime.AddStep(engine::Phase::kInput,
                    [this] { embedded_->Step(engine::Time().UnscaledDelta()); });
  }
  // Asked of the running server, since the options above name no ports.
  PointGameAt(embedded_->ListeningPorts());
  PointGameAt(ParseAddress(embedded_->WebPrefix()));
}

void ServerLink::Join(const ServerChoice& choice) {
  const WebAddress server = ParseAddress(choice.address);
  PointGameAt(server);
  engine::Machine::Current().server_name = NameOf(fmt::format("{}-{}", server.host, server.port));
  if (!choice.certificate.empty()) KeepCertificate(choice.certificate);
  // Comes after KeepCertificate, so that a certificate given now is the one read back. Without a
  // new one, the one already in the settings still counts.
  if (const std::string kept = GlobalGameSettings::ServerCertificate(); !kept.empty()) {
    engine::TrustCertificates(server.host, kept);
  }
}

}  // namespace soccer
