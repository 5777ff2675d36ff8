// Scenes that load archives, scenes and tables.
#include <nlohmann/json.hpp>

#include "devscenes/dev_tools.h"
#include "engine/scene/scene.h"
#include "foundation/assets/archive_packer.h"
#include "foundation/assets/assets_factory.h"
#include "foundation/assets/bundle_downloader.h"
#include "gamedata/csv_reader.h"
#include "net/servercalls/game_url.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

constexpr int kDownloadLevel = 1;

// The list's addresses are relative to the download server.
std::vector<AssetBundleData> ReadDownloadList() {
  auto list = AssetBundleDownLoader::LoadAssetBudleData(
      AssetsFactory::LoadBytes("Scenes/Developer/Parts/downloadFile.json").value());
  for (AssetBundleData& record : list) record.url = GameURL::Instance().GetCDN() + record.url;
  return list;
}

void DownloadAll(Action<const std::string&> on_start, Action<float> on_progress) {
  AssetBundleDownLoader::DownLoadAssetsBundleByList(
      kDownloadLevel, ReadDownloadList(),
      AssetsFactory::LoadFromResourcesFile(kArchiveKeyAsset).value_or(""),
      {.OnStart = std::move(on_start),
       .OnProgess = std::move(on_progress),
       .OnFinished = [] { Log("finished"); },
       .OnFaild = [](const std::string& error) { Log("faild{}", error); }});
}

void LoadArchive(const char* name, Action<float> on_progress = {}) {
  AssetsFactory::LoadAssetBundleByPath(name, "", std::move(on_progress), {},
                                       [](const std::string& error) { LogError(error); });
}

void LoadSample(std::string_view scene, engine::SceneMode mode = engine::SceneMode::kReplace) {
  engine::Scene::Instance().Load(fmt::format("Developer/Parts/{}", scene), mode);
}

class MainLoginDownLoadResources : public WndBase {
 public:
  void DescribeFields(FieldList& fields) override {
    WndBase::DescribeFields(fields);
    ENGINE_FIELDS(fields, sliderDownLoadProgress, textProgress, textContent, buttonDownloadTest,
                  buttonClean);
  }

  void OnCreate() override {
    WndBase::OnCreate();
    ActiveAnimRoot();
    buttonDownloadTest->on_click.Add(this, &MainLoginDownLoadResources::Download);
    buttonClean->on_click.Add(this, [] { AssetBundleDownLoader::CleanCache(); });
  }

 private:
  void Download() {
    needLoadCount =
        AssetBundleDownLoader::GetLoadAssetBundleCountByLevel(kDownloadLevel, ReadDownloadList());
    currentLoadCount = 0;
    DownloadAll(Bound(this, &MainLoginDownLoadResources::ShowArchive),
                Bound(this, &MainLoginDownLoadResources::ShowProgress));
  }

  void ShowArchive(const std::string& name) {
    textContent->SetLiteral(fmt::format("{} {}/{}", name, ++currentLoadCount, needLoadCount));
  }

  void ShowProgress(float progress) {
    textProgress->SetLiteral(fmt::format("{}%", RoundToInt(progress * 100)));
    sliderDownLoadProgress->SetValue(progress);
  }

  Ref<engine::Slider> sliderDownLoadProgress;
  Ref<Text> textProgress, textContent;
  Ref<Button> buttonDownloadTest, buttonClean;
  int needLoadCount = 0, currentLoadCount = 0;
};
ENGINE_COMPONENT(MainLoginDownLoadResources);

class AssetBundleTest : public PanelComponent {
 public:
  void OnPanel(Panel& panel) override {
    if (panel.Button({0, 0, 200, 50}, "cleanCatch")) {
      LogError("Cache cleared: {}", AssetBundleDownLoader::CleanCache());
    }
    if (panel.Button({0, 60, 200, 50}, "loadFromURL")) {
      DownloadAll([](const std::string& name) { Log(name); },
                  [](float progress) { Log("progess:{}", progress); });
    }
  }
};
ENGINE_COMPONENT(AssetBundleTest);

class AssetsTest : public PanelComponent {
 public:
  void OnPanel(Panel& panel) override {
    constexpr char kExample[] = "Example X - Character";
    const auto button = [&](float y, const char* label) { return panel.Button({0, y}, label); };
    // Places kept for two tries that are not written yet.
    button(0, "create");
    button(300, "loadurlFile");
    if (button(50, "Load")) LoadArchive(kExample);
    if (button(100, "unload(false)")) AssetsFactory::UnLoadAssetBundleByBundleName(kExample, false);
    if (button(150, "unload(true)")) AssetsFactory::UnLoadAssetBundleByBundleName(kExample, true);
    if (button(200, "DisposeAllAssetBundle")) AssetsFactory::UnLoadAllAssetBundle(true);
    if (button(250, "url")) {
      AssetsFactory::LoadAssetBundleByURL(
          {.bundleName = "Charater", .url = GameURL::Instance().GetCDN() + "charater"}, "", {}, {},
          {}, {});
    }
    if (button(350, "LoadSceneBundle")) LoadArchive("test");
    for (int i = 0; i < 3; ++i) {
      if (panel.Button({110, 50.f * i}, fmt::format("LoadScene{}", i + 1))) {
        LoadSample(fmt::format("Tutorial{}", i + 4));
      }
    }
  }
};
ENGINE_COMPONENT(AssetsTest);

class SceneLoadTest : public PanelComponent {
 public:
  void OnPanel(Panel& panel) override {
    if (panel.Button({0, 0, 100, 100}, "ReadAssets")) {
      LoadArchive("ground2", [](float progress) { LogError(" {}", progress); });
    }
    if (panel.Button({0, 100, 100, 100}, "load")) LoadSample("ground2");
    if (panel.Button({0, 200, 100, 100}, "loadAdd")) LoadSample("ground2", engine::SceneMode::kAdd);
  }
};
ENGINE_COMPONENT(SceneLoadTest);

class TestToLogin : public Component {
 public:
  void DescribeFields(FieldList& fields) override { ENGINE_FIELDS(fields, buttonTest); }
  void OnStart() override {
    buttonTest->on_click.Add(this, [] { LoadSample("LoginTest"); });
  }

 private:
  Ref<Button> buttonTest;
};
ENGINE_COMPONENT(TestToLogin);

struct LanuageTest {
  std::string EN, ZHS, ZHT;
};

void from_json(const nlohmann::json& row, LanuageTest& texts) {
  texts = {row.at("EN"), row.at("ZHS"), row.at("ZHT")};
}

class CSVTest : public PanelComponent {
 public:
  void OnPanel(Panel& panel) override {
    if (!panel.Button({600, 100, 200, 200}, "test")) return;
    const std::string json = CSVReader::GetCSVToJson(
        AssetsFactory::LoadBytes("Scenes/Developer/Parts/language.csv").value());
    Log(json);
    nlohmann::json::parse(json).get_to(diclanuage);
    LogError(diclanuage.at("EXISTGAME").ZHT);
  }

 private:
  std::map<std::string, LanuageTest> diclanuage;
};
ENGINE_COMPONENT(CSVTest);

}  // namespace
}  // namespace soccer
