#include "support/monkey.h"

#include <fmt/ranges.h>

#include "app/application.h"
#include "engine/canvas/focus.h"
#include "engine/canvas/inspection.h"
#include "engine/canvas/shown.h"
#include "engine/render/screen.h"
#include "net/servercalls/game_url.h"
#include "server/store/store.h"
#include "server/store/world.h"
#include "support/account.h"
#include "support/match.h"
#include "support/menu.h"
#include "support/pictures.h"

namespace soccer::test {
namespace {

// Longer than any call's time-out.
constexpr int kLongestBlockFrames = 45 * 60;
constexpr int kMostInputsWithoutEffect = 900;
// Directions pressed in a row, in a menu with controls to go to, that left nothing selected.
constexpr int kMostDirectionsWithoutFocus = 30;

constexpr std::array kPlayKeys = {Key::W, Key::A, Key::S, Key::D,      Key::J,      Key::K,
                                  Key::L, Key::I, Key::U, Key::O,      Key::H,      Key::Q,
                                  Key::E, Key::J, Key::K, Key::Alpha1, Key::Alpha2, Key::Space};
constexpr std::array kMenuKeys = {Key::UpArrow, Key::DownArrow, Key::LeftArrow, Key::RightArrow,
                                  Key::Return,  Key::Return,    Key::Return,    Key::Escape,
                                  Key::Tab,     Key::PageUp,    Key::PageDown,  Key::Backspace};
constexpr std::array kPlayButtons = {PadButton::kSouth,        PadButton::kEast,
                                     PadButton::kWest,         PadButton::kNorth,
                                     PadButton::kLeftShoulder, PadButton::kRightShoulder,
                                     PadButton::kLeftTrigger,  PadButton::kRightTrigger};
constexpr std::array kMenuButtons = {PadButton::kUp,    PadButton::kDown,  PadButton::kLeft,
                                     PadButton::kRight, PadButton::kSouth, PadButton::kSouth,
                                     PadButton::kStart, PadButton::kBack};
constexpr std::array kWords = {"Rovers", "1",      "0",     "99999999999", "-5",      " ",
                               "足球队", "<b>{0}", "a@b.c", "../x'\"%s",   "secret12"};

bool IsDirection(Key key) {
  return key == Key::UpArrow || key == Key::DownArrow || key == Key::LeftArrow ||
         key == Key::RightArrow;
}
bool IsDirection(PadButton button) {
  return button == PadButton::kUp || button == PadButton::kDown || button == PadButton::kLeft ||
         button == PadButton::kRight;
}

}  // namespace

FickleServer::FickleServer(uint64_t seed) {
  options_ = {.data_folder = folder_.Path(),
              .calendar = [this] { return now_.load(); },
              .seed = seed,
              .is_stepped = true};
  server_.emplace(options_);
  options_.web_port = server_->WebPort();
  options_.ports = server_->ListeningPorts();
}

std::string FickleServer::Address() const {
  return fmt::format("{}:{}", options_.address, options_.web_port);
}

server::Store& FickleServer::State() { return server_->State(); }

void FickleServer::Attach() {
  GameURL& table = GameURL::Instance();
  table.RealtimeTcpPort = options_.ports.realtime_tcp;
  table.RealtimeUdpPort = options_.ports.realtime_udp;
  table.p2pMasterServerPort = options_.ports.master;
  now_ = Time().UnixSeconds();
  engine::Runtime::Current().AddStep(engine::Phase::kInput, [this] {
    now_ = Time().UnixSeconds();
    if (server_) server_->Step(Time().UnscaledDelta());
  });
}

void FickleServer::Start() {
  try {
    server_.emplace(options_);
  } catch (const std::runtime_error& error) {
    fmt::print("Another process has drawn a port, so the server stays down: {}\n", error.what());
  }
}

Monkey::Monkey(const std::string& edition, int seed, std::set<std::string>& windows_seen,
               Options options)
    : dice_(seed),
      server_(seed),
      options_{.start = Start::kEmpty,
               .server_address = server_.Address(),
               .edition = edition,
               .pictures = options.pictures,
               .seed = static_cast<uint64_t>(seed)},
      monkey_options_(options),
      game_(options_),
      windows_seen_(windows_seen) {
  options_.start = Start::kNormally;
  Attach();
  if (seed % 4 == 0) {
    Restart();
    return;
  }
  BecomeAVeteran();
  if (seed % 4 == 3) {
    KickOff(game_, {.props = true});
  } else {
    OpenMenu(game_);
  }
}

std::optional<std::string> Monkey::Play(int inputs) {
  for (int input = 0; input < inputs; ++input) {
    if (input % 40 == 0) ChangeMood();
    Act();
    game_.RunFrames(OneIn(12) ? dice_.Range(20, 90) : dice_.Range(0, 8));
    LookAround();

    const auto faults = game_.TakeFaults();
    for (const std::string& fault : faults) ADD_FAILURE() << fault << Whereabouts(input);
    if (blocked_frames_ >= kLongestBlockFrames) return "blocked" + Whereabouts(input);
    if (inputs_without_effect_ >= kMostInputsWithoutEffect) return "stuck" + Whereabouts(input);
    if (directions_without_focus_ >= kMostDirectionsWithoutFocus) {
      return "the focus is lost" + Whereabouts(input);
    }
    if (game_.App().Runtime().QuitRequested()) Restart();
  }
  return std::nullopt;
}

Vec2 Monkey::AnyPlace() {
  const Vec2 size = engine::Screen::Instance().Size();
  return Vec2{dice_.Range(0.f, size.x), dice_.Range(0.f, size.y)};
}

void Monkey::Note(std::string deed) {
  engine::Log(engine::LogLevel::kInfo, "monkey: " + deed);
  deeds_.push_back(std::move(deed));
  if (deeds_.size() > 6) deeds_.pop_front();
}

std::string Monkey::Whereabouts(int input) {
  return fmt::format("\n  input {} in {}, server {}\n  after: {}\n  texts: {}", input,
                     game_.ActiveWindow(), server_.IsUp() ? "up" : "down", fmt::join(deeds_, "; "),
                     fmt::join(game_.Texts(), " | "));
}

void Monkey::Attach() {
  server_.Attach();
  if (monkey_options_.pictures) engine::Screen::Instance().draw_every_frame = true;
  game_.App().Runtime().AddStep(engine::Phase::kCleanUp, [this] {
    const bool blocked = game_.App().Started() && ZOR_UIManager::Instance().GetIsBlockAllButton();
    blocked_frames_ = blocked ? blocked_frames_ + 1 : 0;
  });
}

void Monkey::Restart() {
  Note("restart");
  ++restarts_;
  game_.Restart(options_);
  has_pad_ = false;
  Attach();
}

// With a team, a full purse and the tutorials behind him, so that every door is open.
void Monkey::BecomeAVeteran() {
  const std::string account = LogInAsGuest(game_);
  server_.State().Transact([id = UserGlobalInfo::Instance().myUserId](server::World& world) {
    protobuf::PlayerInfoProtoc& profile = *world.FindUser(id)->mutable_profile();
    profile.set_goldcoins(50'000);
    profile.set_silvercoins(5'000'000);
  });
  LogIn(game_, account);
  SkipTutorials();
}

void Monkey::ChangeMood() {
  mood_ = OneIn(2) ? Mood::kExplore : Mood(dice_.Range(0, static_cast<int>(Mood::kCount)));
  if (server_.IsUp() ? OneIn(15) : OneIn(3)) {
    Note(server_.IsUp() ? "server stops" : "server starts");
    server_.IsUp() ? server_.Stop() : server_.Start();
  }
  if (OneIn(20)) {
    Note("another window");
    game_.SetWindowFocus(false).Run(1s).SetWindowFocus(true);
  }
  if (has_pad_ && OneIn(5)) {
    Note("unplug");
    game_.UnplugPad();
    has_pad_ = false;
  }
  if (OneIn(40)) {
    Note("next day");
    game_.SkipCalendar(25h);
  }
  if (OneIn(60) && monkey_options_.restarts) Restart();
}

void Monkey::Act() {
  if (engine::Input::Instance().TextEntryActive() && OneIn(2)) {
    const std::string word = dice_.Pick(kWords);
    Note("type " + word);
    game_.Type(word);
    return;
  }
  switch (OneIn(8) ? Mood(dice_.Range(0, static_cast<int>(Mood::kCount))) : mood_) {
    case Mood::kKeys:
      return Use(OneIn(3) ? dice_.Pick(kPlayKeys) : dice_.Pick(kMenuKeys));
    case Mood::kPad:
      return UsePad();
    case Mood::kPointer:
      return UsePointer();
    case Mood::kTouch:
      return UseFingers();
    default:
      return Explore();
  }
}

template <class Button>
void Monkey::Use(Button button) {
  Note(std::string(EnumName(button)));
  pressed_direction_ = IsDirection(button) && !InPlay();
  game_.Hold(button).RunFrames(OneIn(4) ? dice_.Range(0, 40) : 0);
  // Now and then it stays down until its next use.
  if (!OneIn(12)) game_.Release(button);
}

void Monkey::UsePad() {
  has_pad_ = true;
  if (!OneIn(6)) return Use(OneIn(3) ? dice_.Pick(kPlayButtons) : dice_.Pick(kMenuButtons));
  Note("stick");
  game_.Stick(OneIn(2) ? Vec2(0) : Vec2{dice_.Range(-1.f, 1.f), dice_.Range(-1.f, 1.f)});
}

void Monkey::UsePointer() {
  const Vec2 place = AnyPlace();
  Note(fmt::format("pointer at {:.0f} {:.0f}", place.x, place.y));
  if (OneIn(4)) {
    game_.Drag(place, AnyPlace(), 0.1s);
  } else if (OneIn(4)) {
    engine::Input::Instance().FeedPointerMove(place);
    engine::Input::Instance().FeedScroll({0, dice_.Range(-5.f, 5.f)});
  } else {
    game_.ClickAt(place);
  }
}

// Two at once, so that two buttons can be down together.
void Monkey::UseFingers() {
  const Vec2 first = LeastUsedControl().value_or(AnyPlace());
  const Vec2 second = OneIn(2) ? LeastUsedControl().value_or(first) : AnyPlace();
  Note("two fingers");
  game_.Touch(first, 0).Touch(second, 1);
  if (OneIn(2)) game_.Touch(AnyPlace(), 1).RunFrames(dice_.Range(0, 20));
  game_.Lift(0).Lift(1);
}

// In a running match the directions move a player, not the focus.
bool Monkey::InPlay() {
  return game_.IsOpen(kMatchWindow) && Time().Delta() > 0 &&
         ZOR_UIManager::Instance().CheckDepthPopEmpty();
}

void Monkey::Explore() {
  // A running match is played rather than paused, or none would ever reach its end.
  const std::optional<Vec2> place = InPlay() && !OneIn(10) ? std::nullopt : LeastUsedControl();
  if (!place) return Use(dice_.Pick(kPlayKeys));
  game_.ClickAt(*place);
  if (OneIn(10)) game_.ClickAt(*place);
}

// Of those within reach, a luckily drawn one or one that has been used least.
std::optional<Vec2> Monkey::LeastUsedControl() {
  std::vector<std::pair<float, Ref<Object>>> controls;
  const std::vector<engine::Shown> all = engine::ShownOnScreen();
  for (const engine::Shown& item : engine::Uncovered(all)) {
    if (!item.control || !item.control->IsInteractable()) continue;
    const float uses = static_cast<float>(uses_[item.GetObject().Path()]);
    controls.emplace_back((uses + 1) * dice_.Range(0.f, 1.f), item.GetObject());
  }
  std::ranges::stable_sort(controls, {}, [](const auto& entry) { return entry.first; });
  for (const auto& [rank, control] : controls) {
    if (const auto place = engine::ReachablePoint(*control)) {
      ++uses_[control->Path()];
      Note(control->Path());
      return place;
    }
  }
  return std::nullopt;
}

void Monkey::LookAround() {
  std::vector<std::string> texts = game_.Texts();
  inputs_without_effect_ = texts == texts_ ? inputs_without_effect_ + 1 : 0;
  texts_ = std::move(texts);
  if (std::exchange(pressed_direction_, false)) {
    directions_without_focus_ = LeftWithoutFocus() ? directions_without_focus_ + 1 : 0;
  }

  const std::string window = game_.ActiveWindow();
  if (window.empty() || !windows_seen_.insert(window).second || !GalleryWanted()) return;
  // A window may wait a moment before it slides in, and the screen is still meanwhile.
  game_.Run(1s).Picture(
      fmt::format("monkey-{}-{}", options_.edition, window.substr(window.rfind('/') + 1)));
}

// Whether a keyboard or pad user now has nothing selected, though there are controls to go to.
bool Monkey::LeftWithoutFocus() {
  if (InPlay()) return false;
  std::vector<Ref<engine::Selectable>> controls = engine::Focus::Reachable();
  std::erase_if(controls, [](const auto& control) {
    return control->navigation == engine::Navigation::kNone;
  });
  const Ref<engine::Selectable> selected = engine::Focus::Instance().Selected();
  return !controls.empty() && !std::ranges::count(engine::Focus::Reachable(), selected);
}

}  // namespace soccer::test
