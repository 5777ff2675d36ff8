/*
 * Builds one game inside its own runtime and drives it frame by frame. The constructor checks the
 * resources, loads the edition and wires the layers before it links the server and loads the first
 * scene, which rely on them. RunFrame holds a game with virtual time back while replies are
 * outstanding. On destruction the scene hears of the quit before the preferences are saved, so
 * changes made then are kept.
 */
#include "app/application.h"

#include <stdexcept>

#include "app/game_launch.h"
#include "app/server_link.h"
#include "app/wiring.h"
#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "foundation/game_preferences.h"
#include "foundation/sounds_manager.h"

namespace soccer {
namespace {

using namespace std::chrono_literals;

constexpr char kFirstScene[] = "Launch";
// Rules compare times with ones still at zero, so a game must not seem to have begun this instant.
constexpr double kVirtualStartSeconds = 100;
constexpr auto kReplyWatchdog = 20s;

void CheckResources() {
  if (!engine::Resources::Instance().Has(fmt::format("Scenes/{}.xml", kFirstScene))) {
    throw std::runtime_error("the packed resources are missing from " +
                             engine::Resources::PackedFolder().string());
  }
}

void LoadEdition(const std::string& name) {
  if (!GamePreferences::LoadEdition(name)) {
    throw std::runtime_error(fmt::format("there is no edition \"{}\"; choose one of {}", name,
                                         engine::Join(GamePreferences::EditionNames(), ", ")));
  }
  engine::Runtime::Current().Diagnosis().log_enabled =
      !GamePreferences::Instance().isReleaseVersion;
}

}  // namespace

Application::Application(Options options)
    : waits_for_replies(options.virtual_calendar.has_value()),
      runtime_(std::make_unique<engine::Runtime>(
          engine::Runtime::Options{options.data_folder, options.seed})) {
  // Instance() and Current() below find their objects through the current runtime, so this must
  // come first.
  const engine::Runtime::Scope scope(*runtime_);
  CheckResources();
  LoadEdition(options.edition);
  engine::MakePrivateFolder(options.data_folder);
  if (options.virtual_calendar) {
    runtime_->Time().StartAt(kVirtualStartSeconds);
    runtime_->Time().SetCalendar(*options.virtual_calendar);
  }
  // Called for the side effect of making the instance.
  engine::Input::Instance();
  engine::Screen::Instance();

  WireLayers();
  LaunchPlan::Instance().on_started = std::move(options.on_started);
  Call(options.prepare);
  server_ = std::make_unique<ServerLink>(options.server, options.virtual_calendar.has_value());
  engine::Scene::Instance().LoadNow(kFirstScene);
}

Application::~Application() {
  const engine::Runtime::Scope scope(*runtime_);
  engine::Scene::Instance().NotifyQuit();
  engine::Preferences::Current().Save();
}

void Application::RunFrame(double real_seconds) {
  if (waits_for_replies && !runtime_->Mail()->WaitUntilIdle(kReplyWatchdog)) {
    const engine::Runtime::Scope scope(*runtime_);
    engine::ReportFailure("a reply never came");
    // Waiting ends after one time-out; otherwise each later frame could stall for another 20
    // seconds.
    waits_for_replies = false;
  }
  runtime_->RunFrame(real_seconds);
}

bool Application::Started() { return runtime_->Get<LaunchPlan>().finished; }

void Application::FinishStartUp() {
  constexpr int kFrameLimit = 10'000;
  // Started is tested before the limit, so finishing on the last of the 10,000 frames, about 167
  // seconds of game time, still counts.
  for (int frame = 0; !Started(); ++frame) {
    if (frame == kFrameLimit) throw std::runtime_error("start-up does not finish");
    RunFrame(engine::Clock::kFixedDelta);
  }
}

void Application::CreateCommonManagers() { SoundsManager::Instance(); }

}  // namespace soccer
