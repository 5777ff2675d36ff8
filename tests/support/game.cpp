#include "support/game.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <stdexcept>
#include <utility>

#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "app/application.h"
#include "app/server_link.h"
#include "engine/audio/sound_sink.h"
#include "engine/canvas/focus.h"
#include "engine/canvas/inspection.h"
#include "engine/canvas/text_input.h"
#include "engine/core/resources.h"
#include "engine/core/text.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/transport/sockets.h"
#include "gamedata/profile_cache.h"
#include "gamedata/user_global_info.h"
#include "net/servercalls/game_url.h"
#include "server/server.h"
#include "support/pictures.h"
#include "support/wording.h"

namespace soccer::test {
namespace {

using engine::MouseButton;

constexpr auto kFirstDay = std::chrono::sys_days(2026y / 3 / 14) + 12h;

std::vector<Game*>& LivingGames() {
  thread_local std::vector<Game*> games;
  return games;
}

int FramesIn(Game::Duration time, double frame) {
  return static_cast<int>(std::lround(time.count() / frame));
}

ServerChoice ServerOf(const GameOptions& options) {
  if (options.server) return {ServerChoice::Kind::kEmbedded};
  if (options.server_of) {
    const server::Server& server = *options.server_of->App().Server().Embedded();
    return {ServerChoice::Kind::kRemote, server.WebPrefix(), server.ListeningPorts()};
  }
  if (options.server_address.empty()) return {};
  return {.kind = ServerChoice::Kind::kRemote,
          .address = options.server_address,
          .certificate = options.server_certificate};
}

// The ports that the system lends to sockets bound to port 0, first and last.
std::pair<int, int> LentPorts() {
  std::pair<int, int> range{32768, 60999};
  std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> range.first >> range.second;
  return range;
}

// A port for this process alone: the local-network host listens on it by UDP, the radio by TCP.
// It lies outside the lent ones, so that a socket that another test binds to port 0 is never given
// it (a TCP listener would keep off only TCP sockets, and a UDP client of another test would now
// and then take the host's port). A listener, held for good at an address that no game uses, keeps
// off the other tests, which choose theirs the same way.
uint16_t OwnPort() {
  static engine::EventLoop idle;
  static std::optional<engine::FrameListener> reserved;
  constexpr int kLowest = 1024, kHighest = 65535;
  const auto [first_lent, last_lent] = LentPorts();
  std::vector<int> ports;
  for (int port = kLowest; port <= kHighest; ++port) {
    if (port < first_lent || port > last_lent) ports.push_back(port);
  }
  std::ranges::shuffle(ports, std::mt19937(std::random_device()()));
  const engine::EndPoint loopback{engine::EndPoint::kLoopback};
  for (const int candidate : ports) {
    const auto port = static_cast<uint16_t>(candidate);
    try {
      reserved.emplace(idle, engine::EndPoint{loopback.address + 100, port},
                       engine::FrameStream::Options{}, engine::FrameListener::OnAccept{});
      // Free of any other program that listens where the games will.
      const engine::DatagramSocket udp(idle, {loopback.address, port}, {});
      const engine::FrameListener tcp(idle, {loopback.address, port}, {}, {});
      return port;
    } catch (const engine::SocketError&) {
      reserved.reset();
    }
  }
  throw std::runtime_error("no port outside the lent ones is free");
}

// No test may broadcast, or meet the games of another test that runs beside it.
void KeepTrafficPrivate(bool has_server) {
  static const uint16_t own_port = OwnPort();
  const engine::EndPoint loopback{engine::EndPoint::kLoopback};
  GameURL& table = GameURL::Instance();
  table.discoveryAddress = loopback.Address();
  table.localAddress = loopback.Address();
  table.localWirelessPort = table.radioPort = own_port;
  table.p2pGameServerPort = 0;
  // A server that happens to run on this machine is not the test's.
  if (!has_server) table.RealtimeTcpPort = table.p2pMasterServerPort = own_port;
}

// The environment's language and screen, for a test that has no wish of its own.
GameOptions WithEnvironment(GameOptions options) {
  const GameOptions usual;
  const char* language = std::getenv("SOCCER_LANGUAGE");
  if (language && options.language == usual.language) {
    options.language = engine::LanguageOfLocale(language);
  }
  const char* screen = std::getenv("SOCCER_SCREEN");
  if (screen && options.screen == usual.screen &&
      std::sscanf(screen, "%dx%d", &options.screen.x, &options.screen.y) != 2) {
    throw std::runtime_error("SOCCER_SCREEN must read like 1024x768");
  }
  return options;
}

void SetUpScreen(const GameOptions& options) {
  if (options.pictures || GalleryWanted()) AttachPictures(options.screen.x, options.screen.y);
  engine::Screen::Instance().SetMode(options.screen.x, options.screen.y, false);
}

void LoadOfflineProfile() {
  Application::CreateCommonManagers();
  UserGlobalInfo::Instance().addUserData(ProfileCache::Load());
  UserGlobalInfo::Instance().SetOnlineMode(0);
}

// A control if there is one, else anything of that name or with that text: rows, tiles and sticks
// take the pointer without being controls.
Ref<Object> FindTarget(std::string_view target) {
  if (const auto control = engine::FindControl(target)) return control->GetObject();
  Ref<Object> object = engine::FindVisible(target);
  if (!object) {
    for (const auto& text : engine::VisibleTexts()) {
      if (engine::ToLower(text->PlainText()) == engine::ToLower(target)) object = text->GetObject();
    }
  }
  const auto control = object ? object->GetComponentInParent<engine::Selectable>() : nullptr;
  return control && !control->IsInteractable() ? nullptr : object;
}

std::optional<Vec2> ReachablePlace(std::string_view target) {
  for (const std::string& wording : WordingsOf(target)) {
    const Ref<Object> object = FindTarget(wording);
    if (const auto place = object ? engine::ReachablePoint(*object) : std::nullopt) return place;
  }
  return std::nullopt;
}

std::vector<engine::Rect> TextPlaces() {
  std::vector<engine::Rect> places;
  for (const auto& text : engine::VisibleTexts()) places.push_back(text->GetRect().ScreenRect());
  return places;
}

std::vector<std::string> OpenWindows() {
  std::vector<std::string> keys;
  for (const auto& window :
       ZOR_UIManager::Instance().GetObject().GetComponentsInChildren<WndBase>()) {
    if (!window->GetWndKey().empty()) keys.push_back(window->GetWndKey());
  }
  return keys;
}

}  // namespace

Game::Game(GameOptions options) : options_(std::move(options)), calendar_(kFirstDay) {
  if (!LivingGames().empty()) calendar_ = LivingGames().front()->App().Runtime().Time().Calendar();
  try {
    Boot();
  } catch (...) {
    Quit();
    throw;
  }
}

Game::~Game() { Quit(); }

void Game::Boot() {
  options_ = WithEnvironment(std::move(options_));
  const bool empty = options_.start == Start::kEmpty || !options_.window.empty();
  const auto prepare = [this] {
    engine::Diagnostics& diagnostics = engine::Runtime::Current().Diagnosis();
    const bool echo = std::getenv("SOCCER_LOG") != nullptr;
    diagnostics.log_enabled |= echo;
    diagnostics.sink = [this, echo](engine::LogLevel, std::string_view line) {
      log_.emplace_back(line);
      if (echo) fmt::print(stderr, "{}\n", line);
    };
    engine::Machine::Current().language = options_.language;
    SetUpScreen(options_);
    KeepTrafficPrivate(ServerOf(options_).kind != ServerChoice::Kind::kNone);
    Call(options_.prepare);
  };
  log_.clear();
  application_ = std::make_unique<Application>(
      Application::Options{.data_folder = DataFolder(),
                           .edition = options_.edition,
                           .server = ServerOf(options_),
                           .seed = options_.seed,
                           .virtual_calendar = calendar_,
                           .prepare = prepare,
                           .on_started = empty ? LoadOfflineProfile : Action<>()});
  scope_.emplace(application_->Runtime());
  LivingGames().push_back(this);

  if (options_.start == Start::kFirstScene) return;
  RunUntil([this] { return application_->Started(); });
  if (!options_.window.empty()) Open(options_.window);
}

void Game::Quit() {
  if (!application_) return;
  for (const std::string& fault : TakeFaults()) ADD_FAILURE() << fault;
  calendar_ = application_->Runtime().Time().Calendar();
  std::erase(LivingGames(), this);
  scope_.reset();
  application_.reset();
  pad_.reset();
  fingers_.clear();
  if (!LivingGames().empty()) LivingGames().back()->MakeCurrent();
}

Game& Game::Restart() { return Restart(options_); }

Game& Game::Restart(GameOptions options) {
  Quit();
  options_ = std::move(options);
  Boot();
  return *this;
}

Game& Game::MakeCurrent() {
  application_->Runtime().MakeCurrent();
  return *this;
}

engine::Input& Game::Devices() {
  MakeCurrent();
  return engine::Input::Instance();
}

void Game::GiveUp(const std::string& why) {
  MakeCurrent();
  throw std::runtime_error(fmt::format("{}\n  windows: {}\n  texts: {}", why,
                                       fmt::join(OpenWindows(), ", "), fmt::join(Texts(), " | ")));
}

Game& Game::RunFrames(int count) {
  for (int frame = 0; frame < count; ++frame) {
    for (Game* game : LivingGames()) game->application_->RunFrame(game->options_.frame);
  }
  return MakeCurrent();
}

Game& Game::Run(Duration time) { return RunFrames(FramesIn(time, options_.frame)); }

bool Game::Passes(const std::function<bool()>& condition, Duration limit) {
  MakeCurrent();
  for (int frames_left = FramesIn(limit, options_.frame); !condition(); --frames_left) {
    if (frames_left <= 0) return false;
    RunFrames(1);
  }
  MakeCurrent();
  return true;
}

Game& Game::RunUntil(const std::function<bool()>& condition, Duration limit) {
  if (!Passes(condition, limit)) GiveUp(fmt::format("still waiting after {} s", limit.count()));
  return *this;
}

Game& Game::WaitFor(std::string_view target, Duration limit) {
  if (!Passes([&] { return Shows(target); }, limit))
    GiveUp(fmt::format("\"{}\" never showed", target));
  return *this;
}

Game& Game::WaitUntilGone(std::string_view target, Duration limit) {
  if (!Passes([&] { return !Shows(target); }, limit))
    GiveUp(fmt::format("\"{}\" never went", target));
  return *this;
}

Game& Game::Settle(Duration limit) {
  // Several frames, because one animation often begins a frame after another has ended.
  constexpr int kStillFrames = 4;
  int still = 0;
  std::vector<engine::Rect> before;
  Passes(
      [&] {
        const std::vector<engine::Rect> now = TextPlaces();
        const bool moved = std::exchange(before, now) != now;
        still = moved || ZOR_UIManager::Instance().GetIsBlockAllButton() ? 0 : still + 1;
        return still >= kStillFrames;
      },
      limit);
  return *this;
}

Game& Game::SkipCalendar(std::chrono::seconds time) {
  for (Game* game : LivingGames()) {
    engine::Clock& clock = game->App().Runtime().Time();
    clock.SetCalendar(clock.Calendar() + time);
  }
  return MakeCurrent();
}

Game& Game::StopWaitingForReplies() {
  application_->waits_for_replies = false;
  return MakeCurrent();
}

Vec2 Game::PlaceOf(std::string_view target) {
  // A control that pulses for attention never rests exactly.
  constexpr float kRestingPixelsAFrame = 0.5f;
  constexpr int kRestingFrames = 3;
  std::optional<Vec2> place;
  int resting = 0;
  const auto at_rest = [&] {
    const std::optional<Vec2> before = std::exchange(place, ReachablePlace(target));
    resting = before && place && Distance(*before, *place) < kRestingPixelsAFrame ? resting + 1 : 0;
    return resting >= kRestingFrames;
  };
  if (Passes(at_rest, kPatience) || place) return *place;

  const Ref<Object> object = FindTarget(target);
  if (!object) GiveUp(fmt::format("no enabled \"{}\" is showing", target));
  const Ref<Object> cover = engine::ObjectAt(engine::RectOf(object)->ScreenRect().Center());
  GiveUp(fmt::format("\"{}\" ({}) is out of reach; the pointer there meets {}", target,
                     object->Path(), cover ? cover->Path() : "nothing"));
}

Game& Game::Click(std::string_view target) { return ClickAt(PlaceOf(target)); }

Game& Game::ClickAt(Vec2 pixel) {
  Devices().FeedPointerMove(pixel);
  Devices().FeedMouseButton(MouseButton::kLeft, true);
  RunFrames(1);
  Devices().FeedMouseButton(MouseButton::kLeft, false);
  return RunFrames(2);
}

Game& Game::Hover(std::string_view target) {
  Devices().FeedPointerMove(PlaceOf(target));
  return RunFrames(1);
}

Game& Game::Drag(std::string_view from, std::string_view to) {
  const Vec2 start = PlaceOf(from);
  return Drag(start, PlaceOf(to));
}

Game& Game::Drag(Vec2 from, Vec2 to, Duration time) {
  Devices().FeedPointerMove(from);
  Devices().FeedMouseButton(MouseButton::kLeft, true);
  RunFrames(1);
  const int steps = std::max(1, FramesIn(time, options_.frame));
  for (int step = 1; step <= steps; ++step) {
    Devices().FeedPointerMove(Lerp(from, to, static_cast<float>(step) / static_cast<float>(steps)));
    RunFrames(1);
  }
  Devices().FeedMouseButton(MouseButton::kLeft, false);
  return RunFrames(2);
}

Game& Game::Scroll(std::string_view target, float notches) {
  Hover(target).Devices().FeedScroll({0, notches});
  return RunFrames(1).Settle();
}

Game& Game::Press(Key key) { return Hold(key).Release(key); }

Game& Game::Hold(Key key) {
  Devices().FeedKey(key, true);
  return RunFrames(1);
}

Game& Game::Hold(Key key, Duration time) { return Hold(key).Run(time).Release(key); }

Game& Game::Release(Key key) {
  Devices().FeedKey(key, false);
  return RunFrames(1);
}

Game& Game::Type(std::string_view text) {
  Devices().FeedText(std::string(text));
  return RunFrames(1);
}

Game& Game::Type(std::string_view field, std::string_view text) {
  Click(field);
  const auto input = engine::Focus::Instance().Selected().As<engine::TextInput>();
  if (!input) GiveUp(fmt::format("\"{}\" is not a text field", field));
  Press(Key::End);
  for (int left = engine::CharacterCount(input->GetText()); left > 0; --left) Press(Key::Backspace);
  return Type(text);
}

Game& Game::PlugPad(std::string name) {
  if (pad_) return MakeCurrent();
  pad_ = name;
  Devices().FeedPadConnection(std::move(name), true);
  return RunFrames(1);
}

Game& Game::UnplugPad() {
  Devices().FeedPadConnection(std::exchange(pad_, std::nullopt).value(), false);
  return RunFrames(1);
}

Game& Game::Press(PadButton button) { return Hold(button).Release(button); }

Game& Game::Hold(PadButton button) {
  PlugPad().Devices().FeedPadButton(button, true);
  return RunFrames(1);
}

Game& Game::Hold(PadButton button, Duration time) { return Hold(button).Run(time).Release(button); }

Game& Game::Release(PadButton button) {
  Devices().FeedPadButton(button, false);
  return RunFrames(1);
}

Game& Game::Stick(Vec2 direction) {
  PlugPad().Devices().FeedPadAxis(engine::PadAxis::kLeftX, direction.x);
  Devices().FeedPadAxis(engine::PadAxis::kLeftY, direction.y);
  return RunFrames(1);
}

Game& Game::Tap(std::string_view target) { return Touch(target).Lift().RunFrames(1); }

Game& Game::Touch(Vec2 pixel, int finger) {
  Devices().FeedTouch(finger, fingers_.Set(finger, pixel), true);
  return RunFrames(1);
}

Game& Game::Touch(std::string_view target, int finger) { return Touch(PlaceOf(target), finger); }

Game& Game::Lift(int finger) {
  Devices().FeedTouch(finger, fingers_.at(finger), false);
  fingers_.erase(finger);
  return RunFrames(1);
}

Game& Game::SetWindowFocus(bool focused) {
  if (!focused) Devices().FeedReleaseAll();
  MakeCurrent();
  engine::Scene::Instance().NotifyFocus(focused);
  return RunFrames(1);
}

bool Game::Shows(std::string_view target) {
  const auto has_it = [wanted = engine::ToLower(target)](const std::string& text) {
    return engine::Contains(engine::ToLower(text), wanted);
  };
  MakeCurrent();
  for (const auto& text : engine::VisibleTexts()) {
    const std::string shown = text->PlainText();
    if (has_it(shown) || std::ranges::any_of(EnglishFormsOf(shown), has_it)) return true;
  }
  return bool(engine::FindVisible(target));
}

bool Game::CanClick(std::string_view target) {
  MakeCurrent();
  return ReachablePlace(target).has_value();
}

std::string Game::TextOf(std::string_view name) {
  MakeCurrent();
  const Ref<Object> object = engine::FindVisible(name);
  const auto text = object ? object->GetComponentInChildren<engine::Text>() : nullptr;
  if (!text) GiveUp(fmt::format("no text called \"{}\" is showing", name));
  return InEnglish(text->PlainText());
}

std::vector<std::string> Game::Texts() {
  MakeCurrent();
  std::vector<std::string> texts;
  for (const auto& text : engine::VisibleTexts()) texts.push_back(InEnglish(text->PlainText()));
  return texts;
}

std::string Game::Focused() {
  MakeCurrent();
  const auto control = engine::Focus::Instance().Selected();
  if (!control) return "";
  const auto label = control->GetObject().GetComponentInChildren<engine::Text>();
  return label && !label->PlainText().empty() ? InEnglish(label->PlainText())
                                              : control->GetObject().Name();
}

std::string Game::ActiveWindow() {
  MakeCurrent();
  const Ref<WndBase> window = ZOR_UIManager::Instance().currentActiveWindow;
  return window ? window->GetWndKey() : "";
}

bool Game::IsOpen(std::string_view key) {
  MakeCurrent();
  return std::ranges::count(OpenWindows(), engine::AssetKey(key)) > 0;
}

Game& Game::Picture(std::string_view name) {
  Settle().Snapshot(name);
  for (const std::string& problem : engine::ScreenProblems()) {
    ADD_FAILURE() << "in the picture \"" << name << "\": " << problem;
  }
  return *this;
}

Game& Game::Snapshot(std::string_view name) {
  MakeCurrent();
  if (GalleryWanted()) TakePicture(std::string(name));
  return *this;
}

bool Game::Played(std::string_view clip) {
  MakeCurrent();
  return std::ranges::any_of(engine::SoundOutput::Current().History(), [&](const auto& played) {
    return engine::Contains(played.clip, clip);
  });
}

int Game::CountInLog(std::string_view piece) const {
  return static_cast<int>(std::ranges::count_if(
      log_, [&](const std::string& line) { return engine::Contains(line, piece); }));
}

std::vector<std::string> Game::TakeFaults() {
  engine::Diagnostics& diagnostics = application_->Runtime().Diagnosis();
  diagnostics.fault_count = 0;
  return std::exchange(diagnostics.faults, {});
}

}  // namespace soccer::test
