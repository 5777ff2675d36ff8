#include "fuzz/targets.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>

#include <fmt/format.h>

#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/canvas/text/markup.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/sheet.h"
#include "engine/platform/archive.h"
#include "engine/platform/codecs.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "engine/render/bitmap.h"
#include "engine/render/model.h"
#include "engine/scene/template.h"
#include "engine/transport/sockets.h"
#include "engine/transport/udp_peer.h"
#include "engine/transport/unconnected.h"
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
#include "net/protobuf/realtime_line.h"
#include "net/protobuf/realtime_protocol.h"
#include "net/protobuf/wire_vector.h"
#include "proto/command.pb.h"
#include "proto/service.pb.h"
#include "server/rules/calls.h"
#include "server/rules/founding.h"
#include "server/server.h"
#include "server/store/store.h"
#include "sim/memory_link.h"
#include "support/realtime_user.h"
#include "support/test_runtime.h"
#include "support/web_client.h"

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

// Sounds are not decoded until they play, but their length is read from the header at once.
void Sound(std::string_view input) {
  Refusable([&] {
    const engine::AudioClip clip("Fuzz/Sound", std::string(input));
    if (!(clip.Length() >= 0) || std::isinf(clip.Length())) Broken("a sound has no length");
  });
}

// The game's shortest sounds of each kind.
std::vector<std::string> SoundSeeds() {
  Tables();
  std::vector<std::string> seeds;
  for (const char* extension : {".ogg", ".wav"}) {
    std::vector<std::string> files;
    for (const std::string& file : engine::Resources::Instance().List("")) {
      if (file.ends_with(extension)) files.push_back(*engine::Resources::Instance().Read(file));
    }
    std::ranges::sort(files, {}, &std::string::size);
    files.resize(std::min<size_t>(files.size(), 2));
    seeds.insert(seeds.end(), files.begin(), files.end());
  }
  if (seeds.empty()) Broken("the game has no sounds");
  return seeds;
}

// Asset archives, and the manifest that names them and what each depends on.
void AssetArchive(std::string_view input) {
  Refusable([&] {
    const std::shared_ptr<engine::Archive> archive = engine::Archive::FromBytes(std::string(input));
    for (const std::string& name : archive->Names()) {
      Refusable([&] { (void)archive->Read(name); });
    }
    const engine::ArchiveManifest manifest = engine::ArchiveManifest::FromArchive(*archive);
    for (const engine::ArchiveManifest::Entry& entry : manifest.archives) {
      (void)manifest.AllDependencies(entry.name);
    }
  });
}

std::vector<std::string> AssetArchiveSeeds() {
  engine::ArchiveManifest manifest;
  manifest.archives = {{"ui", "0cc175b9c0f1b6a831c399e269772661", {"fonts"}},
                       {"fonts", "92eb5ffee6ae2fec3ad71c777531578f", {"ui"}},
                       {"ui.hd", "", {}}};
  return {manifest.Pack(), engine::Archive::Pack({{"a.txt", "some text"}, {"b/c.bin", "\1\2\3"}})};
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

// ---- The realtime, master and rendezvous servers, from anyone who can reach them.

// The servers on loopback, with three users of the realtime server: two whose lines the inputs
// speak on, and one who only checks that he is still answered.
class ServicesUnderTest {
 public:
  // Where a record of the input goes.
  enum Channel : uint8_t {
    kAnn,             // the realtime line of a user who has logged in
    kBob,             // and of another
    kStranger,        // a realtime line that has not logged in
    kRealtimeUdp,     // a frame with a "udpKey" is tagged as Ann's next datagram
    kMaster,          // a datagram
    kRendezvousUdp,   // a frame, sent as a datagram
    kRendezvousLine,  // a frame on the rendezvous server's main port
    kPunchLine,       // and on its punch port
    kTimePasses,      // the first byte is the seconds
    kChannels,
  };

  ServicesUnderTest()
      : server_({.data_folder = folder_.Path(), .is_stepped = true}),
        sessions_{test::WebClient(server_.WebPort()).session,
                  test::WebClient(server_.WebPort()).session,
                  test::WebClient(server_.WebPort()).session} {
    LogInAgain();
  }

  // Records: channel, two bytes of length, content.
  void Feed(std::string_view input) {
    LogInAgain();
    int seconds_left = 120;
    while (input.size() >= 3) {
      const auto byte = [&](size_t i) { return static_cast<unsigned char>(input[i]); };
      const auto channel = static_cast<Channel>(byte(0) % kChannels);
      const size_t length = std::min<size_t>(byte(1) << 8 | byte(2), input.size() - 3);
      Send(channel, input.substr(3, length), seconds_left);
      input.remove_prefix(3 + length);
    }
    Settle();
    lines_.clear();
    Settle();
    // Whatever the others sent, a user who keeps to the protocol is answered.
    Probe();
    if (users_[2]->Take(realtime::kLagProbe).empty()) Broken("a well-behaved user got no answer");
    for (auto& user : users_) user->frames.clear();
  }

 private:
  void LogInAgain() {
    for (size_t i = 0; i < users_.size(); ++i) {
      if (users_[i] && !users_[i]->was_dropped) continue;
      users_[i].reset();
      users_[i].emplace(loop_, server_.ListeningPorts().realtime_tcp, sessions_[i]);
      Settle();
      if (i == 2 && users_[i]->Take(realtime::kLogin).empty()) Broken("the user could not log in");
    }
    for (const NetObject& login : users_[0]->Take(realtime::kLogin)) {
      ann_udp_key_ = login.Get<int64_t>("udpKey");
      ann_udp_secret_ = users_[0]->LineKey(login);
    }
  }

  void Send(Channel channel, std::string_view content, int& seconds_left) {
    const server::Ports& ports = server_.ListeningPorts();
    const auto to = [](int port) {
      return engine::EndPoint{engine::EndPoint::kLoopback, static_cast<uint16_t>(port)};
    };
    switch (channel) {
      case kAnn:
      case kBob:
        return users_[channel]->stream.Send(content);
      case kStranger:
        return Line(channel, ports.realtime_tcp).Send(content);
      case kRealtimeUdp:
        return datagrams_.Send(WithAnnsKey(content), to(ports.realtime_udp));
      case kMaster:
        return datagrams_.Send(content, to(ports.master));
      case kRendezvousUdp:
        return datagrams_.Send(engine::Framed(content), to(ports.rendezvous_udp));
      case kRendezvousLine:
        return Line(channel, ports.rendezvous_tcp).Send(content);
      case kPunchLine:
        return Line(channel, ports.punch).Send(content);
      case kTimePasses:
        for (int second = content.empty() ? 1 : static_cast<unsigned char>(content[0]) % 64;
             second > 0 && seconds_left > 0; --second, --seconds_left) {
          Probe();
          server_.Step(1);
        }
        return;
      case kChannels:
        return;
    }
  }

  // Kept until the end of the input.
  engine::FrameStream& Line(Channel channel, int port) {
    auto found = lines_.find(channel);
    if (found == lines_.end()) {
      found = lines_
                  .try_emplace(channel, loop_, "127.0.0.1", port, engine::FrameStream::Options{},
                               engine::FrameStream::Handlers{})
                  .first;
    }
    return found->second;
  }

  std::string WithAnnsKey(std::string_view content) {
    try {
      NetObject frame = NetObject::FromBinary(content);
      if (frame.Contains("udpKey")) {
        return realtime::Seal(std::move(frame), ann_udp_key_, ++ann_udp_number_, ann_udp_secret_,
                              realtime::Way::kToServer);
      }
    } catch (const DecodeError&) {
    }
    return std::string(content);
  }

  void Probe() {
    users_[2]->Send({{"op", realtime::kLagProbe}});
    Settle();
  }

  // Until neither side has anything left to do.
  void Settle() {
    for (int quiet = 0, round = 0; quiet < 3; ++round) {
      if (round == 10'000) Broken("the servers never fall quiet");
      const bool busy = loop_.Poll();
      server_.Step(0);
      quiet = busy ? 0 : quiet + 1;
    }
  }

  test::TempFolder folder_;
  server::Server server_;
  engine::EventLoop loop_;
  std::array<std::string, 3> sessions_;
  std::array<std::optional<test::RealtimeUser>, 3> users_;
  std::map<Channel, engine::FrameStream> lines_;
  // What the servers answer is not read, but for the realtime server's challenge, which Ann answers
  // so that her line comes here and the inputs' datagrams are taken.
  engine::DatagramSocket datagrams_{
      loop_, {engine::EndPoint::kLoopback, 0}, [this](std::string_view bytes, engine::EndPoint) {
        const auto datagram = realtime::Sealed::Open(bytes);
        if (!datagram || datagram->frame.GetOr<int>("op", -1) != realtime::kProveUdp) return;
        if (users_[0])
          users_[0]->Send({{"op", realtime::kProveUdp},
                           {"challenge", datagram->frame.Get<std::string>("challenge")}});
      }};
  int64_t ann_udp_key_ = 0;
  std::string ann_udp_secret_;
  int64_t ann_udp_number_ = 0;
};

std::unique_ptr<ServicesUnderTest> services_under_test;

void Services(std::string_view input) {
  Tables();
  if (!services_under_test) services_under_test = std::make_unique<ServicesUnderTest>();
  services_under_test->Feed(input);
}

// What the game itself sends: a room made, joined and played in, the matchmaker, chat, and the
// rendezvous and master servers' logins, calls and introductions.
std::vector<std::string> ServicesSeeds() {
  using C = ServicesUnderTest::Channel;
  using namespace realtime;
  namespace nat = NatServerCmd;
  const auto record = [](C channel, const std::string& content) {
    return std::string{static_cast<char>(channel), static_cast<char>(content.size() >> 8),
                       static_cast<char>(content.size())} +
           content;
  };
  const auto frame = [&](C channel, const NetObject& frame) {
    return record(channel, frame.ToBinary());
  };
  const auto ask = [&](C channel, const char* command, const NetObject& payload, int room = 0) {
    return frame(channel, {{"op", kExtension}, {"c", command}, {"p", payload}, {"r", room}});
  };
  const NetObject room{{"roomName", "fuzz"}, {"pwd", "pw"},          {"pn", 3},
                       {"maxUser", 2},       {"hostId", int64_t{7}}, {"isLottery", true}};
  const NetObject wish{{"v", "1"}, {"num", 2}, {"area", 1}, {"isLottery", true}};
  const NetObject command{{"data", NetBytes{"\1\2\3"}}, {"t", 1.5f}};
  const std::string room_play =
      ask(C::kAnn, "room.createRoom", room) +
      frame(C::kBob, {{"op", kJoinRoom}, {"id", 101}, {"pwd", "pw"}}) +
      ask(C::kAnn, "game.umbp", {{"team", NetBytes{}}}, 101) +
      ask(C::kBob, "game.ready", {{"ready", true}}, 101) + ask(C::kAnn, "game.gc", command, 101) +
      frame(C::kBob, {{"op", kPublicMessage}, {"c", "say"}, {"p", NetObject{{"c", "hello"}}}}) +
      frame(C::kRealtimeUdp, {{"op", kOpenUdp}, {"udpKey", int64_t{0}}}) +
      frame(C::kRealtimeUdp,
            {{"op", kExtension}, {"c", "game.gcu"}, {"p", command}, {"r", 101}, {"udpKey", 0}}) +
      frame(C::kBob, {{"op", kLeaveRoom}, {"id", 0}});
  const std::string matchmaking =
      ask(C::kAnn, "room.match1v1", wish) + ask(C::kBob, "room.match1v1", wish) +
      ask(C::kBob, "room.umhi", {{"hostId", int64_t{5}}}) + record(C::kTimePasses, "\5") +
      ask(C::kAnn, "room.match1v1Cancel", {}) + ask(C::kAnn, "room.chat", {{"c", "hi all"}}) +
      ask(C::kBob, "room.getOnlineUsers", {}) + ask(C::kBob, "room.getRooms", {});
  const std::string stranger =
      frame(C::kStranger,
            {{"op", kLogin},
             {"name", "no session"},
             {"zone", kZone},
             {"p", NetObject{{"v", "1"}}},
             {"udpPublic", NetBytes{engine::X25519PublicKey(std::string(32, '\1'))}}}) +
      frame(C::kStranger, {{"op", kLagProbe}});
  const auto master = [&](const engine::MessageWriter& request) {
    return record(C::kMaster,
                  engine::Unconnected{engine::Unconnected::Kind::kRequest, request.Bytes()}.Seal());
  };
  const engine::EndPoint inside{0x0A00'0002, 5000};
  const std::string introductions =
      master(engine::MessageWriter()
                 .Byte(static_cast<uint8_t>(MasterServerMessageType::RegisterHost))
                 .Long(5)
                 .Point(inside)) +
      master(engine::MessageWriter()
                 .Byte(static_cast<uint8_t>(MasterServerMessageType::RequestIntroduction))
                 .Point(inside)
                 .Long(5)
                 .Text("token"));
  const std::string rendezvous =
      frame(C::kRendezvousLine, {{"cmd", nat::LOGIN},
                                 {"username", "dee"},
                                 {"localip", "10.0.0.2"},
                                 {"localport", 5000}}) +
      frame(C::kRendezvousUdp, {{"cmd", nat::LOGIN}, {"username", "eve"}}) +
      frame(C::kRendezvousUdp, {{"cmd", nat::LOGIN}, {"username", "fay"}}) +
      frame(C::kRendezvousUdp, {{"cmd", nat::CALL_SOMEONE}, {"aname", "fay"}, {"bname", "eve"}}) +
      frame(C::kRendezvousUdp, {{"cmd", nat::B_TO_SERVER_TO_A}, {"aname", "eve"}}) +
      frame(C::kPunchLine, {{"cmd", nat::RESET_MY_ENDPOINT}, {"name", "dee"}}) +
      frame(C::kPunchLine, {{"cmd", nat::CALL_SOMEONE}, {"aname", "dee"}, {"bname", "gus"}}) +
      frame(C::kRendezvousLine, {{"cmd", nat::GET_USER_INFO}, {"username", "gus"}}) +
      frame(C::kRendezvousLine, {{"cmd", nat::GET_ALL_USER_INFO}}) +
      frame(C::kRendezvousLine, {{"cmd", nat::B_TO_SERVER_TO_A}, {"maincallname", "gus"}}) +
      frame(C::kRendezvousLine, {{"cmd", nat::LOGOUT}});
  return {room_play, matchmaking, stranger, introductions, rendezvous};
}

// ---- Datagrams to the peer links of a match between two devices, from anyone who can reach them.

// An open host, a host that lets in only who was introduced, and a client that waits for its
// introduction. The fuzzer's socket stands for everybody else, the master server included.
class PeersUnderTest {
 public:
  PeersUnderTest() { Drain(); }

  // Records: which peer, one byte of length, the datagram.
  void Feed(std::string_view input) {
    for (engine::UdpPeer* peer : peers_) peer->SendToMaster(Us(), "introduce me");
    while (input.size() >= 2) {
      const size_t length =
          std::min<size_t>(static_cast<unsigned char>(input[1]), input.size() - 2);
      engine::UdpPeer& peer = *peers_[static_cast<unsigned char>(input[0]) % peers_.size()];
      socket_.Send(OnlyToUs(input.substr(2, length)), {engine::EndPoint::kLoopback, peer.Port()});
      input.remove_prefix(2 + length);
      Drain();
    }
  }

 private:
  engine::EndPoint Us() const { return {engine::EndPoint::kLoopback, socket_.Port()}; }

  // An introduction names where the peer is to punch to: here, never anywhere else.
  std::string OnlyToUs(std::string_view datagram) const {
    const auto message = engine::Unconnected::Open(datagram);
    if (!message || message->kind != engine::Unconnected::Kind::kIntroduction) {
      return std::string(datagram);
    }
    try {
      engine::Introduction introduction = engine::Introduction::Read(message->content);
      introduction.internal = introduction.observed = Us();
      return engine::Unconnected{message->kind, introduction.Bytes()}.Seal();
    } catch (const engine::TruncatedMessage&) {
      return std::string(datagram);
    }
  }

  void Drain() {
    for (int round = 0; round < 4; ++round) {
      loop_.Poll();
      for (engine::UdpPeer* peer : peers_) {
        while (peer->NextReport()) {
        }
      }
    }
  }

  engine::EventLoop loop_;
  // What the peers answer is not read.
  engine::DatagramSocket socket_{
      loop_, {engine::EndPoint::kLoopback, 0}, [](std::string_view, engine::EndPoint) {}};
  engine::UdpPeer open_host_{{.application = "fuzz",
                              .role = engine::UdpPeer::Role::kOpenHost,
                              .address = engine::EndPoint::kLoopback}};
  engine::UdpPeer introduced_host_{{.application = "fuzz",
                                    .role = engine::UdpPeer::Role::kIntroducedHost,
                                    .address = engine::EndPoint::kLoopback}};
  engine::UdpPeer client_{{.application = "fuzz", .address = engine::EndPoint::kLoopback}};
  const std::array<engine::UdpPeer*, 3> peers_{&open_host_, &introduced_host_, &client_};
};

std::unique_ptr<PeersUnderTest> peers_under_test;

void Peers(std::string_view input) {
  if (!peers_under_test) peers_under_test = std::make_unique<PeersUnderTest>();
  peers_under_test->Feed(input);
}

// A discovery and its answer, an introduction and the punches that follow it, and a hail.
std::vector<std::string> PeersSeeds() {
  using engine::MessageWriter;
  using engine::Unconnected;
  using enum Unconnected::Kind;
  const auto record = [](uint8_t peer, Unconnected::Kind kind, const std::string& content) {
    const std::string datagram = Unconnected{kind, content}.Seal();
    return std::string{static_cast<char>(peer), static_cast<char>(datagram.size())} + datagram;
  };
  const std::string signed_text = MessageWriter().Text("fuzz").Text("a host").Bytes();
  const std::string ticket = MessageWriter().Long(42).Bytes();
  const std::string introduction =
      engine::Introduction{
          {engine::EndPoint::kLoopback, 1}, {engine::EndPoint::kLoopback, 2}, 42, "token"}
          .Bytes();
  return {record(0, kDiscovery, MessageWriter().Text("fuzz").Bytes()) +
              record(2, kDiscoveryAnswer, signed_text),
          record(2, kReceipt, "") + record(2, kIntroduction, introduction) +
              record(2, kPunchAnswer, ticket) + record(1, kPunch, ticket),
          std::string{0, 5, static_cast<char>(0x80), 0, 0, 0, 0}};
}

// ---- Requests to the web server, as bytes on a connection of its own.

class WebUnderTest {
 public:
  static constexpr std::string_view kSecret = "not for download";

  WebUnderTest() {
    engine::WriteFileAtomically(folder_.Path() / "outside.txt", kSecret);
    engine::WriteFileAtomically(folder_.Path() / "downloads/base.bundle", std::string(5000, 'b'));
  }

  // Sends everything, says that nothing follows, and reads the answers until the server closes.
  void Ask(std::string_view request) {
    const int line = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (line < 0) Broken("no socket");
    // Closed with a reset, so that thousands of inputs leave no ports waiting out their time.
    const linger at_once{.l_onoff = 1, .l_linger = 0};
    setsockopt(line, SOL_SOCKET, SO_LINGER, &at_once, sizeof at_once);
    sockaddr_in at{.sin_family = AF_INET,
                   .sin_port = htons(static_cast<uint16_t>(server_.WebPort()))};
    at.sin_addr.s_addr = htonl(engine::EndPoint::kLoopback);
    const auto until = std::chrono::steady_clock::now() + 8s;
    // The fuzzer's own alarm may interrupt the connecting, which then goes on by itself.
    while (connect(line, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 && errno != EISCONN) {
      if ((errno != EINTR && errno != EALREADY) || std::chrono::steady_clock::now() > until) {
        Broken(fmt::format("the web server takes no connection: {}", std::strerror(errno)));
      }
      pollfd connected{.fd = line, .events = POLLOUT};
      poll(&connected, 1, 100);
    }
    std::string answer;
    bool sent_all = false;
    for (;;) {
      pollfd wanted{.fd = line, .events = static_cast<short>(POLLIN | (sent_all ? 0 : POLLOUT))};
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          until - std::chrono::steady_clock::now());
      if (left.count() <= 0) Broken("the web server kept a finished request waiting");
      if (poll(&wanted, 1, static_cast<int>(left.count())) <= 0) continue;
      if (wanted.revents & POLLOUT) {
        const ssize_t written = send(line, request.data(), request.size(), MSG_NOSIGNAL);
        if (written > 0) request.remove_prefix(static_cast<size_t>(written));
        if (written < 0 || request.empty()) {
          shutdown(line, SHUT_WR);
          sent_all = true;
        }
      }
      if (wanted.revents & (POLLIN | POLLHUP | POLLERR)) {
        char chunk[4096];
        const ssize_t read = recv(line, chunk, sizeof chunk, 0);
        if (read <= 0) break;
        answer.append(chunk, static_cast<size_t>(read));
      }
    }
    close(line);
    if (!answer.empty() && !answer.starts_with("HTTP/1.1 ")) Broken("an answer that is not HTTP");
    if (answer.find(kSecret) != std::string::npos) Broken("a file outside the downloads was sent");
  }

 private:
  test::TempFolder folder_;
  server::Server server_{{.data_folder = folder_.Path(), .is_stepped = true}};
};

std::unique_ptr<WebUnderTest> web_under_test;

void Web(std::string_view input) {
  Tables();
  if (!web_under_test) web_under_test = std::make_unique<WebUnderTest>();
  web_under_test->Ask(input);
}

std::vector<std::string> WebSeeds() {
  return {"POST /api?c=4&f=2&s= HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n{}",
          "GET /api?c=4&f=2 HTTP/1.1\r\nHost: x\r\n\r\nGET /api?c=1&f=1 HTTP/1.1\r\n\r\n",
          "GET /streamingassets/base.bundle HTTP/1.1\r\nRange: bytes=10-20\r\n\r\n",
          "GET /streamingassets/../outside.txt HTTP/1.1\r\nConnection: close\r\n\r\n",
          "POST /api?c=4&f=13 HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n"};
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
    {"replay", Replay, ReplaySeeds},
    {"csv", Csv, CsvSeeds},
    {"markup", Markup, MarkupSeeds},
    {"frame", Frame, FrameSeeds},
    {"profile", Profile, ProfileSeeds},
    {"season", Season, SeasonSeeds},
    {"server", ServerCall, ServerCallSeeds},
    {"commands", Commands, CommandSeeds},
    {"settings", Settings, SettingsSeeds},
    {"model", Model, ModelSeeds},
    {"picture", Picture, PictureSeeds},
    {"controller", Controller, ControllerSeeds},
    {"template", Template, TemplateSeeds},
    {"archive", AssetArchive, AssetArchiveSeeds},
    {"services", Services, ServicesSeeds},
    {"peers", Peers, PeersSeeds},
    {"sound", Sound, SoundSeeds},
    {"web", Web, WebSeeds},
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
  services_under_test.reset();
  peers_under_test.reset();
  web_under_test.reset();
  server_under_test.reset();
  tables.reset();
}

}  // namespace soccer::fuzz
