// How start-up prepares the asset archives in the data folder.
#include "app/game_launch.h"
#include "engine/core/text.h"
#include "engine/platform/archive.h"
#include "engine/platform/http.h"
#include "foundation/assets/archive_packer.h"
#include "foundation/assets/assets_factory.h"
#include "foundation/assets/thread_manager.h"
#include "foundation/common_tool.h"
#include "foundation/vorm_debug.h"
#include "ui/shell/main_login_progress_slider.h"

namespace soccer {
namespace {

namespace fs = std::filesystem;
using CommonTool::AppContentPath;
using CommonTool::DataPath;
using engine::ArchiveManifest;

// The manifest is a file inside the folder and bears the name of the build folder.
fs::path ManifestIn(const fs::path& folder) { return folder / AssetsFactory::GetBuildFolderName(); }

// The list lies beside its folder, not in it.
fs::path FileListOf(const fs::path& folder) { return folder.string() + "files.txt"; }

ArchiveManifest ReadManifest(const fs::path& folder) {
  return ArchiveManifest::FromArchive(*engine::Archive::Open(ManifestIn(folder)));
}

// What the last start decrypted. Without a readable record, nothing counts as current.
ArchiveManifest DecryptedBefore() {
  // A first start has no record yet, so an archive error here is an ordinary case. The empty
  // manifest makes `CheckDecrypLocalResource` decrypt everything.
  try {
    return ReadManifest(DataPath());
  } catch (const engine::ArchiveError&) {
    return {};
  }
}

// Differs every second, so that no cache on the way answers with an old list.
std::string VersionQuery() {
  using namespace std::chrono;
  // Local time is split at midnight: the whole days give the date, the rest gives the clock.
  const DateTime now = CommonTool::LocalNow();
  const year_month_day date(floor<days>(now));
  const hh_mm_ss clock(now - floor<days>(now));
  return fmt::format("{0:04}{1:02}{2:02}{3:02}{1:02}{4:02}", static_cast<int>(date.year()),
                     clock.minutes().count(), static_cast<unsigned>(date.day()),
                     make12(clock.hours()).count(), clock.seconds().count());
}

double Megabytes(int64_t bytes) { return static_cast<double>(bytes) / 1024 / 1024; }

// A missing file counts as different, which is how new files get onto the download list. The
// digests are compared as text, so upper and lower case must agree too.
bool HasDigest(const fs::path& file, const std::string& md5) {
  if (!fs::is_regular_file(file)) return false;
  const std::string local = CommonTool::MD5file(file);
  VormDebug::Log("remoteMd5:{}", md5);
  VormDebug::Log("localMd5:{}", local);
  return local == md5;
}

}  // namespace

// Brings the data folder level with the encrypted archives that come with the game. An archive is
// decrypted only if its recorded hash differs or its file is gone, so a usual start does little
// more than compare two manifests.
Sequence GameLaunch::CheckDecrypLocalResource() {
  lPhase = LaunchPhase::ExtractBundle;
  fs::create_directories(DataPath());
  VormDebug::Log(DataPath().string());
  const std::string key = AssetsFactory::LoadFromResourcesFile(kArchiveKeyAsset).value_or("");
  VormDebug::Log(ManifestIn(DataPath()).string());
  const ArchiveManifest before = DecryptedBefore();
  // Unlike the old record, this manifest is required: if it cannot be read, the error leaves this
  // method and ends the preparation.
  ArchiveManifest manifest = ReadManifest(AppContentPath());

  for (size_t index = 0; index < manifest.archives.size(); ++index) {
    VormDebug::Log("判断解密{}", index);
    ArchiveManifest::Entry& archive = manifest.archives[index];
    const ArchiveManifest::Entry* old = before.Find(archive.name);
    // The record alone is not enough, because the file may have been deleted since it was written.
    if (old && old->hash == archive.hash && fs::exists(DataPath() / archive.name)) {
      VormDebug::Log("不需解码{}", index);
      continue;
    }
    // Without its hash on record, an archive that failed is tried again at the next start.
    if (!DecrypBundle(archive.name, archive.hash, key)) archive.hash.clear();
    // Archives that are skipped take neither a frame nor a progress step. With four archives of
    // which the first two are current, the bar goes straight to 3/4.
    sliderProgress = static_cast<float>(index + 1) / static_cast<float>(manifest.archives.size());
    co_await NextFrame();
  }
  // Written after the loop, so a start that is broken off leaves the old record, and archives
  // whose hash has changed are decrypted again.
  engine::WriteFileAtomically(ManifestIn(DataPath()), manifest.Pack());
  VormDebug::Log("拷贝完毕:");
}

// Returns false for a runtime error instead of passing it on, so one bad archive does not keep the
// others from being decrypted.
bool GameLaunch::DecrypBundle(const std::string& name, const std::string& hash,
                              const std::string& key) {
  VormDebug::Log("解码{}", name);
  const fs::path source = AppContentPath() / name;
  const fs::path target = DataPath() / name;
  try {
    const std::string plain = CommonTool::Decrypt(engine::ReadFileOrThrow(source), key);
    // The hash in the manifest is that of the decrypted bytes. Comparing it before the write means
    // that a bad result never replaces the file of an earlier start.
    if (engine::Md5Hex(plain) != hash) throw engine::CodecError("wrong key or damaged data");
    engine::WriteFileAtomically(target, plain);
  } catch (const std::runtime_error& error) {
    VormDebug::LogError("{}  {}", error.what(), source.string());
    return false;
  }
  VormDebug::Log("解码完毕:{}  {}", source.string(), target.string());
  return true;
}

// A line reads name|md5|size, and further fields are ignored. A bad line is logged and dropped,
// and the rest of the list still counts.
std::vector<GameLaunch::ListedFile> GameLaunch::ParseFileList(std::string_view text) {
  std::vector<ListedFile> files;
  for (const std::string& line : engine::Split(text, '\n')) {
    if (engine::Trim(line).empty()) continue;
    const std::vector<std::string> fields = engine::Split(line, '|');
    const std::string name(engine::Trim(fields[0]));
    // The list comes over plain HTTP, so it is not trusted to stay inside the folder.
    const auto local = engine::PathInside(DataPath(), name);
    // The size is read only when there are at least three fields. The test below therefore also
    // guarantees that `fields[1]` exists.
    const auto size = fields.size() >= 3 ? engine::ParseNumber<uint32_t>(fields[2]) : std::nullopt;
    if (local && size) {
      files.push_back({name, *local, std::string(engine::Trim(fields[1])), *size});
    } else {
      VormDebug::LogError("Skipping a bad line of files.txt: {}", line);
    }
  }
  return files;
}

Sequence GameLaunch::CheckExtractResource() {
  // The list is written at the end of an extraction, so a folder without it is incomplete and is
  // filled afresh.
  if (!fs::exists(DataPath()) || !fs::exists(FileListOf(DataPath()))) {
    auto extraction = OnExtractResource();
    co_await extraction;
  }
  auto update = OnUpdateResource();
  co_await update;
}

Sequence GameLaunch::OnExtractResource() {
  lPhase = LaunchPhase::ExtractBundle;
  // The list goes first. If the start is broken off anywhere after this, its absence makes the
  // next one extract again.
  fs::remove(FileListOf(DataPath()));
  fs::remove_all(DataPath());
  fs::create_directories(DataPath());
  VormDebug::Log("正在释放文件：>files.txt");
  const std::string list = engine::ReadFile(FileListOf(AppContentPath())).value_or("");
  co_await EndOfFrame();

  const std::vector<ListedFile> files = ParseFileList(list);
  for (size_t done = 0; done < files.size();) {
    const ListedFile& file = files[done++];
    // `ParseFileList` has checked the name against the data folder only; this resolves it against
    // the source folder, and `value` throws if it does not fit there.
    const fs::path source = engine::PathInside(AppContentPath(), file.name).value();
    VormDebug::Log("正在释放文件：{}>{}", source.string(), file.local.string());
    // A file that cannot be read is left for the update to fetch.
    if (const auto bytes = engine::ReadFile(source))
      engine::WriteFileAtomically(file.local, *bytes);
    sliderProgress = static_cast<float>(done) / static_cast<float>(files.size());
    co_await EndOfFrame();
  }
  // Last, because the list is what says that the extraction is complete.
  engine::WriteFileAtomically(FileListOf(DataPath()), list);
  VormDebug::Log("释放文件完成");
  co_await EndOfFrame();
}

// Fetches the server's list, then downloads one after another the files whose digest differs.
// Without a list the files stay as they are and start-up goes on.
Sequence GameLaunch::OnUpdateResource() {
  if (slider) slider->SetStringByContent(GetCurrText());
  VormDebug::Log(DataPath().string());
  const auto& download_prefix = LaunchPlan::Instance().download_prefix;
  // Calling an empty `std::function` would throw, so an unset prefix becomes an empty string.
  const std::string prefix = download_prefix ? download_prefix() : "";
  const std::string url = prefix + "files.txt?v=" + VersionQuery();
  VormDebug::Log("下载远程files.txt >>> {}", url);
  // A server that drips its answer must not hold the game at its first screen.
  const auto call =
      engine::HttpCall::Start({.url = url, .time_limit = LaunchPlan::Instance().list_time_limit});
  while (!call->IsDone()) co_await NextFrame();
  if (!call->Response().Ok()) {
    VormDebug::Log("下载远程files.txt失败,跳过更新检测");
    co_return;
  }

  // Saving the list before the downloads is harmless: what is current is judged by the files' own
  // digests, so a download that was broken off is found again at the next start.
  engine::WriteFileAtomically(FileListOf(DataPath()), call->Response().body);
  std::vector<ListedFile> files = ParseFileList(call->Response().body);
  std::erase_if(files, [](const ListedFile& file) { return HasDigest(file.local, file.md5); });
  // Added up before the first download, so that the bar covers all the files together and does not
  // start anew for each.
  for (const ListedFile& file : files) total_bytes_ += file.size;
  for (const ListedFile& file : files) {
    lPhase = LaunchPhase::DownloadAssetBundle;
    auto download = Download(file, prefix);
    co_await download;
  }
  co_await EndOfFrame();
  VormDebug::Log("更新完成");
}

// Both parameters are taken by value, because the coroutine keeps its own copies while it is
// suspended.
Sequence GameLaunch::Download(ListedFile file, std::string prefix) {
  const std::string url = prefix + file.name;
  VormDebug::Log("准备下载:{}", url);
  const ZORThreadEvent event{ZORNotiConst::UpdateDownload, {url, file.local.string()}, file.size};
  const auto call = ZORThreadManager::Instance().AddEvent(
      event, Bound(this, [this, file](const ZORNotiData& news) {
        // Progress news may come many times; any other news is the outcome, and `Install` tells
        // success from failure.
        if (news.evName == ZORNotiConst::UpdateProgress) return ShowDownloadProgress(news.evParam);
        Install(file, news);
      }));
  while (!call->IsDone()) co_await EndOfFrame();
  // Counted even if the file was not installed, so the bar still reaches its end.
  // `ShowDownloadProgress` relies on this sum holding just the files before the current one.
  finished_bytes_ += file.size;
}

void GameLaunch::ShowDownloadProgress(const std::string& progress_text) {
  const std::vector<std::string> fields = engine::Split(progress_text, '|');
  // Field 2 holds the bytes received of the current file. With 3 MB finished, 1.5 MB received and
  // 12 MB in total, the title begins "4.50MB/12.00MB" and the bar stands at 0.375.
  const int64_t received = finished_bytes_ + engine::ParseNumber<int64_t>(fields.at(2)).value();
  sliderTitle = fmt::format("{:.2f}MB/{:.2f}MB {}", Megabytes(received), Megabytes(total_bytes_),
                            fields.at(0));
  sliderProgress =
      engine::InverseLerp(0, static_cast<float>(total_bytes_), static_cast<float>(received));
}

// The old file stays unless a whole and correct new one has arrived.
void GameLaunch::Install(const ListedFile& file, const ZORNotiData& result) {
  const std::string& bytes = result.evParam;
  if (result.evName != ZORNotiConst::UpdateDownload) {
    return VormDebug::LogError("{} was not downloaded: {}", file.name, result.evParam);
  }
  // The size is compared first, which spares hashing a download that was cut short.
  if (std::ssize(bytes) != file.size || engine::Md5Hex(bytes) != file.md5) {
    return VormDebug::LogError("{} is not the file that the list describes", file.name);
  }
  try {
    // A file that cannot be written is logged here, so the files after it still get their turn.
    engine::WriteFileAtomically(file.local, bytes);
  } catch (const engine::FileError& error) {
    return VormDebug::LogError(error.what());
  }
  VormDebug::Log("下载完成 >> {}", file.local.string());
  downloadFiles.push_back(file.local);
}

}  // namespace soccer
