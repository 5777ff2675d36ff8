/*
 * Starts whole games under chosen conditions and checks what start-up shows on screen, saves, sets
 * aside, decrypts or downloads. Many tests build a Game, change or damage something on disk, call
 * Restart and compare what the new start made of it. Damage that a start has to meet often goes in
 * through the prepare option. The archive fixtures build on each other: the base class writes the
 * source files, a derived class packs them with or without encryption, and the options point the
 * game at that folder. Settings such as LaunchPlan and GamePreferences are shared singletons, so
 * they are set in prepare or before FinishStartUp.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/application.h"
#include "app/game_launch.h"
#include "app/server_link.h"
#include "engine/core/text.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "foundation/assets/archive_packer.h"
#include "foundation/assets/assets_factory.h"
#include "foundation/common_tool.h"
#include "foundation/game_preferences.h"
#include "gamedata/global_game_settings.h"
#include "net/servercalls/game_url.h"
#include "server/server.h"
#include "server/store/database.h"
#include "support/account.h"
#include "support/file_server.h"
#include "support/game.h"
#include "support/web_client.h"

namespace soccer::test {
namespace {

namespace fs = std::filesystem;
using engine::Preferences;
using engine::ReadFile;
using engine::WriteFileAtomically;
using testing::Contains;
using testing::ElementsAre;

// Every different text that is drawn under that name, until start-up ends.
std::vector<std::string> Watch(Game& game, const std::string& name) {
  // The draw step stays registered after this function returns, so it shares ownership of the list
  // instead of pointing at a local. It also holds a reference to the game, which must therefore
  // outlive its own steps.
  const auto seen = std::make_shared<std::vector<std::string>>();
  game.App().Runtime().AddStep(engine::Phase::kDraw, [&game, name, seen] {
    // Only a repeat of the last text is dropped. A text that comes back after a different one is
    // recorded again, so the list shows the order as well as the values.
    if (game.Shows(name) && (seen->empty() || seen->back() != game.TextOf(name))) {
      seen->push_back(game.TextOf(name));
    }
  });
  game.App().FinishStartUp();
  return *seen;
}

// Ends start-up without opening a window.
void StopAfterTheSteps() {
  // Replaces the action that follows the last step with one that does nothing. It has to be in
  // place before start-up ends, which is why the tests pass it as prepare or call it from there.
  LaunchPlan::Instance().on_started = [] {};
}

// The percentages are sevenths rounded to the nearest whole number: 2/7 is 28.57 and shows as 29%,
// 4/7 is 57.14 and shows as 57%. Eight texts appear because 0% is drawn before the first step is
// done.
TEST(FirstStart, StepsThroughSevenSeventhsAndOpensTheLoadingWindow) {
  Game game({.start = Start::kFirstScene, .edition = "developer"});
  // A plain window, so that the test ends where start-up does.
  engine::Resources::Instance().AddFile(kLoadingWindow + std::string(".xml"),
                                        R"(<Window component="WndBase"/>)");
  EXPECT_THAT(Watch(game, "textPercent"),
              ElementsAre("0%", "14%", "29%", "43%", "57%", "71%", "86%", "100%"));
  EXPECT_EQ(game.CountInLog("25 tables loaded."), 1);
  EXPECT_TRUE(game.IsOpen(kLoadingWindow));
  EXPECT_FALSE(game.IsOpen(kProgressWindow));
  // The launch component is looked for only after one more frame, which gives its removal time to
  // take effect.
  game.RunFrames(1);
  EXPECT_FALSE(engine::Scene::Instance().Find<GameLaunch>());
}

TEST(FirstStart, ShowsItsProgressInChineseOnAChineseMachine) {
  // This first game is a temporary. It takes its picture in the default language and is destroyed
  // at the end of the statement, before the Chinese one is built.
  Game({.start = Start::kFirstScene, .prepare = StopAfterTheSteps})
      .RunFrames(5)
      .Snapshot("start-up");
  Game game({.start = Start::kFirstScene,
             .language = engine::SystemLanguage::kChineseSimplified,
             .prepare = StopAfterTheSteps});
  EXPECT_THAT(Watch(game, "textStatus"), Contains("正在热身"));
}

TEST(FirstStart, SavesTheBindingsAndLaterStartsKeepAChangedOne) {
  Game game({.start = Start::kEmpty});
  // Reads device0, device1 and so on until an index is missing; the size of the list is both the
  // count so far and the next index. With thirteen keyboard codes saved it stops at keyboard13. A
  // gap in the numbering would cut the list short there.
  const auto saved = [](std::string device) {
    std::vector<int> codes;
    while (Preferences::Current().Has(device + std::to_string(codes.size()))) {
      codes.push_back(Preferences::Current().GetInt(device + std::to_string(codes.size())));
    }
    return codes;
  };
  EXPECT_THAT(saved("keyboard"),
              ElementsAre(119, 115, 97, 100, 32, 106, 107, 111, 104, 49, 50, 51, 52));
  EXPECT_THAT(saved("joystick"), ElementsAre(19, 0, 2, 7, 3, 17, 16, 15, 14));

  // Changes a binding that the first start already saved. If a later start wrote its defaults
  // without looking, this value would be lost.
  Preferences::Current().SetInt("keyboard0", 273);
  game.Restart();
  EXPECT_EQ(saved("keyboard").at(0), 273);
}

TEST(FirstStart, DamagedPreferencesGiveTheDefaultsAndAreKept) {
  Game game({.start = Start::kEmpty});
  // Music is turned off and seen to survive an ordinary restart first. Otherwise the true value
  // after the damage could simply mean that the setting was never saved.
  GlobalGameSettings::SetIsMusicOn(false);
  game.Restart();
  EXPECT_FALSE(GlobalGameSettings::IsMusicOn());

  const fs::path file = game.DataFolder() / "preferences.json";
  // The 40 bytes left by the cut are also the size expected of the file set aside, which shows
  // that the damaged file itself was kept and not a newly written one.
  game.Restart({.start = Start::kEmpty, .prepare = [&] { fs::resize_file(file, 40); }});
  EXPECT_TRUE(GlobalGameSettings::IsMusicOn());
  EXPECT_EQ(fs::file_size(file.string() + ".damaged"), 40u);
}

TEST(FirstStart, DamagedSettingsOrLoginsAreKeptAsideAndThePlayerToldWhere) {
  Game game({.server = true});
  // The login gives credentials.json something to hold, and the second of running lets both files
  // reach the disk. The test stops at once if either is missing or empty, as damaging nothing
  // would prove nothing.
  GlobalGameSettings::SetGuestAccount(LogInAsGuest(game));
  game.Run(1s);
  const std::pair<const char*, std::function<void(const fs::path&)>> damages[] = {
      {"cut", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }},
      {"garbage", [](const fs::path& file) { WriteFileAtomically(file, "\x89\xff\x01{["); }},
      {"empty", [](const fs::path& file) { fs::resize_file(file, 0); }},
      {"a folder", [](const fs::path& file) { fs::remove(file), fs::create_directory(file); }}};
  for (const std::string name : {"preferences.json", "credentials.json"}) {
    const fs::path file = game.DataFolder() / name;
    const fs::path aside = file.string() + ".damaged";
    const std::string whole = ReadFile(file).value_or("");
    ASSERT_NE(whole, "") << name;
    for (const auto& [damage, harm] : damages) {
      const std::string where = name + " " + damage;
      // Each round first puts the whole file back, because the previous start has replaced the
      // damaged one, and then applies a single kind of harm. Both happen in prepare, so that
      // start-up is what finds the damage.
      game.Restart({.server = true,
                    .prepare =
                        [&] {
                          WriteFileAtomically(file, whole);
                          harm(file);
                        }})
          .Run(1s);
      EXPECT_TRUE(fs::exists(aside)) << where;
      EXPECT_TRUE(game.Shows(aside.filename().string())) << where;
      // The damage name is a plain C string, so it is wrapped in a string_view to compare the
      // characters and not the addresses.
      if (name == "credentials.json" && std::string_view(damage) == "cut") {
        game.Picture("logins set aside");
      }
      // Without this the next round would find the old file set aside and pass even if nothing new
      // had been kept. It uses remove_all because in the last kind of damage the thing set aside
      // is a folder.
      fs::remove_all(aside);
      game.Restart({.server = true}).Run(1s);
      EXPECT_FALSE(game.Shows(aside.filename().string())) << where << ", told once";
    }
  }
}

TEST(FirstStart, AFileWhereAFolderOfTheGameBelongsIsSetAside) {
  Game game({.start = Start::kEmpty});
  const fs::path portraits = game.DataFolder() / "CapturePath";
  // The first start has already made this folder, and a file can't take its name until the folder
  // is gone.
  fs::remove_all(portraits);
  WriteFileAtomically(portraits, "not a folder");
  game.Restart();
  EXPECT_TRUE(fs::is_directory(portraits));
  EXPECT_EQ(ReadFile(portraits.string() + ".damaged"), "not a folder");
}

TEST(FirstStart, AnUnusableServerDatabaseIsKeptAsideAndTheGameStartsAfreshSayingSo) {
  Game game({.server = true});
  const fs::path file = game.DataFolder() / "server" / "server.sqlite";
  // Unlike the test of the settings files, no good copy is put back between rounds: each kind of
  // harm strikes the database that the previous start created afresh. In the newer case the
  // temporary Database is closed at the end of its statement, before the game opens the file.
  const std::pair<const char*, std::function<void()>> damages[] = {
      {"cut", [&] { fs::resize_file(file, fs::file_size(file) / 3); }},
      {"garbage", [&] { WriteFileAtomically(file, std::string(size_t{64} << 10, 'Z')); }},
      {"newer", [&] { server::Database(file).RunScript("PRAGMA user_version = 99"); }},
      {"a folder", [&] { fs::remove(file), fs::create_directory(file); }}};
  int kept = 0;
  for (const auto& [damage, harm] : damages) {
    game.Restart({.server = true, .prepare = harm});
    // Files set aside are left in place, so their names must not collide. The first is
    // server.sqlite.damaged, and the following rounds expect damaged2, damaged3 and damaged4.
    const std::string aside =
        ++kept == 1 ? "server.sqlite.damaged" : fmt::format("server.sqlite.damaged{}", kept);
    game.WaitFor("started afresh");
    if (kept == 1) game.Picture("server data set aside");
    EXPECT_TRUE(game.Shows(aside)) << damage;
    EXPECT_TRUE(fs::exists(file.parent_path() / aside)) << damage;
    // Saying that it started afresh is not enough: a new player must get a user id from the
    // embedded server, which needs a working database.
    const WebClient newcomer(game.App().Server().Embedded()->WebPort());
    EXPECT_NE(newcomer.Profile().userid(), 0) << damage;
  }
}

TEST(ServerOption, TakesAHostOrAWebAddressAndKeepsServersApart) {
  // A bare host gets port 8080 and the /api? path, while a web address keeps its own path and an
  // https one gets port 443. In the server name, dots turn into underscores and a dash precedes
  // the port, so the same host on two ports has two names.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"club.example", "http://club.example:8080/api?", "club_example-8080"},
      {"10.0.0.2:9000", "http://10.0.0.2:9000/api?", "10_0_0_2-9000"},
      {"https://club.example/game?", "https://club.example:443/game?", "club_example-443"}};
  for (const auto& [address, prefix, name] : cases) {
    Game game({.start = Start::kFirstScene, .server_address = address});
    EXPECT_EQ(GameURL::Instance().GetUrl(0), prefix);
    EXPECT_EQ(engine::Machine::Current().server_name, name);
  }
  // The address is refused while the game is being constructed, so the exception has to leave the
  // constructor.
  EXPECT_THROW(Game({.server_address = "ftp://club.example"}), std::runtime_error);
}

// A small shipped build with two archives, "bytes" and "audio".
class ArchiveBuild : public testing::Test {
 protected:
  static constexpr char kAsset[] = "AssetToBundle/Bytes/Motto.txt";

  // Only writes the sources. Packing is left to the derived constructors, which run after this one
  // and differ in whether they encrypt.
  ArchiveBuild() {
    WriteFileAtomically(shipped_.Path() / kAsset, "play fair");
    WriteFileAtomically(shipped_.Path() / "AssetToBundle/Audio/Chant.txt", "olé");
  }

  // The prepare function captures this fixture, whose folder it hands to the game. Games are
  // locals of the test body, so they are gone before the fixture is.
  GameOptions Options(EnumResourceFrom source, Start start) {
    return {.start = start, .edition = "developer", .prepare = [this, source] {
              GamePreferences::Instance().resourceFrom = source;
              CommonTool::PackedContentPath() = shipped_.Path();
              StopAfterTheSteps();
            }};
  }

  TempFolder shipped_;
};

class EncryptedBuild : public ArchiveBuild {
 protected:
  EncryptedBuild() { PackArchives(shipped_.Path(), true); }

  GameOptions Encrypted() { return Options(EnumResourceFrom::LocalAssetsBundle, Start::kNormally); }
  // Lists the archives that the log reports as decrypted, each followed by a space. The file name
  // is whatever follows the last slash of the log line. An empty result after a restart relies on
  // Log() holding the lines of the latest start only.
  static std::string Decrypted(const Game& game) {
    std::string names;
    for (const std::string& line : game.Log()) {
      if (line.starts_with("解码完毕:")) names += fs::path(line).filename().string() + " ";
    }
    return names;
  }
};

TEST_F(EncryptedBuild, DecryptsOnlyWhatIsNewChangedOrLost) {
  Game game(Encrypted());
  EXPECT_EQ(Decrypted(game), "audio bytes ");
  EXPECT_EQ(AssetsFactory::LoadBytes(kAsset), "play fair");
  EXPECT_EQ(Decrypted(game.Restart()), "");

  // The new motto is as long as the old one, nine bytes, so the change can't be noticed by size
  // alone. Both archives are packed again, yet only the one whose content differs may be
  // decrypted.
  WriteFileAtomically(shipped_.Path() / kAsset, "play hard");
  PackArchives(shipped_.Path(), true);
  EXPECT_EQ(Decrypted(game.Restart()), "bytes ");
  EXPECT_EQ(AssetsFactory::LoadBytes(kAsset), "play hard");

  // Here the shipped archive is unchanged and only its decrypted copy is missing, which must be
  // reason enough to make it again.
  fs::remove(CommonTool::DataPath() / "audio");
  EXPECT_EQ(Decrypted(game.Restart()), "audio ");
}

TEST_F(EncryptedBuild, TriesAFailedDecryptionAgainAtTheNextStart) {
  Game game(Encrypted());
  WriteFileAtomically(shipped_.Path() / kAsset, "play hard");
  PackArchives(shipped_.Path(), true);
  // Cutting the new archive makes its decryption fail, so no success is logged. That failure must
  // not be remembered as done, or the start after the repair would skip the archive and keep the
  // old motto.
  fs::resize_file(CommonTool::AppContentPath() / "bytes", 32);
  EXPECT_EQ(Decrypted(game.Restart()), "");

  PackArchives(shipped_.Path(), true);
  EXPECT_EQ(Decrypted(game.Restart()), "bytes ");
  EXPECT_EQ(AssetsFactory::LoadBytes(kAsset), "play hard");
}

TEST_F(EncryptedBuild, StartsWithAnEmptyManifestOrNone) {
  fs::remove_all(shipped_.Path() / "AssetToBundle");
  PackArchives(shipped_.Path(), true);
  Game game(Encrypted());
  fs::remove_all(CommonTool::AppContentPath());
  EXPECT_TRUE(game.Restart().App().Started());
}

class RemoteUpdate : public ArchiveBuild {
 protected:
  RemoteUpdate() { PackArchives(shipped_.Path(), false); }

  // Starts at the first scene, so that a test can still watch the texts or set limits before it
  // calls FinishStartUp. The server is declared before the game in each test and so outlives it.
  GameOptions From(const FileServer& server) {
    GameOptions options = Options(EnumResourceFrom::RemoteAssetsBundle, Start::kFirstScene);
    options.server_address = server.Url();
    return options;
  }
  std::string Shipped(const char* name) const {
    return ReadFile(shipped_.Path() / "asset_Android" / name).value();
  }
  // Builds one entry of files.txt: path, MD5 and size in bytes, separated by bars. For the content
  // "promised" the last field is 8.
  static std::string Line(std::string_view path, const std::string& bytes) {
    return fmt::format("{}|{}|{}\n", path, engine::Md5Hex(bytes), bytes.size());
  }
};

TEST_F(RemoteUpdate, DownloadsOnlyTheChangedAndTheNewFileAndShowsMegabytes) {
  // The changed file is exactly 1 MB and the new one half of that, so the text reads 1.00MB/1.50MB
  // once the first is done. The audio entry matches the shipped archive and counts neither in the
  // total nor in the requests.
  const std::string changed(1 << 20, 'c');
  const std::string added(1 << 19, 'n');
  const FileServer server({{"files.txt", Line("/audio", Shipped("audio")) +
                                             Line("/bytes", changed) + Line("/more/new", added)},
                           {"bytes", changed},
                           {"new", added}});
  Game game(From(server));
  EXPECT_THAT(Watch(game, "textStatus"), Contains(testing::HasSubstr("1.00MB/1.50MB")));
  EXPECT_THAT(server.Requests(), ElementsAre("files.txt", "bytes", "new"));
  EXPECT_TRUE(ReadFile(CommonTool::DataPath() / "bytes") == changed);
  EXPECT_TRUE(ReadFile(CommonTool::DataPath() / "more/new") == added);

  game.Restart().App().FinishStartUp();
  // The first start made three requests, so the second may add just one: with the downloaded files
  // in place, nothing but the list is needed.
  EXPECT_EQ(server.Requests().size(), 4u);
}

TEST_F(RemoteUpdate, ABadServerLeavesTheOldFilesAndTheGameStarts) {
  // In order: no list at all, a listed file that is absent, one of the right length but the wrong
  // hash, an empty one, a path that climbs out of the folder, and entries with too few or too many
  // fields. "tampered" has eight letters like "promised", so only the hash gives it away.
  const std::map<std::string, std::string> servers[] = {
      {},
      {{"files.txt", Line("/bytes", "is not there")}},
      {{"files.txt", Line("/bytes", "promised")}, {"bytes", "tampered"}},
      {{"files.txt", Line("/bytes", "promised")}, {"bytes", ""}},
      {{"files.txt", Line("/../x", "escape")}, {"x", "escape"}},
      {{"files.txt", "/bytes|0123\n|||\n"}, {"bytes", "short line"}}};
  for (const auto& files : servers) {
    SCOPED_TRACE(testing::PrintToString(files));
    const FileServer server(files);
    Game game(From(server));
    game.App().FinishStartUp();
    EXPECT_TRUE(ReadFile(CommonTool::DataPath() / "bytes") == Shipped("bytes"));
    EXPECT_FALSE(fs::exists(game.DataFolder() / "x"));
  }
}

TEST_F(RemoteUpdate, ADrippingOrOverfillingServerIsLeftBehindSoonAndTheGameStarts) {
  // The number is the most bytes the server may get to send before the game gives up: 40 of a
  // dripping list, and 16 MB of a file that never ends although its entry promises 8 bytes.
  const std::pair<std::map<std::string, std::string>, int64_t> servers[] = {
      {{{"files.txt", FileServer::kDrip}}, 40},
      {{{"files.txt", Line("/bytes", "promised")}, {"bytes", FileServer::kEndless}}, 16 << 20},
  };
  for (const auto& [files, most_streamed] : servers) {
    SCOPED_TRACE(testing::PrintToString(files));
    const FileServer server(files);
    Game game(From(server));
    // Has to be set before FinishStartUp, which is what fetches the list.
    LaunchPlan::Instance().list_time_limit = std::chrono::seconds(1);
    game.App().FinishStartUp();
    EXPECT_LE(server.Streamed(), most_streamed);
    EXPECT_TRUE(ReadFile(CommonTool::DataPath() / "bytes") == Shipped("bytes"));
  }
}

}  // namespace
}  // namespace soccer::test
