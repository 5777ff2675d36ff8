#include "fuzz/targets.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>

#include <fmt/format.h>

#include "engine/animation/animator_controller.h"
#include "engine/canvas/text/markup.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/sheet.h"
#include "engine/platform/codecs.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "engine/render/bitmap.h"
#include "engine/render/model.h"
#include "engine/scene/template.h"
#include "foundation/game_preferences.h"
#include "game/staged_match.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/profile_cache.h"
#include "gamedata/seasons/league_data.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "match/replay/replay_files.h"
#include "net/protobuf/codec.h"
#include "net/protobuf/command_id.h"
#include "net/protobuf/net_object.h"
#include "net/protobuf/wire_vector.h"
#include "proto/command.pb.h"
#include "proto/service.pb.h"
#include "server/rules/calls.h"
#include "server/rules/founding.h"
#include "server/store/store.h"
#include "sim/memory_link.h"
#include "support/test_runtime.h"

namespace soccer::fuzz {
namespace {

using namespace std::chrono_literals;

// A property that the game relies on does not hold: that is a finding, not a refusal.
[[noreturn]] void Broken(std::string_view what) {
  fmt::print(stderr, "broken: {}\n", what);
  std::abort();
}

// Runs `work`, taking any exception as the refusal that the game's failure boundary would log.
template <class F>
void Refusable(F work) {
  try {
    work();
  } catch (const std::exception&) {
  }
}

// A runtime of the phone edition with the game's tables, kept for all inputs of a process. Faults
// that inputs cause are the expected refusals, so they are dropped.
class TableRuntime {
 public:
  TableRuntime() {
    GamePreferences::Instance().enumPlatform = ENUM_SDK_PLATFORM::_google;
    EasyDataManager::Instance().dataManager.Load();
  }
  ~TableRuntime() { runtime_.TakeFaults(); }

  engine::Runtime& Runtime() { return *runtime_; }
  void DropFaults() { runtime_.TakeFaults(); }

 private:
  test::TestRuntime runtime_;
};

std::unique_ptr<TableRuntime> tables;

TableRuntime& Tables() {
  if (!tables) tables = std::make_unique<TableRuntime>();
  // Another target's runtime may have been current since.
  tables->Runtime().MakeCurrent();
  return *tables;
}

// ---- Replay files, as saved on the disk or fetched from the server.

// The first byte chooses whether the rest is a whole file, or a record that is packed as a file
// would be, so that the fuzzer also reaches past the checksum.
void Replay(std::string_view input) {
  if (input.empty()) return;
  const bool packed = input[0] & 1;
  input.remove_prefix(1);
  Tables();
  const std::string file = packed ? engine::Gzip(input) : std::string(input);
  const std::optional<protobuf::RecordGameInfomation> record = DecodeReplay(file);
  if (record && !IsPlayableReplay(*record)) Broken("an unplayable replay was decoded");
  tables->DropFaults();
}

// A record that gets past every check: two sides, a half that takes time, commands with times.
std::vector<std::string> ReplaySeeds() {
  Tables();
  protobuf::RecordGameInfomation record;
  record.set_totalhalfmatchtime(120);
  record.set_version("1.0");
  record.set_f_recordstartelapsetime(3.5f);
  for (const int user : {1, 2}) {
    protobuf::UserTeamInfo& team = *record.add_players();
    team.set_userid(user);
    team.set_isredteam(user == 2);
    for (int player = 0; player < 3; ++player) team.add_players()->set_playerid(user * 10 + player);
  }
  protobuf::MoveTargetData move;
  *move.mutable_targetpos() = CommonTool::ToVector3EX({1, 0, 1});
  protobuf::ActorBehaviourCommond& command = *record.add_cmd();
  command.set_commondid(static_cast<int>(Enum_CommondID::ChangeMoveTarget));
  command.set_playerid(10);
  command.set_f_firetime(1.25f);
  command.set_data(CommonTool::GetBytesFromObj(move));
  if (!IsPlayableReplay(record)) Broken("the replay seed is not playable");
  return {"\1" + CommonTool::GetBytesFromObj(record), std::string(1, '\0') + EncodeReplay(record),
          "\1" + CommonTool::GetBytesFromObj(protobuf::RecordGameInfomation())};
}

// ---- CSV tables.

void Csv(std::string_view input) {
  Refusable([&] {
    const engine::Sheet sheet("fuzz.csv", input);
    for (const engine::Sheet::Row& row : sheet.Rows()) {
      for (const std::string& cell : row.cells) {
        Refusable([&] { (void)sheet.Number<int>(row, cell); });
        Refusable([&] { (void)sheet.Number<float>(row, cell); });
        Refusable([&] { (void)sheet.Text(row, cell); });
      }
    }
  });
}

std::vector<std::string> CsvSeeds() {
  return {"ID,name,speed\r\n1,Alder,5.5\r\n2,\"Birch, \"\"the\"\" quick\",6\r\n#note\r\n\r\n",
          "a\n\"open"};
}

// ---- Markup in texts, which may hold what another user typed.

void Markup(std::string_view input) {
  (void)engine::ParseMarkup(input);
  (void)engine::StripMarkup(input);
  const std::vector<engine::StyledChar> typed = engine::WithoutMarkup(input);
  const std::vector<engine::StyledChar> shown = engine::ParseMarkup(engine::Literal(input));
  if (typed.size() != shown.size()) Broken("typed text does not show as typed");
  for (size_t i = 0; i < typed.size(); ++i) {
    if (typed[i].code != shown[i].code || shown[i].quad) Broken("typed text changed its letters");
  }
}

std::vector<std::string> MarkupSeeds() {
  return {"<color=yellow>Gold</color> <size=25>big</size> <b>b</b><i>i</i>",
          "<color='red'>x</color><color=#00ff00>y</color><color=#ffff00ff>z</color>",
          "<quad name=coin size=30 width=1 /> &lt;&amp; <unknown> 街头足球"};
}

// ---- Frames from realtime servers and peers.

void Frame(std::string_view input) {
  std::optional<NetObject> frame;
  try {
    frame = NetObject::FromBinary(input);
  } catch (const DecodeError&) {
    return;
  }
  const std::string again = frame->ToBinary();
  if (again.size() > NetObject::kMaxBytes) return;
  // Compared as bytes, since a float that is not a number is unequal even to itself.
  if (NetObject::FromBinary(again).ToBinary() != again) Broken("a frame changes when sent on");
}

std::vector<std::string> FrameSeeds() {
  NetArray list{NetValue(int32_t{1}), NetValue(true), NetValue(2.5f)};
  NetObject inner{{"k", "v"}, {"b", NetBytes{std::string("\0\1\2", 3)}}};
  const NetObject frame{{"c", "room"},        {"f", "match1v1"},       {"n", int64_t{1} << 40},
                        {"t", NetTexts{"a"}}, {"o", std::move(inner)}, {"l", std::move(list)}};
  return {frame.ToBinary(), NetObject{}.ToBinary()};
}

// ---- The profile cache that offline play starts from.

void Profile(std::string_view input) {
  TableRuntime& runtime = Tables();
  const std::filesystem::path folder = engine::Runtime::Current().DataFolder();
  Refusable([&] {
    engine::WriteFileAtomically(folder / "localUserInfo.bytes", input);
    UserGlobalInfo::Instance().addUserData(ProfileCache::Load());
  });
  runtime.DropFaults();
  // A damaged cache is kept aside under a new name each time; thousands of them would only make
  // each later input slower to set aside.
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    if (entry.path().filename().string().starts_with("localUserInfo.bytes.damaged")) {
      std::filesystem::remove(entry.path(), ignored);
    }
  }
}

// A bare profile, and the starter that a new installation makes (a squad, items and props), as an
// earlier game kept them; and the starter as this one keeps it, behind its length and checksum.
std::vector<std::string> ProfileSeeds() {
  Tables();
  protobuf::PlayerInfoProtoc profile;
  profile.set_userid(123456);
  profile.set_nickname("Rovers");
  auto starter = CommonTool::GetLocalObjFromBytes<protobuf::PlayerInfoProtoc>(ProfileCache::Load());
  if (starter.userteaminfo().players().empty()) Broken("the starter has no squad");
  starter.clear_uuid();
  const auto kept =
      engine::ReadFile(engine::Runtime::Current().DataFolder() / "localUserInfo.bytes");
  if (!kept) Broken("the starter was not kept");
  return {CommonTool::GetBytesFromObj(profile), CommonTool::GetBytesFromObj(starter), *kept};
}

// ---- Saved settings, which a player may edit by hand and a crash may cut.

// The game reads every setting from the file, plays a match's worth of counting on them and keeps
// them; what it kept must read back whole.
void Settings(std::string_view input) {
  static const test::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "preferences.json";
  engine::WriteFileAtomically(file, input);
  {
    engine::Runtime game({.data_folder = folder.Path(), .seed = 1});
    const engine::Runtime::Scope scope(game);
    game.Diagnosis().log_enabled = false;
    using namespace GlobalGameSettings;
    for (bool (*flag)() :
         {IsRecordOpen, IsFullScreen, IsHugeWin, IsLeague3V3, IsCup3V3, IsShowFPS,
          IsHomeClothChoose, IsSaveAccountAndPassword, IsCommentaryOn, IsMusicOn, IsSoundsOn,
          IsGraphicHigh, IsOpenAutoSprint, IsCameraNear, IsStyleCatoon, isSetGameDifficulty}) {
      (void)flag();
    }
    for (int (*number)() : {CurrentResolutionIndex, StraightWin,
                            StraightLose,           QuickGameChiceTime,
                            QuickGameChoiceMode,    LeagueGameChoiceTime,
                            CupGameChiceTime,       LastChoiceQuickGameTeam,
                            MainMenuSavePage,       OnlineMode,
                            CurrentServerID,        ONLINEingArea,
                            ONLINEingPlayerNum,     FormationSettings,
                            AttackPropSettings1,    AttackPropSettings2,
                            AttackPropSettings3,    AttackPropSettings4,
                            GetMatchTotal,          MatchTotal}) {
      (void)number();
    }
    (void)LanguageType();
    (void)NetworkOperator();
    (void)GameDifficulty();
    (void)LocalNotification();
    (void)AccountSaved();
    (void)CheckAskForRating("1.0");
    engine::Preferences::Current().Save();
    if (!game.Diagnosis().faults.empty()) Broken(game.Diagnosis().faults.front());
  }
  const engine::Preferences kept(file);
  if (!kept.KeptAside().empty()) Broken("the settings that the game kept read back as damaged");
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path(), ignored)) {
    if (entry.path() != file) std::filesystem::remove_all(entry.path(), ignored);
  }
}

std::vector<std::string> SettingsSeeds() {
  return {R"({"IsMusicOn": 0, "LanguageType": "KR", "MatchTotal": 7, "QuickGameChiceTime": 2,
              "FormationSettings_0": 3, "ONLINEingMode": 3, "1.0": 5, "NetworkOperator": "LTE",
              "IsCameraNear": 1, "GameDifficulty": 4, "AccountSaved": "rover@example.com"})",
          R"({"volume": 0.75, "x": -1})", "{\"IsMusicOn\": "};
}

// ---- Asset files, which a player may alter and an update fetches over plain HTTP.

// The smallest few of the game's own files of one kind.
std::vector<std::string> SmallestAssets(std::string_view extension, size_t count) {
  Tables();
  std::vector<std::string> files;
  for (const std::string& file : engine::Resources::Instance().List("")) {
    if (file.ends_with(extension)) files.push_back(*engine::Resources::Instance().Read(file));
  }
  std::ranges::sort(files, {}, &std::string::size);
  files.resize(std::min(files.size(), count));
  if (files.empty()) Broken(fmt::format("the game has no {} files", extension));
  return files;
}

std::string Word(uint32_t value) {
  return {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
          static_cast<char>(value >> 24)};
}

uint32_t WordAt(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// A binary glTF file around a JSON chunk and a binary one, each of the length it has and padded
// as the format wants.
std::string PackedGlb(std::string_view json, std::string_view binary) {
  std::string text(json), data(binary);
  text.resize((text.size() + 3) / 4 * 4, ' ');
  data.resize((data.size() + 3) / 4 * 4, '\0');
  std::string chunks = Word(static_cast<uint32_t>(text.size())) + "JSON" + text;
  if (!data.empty()) chunks += Word(static_cast<uint32_t>(data.size())) + "BIN" + '\0' + data;
  return "glTF" + Word(2) + Word(static_cast<uint32_t>(12 + chunks.size())) + chunks;
}

// The first byte chooses whether the rest is a whole file, or its JSON and its binary part split at
// the first zero byte, which the target packs with lengths that fit, so that the fuzzer also
// reaches past them.
void Model(std::string_view input) {
  if (input.empty()) return;
  const bool packed = input[0] & 1;
  input.remove_prefix(1);
  const size_t split = std::min(input.find('\0'), input.size());
  const std::string file =
      packed ? PackedGlb(input.substr(0, split), input.substr(std::min(split + 1, input.size())))
             : std::string(input);
  Refusable([&] {
    const engine::Model model = engine::Model::FromGlb(file);
    // What is drawn must be whole: every node's parent and every triangle's corners are there.
    for (const engine::Model::Node& node : model.nodes) {
      if (node.parent >= static_cast<int>(model.nodes.size())) Broken("a node has no parent");
      if (!node.mesh) continue;
      for (const uint32_t index : node.mesh->indices) {
        if (index >= node.mesh->vertices.size())
          Broken("a triangle has a corner that is not there");
      }
    }
  });
}

// The game's own smallest models, whole and split.
std::vector<std::string> ModelSeeds() {
  std::vector<std::string> seeds;
  for (const std::string& file : SmallestAssets(".glb", 4)) {
    seeds.push_back('\0' + file);
    const size_t json = WordAt(file, 12);
    std::string split = '\1' + file.substr(20, json);
    if (file.size() > 28 + json) split += '\0' + file.substr(28 + json);
    seeds.push_back(split);
  }
  return seeds;
}

void Picture(std::string_view input) {
  const std::optional<engine::Bitmap> picture = engine::Bitmap::DecodePng(input);
  if (picture && (picture->Width() <= 0 || picture->Height() <= 0)) Broken("a picture has no size");
}

std::vector<std::string> PictureSeeds() {
  std::vector<std::string> seeds = SmallestAssets(".png", 3);
  seeds.push_back(engine::Bitmap(3, 2, {10, 20, 30, 128}).EncodePng());
  return seeds;
}

// Controllers are read once in each runtime, so each input has a runtime of its own.
void Controller(std::string_view input) {
  static const test::TempFolder folder;
  engine::Runtime game({.data_folder = folder.Path(), .seed = 1});
  const engine::Runtime::Scope scope(game);
  game.Diagnosis().log_enabled = false;
  engine::Resources::Instance().AddFile("Fuzz/Controller.xml", std::string(input));
  Refusable([] { (void)engine::AnimatorController::Load("Fuzz/Controller"); });
}

std::vector<std::string> ControllerSeeds() {
  Tables();
  std::vector<std::string> seeds;
  for (const std::string& file : engine::Resources::Instance().List("")) {
    if (file.find("Animator/") != file.npos && file.ends_with(".xml")) {
      seeds.push_back(*engine::Resources::Instance().Read(file));
    }
  }
  if (seeds.empty()) Broken("the game has no controller files");
  return seeds;
}

// Templates are read once in each runtime too. What is built from one is dropped with the runtime.
void Template(std::string_view input) {
  static const test::TempFolder folder;
  engine::Runtime game({.data_folder = folder.Path(), .seed = 1});
  const engine::Runtime::Scope scope(game);
  game.Diagnosis().log_enabled = false;
  engine::Resources::Instance().AddFile("Fuzz/Template.xml", std::string(input));
  Refusable([] { (void)engine::LoadTemplate("Fuzz/Template"); });
}

// The game's smallest screen pieces.
std::vector<std::string> TemplateSeeds() {
  Tables();
  std::vector<std::string> seeds;
  for (const std::string& file : engine::Resources::Instance().List("NotToBundle/UI")) {
    if (file.ends_with(".xml") && file.find("Animator/") == file.npos) {
      seeds.push_back(*engine::Resources::Instance().Read(file));
    }
  }
  std::ranges::sort(seeds, {}, &std::string::size);
  seeds.resize(std::min<size_t>(seeds.size(), 8));
  if (seeds.empty()) Broken("the game has no screen templates");
  return seeds;
}

// ---- Season files of the offline competitions.

// Two bytes give the length of the record; the rest is the file of bots beside it.
void Season(std::string_view input) {
  if (input.size() < 2) return;
  const size_t length =
      (static_cast<unsigned char>(input[0]) << 8 | static_cast<unsigned char>(input[1]));
  input.remove_prefix(2);
  const std::string_view record = input.substr(0, std::min(length, input.size()));
  const std::string_view bots = input.substr(record.size());
  TableRuntime& runtime = Tables();
  Refusable([&] {
    LEAGUEData& league = LEAGUEData::Instance();
    engine::WriteFileAtomically(league.ArchivePath(), record);
    engine::WriteFileAtomically(league.ArchivePath().string() + ".db", bots);
    league.ClearGlobalData();
    league.LoadProgress(league.ArchivePath());
    (void)league.IsFinal();
    league.FindMyNextOppoUserId();
    (void)league.GetSavedMatchData();
    league.MatchStart();
    league.MatchEnd(2, 1);
  });
  runtime.DropFaults();
}

std::vector<std::string> SeasonSeeds() {
  Tables();
  UserGlobalInfo::Instance().addUserData(ProfileCache::Load());
  UserGlobalInfo::Instance().SetOnlineMode(0);
  LEAGUEData& league = LEAGUEData::Instance();
  // Learns where its files go, and that there are none yet.
  Refusable([&] { league.LoadProgress(league.ArchivePath()); });
  league.LoadOnlineBots([&] { league.NewSeason(true); });
  const std::string record = engine::ReadFile(league.ArchivePath()).value_or("");
  const std::string bots = engine::ReadFile(league.ArchivePath().string() + ".db").value_or("");
  if (record.empty() || bots.empty()) Broken("no season was made");
  std::string seed{static_cast<char>(record.size() >> 8 & 0xff),
                   static_cast<char>(record.size() & 0xff)};
  return {seed + record + bots};
}

// ---- Calls to the web server, from anyone who can reach it.

class ServerUnderTest {
 public:
  static constexpr char kAddress[] = "192.0.2.1";

  ServerUnderTest()
      : store_({.folder = folder_.Path(),
                .calendar = [] { return int64_t{1'780'000'000}; },
                .seed = 1}) {
    store_.Transact(&server::PrepareWorld);
    const std::string account = Ask(4, 2, "", "{}").statusmessage();
    protobuf::PlayerInfoProtoc profile;
    CommonTool::Decode(server::Answer(store_, policy_, kAddress, 4, 13, "",
                                      fmt::format(R"({{"account":"{}","pwd":"{}"}})", account,
                                                  engine::Md5Hex(""))),
                       profile);
    session_ = profile.uuid();
    // Without one every call would stop at the session check.
    if (session_.empty()) Broken("the guest got no session");
  }

  void Call(int area, int number, const std::string& json) {
    if (server::Answer(store_, policy_, kAddress, area, number, session_, json).empty()) {
      Broken("the server answered with nothing");
    }
  }

 private:
  protobuf::VexaStatusCode Ask(int area, int number, const std::string& session,
                               const std::string& json) {
    return CommonTool::GetLocalObjFromBytes<protobuf::VexaStatusCode>(
        server::Answer(store_, policy_, kAddress, area, number, session, json));
  }

  test::TempFolder folder_;
  server::Store store_;
  server::Policy policy_;
  std::string session_;
};

std::unique_ptr<ServerUnderTest> server_under_test;

// The first two bytes choose the call; the rest is its JSON.
void ServerCall(std::string_view input) {
  if (input.size() < 2) return;
  Tables();
  if (!server_under_test) server_under_test = std::make_unique<ServerUnderTest>();
  server_under_test->Call(static_cast<unsigned char>(input[0]) % 16,
                          static_cast<unsigned char>(input[1]) % 64, std::string(input.substr(2)));
}

// Every call that the first two bytes can name, so that each rule is reached from the start.
std::vector<std::string> ServerCallSeeds() {
  std::vector<std::string> seeds = {std::string("\1\3{\"id\":5,\"num\":2}"),
                                    std::string("\2\1{\"name\":\"x\",\"pwd\":[1,{}]}")};
  for (char area = 0; area < 16; ++area) {
    for (char number = 0; number < 64; ++number) seeds.push_back(std::string{area, number} + "{}");
  }
  return seeds;
}

// ---- Match commands from a peer, in a match between two devices.

class LiveMatch {
 public:
  LiveMatch() {
    test::KickOff(host_, guest_, 80ms, {.props = true, .user_plays = false, .screens = false});
  }
  ~LiveMatch() {
    host_.TakeFaults();
    guest_.TakeFaults();
  }

  bool Over() {
    host_.MakeCurrent();
    return !MatchManager::Existing() || sim::IsMatchOver();
  }

  // Records: command id, player, flags, length, payload.
  void Feed(std::string_view input) {
    while (input.size() >= 4) {
      const auto byte = [&](size_t i) { return static_cast<unsigned char>(input[i]); };
      host_.MakeCurrent();
      const uint64_t player = PlayerAt(byte(1));
      const float fire_time = byte(2) & 1   ? 1e9f
                              : byte(2) & 2 ? std::numeric_limits<float>::quiet_NaN()
                                            : 0.f;
      const size_t length = std::min<size_t>(byte(3), input.size() - 4);
      protobuf::ActorBehaviourCommond record;
      record.set_commondid(byte(0));
      record.set_playerid(player);
      record.set_f_firetime(fire_time);
      record.set_data(std::string(input.substr(4, length)));
      guest_.MakeCurrent();
      sim::MemoryLink::Instance().SendNormalMessage(
          "game", "gc", CommonTool::GetNetObjectFromLocalObject(record));
      input.remove_prefix(4 + length);
    }
    host_.Run(0.3s);
    host_.TakeFaults();
    guest_.TakeFaults();
  }

 private:
  // 0 is nobody, 1 to 6 the blue side, 7 to 12 the red, and anything else a stranger.
  static uint64_t PlayerAt(unsigned char slot) {
    if (slot == 0) return 0;
    if (slot <= 6) return test::Blue(slot - 1)->playerID;
    if (slot <= 12) return test::Red(slot - 7)->playerID;
    return slot;
  }

  test::Game host_{{.start = test::Start::kEmpty}};
  test::Game guest_{
      {.start = test::Start::kEmpty, .seed = 2, .prepare = [] { engine::Time().StartAt(600); }}};
};

std::unique_ptr<LiveMatch> live_match;

void Commands(std::string_view input) {
  if (live_match && live_match->Over()) live_match.reset();
  if (!live_match) live_match = std::make_unique<LiveMatch>();
  live_match->Feed(input);
}

std::vector<std::string> CommandSeeds() {
  protobuf::MoveTargetData move;
  *move.mutable_targetpos() = CommonTool::ToVector3EX({1, 0, 1});
  const std::string order = CommonTool::GetBytesFromObj(move);
  std::string seed{static_cast<char>(Enum_CommondID::ChangeMoveTarget), 8, 0,
                   static_cast<char>(order.size())};
  return {seed + order, std::string{0, 0, 1, 0}};
}

const Target kTargets[] = {
    {"replay", Replay, ReplaySeeds},         {"csv", Csv, CsvSeeds},
    {"markup", Markup, MarkupSeeds},         {"frame", Frame, FrameSeeds},
    {"profile", Profile, ProfileSeeds},      {"season", Season, SeasonSeeds},
    {"server", ServerCall, ServerCallSeeds}, {"commands", Commands, CommandSeeds},
    {"settings", Settings, SettingsSeeds},   {"model", Model, ModelSeeds},
    {"picture", Picture, PictureSeeds},      {"controller", Controller, ControllerSeeds},
    {"template", Template, TemplateSeeds},
};

}  // namespace

std::span<const Target> Targets() { return kTargets; }

const Target* FindTarget(std::string_view name) {
  for (const Target& target : kTargets) {
    if (name == target.name) return &target;
  }
  return nullptr;
}

void EndTargets() {
  live_match.reset();
  server_under_test.reset();
  tables.reset();
}

}  // namespace soccer::fuzz
