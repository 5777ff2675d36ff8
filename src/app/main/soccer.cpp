// The game.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "app/application.h"
#include "app/desktop_host.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/text.h"
#include "engine/scene/scene.h"

namespace {

namespace fs = std::filesystem;
using soccer::Application;
using soccer::ServerChoice;

// Serves both as the folder under "Scenes/" that is searched and as the first part of the name
// that is loaded.
constexpr char kDeveloperScenes[] = "Developer";

struct CommandLine {
  std::string data_folder;
  std::string server;
  std::string server_certificate;
  std::string edition;
  std::string scene;
  bool log = false;
};

// An empty `XDG_DATA_HOME` counts as unset, and the folder then lies under `HOME`. With neither
// there is no sensible place to save, so the error asks for `--data-dir`.
fs::path DefaultDataFolder() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home && *data_home) return fs::path(data_home) / "arcade-soccer";
  if (const char* home = std::getenv("HOME")) return fs::path(home) / ".local/share/arcade-soccer";
  throw std::runtime_error("there is no home folder to save in; name one with --data-dir");
}

void CheckDeveloperScene(const std::string& scene) {
  std::vector<std::string> names;
  for (const fs::path file :
       engine::Resources::Instance().List(fmt::format("Scenes/{}", kDeveloperScenes))) {
    // Keeps only files directly in the folder: one in a subfolder has that subfolder as its
    // parent. The stem drops the extension, so the player types the bare scene name.
    if (file.parent_path().filename() == kDeveloperScenes) names.push_back(file.stem());
  }
  if (std::ranges::find(names, scene) != names.end()) return;
  throw std::runtime_error(
      fmt::format("there is no scene \"{}\"; choose one of {}", scene, engine::Join(names, ", ")));
}

void Play(const CommandLine& line) {
  // Declared before the game and so destroyed after it. The callbacks below hold references to
  // `host` and `line`, which both outlive the game.
  soccer::DesktopHost host;
  Application::Options options;
  options.data_folder =
      line.data_folder.empty() ? DefaultDataFolder() : fs::absolute(line.data_folder);
  options.server = {
      .kind = line.server.empty() ? ServerChoice::Kind::kEmbedded : ServerChoice::Kind::kRemote,
      .address = line.server,
      .certificate = line.server_certificate};
  options.prepare = [&] {
    // Comes before the host is attached, so a mistyped scene is reported before a display is
    // needed.
    if (!line.scene.empty()) CheckDeveloperScene(line.scene);
    // Editions for players keep quiet unless asked.
    if (line.log) engine::Runtime::Current().Diagnosis().log_enabled = true;
    host.AttachToCurrentRuntime();
  };
  if (!line.scene.empty()) {
    options.edition = "developer";
    // Takes the place of the loading window, so the chosen scene opens instead of the menus. The
    // common managers are created before it loads.
    options.on_started = [&] {
      Application::CreateCommonManagers();
      engine::Scene::Instance().Load(fmt::format("{}/{}", kDeveloperScenes, line.scene));
    };
  }
  // Last, so that an edition named by the player wins: `--scene` alone gives "developer", but with
  // `--edition phone` it gives "phone".
  if (!line.edition.empty()) options.edition = line.edition;

  Application game(std::move(options));
  host.Run(game);
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine line;
  CLI::App parser("Arcade Soccer: six-a-side football.", "soccer");
  parser.set_version_flag("--version", "Arcade Soccer " SOCCER_VERSION);
  parser.add_option("--data-dir", line.data_folder, "Keep settings and saved games in this folder")
      ->type_name("DIR");
  parser.add_option("--server", line.server, "Play on this server instead of the built-in one")
      ->type_name("HOST");
  parser
      .add_option("--server-certificate", line.server_certificate,
                  "Trust the server's certificate in this file, now and at later starts")
      ->type_name("FILE");
  parser
      .add_option("--edition", line.edition,
                  "desktop (the default), phone, broadcaster or developer")
      ->type_name("NAME");
  parser.add_option("--scene", line.scene, "Open a developer scene instead of the menus")
      ->type_name("NAME");
  parser.add_flag("--log", line.log, "Tell on the standard error what the game does");

  try {
    parser.parse(argc, argv);
    // The parser takes each option by itself, so this pairing is checked by hand. The error ends
    // in the handler below like any other.
    if (!line.server_certificate.empty() && line.server.empty()) {
      throw std::runtime_error("--server-certificate goes with --server");
    }
    Play(line);
    return EXIT_SUCCESS;
  } catch (const CLI::Success& help_or_version) {
    return parser.exit(help_or_version);
  } catch (const std::exception& error) {
    // Wrong options, a missing display and an unknown scene all end here, as one line on the
    // standard error and a failing exit code.
    fmt::print(stderr, "soccer: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
