/*
 * Turns the command line into one options object, starts a server with it and keeps the process
 * alive until SIGTERM or SIGINT. Parsing writes straight into that object, and the ports without
 * an option of their own are derived from it afterwards. The descriptor limit and the signal
 * handling are settled before the server is built, since new threads inherit the signal mask.
 * Leaving the try block destroys the server.
 */
#include <sys/resource.h>

#include <csignal>
#include <cstdio>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "server/server.h"

int main(int argc, char** argv) {
  soccer::server::Server::Options options{
      .web_port = 8080, .ports = {.realtime_tcp = 9933, .master = 14343, .rendezvous_tcp = 8888}};
  soccer::server::Ports& ports = options.ports;
  CLI::App app("Arcade Soccer's servers, for playing with friends.", "soccer-server");
  app.set_version_flag("--version", SOCCER_VERSION);
  app.failure_message([](const CLI::App*, const CLI::Error& error) {
    return std::string("soccer-server: ") + error.what() + '\n';
  });
  // CLI11 keeps the reference and writes through it during the parse, so `port` has to be the
  // field itself and not a copy. Its present value is shown as the default.
  const auto add_port = [&app](const char* name, int& port, const char* service) {
    app.add_option(name, port, service)->check(CLI::Range(0, 65535))->capture_default_str();
  };
  app.add_option("--data-dir", options.data_folder, "Where the database is kept")->required();
  app.add_option("--listen", options.address, "The address to listen on")->capture_default_str();
  add_port("--web-port", options.web_port, "Calls and downloads; for any port, 0 picks a free one");
  add_port("--realtime-port", ports.realtime_tcp, "Matchmaking, rooms, chat and the relay");
  add_port("--master-port", ports.master, "Introduces the two devices of a match");
  add_port("--rendezvous-port", ports.rendezvous_tcp, "Hole punching; also takes the next port");
  auto* certificate = app.add_option("--tls-cert", options.tls_certificate, "Serves HTTPS");
  auto* key = app.add_option("--tls-key", options.tls_key, "The certificate's key");
  certificate->needs(key);
  key->needs(certificate);
  app.add_flag("--allow-provider-logins", options.allow_provider_logins,
               "Believes whatever an outside log-in claims");
  app.add_flag("--allow-cheats", options.allow_cheats, "Lets users set their players' abilities");
  for (const soccer::server::LimitSetting& setting : soccer::server::kLimitSettings) {
    app.add_option(fmt::format("--{}", setting.name), options.limits.*setting.value,
                   std::string(setting.meaning))
        ->check(CLI::PositiveNumber)
        ->capture_default_str()
        ->group("Limits");
  }
  CLI11_PARSE(app, argc, argv);
  ports.realtime_udp = ports.realtime_tcp;
  ports.rendezvous_udp = ports.rendezvous_tcp;
  // With 8888 this is 8889. A 0 stays 0, so that it still asks for a free port and not for port 1.
  ports.punch = ports.rendezvous_tcp == 0 ? 0 : ports.rendezvous_tcp + 1;

  // Every player holds a descriptor, and the usual allowance is only a thousand.
  if (rlimit files{}; getrlimit(RLIMIT_NOFILE, &files) == 0) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }

  // Blocked before any thread starts, so that only this one hears them.
  sigset_t endings;
  sigemptyset(&endings);
  sigaddset(&endings, SIGTERM);
  sigaddset(&endings, SIGINT);
  pthread_sigmask(SIG_BLOCK, &endings, nullptr);
  // Writing to a connection that the peer has closed then fails with an error and does not end the
  // process.
  std::signal(SIGPIPE, SIG_IGN);

  try {
    const soccer::server::Server server(options);
    for (const std::string& line : server.Announcements()) std::puts(line.c_str());
    // Output to a pipe or a file is buffered, and would stay unseen during the wait below.
    std::fflush(stdout);
    int received = 0;
    // A signal that came during the start is still pending and ends the wait at once.
    sigwait(&endings, &received);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "soccer-server: %s\n", error.what());
    return 1;
  }
}
