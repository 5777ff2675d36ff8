/*
 * Tests direction and distance arithmetic, window arguments, logging, translated texts, sounds,
 * editions, asset loading and downloads, and two small scene components. Tests that touch engine
 * state build a TestRuntime before they use singletons such as Resources or Time, then feed it
 * files, input or time and look at what came out. Downloads, delays and clicks get their time from
 * Run or RunFrames, which therefore has to come between the cause and the check.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/sound_sink.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/platform/archive.h"
#include "engine/render/screen.h"
#include "foundation/assets/bundle_downloader.h"
#include "foundation/common_tool.h"
#include "foundation/game_preferences.h"
#include "foundation/localization.h"
#include "foundation/scene_utilities.h"
#include "foundation/sounds_manager.h"
#include "foundation/tools/menu_tools.h"
#include "foundation/vorm_debug_manager.h"
#include "foundation/windows/window_args.h"
#include "gamedata/global_game_settings.h"
#include "support/file_server.h"
#include "support/sounds.h"
#include "support/test_runtime.h"

namespace soccer {
namespace {

using test::TestRuntime;
using testing::ElementsAre;

TEST(Directions, SnapToTheNearestOfEight) {
  // Height is ignored: (-2, 5, 3) points to about 326 degrees, which is nearer to 315 than to 360.
  // (-0.1, 0, 1) points to about 354 and must round to 0, not 360.
  const std::pair<Vec3, float> cases[] = {{{1, 0, 0}, 90},    {{0, 0, -1}, 180}, {{0.1f, 0, 1}, 0},
                                          {{-0.1f, 0, 1}, 0}, {{-2, 5, 3}, 315}, {kZero, 0}};
  for (const auto& [direction, yaw] : cases) {
    EXPECT_EQ(CommonTool::GetEulerTo8Direction(direction), yaw);
    // A zero direction has yaw 0 but must stay a zero vector, not become the forward one.
    const Vec3 unit = direction == kZero ? kZero : CommonTool::GetDirectionByEuler(yaw);
    EXPECT_TRUE(Near(CommonTool::GetVectorTo8Direction(direction), unit)) << yaw;
  }
}

TEST(Distances, ToALineAndToAFlight) {
  const Vec3 along(0.3f, 0.1f, 0.7f);
  // Each point is a multiple of the direction and so lies on the line; the tolerance leaves room
  // for float rounding, up to 49 times the direction.
  for (int step = 1; step < 50; ++step) {
    EXPECT_NEAR(CommonTool::GetDistancePointVerticalLine(along * float(step), kZero, along), 0,
                0.03f);
  }
  const auto from_flight = [](Vec3 point) {
    return CommonTool::GetClostDistanceFromPointToDirection(point, kZero, {10, 0, 0}).distance;
  };
  // The vector gives a direction, not an end: a point at x = 20, past its length of 10, is still
  // measured square to the line. Behind the start the start itself is nearest, so (-3, 0, 4) gives
  // 5.
  EXPECT_FLOAT_EQ(from_flight({20, 0, 4}), 4);
  EXPECT_FLOAT_EQ(from_flight({-3, 0, 4}), 5);
}

TEST(GravityDrop, GivesTheFirstTimeAheadOrElseThePeak) {
  TestRuntime runtime;
  // The times solve distance = speed * t - 5 * t * t. 15 at speed 20 is passed at 1 and at 3, and
  // the first counts; -25 has the roots -1 and 5, and only 5 lies ahead. 30 is never reached, so
  // the peak at 20 / 10 = 2 is given; with speed -20 the peak is already past, which gives 0.
  const float cases[][3] = {{-5, 0, 1}, {15, 20, 1}, {-25, 20, 5}, {30, 20, 2}, {1, -20, 0}};
  for (const auto& [distance, speed, time] : cases) {
    EXPECT_FLOAT_EQ(CommonTool::GetTimeForGravityDrop(distance, speed, -10), time) << distance;
  }
}

TEST(WindowArgs, ReadLooselyButRefuseAnotherKind) {
  TestRuntime runtime;
  const Ref<Object> object = Object::Create("Holder");
  const Ref<Painter> painter = object->AddComponent<Painter>();
  int calls = 0;
  // Needs all 64 bits and is odd, so passing through a double or a signed type on the way would
  // show.
  const uint64_t id = 0xfedc'ba98'7654'3211;
  const WindowArgs args{2, 2.9f, id, "text", painter, object, [&] { ++calls; }, Vec3(1, 2, 3)};

  EXPECT_EQ(args.Get<float>(0), 2);
  EXPECT_EQ(args.Get<int>(1), 2);
  EXPECT_EQ(args.Get<uint64_t>(2), id);
  EXPECT_EQ(args.Get<std::string>(3), "text");
  // Index 4 holds the painter, and asking for an Object gives the one it sits on; index 5 goes the
  // other way, from the object to its component.
  EXPECT_EQ(args.Get<Ref<Object>>(4), object);
  EXPECT_EQ(args.Get<Ref<Painter>>(5), painter);
  args.Get<Action<>>(6)();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(args.Get<Vec3>(7), Vec3(1, 2, 3));
  // Index 8 is one past the last argument. A given default or an empty action is then returned,
  // while a number without a default throws.
  EXPECT_TRUE(args.Get(8, true));
  EXPECT_FALSE(args.Get<Action<>>(8));
  EXPECT_THROW(args.Get<int>(3), std::invalid_argument);
  EXPECT_THROW(args.Get<int>(8), std::invalid_argument);
  // The arguments do not keep the object alive: once it is destroyed, the reference read from them
  // tests false.
  DestroyNow(object);
  EXPECT_FALSE(args.Get<Ref<Object>>(4));
}

TEST(Logging, FiltersByTypeAndStampsTheTime) {
  TestRuntime runtime;
  std::vector<std::string> lines;
  runtime->Diagnosis().log_enabled = true;
  runtime->Diagnosis().sink = [&](engine::LogLevel, std::string_view line) {
    lines.emplace_back(line);
  };
  VormDebugManager& manager = VormDebugManager::Instance();
  manager.DicDibugFilter().at(DebugFilterType::AI).isShow = false;

  VormDebug::Log(DebugFilterType::AI, "hidden {}", 1);
  VormDebug::Log("unlisted", DebugFilterType::LEVEL6);
  manager.isShowLocalTime = true;
  // 462'305 ms are 7 minutes, 42 seconds and 305 milliseconds, the stamp expected below. The stamp
  // was switched on only after "unlisted" was logged, so that line has none.
  Time().SetCalendar(Time().Calendar() + std::chrono::milliseconds(462'305));
  VormDebug::LogError("goal {}", 2);
  manager.openLog = false;
  VormDebug::Log("silent");
  EXPECT_THAT(lines, ElementsAre("unlisted", "goal 2       [07:42:305]"));
  // The sink refers to lines, which is destroyed before runtime, so it is taken out while both
  // still exist.
  runtime->Diagnosis().sink = nullptr;
}

TEST(Localization, FollowsTheLanguageAndReportsAMissingKeyOnce) {
  TestRuntime runtime;
  // The doubled backslash puts a backslash and an n in the file, which must be read as a line
  // break. The key stands there twice, and the first row wins: "Door", not "Gate".
  engine::Resources::Instance().AddFile("AssetToBundle/Documents/TabrixDate/Language.csv",
                                        "ID,KEY,EN,ZHS,ZHT,JP,GER,ES,FRE,PORT,ITA,KR\n"
                                        "1,door,Door,门\\n口,,,Tür,,Porte,,,\n"
                                        "2,door,Gate,,,,,,,,,\n");
  // EN comes last because the checks after the loop rely on English being the current language.
  const std::pair<LocalizationType, std::string> cases[] = {{LocalizationType::ZHS, "门\n口"},
                                                            {LocalizationType::FR, ""},
                                                            {LocalizationType::GER, "TÜR"},
                                                            {LocalizationType::EN, "DOOR"}};
  for (const auto& [language, text] : cases) {
    *Localization::currentLocalizationType = language;
    EXPECT_EQ(Localization::GetText("door", true), text);
  }
  // Only the part before the semicolon is looked up; the rest is appended as it stands.
  EXPECT_EQ(GameCommonTool::GetPropName("door;×2"), "Door×2");
  EXPECT_EQ(GameCommonTool::GetPropName("door"), "Door");

  // A missing key is shown as its own text, in capitals if asked. The second lookup must add
  // neither a line to the file nor another fault.
  EXPECT_EQ(Localization::GetText("abc"), "abc");
  EXPECT_EQ(Localization::GetText("abc", true), "ABC");
  EXPECT_EQ(engine::ReadFile(runtime->DataFolder() / "localization_err.txt"),
            "找不到这个key：abc\r\n");
  EXPECT_EQ(runtime.TakeFaults().size(), 1u);
}

TEST(Sounds, PlayTheFirstClipOfAKeyWhileEffectsAreOn) {
  TestRuntime runtime;
  engine::Resources& files = engine::Resources::Instance();
  files.AddFile("first.wav", test::SilentWav(1));
  files.AddFile("second.wav", test::SilentWav(1));
  // Two clips share one key to show which is chosen. The template is put in place before the first
  // use of the manager, which takes its clips from it.
  files.AddFile(SoundsManager::kTemplate + std::string(".xml"), R"(
    <Object component="SoundsManager"><Field name="soundsClips">
      <Item clipsKey="button1" clip="first"/><Item clipsKey="button1" clip="second"/>
    </Field></Object>)");
  const auto& history = engine::SoundOutput::Current().History();
  const Ref<Object> window = Object::Create("Window");

  SoundsManager::Instance().PlayOneShot(ENUM_AUDIO_KEY::button1, window, 0.5f);
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].clip, "first");
  EXPECT_EQ(history[0].volume, 0.5f);

  SoundsManager::SetSoundsOn(false);
  GlobalGameSettings::SetIsSoundsOn(false);
  SoundsManager::Instance().PlayOneShot(ENUM_AUDIO_KEY::button1, window);
  // With sounds off Play still hands back a source with its clip, but nothing reaches the output.
  // The window ends with a single source after three calls.
  EXPECT_TRUE(SoundsManager::Instance().Play(ENUM_AUDIO_KEY::button1, true, window, 1)->clip);
  EXPECT_EQ(history.size(), 1u);
  EXPECT_EQ(window->GetComponents<engine::AudioSource>().size(), 1u);
}

TEST(Editions, DifferFromTheShippedOneOnlyInWhatTheyList) {
  TestRuntime runtime;
  // A reference to the one instance that LoadEdition changes, so a flag set by one edition must
  // not linger when the next is loaded.
  const GamePreferences& build = GamePreferences::Instance();
  for (const std::string& name : GamePreferences::EditionNames()) {
    ASSERT_TRUE(GamePreferences::LoadEdition(name));
    EXPECT_FALSE(build.isForceLotteryMode) << name;
    EXPECT_EQ(build.IsDesktop(), name == "desktop" || name == "developer") << name;
    EXPECT_EQ(build.isKorvel, name == "broadcaster") << name;
    EXPECT_EQ(build.isReleaseVersion, name != "developer") << name;
  }
  EXPECT_FALSE(GamePreferences::LoadEdition("arcade"));
}

TEST(AssetPaths, FindAFileWithoutItsExtensionAlsoWhenItsNameBeginsWithADot) {
  TestRuntime runtime;
  engine::Resources::Instance().AddFile("Bytes/Motto.txt", "play fair");
  // The leading dot belongs to the name; taken for the start of an extension, it would leave no
  // name to look for.
  engine::Resources::Instance().AddFile(".motto.txt", "play hard");
  EXPECT_EQ(AssetsFactory::LoadBytes("Bytes/Motto"), "play fair");
  EXPECT_EQ(AssetsFactory::LoadBytes(".motto"), "play hard");
}

TEST(BundleDownloads, TakeOneLevelInOrderFromTheCacheIfTheyCanAndStopAtAFailure) {
  const std::string archive = engine::Archive::Pack({{"asset", "bytes"}});
  const std::string key(16, 'k');
  // The server has no "b", so B must fail, and D after it must not start. The server is declared
  // before the runtime and so outlives it.
  const test::FileServer server({{"a", archive}, {"c", CommonTool::Encrypt(archive, key)}});
  TestRuntime runtime;
  const auto list = AssetBundleDownLoader::LoadAssetBudleData(engine::ReplaceAll(
      R"([{"bundleName": "A", "url": "@a"}, {"bundleName": "B", "url": "@b", "downLoadLevel": 1},
          {"bundleName": "C", "url": "@c", "isEncrypt": true},
          {"bundleName": "D", "url": "@a", "downLoadLevel": 1}])",
      "@", server.Url()));
  const auto download = [&](int level) {
    std::string story;
    AssetBundleDownLoader::DownLoadAssetsBundleByList(
        level, list, key,
        {.OnStart = [&](const std::string& name) { story += name; },
         .OnFinished = [&] { story += " done"; },
         .OnFaild = [&](const std::string&) { story += " failed"; }});
    // The callbacks write to the local story, so the download has to end within these frames.
    runtime.RunFrames(5);
    return story;
  };

  EXPECT_EQ(download(0), "AC done");
  EXPECT_EQ(AssetsFactory::dic_AssetBundeleData->at("c").assetbundle->Read("asset"), "bytes");
  EXPECT_EQ(download(1), "B failed");
  // Unloading forces the next call to load A and C again. The request list below names each only
  // once, so they came from the cache.
  AssetsFactory::UnLoadAllAssetBundle(true);
  EXPECT_EQ(download(0), "AC done");
  EXPECT_THAT(server.Requests(), ElementsAre("a", "c", "b"));
}

TEST(SceneUtilities, ADelayedObjectCallsBackOnceAndGoes) {
  TestRuntime runtime;
  const Ref<Object> object = Object::Create("Trail");
  int calls = 0;
  object->AddComponent<DelayDestroyItSelf>()->SetDelayTime(1, [&] { ++calls; });
  // The delay is 1 second: the object is still there at 0.95 and gone at 1.15, which leaves room
  // for the length of a frame.
  runtime.Run(0.95);
  EXPECT_TRUE(object);
  runtime.Run(0.2);
  EXPECT_FALSE(object);
  EXPECT_EQ(calls, 1);
}

TEST(SceneUtilities, TheQualityButtonWrapsAround) {
  TestRuntime runtime;
  engine::Screen::Instance().SetQualityLevel(4);
  Object::Create("Quality")->AddComponent<QualitySetting>();
  engine::Input& input = engine::Input::Instance();
  // The pointer is moved and frames run before the press, so that the click finds it already in
  // place.
  input.FeedPointerMove({50, 720 - 325});
  runtime.RunFrames(2);
  input.FeedMouseButton(engine::MouseButton::kLeft, true);
  input.FeedMouseButton(engine::MouseButton::kLeft, false);
  runtime.RunFrames(3);
  EXPECT_EQ(engine::Screen::Instance().QualityLevel(), 0);
}

}  // namespace
}  // namespace soccer
